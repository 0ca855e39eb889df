#pragma once

#include "charges/ChargeFrame.h"
#include "charges/ReceivableAccount.h"
#include "charges/frmSearchRecievable.h"
#include "foundation/PatientWindows.h"

#include <QDialog>
#include <QPointer>

namespace shell {
class IMainWindowEntries;
}
namespace charges {

// "Receivable Update": late charges to a billed account that is not invoiced yet. The account
// comes from its own patient search; the lines are typed and priced as in the charge window and
// posted under one charge slip in one transaction; the list shows what this station posted to the
// account, for reprints and revokes. A child window of the main window, opened modeless; a save of
// a patient's record closes it with the other patient windows, through its own close.
class frmRecievable : public QDialog, public ChargeFrame, public foundation::IPatientWindow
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

    // Controls (beside the frame's) ----------------------------------------------------------------
    ui::FlexGrid* mshflexPackageItems; // the charge entry's items left out of packages
    // Save, View ER Packages, Close, Search Patient, Delete, Refresh
    std::array<QPushButton*, 6> Command1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    // The account in the header as the charge entry takes it, with the departments to charge.
    chart::ChartHandOver VisitHandOver() const;
    // The charge entry started for the account in the header (none yet: the departments only).
    void StartAccount();
    void SetListWidths();
    bool PatientLoaded();

    // The buttons.
    void Save();
    void ViewPackages();
    void SearchPatient();
    void Reprint();
    void RevokeSelectedCharge();

    ReceivableAccount m_account;
    QPointer<frmSearchRecievable> m_search;
    shell::IMainWindowEntries* m_entries;
};

} // namespace charges
