/*
 * Builds the small alert panel at the right end of the main toolbar: a patient count with its
 * caption, a discharge-instructions button and an OPD button, all hidden until asked for.
 * Visibility, count text and colour phases are pushed in from outside, while clicks go out through
 * the callbacks in m_host, each tested before use because it may be unset. The OPD button also has
 * a timer of its own here, whose query shows or hides it. Blinking is shared: this code asks the
 * host to switch it on or off, and colours come back as phase numbers from 0 to 19.
 */
#include "shell/ctrToolBar01.h"

#include "foundation/ErrorBox.h"
#include "shell/CommandAvailability.h"
#include "ui/Named.h"
#include "ui/Twips.h"

#include <QColor>
#include <QEvent>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QTimer>

namespace shell {

namespace {

// Converts a rectangle from twips to pixels. The division is between integers, so each value is
// cut toward zero separately and a remainder smaller than one pixel is lost.
QRect Twips(int left, int top, int width, int height)
{
    using ui::TwipsPerPixel;
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
}

// Discharge instructions: yellow to orange and back, phases 0 to 19.
constexpr std::array<int, 20> kDcrGreen = {243, 242, 241, 240, 208, 208, 192, 176, 160, 144,
                                           128, 128, 144, 160, 176, 192, 208, 224, 240, 241};

// Out-patient transfers: four phases per colour.
const std::array<QColor, 5> kOPDColours = {
    QColor(192, 255, 255), QColor(192, 192, 255), QColor(128, 128, 255), QColor(128, 255, 255), QColor(192, 255, 192)};

// The discharge-instructions button's picture: a written sheet with an arrow out of it, the
// patient going home with his instructions.
QIcon DischargeSheetIcon()
{
    QPixmap picture(32, 32);
    // A new QPixmap has undefined content, so it is cleared before anything is drawn on it.
    picture.fill(Qt::transparent);
    QPainter paint(&picture);
    paint.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    // The sheet, its top right corner folded.
    QPolygonF sheet;
    sheet << QPointF(5.5, 2.5) << QPointF(19.5, 2.5) << QPointF(25.5, 8.5) << QPointF(25.5, 29.5) << QPointF(5.5, 29.5);
    paint.setPen(QPen(ink, 1.2));
    paint.setBrush(Qt::white);
    paint.drawPolygon(sheet);
    paint.drawPolyline(QPolygonF{QPointF(19.5, 2.5), QPointF(19.5, 8.5), QPointF(25.5, 8.5)});
    // The lines written on it.
    paint.setPen(QPen(QColor(70, 90, 160), 1.5));
    // Runs through y = 12, 16, 20 and 24, which gives four lines; the first stops at x = 18, the
    // others at 22.
    for (int y = 12; y <= 24; y += 4)
        paint.drawLine(QPointF(9, y), QPointF(y == 12 ? 18 : 22, y));
    // The arrow out, bottom right.
    paint.setPen(QPen(QColor(0, 120, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    paint.drawLine(QPointF(17, 25), QPointF(29, 25));
    paint.drawPolyline(QPolygonF{QPointF(25, 21), QPointF(29, 25), QPointF(25, 29)});
    // The painter has to let go of the pixmap before the icon takes its copy.
    paint.end();
    return QIcon(picture);
}

} // namespace

// Colours a button through its style sheet and remembers the colour in the "backColor" property,
// so a repeated request costs no restyling. A button never coloured yields an invalid QColor,
// which differs from a real colour, so the first call goes through. A style sheet set elsewhere
// would leave the remembered colour stale.
void SetBackColour(QWidget* button, QColor colour)
{
    // The blink asks 20 times a second, mostly for the colour a button already has.
    if (button->property("backColor").value<QColor>() == colour)
        return;
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
    button->setProperty("backColor", colour);
}

// Members are initialised in the order the class declares them, not the order listed here, so
// Picture2 must be declared before the two buttons that take it as parent.
ctrToolBar01::ctrToolBar01(QWidget* parent)
    : QWidget(parent)
    , Picture2(ui::named<QWidget>(this, QStringLiteral("Picture2")))
    , cmdDcrInstructions(ui::named<QPushButton>(Picture2, QStringLiteral("cmdDcrInstructions")))
    , cmdOPDCom(ui::named<QPushButton>(Picture2, QStringLiteral("cmdOPDCom"), QStringLiteral("OPD")))
    , tmrCheck_OPDCom(ui::named<QTimer>(this, QStringLiteral("tmrCheck_OPDCom")))
{
    setObjectName(QStringLiteral("ctrToolBar01"));
    // The panel's size is fixed whichever controls are shown, so showing or hiding one moves
    // nothing else in the toolbar row.
    const QRect area = Twips(0, 0, 5655, 675);
    setFixedSize(area.size());
    Picture2->setGeometry(area);

    lblCS[0] = ui::named<QLabel>(Picture2, QStringLiteral("lblCS_0"), QStringLiteral("Total Current Px:"));
    lblCS[0]->setGeometry(Twips(0, 120, 2325, 285)); // the design's -30 twips is less than a pixel
    lblCS[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCS[1] = ui::named<QLabel>(Picture2, QStringLiteral("lblCS_1"));
    lblCS[1]->setGeometry(Twips(2400, 90, 825, 405));
    // A QLabel does not paint its palette's Window colour by itself; without this the Base
    // background set below would not show.
    lblCS[1]->setAutoFillBackground(true);
    QPalette value = lblCS[1]->palette();
    value.setColor(QPalette::WindowText, QColor(255, 0, 0));
    value.setColor(QPalette::Window, palette().color(QPalette::Base));
    lblCS[1]->setPalette(value);
    QFont bold = lblCS[1]->font();
    bold.setBold(true);
    lblCS[1]->setFont(bold);
    // QLabel has no clicked signal, so clicks on the labels are caught in eventFilter.
    for (QLabel* label : lblCS)
        label->installEventFilter(this);

    cmdDcrInstructions->setGeometry(Twips(4080, 0, 675, 615));
    cmdDcrInstructions->setToolTip(QStringLiteral("List of patients for discharge instructions enty."));
    cmdDcrInstructions->setIcon(DischargeSheetIcon());
    cmdDcrInstructions->setIconSize(QSize(32, 32));
    // The button has no caption for an access key and the toolbar takes no focus: Ctrl+D presses
    // it from the keyboard, while it is shown.
    cmdDcrInstructions->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    SetBackColour(cmdDcrInstructions, QColor(255, 128, 0));
    cmdOPDCom->setGeometry(Twips(4800, 0, 675, 615));
    // Nor does Tab reach "OPD": Ctrl+O presses it, while it is shown.
    cmdOPDCom->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SetBackColour(cmdOPDCom, QColor(192, 255, 192));
    // Children not hidden explicitly would appear together with the panel.
    for (QWidget* control : {static_cast<QWidget*>(lblCS[0]),
                             static_cast<QWidget*>(lblCS[1]),
                             static_cast<QWidget*>(cmdDcrInstructions),
                             static_cast<QWidget*>(cmdOPDCom)})
        control->hide();

    tmrCheck_OPDCom->setInterval(25000);
    connect(tmrCheck_OPDCom, &QTimer::timeout, this, &ctrToolBar01::tmrCheck_OPDCom_Timer);
    connect(cmdOPDCom, &QPushButton::clicked, this, &ctrToolBar01::cmdOPDCom_Click);
    connect(cmdDcrInstructions, &QPushButton::clicked, this, &ctrToolBar01::cmdDcrInstructions_Click);
}

void ctrToolBar01::lblCS_Visibility(bool visible)
{
    lblCS[0]->setVisible(visible);
    lblCS[1]->setVisible(visible);
}

void ctrToolBar01::cmdDcrInstructions_Visibility(bool visible)
{
    cmdDcrInstructions->setVisible(visible);
}

void ctrToolBar01::lblCS_Value1(const QString& text)
{
    lblCS[1]->setText(text);
}

// Phase 0 gives green 243 and phase 10 gives 128, with red fixed at 255 and blue at 0. Phases
// outside the table are ignored, as is a hidden button, which therefore comes back in the last
// colour it was given.
void ctrToolBar01::cmdDcrInstructions_ColorState(const qint16& intColorState)
{
    if (cmdDcrInstructions->isHidden() || intColorState < 0 || intColorState >= qint16(kDcrGreen.size()))
        return;
    SetBackColour(cmdDcrInstructions, QColor(255, kDcrGreen[static_cast<size_t>(intColorState)], 0));
}

// Twenty phases share five colours: phase 7 gives 7 / 4 = 1, the second colour, and phase 19 gives
// 4, the last. A limit above 19 would index past the table.
void ctrToolBar01::cmdcmdOPDCom_ColorState(const qint16& intColorState)
{
    if (cmdOPDCom->isHidden() || intColorState < 0 || intColorState > 19)
        return;
    SetBackColour(cmdOPDCom, kOPDColours[static_cast<size_t>(intColorState / 4)]);
}

// The out-patient department's transfers waiting for ER admission, every 25 s once started.
void ctrToolBar01::tmrCheck_OPDCom_Timer()
{
    SwitchOn(tmrCheck_OPDCom);
    m_pollErrors->Run([this] {
        if (PollHasRows(QStringLiteral("Station..sp_Nurse_Get_Patient_ForERAdmissionFromOPD"))) {
            cmdOPDCom->show();
            if (m_host.blink)
                m_host.blink(true);
        } else {
            // The blink is left as it is here; a hidden button ignores the phases it is sent.
            cmdOPDCom->hide();
        }
    });
}

void ctrToolBar01::cmdOPDCom_Click()
{
    // This block is separate from the next because a refusal or failure here returns with blink
    // and timer untouched, whereas a failure after they are stopped must still reach the restart
    // below. Exceptions are caught in both, since Qt does not support them leaving a slot.
    try {
        // The alert keeps blinking and its check keeps running while the list is not built.
        if (RefuseWithoutWindows(QStringLiteral("frmOPDCommunication")))
            return;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return;
    }
    try {
        if (m_host.blink)
            m_host.blink(false);
        tmrCheck_OPDCom->stop();
        if (m_host.showOPDList)
            m_host.showOPDList();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Reached whether or not the list opened, so an error cannot leave the check stopped.
    if (m_host.blink)
        m_host.blink(true);
    tmrCheck_OPDCom->start();
    // Checks at once instead of after the 25 s interval, so the button goes straight away when no
    // transfer is left.
    tmrCheck_OPDCom_Timer();
}

void ctrToolBar01::cmdDcrInstructions_Click()
{
    try {
        if (RefuseWithoutWindows(QStringLiteral("frmDCRInstructionMedicationSheetNew")))
            return;
        if (m_host.dcrInstructionsClick)
            m_host.dcrInstructionsClick();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Both labels report index 1 to the host, whichever was clicked.
void ctrToolBar01::lblCS_Click(int /*index*/)
{
    // Either label refreshes the count.
    if (m_host.countClick)
        m_host.countClick(1);
}

// Turns a left-button release on either count label into a click and consumes it; other events go
// on to QWidget. The event type is tested first, as the cast to QMouseEvent is valid only for
// mouse events.
bool ctrToolBar01::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < 2; ++i) {
            if (watched == lblCS[static_cast<size_t>(i)]) {
                lblCS_Click(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shell
