#include "charges/frmCharge.h"

#include "charges/ChargeGrid.h"
#include "charges/ChargePostingCommands.h"
#include "charges/ChargePricing.h"
#include "charges/frmCdfViewing.h"
#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/BoundGrid.h"
#include "foundation/CheckUserRight.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PricingLookups.h"
#include "foundation/clsParameters.h"
#include "shell/CommandAvailability.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/TextWidth.h"
#include "ui/ResizeHook.h"
#include "ui/TickMarks.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace charges {

using foundation::G;
using foundation::Parameters;
using ui::EntryGrid;

namespace {

const QColor kRevokedColour(0xFF, 0, 0);       // 255
constexpr qint64 kListStillFreshMs = 1000;

} // namespace

frmCharge::frmCharge(QWidget* parent)
    : QDialog(parent)
    , ChargeFrame(static_cast<QDialog&>(*this))
{
    setObjectName(QStringLiteral("frmCharge"));
    setWindowTitle(QStringLiteral("Post Charges"));
    SetLeaveQuestion(QStringLiteral("Are you sure you want to leave Post Charges?"));
    BuildLayout();
    StartEntry(ChargePostingPolicy());
    AttachPostingCommands(*this);
    foundation::AddPatientWindow(this);
}

frmCharge::~frmCharge()
{
    foundation::RemovePatientWindow(this);
}

void frmCharge::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    // Four columns of caption and box; the doctors on the left, the visit beside them (the place
    // below the admission date kept free), then the person, then the stay. The diagnosis takes the
    // whole last line.
    const HeaderBox header[] = {{&ChargeFrame::txtPatient, "Patient Name", 0, 0},
                                {&ChargeFrame::txtDoctor1, "Admitting Dr.:", 1, 0},
                                {&ChargeFrame::txtDoctor2, "Attending Dr.:", 2, 0},
                                {&ChargeFrame::txtDoctor3, "Attending Dr2:", 3, 0},
                                {&ChargeFrame::txtID, "Admission #", 0, 1},
                                {&ChargeFrame::txtPno, "Hospital #", 1, 1},
                                {&ChargeFrame::txtDateAdmitted, "ADM. Date", 2, 1},
                                {&ChargeFrame::txtDob, "Birthdate", 0, 2},
                                {&ChargeFrame::txtRoom, "Room #", 0, 3},
                                {&ChargeFrame::txtBloodType, "B.T.", 3, 2},
                                {&ChargeFrame::txtSex, "Sex", 2, 2},
                                {&ChargeFrame::txtAge, "Age", 1, 2},
                                {&ChargeFrame::txtStatus, "Status", 1, 3},
                                {&ChargeFrame::txtAdiet, "Diet", 2, 3},
                                {&ChargeFrame::txtDiagnosis, "Diag.", 4, 0, 7},
                                {&ChargeFrame::txtDateDischarged, "DCR. Date", 3, 3}};
    std::array<QLabel*, 16> captions{};
    BuildHeader(*layout, header, nullptr, captions);
    for (size_t i = 0; i < lblCharge.size(); ++i) {
        lblCharge[i] = captions[i];
        lblCharge[i]->setObjectName(QStringLiteral("lblCharge_") + QString::number(i));
    }
    lblBp_0 = captions[15];
    lblBp_0->setObjectName(QStringLiteral("lblBp_0"));
    BuildEntryArea(*layout, {});
    BuildList(
        *layout,
        ChargesPosted(
            "Note: To cancel charges, click on the list of charges entered. Use the Arrow Keys to choose and then "
            "press the Enter Key or Double Click the Charges."));
    SizeListColumns(10, [this] { SetListWidths(); });

    const char* const commands[] = {"&Save", "&View ER Package", "Close", "Refresh", "&Delete", "&Ignore All"};
    QHBoxLayout& buttons = AddCommandRow(*layout, commands, Command1, {}, {"Reprint", "Revoke"});
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->hide();
    buttons.addWidget(cmdCDF);
    // The patient's name and the doctors' take the widest boxes (whose charges these are must read
    // whole), the dates and times the next; the birth date, sex and age the least.
    auto* grid = static_cast<QGridLayout*>(fraHeader->layout());
    for (const auto& [col, stretch] : {std::pair{1, 6}, std::pair{3, 4}, std::pair{5, 2}, std::pair{7, 4}})
        grid->setColumnStretch(col, stretch);
    resize(1200, 700);

    connect(Command1[2], &QPushButton::clicked, this, [this] { foundation::Handled([this] { CloseAsking(); }); });
    connect(cmdCDF, &QPushButton::clicked, this, [this] { foundation::Handled([this] { cmdCDF_Click(); }); });
}

void frmCharge::Form_Load()
{
    m_charges->Reset();
    LoadVisitFigures();
}

void frmCharge::LoadVisitFigures()
{
    mshflexList->setEnabled(false);
    // The window's own visit, not whichever patient the list shows now.
    m_cdf = CdfFigures{};
    bool showCdf = false;
    try {
        showCdf = ComputeCDFBalance(txtID->text(), txtPno->text(), m_cdf);
    } catch (const std::exception& e) {
        // The window opens without the button.
        foundation::ShowErrorBox(e);
    }
    cmdCDF->setVisible(showCdf);
    Command1[1]->setVisible(!G().NursingHidePackage);
    SiteLayout();
    m_loaded = true;
}

void frmCharge::SiteLayout()
{
    if (G().HospitalClientCode != u"QARV" || m_siteLaidOut)
        return;
    m_siteLaidOut = true;
    // The blood type takes the line of the sex; the sex, as "Born as/Sex", the column of the
    // admission date on the line of the second attending doctor.
    const HeaderPlace sex = HeaderPlaceOf(lblCharge[10]);
    const HeaderPlace bloodType = HeaderPlaceOf(lblCharge[9]);
    const HeaderPlace admitted = HeaderPlaceOf(lblCharge[6]);
    const HeaderPlace doctor3 = HeaderPlaceOf(lblCharge[3]);
    PlaceInHeader(lblCharge[9], txtBloodType, {sex.row, bloodType.pair});
    lblCharge[10]->setText(QStringLiteral("Born as/Sex"));
    PlaceInHeader(lblCharge[10], txtSex, {doctor3.row, admitted.pair});
}

void frmCharge::reject()
{
    if (MayReject())
        QDialog::reject();
}

void frmCharge::SetListWidths()
{
    ui::FlexGrid& g = *mshflexList;
    g.SetColWidth(0, m_listTicks ? 300 : 0);
    SizeChargesPostedColumns();
    g.SetColWidth(8, 3000);
    g.SetColWidth(9, 0);
}

void frmCharge::Get_Charges()
{
    m_listTicks = Parameters().MultiCancelChargeAssess() &&
                  (!Parameters().MultiCancelChargeSuperVisor() || foundation::CheckUserRight(QStringLiteral("29")));
    LoadChargesPosted(
        10, [this] { SetListWidths(); }, true, 9);
    MarkRevokedCharges();
    if (Parameters().MultiCancelChargeAssess())
        SetCheckColumn();
    m_listLoadedAt.start();
}

void frmCharge::MarkRevokedCharges()
{
    ui::FlexGrid& g = *mshflexList;
    for (int r = 0; r < g.Rows(); ++r) {
        if (!g.TextMatrix(r, 4).startsWith(u'-'))
            continue;
        for (int c = 0; c < g.Cols(); ++c)
            g.SetCellForeColor(r, c, kRevokedColour);
    }
}

void frmCharge::SetCheckColumn()
{
    ui::FlexGrid& g = *mshflexList;
    ui::DrawTickMarks(g, 0);
    // In the fixed column's own colours: a white mark on its grey is hardly seen.
    for (int r = 1; r < g.Rows(); ++r)
        g.SetTextMatrix(r, 0, ui::UntickedBox);
    if (g.Rows() > 1) {
        const QSignalBlocker block(&g);
        g.setCurrentCell(1, 1);
    }
}

void frmCharge::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    // Another patient starts over: nothing typed or left out of a package for the previous one
    // stays.
    if (!TakeHandOver(handOver))
        LoadVisitFigures();
    Get_Charges();
}

bool frmCharge::ClosePatientWindow()
{
    return foundation::CloseWithFrame(this);
}

void frmCharge::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (!ActivatedAfterLoad(*event))
        return;
    // The list loaded a moment ago (the chart's hand-over, just before the window shows) is not
    // loaded again by the activation that shows it; any later activation loads it.
    if (m_listLoadedAt.isValid() && m_listLoadedAt.elapsed() < kListStillFreshMs) {
        m_listLoadedAt.invalidate();
        return;
    }
    foundation::Handled([this] { Get_Charges(); });
}

void frmCharge::cmdCDF_Click()
{
    frmCdfViewing viewing(m_cdf, this);
    ui::ShowModal(&viewing);
}

bool frmCharge::GetCompanyPrice(const QString& idNum) const
{
    return charges::GetCompanyPrice(idNum);
}

bool frmCharge::IsProcedure(const QString& itemCode) const
{
    return charges::IsProcedure(itemCode);
}

} // namespace charges
