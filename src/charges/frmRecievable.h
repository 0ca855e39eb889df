#pragma once

#include "charges/ReceivableAccount.h"
#include "charges/frmSearchRecievable.h"
#include "foundation/PatientWindows.h"
#include "ui/EntryGrid.h"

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
    void LoadDepartmentCodes();
    void LoadReceivableHeader();
    bool Check_DepartmentCode(const QString& code) const;
    bool Check_LocationID(const QString& revenueId);
    bool Check_Code(const QString& itemCode) const;
    bool CompleteRow(int row) const;
    bool QualifiedRow(int row) const;
    void Get_Charges();
    // The buttons (Command1 by index, cmdOption by index) and the list's double-click.
    void Command1_Click(int index);
    void cmdOption_Click(int index);

    const ReceivableAccount& Account() const { return m_account; }
    bool IsVAAccount() const { return m_vaAccount; }
    frmSearchRecievable* SearchWindow() const { return m_search; }
    ui::EntryGrid& Entry() { return *m_entry; }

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
    ui::FlexGrid* mshflexPackageItems;
    QLabel* lblNote;
    // Save, View ER Packages, Close, Search Patient, Delete, Refresh
    std::array<QPushButton*, 6> Command1;
    std::array<QPushButton*, 2> cmdOption; // Reprint, Revoke

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void ConfigureEntry();
    void InitEntryGrid();
    void ClearHeader();
    void SetListWidths();
    bool BeforeEnterCell();
    int LastColumn() const;

    // Enter in the columns.
    ui::EntryGrid::Commit DeptEntered(int row, const QString& text);
    ui::EntryGrid::Commit ItemEntered(int row, const QString& text);
    ui::EntryGrid::Commit StockItemEntered(int row, const QString& text);
    ui::EntryGrid::Commit DoctorFeeEntered(int row, const QString& text);
    ui::EntryGrid::Commit OtherRevenueEntered(int row, const QString& dept, const QString& text);
    ui::EntryGrid::Commit QuantityEntered(int row, const QString& text);
    ui::EntryGrid::Commit OxygenQuantityEntered(int row, const QString& text);
    // The quantity refused with its message (the editor hidden), or false when it stands.
    bool RefusedQuantity(const QString& quantity);
    ui::EntryGrid::Commit PriceEntered(int row, const QString& text);
    ui::EntryGrid::Commit AmountEntered(int row, const QString& text);
    ui::EntryGrid::Commit ZeroPriceRule(int row);
    void EmptyRowToDeptColumn(int row);
    bool PatientLoaded();

    // The buttons.
    void Save();
    void ViewPackages();
    void SearchPatient();
    void DeleteLine();
    void Reprint();
    void RevokeSelectedCharge();

    double Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    void SetNumber(int row, int col, double value);

    ui::EntryGrid* m_entry;
    ReceivableAccount m_account;
    QPointer<frmSearchRecievable> m_search;
    shell::IMainWindowEntries* m_entries;
    bool m_vaAccount = false;
    bool m_psiOxygenLine = false;
    double m_stockOnHand = 0; // of the item of the last stock look-up
};

} // namespace charges
