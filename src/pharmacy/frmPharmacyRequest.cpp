/*
 * Shows the menu from which a chart's medicines or supplies are requested, returned or reprinted,
 * and registers the windows it opens. TakeChartHandOver keeps the chart's values and decides
 * between the pharmacy and the supplies menu; Form_Load then sets captions, positions and tab
 * order from that choice and the hospital settings. The return button is judged separately, each
 * time the menu is shown or activated. A click leads through cmdRequest_Click to OpenModal, which
 * creates the window by its registered name and passes the same hand-over on.
 */
#include "pharmacy/PharmacyWindows.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/frmRequestReprint.h"
#include "pharmacy/frmReturn.h"

#include "chart/DepartmentGates.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/clsParameters.h"
#include "shell/CommandAvailability.h"
#include "shell/WindowContracts.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace pharmacy {

using foundation::G;

namespace {

// Sizes stay in twips and are divided by TwipsPerPixel only where a widget is placed, so a new
// position is to be given in twips too.
constexpr int kButtonLeft = 240;   // twips
constexpr int kButtonWidth = 3000; // twips
constexpr int kButtonHeight = 465; // twips
constexpr int kWidth = 3500;       // twips

void Place(QWidget* w, int topTwips)
{
    w->setGeometry(kButtonLeft / ui::TwipsPerPixel, topTwips / ui::TwipsPerPixel, kButtonWidth / ui::TwipsPerPixel,
                   kButtonHeight / ui::TwipsPerPixel);
}

} // namespace

frmPharmacyRequest::frmPharmacyRequest(QWidget* parent)
    : QDialog(parent)
    , lblPharmacy(ui::named<QLabel>(this, QStringLiteral("lblPharmacy")))
    , cmdRequest_1(ui::named<QPushButton>(this, QStringLiteral("cmdRequest_1"), QStringLiteral("Request Entry")))
    , cmdRequest_2(ui::named<QPushButton>(this, QStringLiteral("cmdRequest_2"), QStringLiteral("Close")))
    , cmdRequest_3(ui::named<QPushButton>(this, QStringLiteral("cmdRequest_3")))
    , cmdRequest_4(ui::named<QPushButton>(this, QStringLiteral("cmdRequest_4"), QStringLiteral("Reprint Request Forms")))
{
    setObjectName(QStringLiteral("frmPharmacyRequest"));
    lblPharmacy->setAlignment(Qt::AlignCenter);
    lblPharmacy->setGeometry(0, 60 / ui::TwipsPerPixel, kWidth / ui::TwipsPerPixel, 360 / ui::TwipsPerPixel);
    // Stays off until Form_Activate finds that returns may be posted.
    cmdRequest_3->setEnabled(false);
    // The number is the command that cmdRequest_Click switches on, not the place on screen: Close
    // is 2 but stands below button 3. The lambda copies it into i, because a structured binding
    // cannot be captured by its own name in C++17 and the handler outlives the loop.
    const std::pair<QPushButton*, int> buttons[] = {{cmdRequest_1, 1}, {cmdRequest_2, 2}, {cmdRequest_3, 3}, {cmdRequest_4, 4}};
    for (const auto& [button, index] : buttons) {
        connect(button, &QPushButton::clicked, this, [this, i = index] { cmdRequest_Click(i); });
    }
    Place(cmdRequest_1, 480);
    Place(cmdRequest_3, 1020);
    Place(cmdRequest_2, 1590);
    Place(cmdRequest_4, 2100);
    // Below the visible area until the settings ask for the form to be printed.
    cmdRequest_4->setVisible(false);
    setFixedSize(kWidth / ui::TwipsPerPixel, 2220 / ui::TwipsPerPixel);
    // Enter on a button presses it, Esc closes the menu.
    ui::InstallKeyFilter(this);
}

void frmPharmacyRequest::TakeChartHandOver(const chart::ChartHandOver& handOver)
{
    m_handOver = handOver;
    // Any code other than "PH" gives the supplies menu. This must be set before Form_Load, which
    // picks the captions by it.
    m_pharmacy = handOver.revenueCode == u"PH";
    Form_Load();
}

void frmPharmacyRequest::Form_Load()
{
    try {
        // A failure is reported but does not stop the menu: the layout below goes on with the
        // settings the globals hold at that moment.
        foundation::LoadHospitalSettings();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    lblPharmacy->setText(m_pharmacy ? QStringLiteral("Pharmacy Menu") : QStringLiteral("Supplies Menu"));
    cmdRequest_3->setText(m_pharmacy ? QStringLiteral("Post Returned Medicines") : QStringLiteral("Post Returned Supplies"));
    // The window height follows the lowest button in view. With the reprint button, Close ends at
    // 2100 + 465 = 2565 twips within 2760; without it, Close ends at 1590 + 465 = 2055 within
    // 2220.
    if (G().NursingPrintPHCSRequest) {
        // All four buttons in view, Close the lowest.
        Place(cmdRequest_4, 1590);
        Place(cmdRequest_2, 2100);
        setFixedSize(kWidth / ui::TwipsPerPixel, 2760 / ui::TwipsPerPixel);
    } else {
        Place(cmdRequest_2, 1590);
        Place(cmdRequest_4, 2100);
        setFixedSize(kWidth / ui::TwipsPerPixel, 2220 / ui::TwipsPerPixel);
    }
    // Below the visible area unless the form is printed.
    cmdRequest_4->setVisible(G().NursingPrintPHCSRequest);
    // Tab walks the buttons from the top down, as they stand.
    const bool reprintShown = G().NursingPrintPHCSRequest;
    // Each call puts its second button right after its first, so the three calls build one chain
    // and must run in this order: 1, 3, 4, 2 with the reprint button, and 1, 3, 2, 4 without it.
    QWidget::setTabOrder(cmdRequest_1, cmdRequest_3);
    QWidget::setTabOrder(cmdRequest_3, reprintShown ? cmdRequest_4 : cmdRequest_2);
    QWidget::setTabOrder(reprintShown ? cmdRequest_4 : cmdRequest_2, reprintShown ? cmdRequest_2 : cmdRequest_4);
}

bool frmPharmacyRequest::event(QEvent* event)
{
    // Activation is watched besides showing, so the return button is judged again when the user
    // comes back from another window. The event still goes to QDialog, which needs it for its own
    // work.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        Form_Activate();
    return QDialog::event(event);
}

void frmPharmacyRequest::Form_Activate()
{
    // This setting comes first and switches the button off for both menus, whatever the site.
    if (!G().HospitalPostReturnedMedicines) {
        cmdRequest_3->setEnabled(false);
        return;
    }
    // At site QARV the supplies menu keeps its return button as it was.
    if (!m_pharmacy && G().HospitalClientCode == u"QARV")
        return;
    cmdRequest_3->setEnabled(true);
}

QString frmPharmacyRequest::PharmacyWindowName()
{
    // Dosage wins over route: with both parameters on, the dosage window opens. The names returned
    // must match those given in RegisterWindows.
    if (foundation::Parameters().NurseShowDosage())
        return QStringLiteral("frmPHEntrywithDosage");
    if (foundation::Parameters().NurseShowRoute())
        return QStringLiteral("frmPHEntrywithRouting");
    return QStringLiteral("frmPHEntry");
}

void frmPharmacyRequest::cmdRequest_Click(int index)
{
    try {
        switch (index) {
        case 1:
            RequestEntry();
            break;
        case 2:
            reject();
            break;
        case 3:
            // A true result ends the command before the window is created; the reprint command
            // below works the same way.
            if (shell::RefuseWithoutWindows(QStringLiteral("frmReturn")))
                return;
            OpenModal(QStringLiteral("frmReturn"));
            break;
        case 4:
            if (shell::RefuseWithoutWindows(QStringLiteral("frmRequestReprint")))
                return;
            OpenModal(QStringLiteral("frmRequestReprint"));
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmPharmacyRequest::RequestEntry()
{
    const chart::ChartHeaderValues& header = m_handOver.header;
    // The last value is true only for the visit kind "I".
    chart::GateVisit visit{header.idNum, header.hospNum, header.patient, foundation::VisitKind(header.idNum) == u"I"};
    // The pharmacy and supplies gates ask neither pending requests nor a sign-in.
    chart::DbGateLookups lookups(
        visit, [](bool) { return chart::PendingAnswer::None; }, [] { return QString(); });
    // Taken at each click, so the gate does not work with settings kept from an earlier request.
    const chart::GateSettings settings = chart::GateSettings::Current();
    if (m_pharmacy) {
        // A gate that returns false ends the command and leaves the menu open.
        if (!chart::PharmacyMenuGate(visit, settings, lookups))
            return;
        OpenModal(PharmacyWindowName());
        return;
    }
    // The chart's central-supply gate, then its window.
    if (!chart::CentralSupplyGate(visit, settings, lookups))
        return;
    OpenModal(QStringLiteral("frmCSREntry"));
}

void frmPharmacyRequest::OpenModal(const QString& name)
{
    QWidget* window = ui::CreateWindow(name, this);
    if (!window)
        return;
    auto* dialog = qobject_cast<QDialog*>(window);
    // The hand-over comes before the window is shown, so it can load the visit's data first. A
    // window without this interface is shown without it.
    if (auto* taker = shell::WindowAs<chart::IChartHandOverWindow>(window))
        taker->TakeChartHandOver(m_handOver);
    if (dialog)
        ui::ShowModal(dialog);
    // The window is deleted here once the modal call has returned, so it must not delete itself on
    // closing.
    delete window;
}

// Has to run before the menu can open anything by name. Four of the names create the same class,
// frmPHEntry, and differ only in the variant, supplies entry included.
void RegisterWindows()
{
    using Variant = frmPHEntry::Variant;
    ui::RegisterWindow(QStringLiteral("frmPharmacyRequest"), [](QWidget* parent) { return new frmPharmacyRequest(parent); });
    ui::RegisterWindow(QStringLiteral("frmPHEntry"), [](QWidget* parent) { return new frmPHEntry(Variant::Plain, parent); });
    ui::RegisterWindow(QStringLiteral("frmPHEntrywithDosage"),
                       [](QWidget* parent) { return new frmPHEntry(Variant::Dosage, parent); });
    ui::RegisterWindow(QStringLiteral("frmPHEntrywithRouting"),
                       [](QWidget* parent) { return new frmPHEntry(Variant::Routing, parent); });
    ui::RegisterWindow(QStringLiteral("frmCSREntry"), [](QWidget* parent) { return new frmPHEntry(Variant::Supplies, parent); });
    ui::RegisterWindow(QStringLiteral("frmReturn"), [](QWidget* parent) { return new frmReturn(parent); });
    ui::RegisterWindow(QStringLiteral("frmRequestReprint"), [](QWidget* parent) { return new frmRequestReprint(parent); });
}

} // namespace pharmacy
