#pragma once

#include "charges/ChargeEntry.h"
#include "charges/ReceivableAccount.h"
#include "charges/frmSearchRecievable.h"
#include "chart/ChartActions.h"
#include "foundation/PatientWindows.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace shell {
class IMainWindowEntries;
}
namespace ui {
class FlexGrid;
}

namespace charges {

// "Receivable Update": late charges to a billed account that is not invoiced yet. The account
// comes from its own patient search; the lines are typed and priced as in the charge window and
// posted under one charge slip in one transaction; the list shows what this station posted to the
// account, for reprints and revokes. A child window of the main window, opened modeless; a save of
// a patient's record closes it with the other patient windows, through its own close.
class frmRecievable : public QDialog, public foundation::IPatientWindow
{
    Q_OBJECT

public:
    explicit frmRecievable(QWidget* parent = nullptr);
    ~frmRecievable() override;

    bool ClosePatientWindow() override;

    // Operations of the window ----------------------------------------------------------------------
    void Form_Load();
    void LoadReceivableHeader();
    void Get_Charges();
    // The buttons (Command1 by index, cmdOption by index) and the list's double-click.
    void Command1_Click(int index);
    void cmdOption_Click(int index);

    const ReceivableAccount& Account() const { return m_account; }
    frmSearchRecievable* SearchWindow() const { return m_search; }
    ui::EntryGrid& Entry() { return m_charges->Keys(); }
    ChargeEntry& Charges() { return *m_charges; }

    // Controls --------------------------------------------------------------------------------------
    QLineEdit* txtPatient;
    QLineEdit* txtDoctor1;
    QLineEdit* txtDoctor2;
    QLineEdit* txtDoctor3;
    QLineEdit* txtID;
    QLineEdit* txtPno;
    QLineEdit* txtDateAdmitted;
    QLineEdit* txtDob;
    QLineEdit* txtRoom;
    QLineEdit* txtDateDischarged;
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtBloodType;
    QLineEdit* txtStatus;
    QLineEdit* txtAdiet;
    QLineEdit* txtDiagnosis;
    QGroupBox* fraDept;
    QTreeWidget* lvwDepartments;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QLineEdit* txtMessage;
    ui::FlexGrid* mshflexPackageItems; // the charge entry's items left out of packages
    QLabel* lblNote;
    // Save, View ER Packages, Close, Search Patient, Delete, Refresh
    std::array<QPushButton*, 6> Command1;
    std::array<QPushButton*, 2> cmdOption; // Reprint, Revoke

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    // The account in the header as the charge entry takes it, with the departments to charge.
    chart::ChartHandOver VisitHandOver() const;
    void ClearHeader();
    void SetListWidths();
    bool PatientLoaded();

    // The buttons.
    void Save();
    void ViewPackages();
    void SearchPatient();
    void Reprint();
    void RevokeSelectedCharge();

    ChargeEntry* m_charges;
    ReceivableAccount m_account;
    QPointer<frmSearchRecievable> m_search;
    shell::IMainWindowEntries* m_entries;
};

} // namespace charges
