#pragma once

#include "chart/ChartActions.h"
#include "ui/EntryGrid.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace components {
struct PricedRecord;
}

namespace ui {
class FlexGrid;
}

namespace charges {

struct AssessmentSlip;

// Columns of the clinical assessment grid.
namespace ClinCol {
constexpr int Line = 0;
constexpr int Dept = 1;
constexpr int Code = 2;
constexpr int Description = 3;
constexpr int Qty = 4;
constexpr int UnitPrice = 5;
constexpr int Amount = 6;
constexpr int Location = 7;
constexpr int Spare8 = 8;
constexpr int PSIFlag = 11; // "1" oxygen read by tank pressure
constexpr int PSIInitial = 12;
constexpr int PSILast = 13;
constexpr int PSITank = 14;
constexpr int Specimen = 15;
constexpr int Remarks = 16;
constexpr int FixRate = 18; // "N": the unit price may be typed
constexpr int Count = 19;
} // namespace ClinCol

// Columns of the slip list (the fields of the visit's clinical slip-status procedure).
namespace ClinListCol {
constexpr int LineKey = 1;
constexpr int Dept = 3;
constexpr int LineText = 5;
constexpr int SlipNumber = 6;
constexpr int User = 8;
constexpr int When = 9;
constexpr int Status = 11;
constexpr int Remarks = 12;
constexpr int Count = 13;
} // namespace ClinListCol

// How a clinical service or exam line is priced.
struct ClinicalPriceFacts
{
    QString rateClass;        // the setting's class, else "A" for an ER visit, the room's class otherwise
    bool internationalRate = false; // RateI for every line
    bool siteRateB = false;   // an admission's LB, XR or US exam at the site that prices them RateB
    double portableFee = 0;   // added for a portable machine (0: none)
};
// The unit price: the class's rate (A to H), else `byClass` (the price list by the visit's class),
// then RateI, the site's RateB and the portable fee, each later rule over the earlier.
double ClinicalUnitPrice(const components::PricedRecord& record,
                         const ClinicalPriceFacts& facts,
                         const std::function<double()>& byClass);

// "Assessment Entry For Clinical Departments": the chart patient's slip for the clinical
// departments offered for the visit (laboratory with its specimen, imaging with the portable fee,
// the other ancillary exams, services, medicines and doctors' fees), saved as one numbered slip;
// below, the visit's clinical slip lines to revoke while unpaid (right 22 of the signer) and to
// reprint with their remarks. The chart opens it modal through the hand-over contract.
class frmAssessmentClinical : public QDialog, public chart::IChartHandOverWindow
{
    Q_OBJECT

public:
    explicit frmAssessmentClinical(QWidget* parent = nullptr);
    ~frmAssessmentClinical() override;

    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;

    bool CompleteRow(int row) const;
    bool Check_DeptCode(const QString& code) const;
    bool Check_Code(const QString& itemCode) const;
    bool Check_DuplicateItems() const;
    void Form_Load();
    void LoadAssessmentList();
    // 0 Save, 1 Ignore All, 2 Close, 3 Refresh, 4 Delete. Errors show the error box.
    void Command1_Click(int index);
    // 0 Reprint, 1 Revoke.
    void cmdOption_Click(int index);
    void mshflexList_Click();
    void mshflexList_DblClick();
    AssessmentSlip SlipOfGrid() const;

    ui::EntryGrid& Entry() { return *m_entry; }

    QGroupBox* frame3;
    QLineEdit* txtPatient;
    QLineEdit* txtDoctor1;
    QLineEdit* txtDoctor2;
    QLineEdit* txtDoctor3;
    QLineEdit* txtID;
    QLineEdit* txtPno;
    QLineEdit* txtDateAdmitted;
    QLineEdit* txtDateDischarged;
    QLineEdit* txtDob;
    QLineEdit* txtRoom;
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtBloodType;
    QLineEdit* txtStatus;
    QLineEdit* txtAdiet;
    QLineEdit* txtDiagnosis;
    QTreeWidget* lvwDepartments;
    QLabel* lblDeptCode;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QLineEdit* txtMessage;
    QLabel* lblNote;
    std::array<QPushButton*, 5> Command1; // Save, Ignore All, Close, Refresh, Delete
    std::array<QPushButton*, 2> cmdOption; // Reprint, Revoke
    QPushButton* cmdCDF;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    void ConfigureEntry();
    void InitEntryGrid();
    bool BeforeEnterCell();
    int LastColumn(int row) const;
    bool MayMoveToRow(int from, int to, int col) const;
    bool MayAppend() const;
    void lvwDepartments_DblClick();
    void ShowHeader(const chart::ChartHeaderValues& header);

    // Line entry (Enter in the editor).
    ui::EntryGrid::Commit DeptEntered(int row, const QString& text);
    ui::EntryGrid::Commit ItemEntered(int row, const QString& text);
    ui::EntryGrid::Commit StockItemEntered(int row, const QString& text);
    ui::EntryGrid::Commit DoctorFeeEntered(int row, const QString& text);
    ui::EntryGrid::Commit ServiceOrExamEntered(int row, const QString& text);
    ui::EntryGrid::Commit PharmacyItemEntered(int row, const QString& dept, const QString& text);
    ui::EntryGrid::Commit CompleteLine(int row);
    ui::EntryGrid::Commit ZeroAmountCheck(int row);
    ui::EntryGrid::Commit QuantityEntered(int row, const QString& text);
    ui::EntryGrid::Commit PriceEntered(int row, const QString& text);
    ui::EntryGrid::Commit RefuseQuantity(const QString& message);
    ClinicalPriceFacts PriceFacts(const QString& dept) const;
    void PriceService(int row, const components::PricedRecord& record, const ClinicalPriceFacts& facts);
    bool IsOutPatient() const;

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
    chart::ChartHeaderValues m_header;
    chart::ChartHandOver m_handOver; // the visit's own values for the slips and the doctor prompt
    bool m_loaded = false;
};

} // namespace charges
