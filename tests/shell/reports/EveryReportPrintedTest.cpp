// Every report a command of the main window opens (its report menus, the patient list's pop-up
// menu and the toolbar's drop-down, and the commands with steps of their own), and the prints of
// the chart and the cash assessment, run on the demo hospital as a nurse runs them, with the
// demo's dates and its fullest patient; each page read back as it reaches the paper: nothing cut
// or past the margins, no rich-text code, no date in another form than the program's, no field
// name left unfilled, no caption left without its value. A report the demo leaves empty, or a
// caption it has no value for, is in the table below with the reason.
#include "charges/ChargeGrid.h"
#include "charges/frmCashAssessment.h"
#include "charges/frmCashCM.h"
#include "charges/frmAssessmentEntry.h"
#include "charges/frmCharge.h"
#include "charges/frmRecievable.h"
#include "charges/frmSearchRecievable.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "chart/orders/LabFormReprints.h"
#include "chart/frmFinal.h"
#include "chart/clinical/NursesNotesTab.h"
#include "chart/clinical/VitalSignsTab.h"
#include "chart/orders/PathologyRequest.h"
#include "chart/orders/RequestStatusTab.h"
#include "chart/profile/ClinicalSummaryTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/results/HeartResults.h"
#include "chart/results/LabResults.h"
#include "chart/results/OtherResults.h"
#include "chart/results/RadiologyResults.h"
#include "chart/results/ResultsTab.h"
#include "discharge/HomeCarePlanPage.h"
#include "discharge/frmDCRInstructionMedicationSheetNew.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "operating_room/frmChart.h"
#include "operating_room/frmPatientIndexOR.h"
#include "pharmacy/frmListPosted.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/frmRequestReprint.h"
#include "pharmacy/frmReturn.h"
#include "shell/DemoShift.h"
#include "shell/KeyWalk.h"
#include "shell/ShellTestSupport.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "registration/frmSearch.h"
#include "shell/AlertPolls.h"
#include "shell/ReportCommands.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/frmOtherReports.h"
#include "shell/reports/ReportLoader.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/ReportTestSupport.h"
#include "shell/reports/WindowPrintValues.h"
#include "suite/components/CodeSearchWindow.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/PaintedText.h"
#include "support/Unrecorded.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <map>
#include <vector>
#include <memory>

namespace every_report_printed {

using shell::ReportDialog;
using shell::ReportRow;

constexpr auto kVisit = "240002B"; // the demo's fullest patient, VILLANUEVA
constexpr int kParts = 6;          // the rows are run in this many test cases, side by side

// What a page must not show, each found text as "what: text".
QStringList PageFaults(const reports::ReportDocument& doc)
{
    static const QRegularExpression richText(
        QStringLiteral(R"(\\rtf|\\par\b|\\pard|\\f\d|\{\\|<html|<br\s*/?>|</?(p|b|i|font|span)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // The program's one form is 12/16/2026: no ISO date, no two-digit year, no day or month
    // without its leading zero, no month's name beside a day.
    static const QRegularExpression otherDate(QStringLiteral(
        R"(\b\d{4}-\d{2}-\d{2}(?!\d)|\b\d{1,2}/\d{1,2}/\d{2}\b(?!/)|\b\d/\d{1,2}/\d{4}\b|\b\d{1,2}/\d/\d{4}\b|)"
        R"(\b\d{1,2}-(jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*-\d{2,4}\b|)"
        R"(\b(jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*\.? \d{1,2},? \d{4}\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fieldName(QStringLiteral(R"(\{[A-Za-z_][\w .]*\})"));
    QStringList faults;
    for (const reports::ReportDocument::Cut& cut : doc.Cuts())
        faults << QStringLiteral("cut: ") + cut.text + QStringLiteral(" -> ") + cut.shown;
    for (const QString& past : PastTheMargins(doc))
        faults << QStringLiteral("past the margin: ") + past;
    const bool form = doc.Data().main.def->IsForm();
    for (int p = 0; p < doc.PageCount(); ++p) {
        const QVector<PaintedText> texts = PaintedTexts(doc, p);
        for (const PaintedText& t : texts) {
            if (richText.match(t.text).hasMatch())
                faults << QStringLiteral("rich text: ") + t.text;
            if (otherDate.match(t.text).hasMatch())
                faults << QStringLiteral("date: ") + t.text;
            if (fieldName.match(t.text).hasMatch())
                faults << QStringLiteral("field name: ") + t.text;
            // A caption is followed by its value on its line (a total's label by its sums), or on a
            // form under it too, where what stands under it is not the value of a caption of its own
            // line.
            const QString caption = t.text.trimmed();
            if (!caption.endsWith(u':'))
                continue;
            const bool followed = std::any_of(texts.begin(), texts.end(), [&t, &texts, form](const PaintedText& o) {
                if (&o == &t || o.text.trimmed().isEmpty() || o.text.trimmed().endsWith(u':'))
                    return false; // nothing, or the next caption
                const bool sameLine = o.rect.center().y() > t.rect.top() && o.rect.center().y() < t.rect.bottom() &&
                                      o.left >= t.right - 1;
                const bool below = o.rect.top() >= t.rect.bottom() - 1 &&
                                   o.rect.top() < t.rect.bottom() + t.rect.height() * 1.5 && o.left < t.right &&
                                   o.right > t.left;
                const auto captionedOnItsLine = [&texts, &o] {
                    return std::any_of(texts.begin(), texts.end(), [&o](const PaintedText& c) {
                        return &c != &o && c.text.trimmed().endsWith(u':') && c.right <= o.left + 1 &&
                               c.rect.center().y() > o.rect.top() && c.rect.center().y() < o.rect.bottom();
                    });
                };
                return sameLine || (form && below && !captionedOnItsLine());
            });
            if (!followed)
                faults << QStringLiteral("caption without its value: ") + caption;
        }
    }
    faults.removeDuplicates();
    return faults;
}

// A command whose report the demo fills on another day than the one before today (the day of a
// demo visit), or a command or report (by its file's name) the demo leaves without rows or with
// a caption without its value, and why.
struct DemoCase
{
    const char* entry;
    const char* dayOf = nullptr;   // the visit whose admission day the date dialog is given
    bool unfilled = false;         // the report comes out without rows
    std::vector<const char*> blanks{}; // captions the demo has no value for (how their lines end)
    const char* why = nullptr;
};

const DemoCase kDemoCases[] = {
    {"mnuDOADay", "260009B"},
    {"mnuExpiredDay", "260014B"},
    {"mnuSubEmployee_0", "880201B"},
    {"mnuLabMicrobiology", nullptr, true, {}, "the fullest patient has no microbiology result"},
    {"mnuRS", nullptr, true, {}, "the fullest patient has no request to the other departments"},
    {"DataSheet", nullptr, false, {"Discharged:"}, "the fullest patient is still in the ER"},
    {"US00201", nullptr, false, {"Remarks:"}, "the ultrasound result has no remarks"},
    {"CT00201", nullptr, false, {"Remarks:"}, "the CT result has no remarks"},
    {"LabResultPrinting-Tabular",
     nullptr,
     false,
     {"Blood type:"},
     "the chart leaves an ER visit's blood type unset, and the print takes the chart's"},
    {"mnuPatientLedger", nullptr, false, {"Discharged:"}, "the fullest patient is still in the ER"},
    {"mnuLedger", nullptr, false, {"Discharged:"}, "the fullest patient is still in the ER"},
    {"StatementOfAccountPatientsLedgerByDepartment",
     nullptr,
     false,
     {"Billed:"},
     "the fullest patient is still in the ER: neither discharged nor billed"},
    {"RoomingInGuideLines", nullptr, true, {}, "a page of fixed text"},
    {"List_Of_Proccess_Request_New", nullptr, true, {}, "the fullest patient has no processed request"},
    {"Posted Supplies", nullptr, true, {}, "the fullest patient has no supply posted"},
    {"Clinical_Summary",
     nullptr,
     false,
     {"Date discharged:", "Impression:", "History:", "Physical examination:", "Course in the ward:"},
     "the fullest patient is still in the ER, and the demo keeps no impression, history, examination or course "
     "for an ER visit"},
    {"DischargeInstructions_MedicationSheetNew",
     nullptr,
     false,
     {"Discharged:"},
     "the sheet is the draft of a patient not yet discharged"},
    {"AnatomicalDiagram", nullptr, false, {"Findings and marks:"}, "the diagram's findings and marks are drawn in by hand"},
    {"MinorProcedureDataSheet",
     nullptr,
     false,
     {"Procedure done:", "Anesthesia:", "Findings:", "Specimen sent:", "Surgeon:", "Assistant / nurse:"},
     "the sheet's procedure lines are written in by hand"},
};

const DemoCase* DemoCaseOf(const QString& entry)
{
    for (const DemoCase& c : kDemoCases)
        if (entry == QLatin1String(c.entry))
            return &c;
    return nullptr;
}

// The page faults of a report the table above does not explain: a report that comes out without
// rows unless told, a caption without its value unless told (the report's own entry first, then
// its command's; a window's print on a patient the demo fills whole gives its own first).
QStringList FaultsLeft(const reports::ReportDocument& doc, const DemoCase* command, bool commandFirst = false)
{
    SCOPED_TRACE(doc.Name().toStdString());
    const DemoCase* demo = commandFirst ? command : DemoCaseOf(doc.Name());
    if (!demo)
        demo = command;
    // A report of the window's values alone has no rows to read.
    if (doc.Data().main.def->source.kind != reports::DataSource::Kind::None) {
        EXPECT_EQ(doc.Data().main.rows.isEmpty(), demo && demo->unfilled);
    }
    QStringList faults = PageFaults(doc);
    for (const char* caption : demo ? demo->blanks : std::vector<const char*>()) {
        // The caption ends its line: what stands before it on the line may change.
        const auto blank = std::find_if(faults.begin(), faults.end(), [caption](const QString& f) {
            return f.startsWith(QStringLiteral("caption without its value: ")) && f.endsWith(QLatin1String(caption));
        });
        EXPECT_NE(blank, faults.end()) << caption << ": " << demo->why;
        if (blank != faults.end())
            faults.erase(blank);
    }
    return faults;
}

// A dialog answered: the user's validation by the demo's nurse (with a reason where one is
// asked), a code search on its first row,
// the lab forms' reprint on the last exam, a period with the demo's dates (the last two months, the day, its month, its year, the
// first shift or the first place).
int AnswerPeriod(QDialog* d, QDate day)
{
    if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
        foundation::G().ValidatedUserID = QStringLiteral("N1001");
        foundation::G().ValidatedUserName = QStringLiteral("DALISAY, MARICEL RAMOS");
        foundation::G().ValidationReason = QStringLiteral("WRONG ITEM");
        return int(QDialog::Accepted);
    }
    if (auto* search = qobject_cast<suite::frmCodeSearch*>(d)) {
        // The list as the typed text found it: Tab to it, Enter on its first row.
        d->show();
        QApplication::setActiveWindow(d);
        return keywalk::FirstFoundByKeys(*search);
    }
    if (d->objectName() == u"frmReprintLabForm") {
        // Up from the empty row to the last exam, then Reprint with the space bar.
        QTest::keyClick(d->findChild<ui::FlexGrid*>(), Qt::Key_Up);
        QTest::keyClick(d->findChild<QPushButton*>(QStringLiteral("cmdOption_0")), Qt::Key_Space);
        return int(QDialog::Rejected);
    }
    const QDate today = QDate::currentDate();
    const bool range = d->findChild<QDateTimeEdit*>(QStringLiteral("dtpTo")) != nullptr;
    for (const char* edit : {"dtpFrom", "dtpDate", "dtpMonth", "dtpYear"})
        if (auto* e = d->findChild<QDateTimeEdit*>(QString::fromLatin1(edit)))
            e->setDate(range ? today.addDays(-60) : day);
    if (auto* e = d->findChild<QDateTimeEdit*>(QStringLiteral("dtpTo")))
        e->setDate(today);
    for (const char* option : {"Option1_0", "optLocations_0"})
        if (auto* o = d->findChild<QRadioButton*>(QString::fromLatin1(option)))
            o->setChecked(true);
    for (const char* button : {"cmdOption_0", "Command1_0", "cmdBtn_0"})
        if (auto* b = d->findChild<QPushButton*>(QString::fromLatin1(button))) {
            b->click();
            break;
        }
    return d->result();
}

// The site a row holds at: its own, the demo's (none) for "!KUD" and for a row without one.
QString SiteOf(const ReportRow& row)
{
    if (!row.site || row.site[0] == '!')
        return QString();
    return QString::fromLatin1(row.site);
}

// The patient list in the main window, its row of the visit (the fullest patient's unless
// told) reached with the arrow keys.
// The patient list in the main window, its row of the visit reached with the arrow keys.
bool ChooseThePatient(shell::mdiERMenu& window, const QString& visit)
{
    window.resize(1366, 698);
    window.show();
    window.activateWindow();
    window.Polls().Timer1_Timer(); // the start-up tick: the splash, then the list
    auto* list = qobject_cast<registration::frmSearch*>(window.PatientList());
    if (!list)
        return false;
    ui::FlexGrid& grid = *Find<ui::FlexGrid>(*list, QStringLiteral("mshflexList"));
    grid.setFocus();
    grid.SetRow(1);
    for (int i = 0; i < grid.Rows() && grid.TextMatrix(grid.Row(), 2) != visit; ++i)
        QTest::keyClick(&grid, Qt::Key_Down);
    return foundation::Patient().IdNum().trimmed() == visit;
}

// The fullest patient's low hemoglobin marked abnormal and his high white count a panic value, so
// that a result's mark is read beside the results that have none.
void MarkTheFullestPatientsResults(TestDb& db)
{
    db.Exec(QStringLiteral("UPDATE LABORATORY..tbLabResults SET IsAbnormal = 1 WHERE IDNum = ? AND Exam = 'HEMOGLOBIN' "
                           "AND Result = '118'"),
            {QString::fromLatin1(kVisit)});
    db.Exec(QStringLiteral("UPDATE LABORATORY..tbLabResults SET IsAbnormal = 1, IsPanic = 1 WHERE IDNum = ? AND Exam = "
                           "'WBC COUNT' AND Result = '12.4'"),
            {QString::fromLatin1(kVisit)});
}

class EveryReportPrinted : public shelltest::DemoShift, public ::testing::WithParamInterface<int>
{
protected:
    void TearDown() override
    {
        shell::SetShowReportHook({});
        CloseAllWindows();
        main.reset();
        DemoShift::TearDown();
    }

    // The fullest patient's row unless told.
    static bool ChooseThePatient(shell::mdiERMenu& window, const QString& visit = QString::fromLatin1(kVisit))
    {
        return every_report_printed::ChooseThePatient(window, visit);
    }

    // The main window started by the demo's administrator, the fullest patient chosen, every
    // report caught as it would be shown, every period dialog answered with the day before today
    // unless the table gives another.
    void Start()
    {
        TellPairsApart();
        AnswerFirstLogIn();
        main = std::make_unique<shell::mdiERMenu>();
        ASSERT_EQ(main->Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        ASSERT_TRUE(ChooseThePatient(*main));
        shell::SetShowReportHook([this](const shell::ShownReport& s) { shown << s; });
        AnswerPeriods();
    }

    // Values that two columns or captions could hold alike on the demo, set apart on the rows the
    // prints read, so that a swap of the two shows: the LOA and the HMO approval numbers of the
    // day's visits on an account; in the first shift of the day before, a visit still in the ER and a
    // discharged visit of an old patient, so that a day's (and a shift's) patients, its new patients
    // and its discharged differ; a mark on two of the fullest patient's results.
    void TellPairsApart()
    {
        MarkTheFullestPatientsResults(db);
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET LOANum = 'LOA-' || IDNum, HMOApprovalNum = "
                               "'APV-' || IDNum WHERE COALESCE(LOANum, '') = '' AND COALESCE(HMOApprovalNum, '') = '' "
                               "AND COALESCE(AccountNum, '') <> '' AND AccountNum <> HospNum"));
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = NULL WHERE IDNum = (SELECT MIN(o.IDNum) "
                               "FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                               "WHERE o.AdmDate >= datetime('now', 'localtime', '-1 day', 'start of day', '+6 hours') AND o.AdmDate < "
                               "datetime('now', 'localtime', '-1 day', 'start of day', '+14 hours') AND o.DcrDate IS NOT NULL)"));
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OpdType = 'O' WHERE IDNum = (SELECT MAX(o.IDNum) "
                               "FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
                               "WHERE o.AdmDate >= datetime('now', 'localtime', '-1 day', 'start of day', '+6 hours') AND o.AdmDate < "
                               "datetime('now', 'localtime', '-1 day', 'start of day', '+14 hours') AND o.DcrDate IS NOT NULL)"));
    }

    void AnswerPeriods()
    {
        ui::SetModalHook([this](QDialog* d) { return AnswerPeriod(d, day); });
    }

    // The day a visit of the demo came in.
    QDate AdmissionDay(const QString& visit)
    {
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {visit});
        return QDateTime::fromString(rs.Text(QStringLiteral("AdmDate")).left(19), Qt::ISODate).date();
    }

    // Runs the command and reads every page of the `reports` reports it shows.
    void PrintsWhole(const QString& entry, const std::function<void()>& run, int reports = 1)
    {
        const DemoCase* const command = DemoCaseOf(entry);
        day = command && command->dayOf ? AdmissionDay(QString::fromLatin1(command->dayOf))
                                         : QDate::currentDate().addDays(-1);
        ASSERT_TRUE(day.isValid());
        shown.clear();
        box.Clear();
        run();
        ASSERT_EQ(shown.size(), reports) << box.Texts().join(u'|').toStdString();
        EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
        for (const shell::ShownReport& s : std::as_const(shown)) {
            EXPECT_EQ(FaultsLeft(*s.document, command).join(u'\n'), QString());
            // A report file a window prints too reads as stored here as well (the data sheet).
            EXPECT_EQ(window_prints::MisreadValues(*s.document, db.Conn()).toStdString(), "");
            EXPECT_EQ(window_prints::UntoldSwaps(*s.document, db.Conn()).toStdString(), "");
        }
    }

    std::unique_ptr<shell::mdiERMenu> main;
    QList<shell::ShownReport> shown;
    QDate day;
};

// The commands of the report menus, the pop-up menu and the toolbar that print one report
// through the program's table of report rows; a row of a site runs at its site.
TEST_P(EveryReportPrinted, EveryPageIsWholeAndTrue)
{
    Start();
    const std::vector<ReportRow>& rows = shell::AllReportRows();
    int run = 0;
    for (size_t i = static_cast<size_t>(GetParam()); i < rows.size(); i += kParts) {
        const ReportRow& row = rows.at(i);
        const QString entry = QString::fromLatin1(row.entry);
        SCOPED_TRACE(entry.toStdString() + " " + row.file + (row.site ? std::string(" at ") + row.site : ""));
        foundation::G().HospitalClientCode = SiteOf(row);
        ASSERT_EQ(shell::ReportRowFor(entry), &row);
        PrintsWhole(entry, [&] { main->RunCommand(entry); });
        ++run;
    }
    EXPECT_GT(run, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryReportPrinted, ::testing::Range(0, kParts));

// The report commands with steps of their own: the ledgers, the data sheet, the rooming-in
// forms, the census by shift, the stock monitoring, the lab forms' reprint and the other reports'
// launcher.
TEST_F(EveryReportPrinted, CommandsWithStepsOfTheirOwnPrintWhole)
{
    Start();
    const struct
    {
        const char* entry;
        int reports;
    } commands[] = {{"mnuPatientLedger", 1},
                    {"mnuLedger", 1},
                    {"mnuReprintDsheet", 1},
                    {"mnuAuthorityRoomingIn", 2},
                    {"mnuCensusByShift", 1},
                    {"mnuPHCSonHand", 1}};
    for (const auto& c : commands) {
        const QString entry = QString::fromLatin1(c.entry);
        SCOPED_TRACE(c.entry);
        PrintsWhole(entry, [&] { main->RunCommand(entry); }, c.reports);
    }
    // The lab forms' reprint, for the patient whose lab requests the demo holds.
    ASSERT_TRUE(ChooseThePatient(*main, QStringLiteral("240001B")));
    AnswerPeriods();
    PrintsWhole(QStringLiteral("mnuReprintLab"), [&] { main->RunCommand(QStringLiteral("mnuReprintLab")); }, 2);
    // The trauma sheet, printed as its report at HOPRA.
    ASSERT_TRUE(ChooseThePatient(*main));
    AnswerPeriods();
    const QString site = std::exchange(foundation::G().HospitalClientCode, QStringLiteral("HOPRA"));
    PrintsWhole(QStringLiteral("mnuTrauma"), [&] { main->RunCommand(QStringLiteral("mnuTrauma")); });
    foundation::G().HospitalClientCode = site;
    // The launcher of the other reports closes with the report it opens: opened again for each.
    for (int button = 0; button < 3; ++button) {
        SCOPED_TRACE(button);
        PrintsWhole(QStringLiteral("mnuVarMenu"), [&] {
            main->RunCommand(QStringLiteral("mnuVarMenu"));
            auto* launcher = main->findChild<shell::frmOtherReports*>();
            ASSERT_TRUE(launcher);
            Find<QPushButton>(*launcher, QStringLiteral("cmdOtherReports_%1").arg(button))->click();
        });
    }
}

// A window's print: the cash assessment's slip of a paid line, reprinted at the keyboard from the
// chart (its footer names who prepared, posted and printed it).
class WindowPrints : public shelltest::DemoShift
{
protected:
    void TearDown() override
    {
        shell::SetShowReportHook({});
        DemoShift::TearDown();
    }

    // The program started, every report caught as it would be shown, the visit's chart opened
    // from the patient list by keys, every dialog answered.
    QPointer<chart::frmFinal> ChartOf(shell::mdiERMenu& window, const QString& visit)
    {
        Start(window);
        shell::SetShowReportHook([this](const shell::ShownReport& s) { shown << s; });
        ui::SetModalHook([](QDialog* d) {
            return keywalk::PlayModal(d, [](QDialog* dialog) {
                return AnswerPeriod(dialog, QDate::currentDate().addDays(-1));
            });
        });
        return ChartByKeys(window, visit);
    }

    // The visit's membership and admission type, which a slip's head prints side by side, set apart.
    void GiveMembershipAndAdmissionType(const char* visit)
    {
        db.Conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET MedicareType = 'NE', AdmType = "
                                         "'EMERGENCY' WHERE IDNum = ?"),
                          {QString::fromLatin1(visit)});
    }

    // The program started, the main window in front, its dialogs answered: the requesting doctor
    // with the demo's first doctor, the receivables' search with the fullest patient's account.
    void StartAtMainWindow(shell::mdiERMenu& window)
    {
        Start(window);
        shell::SetShowReportHook([this](const shell::ShownReport& s) { shown << s; });
        ui::SetModalHook([](QDialog* d) {
            return keywalk::PlayModal(d, [](QDialog* dialog) {
                using namespace keywalk;
                dialog->show();
                QApplication::setActiveWindow(dialog);
                if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(dialog)) {
                    doctor->txtRequestingDoctor_1->setText(QStringLiteral("D0101"));
                    doctor->txtRequestingDoctor_0->setText(QStringLiteral("SALVADOR, ERNESTO"));
                    if (TabTo(doctor->cmdOk))
                        QTest::keyClick(doctor->cmdOk, Qt::Key_Space);
                    return dialog->result();
                }
                if (auto* search = qobject_cast<charges::frmSearchRecievable*>(dialog)) {
                    if (!TabTo(search->txtSearch[2]))
                        return int(QDialog::Rejected);
                    TypeEnter(QStringLiteral("2400202"));
                    if (!TabTo(search->mshflexList))
                        return int(QDialog::Rejected);
                    QTest::keyClick(search->mshflexList, Qt::Key_Return);
                    return dialog->result();
                }
                return AnswerPeriod(dialog, QDate::currentDate().addDays(-1));
            });
        });
    }

    // The window a chart button opened, in front with the keys.
    static bool InFront(QWidget* window)
    {
        return awaited::TakesTheFront(*window);
    }

    // The faults the table does not explain on the one report the last action showed, each
    // caption that does not carry the stored value it names, and each two captions that hold one
    // value on the demo.
    // `given` names the rows of a page that prints none of their keys.
    QString PrintedFaults(const DemoCase* demo = nullptr, bool demoFirst = false, const QString& given = {})
    {
        if (shown.size() != 1)
            return QStringLiteral("%1 reports shown: ").arg(shown.size()) + box.Texts().join(u'|');
        QStringList faults = FaultsLeft(*shown.first().document, demo, demoFirst);
        if (const QString misread = window_prints::MisreadValues(*shown.first().document, db.Conn(), given);
            !misread.isEmpty())
            faults << misread;
        if (const QString same = window_prints::UntoldSwaps(*shown.first().document, db.Conn(), given); !same.isEmpty())
            faults << same;
        return faults.join(u'\n');
    }

    QList<shell::ShownReport> shown;
};

TEST_F(WindowPrints, TheAssessmentSlipPrintsWhole)
{
    using namespace keywalk;
    shell::mdiERMenu window;
    GiveMembershipAndAdmissionType("240003B");
    // The slip's save named its requesting doctor, and no remarks.
    db.Conn().execute(QStringLiteral("UPDATE BILLING..tbCashAssessment SET RequestDocName = 'SALVADOR, ERNESTO' WHERE "
                                     "AssessNum = 'ER2991'"));
    QPointer<chart::frmFinal> chart = ChartOf(window, QStringLiteral("240003B"));
    ASSERT_TRUE(chart);
    Press(chart->cmdNextPatient[7]); // "CASH Assessment Entry"
    auto* cash = window.findChild<charges::frmCashAssessment*>();
    ASSERT_TRUE(cash) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(InFront(cash));
    ASSERT_TRUE(ChooseLine(*cash->mshflexList, charges::CashListCol::Status, QStringLiteral("OR-778812")));
    ASSERT_TRUE(TabTo(cash->cmdOption[0]));
    Key(Qt::Key_Return);
    EXPECT_EQ(PrintedFaults(), QString());
    ASSERT_EQ(shown.size(), 1);
    const QString words = PrintedWords(*shown.first().document);
    EXPECT_TRUE(words.contains(QStringLiteral("Printed by: DALISAY, MARICEL RAMOS"))) << words.toStdString();
    window.close();
}

// The cash credit memo of a paid receipt (the demo's receipt OR-778812 of 240003B): its two items
// chosen, saved and printed, then printed again from the memo's menu.
TEST_F(WindowPrints, TheCashCreditMemoAndItsReprintPrintWhole)
{
    using namespace keywalk;
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QStringLiteral("240003B"));
    ASSERT_TRUE(chart);
    QStringList printed;
    ui::SetModalHook([this, &printed](QDialog* d) {
        return PlayModal(d, [this, &printed](QDialog* dialog) {
            auto* cm = qobject_cast<charges::frmCashCM*>(dialog);
            if (!cm)
                return AnswerPeriod(dialog, QDate::currentDate().addDays(-1));
            dialog->show();
            QApplication::setActiveWindow(dialog);
            for (const char* item : {"5914", "M001"})
                for (int r = 1; r < cm->mshFlexCashCM->Rows(); ++r)
                    if (cm->mshFlexCashCM->TextMatrix(r, charges::CashCMCol::ItemCode) == QLatin1String(item))
                        cm->mshFlexCashCM_Click(r);
            shown.clear();
            Press(cm->lblExit[1]); // Save/Print
            printed << PrintedFaults();
            for (int r = 1; r < cm->mshFlexCashCM->Rows(); ++r)
                if (cm->mshFlexCashCM->TextMatrix(r, charges::CashCMCol::ItemCode) == u"M001")
                    cm->mshFlexCashCM->setCurrentCell(r, 1);
            shown.clear();
            cm->mnuReprintCM->trigger();
            printed << PrintedFaults();
            return int(QDialog::Rejected);
        });
    });
    Press(chart->cmdNextPatient[7]); // "CASH Assessment Entry"
    auto* cash = window.findChild<charges::frmCashAssessment*>();
    ASSERT_TRUE(cash) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(InFront(cash));
    ASSERT_TRUE(ChooseLine(*cash->mshflexList, charges::CashListCol::Status, QStringLiteral("OR-778812")));
    ASSERT_TRUE(cash->cmdCashCM->isEnabled());
    Press(cash->cmdCashCM);
    EXPECT_EQ(printed.join(u'\n').toStdString(), "\n") << box.Texts().join(u'|').toStdString();
    window.close();
}

// The charge slip of a medicine posted for the fullest patient, saved with Alt+S on the preprinted
// form, and its reprint from the posted charges on blank paper.
TEST_F(WindowPrints, TheChargeSlipAndItsReprintPrintWhole)
{
    using namespace keywalk;
    shell::mdiERMenu window;
    GiveMembershipAndAdmissionType(kVisit);
    QPointer<chart::frmFinal> chart = ChartOf(window, QString::fromLatin1(kVisit));
    ASSERT_TRUE(chart);
    Press(chart->cmdNextPatient[5]); // "Post Charges"
    auto* charge = window.findChild<charges::frmCharge*>();
    ASSERT_TRUE(charge) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(InFront(charge));
    ASSERT_EQ(QApplication::focusWidget(), charge->txtEntry);
    for (const char* typed : {"PH", "PARA", "1"})
        TypeEnter(QString::fromLatin1(typed));
    shown.clear();
    AltKey(Qt::Key_S);
    EXPECT_EQ(PrintedFaults(), QString());

    ASSERT_TRUE(TabTo(charge->mshflexList));
    ASSERT_TRUE(ArrowTo(*charge->mshflexList, 2, QStringLiteral("M001")));
    ASSERT_TRUE(TabTo(charge->cmdOption[0]));
    shown.clear();
    box.Answer(ui::vbNo); // "[NO] Blank Paper"
    Key(Qt::Key_Return);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front().document->Name(), QStringLiteral("Charge_Slip_BlankForm"));
    EXPECT_EQ(PrintedFaults(), QString());
    window.close();
}

// The walk-in's assessment slip saved with Alt+S and printed again from its list.
TEST_F(WindowPrints, TheWalkInSlipAndItsReprintPrintWhole)
{
    using namespace keywalk;
    shell::mdiERMenu window;
    StartAtMainWindow(window);
    AltKey(Qt::Key_A);
    auto* w = window.findChild<charges::frmAssessmentEntry*>();
    ASSERT_TRUE(w) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(InFront(w));
    ASSERT_TRUE(TabTo(w->txtName));
    TypeEnter(QStringLiteral("CRUZ, JUAN"));
    // Two of one fee, so that the amount is not the unit price.
    for (const char* typed : {"ER", "5914", "2"})
        TypeEnter(QString::fromLatin1(typed));
    shown.clear();
    AltKey(Qt::Key_S);
    EXPECT_EQ(PrintedFaults().toStdString(), "");

    ASSERT_TRUE(ChooseLine(*w->mshflexList, charges::WalkListCol::Name, QStringLiteral("CRUZ, JUAN")));
    shown.clear();
    Press(w->cmdOption[0]);
    EXPECT_EQ(PrintedFaults().toStdString(), "");
    window.close();
}

// A receivable's charge slip saved with Alt+S, and a line of it printed again with Alt+P: the
// account has its attending doctor, and the slip names him.
TEST_F(WindowPrints, TheReceivablesSlipAndItsReprintPrintWhole)
{
    const DemoCase whole{"frmRecievable"};
    using namespace keywalk;
    shell::mdiERMenu window;
    StartAtMainWindow(window);
    AltKey(Qt::Key_R);
    auto* w = window.findChild<charges::frmRecievable*>();
    ASSERT_TRUE(w) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(InFront(w));
    AltKey(Qt::Key_H);
    ASSERT_EQ(w->txtID->text(), QStringLiteral("2400202"));
    for (const char* typed : {"ER", "5920", "1"})
        TypeEnter(QString::fromLatin1(typed));
    shown.clear();
    AltKey(Qt::Key_S);
    EXPECT_EQ(PrintedFaults(&whole, true).toStdString(), "");

    ASSERT_TRUE(ChooseLine(*w->mshflexList, 2, QStringLiteral("5920")));
    shown.clear();
    AltKey(Qt::Key_P);
    EXPECT_EQ(PrintedFaults(&whole, true).toStdString(), "");
    window.close();
}

// The pharmacy's prints on the fullest patient's chart: a request form saved and printed (F6),
// printed again from the menu; a return of the nebule posted under a credit memo and its memo
// printed again from the posted list. Each window is walked by keys as it comes up.
TEST_F(WindowPrints, ThePharmacyPrintsPrintWhole)
{
    using namespace keywalk;
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QString::fromLatin1(kVisit));
    ASSERT_TRUE(chart);
    std::map<QString, std::function<int(QDialog*)>> walks;
    QStringList printed; // the windows whose prints were read, in turn
    const auto read = [this, &printed](const QString& printing) {
        SCOPED_TRACE(printing.toStdString());
        EXPECT_EQ(PrintedFaults().toStdString(), "");
        printed << printing;
        shown.clear();
    };
    ui::SetModalHook([&walks](QDialog* d) {
        return PlayModal(d, [&walks](QDialog* dialog) {
            dialog->show();
            QApplication::setActiveWindow(dialog);
            if (const auto walk = walks.find(dialog->objectName()); walk != walks.end())
                return walk->second(dialog);
            if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(dialog))
                return shelltest::DemoShift::DoctorByKeys(*doctor);
            if (auto* list = qobject_cast<suite::frmCodeSearch*>(dialog)) {
                // The issued line of C0995T (the nebule) by the arrows, Enter.
                auto* rows = list->findChild<QTableWidget*>();
                if (!rows || !TabTo(rows) || rows->rowCount() == 0)
                    return int(QDialog::Rejected);
                const auto on = [rows] {
                    const QTableWidgetItem* first = rows->item(rows->currentRow(), 0);
                    return first && first->text().contains(QStringLiteral("C0995T"));
                };
                for (int i = 0; i < rows->rowCount() && !on(); ++i)
                    QTest::keyClick(rows, Qt::Key_Down);
                QTest::keyClick(rows, Qt::Key_Return);
                return dialog->result();
            }
            return AnswerPeriod(dialog, QDate::currentDate().addDays(-1));
        });
    });

    walks[QStringLiteral("frmPHEntry")] = [&](QDialog* d) {
        auto& form = *qobject_cast<pharmacy::frmPHEntry*>(d);
        for (const char* typed : {"PARA", "Q8H", "", "", ""}) {
            QTest::keyClicks(form.txtEntry, QString::fromLatin1(typed));
            QTest::keyClick(form.txtEntry, Qt::Key_Return);
        }
        shown.clear();
        AltKey(Qt::Key_P);
        read(d->objectName());
        return d->result();
    };
    Key(Qt::Key_F6);

    // The menu's button, then the window it opens walked.
    const auto fromMenu = [&](QPushButton* pharmacy::frmPharmacyRequest::*button) {
        walks[QStringLiteral("frmPharmacyRequest")] = [button](QDialog* d) {
            auto& menu = *qobject_cast<pharmacy::frmPharmacyRequest*>(d);
            if (TabTo(menu.*button))
                Key(Qt::Key_Return);
            Key(Qt::Key_Escape);
            return d->result();
        };
        chart->activateWindow();
        AltKey(Qt::Key_P);
    };
    walks[QStringLiteral("frmRequestReprint")] = [&](QDialog* d) {
        auto& reprint = *qobject_cast<pharmacy::frmRequestReprint*>(d);
        if (TabTo(reprint.mshPerTransaction) && reprint.mshPerTransaction->Rows() > 1) {
            Key(Qt::Key_Down); // onto the first request: none is chosen as the list opens
            Key(Qt::Key_Space);
            shown.clear();
            AltKey(Qt::Key_R);
            read(d->objectName());
        }
        Key(Qt::Key_Escape);
        return d->result();
    };
    fromMenu(&pharmacy::frmPharmacyRequest::cmdRequest_4);

    walks[QStringLiteral("frmReturn")] = [&](QDialog* d) {
        auto& form = *qobject_cast<pharmacy::frmReturn*>(d);
        QTest::keyClick(form.txtEntry, Qt::Key_Return);
        QTest::keyClicks(form.txtEntry, QStringLiteral("1"));
        QTest::keyClick(form.txtEntry, Qt::Key_Return);
        shown.clear();
        AltKey(Qt::Key_P);
        read(d->objectName());
        Press(form.cmdPosted);
        box.Answer(ui::vbYes);
        AltKey(Qt::Key_C);
        return d->result();
    };
    walks[QStringLiteral("frmListPosted")] = [&](QDialog* d) {
        auto& list = *qobject_cast<pharmacy::frmListPosted*>(d);
        if (ChooseLine(*list.flexMSHList, 5, QStringLiteral("Returned")) && TabTo(list.cmdPrint)) {
            shown.clear();
            Key(Qt::Key_Return);
            read(d->objectName());
        }
        Key(Qt::Key_Escape);
        return d->result();
    };
    fromMenu(&pharmacy::frmPharmacyRequest::cmdRequest_3);
    EXPECT_EQ(printed, (QStringList{"frmPHEntry", "frmRequestReprint", "frmReturn", "frmListPosted"}))
        << box.Texts().join(u'|').toStdString();
    window.close();
}

// The discharge sheet of the demo's patient with a draft sheet and home care plan (DIZON,
// 240463B), opened from her chart: the sheet saved and printed, then the plan's page saved and
// printed.
TEST_F(WindowPrints, TheDischargeSheetAndTheHomeCarePlanPrintWhole)
{
    using namespace keywalk;
    for (const char* setting : {"EREnableDischargeMedication", "AllowPrintHCPDraftER"}) {
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {QString::fromLatin1(setting)});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"),
                {QString::fromLatin1(setting)});
    }
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QStringLiteral("240463B"));
    ASSERT_TRUE(chart);
    QStringList printed;
    ui::SetModalHook([this, &printed](QDialog* d) {
        return PlayModal(d, [this, &printed](QDialog* dialog) {
            auto* sheet = qobject_cast<discharge::frmDCRInstructionMedicationSheetNew*>(dialog);
            if (!sheet)
                return AnswerPeriod(dialog, QDate::currentDate().addDays(-1));
            dialog->show();
            QApplication::setActiveWindow(dialog);
            shown.clear();
            if (printed.isEmpty()) {
                Press(sheet->lblExit[1]); // "Save && Print", which closes the sheet
                printed << QStringLiteral("sheet: ") + PrintedFaults();
            } else {
                TabTo(sheet->tabDcr->tabBar());
                Key(Qt::Key_Right);
                Key(Qt::Key_Right); // "Home Care Plan"
                Press(sheet->HomeCarePlan->lblHomeCare[1]); // "Save && Print"
                printed << QStringLiteral("plan: ") + PrintedFaults();
                dialog->reject();
            }
            return dialog->result();
        });
    });
    ASSERT_FALSE(chart->cmdDischargeMedication->isHidden());
    Press(chart->cmdDischargeMedication);
    Press(chart->cmdDischargeMedication);
    EXPECT_EQ(printed.join(u'\n').toStdString(), "sheet: \nplan: ") << box.Texts().join(u'|').toStdString();
    window.close();
}

// The operation record of the fullest patient's repaired hand and its anesthesia record (the
// latter a site's own), from the main menu's clinical operation entry: the record chosen in the index by the arrows and
// Enter, each print button pressed with the space bar.
TEST_F(WindowPrints, TheOperationRecordsPrintWhole)
{
    using namespace keywalk;
    // The anesthesia record is printed at its site only: the operation record there too.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'QARV'"));
    // A record whose second assistant, findings, remarks and other staff all differ, so that a
    // value printed under another's caption shows.
    db.Exec(QStringLiteral(
                "UPDATE STATION..tbORMasterFile SET SurgeonID3 = (SELECT MIN(d.DoctorID) FROM BUILD_FILE..tbCoDoctor d "
                "WHERE d.DoctorID NOT IN (COALESCE(SurgeonID1, ''), COALESCE(SurgeonID2, ''), COALESCE(AnestheID, ''))), "
                "Opfindings = 'Flexor tendon cut, repaired', Remarks = 'Splint for three weeks', "
                "OtherSurgeons = 'ARCEO, LUIS', SNOthers = 'BALTAZAR, NINA', CNOthers = 'CORPUZ, JOY' WHERE IDNUM = ?"),
            {QString::fromLatin1(kVisit)});
    shell::mdiERMenu window;
    StartAtMainWindow(window);
    ASSERT_TRUE(ChooseThePatient(window, QString::fromLatin1(kVisit)));
    QStringList printed;
    ui::SetModalHook([this, &printed](QDialog* d) {
        return PlayModal(d, [this, &printed](QDialog* dialog) {
            dialog->show();
            QApplication::setActiveWindow(dialog);
            if (auto* index = qobject_cast<operating_room::frmPatientIndexOR*>(dialog)) {
                ui::FlexGrid& list = *index->grdAdmissionList;
                const int row = RowHolding(list, QStringLiteral("OR-1001"));
                if (!list.isEnabled() || row < 1)
                    return int(QDialog::Rejected);
                list.setFocus();
                list.SetRow(1);
                for (int i = 1; i < row; ++i)
                    QTest::keyClick(&list, Qt::Key_Down);
                QTest::keyClick(&list, Qt::Key_Return);
                return int(QDialog::Rejected);
            }
            if (auto* record = qobject_cast<operating_room::frmChart*>(dialog)) {
                for (int button : {2, 3}) {
                    shown.clear();
                    Press(record->cmdOption[static_cast<size_t>(button)]);
                    printed << QString::number(button) + QStringLiteral(": ") + PrintedFaults();
                }
                return int(QDialog::Rejected);
            }
            return AnswerPeriod(dialog, QDate::currentDate().addDays(-1));
        });
    });
    window.RunCommand(QStringLiteral("mnuClinOperation"));
    EXPECT_EQ(printed.join(u'\n').toStdString(), "2: \n3: ") << box.Texts().join(u'|').toStdString();
    window.close();
}

// The laboratory request form a send prints: the first laboratory exam of the common exams
// ticked with the space bar on the fullest patient's chart, Save pressed with the space bar, the
// requesting doctor and the sign-in answered.
TEST_F(WindowPrints, TheLabRequestFormOfASendPrintsWhole)
{
    using namespace keywalk;
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QString::fromLatin1(kVisit));
    ASSERT_TRUE(chart);
    ui::SetModalHook([](QDialog* d) {
        return PlayModal(d, [](QDialog* dialog) {
            if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(dialog)) {
                dialog->show();
                QApplication::setActiveWindow(dialog);
                return shelltest::DemoShift::DoctorByKeys(*doctor);
            }
            return AnswerPeriod(dialog, QDate::currentDate().addDays(-1));
        });
    });
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::SendRequests);
    QListWidget* exams = chart->lstListLaboratory;
    ASSERT_GT(exams->count(), 0);
    exams->setFocus();
    exams->setCurrentRow(0);
    QTest::keyClick(exams, Qt::Key_Space);
    ASSERT_EQ(exams->item(0)->checkState(), Qt::Checked) << exams->item(0)->text().toStdString();
    QApplication::processEvents(); // the tick is taken after the list's own signal
    shown.clear();
    box.Clear();
    Press(chart->cmdSave);
    EXPECT_EQ(PrintedFaults().toStdString(), "");
    window.close();
}

// The site's reprint of a laboratory request form (QARV), from the chart of the patient whose
// laboratory exams the demo posted (ESPIRITU, 240001B; the fullest patient has none): the first
// charge slip of the list reached by the arrows, Reprint pressed with the space bar. The form goes
// straight to the printer, naming the user who reprints it.
TEST_F(WindowPrints, TheSitesLabFormReprintPrintsWhole)
{
    using namespace keywalk;
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'QARV'"));
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QStringLiteral("240001B"));
    ASSERT_TRUE(chart);
    QStringList printed;
    ui::SetModalHook([this, &printed](QDialog* d) {
        return PlayModal(d, [this, &printed](QDialog* dialog) {
            auto* reprint = qobject_cast<chart::frmReprintLabFormQARV*>(dialog);
            if (!reprint)
                return AnswerPeriod(dialog, QDate::currentDate().addDays(-1));
            dialog->show();
            QApplication::setActiveWindow(dialog);
            ui::FlexGrid& list = *reprint->mshflexLabList;
            list.setFocus();
            list.SetRow(1);
            QTest::keyClick(&list, Qt::Key_Down);
            QTest::keyClick(&list, Qt::Key_Up);
            shown.clear();
            reprint->cmdOption[0]->setFocus();
            QTest::keyClick(reprint->cmdOption[0], Qt::Key_Space);
            // One form a laboratory section of the slip.
            printed << QString::number(shown.size());
            for (const shell::ShownReport& s : std::as_const(shown)) {
                QStringList faults = FaultsLeft(*s.document, nullptr);
                faults << window_prints::MisreadValues(*s.document, db.Conn());
                printed << faults.join(u'\n').trimmed();
            }
            return int(QDialog::Rejected);
        });
    });
    ASSERT_FALSE(chart->cmdNextPatient[11]->isHidden());
    Press(chart->cmdNextPatient[11]);
    EXPECT_EQ(printed.join(u'|').toStdString(), "2||") << box.Texts().join(u'|').toStdString();
    window.close();
}

// The pathology request forms (cytology, then surgical) from the fullest patient's chart: the
// form's kind chosen by the arrows, each clinical box typed, Save pressed with the space bar.
TEST_F(WindowPrints, ThePathologyRequestFormsPrintWhole)
{
    using namespace keywalk;
    db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'EnableCytologyButton'"));
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES "
                           "('EnableCytologyButton', '1', '1')"));
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QString::fromLatin1(kVisit));
    ASSERT_TRUE(chart);
    QStringList printed;
    QStringList rooms; // the room each form prints
    int kind = 0;
    ui::SetModalHook([this, &printed, &rooms, &kind](QDialog* d) {
        return PlayModal(d, [this, &printed, &rooms, &kind](QDialog* dialog) {
            auto* form = qobject_cast<chart::frmCytology*>(dialog);
            if (!form)
                return AnswerPeriod(dialog, QDate::currentDate().addDays(-1));
            dialog->show();
            QApplication::setActiveWindow(dialog);
            form->cboFormType->setFocus();
            for (int i = 0; i < kind; ++i)
                QTest::keyClick(form->cboFormType, Qt::Key_Down);
            // Each box a text of its own, so that one printed under another's heading shows.
            int written = 0;
            for (QPlainTextEdit* clinical : dialog->findChildren<QPlainTextEdit*>())
                if (clinical->isVisible() && clinical->isEnabled() && !clinical->isReadOnly()) {
                    clinical->setFocus();
                    QTest::keyClicks(clinical, QStringLiteral("AS WRITTEN BY THE DOCTOR IN BOX %1").arg(++written));
                }
            shown.clear();
            Press(form->cmdSave);
            printed << QString::number(kind) + QStringLiteral(": ") + PrintedFaults();
            if (shown.size() == 1)
                rooms << printed::ValuesAfter(*shown.first().document, QStringLiteral("Room:"));
            return int(QDialog::Rejected);
        });
    });
    ASSERT_FALSE(chart->cmdNextPatient[9]->isHidden());
    for (kind = 0; kind < 2; ++kind)
        Press(chart->cmdNextPatient[9]);
    EXPECT_EQ(printed.join(u'\n').toStdString(), "0: \n1: ") << box.Texts().join(u'|').toStdString();
    // The room as the chart's header shows it.
    EXPECT_EQ(rooms, QStringList(2, chart->txtRoom->text().trimmed()));
    EXPECT_EQ(chart->txtRoom->text().trimmed(), QStringLiteral("ER/OPD"));
    window.close();
}

// The chart's station reports of the given types (all without), each reached in its list by the
// arrow keys and run by Enter, each page read.
void PrintStationReports(chart::frmFinal& chart, const QStringList& types,
                         const std::function<QString()>& printedFaults, const std::function<void()>& clear)
{
    chart.tabSSTab1->setCurrentIndex(chart::frmFinal::RequestStatus);
    ui::FlexGrid& list = *chart.requestStatus()->ReportList();
    ASSERT_GE(list.Rows(), 9);
    for (int r = 1; r < list.Rows(); ++r) {
        if (!types.isEmpty() && !types.contains(list.TextMatrix(r, 1)))
            continue;
        const QString name = list.TextMatrix(r, 3);
        SCOPED_TRACE(name.toStdString());
        clear();
        list.setFocus();
        list.SetRow(1);
        list.SetCol(3); // the report's name: the columns before it are hidden
        for (int i = 1; i < r; ++i)
            QTest::keyClick(&list, Qt::Key_Down);
        ASSERT_EQ(list.Row(), r);
        QTest::keyClick(&list, Qt::Key_Return);
        EXPECT_EQ(printedFaults(), QString());
    }
}

// The chart's station reports on the fullest patient's chart.
TEST_F(WindowPrints, TheChartsStationReportsPrintWhole)
{
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QString::fromLatin1(kVisit));
    ASSERT_TRUE(chart);
    PrintStationReports(*chart, {}, [this] { return PrintedFaults(); }, [this] { shown.clear(); box.Clear(); });
    window.close();
}

// The station reports of one visit on the chart of the patient whose requests, processed requests
// and posted supplies the demo keeps (ESPIRITU, 240001B; the fullest patient has none yet): the
// posted items and processed requests, then at QARV its requests and orders and the station's
// processed requests of a period, as that site prints them.
TEST_F(WindowPrints, TheVisitsStationReportsPrintWhole)
{
    const DemoCase whole{"240001B"};
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QStringLiteral("240001B"));
    ASSERT_TRUE(chart);
    const auto faults = [this, &whole] { return PrintedFaults(&whole, true); };
    const auto clear = [this] {
        shown.clear();
        box.Clear();
    };
    PrintStationReports(*chart, {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}, faults, clear);
    foundation::G().HospitalClientCode = QStringLiteral("QARV");
    PrintStationReports(*chart, {QStringLiteral("3"), QStringLiteral("6")}, faults, clear);
    window.close();
}

// The statement of account of the fullest patient, F11 on his chart: his ER fee and a doctor's
// professional fee posted beside the nebule, so that the hospital bill (which leaves the fee out)
// and the professional fees each list lines of their own.
TEST_F(WindowPrints, TheStatementOfAccountPrintsWhole)
{
    using namespace keywalk;
    db.Exec(QStringLiteral(
        "INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Description, RevenueID, Quantity, Amount, "
        "TransDate, Status, UserID, PatientKind, DrCr, RoomID, StationID, RequestDocID, Refnum, ARCode, PackageID, MarkUp, "
        "RecordStatus) VALUES ('10002', '240002B', '5914', 'EMERGENCY ROOM FEE', 'ER', 1, 300, datetime('now', "
        "'localtime', '-90 minutes'), 'X', 'N1001', 'O', 'D', 'ER/OPD', 'ER', ' ', 'C9001T', 'AR-ER', '', 0, ''), "
        "('10002', '240002B', 'D0102', 'MONTEMAYOR, CECILIA', 'MD', 1, 800, datetime('now', 'localtime', '-80 minutes'), "
        "'X', 'N1001', 'O', 'D', 'ER/OPD', 'ER', 'D0102', 'C9001T', 'AR-MD', '', 0, '')"));
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QString::fromLatin1(kVisit));
    ASSERT_TRUE(chart);
    shown.clear();
    Key(Qt::Key_F11);
    EXPECT_EQ(PrintedFaults().toStdString(), "") << box.Texts().join(u'|').toStdString();
    window.close();
}

// The chart's result prints of the fullest patient: each result chosen in its list, its button
// pressed with the space bar.
TEST_F(WindowPrints, TheChartsResultPrintsPrintWhole)
{
    using chart::ResultsTab;
    MarkTheFullestPatientsResults(db);
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QString::fromLatin1(kVisit));
    ASSERT_TRUE(chart);
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::ViewResults);
    ResultsTab& results = *chart->results();
    const auto press = [&](int page, ui::FlexGrid* list, const char* key, QPushButton* button) {
        SCOPED_TRACE(key ? key : button->text().toStdString());
        shown.clear();
        box.Clear();
        chart->tabSSTab2->setCurrentIndex(page);
        if (key) {
            list->setFocus();
            list->SetRow(RowHolding(*list, QString::fromLatin1(key)));
            emit list->Click();
        }
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(PrintedFaults(key ? DemoCaseOf(QString::fromLatin1(key)) : nullptr), QString());
    };
    const struct
    {
        int page;
        const char* request;
    } radiology[] = {{ResultsTab::Xray, "XR00201"}, {ResultsTab::Ultrasound, "US00201"}, {ResultsTab::CT, "CT00201"}};
    for (const auto& r : radiology) {
        chart->tabSSTab2->setCurrentIndex(r.page);
        chart::RadiologyPage& page = *results.Radiology(r.page);
        press(r.page, page.List(), r.request, page.ViewButton());
        // The result names who printed it, as the other prints do: the user signed in.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(printed::ValuesAfter(*shown.first().document, QStringLiteral("Printed by:")),
                  QStringList{QStringLiteral("SANTOS, ROSA")})
            << r.request;
    }
    chart->tabSSTab2->setCurrentIndex(ResultsTab::Heart);
    for (const char* heart : {"HS201", "HS202"})
        press(ResultsTab::Heart, results.HeartPage()->List(), heart, results.HeartPage()->ViewButton());
    chart->tabSSTab2->setCurrentIndex(ResultsTab::Laboratory);
    press(ResultsTab::Laboratory, nullptr, nullptr, results.Lab()->PrintButton());
    // The results of one exam's request, and of the charge slip of a result clicked.
    for (int view : {0, 1}) {
        press(ResultsTab::Laboratory, results.Lab()->List(), "CREATININE", results.Lab()->ViewButton(view));
        ASSERT_EQ(shown.size(), 1) << view;
        EXPECT_EQ(shown.first().document->Name(), QStringLiteral("LabResultViewer"));
    }
    window.close();
}

// The laboratory's tabular print with the historical setting on: the nurse gives the period in
// the date dialog, and the page prints the patient's results of the period by section, then by
// examination, his earlier visit's among them, each subreport's lines read by its own entry.
TEST_F(WindowPrints, TheHistoricalLaboratoryPrintReadsEachSubreport)
{
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = 'HistoricalUseLabFormat'"));
    MarkTheFullestPatientsResults(db);
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QString::fromLatin1(kVisit));
    ASSERT_TRUE(chart);
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::ViewResults);
    chart->tabSSTab2->setCurrentIndex(chart::ResultsTab::Laboratory);
    QPushButton* print = chart->results()->Lab()->PrintButton();
    shown.clear();
    print->setFocus();
    QTest::keyClick(print, Qt::Key_Space);
    EXPECT_EQ(PrintedFaults().toStdString(), "");
    ASSERT_EQ(shown.size(), 1);
    const std::vector<window_prints::PrintedBody> bodies = window_prints::BodiesOf(*shown.first().document, QString());
    ASSERT_EQ(bodies.size(), 3u);
    for (const window_prints::PrintedBody& body : bodies) {
        // The earlier visit's blood sugar stands among the lines of each.
        QStringList results;
        for (const QStringList& line : window_prints::PrintedLinesOf(body))
            results << line.value(2);
        EXPECT_TRUE(results.contains(QStringLiteral("101"))) << body.print->file.toStdString() << ": "
                                                              << results.join(u',').toStdString();
    }
    window.close();
}

// The results of the ancillary departments on the fullest patient's chart: each result chosen in
// its list, its View pressed with the space bar (or, for the laboratory's trend, Enter on the
// exam), each report it shows read against the stored row.
// A site that prints its own forms, or a setting that chooses the print, is the hospital's own
// before the program starts.
struct ResultPrintCase
{
    const char* name;
    const char* site;    // the site, or none for the demo's
    const char* setting; // a setting turned on first, or none
    int page;
    struct Row
    {
        const char* key;                // what the result's line of the list reads
        std::vector<const char*> files; // the reports its View shows, in order
    };
    std::vector<Row> rows;
    // The rows the print is to tell apart, set before the chart opens.
    void (*prepare)(db::Connection& conn) = nullptr;
};

void PrintTo(const ResultPrintCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResultPrints : public WindowPrints, public ::testing::WithParamInterface<ResultPrintCase>
{
};

TEST_P(ResultPrints, ReadAsStored)
{
    using chart::ResultsTab;
    const ResultPrintCase& c = GetParam();
    if (c.prepare)
        c.prepare(db.Conn());
    if (c.setting)
        db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = ?"),
                {QString::fromLatin1(c.setting)});
    if (c.site)
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"),
                {QString::fromLatin1(c.site)});
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QString::fromLatin1(kVisit));
    ASSERT_TRUE(chart);
    if (c.site) {
        ASSERT_EQ(foundation::G().HospitalClientCode, QLatin1String(c.site));
    }
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::ViewResults);
    ResultsTab& results = *chart->results();
    chart->tabSSTab2->setCurrentIndex(c.page);
    // The laboratory's trend graph is asked for with Enter on an exam of the tabular layout.
    const bool graph = c.page == ResultsTab::Laboratory;
    if (graph) {
        results.Lab()->TabularButton()->setFocus();
        QTest::keyClick(results.Lab()->TabularButton(), Qt::Key_Space);
    }
    ui::FlexGrid* list = c.page == ResultsTab::Heart       ? results.HeartPage()->List()
                         : c.page == ResultsTab::Pulmonary ? results.PulmoPage()->List()
                         : graph                           ? results.Lab()->Tabular()
                                                           : results.NeuroPage()->List();
    QPushButton* view = c.page == ResultsTab::Heart       ? results.HeartPage()->ViewButton()
                        : c.page == ResultsTab::Pulmonary ? results.PulmoPage()->ViewButton()
                        : graph                           ? nullptr
                                                          : results.NeuroPage()->ViewButton();
    for (const ResultPrintCase::Row& row : c.rows) {
        SCOPED_TRACE(row.key);
        shown.clear();
        box.Clear();
        list->setFocus();
        const int line = RowHolding(*list, QString::fromLatin1(row.key));
        ASSERT_GT(line, 0);
        list->SetRow(line);
        if (graph) {
            box.Answer(ui::vbYes);
            QTest::keyClick(list, Qt::Key_Return);
            EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("View Graph?")});
        } else {
            emit list->Click();
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Space);
            EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
        }
        ASSERT_EQ(shown.size(), static_cast<qsizetype>(row.files.size()));
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const reports::ReportDocument& page = *shown.at(i).document;
            const QString file = QString::fromLatin1(row.files.at(static_cast<size_t>(i)));
            EXPECT_EQ(page.Name().toLower(), window_prints::BaseName(file));
            // The table reads the page: a print it does not know would pass unread.
            EXPECT_NE(window_prints::WindowPrintOf(page.Name()), nullptr) << file.toStdString();
            QStringList faults = FaultsLeft(page, nullptr);
            if (const QString misread = window_prints::MisreadValues(page, db.Conn()); !misread.isEmpty())
                faults << misread;
            EXPECT_EQ(faults.join(u'\n').toStdString(), "") << file.toStdString();
            if (graph) {
                // The trend is the chosen exam's, on each of its lines (a date, then the exam).
                static const QRegularExpression trendLine(QStringLiteral("\\n\\d\\d/\\d\\d/\\d{4} \\d[^\\n]*\\n([^\\n]*)"));
                QStringList exams;
                for (const QRegularExpressionMatch& m : trendLine.globalMatch(PrintedLines(page).join(u'\n')))
                    exams << m.captured(1);
                EXPECT_GT(exams.size(), 1);
                EXPECT_EQ(exams, QStringList(exams.size(), QString::fromLatin1(row.key).trimmed()));
            }
        }
    }
    window.close();
}

INSTANTIATE_TEST_SUITE_P(
    Chart,
    ResultPrints,
    ::testing::Values(
        ResultPrintCase{"HeartStationForms",
                        nullptr,
                        nullptr,
                        chart::ResultsTab::Heart,
                        {{"HS221", {"AbdominalAorta2.rpt"}},
                         {"HS222", {"Carotid.rpt", "Carotid2.rpt"}},
                         {"HS223", {"ArterialLower.rpt", "ArterialLower2.rpt"}},
                         {"HS224", {"ArterialUpper.rpt", "ArterialUpper2.rpt"}},
                         {"HS229", {"Carotid.rpt", "Carotid2.rpt"}},
                         {"HS230", {"RenalArtery.rpt"}},
                         {"HS231", {"Transcranial.rpt"}},
                         {"HS232", {"Exam_Hemodynamic.rpt"}},
                         {"HS233", {"VenousUpper.rpt"}},
                         {"HS234", {"VenousLower.rpt"}}}},
        ResultPrintCase{"HeartStationRenalFormAtTELQ",
                        "TELQ",
                        nullptr,
                        chart::ResultsTab::Heart,
                        {{"HS230", {"RenalArtery1.rpt"}}}},
        ResultPrintCase{"HeartStationViewerAtQARV",
                        "QARV",
                        nullptr,
                        chart::ResultsTab::Heart,
                        {{"HS202", {"ResultECHO.rpt"}},
                         {"HS223", {"ResultECG.rpt"}},
                         {"HS225", {"ResultTreadMill_Bruce.rpt"}},
                         {"HS226", {"ResultTreadMill_ModBruce.rpt"}},
                         {"HS227", {"ResultTreadMill_LowPerf.rpt"}},
                         {"HS228", {"ResultTreadMill_Elderly.rpt"}},
                         {"HS229", {"ResultDobutamine.rpt"}},
                         {"HS230", {"ResultHOLTER.rpt"}},
                         {"HS231", {"ResultVenousLower.rpt"}},
                         {"HS201", {"ResultArterialLower.rpt"}},
                         {"HS233", {"ResultCarotid.rpt"}},
                         {"HS234", {"ResultStressEcho.rpt"}}}},
        ResultPrintCase{"Pulmonary",
                        nullptr,
                        nullptr,
                        chart::ResultsTab::Pulmonary,
                        {{"PU201", {"Pulmo_PrintResult.RPT"}}}},
        ResultPrintCase{"PulmonaryAbgForm",
                        nullptr,
                        "EnablePulmoResultPrint",
                        chart::ResultsTab::Pulmonary,
                        {{"PU201", {"ABGResult.Rpt"}}}},
        ResultPrintCase{"PulmonaryAtQARV",
                        "QARV",
                        nullptr,
                        chart::ResultsTab::Pulmonary,
                        {{"PU201", {"PulmoResult_ABG_WithNValues.rpt"}}}},
        ResultPrintCase{"NeurologyAtQARV",
                        "QARV",
                        nullptr,
                        chart::ResultsTab::Neurology,
                        {{"EEG-201", {"EEGReport.Rpt"}}, {"EMG-202", {"EMG-NCVReport.Rpt"}}},
                        // An electromyography beside the file's nerve conduction reading, each of
                        // its own study and values, so that one printed under the other's study shows.
                        [](db::Connection& conn) {
                            const Unrecorded own; // the test's own row, none of the program's statements
                            conn.execute(QStringLiteral(
                                "INSERT INTO STATION..tbNurseAncillaryResults (Department, RequestNum, IDNum, HospNum, "
                                "ExamCode, ExamName, ResultDate, Interpretation, Section, FileNumber, ReadingData) "
                                "SELECT Department, RequestNum, IDNum, HospNum, ExamCode, "
                                "'ELECTROMYOGRAPHY, RIGHT UPPER EXTREMITY', ResultDate, 'NORMAL STUDY.', 'E', FileNumber, "
                                "'NO FIBRILLATIONS, NORMAL MOTOR UNITS' FROM STATION..tbNurseAncillaryResults "
                                "WHERE FileNumber = ?"),
                                         {QStringLiteral("EMG-202")});
                        }},
        ResultPrintCase{"LaboratoryTrend",
                        nullptr,
                        nullptr,
                        chart::ResultsTab::Laboratory,
                        {{" FASTING BLOOD SUGAR", {"LaboratoryResult_InTabularFormat_Graph.rpt"}},
                         {" HEMOGLOBIN", {"LaboratoryResult_InTabularFormat_Graph.rpt"}}}}),
    [](const auto& row) { return std::string(row.param.name); });

// The chart's clinical prints, each on a chart that has its rows (the fullest patient has none
// yet): its tab, its button pressed with the space bar.
struct ClinicalCase
{
    const char* name;
    const char* visit;
    int tab;
    QPushButton* (*button)(chart::frmFinal& chart);
    // The rows the print is to tell apart, set before the chart opens.
    void (*prepare)(db::Connection& conn) = nullptr;
};

class ClinicalPrints : public WindowPrints, public ::testing::WithParamInterface<ClinicalCase>
{
};

TEST_P(ClinicalPrints, PrintWhole)
{
    const ClinicalCase& c = GetParam();
    if (c.prepare)
        c.prepare(db.Conn());
    shell::mdiERMenu window;
    QPointer<chart::frmFinal> chart = ChartOf(window, QString::fromLatin1(c.visit));
    ASSERT_TRUE(chart);
    chart->tabSSTab1->setCurrentIndex(c.tab);
    QPushButton* button = c.button(*chart);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(PrintedFaults().toStdString(), "");
    window.close();
}

INSTANTIATE_TEST_SUITE_P(
    Chart,
    ClinicalPrints,
    ::testing::Values(ClinicalCase{"VitalSigns", "240101B", chart::frmFinal::VitalSigns,
                                   [](chart::frmFinal& c) { return c.vitalSigns()->cmdPrintVitalSigns; }},
                      ClinicalCase{"AllNursesNotes", "240101B", chart::frmFinal::NursesNotes,
                                   [](chart::frmFinal& c) { return c.nursesNotes()->NotesOptions[1]; }},
                      ClinicalCase{"NurseNote", "240101B", chart::frmFinal::NursesNotes,
                                   [](chart::frmFinal& c) {
                                       // The list's first line (the newest note) chosen, as a click does.
                                       ui::FlexGrid& notes = *c.nursesNotes()->mshflexPrevNotes;
                                       notes.SetRow(1);
                                       emit notes.Click();
                                       return c.nursesNotes()->NotesOptions[0];
                                   }},
                      ClinicalCase{"PhysicalExam", "240001B", chart::frmFinal::PatientProfile,
                                   [](chart::frmFinal& c) { return c.profile()->cmdPhysicalExam; }},
                      ClinicalCase{"ClinicalSummary", kVisit, chart::frmFinal::ClinicalSummary,
                                   [](chart::frmFinal& c) {
                                       // The visit's line of the list chosen first, as a click does.
                                       chart::ClinicalSummaryTab& summary = *c.clinicalSummary();
                                       summary.mshflexClin->SetRow(RowHolding(*summary.mshflexClin, QString::fromLatin1(kVisit)));
                                       emit summary.mshflexClin->Click();
                                       return summary.cmdClinicalOption1;
                                   },
                                   // Five final diagnoses, each of its own, so that one printed on
                                   // another's line shows.
                                   [](db::Connection& conn) {
                                       conn.execute(QStringLiteral(
                                           "UPDATE PATIENT_DATA..tbOutPatientHistory SET Diagnosis2 = 'J18.9', "
                                           "Diagnosis3 = 'K29.1', Diagnosis4 = 'H81.1', Diagnosis5 = 'R50.9' "
                                           "WHERE IDNum = ?"),
                                                    {QString::fromLatin1(kVisit)});
                                   }}),
    [](const auto& row) { return std::string(row.param.name); });


// The windows the main menu opens for the patient of the list's row, each print button pressed
// with the space bar in turn, each showing one report: the visit is the demo's fullest patient
// unless the demo keeps the window's rows for another.
struct MenuWindowCase
{
    const char* name;
    const char* entry;
    const char* visit;
    const char* window;               // the window's name
    std::vector<const char*> buttons; // its print buttons, pressed in turn
    const char* site = nullptr;       // the site the command is the site's own at
    const char* field = nullptr;      // a box the nurse fills first, and what she types in it
    const char* typed = nullptr;
    const char* told = nullptr;       // what the window tells as it prints
    void (*fill)(QWidget& window) = nullptr; // what the nurse picks by keys before she prints
    const char* row = nullptr;               // the rows she picked, for a page that prints none of their keys
    void (*prepare)(db::Connection& conn) = nullptr; // the rows the page is to tell apart, set first
};

void PrintTo(const MenuWindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class MenuWindowPrints : public WindowPrints, public ::testing::WithParamInterface<MenuWindowCase>
{
protected:
    void Press(QWidget& window)
    {
        const MenuWindowCase& c = GetParam();
        if (c.field) {
            auto* typedIn = window.findChild<QLineEdit*>(QString::fromLatin1(c.field));
            ASSERT_TRUE(typedIn);
            typedIn->setFocus();
            QTest::keyClicks(typedIn, QString::fromLatin1(c.typed));
        }
        if (c.fill)
            c.fill(window);
        for (const char* name : c.buttons) {
            SCOPED_TRACE(name);
            auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
            ASSERT_TRUE(button);
            shown.clear();
            box.Clear();
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
            EXPECT_EQ(PrintedFaults(DemoCaseOf(QString::fromLatin1(c.entry)), false,
                                    c.row ? QString::fromLatin1(c.row) : QString())
                          .toStdString(),
                      "");
            EXPECT_EQ(box.Texts(), c.told ? QStringList{QString::fromLatin1(c.told)} : QStringList());
            // What she typed, which no row keeps, is on the page.
            if (c.typed && shown.size() == 1) {
                EXPECT_TRUE(PrintedWords(*shown.first().document).contains(QString::fromLatin1(c.typed)));
            }
        }
        pressed = true;
    }

    bool pressed = false;
};

TEST_P(MenuWindowPrints, PrintWhole)
{
    const MenuWindowCase& c = GetParam();
    if (c.site)
        foundation::G().HospitalClientCode = QString::fromLatin1(c.site);
    if (c.prepare)
        c.prepare(db.Conn());
    shell::mdiERMenu window;
    Start(window);
    ASSERT_TRUE(ChooseThePatient(window, QString::fromLatin1(c.visit)));
    shell::SetShowReportHook([this](const shell::ShownReport& s) { shown << s; });
    ui::SetModalHook([this, &c](QDialog* d) {
        return keywalk::PlayModal(d, [this, &c](QDialog* dialog) {
            if (dialog->objectName() != QLatin1String(c.window))
                return AnswerPeriod(dialog, QDate::currentDate().addDays(-1));
            dialog->show();
            InFront(dialog);
            Press(*dialog);
            return dialog->result();
        });
    });
    window.RunCommand(QString::fromLatin1(c.entry));
    if (!pressed) {
        // A window of its own beside the main one.
        auto* opened = window.findChild<QWidget*>(QString::fromLatin1(c.window));
        ASSERT_TRUE(opened) << box.Texts().join(u'|').toStdString();
        ASSERT_TRUE(InFront(opened));
        Press(*opened);
    }
    EXPECT_TRUE(pressed);
    window.close();
}

INSTANTIATE_TEST_SUITE_P(
    Main,
    MenuWindowPrints,
    ::testing::Values(
        // The visit admitted, and its adjustment's remarks written before: the account number and
        // the remarks differ, so that one printed under the other's caption shows.
        MenuWindowCase{"AdjustmentSlip", "mnuAdjustmentSlip", kVisit, "frmAdjustmentSlip", {"cmdSavePrint"}, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr,
                       [](db::Connection& conn) {
                           conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, OPDIDNum, "
                                                       "AdmDate, RoomID) SELECT '2400131', HospNum, IDNum, "
                                                       "DATEADD(hour, 2, AdmDate), '302' FROM "
                                                       "PATIENT_DATA..tbOutPatient WHERE IDNum = ?"),
                                        {QString::fromLatin1(kVisit)});
                           conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET AdjustmentRemarks = "
                                                       "'UNUSED SUTURE KIT RETURNED' WHERE IDNum = ?"),
                                        {QString::fromLatin1(kVisit)});
                       }},
        MenuWindowCase{"MedicalCertificate", "mnuMedCertificate", kVisit, "frmMedCert", {"cmdMedOption_0"}},
        // Two doctors of the doctor file by their codes, each code typed and left with Enter: the
        // page names them and their accreditation numbers, not their codes.
        MenuWindowCase{"CsfTemplate", "mnuCSFTemplate", kVisit, "frmCSFDoctors", {"cmdPrint"}, nullptr, nullptr,
                       nullptr, nullptr,
                       [](QWidget& window) {
                           ASSERT_TRUE(keywalk::TabTo(window.findChild<QLineEdit*>(QStringLiteral("txtRequestingDoctorCode_0"))));
                           keywalk::TypeEnter(QStringLiteral("D0101"));
                           keywalk::TypeEnter(QStringLiteral("D0102"));
                       },
                       "D0101|D0102"},
        MenuWindowCase{"FluidSheet", "mnuFluidIO", "240001B", "frmFluid", {"Command1_2"}},
        MenuWindowCase{"Consent", "mnuConsentSpecialTreatment", kVisit, "frmConsentSpecialTreatment", {"cmdBut_0"},
                       "ZOEB", "txtDesc", "CLOSED REDUCTION OF THE LEFT RADIUS"},
        MenuWindowCase{"MinorProcedure", "mnuOPDMinorProc", kVisit, "frmOPDMinorProc", {"cmdButton_0"}},
        // The stored front-and-back view of the visit whose diagram the demo keeps.
        MenuWindowCase{"TraumaDiagram", "mnuTrauma", "240101B", "frmAnatomicalDiagram", {"cmdPrintFrontBack"}, nullptr,
                       nullptr, nullptr, "Trauma Diagram Updated."}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace every_report_printed

namespace every_report_printed {

// The report files a window opens that the cases above do not print, and why.
struct NotReached
{
    const char* file;
    const char* why;
};

const NotReached kNotReached[] = {
    {"Assessment_Slip_BlankForm.rpt",
     "from the clinical departments' assessment: the demo keeps no clinical slip to reprint; the same file is "
     "read through the cash assessment's reprint"},
    {"ConfinementBalances.rpt",
     "the balance check opens only while registering a patient with unpaid old accounts, at a setting"},
    {"DataSheet.RPT", "the registration save's slip is the data sheet, read through its reprint command"},
};

// The table names files the program ships, so that it cannot outlive a renamed report.
TEST(WindowPrintsNotReached, NameShippedReportFiles)
{
    const QDir shipped(QDir(SourceDir()).filePath(QStringLiteral("Reports")));
    for (const NotReached& n : kNotReached)
        EXPECT_TRUE(QFileInfo::exists(shipped.filePath(QString::fromLatin1(n.file)))) << n.file << ": " << n.why;
}

} // namespace every_report_printed

namespace every_report_printed {

// The demo's visits carry only the letters the ER record's scheme of the demo hospital's site
// names (the general scheme, or QARV's own), so that no print shows a letter it has no name for.
TEST(DemoDispositions, AreLettersOfTheErRecord)
{
    TestDb demo(TestDb::Content::Demo);
    const db::Recordset site = demo.Own().open(QStringLiteral("SELECT ClientName FROM PATIENT_DATA..tbHospitalInfo"));
    const bool qarv = site.Text(QStringLiteral("ClientName")).trimmed().toUpper() == u"QARV";
    // The general scheme: its six options, the blank DAMA/HAMA of ZOEB and the "F" it reads back
    // as absconded; QARV's eight options.
    const QSet<QString> letters =
        qarv ? QSet<QString>{QString(), QStringLiteral("E"), QStringLiteral("D"), QStringLiteral("A"),
                             QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("X"), QStringLiteral("M"),
                             QStringLiteral("F")}
             : QSet<QString>{QString(), QStringLiteral(" "), QStringLiteral("E"), QStringLiteral("D"),
                             QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("T"),
                             QStringLiteral("F")};
    const db::Recordset rs = demo.Own().open(QStringLiteral(
        "SELECT IDNum, COALESCE(OPDStatus, '') AS OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE VisitType = 'E'"));
    QStringList others;
    for (const QVariantList& row : rs.Rows())
        if (!letters.contains(row.at(1).toString()))
            others << row.at(0).toString() + u' ' + row.at(1).toString();
    EXPECT_GT(rs.Rows().size(), 100);
    EXPECT_EQ(others.join(u','), QString());
}

} // namespace every_report_printed
