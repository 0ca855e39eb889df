#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace pharmacy {

// "Pending Requests for Returned Items": the return requests of one visit, and the revoke of one
// that is still pending.
class frmPendingReturnedItems : public QDialog
{
    Q_OBJECT

public:
    explicit frmPendingReturnedItems(QWidget* parent = nullptr);

    // Properties, set before Form_Load. The visit number loses every blank.
    void SetIdNum(const QString& v);
    QString IdNum() const { return m_idNum; }
    void SetHospNo(const QString& v) { m_values[0] = v; }
    void SetRoom(const QString& v) { m_values[4] = v; }
    void SetStation(const QString& v) { m_values[1] = v; }
    void SetPName(const QString& v) { m_values[2] = v; }
    void SetDoctor(const QString& v) { m_values[3] = v; }
    void SetAge(const QString& v) { m_values[7] = v; }
    void SetSex(const QString& v) { m_values[8] = v; }

    void Form_Load();
    void LoadPendingItems();

    std::array<QLabel*, 10> lblPatInfo{};
    ui::FlexGrid* grdPending;
    QPushButton* cmdRevoke;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;

private:
    void FormatPendingGrid();
    void ColorPendingRows();
    void cmdRevoke_Click();

    QString m_idNum;
    std::array<QString, 10> m_values;
};

} // namespace pharmacy
