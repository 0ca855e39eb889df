#pragma once

#include <QDialog>

class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

// The ER's flagged laboratory results (Station..GetLBAbnormalResult) with their panic values;
// a result opens in the laboratory result viewer, which marks the panic value as seen.
class frmPanicValues : public QDialog
{
    Q_OBJECT

public:
    explicit frmPanicValues(QWidget* parent = nullptr);

    ui::FlexGrid* mshPx;
    QPushButton* cmdViewResult;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;

    void Load_PanicValueList();
    void Format_PanicValueRows();
    void cmdRefresh_Click();
    void cmdViewResult_Click();
    void mshPx_Click();
    void mshPx_DblClick();

private:
    void OpenResult();
};

// The same flagged results as a read-only list of patients with abnormal results.
class frmLBAbnormal : public QDialog
{
    Q_OBJECT

public:
    explicit frmLBAbnormal(QWidget* parent = nullptr);

    ui::FlexGrid* mshPx;
    QPushButton* cmdClose;

    void Load_AbnormalList();
    void Format_AbnormalRows();
};

void RegisterLabAlertLists();

} // namespace chart
