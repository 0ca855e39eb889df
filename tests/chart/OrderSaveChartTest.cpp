// "&Save" of the chart's send tab on the real chart: its checks and refusals, the dialogs it
// asks, what a sent list leaves on the chart, and the exit's offer to send what is still there.
#include "ChartFixture.h"
#include "TestCodeSearch.h"

#include "chart/ChartWindows.h"
#include "chart/orders/OrderSave.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/RequestStatusTab.h"
#include "chart/orders/frmMessageAlert.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "db/Saves.h"
#include "foundation/LoadHospitalSettings.h"
#include "registration/ChartHandOver.h"
#include "registration/PatientListQuery.h"
#include "registration/frmSearch.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/ReportLoader.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Find.h"
#include "support/SqliteFaults.h"
#include "ui/FlexGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

namespace {

using chart::frmFinal;

// Compared as the start of the message, like the other refusal texts, so further words after it
// would still match.
const QString NoData = QStringLiteral("No data to save. Please enter requests for this patient.");

// An unset variable gives an empty string, which SetUp then passes on as the program folder.
QString SourceTree()
{
    return qEnvironmentVariable("ER_SOURCE_DIR");
}

// Each test steers the dialogs through doctor, signInAs and sendOnExit, which must be set before
// the click or call that raises them. Answer records the dialogs in asked and the report hook
// records the captions in printed, both in the order they happen, so a test can check the sequence
// as well as the outcome.
class OrderSaveChart : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        chart::RegisterWindows();
        chart::ResetRequests();
        Patient(QStringLiteral("OS0101"), QStringLiteral("MOLAVE"), QStringLiteral("ROSA"));
        ErVisit(QStringLiteral("O53101B"), QStringLiteral("OS0101"));
        foundation::SetProgramFolder(SourceTree());
        ui::SetModalHook([this](QDialog* dialog) { return Answer(dialog); });
        // Reports are caught at the point of showing; the caption is enough for these tests to
        // tell a first form from a reprint.
        shell::SetShowReportHook([this](const shell::ShownReport& shown) { printed << shown.caption; });
    }

    void TearDown() override
    {
        // The chart is deleted while both hooks are still in place, so a dialog raised on its way
        // out would still get an answer instead of waiting. The hooks capture this fixture and are
        // removed right after.
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        shell::SetShowReportHook({});
        ui::SetModalHook({});
        foundation::SetProgramFolder(QString());
        ChartFixture::TearDown();
    }

    // Dialogs are told apart by object name. The name is recorded before anything is decided, so
    // asked also holds the dialogs that end up rejected.
    int Answer(QDialog* dialog)
    {
        const QString name = dialog->objectName();
        asked << name;
        if (name == u"frmRequestingDoctor") {
            // The two boxes are read before the code below overwrites them, so offered holds what
            // the prompt itself filled in, as code, bar, name.
            if (auto* prompt = qobject_cast<chart::frmRequestingDoctor*>(dialog))
                offered << prompt->txtRequestingDoctor_1->text() + u'|' + prompt->txtRequestingDoctor_0->text();
            auto* prompt = qobject_cast<chart::frmRequestingDoctor*>(dialog);
            if (doctor.isEmpty()) { // closed without OK
                // QDialog turns a close into a rejection only while it is visible, so the prompt
                // is shown first and its own result is then passed back.
                prompt->show();
                prompt->close();
                return prompt->result();
            }
            // Accepted is returned without clicking OK, so the caller has to take the doctor from
            // the boxes: _1 holds the code and _0 the name.
            prompt->txtRequestingDoctor_1->setText(doctor);
            prompt->txtRequestingDoctor_0->setText(QStringLiteral("SALVADOR, ERNESTO"));
            return QDialog::Accepted;
        }
        if (name == u"frmTransaction_UserValidation") {
            // The user ID is written on a cancelled sign-in too, where it is empty, so no ID from
            // an earlier sign-in stays behind.
            foundation::G().ValidatedUserID = signInAs;
            return signInAs.isEmpty() ? QDialog::Rejected : QDialog::Accepted;
        }
        if (name == u"frmMessageAlert") {
            // Option 0 sends what is left in the grid and option 1 declines.
            Find<QPushButton>(*dialog, sendOnExit ? QStringLiteral("cmdOption_0") : QStringLiteral("cmdOption_1"))->click();
            return dialog->result();
        }
        if (name == u"frmConfirmLOAandApprovalNo") {
            Find<QLineEdit>(*dialog, QStringLiteral("txtLOANum"))->setText(QStringLiteral("LOA-1"));
            Find<QLineEdit>(*dialog, QStringLiteral("txtApprovalNum"))->setText(QStringLiteral("AP-1"));
            Find<QPushButton>(*dialog, QStringLiteral("cmdClick_1"))->click();
            return dialog->result();
        }
        if (name == u"frmPrintRequestForm") {
            Find<QPushButton>(*dialog, QStringLiteral("cmdOption_1"))->click(); // REPRINT
            return dialog->result();
        }
        // A dialog none of the branches knows is cancelled; its name in asked shows that it came
        // up.
        return QDialog::Rejected;
    }

    // Goes through the same hand-over as the patient list and gives null if no chart results. A
    // second call while a chart is open is how the tests move on to another patient.
    frmFinal* Open(const QString& hosp = QStringLiteral("OS0101"), const QString& idNum = QStringLiteral("O53101B"))
    {
        registration::ChartRequest request{hosp, idNum, 0, std::nullopt};
        auto* chart = qobject_cast<frmFinal*>(registration::OpenChart(nullptr, request));
        // The timer step is run directly, so the chart is loaded when Open returns and no event
        // loop is needed.
        if (chart && chart->Timer1->isActive())
            chart->Timer1_Timer();
        // The send tab lays its grid out when it is set up.
        if (chart && chart->mshflexOrders->Cols() < chart::OrderCol::Count)
            chart::SetUpOrderGrid(*chart->mshflexOrders);
        // Messages from the opening are dropped, so box counts in the tests start at the send.
        box.Clear();
        return chart;
    }

    // An order row as the send tab writes it.
    static void Order(frmFinal& chart, const QString& dept, const QString& code, const QString& section = QString())
    {
        ui::FlexGrid& grid = *chart.mshflexOrders;
        // A fresh or just emptied grid still has one blank row, and the first order goes into it.
        // Orders therefore start at row 1, below the header, and SendCbcStat relies on that.
        const int r = chart::NextOrderRow(grid);
        grid.SetTextMatrix(r, chart::OrderCol::Dept, dept);
        grid.SetTextMatrix(r, chart::OrderCol::Code, code);
        grid.SetTextMatrix(r, chart::OrderCol::Description, dept + QStringLiteral(" EXAM"));
        grid.SetTextMatrix(r, chart::OrderCol::Qty, QStringLiteral("1"));
        grid.SetTextMatrix(r, chart::OrderCol::Amount, QStringLiteral("300"));
        grid.SetTextMatrix(r, chart::OrderCol::Section, section);
        grid.SetTextMatrix(r, chart::OrderCol::Stat, QStringLiteral("N"));
        grid.SetTextMatrix(r, chart::OrderCol::Specimen, QStringLiteral("0"));
        grid.SetTextMatrix(r, chart::OrderCol::AMPickUp, QStringLiteral("0"));
    }
    // The header row is left out. Because an empty grid keeps one blank row, it gives a list with
    // a single empty string and not an empty list; tests for a cleared grid compare with
    // QStringList{QString()}.
    static QStringList Codes(frmFinal& chart)
    {
        QStringList codes;
        for (int r = 1; r < chart.mshflexOrders->Rows(); ++r)
            codes << chart.mshflexOrders->TextMatrix(r, chart::OrderCol::Code);
        return codes;
    }
    // Counts the request lines stored for one visit, read from the database and not from the
    // chart, so it shows what was really committed.
    int Lines(const QString& idNum = QStringLiteral("O53101B"))
    {
        return db.Own().open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"), {idNum})
            .Value(0)
            .toInt();
    }
    // A row counts when its last column is filled. The blank row of an empty grid has nothing
    // there, so it gives 0 and not 1.
    int PendingRows(frmFinal& chart)
    {
        ui::FlexGrid& grid = *Find<ui::FlexGrid>(*chart.requestStatus(), QStringLiteral("mshflexProcessed_1"));
        int n = 0;
        for (int r = 1; r < grid.Rows(); ++r)
            n += grid.TextMatrix(r, grid.Cols() - 1).isEmpty() ? 0 : 1;
        return n;
    }

    // Empty means the prompt is closed without OK.
    QString doctor = QStringLiteral("D0101");
    // Empty means the sign-in is cancelled.
    QString signInAs = QStringLiteral("N1001");
    bool sendOnExit = true;
    QStringList asked;
    QStringList printed;
    QStringList offered; // code and name boxes of each requesting-doctor prompt
};

TEST_F(OrderSaveChart, SendsTheListAndStartsAfresh)
{
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    Order(*chart, QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"));
    Order(*chart, QStringLiteral("XR"), QStringLiteral("X001"));
    EXPECT_EQ(PendingRows(*chart), 0);

    // The click runs the whole send, dialogs included, before it returns, so everything can be
    // checked on the next lines.
    chart->cmdSave->click();
    // The whole list is compared: the doctor is asked before the sign-in, once each for the two
    // orders together, and no other dialog comes up.
    EXPECT_EQ(asked, (QStringList{"frmRequestingDoctor", "frmTransaction_UserValidation"}));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Lines(), 2);
    // Pending in the request-status tab, the grid empty, the form printed, Save usable again.
    EXPECT_EQ(PendingRows(*chart), 2);
    EXPECT_EQ(Codes(*chart), QStringList{QString()});
    // One laboratory and one X-ray order were sent, yet a single form is expected, the
    // laboratory's.
    EXPECT_EQ(printed, QStringList{"LABORATORY REQUEST FORM"});
    EXPECT_TRUE(chart->cmdSave->isEnabled());
    // The stored line must carry the IDs given in the two dialogs, N1001 from the sign-in and
    // D0101 from the prompt.
    const db::Recordset line = db.Own().open(QStringLiteral("SELECT UserID, RequestDocID, PatientKind FROM "
                                                             "STATION..tbNurseCommunicationFile WHERE ItemID = 'X001'"));
    EXPECT_EQ(line.Text(QStringLiteral("UserID")), QStringLiteral("N1001"));
    EXPECT_EQ(line.Text(QStringLiteral("RequestDocID")), QStringLiteral("D0101"));
    EXPECT_EQ(line.Text(QStringLiteral("PatientKind")), QStringLiteral("O"));
}

// At the site that asks, the save's form is followed by the offer to print it again, which
// prints the exams charged under the save's reference number straight to the printer.
TEST_F(OrderSaveChart, OneSiteOffersTheFormAgainAfterTheSave)
{
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'QARV', IsLBDirectCharging = 1"));
    // The settings are loaded again after the update and before the chart opens, so that the send
    // works with the new values.
    foundation::LoadHospitalSettings();
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    Order(*chart, QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"));
    chart->cmdSave->click();
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    // value() gives an empty string for an index outside the list, so if no dialog came up this
    // fails as a comparison and does not crash.
    EXPECT_EQ(asked.value(asked.size() - 1), QStringLiteral("frmPrintRequestForm"));
    EXPECT_EQ(printed, (QStringList{"LABORATORY REQUEST FORM", "REPRINT LABORATORY REQUEST FORM"}));
}

// The demo hospital at the site that offers the form again: its fullest patient's CBC, sent STAT.
// The first form and REPRINT both print the exam under the reference number the laboratory
// charged it under; a REPRINT that finds no exam under the reference says so.
class OrderSaveOnDemo : public OrderSaveChart
{
protected:
    void SetUp() override
    {
        OrderSaveChart::SetUp();
        // Rows already in these two tables are removed before the load, so the settings read
        // afterwards are those of the demo data.
        db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbHospitalInfo"));
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNursing_Settings"));
        suite::LoadDemoData(db.Conn());
        codeSearch.emplace(db.Conn()); // the requesting-doctor prompt looks the visit's doctor up
        // The client name is set after the load, because the demo data brings its own hospital
        // row. Both kinds of settings are then read again.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'QARV'"));
        foundation::LoadHospitalSettings();
        foundation::Parameters().LoadParameters();
        // Takes the place of the base fixture's hook, so it has to record the caption as well.
        // Captions and pages grow together: the page at an index belongs to the caption at the
        // same index. The base TearDown removes this hook too.
        shell::SetShowReportHook([this](const shell::ShownReport& shown) {
            printed << shown.caption;
            pages << PrintedWords(*shown.document);
        });
    }

    // Returns null when the chart does not open, because a fatal ASSERT cannot be used in a
    // function that returns a value; the callers assert on the result.
    frmFinal* SendCbcStat()
    {
        frmFinal* chart = Open(QStringLiteral("10001"), QStringLiteral("240001B"));
        if (!chart)
            return nullptr;
        Order(*chart, QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"));
        // Order has just written N for STAT into row 1, the first order's row; Y replaces it
        // before the send.
        chart->mshflexOrders->SetTextMatrix(1, chart::OrderCol::Stat, QStringLiteral("Y"));
        chart->cmdSave->click();
        return chart;
    }
    // Takes the line with the highest RequestNum, so an earlier request for the same exam in the
    // demo data would not be picked. An empty result means that the line has no reference.
    QString Reference()
    {
        return db.Own()
            .open(QStringLiteral("SELECT ReferenceNum FROM STATION..tbNurseCommunicationFile WHERE IDNum = '240001B' "
                                 "AND ItemID = 'L001' ORDER BY RequestNum DESC"))
            .Value(0)
            .toString();
    }

    QStringList pages;
    // Held as an optional because it needs the open connection, which is there only once the base
    // SetUp has run, after the members are built.
    std::optional<TestCodeSearch> codeSearch;
};

TEST_F(OrderSaveOnDemo, ReprintPrintsTheSavedExamUnderItsReference)
{
    ASSERT_NE(SendCbcStat(), nullptr);
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(asked.value(asked.size() - 1), QStringLiteral("frmPrintRequestForm"));
    // This must hold before the loop below means anything: two captions also mean two recorded
    // pages, and a loop over no pages would pass without checking.
    ASSERT_EQ(printed, (QStringList{"LABORATORY REQUEST FORM", "REPRINT LABORATORY REQUEST FORM"}));
    const QString reference = Reference();
    // With an empty reference the search text would shrink to the bare label, and a page with any
    // number after it would match.
    ASSERT_FALSE(reference.isEmpty());
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Reference No.: ") + reference)) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("COMPLETE BLOOD COUNT"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("STAT"))) << page.toStdString();
    }
}

TEST_F(OrderSaveOnDemo, AReprintThatFindsNothingSaysSo)
{
    // A hospital whose laboratory does not charge the requests at once: the save gets no reference.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsLBDirectCharging = 0"));
    // This second load is needed because SetUp has already read the settings with the demo value.
    foundation::LoadHospitalSettings();
    ASSERT_NE(SendCbcStat(), nullptr);
    // Only the first form is printed. The reprint is still chosen by Answer, and it ends in the
    // message instead of a second caption.
    EXPECT_EQ(printed, QStringList{"LABORATORY REQUEST FORM"});
    EXPECT_EQ(box.Texts(),
              QStringList{"No laboratory exam is posted under the reference number of this request. The request "
                          "form was not printed again."});
}

TEST_F(OrderSaveChart, ThePromptOffersTheAttendingDoctorOfTheChartsVisit)
{
    TestCodeSearch codeSearch(db.Conn());
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES "
                           "('D0101', 'SALVADOR', 'ERNESTO')"));
    // Only the doctor's code is on the visit; the name in the prompt has to come from the doctor
    // row inserted above.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DoctorID1 = 'D0101' WHERE IDNum = 'O53101B'"));
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    Order(*chart, QStringLiteral("XR"), QStringLiteral("X001"));
    chart->cmdSave->click();
    // Answer types the same code and name into the prompt, so this check has meaning only because
    // offered is filled before that happens.
    EXPECT_EQ(offered, QStringList{QStringLiteral("D0101|SALVADOR, ERNESTO")});
}

TEST_F(OrderSaveChart, RefusalsWriteNothing)
{
    // One row per reason to refuse. arrange puts the database or the sign-in into the refusing
    // state and may be empty; withOrders says whether an order is entered first; listKept says
    // whether the grid must be unchanged afterwards.
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        bool withOrders;
        QString message; // empty: none
        bool listKept;
    } cases[] = {
        {"empty list", {}, false, NoData, true},
        {"sign-in cancelled", [this] { signInAs.clear(); }, true, QString(), true},
        {"discharge order sent",
         [this] {
             db.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET NoRequestingAfterFinalNotice = 1"));
             db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, HospNum, RECORDSTATUS) "
                                      "VALUES ('O53101B', 'OS0101', 'F')"));
         },
         true,
         QStringLiteral("Final discharge order was already sent for MOLAVE, ROSA SANTOS.\r\n\r\n"
                        "You have to revoke the discharge order to send additional requests."),
         true},
        {"account closed",
         [this] {
             db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET BillingDate = '2024-05-11 08:00:00' "
                                      "WHERE IDNum = 'O53101B'"));
         },
         true,
         QStringLiteral("The patient's account has already been closed. "),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A chart of its own for each case: the settings load when the chart does.
        delete registration::ListState().ChartWindow.data();
        if (c.arrange)
            c.arrange();
        // Opening comes after arrange, so the chart loads the changed settings and visit.
        frmFinal* chart = Open();
        ASSERT_NE(chart, nullptr);
        asked.clear();
        if (c.withOrders)
            Order(*chart, QStringLiteral("XR"), QStringLiteral("X001"));
        const QStringList before = Codes(*chart);
        // Called directly and not through the button, because the return value is part of what is
        // checked.
        EXPECT_FALSE(chart::SendOrderList(chart->View()));
        EXPECT_EQ(Lines(), 0);
        if (c.message.isEmpty()) {
            EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
        } else {
            // The count is tested first, so the text at index 0 is read only when there is one.
            EXPECT_TRUE(box.Count() == 1 && box.Texts()[0].startsWith(c.message)) << box.Texts().join(u'|').toStdString();
        }
        // For the empty list, before is the single blank code, so keeping the list and having
        // nothing in it look alike there.
        EXPECT_EQ(Codes(*chart), c.listKept ? before : QStringList{QString()});
        EXPECT_TRUE(chart->cmdSave->isEnabled());
        // Back to a plain visit for the next case.
        doctor = QStringLiteral("D0101");
        // Each change a case can make is undone here, whichever case ran. Otherwise a closed
        // account, for example, would also refuse the cases after it.
        signInAs = QStringLiteral("N1001");
        db.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET NoRequestingAfterFinalNotice = 0"));
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice"));
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET BillingDate = NULL"));
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile"));
    }
}

// The requesting doctor may go unnamed: the prompt closed without OK sends the list all the same,
// with no doctor on its lines.
TEST_F(OrderSaveChart, APromptClosedWithoutADoctorStillSendsTheList)
{
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    Order(*chart, QStringLiteral("XR"), QStringLiteral("X001"));
    // Set after the chart is open and before the click; Answer then closes the prompt instead of
    // filling it.
    doctor.clear();
    chart->cmdSave->click();
    EXPECT_EQ(asked, (QStringList{"frmRequestingDoctor", "frmTransaction_UserValidation"}));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Lines(), 1);
    const db::Recordset line = db.Own().open(
        QStringLiteral("SELECT UserID, RequestDocID FROM STATION..tbNurseCommunicationFile WHERE ItemID = 'X001'"));
    EXPECT_EQ(line.Text(QStringLiteral("UserID")), QStringLiteral("N1001"));
    // The sign-in still supplies the user, so the line has a user but no doctor.
    EXPECT_EQ(line.Text(QStringLiteral("RequestDocID")), QString());
    EXPECT_EQ(Codes(*chart), QStringList{QString()});
}

TEST_F(OrderSaveChart, AMovedPatientsListIsDiscarded)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, Accomodation) VALUES ('301', '3F', 'PRIVATE')"));
    InPatient(QStringLiteral("531010"), QStringLiteral("OS0101"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '301' WHERE IDNum = '531010'"));
    frmFinal* chart = Open(QStringLiteral("OS0101"), QStringLiteral("531010"));
    ASSERT_NE(chart, nullptr);
    // The database has the patient in room 301. Writing 205 into the chart makes the two differ,
    // as if the patient had been moved after the chart was opened.
    chart->txtRoom->setText(QStringLiteral("205")); // the room the chart was loaded with
    Order(*chart, QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"));
    asked.clear();
    EXPECT_FALSE(chart::SendOrderList(chart->View()));
    EXPECT_EQ(box.Texts(), QStringList{"Patient is transfered to room 301  -3F."});
    // The room is checked before the doctor prompt and the sign-in, so neither dialog comes up.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(Lines(QStringLiteral("531010")), 0);
    // Unlike the refusals above, this one empties the grid although the send returns false.
    EXPECT_EQ(Codes(*chart), QStringList{QString()});
}

TEST_F(OrderSaveChart, AFailedSaveKeepsTheList)
{
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    // The trigger refuses just the item BAD. The good order L001 stands before it in the list, so
    // finding no lines afterwards shows that the send stores the whole list or none of it.
    db.Exec(QStringLiteral("CREATE TRIGGER refuse_bad BEFORE INSERT ON tbNurseCommunicationFile "
                           "WHEN NEW.ItemID = 'BAD' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Order(*chart, QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"));
    Order(*chart, QStringLiteral("XR"), QStringLiteral("BAD"));
    EXPECT_FALSE(chart::SendOrderList(chart->View()));
    ASSERT_EQ(box.Count(), 1);
    // The word refused from the trigger must reach the user inside the not-saved text.
    EXPECT_EQ(box.Texts()[0], QStringLiteral("Error while saving request. ") + db::NotSavedText(QStringLiteral("refused")));
    EXPECT_EQ(box.All()[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(Codes(*chart), (QStringList{"L001", "BAD"}));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(chart->cmdSave->isEnabled());
}

// The billing file's storage gone during a send: the save's message is the only one, though the
// chart's refresh after it fails too.
class OrderSaveChartOnFailingDisk : public OrderSaveChart
{
protected:
    // Runs once before the first test's SetUp, so the fault layer is in place before the fixture
    // does any database work.
    static void SetUpTestSuite() { sqlitefaults::Install(); }
    void TearDown() override
    {
        // Lifted here as well as in the test, because a failed ASSERT leaves the test early and
        // the base teardown would then run with the file still lost.
        sqlitefaults::LoseFile(QString());
        OrderSaveChart::TearDown();
    }
};

TEST_F(OrderSaveChartOnFailingDisk, OneFailureShowsOneMessage)
{
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    Order(*chart, QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"));
    Order(*chart, QStringLiteral("XR"), QStringLiteral("X001"));
    sqlitefaults::LoseFile(QStringLiteral("BILLING.db"));
    EXPECT_FALSE(chart::SendOrderList(chart->View()));
    // The file is brought back before the checks, so they read the database normally.
    sqlitefaults::LoseFile(QString());
    ASSERT_EQ(box.Count(), 1) << box.Texts().join(u'|').toStdString();
    // Called with no reason, NotSavedText gives the fixed opening of the message; the reason from
    // SQLite is looked for separately below.
    EXPECT_TRUE(box.Texts()[0].startsWith(QStringLiteral("Error while saving request. ") + db::NotSavedText(QString())))
        << box.Texts()[0].toStdString();
    EXPECT_TRUE(box.Texts()[0].contains(QStringLiteral("disk I/O error"))) << box.Texts()[0].toStdString();
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(Codes(*chart), (QStringList{"L001", "X001"}));
    // The refresh says what goes wrong again when it is asked for by itself.
    sqlitefaults::LoseFile(QStringLiteral("BILLING.db"));
    chart->Get_CanPenProc();
    sqlitefaults::LoseFile(QString());
    // One message from the send and one from this call make 2. The refresh is therefore quiet only
    // as part of the failed send.
    EXPECT_EQ(box.Count(), 2) << box.Texts().join(u'|').toStdString();
}

TEST_F(OrderSaveChart, AFormThatFailsAfterTheCommitSaysTheRequestsWereSent)
{
    // An empty folder stands in for the program folder, so the report cannot be loaded from it
    // although the save itself works.
    QTemporaryDir noReports;
    foundation::SetProgramFolder(noReports.path());
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    Order(*chart, QStringLiteral("LB"), QStringLiteral("L001"), QStringLiteral("HEM"));
    // The answers are used in order: Yes leads to a second attempt that fails again, No ends it.
    // That gives exactly two messages.
    box.Answer(ui::vbYes); // print again: fails again
    box.Answer(ui::vbNo);
    // True in spite of the failed form, because the lines are already committed. The grid must be
    // emptied as well, or the same orders could be sent twice.
    EXPECT_TRUE(chart::SendOrderList(chart->View()));
    ASSERT_EQ(box.Count(), 2);
    for (const QString& text : box.Texts())
        EXPECT_TRUE(text.startsWith(QStringLiteral("The requests were sent. The laboratory request form was not printed"))) << text.toStdString();
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Codes(*chart), QStringList{QString()});
}

TEST_F(OrderSaveChart, ApprovalNumberOfAnErVisit)
{
    Setting(QStringLiteral("ShowApprovalNo"), QStringLiteral("1"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET HMOApprovalNum = 'AP-55' WHERE IDNum = 'O53101B'"));
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);

    // Cancel: the reminder, the list intact, Save usable.
    Order(*chart, QStringLiteral("XR"), QStringLiteral("X001"));
    // Cancels the next input box, which is the approval number prompt of the send below.
    box.CancelInput();
    EXPECT_FALSE(chart::SendOrderList(chart->View()));
    // The input box is recorded along with the messages: entry 0 is the prompt and entry 1 the
    // reminder that follows the cancel.
    ASSERT_EQ(box.Count(), 2);
    EXPECT_EQ(box.All()[0].title, QStringLiteral("Approval Number"));
    EXPECT_EQ(box.Texts()[1], QStringLiteral("Please enter 'Approval Number' and click ok for verification."));
    EXPECT_EQ(Codes(*chart), QStringList{"X001"});
    EXPECT_TRUE(chart->cmdSave->isEnabled());
    EXPECT_EQ(Lines(), 0);

    // OK with the stored number: saved and written back with its log row.
    box.Clear();
    // No order is entered again: X001 is still in the grid from the cancelled send, and this call
    // sends it.
    EXPECT_TRUE(chart::SendOrderList(chart->View()));
    ASSERT_GE(box.All().size(), 1);
    EXPECT_EQ(box.All()[0].title, QStringLiteral("Approval Number"));
    EXPECT_EQ(Lines(), 1);
    // The number in the log remark is the AP-55 stored on the visit, which shows that the prompt
    // offered it and that it was written back.
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = 'Update HMO ApprovalNum:AP-55'"))
                  .Value(0)
                  .toInt(),
              1);
}

TEST_F(OrderSaveChart, LoaAndApprovalConfirmedBeforeTheSave)
{
    Setting(QStringLiteral("ShowApprovalNo"), QStringLiteral("1"));
    Setting(QStringLiteral("ERCheckLOAandApprovalNumber"), QStringLiteral("1"));
    // The visit is given an account number before the chart opens; together with the two settings
    // it brings up the confirmation dialog here.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET AccountNum = 'HMO01' WHERE IDNum = 'O53101B'"));
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    Order(*chart, QStringLiteral("XR"), QStringLiteral("X001"));
    EXPECT_TRUE(chart::SendOrderList(chart->View()));
    EXPECT_TRUE(asked.contains(QStringLiteral("frmConfirmLOAandApprovalNo")));
    const db::Recordset visit = db.Own().open(
        QStringLiteral("SELECT LOANum, HMOApprovalNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = 'O53101B'"));
    // The visit had neither number before. Both values are the ones Answer typed into the dialog,
    // so the dialog's input was saved to the visit.
    EXPECT_EQ(visit.Text(QStringLiteral("LOANum")), QStringLiteral("LOA-1"));
    EXPECT_EQ(visit.Text(QStringLiteral("HMOApprovalNum")), QStringLiteral("AP-1"));
    EXPECT_EQ(Lines(), 1);
}

TEST_F(OrderSaveChart, AnotherPatientFromTheListOffersToSendWhatIsStillInTheGrid)
{
    Patient(QStringLiteral("OS0102"), QStringLiteral("NARRA"), QStringLiteral("PEDRO"));
    ErVisit(QStringLiteral("O53102B"), QStringLiteral("OS0102"));
    for (const bool send : {true, false}) {
        SCOPED_TRACE(send);
        sendOnExit = send;
        // Cleared before the chart opens, so the first entry afterwards is the dialog raised by
        // changing patients.
        asked.clear();
        frmFinal* chart = Open();
        ASSERT_NE(chart, nullptr);
        Order(*chart, QStringLiteral("XR"), send ? QStringLiteral("X001") : QStringLiteral("X002"));
        // Opening the second patient is what triggers the offer for the first patient's order. The
        // offer is the first dialog; when it is accepted, those of the send follow.
        ASSERT_NE(Open(QStringLiteral("OS0102"), QStringLiteral("O53102B")), nullptr);
        EXPECT_EQ(asked.value(0), QStringLiteral("frmMessageAlert"));
        // Counts the first patient's lines. X001 makes it 1 in the first round, and it stays 1 in
        // the second because X002 was declined.
        EXPECT_EQ(Lines(), 1); // sent the first time, declined the second
    }
}

TEST_F(OrderSaveChart, ExitOffersToSendWhatIsStillInTheGrid)
{
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    Order(*chart, QStringLiteral("XR"), QStringLiteral("X001"));
    // Answering No keeps the chart open, so its grid can still be checked after the exit was asked
    // for.
    box.Answer(ui::vbNo); // "Do you want to exit?"
    chart->cmdExit_Click();
    EXPECT_EQ(asked.value(0), QStringLiteral("frmMessageAlert"));
    // The order is sent although the exit itself is then declined; the offer does not depend on
    // the answer to the exit question.
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(box.Texts(), QStringList{"Do you want to exit?"});

    // Declined: nothing sent, the list stays.
    sendOnExit = false;
    // The first send emptied the grid, so X002 is the only order in it and must be the only one
    // left at the end.
    Order(*chart, QStringLiteral("XR"), QStringLiteral("X002"));
    box.Answer(ui::vbNo);
    chart->cmdExit_Click();
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Codes(*chart), QStringList{"X002"});
}

} // namespace

namespace {

// The patient list shows the visit's pending mark as soon as the requests are sent.
TEST_F(OrderSaveChart, TheListMarksTheVisitPendingAfterASend)
{
    Setting(QStringLiteral("ERPendingLegend"), QStringLiteral("1"));
    // The list exists before the send, since the send has to find it and mark its row.
    registration::frmSearch list(nullptr);
    ui::FlexGrid& rows = *Find<ui::FlexGrid>(list, QStringLiteral("mshflexList"));
    rows.SetCols(13);
    // A header and two visits. Row 1 is the visit that sends and row 2 a different one, there to
    // show that the mark goes to the matching visit only.
    rows.SetRows(3);
    rows.SetTextMatrix(1, registration::PatientListColumn::IdNum, QStringLiteral("O53101B"));
    rows.SetTextMatrix(1, registration::PatientListColumn::Pending, QStringLiteral("N"));
    rows.SetTextMatrix(2, registration::PatientListColumn::IdNum, QStringLiteral("O53999B"));
    rows.SetTextMatrix(2, registration::PatientListColumn::Pending, QStringLiteral("N"));
    frmFinal* chart = Open();
    ASSERT_NE(chart, nullptr);
    Order(*chart, QStringLiteral("XR"), QStringLiteral("X001"));
    chart->cmdSave->click();
    // Fatal, because the marks below say nothing if the send itself did not store its line.
    ASSERT_EQ(Lines(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(rows.TextMatrix(1, registration::PatientListColumn::Marker), QStringLiteral("+"));
    EXPECT_EQ(rows.TextMatrix(2, registration::PatientListColumn::Marker), QString());
}

} // namespace
