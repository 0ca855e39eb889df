#pragma once

#include "charges/ChargeFrame.h"
#include "charges/modCDF.h"
#include "foundation/PatientWindows.h"

#include <QDialog>
#include <QElapsedTimer>

namespace charges {

// "Post Charges": the lines a nurse types for the chart's patient before they are posted, one per
// row of the charge grid (department code, item code, quantity, unit price), each looked up and
// priced for the visit; the departments the station charges for; the charges already posted for
// the visit, revoking lines in red; the patient's kidney-fund balance. The chart opens it modeless
// through the hand-over contract; opened again for another patient it starts over for that one.
class frmCharge : public QDialog,
                  public ChargeFrame,
                  public chart::IChartHandOverWindow,
                  public foundation::IPatientWindow
{
    Q_OBJECT

public:
    explicit frmCharge(QWidget* parent = nullptr);
    ~frmCharge() override;

    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;
    bool ClosePatientWindow() override;

    // Operations of the window ---------------------------------------------------------------------
    bool IsPackageRow(int row) const { return m_charges->IsPackageRow(row); }
    void MarkPackageRows() { m_charges->MarkPackageRows(); }
    // The load routine: settings, the grid set up again, the kidney-fund button, the VA flag.
    void Form_Load();
    void Get_Charges();
    bool GetCompanyPrice(const QString& idNum) const;
    bool IsProcedure(const QString& itemCode) const;

    const CdfFigures& CdfFiguresShown() const { return m_cdf; }
    QString SiteMarkUpPercent() const { return m_charges->SiteMarkUpPercent(); }

    // Controls (beside the frame's) ----------------------------------------------------------------
    std::array<QLabel*, 15> lblCharge;
    QLabel* lblBp_0;
    std::array<QPushButton*, 6> Command1; // Save, View ER Package, Close, Refresh, Delete, Ignore All
    QPushButton* cmdCDF;

    // Esc, the close button, Ctrl+F4 and Close: with lines typed the nurse is asked first.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    void SiteLayout();
    void SetListWidths();
    void MarkRevokedCharges();
    void SetCheckColumn();
    void cmdCDF_Click();
    // The kidney-fund button, the package button and the site's layout for the visit shown.
    void LoadVisitFigures();

    bool m_listTicks = false; // the list shows its tick column (several lines revoked at once)
    bool m_siteLaidOut = false;
    CdfFigures m_cdf;
    QElapsedTimer m_listLoadedAt; // the last load of the list of charges entered
};

} // namespace charges
