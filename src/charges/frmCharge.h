#pragma once

#include "charges/modCDF.h"
#include "chart/ChartActions.h"
#include "foundation/PatientWindows.h"
#include "ui/EntryGrid.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace components {
class clsDrug;
}

namespace ui {
class FlexGrid;
}

namespace charges {

// Columns of the charge grid.
namespace ChargeCol {
constexpr int Line = 0;
constexpr int Dept = 1; // department (revenue) code
constexpr int Code = 2; // item or service code
constexpr int Description = 3;
constexpr int Qty = 4;
constexpr int UnitPrice = 5;
constexpr int Amount = 6;
constexpr int Location = 7;    // inventory location of a stock line
constexpr int ARCode = 8;      // accounts-receivable code
constexpr int Unused = 9;      // only ever emptied
constexpr int FloorPrice = 10; // the unit price as looked up: a typed price may not go below it
constexpr int PSIFlag = 11;    // "1" oxygen priced by tank readings, "0" a plain oxygen line
constexpr int PSIInitial = 12;
constexpr int PSILast = 13;
constexpr int PSITank = 14;
constexpr int PackageID = 15; // not empty: a package row
constexpr int MarkUp = 16;    // the mark-up applied to the unit price, as text
constexpr int DosageID = 17;
constexpr int FixRate = 18; // "N": the unit price may be typed
constexpr int Count = 19;
} // namespace ChargeCol

// "Post Charges": the lines a nurse types for the chart's patient before they are posted, one per
// row of the charge grid (department code, item code, quantity, unit price), each looked up and
// priced for the visit; the departments the station charges for; the charges already posted for
// the visit, revoking lines in red; the patient's kidney-fund balance. The chart opens it modeless
// through the hand-over contract; opened again for another patient it starts over for that one.
class frmCharge : public QDialog, public chart::IChartHandOverWindow, public foundation::IPatientWindow
{
    Q_OBJECT

public:
    explicit frmCharge(QWidget* parent = nullptr);
    ~frmCharge() override;

    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;
    bool ClosePatientWindow() override;
    // The last hand-over: the visit's own values for the slips and the doctor prompt.
    const chart::ChartHandOver& HandedOver() const { return m_handOver; }

    // Operations of the window --------------------------------------------------------------------
    void PutTextBox(int col, int row);
    bool ExcemptCol(int col) const;
    bool CompleteRow(int row) const;
    void AddRow(int row);
    void DeleteRow(int row);
    // The code is one of the department list's codes (exactly); false for an empty code.
    bool Check_DeptCode(const QString& code) const;
    // A department that keeps stock: CurrentLocationID takes its inventory location.
    bool Check_LocationID(const QString& revenueId);
    // The item is on another line of the current line's department (the last row not counted).
    bool Check_Code(const QString& itemCode) const;
    bool QualifiedRow(int row) const;
    bool IsPackageRow(int row) const;
    void MarkPackageRows();
    void InitEntryGrid();
    // The load routine: settings, the grid set up again, the kidney-fund button, the VA flag.
    void Form_Load();
    void Get_Charges();
    bool GetCompanyPrice(const QString& idNum) const;
    bool IsProcedure(const QString& itemCode) const;

    ui::EntryGrid& Entry() { return *m_entry; }
    const CdfFigures& CdfFiguresShown() const { return m_cdf; }
    QString SiteMarkUpPercent() const { return m_siteMarkUpPercent; }

    // Controls --------------------------------------------------------------------------------------
    QGroupBox* fraHeader;
    QLineEdit* txtPatient;
    QLineEdit* txtID;
    QLineEdit* txtPno;
    QLineEdit* txtRoom;
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtDob;
    QLineEdit* txtBloodType;
    QLineEdit* txtDateAdmitted;
    QLineEdit* txtDateDischarged;
    QLineEdit* txtDoctor1;
    QLineEdit* txtDoctor2;
    QLineEdit* txtDoctor3;
    QLineEdit* txtStatus;
    QLineEdit* txtAdiet;
    QLineEdit* txtDiagnosis;
    std::array<QLabel*, 15> lblCharge;
    QLabel* lblBp_0;
    QGroupBox* fraDept;
    QTreeWidget* lvwDepartments;
    QLabel* lblDeptCode;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QLineEdit* txtMessage;
    ui::FlexGrid* mshflexPackageItems;
    QLabel* lblNote;
    std::array<QPushButton*, 6> Command1;  // Save, View ER Package, Close, Refresh, Delete, Ignore All
    std::array<QPushButton*, 2> cmdOption; // Reprint, Revoke
    QPushButton* cmdCDF;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    // A caption and its box at a place of the header (a row and one of four caption-box pairs).
    struct HeaderPlace
    {
        int row;
        int pair;
    };
    void PlaceInHeader(QLabel* caption, QLineEdit* box, HeaderPlace at, int boxSpan = 1);
    HeaderPlace HeaderPlaceOf(QWidget* w) const;
    void SiteLayout();
    void cmdClose_Click();
    void ConfigureEntry();
    void SetListWidths();
    void MarkRevokedCharges();
    void SetCheckColumn();
    void ShowHeader(const chart::ChartHeaderValues& header);
    void lvwDepartments_DblClick();
    void cmdCDF_Click();
    bool BeforeEnterCell();
    int LastColumn(int row) const;
    bool MayMoveToRow(int from, int to, int col) const;

    // Commits of the columns (Enter in the editor).
    ui::EntryGrid::Commit DeptEntered(int row, const QString& text);
    ui::EntryGrid::Commit ItemEntered(int row, const QString& text);
    ui::EntryGrid::Commit QuantityEntered(int row, const QString& text);
    ui::EntryGrid::Commit PriceEntered(int row, const QString& text);
    ui::EntryGrid::Commit StockItemEntered(int row, const QString& text);
    ui::EntryGrid::Commit ServiceEntered(int row, const QString& text);
    ui::EntryGrid::Commit HeartStationEntered(int row, const QString& dept, const QString& text);
    ui::EntryGrid::Commit OtherRevenueEntered(int row, const QString& dept, const QString& text);
    ui::EntryGrid::Commit DoctorFeeEntered(int row, const QString& text);
    ui::EntryGrid::Commit ZeroAmountCheck(int row);
    ui::EntryGrid::Commit RefuseQuantity(int row, const QString& message, bool emptyCell);
    void SiteMarkUpStep();
    void RejectToDeptColumn(int row);
    double Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    void SetNumber(int row, int col, double value);
    components::clsDrug& DrugLookup() const;

    ui::EntryGrid* m_entry;
    chart::ChartHeaderValues m_header;
    chart::ChartHandOver m_handOver;
    QString m_stationCode;
    bool m_loaded = false;
    bool m_listTicks = false; // the list shows its tick column (several lines revoked at once)
    bool m_siteLaidOut = false;
    bool m_roomClassRateSwitch = false;
    bool m_vaMarkUpAccount = false;
    QString m_siteMarkUpPercent;
    double m_lastCompanyPrice = 0;
    CdfFigures m_cdf;
    QElapsedTimer m_listLoadedAt; // the last load of the list of charges entered
};

} // namespace charges
