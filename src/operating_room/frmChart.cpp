/*
 * Runs the entry window for one operation of one visit. The constructor makes the name labels,
 * builds the tab pages round them and wires the signals last, because Connect() searches the
 * finished window for its controls. Open() does the work that can fail, and does it once: it reads
 * the settings, fits tabs, marks and buttons to the site, then fills in the stored operation.
 * m_opened and m_openFailed carry its outcome to showEvent() and reject(). After that the option
 * buttons and Reset drive the window, and exceptions behind them end in an error box.
 */
#include "operating_room/frmChart.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "discharge/CaseRateLookups.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/SharedHelpers.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "foundation/CheckUserRight.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/ScreenFit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace operating_room {

namespace {

const QString kChartNotification = QStringLiteral("Notification");

// A tab page in a scroll area of its own, which asks for the whole page where there is room.
QWidget* Scrolled(QWidget* page)
{
    auto* tab = new QWidget;
    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(page);
    ui::ScrollBody(tab, body);
    return tab;
}

// Red marks a field the save requires; the mark is also kept as the property "required".
void MarkRequired(QWidget* w, bool red)
{
    w->setProperty("required", red);
    const QString colour = red ? QStringLiteral("#ff0000") : QStringLiteral("#000000");
    // A style sheet without a selector also applies to the children, so a bare colour on a group
    // box would turn the entry boxes inside it red. The QGroupBox selector keeps the colour on the
    // frame's title.
    if (qobject_cast<QGroupBox*>(w))
        w->setStyleSheet(QStringLiteral("QGroupBox { color: ") + colour + QStringLiteral("; }"));
    else
        w->setStyleSheet(QStringLiteral("color: ") + colour + u';');
}

} // namespace

frmChart::frmChart(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Operation Procedures Entry"));
    // The labels must exist before the tab builders run, since those put them into their grids by
    // index. The dialog is their parent until a grid takes them over.
    for (int i = 0; i < 16; ++i)
        lblInfo[static_cast<std::size_t>(i)] = ui::named<QLabel>(this, QStringLiteral("lblInfo_%1").arg(i));
    for (QLabel* l : lblInfo)
        l->setMinimumWidth(160);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QGroupBox(QStringLiteral("Patient Info"), this);
    header->setObjectName(QStringLiteral("frame3"));
    BuildHeader(header);
    layout->addWidget(header);
    // The order of the pages is fixed by their indexes: Opening() shows or hides page 2 (the
    // counts) and page 3 (the anaesthesia record) by number. The details page must also be built
    // before "Others", which looks up a label made there.
    SSTab2 = ui::named<QTabWidget>(this, QStringLiteral("SSTab2"));
    // Each page scrolls inside its tab where the screen is short; the buttons stay below the tabs.
    SSTab2->addTab(Scrolled(BuildDetailsTab()), QStringLiteral("Operation Details"));
    SSTab2->addTab(Scrolled(BuildOthersTab()), QStringLiteral("Others"));
    SSTab2->addTab(Scrolled(BuildCountsTab()), QStringLiteral("Complete/Incomplete"));
    SSTab2->addTab(Scrolled(BuildAnesthesiaTab()), QStringLiteral("Anesthesia Record Entry"));
    layout->addWidget(SSTab2, 1);
    auto* buttons = new QHBoxLayout;
    // The position of a caption is the index cmdOption_Click() switches on: 0 saves, 1 closes, 2
    // prints the operation, 3 prints the anaesthesia record.
    const char* const captions[] = {"&Save", "&Close", "&Print", "&Anesthesia Record"};
    for (int i = 0; i < 4; ++i) {
        cmdOption[static_cast<std::size_t>(i)] =
            ui::named<QPushButton>(this, QStringLiteral("cmdOption_%1").arg(i), QString::fromLatin1(captions[i]));
    }
    cmdReset = ui::named<QPushButton>(this, QStringLiteral("cmdReset"), QStringLiteral("&Reset"));
    buttons->addWidget(cmdReset);
    buttons->addStretch(1);
    for (QPushButton* b : cmdOption)
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // The design size, cut to the screen's free area less the title bar and borders.
    QSize design(1100, 720);
    // With a free area of 1024 x 728 the limit is 1008 x 688, so the window opens at that size
    // instead of 1100 x 720.
    if (const QScreen* shownOn = screen())
        design = design.boundedTo(shownOn->availableGeometry().size() - QSize(16, 40));
    resize(design);
    Connect();
}

// Works on the controls found at the time of the call, so a control created later gets neither the
// properties nor the event filter set here.
void frmChart::Connect()
{
    ui::InstallKeyFilter(this);
    // The look-up boxes take their own Enter.
    const QList<QLineEdit*> lookUps{txtSurgeon[0], txtSurgeon[1], txtSurgeon[2], txtAnesthesiologist, txtAnesth[0],
                                    txtAnesth[1], txtSNurse[0], txtSNurse[1], txtSNurse[2], txtCNurse[0], txtCNurse[1],
                                    txtAnesthesia, txtOPerformed, txtPhicCode};
    for (QLineEdit* box : lookUps)
        box->setProperty("enterHandled", true);
    // Codes are typed in capitals; every other box (the "Others" names, the room, the anaesthesia
    // record's entries) keeps the letters as typed.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!lookUps.contains(box) && box != txtAROD)
            box->setProperty("noUpperCase", true);
    // The room list is editable, so its inner line edit was already marked by the loop above; this
    // marks the lists themselves.
    for (QComboBox* list : findChildren<QComboBox*>())
        list->setProperty("noUpperCase", true);
    // Surgeon box and name label share the same index here. For the other look-ups the label
    // numbers follow no such rule and are paired by hand; they must match the labels the tab
    // builders place beside each box.
    for (int i = 0; i < 3; ++i) {
        connect(txtSurgeon[static_cast<std::size_t>(i)], &QLineEdit::returnPressed, this, [this, i] {
            DoctorLookup(txtSurgeon[static_cast<std::size_t>(i)], lblInfo[static_cast<std::size_t>(i)]);
        });
    }
    connect(txtAnesthesiologist, &QLineEdit::returnPressed, this, [this] { DoctorLookup(txtAnesthesiologist, lblInfo[7]); });
    connect(txtAnesth[0], &QLineEdit::returnPressed, this, [this] { DoctorLookup(txtAnesth[0], lblInfo[10]); });
    connect(txtAnesth[1], &QLineEdit::returnPressed, this, [this] { DoctorLookup(txtAnesth[1], lblInfo[12]); });
    // The third scrub box stands in the "Procedure/Room" frame, but its code is looked up like
    // those of the other nurses.
    const std::pair<QLineEdit*, QLabel*> staff[] = {{txtSNurse[0], lblInfo[3]},
                                                    {txtSNurse[1], lblInfo[4]},
                                                    {txtSNurse[2], lblInfo[13]},
                                                    {txtCNurse[0], lblInfo[5]},
                                                    {txtCNurse[1], lblInfo[6]}};
    // The copies in the capture list give each handler its own box and label, which stay valid
    // after the loop and its array are gone.
    for (const auto& [box, name] : staff)
        connect(box, &QLineEdit::returnPressed, this, [this, box = box, name = name] { StaffLookup(box, name); });
    connect(txtAnesthesia, &QLineEdit::returnPressed, this, &frmChart::AnesthesiaLookup);
    connect(txtOPerformed, &QLineEdit::returnPressed, this, &frmChart::ProcedureLookup);
    connect(cmdAROD, &QPushButton::clicked, this, &frmChart::cmdAROD_Click);
    connect(txtPhicCode, &QLineEdit::returnPressed, this, &frmChart::PhicCodeEnter);
    // Any change of the code takes the description and points of the code before away.
    connect(txtPhicCode, &QLineEdit::textEdited, this, [this] {
        // textEdited fires for the user's typing and not for setText(), so a code filled in by the
        // program does not wipe its own description.
        txtRVSDescription->clear();
        lblInfo[15]->clear();
    });
    for (int i = 0; i < 4; ++i)
        connect(cmdOption[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(cmdReset, &QPushButton::clicked, this, &frmChart::cmdReset_Click);
    // Linked pickers: "Time Started:" into "Anesthesia Time:"; "Time Ended:" and "Anes. Done Time:" together.
    connect(dtpTimeStart, &QTimeEdit::timeChanged, this, [this](QTime t) { dtpAnesTime->setTime(t); });
    // The start time above is copied one way, so the anaesthesia time can still be changed by
    // itself. These two follow each other, and the comparison ends the round: setting "Time
    // Ended:" to 10:30 sets the other to 10:30, whose signal then finds both equal.
    connect(dtpTimeEnd, &QTimeEdit::timeChanged, this, [this](QTime t) {
        if (dtpAnesDone->time() != t)
            dtpAnesDone->setTime(t);
    });
    connect(dtpAnesDone, &QTimeEdit::timeChanged, this, [this](QTime t) {
        if (dtpTimeEnd->time() != t)
            dtpTimeEnd->setTime(t);
    });
    // The procedure name can be read whole in its tooltip.
    lblInfo[9]->setMouseTracking(true);
    // Mouse tracking makes move events arrive with no button pressed. The loop below installs the
    // same filter on this label again, which Qt treats as one installation, so each event is still
    // seen once.
    lblInfo[9]->installEventFilter(this);
    // Every typed apostrophe becomes a backquote, in whichever box has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Sees the events of the dialog's child widgets before they do. Returning true swallows the typed
// apostrophe, so that just the backquote sent in its place reaches the box; other events go on to
// the base class.
bool frmChart::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == u"'") {
            ui::ResendKeyAs(static_cast<QWidget*>(watched), *key, QStringLiteral("`"));
            return true;
        }
    } else if (event->type() == QEvent::MouseMove && watched == lblInfo[9]) {
        // Set on each move, so the tooltip follows the label after another procedure has been
        // chosen.
        lblInfo[9]->setToolTip(lblInfo[9]->text());
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the opening at most once. A second call does no work and repeats the first result, so the
// caller may call Open() and then show the window without loading twice.
bool frmChart::Open()
{
    if (m_opened)
        return !m_openFailed;
    // Set before the work starts, so a failed opening also counts as done and showEvent() does not
    // try it again.
    m_opened = true;
    try {
        Opening();
        return true;
    } catch (const std::exception& e) {
        m_openFailed = true;
        foundation::ShowErrorBox(e);
        return false;
    }
}

void frmChart::reject()
{
    // Esc, the close box and Ctrl+F4 ask as Close does, with No the default so that Enter keeps
    // the record; a window whose opening failed holds nothing to lose.
    if (!ui::MayClose(!m_openFailed, QStringLiteral("Are you sure to close this window?")))
        return;
    QDialog::reject();
}

// The zero timer delays the closing until the show event is over. QDialog::reject is virtual, so
// the call arrives at the override above, which finds m_openFailed set.
void frmChart::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shown without Open() (the window registry): the opening runs now, and a failure closes it.
    if (!m_opened && !Open())
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Order matters: settings first, then the site's layout, the defaults, the opener's procedure and
// the stored operation. The parameter-driven marks come last and adjust what the site set.
// Exceptions pass to Open().
void frmChart::Opening()
{
    const auto& p = foundation::Parameters();
    foundation::LoadHospitalSettings();
    const auto& g = foundation::G();
    const QString site = g.HospitalClientCode;
    // Category list
    cboCategory->clear();
    cboCategory->addItems(CategoryList(false, false));
    cboCategory->setEnabled(!g.NursingORCategoryAuto);
    if (!g.NursingORCategoryAuto) {
        // The higher index goes first. Removing item 1 before item 3 would move the fourth
        // category to index 2, and the wrong one would be dropped.
        if (p.HideOpenHeartCategory())
            cboCategory->removeItem(3);
        if (p.HideMediumCategory())
            cboCategory->removeItem(1);
    }
    // No category is preselected, so an untouched list reads as no choice and not as the first
    // entry.
    cboCategory->setCurrentIndex(-1);
    cmdOption[2]->setVisible(g.HospitalORTechPrint);
    // Site layouts
    for (int i = 0; i < 10; ++i)
        SSTab1->setTabVisible(i, true);
    fraAROD->setVisible(true);
    // Start from the full set of required marks; the site and parameter branches below then take
    // marks off. The category goes the other way: it starts black and a parameter turns it red.
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(fraAnesthesiologists),
                       static_cast<QWidget*>(fraScrub), static_cast<QWidget*>(fraCirculating),
                       static_cast<QWidget*>(Frame6), static_cast<QWidget*>(lblAnesthesia),
                       static_cast<QWidget*>(lblOPerformed), static_cast<QWidget*>(Label1[0]),
                       static_cast<QWidget*>(Label1[1]), static_cast<QWidget*>(Label1[2])})
        MarkRequired(w, true);
    // No member holds this label, so it is found by the object name given in BuildDetailsTab();
    // the two names must stay the same.
    MarkRequired(findChild<QLabel*>(QStringLiteral("lblORRoom")), true);
    MarkRequired(lblCategory, false);
    // Hiding a tab leaves the indexes of the others as they are, so these calls may stand in any
    // order.
    if (site == u"XEV") {
        SSTab1->setTabVisible(6, false);
        SSTab1->setTabVisible(2, false);
        SSTab1->setTabVisible(3, false);
        optSponge[0]->setText(QStringLiteral("Complete"));
        optSponge[1]->setText(QStringLiteral("Incomplete"));
        fraAROD->setVisible(false);
    } else {
        SSTab1->setTabVisible(9, false);
    }
    const bool qarv = site == u"QARV";
    // This site also went through the else branch above, so it loses tab 9 as well as tabs 2 and
    // 3.
    if (qarv) {
        SSTab1->setTabVisible(2, false);
        SSTab1->setTabVisible(3, false);
        for (QWidget* w : {static_cast<QWidget*>(fraCirculating), static_cast<QWidget*>(fraAnesthesiologists),
                           static_cast<QWidget*>(fraScrub), static_cast<QWidget*>(lblAnesthesia)})
            MarkRequired(w, false);
    }
    SSTab2->setTabVisible(3, qarv);
    cmdOption[3]->setVisible(qarv);
    const bool noPostCharge = p.ClinicalOperationWithNoPostCharge();
    txtOPerformed->setReadOnly(!noPostCharge);
    // With the procedure typed freely the code box upper-cases; locked, it keeps the keys as they come.
    txtOPerformed->setProperty("noUpperCase", !noPostCharge);
    foundation::GetServerDate();
    InitializeEntry();
    SSTab2->setCurrentIndex(0);
    lblInfo[9]->setText(m_procedureName);
    txtOPerformed->setText(m_procedureId);
    LoadStoredOperation();
    if (p.DontRequirePHICCOde()) {
        for (int i = 0; i < 3; ++i)
            MarkRequired(Label1[static_cast<std::size_t>(i)], false);
    }
    // "0" stands for an operation not yet stored, which has nothing to reset.
    cmdReset->setVisible(CurrentOperatingNum() != u"0");
    // Hiding the picker does not cut its link: its time still follows "Time Ended:".
    const bool anesthesiaDone = p.ShowAnesthesiaDone();
    for (QWidget* w : {static_cast<QWidget*>(lblOperation8), static_cast<QWidget*>(dtpAnesDone),
                       static_cast<QWidget*>(dtpAnesDoneDate), static_cast<QWidget*>(lblOperation12)})
        w->setVisible(anesthesiaDone);
    // The sponge count is asked in one place: on the details page, or on the counts page when this
    // parameter is on.
    const bool completeInc = p.ShowCompleteInc();
    for (QWidget* w : {static_cast<QWidget*>(lblSponge), static_cast<QWidget*>(optSponge[0]),
                       static_cast<QWidget*>(optSponge[1])})
        w->setVisible(!completeInc);
    SSTab2->setTabVisible(2, completeInc);
    if (p.RequireChartCategory())
        MarkRequired(lblCategory, true);
    if (p.DontRequireAnes()) {
        MarkRequired(fraAnesthesiologists, false);
        MarkRequired(lblAnesthesia, false);
    }
    if (p.DontRequireScrub())
        MarkRequired(fraScrub, false);
    if (p.DontRequireCirc())
        MarkRequired(fraCirculating, false);
    if (site == u"WUNTAL")
        MarkRequired(Frame6, false);
    txtSurgeon[0]->setFocus();
}

// Exceptions are caught here because they must not escape from a slot into Qt's event loop.
void frmChart::cmdOption_Click(int index)
{
    try {
        switch (index) {
        case 0:
            SaveOperationRecord();
            break;
        case 1:
            // accept() does not pass through reject(), so the user is not asked a second time.
            if (ui::AskDropEntries(QStringLiteral("Are you sure to close this window?"),
                                   ui::vbQuestion,
                                   QStringLiteral("Confirmation")))
                accept();
            break;
        case 2:
            PrintRecord(QStringLiteral("OperationProcedure.RPT"), QStringLiteral("Sorry, no clinical operation record."), true);
            break;
        default:
            PrintRecord(QStringLiteral("AnesthesiaRecord.RPT"), QStringLiteral("Sorry, no anesthesia record to print."), false);
            break;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Prints from the stored record, so entries not yet saved do not appear. The admission number and
// the operation number go to the report in that order.
void frmChart::PrintRecord(const QString& reportFile, const QString& noRecordMessage, bool writeLog)
{
    if (CurrentOperatingNum() == u"0") {
        ui::MsgBox(noRecordMessage, ui::vbInformation, kChartNotification);
        return;
    }
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + reportFile,
                      {txtID->text(), CurrentOperatingNum()});
    shell::ShowReport(false, QString(), false, true, 125);
    // Logged after the report call, so an exception in loading or showing it leaves no log line.
    if (writeLog) {
        foundation::WriteStationLog(
            txtID->text(), foundation::remarks::PrintClinicalOperation, foundation::EmployeeCode(), QStringLiteral("OR"));
    }
}

// Question, sign-in and right are checked in turn, and each refusal returns before anything is
// changed. The right is that of the user who signs in here, and the same user is handed to the
// reset.
void frmChart::cmdReset_Click()
{
    try {
        if (!ui::AskDeleteStored(QStringLiteral("Are you sure want to reset saved information for this operation?"),
                                 ui::vbExclamation,
                                 QStringLiteral("Confirmation")))
            return;
        const QString user = foundation::SignInForCommand(this, true);
        if (user.isEmpty())
            return;
        if (!foundation::CheckUserRight(QStringLiteral("37"), user)) {
            ui::MsgBox(QStringLiteral("Sorry, you don't have access to reset clinical operations."),
                       ui::vbInformation,
                       kChartNotification);
            return;
        }
        // The number is kept as text and converted here: " 1204 " becomes 1204, while text that is
        // no number would give 0.
        ResetOperation(foundation::Db(),
                       CurrentOperatingNum().trimmed().toLongLong(),
                       txtID->text(),
                       foundation::G().ValidationReason,
                       user);
        ui::MsgBox(QStringLiteral("Information successfully reset."), ui::vbInformation, kChartNotification);
        // The entries on screen no longer match what is stored, so the window closes, without the
        // question reject() would ask.
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace operating_room
