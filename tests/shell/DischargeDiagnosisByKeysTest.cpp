// The diagnosis a nurse writes in the ER result is the visit's diagnosis on every page that names
// one: the patient chosen in the list by the keys, "Re&sult Entry" from the menu bar, the
// diagnosis/findings typed, the disposition chosen by the arrows and the space bar, saved; then every
// list of the report menus whose layout prints a diagnosis on a visit's line, and every form that
// names the visit's diagnosis, read back from their pages.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "discharge/ERRevokes.h"
#include "discharge/frmUpdateERRecord.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "reports/LayoutCaptions.h" // NOLINT
#include "reports/PrintedPage.h"    // NOLINT
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/ReportCommands.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "suite/db/procs/CensusRules.h"
#include "support/Awaited.h"
#include "text/PrintRules.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <map>

namespace {

using namespace keywalk;

// How the nurse ends the visit in the ER result: what she writes and the options she chooses.
struct Result
{
    QString findings;
    QString category; // the "Patient Category" option
    QString erClass;  // the "ER Classification" option
};

class DischargeDiagnosisByKeys : public shelltest::DemoShift
{
protected:
    void SetUp() override
    {
        DemoShift::SetUp();
        shell::SetShowReportHook([this](const shell::ShownReport& s) { shown << s; });
    }
    void TearDown() override
    {
        shell::SetShowReportHook({});
        DemoShift::TearDown();
    }

    // The visit chosen in the patient list by the arrows and the space bar, its ER result reached
    // by Alt alone, the arrows along the menu bar and Enter, and written as `result` says.
    void RecordByKeys(shell::mdiERMenu& window, const QString& visit, const Result& result)
    {
        auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
        ASSERT_TRUE(list && TabTo(list));
        ASSERT_TRUE(ArrowTo(*list, 2, visit));
        Key(Qt::Key_Space);
        written = false;
        ui::SetModalHook([this, &result](QDialog* d) {
            return PlayModal(d, [this, &result](QDialog* dialog) { return Answer(dialog, result); });
        });
        box.Clear();
        ASSERT_TRUE(MenuBarEntry(*window.menuBar(), QStringLiteral("Re&sult Entry")));
        ASSERT_TRUE(QTest::qWaitFor([this] { return written; }, awaited::kBoundMs)) << box.Texts().join(u'|').toStdString();
        ui::SetModalHook({});
        EXPECT_TRUE(box.Texts().contains(QStringLiteral("ER record successfully updated.")))
            << box.Texts().join(u'|').toStdString();
        box.Clear();
    }

    int Answer(QDialog* d, const Result& result)
    {
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            foundation::G().ValidatedUserName = QStringLiteral("REYES, ANA");
            return QDialog::Accepted;
        }
        auto* record = qobject_cast<discharge::frmUpdateERRecord*>(d);
        if (!record)
            return QDialog::Rejected;
        d->show();
        QApplication::setActiveWindow(d);
        written = true;
        Write(*record, result);
        return record->result();
    }

    // Shift+Tab to the tabs, Right to the one of the diagnosis/findings, Tab to them, the text
    // typed; back to the first tab; Tab into each option group, the arrows to the option, the space
    // bar; Save by Tab and the space bar.
    void Write(discharge::frmUpdateERRecord& record, const Result& result)
    {
        QTabBar* tabs = record.tabERRecord->tabBar();
        ASSERT_TRUE(TabTo(tabs, true));
        for (int i = 0; i < 4 && record.tabERRecord->currentIndex() != discharge::frmUpdateERRecord::OtherTab; ++i)
            QTest::keyClick(tabs, Qt::Key_Right);
        ASSERT_TRUE(TabTo(record.txtFindings));
        QTest::keyClick(record.txtFindings, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(record.txtFindings, result.findings);
        ASSERT_TRUE(TabTo(tabs, true));
        QTest::keyClick(tabs, Qt::Key_Left);
        ChooseByKeys(record.optPatient, result.category);
        ChooseByKeys(record.optERClass, result.erClass);
        Press(record.cmdSave);
    }

    // Tab into the group of options, the arrows to the one captioned `caption` (across and down
    // its columns as it stands from the one with the keys), the space bar.
    template <size_t N>
    static void ChooseByKeys(const std::array<QRadioButton*, N>& options, const QString& caption)
    {
        const auto in = [&options] {
            return std::find(options.begin(), options.end(), QApplication::focusWidget()) != options.end();
        };
        for (int i = 0; i < 80 && !in(); ++i)
            Key(Qt::Key_Tab);
        ASSERT_TRUE(in()) << caption.toStdString();
        const auto target = std::find_if(options.begin(), options.end(), [&caption](QRadioButton* o) {
            return o->isVisible() && o->text() == caption;
        });
        ASSERT_NE(target, options.end()) << caption.toStdString();
        const QPoint to = (*target)->mapToGlobal(QPoint(0, 0));
        QStringList seen;
        for (size_t i = 0; i < 4 * N && QApplication::focusWidget() != *target; ++i) {
            QWidget* at = QApplication::focusWidget();
            seen << at->property("text").toString();
            const QPoint from = at->mapToGlobal(QPoint(0, 0));
            Key(from.x() < to.x() - 4 ? Qt::Key_Right
                : from.x() > to.x() + 4 ? Qt::Key_Left
                : from.y() < to.y() ? Qt::Key_Down
                                    : Qt::Key_Up);
        }
        ASSERT_EQ(QApplication::focusWidget(), *target) << seen.join(u'|').toStdString();
        // The arrows choose as they go; the space bar for one they left unchosen.
        if (!(*target)->isChecked())
            Key(Qt::Key_Space);
    }

    QString Stored(const QString& sql, const QString& visit)
    {
        const db::Recordset rs = db.Own().open(sql, {visit});
        return rs.IsEmpty() ? QStringLiteral("(no row)") : rs.Text(0);
    }

    // The report command of `row` run as the menu runs it, its period dialog answered with the
    // period `visit` came in (its report day, its shift): the page shown, or null.
    const reports::ReportDocument* PrintRow(const shell::ReportRow& row, const QString& visit)
    {
        const QDateTime admitted = suite::DateOf(
            db.Own().open(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {visit}).Value(0));
        const QDate day = text::ReportDayOf(admitted);
        const int shift = suite::ShiftAtHour(admitted.time().hour());
        ui::SetModalHook([&](QDialog* d) {
            if (auto* from = d->findChild<QDateEdit*>(QStringLiteral("dtpFrom")))
                from->setDate(day.addDays(-1));
            if (auto* to = d->findChild<QDateEdit*>(QStringLiteral("dtpTo")))
                to->setDate(QDate::currentDate());
            for (QDateEdit* date : d->findChildren<QDateEdit*>())
                if (date->objectName() != u"dtpFrom" && date->objectName() != u"dtpTo")
                    date->setDate(day);
            if (auto* option = d->findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(shift - 1)))
                option->setChecked(true);
            if (auto* view = d->findChild<QPushButton*>(QStringLiteral("cmdOption_0")))
                view->click();
            return d->result();
        });
        shown.clear();
        // A site's own row runs at its site; "!KUD" rows at the demo's.
        const QString site = foundation::G().HospitalClientCode;
        if (row.site && row.site[0] != '!')
            foundation::G().HospitalClientCode = QString::fromLatin1(row.site);
        shell::RunReportRow(row);
        foundation::G().HospitalClientCode = site;
        ui::SetModalHook({});
        EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
        box.Clear();
        return shown.isEmpty() ? nullptr : shown.last().document.get();
    }

    // What the entry's list prints under `heading` on the line of `visit`; "(not listed)" without it.
    QString OnTheLine(const char* entry, const QString& visit, const QString& heading)
    {
        const shell::ReportRow* row = shell::ReportRowFor(QString::fromLatin1(entry));
        if (!row)
            return QStringLiteral("(no row)");
        const reports::ReportDocument* page = PrintRow(*row, visit);
        if (!page)
            return QStringLiteral("(nothing shown)");
        return printed::CellOf(*page, QStringLiteral("Visit No."), visit, heading).value_or(QStringLiteral("(not listed)"));
    }

    // Every list of the report menus whose layout prints the diagnosis on a visit's line (a
    // column or a group heading of the data source's "Diagnosis"), run as its command runs it, its
    // period the one the visit came in: for each list that prints the visit, the diagnosis its
    // line reads.
    std::map<QString, QString> ListedDiagnoses(const QString& visit)
    {
        std::map<QString, QString> printed;
        for (const shell::ReportRow& row : shell::AllReportRows()) {
            const QString file = QString::fromLatin1(row.file);
            if (file.isEmpty() || row.odd || !PrintsVisitDiagnosis(file))
                continue;
            SCOPED_TRACE(std::string(row.entry) + " " + row.file);
            const reports::ReportDocument* page = PrintRow(row, visit);
            if (!page)
                continue;
            const QString list = QString::fromLatin1(row.entry) + u' ' + file;
            if (const std::optional<QString> line = printed::CellOf(*page, QStringLiteral("Visit No."), visit,
                                                                    QStringLiteral("Diagnosis")))
                printed[list] = *line;
            else if (printed::KeysOf(*page, QStringLiteral("Visit No.")).contains(visit))
                printed[list] = printed::GroupOf(*page, QStringLiteral("Visit No."), visit);
        }
        return printed;
    }

    // The layout prints the data source's "Diagnosis" in a column or a group heading, beside a
    // visit's number.
    static bool PrintsVisitDiagnosis(const QString& file)
    {
        const QVector<layout_captions::PrintedValue> values =
            layout_captions::ValuesOfLayoutFile(QDir(SourceDir()).filePath(QStringLiteral("Reports/") + file));
        const auto has = [&values](const char* caption, const char* read) {
            return std::any_of(values.begin(), values.end(), [&](const layout_captions::PrintedValue& v) {
                return v.body.isEmpty() && (v.kind == layout_captions::Kind::Column || v.kind == layout_captions::Kind::Group) &&
                       (QLatin1String(caption).isEmpty() || v.caption == QLatin1String(caption)) &&
                       v.reads.contains(QLatin1String(read), Qt::CaseInsensitive);
            });
        };
        return has("Visit No.", "IDNum") && has("", "Diagnosis");
    }

    // Every form that names a visit's diagnosis by the one rule (its layout's "diagnoses"), printed
    // for the visit as its window gives it: what it prints after "Diagnosis:".
    std::map<QString, QString> FormDiagnoses(const QString& visit)
    {
        std::map<QString, QString> printed;
        QDirIterator files(QDir(SourceDir()).filePath(QStringLiteral("Reports")), QDir::Files);
        while (files.hasNext()) {
            QFile layout(files.next());
            if (!layout.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject form = QJsonDocument::fromJson(layout.readAll()).object();
            if (!form.contains(QStringLiteral("diagnoses")) || form.contains(QStringLiteral("columns")))
                continue;
            const QString file = QFileInfo(layout.fileName()).fileName();
            SCOPED_TRACE(file.toStdString());
            shown.clear();
            shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + file, {visit});
            shell::ShowReport(false, file, false, false, 125);
            EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
            box.Clear();
            if (shown.isEmpty())
                continue;
            const QStringList lines = PrintedLines(*shown.last().document);
            printed[file] = PrintedValue(lines, QStringLiteral("Diagnosis:")).value_or(QStringLiteral("(none)"));
        }
        return printed;
    }

    static std::string Listed(const std::map<QString, QString>& lists)
    {
        std::string text;
        for (const auto& [list, diagnosis] : lists)
            text += "\n  " + list.toStdString() + ": " + diagnosis.toStdString();
        return text;
    }

    bool written = false;
    QList<shell::ShownReport> shown;
};

// TERESITA, registered on her HMO's account with "ACUTE CORONARY SYNDROME, R/O" and no code, is sent home with "STABLE
// ANGINA" written; BENJAMIN's registration wrote no diagnosis, and he is sent up for admission with
// "COPD IN ACUTE EXACERBATION" written. Every list and form then names what the nurse wrote.
TEST_F(DischargeDiagnosisByKeys, TheDiagnosisWrittenAtDischargeIsTheVisitsDiagnosisOnEveryPage)
{
    const QString home = QStringLiteral("280101B");
    const QString admitted = QStringLiteral("280103B");
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET AdmDiagnosis = 'ACUTE CORONARY SYNDROME, R/O', "
                           "Findings = NULL, Diagnosis1 = NULL WHERE IDNum = ?"),
            {home});
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET AdmDiagnosis = NULL, WorkingDiagnosis = NULL, "
                           "Findings = NULL, Diagnosis1 = NULL WHERE IDNum = ?"),
            {admitted});
    // On her HMO's account with its LOA, so that the HMO census and the LOA list name her too.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AccountNum = 'C002', HospPlan = 'H', "
                           "LOANum = 'LOA-7101' WHERE IDNum = ?"),
            {home});
    for (const QString& visit : {home, admitted})
        ASSERT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM = ?"), visit),
                  QStringLiteral("0"));

    shell::mdiERMenu window;
    Start(window);
    const struct
    {
        QString visit;
        Result result;
        const char* letter;
    } cases[] = {
        {home, {QStringLiteral("STABLE ANGINA"), QStringLiteral("Consultation"), QStringLiteral("Sent Home")}, "E"},
        {admitted,
         {QStringLiteral("COPD IN ACUTE EXACERBATION"), QStringLiteral("For Admission"),
          QStringLiteral("Adm. and Dcr. at ER")},
         "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visit.toStdString());
        RecordByKeys(window, c.visit, c.result);
        // In the stored rows: the letter and the text written.
        EXPECT_EQ(Stored(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), c.visit),
                  QLatin1String(c.letter));
        EXPECT_EQ(Stored(QStringLiteral("SELECT Findings FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"), c.visit),
                  c.result.findings);

        const std::map<QString, QString> lists = ListedDiagnoses(c.visit);
        EXPECT_TRUE(std::any_of(lists.begin(), lists.end(), [](const auto& l) { return l.first.contains(u"DailyERLogbook"); }))
            << "the logbook does not list the visit:" << Listed(lists);
        EXPECT_GE(lists.size(), 4U) << Listed(lists);
        for (const auto& [list, diagnosis] : lists)
            EXPECT_EQ(diagnosis, c.result.findings) << list.toStdString();

        const std::map<QString, QString> forms = FormDiagnoses(c.visit);
        EXPECT_GE(forms.size(), 3U) << Listed(forms);
        for (const auto& [form, diagnosis] : forms)
            EXPECT_EQ(diagnosis, c.result.findings) << form.toStdString();
    }
    window.close();
}

// GATCHALIAN sent up for admission by keys, then that admission revoked from "List of ER Patients
// For Admission" by the arrows and the Revoke button: her visit is open again, and the 24-hour
// census and the logbook print her as still in the ER, no longer "FOR ADMISSION".
TEST_F(DischargeDiagnosisByKeys, ARevokedAdmissionIsStillInTheErOnTheCensusAndTheLogbook)
{
    const QString visit = QStringLiteral("280103B");
    shell::mdiERMenu window;
    Start(window);
    RecordByKeys(window, visit,
                 {QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA, HIGH RISK"), QStringLiteral("For Admission"),
                  QStringLiteral("Adm. and Dcr. at ER")});
    for (const char* list : {"mnu24HourCensus", "mnuLogbook"})
        ASSERT_EQ(OnTheLine(list, visit, QStringLiteral("Disposition")), QStringLiteral("FOR ADMISSION")) << list;

    bool revoked = false;
    ui::SetModalHook([&](QDialog* d) {
        return PlayModal(d, [&](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                foundation::G().ValidatedUserID = QStringLiteral("N1001");
                return int(QDialog::Accepted);
            }
            auto* requests = qobject_cast<discharge::frmListERAdmission*>(dialog);
            if (!requests)
                return int(QDialog::Rejected);
            dialog->show();
            QApplication::setActiveWindow(dialog);
            // Her request by the arrows, Revoke by Tab and the space bar, the question answered
            // Yes; Exit.
            EXPECT_TRUE(ChooseLine(*requests->mshflexList, 3, visit));
            Press(requests->cmdOption[0]);
            revoked = box.Texts().contains(QStringLiteral("Admission request successfully revoked."));
            Press(requests->cmdOption[1]);
            return dialog->result();
        });
    });
    window.RunCommand(QStringLiteral("mnuERPatientAdmission"));
    ui::SetModalHook({});
    ASSERT_TRUE(revoked) << box.Texts().join(u'|').toStdString();
    box.Clear();

    // In the stored rows: no discharge, no disposition, the request ended.
    EXPECT_EQ(Stored(QStringLiteral("SELECT COALESCE(DcrDate, 'open') || '/' || COALESCE(OPDStatus, 'none') "
                                    "FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"),
                     visit),
              QStringLiteral("open/none"));
    EXPECT_EQ(Stored(QStringLiteral("SELECT RecordStatus FROM PATIENT_DATA..tbER_Admitting_Communication WHERE OPDIDNum = ?"),
                     visit),
              QStringLiteral("R"));
    for (const char* list : {"mnu24HourCensus", "mnuLogbook"})
        EXPECT_EQ(OnTheLine(list, visit, QStringLiteral("Disposition")), QStringLiteral("STILL IN THE ER")) << list;
    window.close();
}

} // namespace
