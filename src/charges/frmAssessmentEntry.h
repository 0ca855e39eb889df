#pragma once

#include "shell/WindowContracts.h"
#include "ui/EntryGrid.h"

#include <QDialog>
#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace ui {
class FlexGrid;
}

namespace charges {

struct AssessmentSlip;

// Columns of the walk-in assessment grid.
namespace WalkCol {
constexpr int Line = 0;
constexpr int Dept = 1;
constexpr int Code = 2;
constexpr int Description = 3;
constexpr int Qty = 4;
constexpr int UnitPrice = 5;
constexpr int Amount = 6;
constexpr int Location = 7;
constexpr int ARCode = 8;
constexpr int FloorPrice = 10; // the unit price as looked up: a typed price may not go below it
constexpr int Count = 11;
} // namespace WalkCol

// Columns of the walk-in slip list (the fields of the slip-status procedure for "CASH").
namespace WalkListCol {
constexpr int LineKey = 1;
constexpr int Name = 2;
constexpr int SlipNumber = 6;
constexpr int Status = 11;
constexpr int Count = 12;
} // namespace WalkListCol

// The walk-in assessment ("CASH ASSESSMENT ENTRY"): a slip for a person who is not registered,
// typed in by name, its lines priced at the out-patient prices (packages at class "A"), saved as
// one "C...T" slip of the charge-slip sequence and printed; below, every walk-in slip line, to
// revoke while unpaid (after the sign-in) and to reprint. The main menu opens it modeless.
class frmAssessmentEntry : public QDialog, public shell::IAssessmentEntryWindow
{
    Q_OBJECT

public:
    explicit frmAssessmentEntry(QWidget* parent = nullptr);
    ~frmAssessmentEntry() override;

    void ShowDepartments(const QList<shell::ChargingDepartment>& departments, const QString& deptCode) override;

    bool CompleteRow(int row) const;
    bool Check_DeptCode(const QString& code) const;
    bool Check_Code(const QString& itemCode) const;
    void Form_Load();
    void LoadAssessmentList();
    // 0 Save, 1 Ignore, 2 Exit, 3 Refresh, 4 Delete. Errors show the error box.
    void Command1_Click(int index);
    // 0 Reprint, 1 Revoke.
    void cmdOption_Click(int index);
    void mshflexList_Click();
    void mshflexList_DblClick();
    AssessmentSlip SlipOfGrid() const;

    ui::EntryGrid& Entry() { return *m_entry; }

    QLabel* lblInfo;
    QLineEdit* txtName;
    QGroupBox* fraCharges;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    QGroupBox* fraDept;
    QTreeWidget* lvwDepartments;
    QLabel* lblDeptCode;
    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QLineEdit* txtMessage;
    QLabel* lblNote;
    std::array<QPushButton*, 5> Command1; // Save, Ignore, Exit, Refresh, Delete
    std::array<QPushButton*, 2> cmdOption; // Reprint, Revoke
    QPushButton* cmdCDF;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void ConfigureEntry();
    void InitEntryGrid();
    bool BeforeEnterCell();
    bool MayAppend() const;
    void lvwDepartments_DblClick();

    ui::EntryGrid::Commit DeptEntered(int row, const QString& text);
    ui::EntryGrid::Commit ItemEntered(int row, const QString& text);
    ui::EntryGrid::Commit StockItemEntered(int row, const QString& text);
    ui::EntryGrid::Commit DoctorFeeEntered(int row, const QString& text);
    ui::EntryGrid::Commit OtherRevenueEntered(int row, const QString& dept, const QString& text);
    ui::EntryGrid::Commit QuantityEntered(int row, const QString& text);
    ui::EntryGrid::Commit PriceEntered(int row, const QString& text);
    ui::EntryGrid::Commit AmountEntered(int row, const QString& text);

    void Save();
    void IgnoreAll();
    void DeleteLine();
    void Reprint();
    void Revoke();

    QString Text(int row, int col) const;
    double Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    void SetNumber(int row, int col, double value);

    ui::EntryGrid* m_entry;
};

} // namespace charges
