#pragma once

#include "charges/ReceivableAccount.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace shell {
class IMainWindowEntries;
}
namespace ui {
class FlexGrid;
}

namespace charges {

// "Search Patient": billed in-patients or ER/out-patients whose account may still take late
// charges. A pick that passes the invoiced gate loads the patient and the visit into the
// patient-search component, makes the visit the current patient and hands its numbers to the
// receivable window through `account`. Hidden, not closed, between searches.
class frmSearchRecievable : public QDialog
{
    Q_OBJECT

public:
    frmSearchRecievable(ReceivableAccount& account, shell::IMainWindowEntries* entries, QWidget* parent = nullptr);

    void Search();
    void Pick(int row);
    // The main window's patient entries go off again (the receivable window closes).
    void Unload();

    std::array<QLineEdit*, 3> txtSearch;
    std::array<QRadioButton*, 2> optPatientType;
    QPushButton* Command1; // Search
    QPushButton* Command2; // Close
    ui::FlexGrid* mshflexList;
    QLabel* lblRecNum;
    QLabel* lblMessage;
    QProgressBar* ProgressBar1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SearchPatients();
    void ClearPatientList();
    void SetUpList();
    void ColorPatientRows();
    void ShowRecordNumber();

    ReceivableAccount& m_account;
    shell::IMainWindowEntries* m_entries;
};

} // namespace charges
