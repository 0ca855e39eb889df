// Every window the program can open, reached at the keyboard as a nurse reaches it. From the main
// window on the demo shift at 1366x768, the fullest patient chosen, every command of every window
// that opens is pressed by keys: the menu bar's entries, the shortcuts, the tool bars' buttons,
// the pop-up menus of the lists, the function keys, every button, Enter on each list's row and in
// each box. Each window that comes up is walked the same way and held to the walk's rules as it
// goes. The source tree is the list the walk must cover: each window class and each window name of
// src/ and suite/ is reached, or stands in the table of windows no key opens, with why.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "WindowWalk.h"
#include "charges/frmCashAssessment.h"
#include "chart/results/ResultsTab.h"
#include "db/Connection.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/ReportGlobals.h"
#include "suite/db/procs/AccessProcedures.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

namespace reach_walk {

using namespace keywalk;
using namespace close_walk;

// ---------------------------------------------------------------------------------------------
// The windows of the source tree.

// The text of a source file with its comments blanked (its lines kept), so that a name a comment
// mentions is not taken for one the program uses.
QString WithoutComments(const QString& text)
{
    QString out = text;
    enum class In { Code, Line, Block, String, Char } in = In::Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (in) {
        case In::Code:
            if (c == u'/' && next == u'/')
                in = In::Line;
            else if (c == u'/' && next == u'*')
                in = In::Block;
            else if (c == u'"')
                in = In::String;
            else if (c == u'\'')
                in = In::Char;
            if (in == In::Line || in == In::Block)
                out[i] = u' ';
            break;
        case In::Line:
            if (c == u'\n')
                in = In::Code;
            else
                out[i] = u' ';
            break;
        case In::Block:
            if (c == u'*' && next == u'/') {
                out[i] = u' ';
                out[i + 1] = u' ';
                ++i;
                in = In::Code;
            } else if (c != u'\n') {
                out[i] = u' ';
            }
            break;
        case In::String:
        case In::Char:
            if (c == u'\\')
                ++i;
            else if (c == (in == In::String ? u'"' : u'\''))
                in = In::Code;
            break;
        }
    }
    return out;
}

// The call whose arguments hold the text at `at`, wrappers of a literal (QStringLiteral and its
// kin) passed through: "named<QGroupBox>", "Indexed", "setObjectName" ... Empty at the top.
QString CallAround(const QString& text, qsizetype at)
{
    static const QStringList kWrappers{QStringLiteral("QStringLiteral"),
                                       QStringLiteral("QLatin1String"),
                                       QStringLiteral("QLatin1StringView"),
                                       QStringLiteral("QString::fromLatin1"),
                                       QStringLiteral("QString::fromUtf8"),
                                       QStringLiteral("QString")};
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c == u';' || c == u'{' || c == u'}')
            return QString();
        if (c == u')') {
            ++depth;
        } else if (c == u'(' && depth > 0) {
            --depth;
        } else if (c == u'(') {
            qsizetype from = i;
            while (from > 0 && (text.at(from - 1).isLetterOrNumber() || text.at(from - 1) == u'_' ||
                                text.at(from - 1) == u':' || text.at(from - 1) == u'<' || text.at(from - 1) == u'>'))
                --from;
            const QString callee = text.mid(from, i - from);
            if (!kWrappers.contains(callee))
                return callee;
        }
    }
    return QString();
}

// What the source tree holds: its window classes and the names its windows go by.
struct SourceWindows
{
    // Each window class, where it is declared ("src/x/y.h:12").
    std::map<QString, QString> classes;
    // The window classes deriving from each class.
    std::map<QString, QStringList> derived;
    // Each window name, in lower case: the name as written and where it first stands.
    std::map<QString, QString> names;
};

// A class is a window when it derives from QDialog or QMainWindow, through the program's own
// classes or at once, or when it is a widget the program names as it names its windows ("frm...").
// A window name is a text "frm..." the program names a window by (its objectName, the registry's
// name, a command's window); one it gives a control (`ui::named`, `Indexed`) is not.
SourceWindows ReadSourceTree(const QString& root)
{
    static const QRegularExpression kClass(QStringLiteral(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{)"));
    static const QRegularExpression kName(QStringLiteral(R"re("(frm[A-Z]\w*(?:,frm[A-Z]\w*)*)")re"));
    std::map<QString, QStringList> bases;
    std::map<QString, QString> declaredAt;
    SourceWindows found;
    for (const char* folder : {"src", "suite"}) {
        QDirIterator files(QDir(root).filePath(QString::fromLatin1(folder)),
                           {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                           QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = WithoutComments(QString::fromUtf8(file.readAll()));
            const QString path = QDir(root).relativeFilePath(file.fileName());
            const auto where = [&text, &path](qsizetype at) {
                return path + u':' + QString::number(text.left(at).count(u'\n') + 1);
            };
            for (auto m = kClass.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                QStringList list;
                for (QString base : match.captured(2).split(u',')) {
                    base = base.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), -1);
                    list << base.section(QStringLiteral("::"), -1);
                }
                bases[match.captured(1)] = list;
                declaredAt[match.captured(1)] = where(match.capturedStart());
            }
            for (auto m = kName.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                const QString call = CallAround(text, match.capturedStart());
                if (call.contains(QStringLiteral("named<")) || call == u"Indexed")
                    continue; // a control's name
                for (const QString& name : match.captured(1).split(u','))
                    if (!found.names.count(name.toLower()))
                        found.names[name.toLower()] = name + QStringLiteral(" (") + where(match.capturedStart(1)) + u')';
            }
        }
    }
    std::function<bool(const QString&, int)> isWindow = [&](const QString& name, int depth) {
        const auto b = bases.find(name);
        if (b == bases.end() || depth > 10)
            return false;
        for (const QString& base : b->second) {
            if (base == u"QDialog" || base == u"QMainWindow" || (base == u"QWidget" && name.startsWith(u"frm")) ||
                isWindow(base, depth + 1))
                return true;
        }
        return false;
    };
    for (const auto& [name, list] : bases) {
        if (!isWindow(name, 0))
            continue;
        found.classes[name] = declaredAt[name];
        for (const QString& base : list)
            found.derived[base] << name;
    }
    return found;
}

// ---------------------------------------------------------------------------------------------
// A window of the source the walk does not reach, and why.
struct NotReached
{
    const char* why;
    bool byItself = false; // opened by the program's own timer, whenever its poll finds rows
    const char* pass = nullptr; // the walk on a hospital with its setting on, which reaches it
};

// The passes of the walk on the demo's hospital with settings on, each a test of its own below.
constexpr const char* kNursesSettings = "the nurse's settings";
constexpr const char* kSiteQARV = "site QARV";
constexpr const char* kSiteDYV = "site DYV";
constexpr const char* kSiteZOEB = "site ZOEB";
constexpr const char* kDosage = "the pharmacy request with dosage";
constexpr const char* kRoute = "the pharmacy request with route";
constexpr const char* kCashVisit = "the cash visit (BAUTISTA's)";
// The passes that build a state by keys before they walk, each a test of its own below.
constexpr const char* kPaidLine = "the cash visit's paid line";
constexpr const char* kChargeLines = "the charge lines of the HMO visit";
constexpr const char* kClinicalLine = "the clinical assessment's line";
constexpr const char* kAdmitted = "the admitted patient";
constexpr const char* kCaseRateDiagnosis = "the case-rate order's diagnosis";
constexpr const char* kKidneyFund = "the kidney fund";
constexpr const char* kSentRequest = "the sent request at site QARV";
constexpr const char* kUnpaidBill = "the patient with an unpaid bill";
constexpr const char* kHomeCarePlan = "the home-care plan of her discharge sheet";
constexpr const char* kNewPatient = "the new patients registered and confirmed";
constexpr const char* kHistoricalLab = "the historical laboratory result's report dates";
constexpr const char* kRightsEmployee = "the employee loaded in the rights editor";
constexpr const char* kPhilHealthMember = "the PhilHealth member of her registration";

// The windows (and window classes) no key of the demo shift opens from the fullest patient, each
// with why, by name in lower case. One that stands here and is reached all the same fails the walk
// (unless the program opens it by itself): the table says only what is so.
const std::map<QString, NotReached> kNoKeyOpens{
    // README, "What it does not do".
    {QStringLiteral("frmdcrinstructionmedicationsheet"), {"README: the earlier sheets are built, nothing opens them"}},
    {QStringLiteral("frmdcrinstructionmedicationsheetzin"), {"README: the earlier sheets are built, nothing opens them"}},
    {QStringLiteral("frmdischargemenu"), {"README: the discharge and room-transfer window is built, nothing opens it"}},
    {QStringLiteral("frmlevelcare"), {"README: the level-of-care window is built, nothing opens it"}},
    {QStringLiteral("frmxray"), {"README: no menu, button or key runs the main window's radiology inquiries"}},
    {QStringLiteral("frmpipe"), {"README: the piped-oxygen dialog is built, no window opens it"}},
    {QStringLiteral("frmlbabnormal"), {"README: no alert shows the abnormal-results button that opens it"}},
    // Switched on by settings the demo's hospital (site LWGH) has off: each reached by the pass its
    // row names, or no pass yet turns its setting on.
    {QStringLiteral("frmautoprint"), {"the verified-results alert button shows at site DYV only", false, kSiteDYV}},
    {QStringLiteral("frmcensusbyshift"), {"File menu's census by shift: NursingShowCensusByShift", false, kNursesSettings}},
    {QStringLiteral("frmcf4entry"), {"the CF4 entry: ERShowCF4 (menu) or ValidateCF4ORTech (operation index)", false, kNursesSettings}},
    {QStringLiteral("frmconsentspecialtreatment"), {"its Inquiry entry shows at sites ZOEB and QZ only", false, kSiteZOEB}},
    {QStringLiteral("frmcytology"), {"the chart's histopathology button: EnableCytologyButton", false, kNursesSettings}},
    {QStringLiteral("frmhbps"), {"the plain discharge order: the demo codes case rates (ERDOrderCaseRate on)", false, kRoute}},
    {QStringLiteral("frminputmarkup"), {"a charge line's typed mark-up: ERInputMarkUpPostCharge, a quantity typed", false, kChargeLines}},
    {QStringLiteral("frmmarkup"), {"an ER charge line's mark-up chooser: UseNewERMarkUp, an ER service typed", false, kChargeLines}},
    {QStringLiteral("frmmarkupsettings"), {"File > Mark Up Settings: UseNewERMarkUp", false, kNursesSettings}},
    {QStringLiteral("frmmastersearch"), {"the registration's search dialog: NursingUseSearchDialog", false, kNursesSettings}},
    {QStringLiteral("frmpatientproblem"), {"Inquiry > Patient Problem: NURSEShowCovidPatients", false, kNursesSettings}},
    {QStringLiteral("frmpatientregtype"), {"the registration type asked first: ERAllowEnterManualHospnum", false, kRoute}},
    {QStringLiteral("frmpendingreturneditems"), {"the return's Pending Requests: NoDirectReturnSupplies", false, kNursesSettings}},
    {QStringLiteral("frmphentrywithdosage"), {"the pharmacy request with dosage: NurseShowDosage", false, kDosage}},
    {QStringLiteral("frmphentrywithrouting"), {"the pharmacy request with route: NurseShowRoute", false, kRoute}},
    {QStringLiteral("frmpostdiet"), {"the chart's Change Diet is enabled for an admitted patient only", false, kAdmitted}},
    {QStringLiteral("frmprecautions"), {"the chart's Precautions button: ShowPrecautions", false, kNursesSettings}},
    {QStringLiteral("frmproperties"), {"File > RFID Settings: EREnableRFID", false, kNursesSettings}},
    {QStringLiteral("frmreportmonth"), {"the reports by month are on the report menus of other sites (QARV ...)", false, kSiteQARV}},
    {QStringLiteral("frmreportyear"), {"the reports by year are on the report menus of other sites (QARV ...)", false, kSiteQARV}},
    {QStringLiteral("frmreportrange"), {"the reports by shift: Reports > ER Daily Transaction, ShowRPTERDailyTx", false, kNursesSettings}},
    {QStringLiteral("frmreprintlabformqarv"), {"the chart's Reprint Laboratory Requests shows at site QARV only", false, kSiteQARV}},
    {QStringLiteral("frmsoa"), {"F11's statement of account is the component's at site QARV only", false, kSiteQARV}},
    {QStringLiteral("statementwindow"), {"the class of F11's statement of account, which the QARV pass reaches as frmSOA"}},
    {QStringLiteral("frmsop"), {"the request status' View SOP: IsShowSOP", false, kNursesSettings}},
    {QStringLiteral("frmsopdetails"), {"the SOP list's details: IsShowSOP", false, kNursesSettings}},
    {QStringLiteral("frmschedulerequeststatus"), {"the schedule requests' list: IsShowSOP (the chart's page, the OR's List)", false, kNursesSettings}},
    {QStringLiteral("frmselectlabexam"),
     {"the historical laboratory result's exam list: her chart's View Results, Laboratory, Print Tabular Format "
      "(HistoricalUseLabFormat, LabTabularSelection), the report dates typed and View",
      false, kHistoricalLab}},
    {QStringLiteral("frmbalancecheck"),
     {"registering a patient with an unpaid bill: ERAllowPrintUnpaidBalance, her row taken in the master search",
      false, kUnpaidBill}},
    {QStringLiteral("frmsearchhcp"),
     {"the home-care plan's template search: Enter in the discharge sheet's template box, on its Home Care Plan "
      "page", false, kHomeCarePlan}},
    {QStringLiteral("frmortag"),
     {"Tag for Operation: the fullest patient is tagged already (Untag asks nothing); the cash visit is not", false, kCashVisit}},
    // A state of another visit, or one a walk that leaves every list and picker by Esc never makes.
    {QStringLiteral("frmcashassessment"), {"the chart's CASH Assessment Entry is for a cash visit", false, kCashVisit}},
    {QStringLiteral("frmcashcm"),
     {"the cash assessment's credit memo: its button is enabled once a paid line is chosen, which the cash visit's walk "
      "(on the list's first line) does not choose",
      false,
      kPaidLine}},
    {QStringLiteral("frmcdfviewing"), {"Post Charges' CDF button shows for a patient with a kidney fund", false, kKidneyFund}},
    {QStringLiteral("frmclinicalassessmentremarks"), {"a line typed into the clinical assessment's grid", false, kClinicalLine}},
    {QStringLiteral("frmdoctorsfee"), {"a doctor's fee line typed into a charge grid", false, kChargeLines}},
    {QStringLiteral("frmpsireading"), {"an oxygen line typed into a charge grid, answered Yes to PSI", false, kChargeLines}},
    {QStringLiteral("frmconfirmloaandapprovalno"),
     {"a request or charge saved for an HMO visit without its approval number: ShowApprovalNo, "
      "ERCheckLOAandApprovalNumber",
      false,
      kChargeLines}},
    {QStringLiteral("frmrequestingdoctor"),
     {"a request saved with lines picked (the walk leaves each picker by Esc)", false, kSentRequest}},
    {QStringLiteral("frmprintrequestform"),
     {"the reprint offered after a laboratory request is sent, at site QARV", false, kSentRequest}},
    {QStringLiteral("frmmessagealert"), {"Back to Patient List with requests ticked and not sent", false, kSentRequest}},
    {QStringLiteral("frmspecificdiagnosis"),
     {"an ICD code typed into the case-rate order's diagnosis grid", false, kCaseRateDiagnosis}},
    {QStringLiteral("frmregconfirm"),
     {"a new patient typed into the registration and saved by Ctrl+S: ERAddlRegConfirm", false, kNewPatient}},
    {QStringLiteral("frmphiccandidates"),
     {"the registration's PhilHealth look-up: her visit's registration loaded by her name, PhilHealth chosen, the "
      "patient's PIN's \"...\"",
      false,
      kPhilHealthMember}},
    {QStringLiteral("frmsetaccesscode"),
     {"File > User Settings (her access code asked again), an employee's code typed in its box and Enter, Enter on "
      "her row offered: Set Access Code",
      false,
      kRightsEmployee}},
    // Opened by the program's own polls, not by a key.
    {QStringLiteral("frmdcrmessage"), {"the discharge-due reminder its poll shows", true}},
    {QStringLiteral("frmclearpatient"), {"the discharge notice its poll shows", true}},
};

// The commands after whose window the program moves the keys on by a step of its own, each with the
// step: by "window: command".
const std::map<QString, const char*> kKeysMoveOn{
    {QStringLiteral("frmCharge: button:Command1_1"),
     "View ER Package picks the package's items into the grid, whose entry starts the next line"},
    {QStringLiteral("frmRecievable: button:Command1_3"),
     "Search Patient hands the keys to the entry box, where the receivable's lines are typed"},
    {QStringLiteral("frmRegister: tool:Toolbar1_2"),
     "Search Patient that finds no one (its search dialog closed) starts a new patient: the keys go to the name"},
    {QStringLiteral("frmPatientIndexOR: button:cmdNew"),
     "after the new record the index looks the patient up again and its list of operations takes them"},
};

// The windows that open on a chosen row whatever was typed, each with why, by name in lower case.
const std::map<QString, const char*> kOpensOnARow{
    {QStringLiteral("frmpatientindexor"),
     "opened on the chosen patient, her hospital number in its box: the list is her operations, searched by it"},
    {QStringLiteral("frmhbpscaserate"), "the order's diagnosis grid: the visit's stored lines, typed over in place from the first"},
    {QStringLiteral("frmlistposted"), "one visit's posted lines, opened by its return window to reprint a returned line's slip"},
    {QStringLiteral("frmsop"),
     "the procedures' list, read only, ends its load on its last procedure, which Select shows: kept as the hospital has it"},
    {QStringLiteral("frmassessmententry"),
     "the visit's slip list: Revoke and Reprint act on its current row, which a list with none chosen would not give them"},
    {QStringLiteral("frmcashassessment"),
     "the visit's slip list ends its load on its first slip, which Reprint and Revoke act on: kept as the hospital has it"},
    {QStringLiteral("frmopdcommunication"), "the OPD transfers: Accept and Revoke act on the current row, its first as it opens"},
};

// What the walk types into each box: the codes a nurse types, and the fullest patient's last name
// (a search by name).
const QStringList kTyped = kKnownCodes + QStringList{QStringLiteral("VILLANUEVA")};

// The sign-ins a command asks for, answered as the demo's charge nurse once they were walked, so
// that the walk goes on into what they guard.
void SignInAsTheNurse(QDialog& signIn)
{
    if (signIn.objectName() == u"frmSupervisorAccessCode") {
        foundation::G().SupervisorUserID = QStringLiteral("N1001");
        foundation::G().ValidationReason = QStringLiteral("Allowed ");
    } else {
        foundation::G().ValidatedUserID = QStringLiteral("N1001");
        foundation::G().ValidatedUserName = QStringLiteral("DALISAY, MARICEL");
    }
}

const QStringList kSignIns{QStringLiteral("frmTransaction_UserValidation"), QStringLiteral("frmSupervisorAccessCode")};

// The answers the walk gives the program's boxes: No, or Cancel, to a question, so that no
// command it presses goes on to store or delete; OK to a message; an input box cancelled. While a
// window is being closed, its close question is answered Yes (and a Yes/No/Cancel one No: leave
// without keeping).
class WalkAnswers : public ui::MsgBoxHandler
{
public:
    explicit WalkAnswers(ScriptedMsgBox& box)
        : m_box(box)
    {
        ui::SetMsgBoxHandler(this);
    }
    ~WalkAnswers() override { ui::SetMsgBoxHandler(&m_box); }
    WalkAnswers(const WalkAnswers&) = delete;
    WalkAnswers& operator=(const WalkAnswers&) = delete;

    bool closing = false;
    // The questions a pass's step answers Yes, as the nurse does to build its state: by their text.
    QStringList yesTo;

    int ShowMessage(const QString& prompt, int style, const QString& title) override
    {
        const bool yes = !closing && std::any_of(yesTo.cbegin(), yesTo.cend(), [&prompt](const QString& text) {
            return prompt.contains(text);
        });
        m_box.Answer(yes ? ui::vbYes : AnswerTo(style));
        return m_box.ShowMessage(prompt, style, title);
    }

    std::optional<QString> ShowInput(const QString& prompt,
                                     const QString& title,
                                     const QString& defaultText,
                                     std::optional<QPoint> at) override
    {
        m_box.CancelInput();
        return m_box.ShowInput(prompt, title, defaultText, at);
    }

private:
    int AnswerTo(int style) const
    {
        switch (style & 7) {
        case ui::vbYesNo:
            return closing ? ui::vbYes : ui::vbNo;
        case ui::vbYesNoCancel:
            return closing ? ui::vbNo : ui::vbCancel;
        case ui::vbOKCancel:
            return closing ? ui::vbOK : ui::vbCancel;
        case ui::vbRetryCancel:
            return ui::vbCancel;
        case ui::vbAbortRetryIgnore:
            return ui::vbAbort;
        default:
            return ui::vbOK;
        }
    }

    ScriptedMsgBox& m_box;
};

// The class of an object as the program declares it, its namespace left out.
QString ClassOf(const QObject& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    const QString full = QString::fromLatin1(status == 0 && name ? name.get() : mangled);
    return full.section(QStringLiteral("::"), -1);
}

// The window a control belongs to: the window it stands in, or the child of the main window's work
// area.
QWidget* WindowOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
    }
    return nullptr;
}

// A window of Qt's own (a file dialog): reached, but its commands are Qt's.
bool QtOwn(const QWidget& window)
{
    return ClassOf(window).startsWith(u'Q');
}

// What the keys press in a window.
enum class Kind
{
    MenuBar,
    Shortcut,
    ToolBar,
    Button,
    PopUp,
    List,
    Tick,
    FunctionKey,
    MenuEntry,
    Keys, // a pass's step: the keys the nurse types to build its state
};

struct Command
{
    Kind kind;
    QString id;      // the same in every opening of the window
    QString caption; // what the way to a window says
    QPointer<QObject> target = {};
    QList<QPointer<QAction>> path = {}; // a menu's entry: the entries down to it
    int key = 0;                        // a function key; the row a tick is on
    std::function<bool()> keys = {};    // a step's keys; false when they cannot reach its state
    QString typed = {};                 // a step ending in Enter in a box: the box and what it holds
};

// How a control or an entry is known again in another opening of its window.
QString KeyOf(const QObject& object)
{
    if (!object.objectName().isEmpty())
        return object.objectName();
    if (const auto* action = qobject_cast<const QAction*>(&object))
        return action->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&object))
        return QString::fromLatin1(object.metaObject()->className()) + u'\'' + button->text() + u'\'';
    return QString::fromLatin1(object.metaObject()->className());
}

// Whether `control` stands on a page of `window` the keys can bring up: hidden only as a page of a
// tab strip not in front, on an enabled and shown tab.
bool OnAPage(QWidget& control, QWidget& window)
{
    for (QWidget* w = &control; w && w != &window; w = w->parentWidget()) {
        if (!w->isHidden())
            continue;
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        const int page = tabs ? tabs->indexOf(w) : -1;
        if (page < 0 || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
            return false;
    }
    return control.isEnabledTo(&window);
}

// A control of the program's own to press, not a part of a Qt control (a tab strip's arrows, a
// spin box's, a list's editor).
bool OwnControl(QWidget& control)
{
    for (QWidget* w = control.parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QScrollBar*>(w) || qobject_cast<QCalendarWidget*>(w) || qobject_cast<QAbstractItemView*>(w))
            return false;
        if (w->isWindow())
            break;
    }
    return !control.objectName().startsWith(QStringLiteral("qt_"));
}

// The number of rows a list shows below its headings.
int DataRows(const QAbstractItemView& view)
{
    const auto* grid = qobject_cast<const ui::FlexGrid*>(&view);
    const int rows = view.model() ? view.model()->rowCount() : 0;
    return grid ? rows - grid->FixedRows() : rows;
}

// Whether a list is one the nurse picks a row from, its chosen row being one of its items: no
// entry grid, whose chosen row is the empty line her typing starts, and no list of ticks, whose
// choice is the tick.
bool PickedFrom(const QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    const QModelIndex current = view.currentIndex();
    if (!model || !current.isValid())
        return false;
    const auto* grid = qobject_cast<const ui::FlexGrid*>(&view);
    bool item = false;
    for (int c = grid ? grid->FixedCols() : 0; c < model->columnCount(); ++c) {
        const QModelIndex cell = model->index(current.row(), c);
        if (cell.flags() & Qt::ItemIsUserCheckable)
            return false;
        item = item || !cell.data().toString().trimmed().isEmpty();
    }
    return item;
}

// The row the keys are on, where the control is a list.
int RowOf(QWidget* control)
{
    if (auto* grid = qobject_cast<ui::FlexGrid*>(control))
        return grid->Row();
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        return view->currentIndex().row();
    return -1;
}

// How a control is named in a failure: "name/Class".
std::string Named(QWidget* w)
{
    return w ? (w->objectName() + u'/' + QString::fromLatin1(w->metaObject()->className())).toStdString()
             : std::string("nothing");
}

// The windows shown now: each of its own, and each child of the main window's work area.
QList<QWidget*> Shown()
{
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop)
            shown << w;
        for (QMdiSubWindow* sub : w->findChildren<QMdiSubWindow*>())
            if (sub->isVisible() && sub->widget())
                shown << sub->widget();
    }
    return shown;
}

// What the program has queued by now has run, and what that queued in turn (a close hands the
// front on, the front's change sets the keys): the walk's pace, which waits on nothing else.
void Settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// `window`, just shown or uncovered, takes the front as the window manager gives it.
void InFrontWithTheKeys(QWidget& window)
{
    const QPointer<QWidget> alive(&window);
    Settle();
    if (alive && alive->isVisible() && QApplication::activeWindow() != alive) {
        alive->activateWindow();
        Settle();
    }
}

// Whether the keys can go to `window` now: no modal window runs over it.
bool InFront(QWidget& window)
{
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == &window || modal->isAncestorOf(&window);
}

class ReachEveryWindow : public shelltest::DemoShift
{
protected:
    // A window's walk, kept under its name across its openings.
    struct Walk
    {
        QSet<QString> done;      // the commands pressed
        QSet<QString> fruitless; // the buttons pressed that opened nothing
        QSet<QString> again;     // those pressed again, once the rest of the window was walked
        QSet<QString> boxes;     // the boxes Enter was pressed in
        bool picker = false;     // Enter on a row of its list took the row and closed it
        bool checked = false;
        bool complete = false;
    };

    // What one command opened, and where the keys were as it ran.
    struct Frame
    {
        QStringList opened;
        bool again = false; // a log-in only walked: the command is pressed once more to pass it
        QPointer<QWidget> opener;
        int row = -1;
        bool boxes = false; // Enter in the boxes: each window it opens is a look-up list
        QString typed;      // a pass's step ending in Enter in a box: the box and what it holds
    };

    // The main window started on the fullest patient's row of its list; the patient list is the
    // first window reached.
    void StartOnTheFullestPatient(shell::mdiERMenu& main)
    {
        Start(main, [this](QDialog& d) { Reach(d, QStringLiteral("the start-up")); });
        // The administrator's log-in, asked again each time the walk opens User Settings, checks
        // her code against a hash of the least cost: the same answer, without the cost of each
        // check (the first start made it at the program's own).
        suite::SetEmployeeAccessCode(db.Conn(), QStringLiteral("ADMIN1"), kFirstAdminCode, suite::HashCost::Minimal);
        m_list = main.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
        ASSERT_NE(m_list, nullptr);
        ASSERT_TRUE(ChooseLine(*m_list, 2, m_visit));
        QTest::keyClick(m_list, Qt::Key_Space);
        m_row = m_list->Row();
        m_main = &main;
        Reach(main, QStringLiteral("the start-up"));
        Reach(*main.PatientList(), QStringLiteral("the start-up"));
    }

    // The nurse back on her patient's row of the list, as before each command of the main window.
    // (A command closed the list, Ctrl+F4: she opens it again from the menu, as the program's
    // start-up does.)
    void BackOnTheRow()
    {
        foundation::Patient().Choose(m_hospNum, m_visit);
        if (!QApplication::activeWindow() || !QApplication::activeWindow()->isVisible())
            GiveFrontBack(*m_main);
        if (!m_main->PatientList()) {
            m_main->ShowPatientList();
            m_visiting << QPointer<QWidget>(m_main->PatientList());
        }
        m_list = m_main->PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
        if (!m_list)
            return;
        m_list->setFocus();
        // The list searched by admission date holds the visits that came in on the day of the
        // search: past midnight her visit of the evening before is not among them. She cancels the
        // dates and searches again.
        if (HerRow() < 0) {
            QWidget& list = *m_main->PatientList();
            for (const char* button : {"cmdDates", "cmdOKClose_1", "cmdSearch"}) {
                auto* press = list.findChild<QPushButton*>(QString::fromLatin1(button));
                if (press && press->isVisible() && TabTo(press))
                    QTest::keyClick(press, Qt::Key_Space);
            }
            m_list = list.findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
            m_list->setFocus();
        }
        m_row = HerRow();
        if (m_row < 0) {
            const QString missing = QStringLiteral("the patient list: ") + m_visit + QStringLiteral(" is not on it after ") + Way();
            if (!m_wrong.contains(missing))
                m_wrong << missing;
            return;
        }
        m_list->SetRow(m_row);
        QApplication::processEvents();
    }

    // The row of the patient list her visit is on; -1 when it is not on the list.
    int HerRow() const
    {
        for (int r = 1; m_list && r < m_list->Rows(); ++r)
            if (m_list->TextMatrix(r, 2) == m_visit)
                return r;
        return -1;
    }

    void Reach(QWidget& window, const QString& way)
    {
        const QString name = window.objectName().isEmpty() ? ClassOf(window) : window.objectName();
        if (!m_reached.count(name.toLower()))
            m_reached[name.toLower()] = way;
        m_classes.insert(ClassOf(window));
    }

    // Each window reached, with the way that first reached it.
    QStringList Reached() const
    {
        QStringList reached;
        for (const auto& [name, way] : m_reached)
            reached << name + QStringLiteral(": ") + way;
        return reached;
    }

    QString Way() const { return m_way.isEmpty() ? QStringLiteral("the start-up") : m_way.join(QStringLiteral(" > ")); }

    // -----------------------------------------------------------------------------------------
    // The commands of a window, as they stand now.

    QList<Command> Commands(QWidget& window)
    {
        QList<Command> commands;
        const auto mine = [&window](QWidget* w) { return w && WindowOf(w) == &window; };
        // The menu bar's entries, each down its menus.
        for (QMenuBar* bar : window.findChildren<QMenuBar*>())
            if (mine(bar) && bar->isVisible())
                commands << Leaves(bar, bar->actions(), Kind::MenuBar, QStringLiteral("the menu bar's "));
        // The shortcuts: of the window's actions (its tool bars' among them) and its own.
        QList<QAction*> actions = window.actions();
        for (QAction* action : window.findChildren<QAction*>())
            if (!actions.contains(action))
                actions << action;
        QSet<QString> keys;
        for (QAction* action : actions) {
            if (action->shortcut().isEmpty() || !action->isEnabled() || keys.contains(action->shortcut().toString()))
                continue;
            // An entry of a menu with a key of its own is reached by its menu too.
            bool ownWindow = action->parent() == &window;
            for (QObject* o : action->associatedObjects())
                if (auto* w = qobject_cast<QWidget*>(o); w && mine(w) && !qobject_cast<QMenu*>(w))
                    ownWindow = true;
            if (!ownWindow)
                continue;
            keys.insert(action->shortcut().toString());
            const QString what = action->text().isEmpty() ? action->objectName() : action->text().remove(u'&');
            commands << Command{Kind::Shortcut, QStringLiteral("key:") + action->shortcut().toString(),
                                action->shortcut().toString() + QStringLiteral(" (") + what + u')', action};
        }
        for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
            if (!shortcut->isEnabled() || keys.contains(shortcut->key().toString()))
                continue;
            keys.insert(shortcut->key().toString());
            commands << Command{Kind::Shortcut, QStringLiteral("key:") + shortcut->key().toString(),
                                shortcut->key().toString(), shortcut};
        }
        // The tool bars' buttons without a key of their own.
        for (QToolBar* bar : window.findChildren<QToolBar*>()) {
            if (!mine(bar) || !bar->isVisible())
                continue;
            for (QAction* action : bar->actions()) {
                auto* face = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                if (!face || action->isSeparator() || !action->isVisible() || !action->isEnabled() ||
                    !action->shortcut().isEmpty())
                    continue;
                commands << Command{Kind::ToolBar, QStringLiteral("tool:") + KeyOf(*action),
                                    QStringLiteral("the tool bar's ") + action->text().remove(u'&'), face};
            }
        }
        // The buttons, on every page of the window.
        QHash<QString, int> seen;
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (!mine(button) || qobject_cast<QRadioButton*>(button) || !OwnControl(*button) ||
                !OnAPage(*button, window))
                continue;
            if (auto* tool = qobject_cast<QToolButton*>(button); tool && qobject_cast<QToolBar*>(tool->parentWidget()))
                continue;
            const QString key = KeyOf(*button);
            const int n = seen[key]++;
            commands << Command{Kind::Button,
                                QStringLiteral("button:") + key + (n ? u'#' + QString::number(n) : QString()),
                                QStringLiteral("the button ") +
                                    (button->text().isEmpty() ? button->objectName() : button->text().remove(u'&')),
                                button};
        }
        // Each list: its pop-up menu, and Enter on its row.
        for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
            if (!mine(view) || !OwnControl(*view) || !OnAPage(*view, window) ||
                !(view->focusPolicy() & Qt::TabFocus))
                continue;
            commands << Command{Kind::PopUp, QStringLiteral("popup:") + KeyOf(*view),
                                QStringLiteral("the pop-up menu of ") + KeyOf(*view), view};
            if (DataRows(*view) > 0)
                commands << Command{Kind::List, QStringLiteral("list:") + KeyOf(*view),
                                    QStringLiteral("Enter on a row of ") + KeyOf(*view), view};
            // A list whose rows are ticked: the space bar on each row.
            for (int row = 0; view->model() && row < view->model()->rowCount(); ++row)
                if (view->model()->index(row, 0).flags() & Qt::ItemIsUserCheckable)
                    commands << Command{Kind::Tick, QStringLiteral("tick:") + KeyOf(*view) + u'#' + QString::number(row),
                                        QStringLiteral("the space bar on ") +
                                            view->model()->index(row, 0).data().toString().simplified() +
                                            QStringLiteral(" in ") + KeyOf(*view),
                                        view, {}, row};
        }
        for (int key = Qt::Key_F2; key <= Qt::Key_F12; ++key)
            commands << Command{Kind::FunctionKey, QStringLiteral("F") + QString::number(key - Qt::Key_F1 + 1),
                                QStringLiteral("F") + QString::number(key - Qt::Key_F1 + 1), nullptr, {}, key};
        return commands;
    }

    // The entries of a menu (the menu bar, or a pop-up menu) that run a command, each down its
    // submenus with the entries on the way.
    static QList<Command> Leaves(QObject* menu, const QList<QAction*>& top, Kind kind, const QString& said)
    {
        QList<Command> commands;
        std::function<void(const QList<QPointer<QAction>>&, const QList<QAction*>&)> add =
            [&](const QList<QPointer<QAction>>& path, const QList<QAction*>& actions) {
                for (QAction* action : actions) {
                    if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
                        continue;
                    auto down = path;
                    down << action;
                    if (action->menu()) {
                        add(down, action->menu()->actions());
                        continue;
                    }
                    QStringList ids;
                    QStringList captions;
                    for (const auto& a : down) {
                        ids << KeyOf(*a);
                        captions << a->text().remove(u'&');
                    }
                    commands << Command{kind, QStringLiteral("entry:") + ids.join(u'/'),
                                        said + captions.join(QStringLiteral(" > ")), menu, down};
                }
            };
        add({}, top);
        return commands;
    }

    // Qt's own edit menu of a box: its entries open no window.
    static bool EditMenu(const QMenu& menu)
    {
        for (const QAction* action : menu.actions())
            if (!action->isSeparator() && !action->objectName().startsWith(QStringLiteral("edit-")) &&
                action->objectName() != u"select-all" && !action->objectName().startsWith(QStringLiteral("link-")))
                return false;
        return true;
    }

    // -----------------------------------------------------------------------------------------
    // The keys of each command.

    // The control with the keys as the command runs, before the key that runs it.
    void Opener()
    {
        if (m_frames.empty())
            return;
        m_frames.back()->opener = QApplication::focusWidget();
        m_frames.back()->row = RowOf(QApplication::focusWidget());
    }

    // The keys back in `window` where a command left them outside it (a list in another child of
    // the main window): on the control it had them on last, as a click on the window gives them.
    static void KeysInto(QWidget& window)
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == &window || window.isAncestorOf(focus)))
            return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        window.activateWindow();
        QWidget* last = window.focusWidget();
        if (!last || !last->isVisible()) {
            last = nullptr;
            for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
                if (window.isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    last = w;
                    break;
                }
        }
        if (last)
            last->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    // Tab (within `window`) until `target` has the keys; false when it never does.
    // (Where Tab never reaches it, the keys are put back where they were: the nurse took another
    // way.)
    static bool TabWithin(QWidget& window, QWidget* target)
    {
        KeysInto(window);
        const QPointer<QWidget> from = QApplication::focusWidget();
        for (int i = 0; i < 80; ++i) {
            QWidget* at = QApplication::focusWidget();
            if (at == target)
                return true;
            if (!at || !window.isAncestorOf(at))
                break;
            QTest::keyClick(at, Qt::Key_Tab);
        }
        if (QApplication::focusWidget() == target)
            return true;
        if (from)
            from->setFocus(Qt::OtherFocusReason);
        return false;
    }

    // The pages `control` stands on brought up, outermost first: Tab to the strip's tabs and the
    // arrows to the page; where Tab does not reach the tabs, Ctrl+Tab from a control of the strip.
    static bool RaisePages(QWidget& control, QWidget& window)
    {
        QList<std::pair<QTabWidget*, QWidget*>> pages;
        for (QWidget* w = &control; w && w != &window; w = w->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
            if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
                pages.prepend({tabs, w});
        }
        for (const auto& [tabs, page] : pages) {
            const int index = tabs->indexOf(page);
            if (tabs->currentIndex() == index)
                continue;
            QTabBar* bar = tabs->tabBar();
            if ((bar->focusPolicy() & Qt::TabFocus) && TabWithin(window, bar)) {
                for (int i = 0; i < tabs->count() && tabs->currentIndex() != index && QApplication::focusWidget() == bar;
                     ++i)
                    QTest::keyClick(bar, tabs->currentIndex() < index ? Qt::Key_Right : Qt::Key_Left);
            }
            if (tabs->currentIndex() != index) {
                KeysInto(window);
                for (int i = 0; i < 80 && QApplication::focusWidget() &&
                                window.isAncestorOf(QApplication::focusWidget()) &&
                                !tabs->isAncestorOf(QApplication::focusWidget());
                     ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                for (int i = 0; i < tabs->count() && tabs->currentIndex() != index && QApplication::focusWidget() &&
                                tabs->isAncestorOf(QApplication::focusWidget());
                     ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            }
            if (tabs->currentIndex() != index) {
                return false;
            }
        }
        return true;
    }

    // The arrows in an open menu onto `action`; false when they never reach it.
    static bool ArrowOnto(QMenu& menu, QAction* action)
    {
        for (int i = 0; i <= menu.actions().size() && menu.activeAction() != action; ++i)
            QTest::keyClick(&menu, Qt::Key_Down);
        return menu.activeAction() == action;
    }

    // Down an open menu's entries along `path` from `from` (the arrows, Right into a submenu), and
    // Enter on the last.
    bool EnterAlong(QMenu& from, const QList<QPointer<QAction>>& path, int first)
    {
        QMenu* menu = &from;
        for (int i = first; i < path.size(); ++i) {
            if (!path[i] || !ArrowOnto(*menu, path[i]))
                return false;
            if (i + 1 < path.size()) {
                QTest::keyClick(menu, Qt::Key_Right);
                menu = path[i]->menu();
                if (!menu || !menu->isVisible())
                    return false;
            }
        }
        m_approaching = false;
        QTest::keyClick(menu, Qt::Key_Return);
        return true;
    }

    // Presses `command` in `window` by keys; false when the keys cannot reach it.
    bool Press(QWidget& window, const Command& command)
    {
        switch (command.kind) {
        case Kind::MenuBar: {
            auto* bar = qobject_cast<QMenuBar*>(command.target.data());
            if (!bar || command.path.isEmpty() || !command.path.first())
                return false;
            Opener();
            m_approaching = true;
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            bool reached = QApplication::focusWidget() == bar;
            for (int i = 0; reached && i < bar->actions().size() && bar->activeAction() != command.path.first(); ++i)
                QTest::keyClick(bar, Qt::Key_Right);
            reached = reached && bar->activeAction() == command.path.first();
            if (reached && command.path.size() == 1) {
                m_approaching = false;
                QTest::keyClick(bar, Qt::Key_Return);
                return true;
            }
            if (reached) {
                QTest::keyClick(bar, Qt::Key_Down);
                QMenu* menu = command.path.first()->menu();
                reached = menu && menu->isVisible() && EnterAlong(*menu, command.path, 1);
            }
            m_approaching = false;
            if (!reached) {
                m_wrong << window.objectName() + QStringLiteral(": the keys never reach ") + command.caption +
                               QStringLiteral(" [") + QString::fromStdString(Named(QApplication::focusWidget())) +
                               QStringLiteral(" active ") + (bar->activeAction() ? bar->activeAction()->text() : QString()) +
                               QStringLiteral(" popup ") +
                               (QApplication::activePopupWidget() ? QApplication::activePopupWidget()->objectName()
                                                                  : QString()) +
                               u']';
                awaited::CloseEveryModal();
                QTest::keyClick(bar, Qt::Key_Escape);
            }
            return reached;
        }
        case Kind::MenuEntry: {
            auto* menu = qobject_cast<QMenu*>(command.target.data());
            if (!menu || !menu->isVisible())
                return false;
            m_approaching = true;
            const bool reached = EnterAlong(*menu, command.path, 0);
            m_approaching = false;
            if (!reached)
                m_wrong << window.objectName() + QStringLiteral(": the arrows never reach ") + command.caption;
            return reached;
        }
        case Kind::Shortcut: {
            KeysInto(window);
            QKeySequence key;
            if (auto* action = qobject_cast<QAction*>(command.target.data()))
                key = action->shortcut();
            else if (auto* shortcut = qobject_cast<QShortcut*>(command.target.data()))
                key = shortcut->key();
            if (key.isEmpty())
                return false;
            QWidget* at = QApplication::focusWidget() && window.isAncestorOf(QApplication::focusWidget())
                              ? QApplication::focusWidget()
                              : &window;
            Opener();
            QTest::keyClick(at, key[0].key(), key[0].keyboardModifiers());
            return true;
        }
        case Kind::ToolBar:
        case Kind::Button: {
            auto* button = qobject_cast<QAbstractButton*>(command.target.data());
            if (!button || !RaisePages(*button, window) || !button->isVisible() || !button->isEnabled())
                return false;
            if ((button->focusPolicy() & Qt::TabFocus) && TabWithin(window, button)) {
                Opener();
                QTest::keyClick(button, Qt::Key_Space);
                return true;
            }
            KeysInto(window);
            const QKeySequence accessKey = QKeySequence::mnemonic(button->text());
            if (!QApplication::focusWidget() || (accessKey.isEmpty() && button->shortcut().isEmpty()))
                return false; // no key reaches it: the opening's rule names it
            Opener();
            const QKeySequence key = accessKey.isEmpty() ? button->shortcut() : accessKey;
            QTest::keyClick(QApplication::focusWidget(), key[0].key(), key[0].keyboardModifiers());
            awaited::PressOver();
            return true;
        }
        case Kind::Tick: {
            auto* view = qobject_cast<QAbstractItemView*>(command.target.data());
            if (!view || !RaisePages(*view, window) || !view->isVisible() || !TabWithin(window, view) ||
                !view->model() || command.key >= view->model()->rowCount())
                return false;
            QTest::keyClick(view, Qt::Key_Home);
            for (int i = 0; i < command.key && view->currentIndex().row() < command.key; ++i)
                QTest::keyClick(view, Qt::Key_Down);
            if (view->currentIndex().row() != command.key)
                return false;
            Opener();
            QTest::keyClick(view, Qt::Key_Space);
            return true;
        }
        case Kind::PopUp:
        case Kind::List: {
            auto* view = qobject_cast<QAbstractItemView*>(command.target.data());
            if (!view || !RaisePages(*view, window) || !view->isVisible() || !TabWithin(window, view))
                return false;
            if (command.kind == Kind::List) {
                // A row chosen by a move of the arrows of its own (away and back when the list
                // stands on one already), as the nurse chooses it.
                const int first = qobject_cast<ui::FlexGrid*>(view) ? 1 : 0;
                if (RowOf(view) < first) {
                    QTest::keyClick(view, Qt::Key_Down);
                } else {
                    const bool up = RowOf(view) > first;
                    QTest::keyClick(view, up ? Qt::Key_Up : Qt::Key_Down);
                    QTest::keyClick(view, up ? Qt::Key_Down : Qt::Key_Up);
                }
                Opener();
                QTest::keyClick(view, Qt::Key_Return);
                return true;
            }
            // Shift+F10, as on the desktop; where it opens nothing, the menu key.
            Opener();
            const int shown = m_popUpsShown;
            QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
            QApplication::processEvents();
            if (m_popUpsShown == shown && view && view->isVisible()) {
                const QRect cell = view->visualRect(view->currentIndex());
                QContextMenuEvent menuKey(QContextMenuEvent::Keyboard,
                                          cell.isValid() ? cell.center() : QPoint(4, 4),
                                          view->viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint(4, 4)));
                QApplication::sendEvent(view, &menuKey);
            }
            return true;
        }
        case Kind::Keys:
            KeysInto(window);
            Opener();
            m_frames.back()->typed = command.typed;
            return command.keys();
        case Kind::FunctionKey: {
            KeysInto(window);
            QWidget* at = QApplication::focusWidget() && window.isAncestorOf(QApplication::focusWidget())
                              ? QApplication::focusWidget()
                              : &window;
            Opener();
            QTest::keyClick(at, static_cast<Qt::Key>(command.key));
            return true;
        }
        }
        return false;
    }

    // -----------------------------------------------------------------------------------------
    // The walk.

    // The number of commands pressed so far in the walks of `names`.
    int Progress(const QStringList& names)
    {
        int n = 0;
        for (const QString& name : names)
            n += static_cast<int>(m_walks[name].done.size()) + (m_walks[name].complete ? 1 : 0);
        return n;
    }

    bool Unfinished(const QStringList& names)
    {
        return std::any_of(names.cbegin(), names.cend(), [this](const QString& n) { return !m_walks[n].complete; });
    }

    // `command` of `window` pressed by keys, and each window it opens walked (true when one opened).
    // A window it opened
    // whose walk ended before all its commands were pressed (a command of it closed it) is opened
    // again by the same keys, as long as its walk goes on. Once the windows it opened have closed,
    // the keys are back on the control they were on as the command ran.
    bool Run(QWidget& window, const Command& command)
    {
        bool opened = false;
        QList<Miss> misses;
        QPointer<QWidget> alive(&window);
        m_way << WindowName(window) + QStringLiteral(": ") + command.caption;
        int progress = -1;
        for (int attempt = 0; attempt < 40 && alive && alive->isVisible(); ++attempt) {
            if (&window == m_main || window.objectName() == u"frmSearch")
                BackOnTheRow();
            Frame frame;
            m_frames.push_back(&frame);
            const QList<QWidget*> before = Shown();
            const bool pressed = Press(window, command);
            QApplication::processEvents();
            Settle();
            for (QWidget* shown : Shown())
                if (!before.contains(shown) && !m_visiting.contains(shown) && InFront(*shown))
                    Visit(*shown);
            // A window of its own (or a menu) closed: the window manager makes the one below active
            // again.
            if (alive && alive->isVisible() &&
                (!QApplication::activeWindow() || !QApplication::activeWindow()->isVisible()))
                GiveFrontBack(*alive->window());
            Settle();
            m_frames.pop_back();
            opened = opened || !frame.opened.isEmpty();
            if (!pressed || frame.opened.isEmpty() || !alive)
                break;
            if (std::optional<Miss> miss = KeysBack(*alive, frame, command))
                misses << *miss;
            if (!Unfinished(frame.opened) && !frame.again)
                break;
            const int now = Progress(frame.opened);
            if (now == progress) {
                for (const QString& name : std::as_const(frame.opened))
                    m_walks[name].complete = true; // its walk goes no further
                break;
            }
            progress = now;
        }
        for (const Miss& miss : std::as_const(misses))
            if (Breaks(miss))
                m_wrong << miss.text;
        m_way.removeLast();
        return opened;
    }

    // Where the keys were left once what a command opened had closed, when not where they were.
    struct Miss
    {
        QString command; // "window: command"
        QString text;
        QStringList opened;
        bool onAField = false; // on a control of the window that is no button
    };

    // Once what `command` opened has closed, the keys are back in `window` on the control they were
    // on, on the same row; nullopt when they are (or the window is gone, or one it opened stayed).
    std::optional<Miss> KeysBack(QWidget& window, const Frame& frame, const Command& command)
    {
        if (!window.isVisible() || !frame.opener || QApplication::activePopupWidget())
            return std::nullopt;
        for (QWidget* shown : Shown())
            if (shown != &window && !m_visiting.contains(shown))
                return std::nullopt; // a window left open, which its close has said
        QWidget* focus = QApplication::focusWidget();
        if (focus == frame.opener && RowOf(focus) == frame.row)
            return std::nullopt;
        // A command that takes its own button away (a view done once) leaves the keys to the window.
        if (!frame.opener->isVisible() || !frame.opener->isEnabled())
            return std::nullopt;
        return Miss{WindowName(window) + QStringLiteral(": ") + command.id,
                    WindowName(window) + QStringLiteral(": after ") + command.caption + QStringLiteral(" (") +
                        frame.opened.join(u',') + QStringLiteral(") the keys are on ") +
                        QString::fromStdString(Named(focus)) +
                        (focus == frame.opener ? QStringLiteral(" row ") + QString::number(RowOf(focus)) : QString()) +
                        QStringLiteral(", not on ") + QString::fromStdString(Named(frame.opener)) +
                        (frame.row >= 0 ? QStringLiteral(" row ") + QString::number(frame.row) : QString()),
                    frame.opened,
                    focus && window.isAncestorOf(focus) && !qobject_cast<QAbstractButton*>(focus)};
    }

    // A miss that breaks the rule, as the windows' walks tell once the command is over: a notice
    // gives the keys where its message sends them (a refusal: to its field); a pick list (Enter on
    // its row took the row and closed it) hands them on to a field of the window, the one it
    // fills or the next, never to a command the next Enter would press.
    bool Breaks(const Miss& miss)
    {
        if (kKeysMoveOn.count(miss.command))
            return false;
        const auto notice = [](const QString& name) {
            return std::any_of(kOpensOnAButton.cbegin(), kOpensOnAButton.cend(),
                               [&name](const auto& row) { return row.first.toLower() == name; });
        };
        if (std::all_of(miss.opened.cbegin(), miss.opened.cend(), notice))
            return false;
        const bool picks = std::all_of(miss.opened.cbegin(), miss.opened.cend(),
                                       [this](const QString& name) { return m_walks[name].picker; });
        return !(picks && miss.onAField);
    }

    static QString WindowName(const QWidget& window)
    {
        return window.objectName().isEmpty() ? ClassOf(window) : window.objectName();
    }

    // The rules at a window's first opening: the keys on a field, every button reached by keys.
    void CheckOpening(QWidget& window)
    {
        const QString name = WindowName(window);
        const OpeningKeys seen = KeysAtOpening(window);
        if (seen.onButton && !kOpensOnAButton.count(name))
            m_wrong << name + QStringLiteral(": opens with the keys on ") + seen.focus;
        for (const QString& b : seen.unreached)
            m_wrong << name + QStringLiteral(": no key reaches ") + b;
        // (A notice's one command keeps the keys: its text hands them to it.)
        if (!seen.stuckIn.isEmpty() && !kOpensOnAButton.count(name))
            m_wrong << name + QStringLiteral(": Tab never leaves ") + seen.stuckIn;
        if (!seen.tabBack.isEmpty() && !kTabOrderKept.count(name))
            m_wrong << name + QStringLiteral(": Tab goes against the order shown, ") + seen.tabBack.join(QStringLiteral(", "));
    }

    // Enter in each box, empty and with the known codes: no button pressed, each look-up list it
    // opens walked.
    void WalkTheBoxes(QWidget& window, QSet<QString>& walked)
    {
        const QString name = WindowName(window);
        Seen seen;
        QString at;
        Frame frame;
        frame.boxes = true;
        m_frames.push_back(&frame);
        m_at = &at;
        // The boxes in sight, then those of each page of the window's tab strips, brought up by
        // keys; each box once (by its name), whichever opening of the window shows it.
        const auto path = [&window](QWidget* field) {
            QStringList names;
            for (QWidget* w = field; w && w != &window; w = w->parentWidget())
                if (!w->objectName().isEmpty())
                    names.prepend(w->objectName());
            return names.join(u'/');
        };
        const auto once = [&walked, &path](QLineEdit* field) {
            const bool first = !walked.contains(path(field));
            walked.insert(path(field));
            return first;
        };
        const auto unwalked = [&walked, &window, &path](QWidget& page) {
            const QList<QLineEdit*> fields = page.findChildren<QLineEdit*>();
            return std::any_of(fields.cbegin(), fields.cend(), [&](QLineEdit* f) {
                return !walked.contains(path(f)) && !f->isReadOnly() && OnAPage(*f, window) &&
                       (f->focusPolicy() & Qt::TabFocus);
            });
        };
        QPointer<QWidget> alive(&window);
        EnterInEveryBox(window, seen, at, kTyped, once);
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            for (int page = 0; alive && WindowOf(tabs) == &window && page < tabs->count(); ++page) {
                if (!tabs->isTabEnabled(page) || !tabs->isTabVisible(page) || !OnAPage(*tabs, window) ||
                    !unwalked(*tabs->widget(page)) || !RaisePages(*tabs->widget(page), window))
                    continue;
                EnterInEveryBox(window, seen, at, kTyped, once);
            }
        }
        m_at = nullptr;
        m_frames.pop_back();
        for (const QString& p : std::as_const(seen.pressed))
            m_wrong << name + QStringLiteral(": Enter in ") + p;
    }

    // The commands of `window` pressed in turn, those of its walk not yet pressed; true once each
    // was, false when the window closed first.
    bool WalkCommands(QWidget& window, Walk& walk)
    {
        QPointer<QWidget> alive(&window);
        for (int guard = 0; guard < 500; ++guard) {
            if (!alive || !alive->isVisible())
                return false;
            const QList<Command> commands = Commands(window);
            auto next = std::find_if(commands.cbegin(), commands.cend(),
                                     [&walk](const Command& c) { return !walk.done.contains(c.id); });
            const bool first = next != commands.cend();
            // Then the buttons that opened nothing, again: what the walk put in the window since
            // (a ticked request, a typed code) may be what they open a window for.
            if (!first)
                next = std::find_if(commands.cbegin(), commands.cend(), [&walk](const Command& c) {
                    return walk.fruitless.contains(c.id) && !walk.again.contains(c.id);
                });
            if (next == commands.cend())
                return true;
            (first ? walk.done : walk.again).insert(next->id);
            const Command command = *next;
            if (!Run(window, command) && first && (command.kind == Kind::Button || command.kind == Kind::ToolBar))
                walk.fruitless.insert(command.id);
            if (command.kind == Kind::List && (!alive || !alive->isVisible()))
                walk.picker = true;
        }
        return alive && alive->isVisible();
    }

    // A window just opened: written down as reached by the way the walk went; walked over the
    // openings it takes until each of its commands was pressed; then closed by keys.
    void Visit(QWidget& window)
    {
        const QString name = WindowName(window).toLower();
        // (A pass's step that ends in Enter in a box opens a look-up as Enter in the boxes does.)
        const QString typed = m_frames.empty() ? QString() : m_frames.back()->typed;
        const bool lookUp = !m_frames.empty() && (m_frames.back()->boxes || !typed.isEmpty());
        const QString from = m_at ? *m_at : typed;
        if (!m_frames.empty())
            m_frames.back()->opened << name;
        Reach(window, Way() + (from.isEmpty() ? QString() : QStringLiteral(": Enter in ") + from));
        QPointer<QWidget> alive(&window);
        m_visiting << alive;
        InFrontWithTheKeys(*window.window());
        // A window gone while it was brought in front (a pop-up that closed itself on the events
        // that raised it) has nothing more to walk.
        if (!alive) {
            m_visiting.removeAll(QPointer<QWidget>());
            return;
        }
        // A list opened with nothing typed chooses no row, however it was opened: by Enter in an
        // empty box, a tool bar's button, a menu's entry, a button.
        if (!(lookUp && !from.endsWith(QStringLiteral("(empty)"))) && !kOpensOnARow.count(name)) {
            for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
                if (view->isVisible() && ui::RowChosen(*view) && PickedFrom(*view))
                    m_wrong << WindowName(window) + QStringLiteral(": opened by ") +
                                   (lookUp ? QStringLiteral("Enter in the empty ") + from : Way()) +
                                   QStringLiteral(", nothing typed, with row ") +
                                   QString::number(view->currentIndex().row()) + QStringLiteral(" of ") +
                                   KeyOf(*view) + QStringLiteral(" chosen");
        }
        Walk& walk = m_walks[name];
        if (QtOwn(window))
            walk.complete = true;
        // Each opening presses the commands no earlier one pressed (another patient's, another
        // mode's); a window of the same name walked further down the way is not walked from here.
        if (!QtOwn(window) && !m_walking.contains(name)) {
            m_walking.insert(name);
            if (!walk.checked) {
                walk.checked = true;
                CheckOpening(window);
            }
            walk.complete = WalkCommands(window, walk) && alive && alive->isVisible();
            if (walk.complete)
                WalkTheBoxes(window, walk.boxes);
            m_walking.remove(name);
        }
        m_visiting.removeAll(alive);
        m_visiting.removeAll(QPointer<QWidget>());
        if (alive && alive->isVisible())
            Close(*alive);
    }

    // A pop-up menu opened by a command: each entry chosen by the arrows and Enter, over the
    // openings it takes; Qt's own edit menu of a box closed.
    void VisitPopUp(QMenu& menu)
    {
        if (EditMenu(menu)) {
            menu.close();
            return;
        }
        const QString name = (menu.objectName().isEmpty() ? menu.title() : menu.objectName()).toLower() +
                             QStringLiteral(" (pop-up)");
        if (!m_frames.empty())
            m_frames.back()->opened << name;
        Walk& walk = m_walks[name];
        QPointer<QMenu> alive(&menu);
        for (int guard = 0; guard < 200 && alive && alive->isVisible() && !walk.complete; ++guard) {
            const QList<Command> entries = Leaves(alive.data(), alive->actions(), Kind::MenuEntry,
                                                  QStringLiteral("the entry "));
            const auto next = std::find_if(entries.cbegin(), entries.cend(),
                                           [&walk](const Command& c) { return !walk.done.contains(c.id); });
            if (next == entries.cend()) {
                walk.complete = true;
                break;
            }
            walk.done.insert(next->id);
            // The window the menu acts for is where its entries' windows give the keys back.
            QWidget* owner = m_frames.empty() || !m_frames.back()->opener ? nullptr : WindowOf(m_frames.back()->opener);
            Run(owner ? *owner : static_cast<QWidget&>(*alive), *next);
        }
        if (alive && alive->isVisible())
            alive->close();
    }

    // Closed by its keys, its close question answered Yes; a window that stays open is said so.
    void Close(QWidget& window)
    {
        if (&window == m_main || (m_main && &window == m_main->PatientList()))
            return;
        QPointer<QWidget> alive(&window);
        m_answers->closing = true;
        CloseByKeys(window);
        m_answers->closing = false;
        if (!alive || !alive->isVisible())
            return;
        m_wrong << WindowName(window) + QStringLiteral(": Esc, Ctrl+F4 and its close box leave it open");
        if (auto* dialog = qobject_cast<QDialog*>(alive.data()))
            dialog->done(QDialog::Rejected);
        else
            alive->hide();
    }

    // A modal window the program runs while a pass builds its state: the nurse's keys of the pass's
    // step in it, run while it runs; a sign-in answered as the demo's nurse; any other window is
    // not on the pass's way and left.
    int BuildingStep(QDialog& dialog)
    {
        const QString name = WindowName(dialog);
        if (kSignIns.contains(name)) {
            SignInAsTheNurse(dialog);
            return QDialog::Accepted;
        }
        const auto step = m_steps.find(name.toLower());
        if (step == m_steps.end())
            return QDialog::Rejected;
        QWidget* under = QApplication::activeWindow();
        QTimer::singleShot(0, &dialog, [this, &dialog, keys = step->second] {
            InFrontWithTheKeys(dialog);
            keys(dialog);
            if (dialog.isVisible())
                Close(dialog);
        });
        m_modal << &dialog;
        const int result = dialog.exec();
        m_modal.removeAll(&dialog);
        if (under && under->isVisible() && QApplication::activeWindow() != under)
            GiveFrontBack(*under);
        return result;
    }

    // A step of a pass: `keys`, typed in `window` as the nurse builds her state (the questions
    // reading one of `yes` answered Yes), run as the walk runs a command: each window they open
    // walked and held to the walk's rules, the keys back where they were once it closed. `typed`,
    // where the step ends in Enter in a box, names the box and what it holds ("txtEntry D0101"): a
    // look-up it opens may offer a row, as one Enter in the boxes opens. True when a window opened.
    bool Walked(QWidget& window,
                const QString& caption,
                const std::function<bool()>& keys,
                const QStringList& yes = {},
                const QString& typed = {})
    {
        m_building = false;
        m_answers->yesTo = yes;
        const bool opened =
            Run(window, Command{Kind::Keys, QStringLiteral("keys:") + caption, caption, &window, {}, 0, keys, typed});
        m_answers->yesTo.clear();
        m_building = true;
        return opened;
    }

    // A modal window the program runs: walked while it runs; a sign-in walked once, then answered
    // as the demo's nurse.
    int Modal(QDialog& dialog)
    {
        const QString name = WindowName(dialog);
        const bool signIn = kSignIns.contains(name);
        if (m_building)
            return BuildingStep(dialog);
        if (signIn && m_walks[name.toLower()].complete) {
            Reach(dialog, Way());
            SignInAsTheNurse(dialog);
            return QDialog::Accepted;
        }
        // The log-in a command asks of the administrator again (User Settings), once walked: her
        // access code typed, then Enter.
        if (name == u"frmLogin" && m_walks[name.toLower()].complete) {
            Reach(dialog, Way());
            QTimer::singleShot(0, &dialog, [&dialog] {
                InFrontWithTheKeys(dialog);
                auto* code = dialog.findChild<QLineEdit*>(QStringLiteral("txtAccessCode"));
                if (code && TabTo(code)) {
                    QTest::keyClicks(code, kFirstAdminCode);
                    QTest::keyClick(code, Qt::Key_Return);
                }
                if (dialog.isVisible())
                    dialog.done(QDialog::Rejected);
            });
            m_modal << &dialog;
            const int result = dialog.exec();
            m_modal.removeAll(&dialog);
            return result;
        }
        QWidget* under = QApplication::activeWindow();
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            Visit(dialog);
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
        });
        m_modal << &dialog;
        const int result = dialog.exec();
        m_modal.removeAll(&dialog);
        // The window manager's part, which the headless screen leaves out: the window under a
        // modal one closed is active again.
        if (under && under->isVisible() && QApplication::activeWindow() != under)
            GiveFrontBack(*under);
        if (signIn) {
            SignInAsTheNurse(dialog);
            return QDialog::Accepted;
        }
        if (name == u"frmLogin" && !m_frames.empty())
            m_frames.back()->again = true;
        return result;
    }

    // The walk from the main window and its patient list; then each window of the source not
    // reached is named. `from`, where given, is a pass's walk from the state it builds instead.
    void WalkFromTheMainWindow(shell::mdiERMenu& main, const std::function<void()>& from = {})
    {
        WalkAnswers answers(box);
        m_answers = &answers;
        // The program's close is no command for the walk: its exit is seen, not carried out.
        struct KeepOpen : QObject
        {
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() != QEvent::Close)
                    return false;
                event->ignore();
                return true;
            }
        } keepOpen;
        main.installEventFilter(&keepOpen);
        // A pop-up menu a command opens, or a window the program runs in a loop of its own (Qt's
        // colour dialog), is walked from within the loop that shows it.
        struct Shows : QObject
        {
            ReachEveryWindow* walk;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                auto* widget = qobject_cast<QWidget*>(watched);
                if (!widget || event->type() != QEvent::Show || walk->m_approaching || walk->m_building)
                    return false;
                if (auto* menu = qobject_cast<QMenu*>(widget)) {
                    ++walk->m_popUpsShown;
                    QPointer<QMenu> shown(menu);
                    QTimer::singleShot(0, menu, [w = walk, shown] {
                        if (shown && shown->isVisible() && !w->m_approaching)
                            w->VisitPopUp(*shown);
                    });
                    return false;
                }
                const bool window = (widget->isWindow() && widget->windowType() != Qt::Popup &&
                                     widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Desktop) ||
                                    qobject_cast<QMdiSubWindow*>(widget->parentWidget());
                if (!window || walk->m_visiting.contains(widget))
                    return false;
                // The control the keys are on as the first window of a command comes up (before
                // it takes them) is the one they go back to once it closes.
                if (!walk->m_frames.empty() && walk->m_frames.back()->opened.isEmpty() &&
                    !walk->m_frames.back()->boxes) {
                    walk->m_frames.back()->opener = QApplication::focusWidget();
                    walk->m_frames.back()->row = RowOf(QApplication::focusWidget());
                }
                if (walk->m_modal.contains(widget))
                    return false;
                QPointer<QWidget> shown(widget);
                QTimer::singleShot(0, widget, [w = walk, shown] {
                    if (shown && shown->isVisible() && !w->m_visiting.contains(shown.data()) &&
                        !w->m_modal.contains(shown.data()) && !w->m_approaching && InFront(*shown))
                        w->Visit(*shown);
                });
                return false;
            }
        } shows;
        shows.walk = this;
        // The walk reads no pixels: each window is painted as it comes up, and the repaints every
        // key asks for after are let go (they took half the walk's time).
        struct NoRepaints : QObject
        {
            bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::UpdateRequest; }
        } noRepaints;
        qApp->installEventFilter(&noRepaints);
        qApp->installEventFilter(&shows);
        ui::SetModalHook([this](QDialog* d) { return Modal(*d); });

        // The main window's commands, the nurse on her row of the list before each; then the list's
        // own (a command of the main window may have closed and opened it again).
        m_visiting << QPointer<QWidget>(&main) << QPointer<QWidget>(main.PatientList());
        if (from) {
            m_building = true;
            from();
            m_building = false;
        } else {
            Walk& mainWalk = m_walks[QStringLiteral("mdiermenu")];
            mainWalk.checked = true;
            BackOnTheRow();
            CheckOpening(main);
            BackOnTheRow();
            (void)WalkCommands(main, mainWalk);
            BackOnTheRow();
            Walk& listWalk = m_walks[QStringLiteral("frmsearch")];
            listWalk.checked = true;
            CheckOpening(*main.PatientList());
            if (WalkCommands(*main.PatientList(), listWalk) && main.PatientList()) {
                BackOnTheRow();
                WalkTheBoxes(*main.PatientList(), listWalk.boxes);
            }
        }

        qApp->removeEventFilter(&shows);
        qApp->removeEventFilter(&noRepaints);
        main.removeEventFilter(&keepOpen);
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        m_answers = nullptr;
    }

    // The walk on the demo's hospital: each window of the source is reached, or stands in the
    // table of windows no key opens there. `walkAt`, where given, is the database's clock from the
    // start-up on.
    void EveryWindowReached(const QDateTime& walkAt = {})
    {
        shell::mdiERMenu main;
        StartOnTheFullestPatient(main);
        ASSERT_NE(m_list, nullptr);
        if (walkAt.isValid())
            db::SetFixedClock(walkAt);
        WalkFromTheMainWindow(main);

        const SourceWindows source = ReadSourceTree(SourceDir());
        ASSERT_GT(source.classes.size(), 50u) << "the source tree was not read";
        QStringList unreached;
        for (const auto& [name, where] : source.names)
            if (!m_reached.count(name) && !kNoKeyOpens.count(name))
                unreached << where;
        std::function<bool(const QString&)> classReached = [&](const QString& name) {
            if (m_classes.contains(name))
                return true;
            const auto derived = source.derived.find(name);
            return derived != source.derived.end() &&
                   std::any_of(derived->second.cbegin(), derived->second.cend(), classReached);
        };
        for (const auto& [name, where] : source.classes)
            if (!classReached(name) && !kNoKeyOpens.count(name.toLower()))
                unreached << QStringLiteral("class ") + name + QStringLiteral(" (") + where + u')';
        QStringList reachedAnyway;
        for (const auto& [name, row] : kNoKeyOpens)
            if (m_reached.count(name) && !row.byItself)
                reachedAnyway << name + QStringLiteral(" by ") + m_reached.at(name);
        EXPECT_EQ(unreached, QStringList()) << "not reached:\n"
                                            << unreached.join(u'\n').toStdString() << "\nreached:\n"
                                            << Reached().join(u'\n').toStdString();
        EXPECT_EQ(reachedAnyway, QStringList());
        EXPECT_EQ(m_wrong, QStringList()) << m_wrong.join(u'\n').toStdString();
        main.close();
    }

    // The patient the walk is on: the fullest one, or the visit a pass walks instead.
    QString m_hospNum = QStringLiteral("10002");
    QString m_visit = QStringLiteral("240002B");
    shell::mdiERMenu* m_main = nullptr;
    QPointer<ui::FlexGrid> m_list;
    int m_row = -1;
    WalkAnswers* m_answers = nullptr;
    std::map<QString, Walk> m_walks; // by window name in lower case; a walk stays where it is
    std::map<QString, QString> m_reached; // window name in lower case -> the way that first reached it
    QSet<QString> m_classes;
    QStringList m_wrong; // what breaks a rule, where
    QStringList m_way;
    std::vector<Frame*> m_frames;
    QList<QPointer<QWidget>> m_visiting; // the windows open along the way, the walked one last
    QSet<QString> m_walking;             // the names of those whose commands are being pressed
    QList<QWidget*> m_modal;             // the dialogs the program runs through its modal hook
    QString* m_at = nullptr;
    bool m_approaching = false; // the keys are on their way along a menu: its menus are no pop-ups
    // A pass building its state: the windows it opens on the way are its steps', not walked.
    bool m_building = false;
    std::map<QString, std::function<void(QWidget&)>> m_steps; // by window name in lower case
    int m_popUpsShown = 0;
};

// The walk on the demo's hospital at the hour the tests run.
TEST_F(ReachEveryWindow, EveryWindowOfTheSourceIsReachedByKeysAndKeepsTheWalksRules)
{
    EveryWindowReached();
}

// The same walk at the night's hours, the database's clock fixed: the demo loaded and the program
// started at one time, walked at another.
struct Night
{
    const char* name;
    int loadDay; // the day the demo is loaded on: 0 today, -1 yesterday
    QTime load;
    QTime walk; // today
};

class ReachEveryWindowAtNight : public ReachEveryWindow, public ::testing::WithParamInterface<Night>
{
protected:
    void SetUp() override
    {
        db::SetFixedClock(QDateTime(m_today.addDays(GetParam().loadDay), GetParam().load));
        ReachEveryWindow::SetUp();
    }

    void TearDown() override
    {
        ReachEveryWindow::TearDown();
        db::SetFixedClock({});
    }

    const QDate m_today = QDate::currentDate();
};

TEST_P(ReachEveryWindowAtNight, EveryWindowOfTheSourceIsReachedByKeysAndKeepsTheWalksRules)
{
    EveryWindowReached(QDateTime(m_today, GetParam().walk));
}

// Half past midnight: the fullest patient came in the evening before. A minute to six: the night
// went by. Over midnight: the demo loaded and the program started a minute before it, walked
// after.
INSTANTIATE_TEST_SUITE_P(Hours,
                         ReachEveryWindowAtNight,
                         ::testing::Values(Night{"At0030", 0, QTime(0, 30), QTime(0, 30)},
                                           Night{"At0559", 0, QTime(5, 59), QTime(5, 59)},
                                           Night{"OverMidnight", -1, QTime(23, 59), QTime(0, 1)}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A setting of the hospital as its table keeps it.
struct HospitalSetting
{
    enum class In { NurseSetup, NursingSettings, HospitalInfo } in;
    const char* field;
    const char* value;
};

// The walk again on the demo's hospital with settings on, a test of its own: each window the
// table gives to the pass is reached, every window reached keeps the walk's rules, and a window of
// the table with no pass that this one reaches is named.
class ReachBehindSettings : public ReachEveryWindow
{
protected:
    void WalkWith(const char* pass,
                  const std::vector<HospitalSetting>& settings,
                  const std::function<void(shell::mdiERMenu&)>& from = {})
    {
        for (const HospitalSetting& s : settings) {
            const QString field = QString::fromLatin1(s.field);
            const QString value = QString::fromLatin1(s.value);
            switch (s.in) {
            case HospitalSetting::In::NurseSetup:
                db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
                db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                        {field, value});
                break;
            case HospitalSetting::In::NursingSettings:
                db.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ") + field + QStringLiteral(" = ?"), {value});
                break;
            case HospitalSetting::In::HospitalInfo:
                db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ") + field + QStringLiteral(" = ?"), {value});
                break;
            }
        }
        shell::mdiERMenu main;
        StartOnTheFullestPatient(main);
        ASSERT_NE(m_list, nullptr);
        WalkFromTheMainWindow(main, from ? std::function<void()>([&from, &main] { from(main); }) : nullptr);
        QStringList missed;
        QStringList unlisted;
        for (const auto& [name, row] : kNoKeyOpens) {
            if (row.pass && QString::fromLatin1(row.pass) == QString::fromLatin1(pass) && !m_reached.count(name))
                missed << name + QStringLiteral(": ") + QString::fromLatin1(row.why);
            if (!row.pass && !row.byItself && m_reached.count(name))
                unlisted << name + QStringLiteral(" by ") + m_reached.at(name);
        }
        EXPECT_EQ(missed, QStringList()) << "not reached with " << pass << " on; reached:\n"
                                         << Reached().join(u'\n').toStdString() << "\nasked:\n"
                                         << box.Texts().join(u'\n').toStdString();
        EXPECT_EQ(unlisted, QStringList()) << "reached with " << pass << " on, the table names no pass";
        EXPECT_EQ(m_wrong, QStringList()) << m_wrong.join(u'\n').toStdString();
        main.close();
    }

    // The steps of a pass that builds a state.

    // `press` opens the window `name`, where `step` runs: within its loop where the program runs it
    // modal, at once where it shows it modeless; then the window is closed by keys.
    void Through(const char* name, const std::function<void()>& press, const std::function<void(QWidget&)>& step)
    {
        const QString key = QString::fromLatin1(name).toLower();
        bool ran = false;
        m_steps[key] = [&ran, &step](QWidget& window) {
            ran = true;
            step(window);
        };
        press();
        Settle();
        m_steps.erase(key);
        if (ran)
            return;
        for (QWidget* shown : Shown()) {
            if (WindowName(*shown).toLower() != key)
                continue;
            const QPointer<QWidget> alive(shown);
            InFrontWithTheKeys(*shown);
            step(*shown);
            if (alive && alive->isVisible())
                Close(*alive);
            return;
        }
    }

    // Her chart, by the arrows and Enter on her row of the patient list.
    QPointer<chart::frmFinal> HerChart(shell::mdiERMenu& main)
    {
        BackOnTheRow();
        return ChartByKeys(main, m_visit);
    }

    // A chart's button, by Tab and the space bar.
    std::function<void()> Button(const QPointer<chart::frmFinal>& chart, int index)
    {
        return [chart, index] {
            if (chart)
                keywalk::Press(chart->cmdNextPatient[static_cast<size_t>(index)]);
        };
    }

    // `keys` typed while the pass builds the state its step's last key acts on: the windows they
    // open are not the step's (left, as the walk leaves what is not on its way), and the questions
    // reading one of `yes` are answered Yes.
    void Quietly(const std::function<void()>& keys, const QStringList& yes = {})
    {
        const bool building = m_building;
        const QStringList answers = m_answers->yesTo;
        m_building = true;
        m_answers->yesTo += yes;
        keys();
        m_answers->yesTo = answers;
        m_building = building;
    }

    // A line of `window`'s entry grid as the nurse types it afresh: the lines typed so far dropped
    // (Ignore All, answered Yes), each of `cells` typed with Enter, and `last` (Enter in the last
    // cell where none is given) as the step's key.
    std::function<bool()> Line(QWidget& window, const QStringList& cells, const std::function<void()>& last = {})
    {
        return [this, &window, cells, last] {
            auto* entry = window.findChild<QLineEdit*>(QStringLiteral("txtEntry"));
            if (!entry)
                return false;
            bool typed = true;
            Quietly(
                [&] {
                    keywalk::AltKey(Qt::Key_I);
                    for (qsizetype i = 0; i < cells.size() && typed; ++i) {
                        typed = QApplication::focusWidget() == entry;
                        if (!typed)
                            break;
                        QTest::keyClicks(entry, cells[i]);
                        if (i + 1 < cells.size() || last)
                            QTest::keyClick(entry, Qt::Key_Return);
                    }
                },
                {QStringLiteral("Entered data will be cleared")});
            if (!typed)
                return false;
            if (last)
                last();
            else
                QTest::keyClick(entry, Qt::Key_Return);
            return true;
        };
    }

    // A button of `window` by Tab and the space bar, as a step's last key.
    static std::function<bool()> ByTab(QWidget& window, const char* button)
    {
        return [&window, button] {
            auto* b = window.findChild<QAbstractButton*>(QString::fromLatin1(button));
            if (!b || !TabTo(b))
                return false;
            QTest::keyClick(b, Qt::Key_Space);
            return true;
        };
    }

    // The patient list's in-patients: Tab onto its patient type (the checked Out-Patient option),
    // then the arrows onto In-Patient.
    void InPatients(shell::mdiERMenu& main)
    {
        auto* outPatients = main.PatientList()->findChild<QRadioButton*>(QStringLiteral("optPatientType_1"));
        auto* inPatients = main.PatientList()->findChild<QRadioButton*>(QStringLiteral("optPatientType_0"));
        if (!outPatients || !inPatients || !TabTo(outPatients))
            return;
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Left})
            if (!inPatients->isChecked())
                QTest::keyClick(QApplication::focusWidget(), key);
        Settle();
    }
};

using In = HospitalSetting::In;

TEST_F(ReachBehindSettings, TheNursesSettings)
{
    WalkWith(kNursesSettings,
             {{In::NursingSettings, "ShowERCensusByShift", "1"},
              {In::NursingSettings, "UseMasterSearchPx", "1"},
              {In::NursingSettings, "ShowPrecautions", "True"},
              {In::HospitalInfo, "IsShowSOP", "1"},
              {In::NurseSetup, "ERShowCF4", "1"},
              {In::NurseSetup, "UseNewERMarkUp", "1"},
              {In::NurseSetup, "NURSEShowCovidPatients", "1"},
              {In::NurseSetup, "NoDirectReturnSupplies", "1"},
              {In::NurseSetup, "EREnableRFID", "1"},
              {In::NurseSetup, "LabTabularSelection", "1"},
              {In::NurseSetup, "ERAllowPrintUnpaidBalance", "1"},
              {In::NurseSetup, "EnableCytologyButton", "1"},
              {In::NurseSetup, "ShowRPTERDailyTx", "1"}});
}

// A patient with an unpaid bill registered by keys, the search dialog on: Ctrl+R, AGUSTIN's name
// typed and Enter; in the master search, Search by Tab and the space bar, and Enter on her row
// offered: the unpaid-bill check opens as the step's window.
TEST_F(ReachBehindSettings, TheUnpaidBill)
{
    WalkWith(kUnpaidBill,
             {{In::NursingSettings, "UseMasterSearchPx", "1"}, {In::NurseSetup, "ERAllowPrintUnpaidBalance", "1"}},
             [this](shell::mdiERMenu&) {
                 const auto ctrlR = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier); };
                 Through("frmRegister", ctrlR, [this](QWidget& registration) {
                     // The master search is the way to the step's window: worked as the state is
                     // built, and the walk takes over once her row is taken.
                     const QString search = QStringLiteral("frmmastersearch");
                     m_steps[search] = [this](QWidget& dialog) {
                         auto* find = dialog.findChild<QAbstractButton*>(QStringLiteral("vkCommand1_0"));
                         auto* list = dialog.findChild<ui::FlexGrid*>(QStringLiteral("grdPatient"));
                         if (!find || !list || !TabTo(find))
                             return;
                         QTest::keyClick(find, Qt::Key_Space);
                         if (QApplication::focusWidget() != list || !ui::RowChosen(*list))
                             return;
                         m_building = false;
                         QTest::keyClick(list, Qt::Key_Return);
                     };
                     Walked(registration, QStringLiteral("AGUSTIN typed, found and her row taken"), [this] {
                         m_building = true;
                         QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("AGUSTIN"));
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                         return true;
                     });
                     m_steps.erase(search);
                 });
             });
}

// Her chart's discharge sheet, its Home Care Plan page by Ctrl+Tab, Enter in the template box:
// the template search.
TEST_F(ReachBehindSettings, TheHomeCarePlan)
{
    WalkWith(kHomeCarePlan, {}, [this](shell::mdiERMenu& main) {
        const QPointer<chart::frmFinal> chart = HerChart(main);
        const auto sheetButton = [chart] {
            if (chart)
                keywalk::Press(chart->cmdDischargeMedication);
        };
        Through("frmDCRInstructionMedicationSheetNew", sheetButton, [this](QWidget& sheet) {
            Walked(sheet, QStringLiteral("the Home Care Plan's template box, Enter"), [&sheet] {
                auto* tabs = sheet.findChild<QTabWidget*>(QStringLiteral("tabDcr"));
                auto* templateBox = sheet.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
                if (!tabs || !templateBox)
                    return false;
                for (int i = 0; i < tabs->count() && !tabs->currentWidget()->isAncestorOf(templateBox); ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
                if (!TabTo(templateBox))
                    return false;
                QTest::keyClick(templateBox, Qt::Key_Return);
                return true;
            });
        });
    });
}

TEST_F(ReachBehindSettings, SiteQARV)
{
    WalkWith(kSiteQARV, {{In::HospitalInfo, "ClientName", "QARV"}});
}

TEST_F(ReachBehindSettings, SiteDYV)
{
    WalkWith(kSiteDYV, {{In::HospitalInfo, "ClientName", "DYV"}});
}

TEST_F(ReachBehindSettings, SiteZOEB)
{
    WalkWith(kSiteZOEB, {{In::HospitalInfo, "ClientName", "ZOEB"}});
}

TEST_F(ReachBehindSettings, ThePharmacyRequestWithDosage)
{
    WalkWith(kDosage, {{In::NurseSetup, "NurseShowDosage", "1"}, {In::NurseSetup, "ERInputMarkUpPostCharge", "1"}});
}

TEST_F(ReachBehindSettings, ThePharmacyRequestWithRoute)
{
    WalkWith(kRoute,
             {{In::NurseSetup, "NurseShowRoute", "1"},
              {In::NurseSetup, "ERAllowEnterManualHospnum", "1"},
              {In::NursingSettings, "ERDOrderCaseRate", "0"}});
}

// The walk on a cash visit's chart (BAUTISTA's), whose CASH Assessment Entry the fullest
// patient's visit does not open.
TEST_F(ReachBehindSettings, TheCashVisit)
{
    m_hospNum = QStringLiteral("10003");
    m_visit = QStringLiteral("240003B");
    WalkWith(kCashVisit, {});
}

// Post Charges on the fullest patient's visit, an HMO's without its approval number, with the ER's
// mark-ups and the LOA check on: an ER service (its mark-up chosen), a quantity (a mark-up typed),
// a doctor's fee, an oxygen line read by the tank's pressure (Yes to "Is this a PSI Oxygen?"),
// then Save (Yes to storing them): the requesting doctor, the LOA and approval number.
TEST_F(ReachBehindSettings, TheChargeLinesOfTheHMOVisit)
{
    WalkWith(kChargeLines,
             {{In::NurseSetup, "UseNewERMarkUp", "1"},
              {In::NurseSetup, "ERInputMarkUpPostCharge", "1"},
              {In::NurseSetup, "ShowApprovalNo", "1"},
              {In::NurseSetup, "ERCheckLOAandApprovalNumber", "1"}},
             [this](shell::mdiERMenu& main) {
                 const QPointer<chart::frmFinal> chart = HerChart(main);
                 Through("frmCharge", Button(chart, 5), [this](QWidget& charge) {
                     Walked(charge, QStringLiteral("an ER service typed"), Line(charge, {"ER", "5914"}));
                     Walked(charge, QStringLiteral("its quantity typed"), Line(charge, {"ER", "5914", "1"}));
                     Walked(charge, QStringLiteral("a doctor's fee typed"), Line(charge, {"MD", "D0101"}), {},
                            QStringLiteral("txtEntry D0101"));
                     Walked(charge, QStringLiteral("an oxygen line typed"), Line(charge, {"OX", "OX01", "1"}),
                            {QStringLiteral("Is this a PSI Oxygen?")});
                     Walked(charge,
                            QStringLiteral("Save"),
                            Line(charge, {"ER", "5914", "1"}, [] { keywalk::AltKey(Qt::Key_S); }),
                            {QStringLiteral("Do you want to proceed in saving these charges?")});
                 });
             });
}

// The chart's Assessment for Clinical Dept, a laboratory exam typed: its remarks and specimen.
TEST_F(ReachBehindSettings, TheClinicalAssessmentLine)
{
    WalkWith(kClinicalLine, {}, [this](shell::mdiERMenu& main) {
        const QPointer<chart::frmFinal> chart = HerChart(main);
        Through("frmAssessmentClinical", Button(chart, 10), [this](QWidget& clinical) {
            Walked(clinical, QStringLiteral("a laboratory exam typed"), Line(clinical, {"LB", "L003"}));
        });
    });
}

// An admitted patient's chart (SORIANO's, from the list's in-patients): its Change Diet.
TEST_F(ReachBehindSettings, TheAdmittedPatient)
{
    WalkWith(kAdmitted, {}, [this](shell::mdiERMenu& main) {
        m_hospNum = QStringLiteral("10006");
        m_visit = QStringLiteral("2400123");
        InPatients(main);
        const QPointer<chart::frmFinal> chart = HerChart(main);
        if (chart)
            Walked(*chart, QStringLiteral("Change Diet"), ByTab(*chart, "cmdNextPatient_3"));
    });
}

// The discharge order (F9) of the fullest patient: an ICD code with a case rate of several
// descriptions typed into its diagnosis grid.
TEST_F(ReachBehindSettings, TheCaseRateDiagnosis)
{
    WalkWith(kCaseRateDiagnosis, {}, [this](shell::mdiERMenu& main) {
        const QPointer<chart::frmFinal> chart = HerChart(main);
        Through("frmHBPSCaseRate", [] { DemoShift::Key(Qt::Key_F9); }, [this](QWidget& order) {
            auto* grid = order.findChild<ui::FlexGrid*>(QStringLiteral("mshflxICD"));
            auto* entry = order.findChild<QLineEdit*>(QStringLiteral("txtDiagEntry"));
            if (!grid || !entry)
                return;
            Walked(order, QStringLiteral("an ICD code typed"), [this, grid, entry] {
                Quietly([&] {
                    if (QApplication::focusWidget() == grid)
                        QTest::keyClick(grid, Qt::Key_Return);
                    if (QApplication::focusWidget() != entry)
                        return;
                    entry->selectAll();
                    QTest::keyClicks(entry, QStringLiteral("J18.9"));
                });
                if (QApplication::focusWidget() != entry)
                    return false;
                QTest::keyClick(entry, Qt::Key_Return);
                return true;
            });
        });
    });
}

// Post Charges of a patient with a kidney fund (BALINGIT's, found in the list by her hospital
// number): its CDF button.
TEST_F(ReachBehindSettings, TheKidneyFund)
{
    m_hospNum = QStringLiteral("30002");
    m_visit = QStringLiteral("260002B");
    WalkWith(kKidneyFund, {}, [this](shell::mdiERMenu& main) {
        const QPointer<chart::frmFinal> chart = HerChart(main);
        Through("frmCharge", Button(chart, 5), [this](QWidget& charge) {
            Walked(charge, QStringLiteral("CDF"), ByTab(charge, "cmdCDF"));
        });
    });
}

// A laboratory request ticked on the fullest patient's chart and sent at site QARV (its
// requesting doctor, then the offer to print the form again); and one ticked and left unsent as
// the nurse goes back to the patient list.
TEST_F(ReachBehindSettings, TheSentRequest)
{
    WalkWith(kSentRequest, {{In::HospitalInfo, "ClientName", "QARV"}}, [this](shell::mdiERMenu& main) {
        const QPointer<chart::frmFinal> chart = HerChart(main);
        if (!chart)
            return;
        // The space bar on the first common laboratory exam that takes a tick (one not requested
        // yet), the arrows down the list to it.
        const auto tick = [this, chart] {
            Quietly([&] {
                QListWidget* exams = chart->lstListLaboratory;
                if (!TabTo(exams))
                    return;
                QTest::keyClick(exams, Qt::Key_Home);
                for (int row = 0; row < exams->count(); ++row, QTest::keyClick(exams, Qt::Key_Down)) {
                    if (exams->currentRow() != row || exams->item(row)->checkState() == Qt::Checked)
                        continue;
                    // (The tick is checked once the key is handled: an exam still pending is
                    // unticked again with a message.)
                    QTest::keyClick(exams, Qt::Key_Space);
                    Settle();
                    if (exams->item(row)->checkState() == Qt::Checked)
                        return;
                }
            });
        };
        Walked(*chart, QStringLiteral("Save"), [this, chart, tick] {
            tick();
            keywalk::AltKey(Qt::Key_S);
            return true;
        });
        Walked(*chart, QStringLiteral("Back to Patient List"), [this, chart, tick] {
            tick();
            keywalk::AltKey(Qt::Key_B);
            return true;
        });
    });
}

// The cash visit's line paid under an official receipt, chosen in her CASH Assessment Entry by the
// arrows and the space bar: its Cash Credit Memo.
TEST_F(ReachBehindSettings, ThePaidLineOfTheCashVisit)
{
    m_hospNum = QStringLiteral("10003");
    m_visit = QStringLiteral("240003B");
    WalkWith(kPaidLine, {}, [this](shell::mdiERMenu& main) {
        const QPointer<chart::frmFinal> chart = HerChart(main);
        Through("frmCashAssessment", Button(chart, 7), [this](QWidget& assessment) {
            auto* list = assessment.findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
            if (!list || !ChooseLine(*list, charges::CashListCol::Status, QStringLiteral("OR-778812")))
                return;
            QTest::keyClick(list, Qt::Key_Space);
            Walked(assessment, QStringLiteral("the button Cash Credit Memo"), ByTab(assessment, "cmdCashCM"));
        });
    });
}

// A new patient typed into the registration as the nurse types one: the last name and Enter (found
// nowhere: the keys go on to the first name), then Enter from box to box, what each box needs
// typed as it is reached and the first option of a group with none chosen taken by the space bar,
// until Enter reaches a box again or a button.
void NewPatientByEnter(QWidget& registration, const QString& lastName)
{
    const QHash<QString, QString> typed{
        {QStringLiteral("txtName_0"), lastName},
        {QStringLiteral("txtName_1"), QStringLiteral("LUIS")},
        {QStringLiteral("txtName_2"), QStringLiteral("CRUZ")},
        {QStringLiteral("mskBirthDate"), QStringLiteral("05121980")},
        {QStringLiteral("txtCivil"), QStringLiteral("S")},
        {QStringLiteral("txtNationality"), QStringLiteral("FIL")},
        {QStringLiteral("txtReligion"), QStringLiteral("RC")},
        {QStringLiteral("txtTown"), QStringLiteral("2400")},
        {QStringLiteral("txtStreet"), QStringLiteral("4 LUNA ST")},
        {QStringLiteral("txtDoctor_0"), QStringLiteral("D0101")},
        {QStringLiteral("txtService_0"), QStringLiteral("MED")},
        {QStringLiteral("txtChief"), QStringLiteral("FEVER")},
        {QStringLiteral("txtBP_0"), QStringLiteral("120")},
        {QStringLiteral("txtBP_1"), QStringLiteral("80")},
        {QStringLiteral("txtTemperature"), QStringLiteral("37")},
    };
    QSet<QWidget*> walked;
    for (int step = 0; step < 250; ++step) {
        QWidget* at = QApplication::focusWidget();
        if (!at || !registration.isAncestorOf(at) || walked.contains(at) ||
            (qobject_cast<QAbstractButton*>(at) && !qobject_cast<QRadioButton*>(at)))
            return;
        walked.insert(at);
        if (auto* option = qobject_cast<QRadioButton*>(at)) {
            const auto group = option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
            if (std::none_of(group.cbegin(), group.cend(), [](const QRadioButton* o) { return o->isChecked(); }))
                QTest::keyClick(at, Qt::Key_Space);
        } else {
            QTest::keyClicks(at, typed.value(at->objectName()));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
}

// Two new patients registered by keys, the confirmation on: from her row of the patient list,
// Ctrl+R, the patient typed box by box, Ctrl+S. The confirmation names each as typed; Continue
// goes on to the sign-in and the visit is stored; Cancel goes back to the registration with
// nothing stored, where Ctrl+S asks again.
TEST_F(ReachBehindSettings, TheNewPatientConfirmed)
{
    const QStringList lastNames{QStringLiteral("ZAMORA"), QStringLiteral("LIWANAG")};
    const auto stored = [this](const QString& sql, const QString& lastName) {
        QStringList rows;
        const db::Recordset found = db.Own().open(sql, {lastName});
        for (const QVariantList& row : found.Rows()) {
            QStringList values;
            for (const QVariant& value : row)
                values << value.toString().trimmed();
            rows << values.join(u'|');
        }
        return rows;
    };
    // Each time the confirmation comes up: the name it shows, and whether that patient is stored.
    struct Confirmations : QObject
    {
        std::function<QString(const QString&)> storedAs;
        QStringList seen;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* name = event->type() == QEvent::Show && watched->objectName() == u"frmRegConfirm"
                             ? watched->findChild<QLabel*>(QStringLiteral("lblName"))
                             : nullptr;
            if (name)
                seen << name->text() + QStringLiteral(": ") + storedAs(name->text().section(u',', 0, 0));
            return false;
        }
    } confirmations;
    confirmations.storedAs = [&stored](const QString& lastName) {
        return stored(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE LastName = ?"), lastName)
                   .join(u',') +
               QStringLiteral(" stored");
    };
    qApp->installEventFilter(&confirmations);
    WalkWith(kNewPatient, {{In::NurseSetup, "ERAddlRegConfirm", "1"}}, [this, &lastNames](shell::mdiERMenu&) {
        for (const QString& lastName : lastNames) {
            BackOnTheRow();
            const auto ctrlR = [] { DemoShift::Key(Qt::Key_R, Qt::ControlModifier); };
            Through("frmRegister", ctrlR, [this, &lastName](QWidget& registration) {
                NewPatientByEnter(registration, lastName);
                Walked(registration, QStringLiteral("Save (") + lastName + u')', [] {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
                    return true;
                });
            });
        }
    });
    qApp->removeEventFilter(&confirmations);
    // ZAMORA's Continue; LIWANAG's Cancel, then Ctrl+S again from her registration, still open
    // and nothing of hers stored, and Continue.
    EXPECT_EQ(confirmations.seen,
              QStringList({QStringLiteral("ZAMORA, LUIS CRUZ: 0 stored"),
                           QStringLiteral("LIWANAG, LUIS CRUZ: 0 stored"),
                           QStringLiteral("LIWANAG, LUIS CRUZ: 0 stored")}))
        << box.Texts().join(u'\n').toStdString();
    const QString signIn = QStringLiteral("frmtransaction_uservalidation");
    EXPECT_EQ(m_reached.count(signIn) ? m_reached.at(signIn) : QString(), QStringLiteral("frmRegister: Save (ZAMORA)"));
    // One visit each, as typed.
    for (const QString& lastName : lastNames)
        EXPECT_EQ(
            stored(QStringLiteral("SELECT m.FirstName, m.MiddleName, m.SEX, m.BirthDate, m.CivilStatusID, "
                                  "m.NationalityID, m2.ReligionID, m.ZipCode, m.HouseStreet, o.ServiceID1, "
                                  "o.DoctorID1, h.ChiefComplaints, h.BloodPressure, h.Temperature, h.HowAdm, "
                                  "h.BroughtBy FROM PATIENT_DATA..tbMaster m JOIN PATIENT_DATA..tbMaster2 m2 ON "
                                  "m2.HospNum = m.HospNum JOIN PATIENT_DATA..tbOutPatient o ON o.HospNum = "
                                  "m.HospNum JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum "
                                  "WHERE m.LastName = ?"),
                   lastName),
            QStringList{QStringLiteral("LUIS|CRUZ|M|1980-05-12|S|FIL|RC|2400|4 LUNA ST|MED|D0101|FEVER|120/80|37|A|1")})
            << lastName.toStdString();
}

// Her chart's View Results, its Laboratory page, Print Tabular Format with the historical print on
// and its exam chosen first: the report dates typed, from a month back (her results of today and
// those of her earlier visit) to today, and Enter on the last: the exam list.
TEST_F(ReachBehindSettings, TheHistoricalLaboratoryResult)
{
    WalkWith(kHistoricalLab,
             {{In::NurseSetup, "HistoricalUseLabFormat", "1"}, {In::NurseSetup, "LabTabularSelection", "1"}},
             [this](shell::mdiERMenu& main) {
                 const QPointer<chart::frmFinal> chart = HerChart(main);
                 if (!chart)
                     return;
                 const QString dates = QStringLiteral("frmreport");
                 // The period: from a month back to today, by the program's clock, each day typed
                 // as she writes it, month first (a day of last year in January too).
                 m_steps[dates] = [this](QWidget& dialog) {
                     auto* from = dialog.findChild<QDateEdit*>(QStringLiteral("dtpFrom"));
                     auto* to = dialog.findChild<QDateEdit*>(QStringLiteral("dtpTo"));
                     const QDate today = shell::LastServerDate();
                     const QDate first = today.addDays(-30);
                     if (!from || !to || !TabTo(from))
                         return;
                     QTest::keyClicks(from, first.toString(QStringLiteral("MMddyyyy")));
                     QTest::keyClick(from, Qt::Key_Tab);
                     if (QApplication::focusWidget() != to || from->date() != first)
                         return;
                     QTest::keyClicks(to, today.toString(QStringLiteral("MMddyyyy")));
                     if (to->date() != today)
                         return;
                     m_building = false;
                     QTest::keyClick(to, Qt::Key_Return);
                 };
                 Walked(*chart, QStringLiteral("Print Tabular Format, the report dates typed"), [this, chart] {
                     m_building = true;
                     QWidget* laboratory = chart->tabSSTab2->widget(chart::ResultsTab::Laboratory);
                     if (!RaisePages(*laboratory, *chart))
                         return false;
                     auto* print = laboratory->findChild<QPushButton*>(QStringLiteral("cmdPrintTab"));
                     if (!print || !TabWithin(*chart, print))
                         return false;
                     QTest::keyClick(print, Qt::Key_Space);
                     // The keys go back to Print, where she pressed it: not to the control the
                     // window manager's stand-in gave them as the dates closed and the list opened.
                     m_frames.back()->opener = print;
                     m_frames.back()->row = -1;
                     return true;
                 });
                 m_steps.erase(dates);
             });
}

// File > User Settings by keys, the administrator's access code typed again; in the rights
// editor DALISAY's code typed into the employee box and Enter, Enter on her row offered: her
// rights loaded, then Set Access Code by Tab and the space bar.
TEST_F(ReachBehindSettings, TheEmployeeOfTheRightsEditor)
{
    WalkWith(kRightsEmployee, {}, [this](shell::mdiERMenu&) {
        const QString login = QStringLiteral("frmlogin");
        m_steps[login] = [](QWidget& dialog) {
            auto* code = dialog.findChild<QLineEdit*>(QStringLiteral("txtAccessCode"));
            if (!code || !TabTo(code))
                return;
            QTest::keyClicks(code, kFirstAdminCode);
            QTest::keyClick(code, Qt::Key_Return);
        };
        const auto userSettings = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu && ArrowToEntry(*menu, QStringLiteral("User Settings")))
                QTest::keyClick(menu, Qt::Key_Return);
        };
        Through("frmUserRights", userSettings, [this](QWidget& rights) {
            auto* id = rights.findChild<QLineEdit*>(QStringLiteral("txtEmployeeID"));
            auto* users = rights.findChild<ui::FlexGrid*>(QStringLiteral("grdUsers"));
            if (!id || !users)
                return;
            Walked(rights, QStringLiteral("N1001 typed, her row taken, Set Access Code"), [this, &rights, id, users] {
                Quietly([&] {
                    if (!TabTo(id))
                        return;
                    QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(id, QStringLiteral("N1001"));
                    QTest::keyClick(id, Qt::Key_Return);
                    if (QApplication::focusWidget() == users && ui::RowChosen(*users))
                        QTest::keyClick(users, Qt::Key_Return);
                });
                return ByTab(rights, "cmdAccessCode")();
            });
        });
        m_steps.erase(login);
    });
}

// The fullest patient's registration (Ctrl+R, VILLANUEVA typed and Enter, her row taken in the
// patient search, Edit Record of her open visit); on its Employment & Dependent page PhilHealth
// chosen by the arrows, then the patient's PIN's "..." by Tab and the space bar: the PhilHealth
// members of her name.
TEST_F(ReachBehindSettings, ThePhilHealthMemberOfHerRegistration)
{
    WalkWith(kPhilHealthMember, {}, [this](shell::mdiERMenu&) {
        const auto ctrlR = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier); };
        Through("frmRegister", ctrlR, [this](QWidget& registration) {
            auto* tabs = registration.findChild<QTabWidget*>(QStringLiteral("tabRegistration"));
            auto* yes = registration.findChild<QRadioButton*>(QStringLiteral("optPhilhealth_0"));
            auto* no = registration.findChild<QRadioButton*>(QStringLiteral("optPhilhealth_1"));
            if (!tabs || !yes || !no)
                return;
            // The search by her last name offers its patients: the arrows onto her own row, Enter.
            m_steps[QStringLiteral("frmpatientsearch")] = [this](QWidget& search) {
                auto* found = search.findChild<QTableWidget*>(QStringLiteral("grdPatients"));
                if (!found || !TabTo(found))
                    return;
                const auto onHer = [this, found] {
                    return ui::RowChosen(*found) && found->item(found->currentRow(), 0) &&
                           found->item(found->currentRow(), 0)->text() == m_hospNum;
                };
                for (int i = 0; i < found->rowCount() * 2 && !onHer(); ++i)
                    QTest::keyClick(found, i < found->rowCount() ? Qt::Key_Down : Qt::Key_Up);
                if (onHer())
                    QTest::keyClick(found, Qt::Key_Return);
            };
            m_steps[QStringLiteral("frmmessage")] = [](QWidget& message) {
                // (Its Edit Record and Exit share Alt+E: Tab and the space bar.)
                auto* edit = message.findChild<QAbstractButton*>(QStringLiteral("cmdEdit"));
                if (edit && TabTo(edit))
                    QTest::keyClick(edit, Qt::Key_Space);
            };
            Quietly([&] {
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("VILLANUEVA"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                for (int i = 0; i < tabs->count() && !tabs->currentWidget()->isAncestorOf(yes); ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
                // Tab stops on the group's checked option; the arrows onto Yes.
                for (int i = 0; i < 60 && QApplication::focusWidget() != yes && QApplication::focusWidget() != no; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Left})
                    if (QApplication::focusWidget() == no)
                        QTest::keyClick(no, key);
                if (QApplication::focusWidget() == yes && !yes->isChecked())
                    QTest::keyClick(yes, Qt::Key_Space);
            });
            m_steps.erase(QStringLiteral("frmpatientsearch"));
            m_steps.erase(QStringLiteral("frmmessage"));
            auto* pin = registration.findChild<QLineEdit*>(QStringLiteral("txtPHIC"));
            if (!yes->isChecked() || !pin)
                return;
            EXPECT_EQ(pin->text(), QString()) << "her visit holds no PhilHealth number";
            Walked(registration, QStringLiteral("the patient's PIN's ..."), ByTab(registration, "cmdGetPHIC"));
            // The walk's Enter on the member its arrows moved onto took her number.
            EXPECT_EQ(pin->text(), QStringLiteral("02-456789012-3"));
        });
    });
}

} // namespace reach_walk

