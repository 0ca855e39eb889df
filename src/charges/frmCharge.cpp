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
{
    setObjectName(QStringLiteral("frmCharge"));
    setWindowTitle(QStringLiteral("Post Charges"));
    BuildLayout();
    m_charges = new ChargeEntry(
        {this, mshflexEntry, txtEntry, lblMessage, lvwDepartments, lblDeptCode}, ChargePostingPolicy(), this);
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
    fraHeader = new QGroupBox(this);
    new QGridLayout(fraHeader);
    const char* const captions[] = {"Patient Name",
                                    "Admitting Dr.:",
                                    "Attending Dr.:",
                                    "Attending Dr2:",
                                    "Admission #",
                                    "Hospital #",
                                    "ADM. Date",
                                    "Birthdate",
                                    "Room #",
                                    "B.T.",
                                    "Sex",
                                    "Age",
                                    "Status",
                                    "Diet",
                                    "Diag."};
    QLineEdit** const boxes[] = {&txtPatient,
                                 &txtDoctor1,
                                 &txtDoctor2,
                                 &txtDoctor3,
                                 &txtID,
                                 &txtPno,
                                 &txtDateAdmitted,
                                 &txtDob,
                                 &txtRoom,
                                 &txtBloodType,
                                 &txtSex,
                                 &txtAge,
                                 &txtStatus,
                                 &txtAdiet,
                                 &txtDiagnosis};
    const char* const names[] = {"txtPatient",
                                 "txtDoctor1",
                                 "txtDoctor2",
                                 "txtDoctor3",
                                 "txtID",
                                 "txtPno",
                                 "txtDateAdmitted",
                                 "txtDob",
                                 "txtRoom",
                                 "txtBloodType",
                                 "txtSex",
                                 "txtAge",
                                 "txtStatus",
                                 "txtAdiet",
                                 "txtDiagnosis"};
    // Where each caption stands: four columns of caption and box; the doctors on the left, the
    // visit beside them (the place below the admission date kept free), then the person, then
    // the stay. The diagnosis takes the whole last line.
    const HeaderPlace places[] = {{0, 0},  // Patient Name
                                  {1, 0},  // Admitting Dr.
                                  {2, 0},  // Attending Dr.
                                  {3, 0},  // Attending Dr2
                                  {0, 1},  // Admission #
                                  {1, 1},  // Hospital #
                                  {2, 1},  // ADM. Date
                                  {0, 2},  // Birthdate
                                  {0, 3},  // Room #
                                  {3, 2},  // B.T.
                                  {2, 2},  // Sex
                                  {1, 2},  // Age
                                  {1, 3},  // Status
                                  {2, 3},  // Diet
                                  {4, 0}}; // Diag.
    for (int i = 0; i < 15; ++i) {
        lblCharge[size_t(i)] = new QLabel(QLatin1String(captions[i]), fraHeader);
        lblCharge[size_t(i)]->setObjectName(QStringLiteral("lblCharge_") + QString::number(i));
        *boxes[i] = new QLineEdit(fraHeader);
        (*boxes[i])->setObjectName(QLatin1String(names[i]));
        (*boxes[i])->setReadOnly(true);
        (*boxes[i])->setFocusPolicy(Qt::NoFocus);
        PlaceInHeader(lblCharge[size_t(i)], *boxes[i], places[i], i == 14 ? 7 : 1);
    }
    lblBp_0 = new QLabel(QStringLiteral("DCR. Date"), fraHeader);
    lblBp_0->setObjectName(QStringLiteral("lblBp_0"));
    txtDateDischarged = new QLineEdit(fraHeader);
    txtDateDischarged->setObjectName(QStringLiteral("txtDateDischarged"));
    txtDateDischarged->setReadOnly(true);
    txtDateDischarged->setFocusPolicy(Qt::NoFocus);
    PlaceInHeader(lblBp_0, txtDateDischarged, {3, 3}, 1);
    layout->addWidget(fraHeader);

    auto* middle = new QHBoxLayout;
    auto* entrySide = new QVBoxLayout;
    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumHeight(180);
    entrySide->addWidget(mshflexEntry, 1);
    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    auto* messageLayout = new QVBoxLayout(fraMessage);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    messageLayout->addWidget(lblMessage);
    entrySide->addWidget(fraMessage);
    middle->addLayout(entrySide, 3);
    fraDept = new QGroupBox(QStringLiteral("Department Codes"), this);
    fraDept->setObjectName(QStringLiteral("fraDept"));
    auto* deptLayout = new QVBoxLayout(fraDept);
    lvwDepartments = new QTreeWidget(fraDept);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setColumnCount(2);
    lvwDepartments->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    lvwDepartments->setRootIsDecorated(false);
    deptLayout->addWidget(lvwDepartments);
    lblDeptCode = new QLabel(fraDept);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    deptLayout->addWidget(lblDeptCode);
    middle->addWidget(fraDept, 1);
    layout->addLayout(middle, 1);

    // The floating editor of the grid.
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();

    fraList = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QGridLayout(fraList);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setMinimumHeight(140);
    // The columns are sized from the list's width as laid out and shown, and again at each resize.
    ui::OnResize(*mshflexList, [this] {
        if (mshflexList->Cols() >= 10)
            SetListWidths();
    });
    listLayout->addWidget(mshflexList, 0, 0);
    txtMessage = new QLineEdit(QStringLiteral("No Charges Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setFocusPolicy(Qt::NoFocus);
    listLayout->addWidget(txtMessage, 0, 0, Qt::AlignCenter);
    layout->addWidget(fraList, 1);

    lblNote = new QLabel(QStringLiteral("Note: To cancel charges, click on the list of charges entered. Use the Arrow "
                                        "Keys to choose and then press the Enter Key or Double Click the Charges."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    layout->addWidget(lblNote);

    auto* buttons = new QHBoxLayout;
    const char* const commands[] = {"&Save", "&View ER Package", "Close", "Refresh", "&Delete", "&Ignore All"};
    for (int i = 0; i < 6; ++i) {
        Command1[size_t(i)] = new QPushButton(QLatin1String(commands[i]), this);
        Command1[size_t(i)]->setObjectName(QStringLiteral("Command1_") + QString::number(i));
        Command1[size_t(i)]->setAutoDefault(false);
        buttons->addWidget(Command1[size_t(i)]);
    }
    const char* const options[] = {"Reprint", "Revoke"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[size_t(i)] = new QPushButton(QLatin1String(options[i]), this);
        cmdOption[size_t(i)]->setObjectName(QStringLiteral("cmdOption_") + QString::number(i));
        cmdOption[size_t(i)]->setAutoDefault(false);
        buttons->addWidget(cmdOption[size_t(i)]);
    }
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->setAutoDefault(false);
    cmdCDF->hide();
    buttons->addWidget(cmdCDF);
    layout->addLayout(buttons);
    // The patient's name and the doctors' take the widest boxes (whose charges these are must read
    // whole), the dates and times the next; the birth date, sex and age the least.
    auto* header = static_cast<QGridLayout*>(fraHeader->layout());
    for (const auto& [col, stretch] : {std::pair{1, 6}, std::pair{3, 4}, std::pair{5, 2}, std::pair{7, 4}})
        header->setColumnStretch(col, stretch);
    resize(1200, 700);

    connect(Command1[2], &QPushButton::clicked, this, [this] { foundation::Handled([this] { cmdClose_Click(); }); });
    connect(cmdCDF, &QPushButton::clicked, this, [this] { foundation::Handled([this] { cmdCDF_Click(); }); });
    connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, this, [this] {
        foundation::Handled([this] { m_charges->DepartmentChosen(); });
    });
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

void frmCharge::PlaceInHeader(QLabel* caption, QLineEdit* box, HeaderPlace at, int boxSpan)
{
    auto* grid = static_cast<QGridLayout*>(fraHeader->layout());
    grid->removeWidget(caption);
    grid->removeWidget(box);
    grid->addWidget(caption, at.row, at.pair * 2);
    grid->addWidget(box, at.row, at.pair * 2 + 1, 1, boxSpan);
}

frmCharge::HeaderPlace frmCharge::HeaderPlaceOf(QWidget* w) const
{
    auto* grid = static_cast<QGridLayout*>(fraHeader->layout());
    int row = 0, col = 0, rowSpan = 0, colSpan = 0;
    grid->getItemPosition(grid->indexOf(w), &row, &col, &rowSpan, &colSpan);
    return {row, col / 2};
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

const QString kLeavePostCharges = QStringLiteral("Are you sure you want to leave Post Charges?");

void frmCharge::cmdClose_Click()
{
    if (!ui::MayClose(true, kLeavePostCharges))
        return;
    m_leaveAnswered = true;
    close();
    m_leaveAnswered = false;
}

void frmCharge::reject()
{
    if (!m_leaveAnswered && !ui::MayClose(m_charges && m_charges->Keys().HasEntries(), kLeavePostCharges))
        return;
    QDialog::reject();
}

void frmCharge::SetListWidths()
{
    ui::FlexGrid& g = *mshflexList;
    const int w = static_cast<int>(std::lround(g.width() * ui::TwipsPerPixel));
    g.SetColWidth(0, m_listTicks ? 300 : 0);
    const int first = w / 15;
    g.SetColWidth(1, first);
    g.SetColWidth(2, w / 13);
    g.SetColWidth(3, static_cast<int>(std::lround(first * 7.5)));
    g.SetColWidth(4, w / 20);
    g.SetColWidth(5, G().HospitalShowAmount ? first * 2 + 60 : 0);
    g.SetColWidth(6, first * 2 + 160);
    g.SetColWidth(7, 2000);
    g.SetColWidth(8, 3000);
    g.SetColWidth(9, 0);
}

void frmCharge::Get_Charges()
{
    ui::FlexGrid& g = *mshflexList;
    g.hide();
    g.Clear();
    g.SetRedraw(false);
    g.SetRows(2);
    g.SetFormatString(QStringLiteral("  |<Dept. |<Item. #|< Item   Description    |<QTY|<Amount |<ChargeSlip #"));
    g.SetCols(10);
    m_listTicks = Parameters().MultiCancelChargeAssess() &&
                  (!Parameters().MultiCancelChargeSuperVisor() || foundation::CheckUserRight(QStringLiteral("29")));
    SetListWidths();
    g.show();
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..List_All_ERCharges"),
                                                       {txtPno->text(), txtID->text(), G().StationID});
    if (rs.IsEmpty()) {
        g.setEnabled(false);
        txtMessage->show();
        g.SetRows(2);
    } else {
        foundation::BindRecordset(g, rs);
        foundation::ShowDateColumn(g, 7);
        for (int c = 9; c < g.Cols(); ++c)
            g.SetColWidth(c, 0);
        txtMessage->hide();
        g.setEnabled(true);
    }
    g.SetRedraw(true);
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

void frmCharge::ShowHeader(const chart::ChartHeaderValues& h)
{
    txtPatient->setText(h.patient);
    txtDoctor1->setText(h.doctor1);
    txtDoctor2->setText(h.doctor2);
    txtDoctor3->setText(h.doctor3);
    txtID->setText(h.idNum);
    txtPno->setText(h.hospNum);
    txtDateAdmitted->setText(h.dateAdmitted);
    txtDateDischarged->setText(h.dateDischarged);
    txtDob->setText(h.dob);
    txtRoom->setText(h.room);
    txtAge->setText(h.age);
    txtSex->setText(h.sex);
    txtBloodType->setText(h.bloodType);
    txtStatus->setText(h.status);
    txtAdiet->setText(h.diet);
    txtDiagnosis->setText(h.diagnosis);
    ui::ShowTextsFromStart(*fraHeader);
}

void frmCharge::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    const bool samePatient = m_loaded && handOver.header.idNum.trimmed() == m_header.idNum.trimmed() &&
                             handOver.header.hospNum.trimmed() == m_header.hospNum.trimmed();
    m_header = handOver.header;
    m_handOver = handOver;
    m_handOver.chart = nullptr; // only its values are kept
    m_stationCode = handOver.stationCode;
    if (!handOver.caption.isEmpty())
        setWindowTitle(handOver.caption);
    ShowHeader(handOver.header);
    // Another patient starts over: nothing typed or left out of a package for the previous one
    // stays.
    m_charges->Start(handOver);
    if (!samePatient)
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
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_loaded)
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
