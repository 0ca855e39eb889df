#pragma once

#include "charges/ChargeEntry.h"
#include "charges/modCDF.h"
#include "chart/ChartActions.h"
#include "foundation/PatientWindows.h"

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

namespace ui {
class FlexGrid;
}

namespace charges {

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

    // Operations of the window ---------------------------------------------------------------------
    bool IsPackageRow(int row) const { return m_charges->IsPackageRow(row); }
    void MarkPackageRows() { m_charges->MarkPackageRows(); }
    // The load routine: settings, the grid set up again, the kidney-fund button, the VA flag.
    void Form_Load();
    void Get_Charges();
    bool GetCompanyPrice(const QString& idNum) const;
    bool IsProcedure(const QString& itemCode) const;

    ui::EntryGrid& Entry() { return m_charges->Keys(); }
    ChargeEntry& Charges() { return *m_charges; }
    const CdfFigures& CdfFiguresShown() const { return m_cdf; }
    QString SiteMarkUpPercent() const { return m_charges->SiteMarkUpPercent(); }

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
    QLabel* lblNote;
    std::array<QPushButton*, 6> Command1;  // Save, View ER Package, Close, Refresh, Delete, Ignore All
    std::array<QPushButton*, 2> cmdOption; // Reprint, Revoke
    QPushButton* cmdCDF;

    // Esc, the close button, Ctrl+F4 and Close: with lines typed the nurse is asked first.
    void reject() override;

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
    void SetListWidths();
    void MarkRevokedCharges();
    void SetCheckColumn();
    void ShowHeader(const chart::ChartHeaderValues& header);
    void cmdCDF_Click();
    // The kidney-fund button, the package button and the site's layout for the visit shown.
    void LoadVisitFigures();

    ChargeEntry* m_charges;
    bool m_leaveAnswered = false; // Close asked already: the closing does not ask again
    chart::ChartHeaderValues m_header;
    chart::ChartHandOver m_handOver;
    QString m_stationCode;
    bool m_loaded = false;
    bool m_listTicks = false; // the list shows its tick column (several lines revoked at once)
    bool m_siteLaidOut = false;
    CdfFigures m_cdf;
    QElapsedTimer m_listLoadedAt; // the last load of the list of charges entered
};

} // namespace charges
