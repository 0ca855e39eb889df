#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace operating_room {

// "OR Staff": the employees of the operating room (department 29) by name; the typed key finds
// those whose last name begins with it or whose employee id it is. A pick on a data row gives
// the employee's code and name; "&Exit" or a pick on the heading gives nothing.
class frmStaff : public QDialog
{
    Q_OBJECT

public:
    explicit frmStaff(QWidget* parent = nullptr);

    void SetSearchKey(const QString& key);
    QString SearchKey() const { return m_searchKey; }
    void SetHeading(const QString& heading);
    // The pick, read after the window closes; both empty when nothing was picked.
    QString SelectedStaffCode() const { return m_code; }
    QString SelectedStaffName() const { return m_name; }

    QLabel* lblTitle;
    QLabel* lblSTitle;
    QLabel* lblHead;
    QLabel* lblHelpTip;
    QLineEdit* Text1;
    ui::FlexGrid* MSHFlexGrid1;
    QPushButton* cmdConnect;
    QPushButton* cmdExit;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutGrid();
    void Search();
    void Pick();

    QString m_searchKey;
    QString m_code;
    QString m_name;
    bool m_loaded = false;
};

} // namespace operating_room
