// The home care plan page in a small host: its load, its save after the sign-in (typed into the
// real dialog), the printed plan, the template hand-over and the doctor pick.
#include "discharge/HomeCarePlanPage.h"

#include "ERRecordFixture.h"
#include "chart/TestCodeSearch.h"
#include "db/DbError.h"
#include "discharge/DischargeMedications.h"
#include "discharge/HomeCarePlanTemplates.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "shell/reports/ReportLoader.h"
#include "suite/db/procs/AccessProcedures.h"
#include "support/Awaited.h"
#include "ui/BoxText.h"
#include "ui/FlexGrid.h"

#include <QClipboard>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <deque>

namespace {

using discharge::HomeCarePlanPage;
using discharge::HomeCarePlanPageOptions;

// The failure test also uses this text in reverse: a failed save must show one message, and it
// must not be this one.
const QString kHcpSaved = QStringLiteral("Home care plan successfully saved.");
const QString kHcpQuestion = QStringLiteral("Selected transaction(s) will not be saved. \r\n"
                                            "Are you sure you want to save Home Care Plan record?");
// A fixed moment instead of the clock, so that untouched date boxes can be compared exactly. The
// 9:30 shows where the time is kept and where it is dropped: the date boxes still hold it after
// opening, while the stored order date is midnight.
const QDateTime kHcpOpened(QDate(2026, 3, 14), QTime(9, 30));

// Every test starts with nurse N1001, who can sign in, and with visit 7001B of patient H1. Open
// builds a page in a host window, signers feeds the sign-in dialog, and the report hook and the
// host's close handler write to one list, so that their order can be checked.
class HomeCarePlanPageTest : public erfixture::ERRecordTest
{
protected:
    void SetUp() override
    {
        ERRecordTest::SetUp();
        // The message for a refused sign-in is built from these two, as "(ER-Emergency Room)".
        foundation::G().StationID = QStringLiteral("ER");
        foundation::G().StationName = QStringLiteral("Emergency Room");
        // The outer spaces must not reach the printed plan, whose second parameter is expected as
        // "12 RIZAL AVE., DAGUPAN".
        foundation::G().HospitalAddress = QStringLiteral("  12 RIZAL AVE., DAGUPAN  ");
        // Report files are looked up under this folder. It is a program-wide setting, so TearDown
        // clears it again.
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
        rows::Employee(QStringLiteral("N1001"), QStringLiteral("DALISAY"), QStringLiteral("MARICEL")).Insert(db.Conn());
        db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordDeptAccess (EmployeeID, DepartmentCode) "
                               "VALUES ('N1001', '33')"));
        // The lowest hash cost keeps this step short, as it runs before each test of the fixture.
        suite::SetEmployeeAccessCode(
            db.Conn(), QStringLiteral("N1001"), QStringLiteral("maricel-1"), suite::HashCost::Minimal);
        rows::Patient(QStringLiteral("H1")).Insert(db.Conn());
        rows::Visit(QStringLiteral("7001B"), QStringLiteral("H1")).Insert(db.Conn());
        // The sign-in takes the next signer of the script, typed as a nurse does ("" presses Esc).
        answers[QStringLiteral("frmTransaction_UserValidation")] = [this](QDialog* d) {
            // The real dialog is shown, typed into and hidden here, and the result it set itself
            // is returned. Its own checks therefore decide whether the sign-in counts.
            d->show();
            // An empty script acts like Esc, so a sign-in that a test did not expect is cancelled
            // instead of waiting for input.
            const QString id = signers.empty() ? QString() : signers.front();
            if (!signers.empty())
                signers.pop_front();
            if (id.isEmpty()) {
                QTest::keyClick(d, Qt::Key_Escape);
            } else {
                QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("txtUserID")), id);
                auto* code = d->findChild<QLineEdit*>(QStringLiteral("txtAccessCode"));
                // The right code is typed for N1001 alone. Any other signer, such as N1002, types
                // "wrong" and is refused.
                QTest::keyClicks(code, id == u"N1001" ? QStringLiteral("maricel-1") : QStringLiteral("wrong"));
                QTest::keyClick(code, Qt::Key_Return);
            }
            d->hide();
            return d->result();
        };
        // The hook keeps each report for the checks and notes it in events, next to the "close" of
        // the host.
        shell::SetShowReportHook([this](const shell::ShownReport& r) {
            reports << r;
            events << QStringLiteral("report");
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it has to be removed before the fixture is
        // gone. The base class is torn down last, the reverse of SetUp.
        shell::SetShowReportHook({});
        foundation::SetProgramFolder(QString());
        ERRecordTest::TearDown();
    }

    // The page in its host, for visit 7001B of H1, opened at kHcpOpened.
    HomeCarePlanPage& Open(HomeCarePlanPageOptions options = {})
    {
        // Assigning a new host deletes the one before it together with its page, so a page
        // reference from an earlier Open must not be used any more. The page is a child of the
        // host and needs no owner of its own.
        host = std::make_unique<QWidget>();
        auto* page = new HomeCarePlanPage(host.get(), options);
        (new QVBoxLayout(host.get()))->addWidget(page);
        // The page only asks to be closed; closing the window is up to its host. With the host as
        // context object, the connection ends when the host is deleted.
        QObject::connect(page, &HomeCarePlanPage::closeRequested, host.get(), [this] {
            events << QStringLiteral("close");
            host->close();
        });
        // The dates are set before any load, so a visit without a saved plan keeps the opening
        // time in its date boxes.
        page->SetOpeningDates(kHcpOpened);
        page->SetHospitalNumber(QStringLiteral("H1"));
        // Load and save both take the visit from this box. Tests aim them at another visit by
        // changing its text.
        page->txtAdmNum->setText(QStringLiteral("7001B"));
        page->txtName->setText(QStringLiteral("O'NEIL, MARY ANN"));
        page->txtAge2->setText(QStringLiteral("34"));
        host->show();
        host->activateWindow();
        // Focus and key tests need an active window, and activation can arrive late, hence the
        // bounded wait. It is an expectation because a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get(), awaited::kBoundMs));
        return *page;
    }
    void Template(const QString& title, const QString& activity, const QString& observe)
    {
        // Title, activity and observe text vary by call; diet and treatment are the same for each
        // template and the consideration is empty. StationID is the station that SetUp gives the
        // program.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbHCPInterpretation (Description, Status, ActivityLevel, "
                               "DietInstruction, Treatment, WhatToObserve, Consideration, StationID) "
                               "VALUES (?, 1, ?, 'soft diet', 'cold compress', ?, '', 'ER')"),
                {title, activity, observe});
    }
    QVariantList Parameters(int index) const
    {
        QVariantList values;
        // A parameter without a value becomes an invalid QVariant, so it fails the comparison
        // instead of throwing.
        for (int i = 0; i < 3; ++i)
            values << reports.at(index).report->Main().ParameterValue(i).value_or(QVariant());
        return values;
    }
    // Reads one column of the plan of 7001B. A column name cannot be bound like a value, so it is
    // put into the statement; the callers pass fixed names from this file.
    QString Saved(const char* column)
    {
        return One(QStringLiteral("SELECT ") + QLatin1String(column) +
                   QStringLiteral(" FROM STATION..tbNurseHomeCarePlan WHERE IDNum = '7001B'"));
    }

    // Owns the window and, through it, the page. Closing hides the window and deletes nothing, so
    // a test can still read the page afterwards.
    std::unique_ptr<QWidget> host;
    // The front entry signs in next and is then removed. What is left over shows that a sign-in
    // was not asked for.
    std::deque<QString> signers;
    QList<shell::ShownReport> reports;
    QStringList events;
};

TEST_F(HomeCarePlanPageTest, LoadFillsThePlanFromTheSavedRowAndLeavesTheFieldsWithoutOne)
{
    // No saved plan: everything stays as the sheet set it, with no message.
    HomeCarePlanPage& page = Open();
    // Texts set by hand before the load show whether it touched a box. Without a saved row they
    // stay; further down the same texts must give way to the NULL columns of a saved row.
    page.txtActivityLevel->setPlainText(QStringLiteral("typed"));
    page.txtReceivedBy->setText(QStringLiteral("EARLIER"));
    page.txtDoc->setText(QStringLiteral("CHECK-UP DOCTOR"));
    page.LoadPlan();
    EXPECT_EQ(page.txtActivityLevel->toPlainText(), QStringLiteral("typed"));
    EXPECT_EQ(page.txtReceivedBy->text(), QStringLiteral("EARLIER"));
    EXPECT_EQ(page.dtDocDate->dateTime(), kHcpOpened);
    EXPECT_EQ(page.dtReceivedDate->dateTime(), kHcpOpened);
    EXPECT_EQ(page.dtpOrder->date(), kHcpOpened.date());
    EXPECT_EQ(box.Count(), 0);

    // A saved plan from a template, some columns null: nulls give empty texts, dates the date alone.
    Template(QStringLiteral("ANKLE SPRAIN"), QStringLiteral("rest"), QStringLiteral("swelling"));
    // The table holds this one template, so its code can be read without a condition. The plan
    // stores the code, and the page is expected to show the title that belongs to it.
    const QString code = One(QStringLiteral("SELECT Code FROM STATION..tbHCPInterpretation"));
    db.Exec(
        QStringLiteral("INSERT INTO STATION..tbNurseHomeCarePlan (IDNum, ActivityLevel, DietInstruction, Treatment, "
                       "WhatToObserve, Consideration, DescriptionID, DocName, DocDate, ReceivedBy, ReceivedDate, "
                       "GuardianName, DischargeNurse) VALUES ('7001B', 'Keep the foot up', NULL, 'Ice', "
                       "'Numbness', 'Mother''s care', ?, 'CRUZ, LEA', '2026-03-21 00:00:00', NULL, "
                       "'2026-03-14 10:15:00', 'ANA O''NEIL', 'MARICEL')"),
        {code});
    // The same row is loaded under both settings. Only the expected doctor differs, which shows
    // that the option reaches no other box checked here.
    for (const bool fromPlan : {false, true}) {
        SCOPED_TRACE(fromPlan);
        HomeCarePlanPageOptions options;
        options.doctorFromPlan = fromPlan;
        HomeCarePlanPage& loaded = Open(options);
        loaded.txtDietInstructions->setPlainText(QStringLiteral("typed"));
        loaded.txtReceivedBy->setText(QStringLiteral("EARLIER"));
        loaded.txtDoc->setText(QStringLiteral("CHECK-UP DOCTOR"));
        // Spaces around the number do not matter to the load: " 7001B " finds the row of 7001B.
        loaded.txtAdmNum->setText(QStringLiteral(" 7001B "));
        loaded.LoadPlan();
        EXPECT_EQ(loaded.txtActivityLevel->toPlainText(), QStringLiteral("Keep the foot up"));
        EXPECT_EQ(loaded.txtDietInstructions->toPlainText(), QString());
        EXPECT_EQ(loaded.txtTreatments->toPlainText(), QStringLiteral("Ice"));
        EXPECT_EQ(loaded.txtObserve->toPlainText(), QStringLiteral("Numbness"));
        EXPECT_EQ(loaded.txtConsideration->toPlainText(), QStringLiteral("Mother's care"));
        EXPECT_EQ(loaded.txtReceivedBy->text(), QString());
        EXPECT_EQ(loaded.txtGuardian->text(), QStringLiteral("ANA O'NEIL"));
        EXPECT_EQ(loaded.txtDiscNurse->text(), QStringLiteral("MARICEL"));
        EXPECT_EQ(loaded.dtDocDate->dateTime(), QDateTime(QDate(2026, 3, 21), QTime(0, 0)));
        // The stored time is dropped on loading: 2026-03-14 10:15 becomes midnight of that day.
        // The box held 9:30 before, so midnight also proves that it was written.
        EXPECT_EQ(loaded.dtReceivedDate->dateTime(), QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
        EXPECT_EQ(loaded.txtDescID->text(), code);
        EXPECT_EQ(loaded.txtSearch->text(), QStringLiteral("ANKLE SPRAIN"));
        // The live sheet's follow-up doctor is the sheet's own; the earlier base sheet takes the plan's.
        EXPECT_EQ(loaded.txtDoc->text(), fromPlan ? QStringLiteral("CRUZ, LEA") : QStringLiteral("CHECK-UP DOCTOR"));
    }

    // A failing retrieve shows the error box and leaves the fields.
    db.Exec(QStringLiteral("DROP TABLE STATION..tbNurseHomeCarePlan"));
    // The table is gone, so the retrieve fails. LoadPlan handles that itself: it shows one message
    // and returns, without an exception reaching its caller and without clearing what was typed.
    HomeCarePlanPage& failing = Open();
    failing.txtActivityLevel->setPlainText(QStringLiteral("typed"));
    failing.LoadPlan();
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(failing.txtActivityLevel->toPlainText(), QStringLiteral("typed"));
}

TEST_F(HomeCarePlanPageTest, DraftSavesTheSeventeenValuesAsTypedAndStaysOpen)
{
    HomeCarePlanPage& page = Open();
    // 5000 characters followed by quotes and SQL text. Stored unchanged, it shows that the save
    // neither shortens the text nor lets any of it run as SQL.
    const QString longText = QString(5000, u'x') + QStringLiteral(" it's O'Brien's '); DROP TABLE x; --");
    page.txtActivityLevel->setPlainText(QStringLiteral("  Bed rest, don't lift  "));
    page.txtDietInstructions->setPlainText(longText);
    page.txtTreatments->setPlainText(QStringLiteral(" Ice 'as needed' \n"));
    // Of the texts typed with outer spaces here, this one alone is trimmed, line breaks included:
    // it is stored as "Fever's return". Activity, treatment, consideration and receiver keep their
    // spaces, so a change that trims them all would break this test.
    page.txtObserve->setPlainText(QStringLiteral("  \n Fever's return \n  "));
    page.txtConsideration->setPlainText(QStringLiteral(" Mother's care "));
    page.txtDescID->setText(QStringLiteral("7"));
    page.txtDoc->setText(QStringLiteral("D'SOUZA, ANA"));
    page.dtDocDate->setDateTime(QDateTime(QDate(2026, 3, 21), QTime(8, 0)));
    page.txtReceivedBy->setText(QStringLiteral(" O'HARA "));
    page.dtReceivedDate->setDateTime(QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    page.txtGuardian->setText(QStringLiteral("JUAN O'NEIL"));
    page.txtDiscNurse->setText(QStringLiteral("MARICEL"));
    // Every save asks for a sign-in of its own and uses up one entry, which is why the script is
    // filled again before the second save below.
    signers = {QStringLiteral("N1001")};
    // Reached from the keyboard: Enter on the draft button.
    page.lblHomeCare[2]->setFocus();
    QTest::keyClick(page.lblHomeCare[2], Qt::Key_Return);

    EXPECT_EQ(box.Texts(), QStringList{kHcpSaved});
    EXPECT_EQ(box.All().first().title, QStringLiteral("Notification"));
    EXPECT_EQ(box.All().first().style, ui::vbInformation);
    // With the default options a draft leaves the window open and prints nothing, so events stays
    // empty.
    EXPECT_TRUE(host->isVisible());
    EXPECT_TRUE(events.isEmpty());
    // Listed in the same order as the column names below; a change to one list needs the same
    // change in the other.
    const QStringList expected{QStringLiteral("O'NEIL, MARY ANN"),
                               QStringLiteral("34"),
                               QStringLiteral("  Bed rest, don't lift  "),
                               longText,
                               QStringLiteral(" Ice 'as needed' \n"),
                               QStringLiteral("Fever's return"),
                               QStringLiteral(" Mother's care "),
                               QStringLiteral("7"),
                               QStringLiteral("D'SOUZA, ANA"),
                               QStringLiteral(" O'HARA "),
                               QStringLiteral("JUAN O'NEIL"),
                               QStringLiteral("MARICEL"),
                               QStringLiteral("N1001")};
    QStringList stored;
    for (const char* column : {"PatientName",
                               "Age",
                               "ActivityLevel",
                               "DietInstruction",
                               "Treatment",
                               "WhatToObserve",
                               "Consideration",
                               "DescriptionID",
                               "DocName",
                               "ReceivedBy",
                               "GuardianName",
                               "DischargeNurse",
                               "UserID"})
        stored << Saved(column);
    // These thirteen texts, the visit number and the three dates checked next make up the
    // seventeen values.
    EXPECT_EQ(stored, expected);

    // The dates read back as dates, through the retrieve.
    db::Recordset rs =
        db.Conn().callProc(QStringLiteral("STATION..NurseHomeCarePlan_Retrieve"), {QStringLiteral("7001B")});
    ASSERT_EQ(rs.RecordCount(), 1);
    // The table keeps the time of 8:00 that was set in the box. It is the page's load that reduces
    // a date to its day.
    EXPECT_EQ(rs.Value(QStringLiteral("docdate")).toDateTime(), QDateTime(QDate(2026, 3, 21), QTime(8, 0)));
    EXPECT_EQ(rs.Value(QStringLiteral("receiveddate")).toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    // No one touched the order date, so it comes from the opening moment: 14 March 2026, 9:30, is
    // stored as midnight of that day.
    EXPECT_EQ(db::Recordset(db.Own().open(QStringLiteral("SELECT OrderDate FROM STATION..tbNurseHomeCarePlan")))
                  .Value(0)
                  .toDateTime(),
              QDateTime(kHcpOpened.date(), QTime(0, 0)));

    // Saved again: the visit keeps one plan, the new one.
    box.Clear();
    // The second save must replace the row. The count of 1 rules out an added row, and the new
    // text rules out a save that did nothing.
    page.txtActivityLevel->setPlainText(QStringLiteral("Walk daily"));
    signers = {QStringLiteral("N1001")};
    page.lblHomeCare[2]->click();
    EXPECT_EQ(box.Texts(), QStringList{kHcpSaved});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseHomeCarePlan")), 1);
    EXPECT_EQ(Saved("ActivityLevel"), QStringLiteral("Walk daily"));

    // What was saved loads back into a fresh page.
    HomeCarePlanPage& again = Open();
    // Opening again has deleted the first page, so these texts can come from the database alone.
    again.LoadPlan();
    EXPECT_EQ(again.txtDietInstructions->toPlainText(), longText);
    EXPECT_EQ(again.txtObserve->toPlainText(), QStringLiteral("Fever's return"));
    EXPECT_EQ(again.txtReceivedBy->text(), QStringLiteral(" O'HARA "));
}

// The plan's boxes follow the program's one text rule: what is pasted into them is stored without
// control characters or direction overrides, a multi-line box keeping its line breaks and tabs,
// and no longer than the box takes.
TEST_F(HomeCarePlanPageTest, PastedControlCharactersAndOverridesAreNotStored)
{
    HomeCarePlanPage& page = Open();
    // Tab and "\r\n" are what a multi-line box may keep; the escape, delete, 0x01 and null
    // characters and the two direction marks have to go. A multi-line box stores "A\tB\nCDE", with
    // "\r\n" as one line break. A single-line box turns the tab and the break into one space each
    // and stores "A B CDE".
    const QString bad = QStringLiteral("A\tB\r\nC") + QChar(0x1B) + QChar(0x7F) + QChar(0x01) + QChar(0) + QChar(0x202E) +
                        QStringLiteral("D") + QChar(0x2066) + QStringLiteral("E");
    // Each case sets one of the two box pointers and leaves the other null; the loop below inserts
    // into the one that is set. The two cases of 100003 characters are longer than their boxes
    // take, so the stored text must have exactly the length of the limit.
    const struct
    {
        const char* column;
        QPlainTextEdit* plain;
        QLineEdit* line;
        QString typed;
        QString stored;
    } cases[] = {
        {"ActivityLevel", page.txtActivityLevel, nullptr, bad, QStringLiteral("A\tB\nCDE")},
        {"DietInstruction", page.txtDietInstructions, nullptr, QString(100003, u'x'), QString(ui::kMultiLineMaxLength, u'x')},
        {"GuardianName", nullptr, page.txtGuardian, bad, QStringLiteral("A B CDE")},
        {"ReceivedBy", nullptr, page.txtReceivedBy, QString(100003, u'y'), QString(ui::kSingleLineMaxLength, u'y')},
    };
    for (const auto& c : cases) {
        if (c.plain)
            c.plain->insertPlainText(c.typed);
        else
            c.line->insert(c.typed);
    }
    signers = {QStringLiteral("N1001")};
    page.lblHomeCare[2]->click();
    // Without a saved row the column checks below would mean nothing, so the test ends here if the
    // save failed.
    ASSERT_EQ(box.Texts(), QStringList{kHcpSaved});
    for (const auto& c : cases)
        EXPECT_EQ(Saved(c.column), c.stored) << c.column;
}

// A character of two units (an emoji) pasted across a box's limit is left out whole; one that
// ends at the limit is kept whole. No half of it, which would be stored as "?", reaches the row.
TEST_F(HomeCarePlanPageTest, AnEmojiAtTheLimitIsStoredWholeOrNotAtAll)
{
    // This character takes two QChar units. QString lengths, and so the limits below, count units
    // and not characters.
    const QString emoji = QStringLiteral("\U0001F600");
    const int note = ui::kMultiLineMaxLength;
    const int line = ui::kSingleLineMaxLength;
    // In the first case limit - 1 letters plus the two units make limit + 1: only half of the
    // emoji would fit, so limit - 1 letters are stored. In the second, limit - 2 letters plus two
    // units fill the box exactly, and the "z" behind them is left out.
    const struct
    {
        const char* what;
        QString notePasted;
        QString noteStored;
        QString linePasted;
        QString lineStored;
    } cases[] = {
        {"straddling the limit",
         QString(note - 1, u'x') + emoji,
         QString(note - 1, u'x'),
         QString(line - 1, u'y') + emoji,
         QString(line - 1, u'y')},
        {"ending at the limit",
         QString(note - 2, u'x') + emoji + u'z',
         QString(note - 2, u'x') + emoji,
         QString(line - 2, u'y') + emoji + u'z',
         QString(line - 2, u'y') + emoji},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the plan of the case before, so the checks cannot pass on an old row.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseHomeCarePlan"));
        box.Clear();
        HomeCarePlanPage& page = Open();
        page.txtDietInstructions->insertPlainText(c.notePasted);
        // The single-line box gets its text through a real Ctrl+V, which needs the text on the
        // clipboard and the focus in the box. The multi-line box gets its text by a direct insert.
        QGuiApplication::clipboard()->setText(c.linePasted);
        page.txtReceivedBy->clear();
        page.txtReceivedBy->setFocus();
        QTest::keyClick(page.txtReceivedBy, Qt::Key_V, Qt::ControlModifier);
        signers = {QStringLiteral("N1001")};
        page.lblHomeCare[2]->click();
        ASSERT_EQ(box.Texts(), QStringList{kHcpSaved});
        EXPECT_EQ(Saved("DietInstruction"), c.noteStored);
        EXPECT_EQ(Saved("ReceivedBy"), c.lineStored);
    }
}

TEST_F(HomeCarePlanPageTest, AnEmptyPlanIsSavedWithoutAQuestion)
{
    // Nothing but the visit number is filled in. Unlike the base sheet with its instructions and
    // medications, the plan has no check for empty texts.
    HomeCarePlanPage& page = Open();
    page.txtName->clear();
    page.txtAge2->clear();
    signers = {QStringLiteral("N1001")};
    page.lblHomeCare[2]->click();
    EXPECT_EQ(box.Texts(), QStringList{kHcpSaved});
    // One NULL among these columns would make the joined text NULL, so the five bars after 7001B
    // also prove that empty boxes are stored as empty texts.
    EXPECT_EQ(One(QStringLiteral("SELECT IDNum || '|' || PatientName || '|' || ActivityLevel || '|' || WhatToObserve "
                                 "|| '|' || DocName || '|' || GuardianName FROM STATION..tbNurseHomeCarePlan")),
              QStringLiteral("7001B|||||"));
    // A sheet with no visit yet finds no plan.
    page.txtAdmNum->clear();
    // The empty plan saved above is still on file. Had the load found it, this text would have
    // been replaced by an empty one.
    page.txtActivityLevel->setPlainText(QStringLiteral("typed"));
    page.LoadPlan();
    EXPECT_EQ(page.txtActivityLevel->toPlainText(), QStringLiteral("typed"));
}

// Each save of the sheet checks the visit it writes for: with no visit number, or one of no visit
// on file, it stores nothing and says why (the plan before its sign-in is asked).
TEST_F(HomeCarePlanPageTest, TheSheetSavesRefuseAVisitThatIsNotThere)
{
    // An empty and a blank number both count as no patient. An unknown number is named in the
    // refusal without its spaces: " 799901 " becomes 799901.
    const struct
    {
        const char* visit;
        QString refusal;
    } visits[] = {
        {"", QStringLiteral("Please select patient first.")},
        {"   ", QStringLiteral("Please select patient first.")},
        {"7999B", QStringLiteral("Admission No. 7999B is not on file. Nothing was saved.")},
        {" 799901 ", QStringLiteral("Admission No. 799901 is not on file. Nothing was saved.")},
    };
    // Two of the saves below share this record by reference. The medication save changes more of
    // it than the visit, which does no harm because all visits of the instruction save are tried
    // before it.
    discharge::DischargeSheetUpdate sheet;
    sheet.instructions = QStringLiteral("Rest at home");
    sheet.userId = QStringLiteral("N1001");
    // One medication line, so that a save that went through would also add a row to the medication
    // table.
    const QVector<discharge::DischargeMedicationLine> lines{{QStringLiteral("PARACETAMOL 500MG TAB"),
                                                             QStringLiteral("1"),
                                                             QStringLiteral("TID"),
                                                             QStringLiteral("3 DAYS"),
                                                             QStringLiteral("1"),
                                                             QString(),
                                                             QString(),
                                                             QString()}};
    // Each save with the visit: the refusal it gives (its error's text, or the message shown).
    const struct
    {
        const char* name;
        // Returns the refusal as text. A save that goes through returns an empty text and so fails
        // the comparison with the expected message.
        std::function<QString(const QString&)> save;
    } saves[] = {
        {"instruction sheet with its medication lines",
         [&](const QString& visit) {
             sheet.idNum = visit;
             try {
                 // The two sheet saves refuse by throwing DbError, whose description is the
                 // message. The plan page shows its refusal in a box instead, so its case reads
                 // the box.
                 discharge::SaveDischargeSheet(db.Conn(), sheet, lines, false);
             } catch (const db::DbError& e) {
                 return e.Description();
             }
             return QString();
         }},
        {"medication sheet",
         [&](const QString& visit) {
             sheet.idNum = visit;
             sheet.medications = QStringLiteral("Paracetamol 500 mg three times a day");
             sheet.withDiet = false;
             try {
                 discharge::UpdateDischargeSheet(db.Conn(), sheet);
             } catch (const db::DbError& e) {
                 return e.Description();
             }
             return QString();
         }},
        {"home care plan",
         [&](const QString& visit) {
             box.Clear();
             HomeCarePlanPage& page = Open();
             page.txtAdmNum->setText(visit);
             page.txtActivityLevel->setPlainText(QStringLiteral("rest"));
             signers = {QStringLiteral("N1001")};
             page.lblHomeCare[2]->click();
             EXPECT_EQ(signers.size(), 1U) << "signed in for a visit that is not there";
             // Kept before the box is cleared, because it is both the result of this case and the
             // measure for the direct save that follows.
             const QStringList told = box.Texts();
             // The save itself refuses too, for a caller that asks for no sign-in first.
             box.Clear();
             EXPECT_FALSE(page.SaveHomeCarePlan());
             EXPECT_EQ(box.Texts(), told);
             return told.join(u'|');
         }},
    };
    // Adds up the rows of the three tables, so a row stored in any of them changes the one number
    // that is compared after each try.
    const QString stored = QStringLiteral("SELECT (SELECT COUNT(*) FROM STATION..tbNurseDischargeInstructions) + "
                                          "(SELECT COUNT(*) FROM STATION..tbNurseDischargeMedications) + "
                                          "(SELECT COUNT(*) FROM STATION..tbNurseHomeCarePlan)");
    const int before = Count(stored);
    for (const auto& save : saves) {
        for (const auto& v : visits) {
            const QString visit = QString::fromLatin1(v.visit);
            EXPECT_EQ(save.save(visit), v.refusal) << save.name << " [" << v.visit << "]";
            EXPECT_EQ(Count(stored), before) << save.name << " [" << v.visit << "] stored a row";
        }
    }
}

TEST_F(HomeCarePlanPageTest, ACancelledSignInAsksWhetherToSaveYesSignsInAgainNoSavesNothing)
{
    HomeCarePlanPage& page = Open();
    page.txtActivityLevel->setPlainText(QStringLiteral("rest"));
    // Esc, Yes, a wrong code, Yes, Esc, No: three sign-ins, nothing saved, the page open.
    signers = {QString(), QStringLiteral("N1002"), QString()};
    // Four answers for three sign-ins: Yes to the first question, OK to the message about the
    // wrong code, Yes to the question that follows it, and No to the last one, which ends the
    // save. A wrong code thus leads to the same question as Esc.
    box.Answer(ui::vbYes);
    box.Answer(ui::vbOK);
    box.Answer(ui::vbYes);
    box.Answer(ui::vbNo);
    page.lblHomeCare[1]->click();
    EXPECT_EQ(shown.count(QStringLiteral("frmTransaction_UserValidation")), 3);
    EXPECT_EQ(box.Texts(),
              (QStringList{kHcpQuestion,
                           QStringLiteral("Unauthorized user for this department(ER-Emergency Room)"),
                           kHcpQuestion,
                           kHcpQuestion}));
    EXPECT_EQ(box.All().first().title, QStringLiteral("Confirmation"));
    EXPECT_EQ(box.All().first().style, ui::vbQuestion | ui::vbYesNo);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseHomeCarePlan")), 0);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(host->isVisible());

    // Esc, Yes, then a valid sign-in: saved by that nurse.
    box.Clear();
    // Emptied so that the count of 2 below covers this round alone and not the three sign-ins
    // before it.
    shown.clear();
    signers = {QString(), QStringLiteral("N1001")};
    box.Answer(ui::vbYes);
    page.lblHomeCare[2]->click();
    EXPECT_EQ(shown.count(QStringLiteral("frmTransaction_UserValidation")), 2);
    EXPECT_EQ(box.Texts(), (QStringList{kHcpQuestion, kHcpSaved}));
    EXPECT_EQ(Saved("UserID"), QStringLiteral("N1001"));
}

TEST_F(HomeCarePlanPageTest, SaveAndPrintClosesTheSheetAndPrintsThePlanOfTheSheetsOwnPatient)
{
    for (const bool beforeClose : {false, true}) {
        SCOPED_TRACE(beforeClose);
        reports.clear();
        events.clear();
        box.Clear();
        HomeCarePlanPageOptions options;
        // The option changes the order alone: "close" then "report" by default, "report" then
        // "close" when it is set. Both happen in either case.
        options.reportBeforeClose = beforeClose;
        HomeCarePlanPage& page = Open(options);
        page.ShowPrintButtons();
        page.txtActivityLevel->setPlainText(QStringLiteral("Keep O'Brien's foot up"));
        signers = {QStringLiteral("N1001")};
        page.lblHomeCare[1]->click();

        EXPECT_EQ(box.Texts(), QStringList{kHcpSaved});
        EXPECT_EQ(events, beforeClose ? (QStringList{"report", "close"}) : (QStringList{"close", "report"}));
        // The window is closed but not deleted, as the fixture still owns it. The default order
        // depends on that, because the page goes on to print after it has asked to be closed.
        EXPECT_FALSE(host->isVisible());
        ASSERT_EQ(reports.size(), 1);
        const shell::ShownReport& shownReport = reports.first();
        EXPECT_EQ(QFileInfo(shownReport.report->File()).fileName(), QStringLiteral("NurseHomeCarePlan.RPT"));
        // By position: the hospital number given to the page, the hospital address without its
        // outer spaces, and the visit number.
        EXPECT_EQ(
            Parameters(0),
            (QVariantList{QStringLiteral("H1"), QStringLiteral("12 RIZAL AVE., DAGUPAN"), QStringLiteral("7001B")}));
        EXPECT_EQ(shownReport.caption, QStringLiteral("Home Care Plan"));
        EXPECT_EQ(shownReport.zoom, 125);
        EXPECT_FALSE(shownReport.showGroupTree);
        EXPECT_FALSE(shownReport.directPrint);
        EXPECT_FALSE(shownReport.medicationSheet);
        // The report reads the plan just saved.
        ASSERT_TRUE(shownReport.document);
        const auto& data = shownReport.document->Data().main;
        // One row, with the text typed a moment ago, shows that the save was finished before the
        // report read the table.
        ASSERT_EQ(data.rows.size(), 1);
        EXPECT_EQ(data.rows.at(0).at(data.fields.indexOf(QStringLiteral("ActivityLevel"))).toString(),
                  QStringLiteral("Keep O'Brien's foot up"));
    }
}

TEST_F(HomeCarePlanPageTest, AFailedSaveShowsTheErrorAndNothingMore)
{
    db.Exec(QStringLiteral("DROP TABLE STATION..tbNurseHomeCarePlan"));
    // With these options a successful draft closes the sheet and a successful print reports first.
    // That nothing happens under them either shows that both steps wait for the save to succeed.
    HomeCarePlanPageOptions earlier;
    earlier.draftCloses = true;
    earlier.reportBeforeClose = true;
    for (const HomeCarePlanPageOptions& options : {HomeCarePlanPageOptions{}, earlier}) {
        // Button 1 saves and prints, button 2 saves a draft. A failed save must end the same way
        // for both.
        for (const int button : {1, 2}) {
            SCOPED_TRACE(button);
            box.Clear();
            HomeCarePlanPage& page = Open(options);
            page.txtActivityLevel->setPlainText(QStringLiteral("rest"));
            signers = {QStringLiteral("N1001")};
            page.lblHomeCare[button]->click();
            ASSERT_EQ(box.Count(), 1);
            EXPECT_NE(box.Texts().first(), kHcpSaved);
            EXPECT_TRUE(events.isEmpty());
            EXPECT_TRUE(reports.isEmpty());
            EXPECT_TRUE(host->isVisible());
            // The typed text survives the failure, so the nurse can try again without entering it
            // a second time.
            EXPECT_EQ(page.txtActivityLevel->toPlainText(), QStringLiteral("rest"));
        }
    }
}

TEST_F(HomeCarePlanPageTest, CloseAndTheButtonsOfTheEarlierSheets)
{
    HomeCarePlanPage& page = Open();
    // In a Qt button text "&&" stands for one visible ampersand; a single one would mark a
    // shortcut key.
    EXPECT_EQ(page.lblHomeCare[1]->text(), QStringLiteral("Save && Print"));
    // The two calls are opposites: each shows one of the save buttons and hides the other, so the
    // later call decides.
    page.ShowPrintButtons();
    EXPECT_TRUE(page.lblHomeCare[1]->isVisible());
    EXPECT_FALSE(page.lblHomeCare[2]->isVisible());
    page.ShowDraftButtons();
    EXPECT_FALSE(page.lblHomeCare[1]->isVisible());
    EXPECT_TRUE(page.lblHomeCare[2]->isVisible());
    // Button 0 closes without a question or a message, and nothing is saved.
    page.lblHomeCare[0]->click();
    EXPECT_EQ(events, QStringList{"close"});
    EXPECT_EQ(box.Count(), 0);

    // The earlier sheets close after a draft, and print nothing.
    events.clear();
    HomeCarePlanPageOptions earlier;
    // The same draft button as before, but with this option the "close" follows the success
    // message. There is still no report.
    earlier.draftCloses = true;
    HomeCarePlanPage& draft = Open(earlier);
    signers = {QStringLiteral("N1001")};
    draft.lblHomeCare[2]->click();
    EXPECT_EQ(box.Texts(), QStringList{kHcpSaved});
    EXPECT_EQ(events, QStringList{"close"});
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(HomeCarePlanPageTest, EnterInTheSearchBoxChoosesATemplateThatReplacesTheFiveTextsOnly)
{
    // This template has no observe text and, like both templates here, no consideration. Choosing
    // it must therefore empty those two boxes and not leave what the nurse typed.
    Template(QStringLiteral("ANKLE SPRAIN"), QStringLiteral("Keep the foot up"), QString());
    Template(QStringLiteral("ASTHMA"), QStringLiteral("Avoid dust"), QStringLiteral("Wheezing"));
    HomeCarePlanPage& page = Open();
    for (QPlainTextEdit* text :
         {page.txtActivityLevel, page.txtDietInstructions, page.txtTreatments, page.txtObserve, page.txtConsideration})
        text->setPlainText(QStringLiteral("typed by the nurse"));
    page.txtDoc->setText(QStringLiteral("CRUZ, LEA"));
    page.SSTab1->setCurrentIndex(1);
    page.txtReceivedBy->setFocus();
    // Typed key by key, so that any change of case while typing would show. The search further
    // down does change it: "ank" is looked for as "ANK".
    QTest::keyClicks(page.txtReceivedBy, QStringLiteral("Receiver"));
    EXPECT_EQ(page.txtReceivedBy->text(), QStringLiteral("Receiver")); // names keep their case
    page.SSTab1->setCurrentIndex(0);
    page.txtGuardian->setText(QStringLiteral("GUARDIAN"));
    page.txtDiscNurse->setText(QStringLiteral("NURSE"));

    QString searchedFor;
    // Decides whether the scripted search is cancelled or picks a row. The script below captures
    // it by reference, so setting it to true later is enough.
    bool pick = false;
    answers[QStringLiteral("frmSearchHCP")] = [&](QDialog* d) {
        auto& search = static_cast<discharge::frmSearchHCP&>(*d);
        searchedFor = search.txtSearchStr->text();
        if (!pick)
            return int(QDialog::Rejected);
        // Row 1 is the first row below the header. Sending the grid's double-click signal makes
        // the search take the current row and set its own result.
        search.grdDispWindow->SetRow(1);
        emit search.grdDispWindow->DblClick();
        return search.result();
    };
    // Cancelled: nothing changes.
    page.txtSearch->setFocus();
    QTest::keyClicks(page.txtSearch, QStringLiteral("ank"));
    QTest::keyClick(page.txtSearch, Qt::Key_Return);
    EXPECT_EQ(searchedFor, QStringLiteral("ANK"));
    EXPECT_EQ(page.txtActivityLevel->toPlainText(), QStringLiteral("typed by the nurse"));
    EXPECT_EQ(page.txtDescID->text(), QString());

    pick = true;
    // Return is pressed again without typing: the cancelled search left both the text and the
    // focus in the box.
    QTest::keyClick(page.txtSearch, Qt::Key_Return);
    EXPECT_EQ(page.txtSearch->text(), QStringLiteral("ANKLE SPRAIN"));
    EXPECT_EQ(page.txtDescID->text(),
              One(QStringLiteral("SELECT Code FROM STATION..tbHCPInterpretation "
                                 "WHERE Description = 'ANKLE SPRAIN'")));
    EXPECT_EQ(page.txtActivityLevel->toPlainText(), QStringLiteral("Keep the foot up"));
    EXPECT_EQ(page.txtDietInstructions->toPlainText(), QStringLiteral("soft diet"));
    EXPECT_EQ(page.txtTreatments->toPlainText(), QStringLiteral("cold compress"));
    EXPECT_EQ(page.txtObserve->toPlainText(), QString());
    EXPECT_EQ(page.txtConsideration->toPlainText(), QString());
    // The fields around the five texts belong to this patient and not to the template, so they and
    // the two dates must stay as they were.
    EXPECT_EQ(page.txtDoc->text(), QStringLiteral("CRUZ, LEA"));
    EXPECT_EQ(page.txtReceivedBy->text(), QStringLiteral("Receiver"));
    EXPECT_EQ(page.txtGuardian->text(), QStringLiteral("GUARDIAN"));
    EXPECT_EQ(page.txtDiscNurse->text(), QStringLiteral("NURSE"));
    EXPECT_EQ(page.dtDocDate->dateTime(), kHcpOpened);
    EXPECT_EQ(page.dtReceivedDate->dateTime(), kHcpOpened);
}

TEST_F(HomeCarePlanPageTest, TheDoctorButtonWritesThePickedDoctorAndMovesOn)
{
    // Both names match "SANT", so the script has to pick by doctor number. The spaces in "SANTOS
    // " and " ANA " must be gone from the result, and the middle name is not part of it: "SANTOS,
    // ANA".
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                           "('D1', 'SANTOS  ', ' ANA ', 'B'), ('D2', 'SANTIAGO', 'JOSE', NULL)"));
    TestCodeSearch search(db.Conn());
    QString searchedFor;
    QString pick;
    answers[QStringLiteral("frmCodeSearch")] = [&](QDialog* d) {
        searchedFor = d->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->text();
        auto* list = d->findChild<QTableWidget*>(QStringLiteral("lvwList"));
        // Looks for the wanted number in the first column. A missing table gives no passes, and an
        // empty cell has no item, hence the two null checks. With pick empty no doctor matches and
        // the search ends as cancelled.
        for (int r = 0; list && r < list->rowCount(); ++r) {
            if (list->item(r, 0) && list->item(r, 0)->text() == pick) {
                list->setCurrentCell(r, 0);
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
                return d->result();
            }
        }
        return int(QDialog::Rejected);
    };
    for (const bool unfiltered : {false, true}) {
        SCOPED_TRACE(unfiltered);
        HomeCarePlanPageOptions options;
        options.unfilteredDoctorList = unfiltered;
        HomeCarePlanPage& page = Open(options);
        page.SSTab1->setCurrentIndex(1);
        page.txtDoc->setText(QStringLiteral(" SANT "));
        pick = QStringLiteral("D1");
        page.cmdShowdoctor->setFocus();
        QTest::keyClick(page.cmdShowdoctor, Qt::Key_Space);
        // The box holds " SANT " in both passes. The filtered list is searched with the trimmed
        // text, the unfiltered one with an empty text, which leaves the box out of the search.
        EXPECT_EQ(searchedFor, unfiltered ? QString() : QStringLiteral("SANT"));
        EXPECT_EQ(page.txtDoc->text(), QStringLiteral("SANTOS, ANA"));
        // After a pick the focus moves on to the date. Without one, as checked below, it stays on
        // the button and the doctor in the box is kept.
        EXPECT_TRUE(page.dtDocDate->hasFocus());
        QTest::keyClick(page.dtDocDate, Qt::Key_Return); // and on through the page from the keyboard
        EXPECT_TRUE(page.txtReceivedBy->hasFocus());

        // Nothing picked: the box keeps its doctor.
        pick.clear();
        page.cmdShowdoctor->setFocus();
        page.cmdShowdoctor->click();
        EXPECT_EQ(page.txtDoc->text(), QStringLiteral("SANTOS, ANA"));
        EXPECT_TRUE(page.cmdShowdoctor->hasFocus());
    }
}

} // namespace

namespace {

// Runs on the demo data without the fixture above, so it sets and clears the program folder
// itself.
TEST(HomeCarePlanDemo, TheSprainedAnkleSentHomeTodayHasItsPlanAndItPrints)
{
    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    // No host, dates or patient are set: the visit number is enough for LoadPlan.
    discharge::HomeCarePlanPage page;
    page.txtAdmNum->setText(QStringLiteral("240103B"));
    page.LoadPlan();
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(page.txtSearch->text(), QStringLiteral("ANKLE SPRAIN"));
    EXPECT_EQ(page.txtActivityLevel->toPlainText(), QStringLiteral("Keep the foot raised; no sports for 2 weeks."));
    // The demo check-up lies seven days after the database's own current date. The expected day is
    // taken from that clock, so the test holds on any day.
    EXPECT_EQ(page.dtDocDate->date(), db::EmbeddedNow().date().addDays(7));

    foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("/Reports/NurseHomeCarePlan.RPT"),
                      {QStringLiteral("10103"), QStringLiteral("DAGUPAN"), QStringLiteral("240103B")});
    // LoadReport leaves its report in ReportApplication, so it has to run before this line.
    const auto document = shell::RenderReport(*shell::ReportApplication());
    // Cleared before the assertion that follows, because a failed assertion leaves the test at
    // once and would keep the folder set for later tests.
    foundation::SetProgramFolder(QString());
    const auto& data = document->Data().main;
    ASSERT_EQ(data.rows.size(), 1);
    EXPECT_EQ(data.rows.at(0).at(data.fields.indexOf(QStringLiteral("LastName"))).toString(),
              QStringLiteral("TOLENTINO"));
    EXPECT_EQ(data.rows.at(0).at(data.fields.indexOf(QStringLiteral("Description"))).toString(),
              QStringLiteral("ANKLE SPRAIN"));
    // Reports each cut text by name, so one run lists them all and not just the first.
    for (const auto& cut : document->Cuts())
        ADD_FAILURE() << "cut: " << cut.name.toStdString();
}

} // namespace
