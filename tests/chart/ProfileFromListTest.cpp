// From the ER patient list with the keyboard alone: the profile edited and saved under the
// sign-in, the clinical summary viewed and printed, an operation slot requested and listed.
#include "ChartFromListSupport.h"
#include "../shell/reports/ReportTestSupport.h"
#include "TestCodeSearch.h"

#include "chart/ChartWindows.h"
#include "chart/profile/ClinicalSummaryTab.h"
#include "chart/profile/PatientProfileTab.h"
#include "chart/orders/ScheduleRequestTab.h"
#include "chart/orders/frmScheduleRequestStatus.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/PatientListFixture.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/ConfinementComponents.h"
#include "suite/components/NurseRequestComponent.h"
#include "suite/components/ResultComponents.h"
#include "foundation/SharedHelpers.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <optional>

namespace {

// Both tests start from one seeded patient, KB0001 with visit C95001B, and drive the real windows
// by keys. Modal dialogs and report windows are met by hooks, which leave what they saw in
// `listed` and `captions` for the test to compare afterwards.
class ProfileFromList : public PatientListFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first because every later statement needs its database.
        PatientListFixture::SetUp();
        registration::RegisterWindows();
        chart::RegisterWindows();
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowSOP = 1"));
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) "
                               "VALUES ('N1001', '|1|10|11')"));
        // These components sit in a registry shared by the whole program, not in the fixture, so
        // TearDown has to reset each one or it would outlive the test.
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        shell::Siblings().NurseConfinement = suite::CreateConfinementComponent();
        shell::Siblings().NurseConfinementResults = suite::CreateConfinementResultsComponent();
        shell::Siblings().NurseResults = suite::CreateNurseResultsComponent(); // the results tab is passed on the way
        codeSearch.emplace(db.Conn());
        // The AA row is what the chief complaint look-up offers, and the OR row gives the
        // operation code the name that the schedule test expects to see listed.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, "
                               "Status) VALUES ('AA', 'CC01', 'CHEST PAIN', 'A'), ('OR', 'OR01', 'APPENDECTOMY', 'A')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) "
                               "VALUES ('D0101', 'SANTOS', 'JOSE')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) "
                               "VALUES ('CC01', 'CHEST PAIN')"));
        Patient(QStringLiteral("KB0001"), QStringLiteral("KALAW"), QStringLiteral("NENA"));
        Visit(QStringLiteral("C95001B"), QStringLiteral("KB0001"), Now().addSecs(-3600));
        // The first test stores its complaint code with an UPDATE, which would change nothing if
        // the visit had no history row yet.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum) VALUES ('C95001B')"));
        // The user validation is accepted as N1001, the schedule list is read and then closed, and
        // any other dialog is answered with Rejected. No test has to operate a dialog itself.
        ui::SetModalHook([this](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                foundation::G().ValidatedUserID = QStringLiteral("N1001");
                return int(QDialog::Accepted);
            }
            // The cell is copied while the dialog is still there; the test can compare it only
            // after the dialog has been closed.
            if (auto* list = qobject_cast<chart::frmScheduleRequestStatus*>(dialog))
                listed = list->mshflexPending->TextMatrix(1, 2);
            return int(QDialog::Rejected);
        });
        CopyShippedReports(db.Folder());
        foundation::SetProgramFolder(db.Folder());
        shell::SetShowReportHook([this](const shell::ShownReport& s) { captions << s.caption; });
    }

    // Teardown goes roughly backwards: the chart window goes while the hooks, the code search and
    // the components still exist, and the base class, which provides the database, comes last.
    void TearDown() override
    {
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        // Both hooks captured this fixture, so they are emptied before it is destroyed; otherwise
        // a dialog in a later test would call into a dead object.
        shell::SetShowReportHook({});
        ui::SetModalHook({});
        codeSearch.reset();
        shell::Siblings().NurseRequests.reset();
        shell::Siblings().NurseConfinement.reset();
        shell::Siblings().NurseConfinementResults.reset();
        shell::Siblings().NurseResults.reset();
        ui::UnregisterWindow(QStringLiteral("frmFinal"));
        PatientListFixture::TearDown();
    }

    // Space is the default because it clicks a push button and toggles a check box. Focus is set
    // first, as it would be for a user, and the key is then sent to the same widget.
    static void Press(QWidget* w, Qt::Key key = Qt::Key_Space)
    {
        w->setFocus();
        QTest::keyClick(w, key);
    }

    // Ctrl+End puts the caret behind the existing text, so typing appends: "warm" followed by ",
    // dry lips" becomes "warm, dry lips".
    static void Type(QWidget* w, const QString& text)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w, text);
    }

    // The chart's tab bar, stepped right until the tab is current.
    static void GoToTab(chart::frmFinal& c, int tab)
    {
        QTabBar* bar = c.tabSSTab1->tabBar();
        bar->setFocus();
        // The loop only steps right, so a tab left of the current one is not reached and the call
        // returns at once. A test must therefore visit its tabs in ascending order. Tabs in
        // between become current on the way.
        while (c.tabSSTab1->currentIndex() < tab)
            QTest::keyClick(bar, Qt::Key_Right);
    }

    // Optional, so that it can be built after the database connection exists and dropped before
    // the base teardown.
    std::optional<TestCodeSearch> codeSearch;
    QString listed;
    QStringList captions;
};

// The visit was stored with a chief complaint code only the older complaint table holds: the
// profile's save by keys stores it again as stored, while the same code typed into another box is
// refused there, since the box's look-up (the other revenues of section AA) does not offer it.
TEST_F(ProfileFromList, AStoredChiefComplaintCodeIsSavedAsStoredAndATypedOneIsOneItsLookUpOffers)
{
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) "
                           "VALUES ('CC07', 'OLD FEVER')"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET ChiefComplaintID1 = 'CC07' "
                           "WHERE IDNum = 'C95001B'"));
    // Reads both complaint codes as one text. COALESCE is needed because joining a NULL would make
    // the whole result NULL; "CC07|" therefore means the first code is kept and the second is
    // empty or NULL.
    const auto stored = [this] {
        return db.Own()
            .open(QStringLiteral("SELECT ChiefComplaintID1 || '|' || COALESCE(ChiefComplaintID2, '') FROM "
                                 "PATIENT_DATA..tbOutPatientHistory WHERE IDNum = 'C95001B'"))
            .Value(0)
            .toString();
    };
    foundation::GetServerDate();
    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);
    chart::frmFinal* c = EnterOnVisit(*list, QStringLiteral("C95001B"));
    ASSERT_NE(c, nullptr);
    GoToTab(*c, chart::frmFinal::PatientProfile);
    ASSERT_TRUE(c->profile()->ProfileLoaded());
    ASSERT_EQ(c->txtChiefID[0]->text(), QStringLiteral("CC07"));
    // Cleared so that the comparison after the save sees the messages of that save alone.
    box.Clear();
    Press(c->cmdUpdate);
    Type(c->txtChiefID[1], QStringLiteral("CC07"));
    Press(c->cmdSaveprofile);
    // Comparing the whole list also proves that no success message followed the refusal. The focus
    // stays in the refused box and the stored row is unchanged.
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Chief complaint code does not exist.")});
    EXPECT_EQ(c->txtChiefID[1]->window()->focusWidget(), c->txtChiefID[1]);
    EXPECT_EQ(stored(), QStringLiteral("CC07|"));

    Press(c->txtChiefID[1], Qt::Key_Backspace); // the whole code goes
    box.Clear();
    Press(c->cmdSaveprofile);
    // The first box still holds CC07, which the look-up does not offer, and yet the save passes: a
    // code that is unchanged from the stored one is accepted.
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Patient Profile Successfully Updated.")});
    EXPECT_EQ(stored(), QStringLiteral("CC07|"));
}

TEST_F(ProfileFromList, ProfileSummaryAndScheduleByKeyboard)
{
    foundation::GetServerDate();
    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);
    chart::frmFinal* c = EnterOnVisit(*list, QStringLiteral("C95001B"));
    ASSERT_NE(c, nullptr);
    box.Clear();

    // Profile: Edit, a finding, two past-history ticks, a chief complaint by look-up, Save.
    GoToTab(*c, chart::frmFinal::PatientProfile);
    chart::PatientProfileTab& p = *c->profile();
    ASSERT_TRUE(p.ProfileLoaded());
    Press(c->cmdUpdate);
    // The tick writes the caption "warm" into the finding text, and the typing then adds to it.
    // The order matters for the text expected after the refresh.
    Press(p.chkSkin[0]);
    Type(p.txtSkin, QStringLiteral(", dry lips"));
    Press(p.chkPH[1]);
    Press(p.chkPH[11]);
    Type(c->txtChiefID[0], QStringLiteral("CC01"));
    EXPECT_EQ(c->txtChiefID[0]->text(), QStringLiteral("CC01"));
    // Return runs the look-up, which fills the label with a leading blank; the later check trims
    // it.
    QTest::keyClick(c->txtChiefID[0], Qt::Key_Return);
    EXPECT_EQ(c->lblChiefID[0]->text(), QStringLiteral(" CHEST PAIN"));
    Press(c->cmdSaveprofile);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Patient Profile Successfully Updated.")});
    // Pressed before the checks, so that they look at the refreshed form and not merely at the
    // keys just typed.
    Press(p.cmdProfileRefresh);
    EXPECT_EQ(p.txtSkin->toPlainText(), QStringLiteral("warm, dry lips"));
    EXPECT_TRUE(p.chkPH[1]->isChecked());
    EXPECT_TRUE(p.chkPH[11]->isChecked());
    EXPECT_EQ(c->txtChiefID[0]->text(), QStringLiteral("CC01"));
    EXPECT_EQ(c->lblChiefID[0]->text().trimmed(), QStringLiteral("CHEST PAIN"));

    // Clinical summary: Enter on the confinement views it; Space takes the row for Print.
    GoToTab(*c, chart::frmFinal::ClinicalSummary);
    chart::ClinicalSummaryTab& s = *c->clinicalSummary();
    Press(s.mshflexClin, Qt::Key_Return);
    EXPECT_TRUE(s.rtbClinical->toPlainText().contains(QStringLiteral("KALAW")));
    Press(s.mshflexClin);
    EXPECT_TRUE(s.cmdClinicalOption1->isEnabled());
    Press(s.cmdClinicalOption1);
    // One caption in all: viewing the summary on the tab opened no report, only the print button
    // did.
    EXPECT_EQ(captions, QStringList{QStringLiteral("Clinical Summary")});

    // Schedule: an operation tomorrow at 1 PM, then the list.
    GoToTab(*c, chart::frmFinal::ScheduleOperation);
    chart::ScheduleRequestTab& r = *c->schedule();
    r.dtpSchedule0->setFocus();
    QTest::keyClick(r.dtpSchedule0, Qt::Key_Up); // the day field: tomorrow
    Type(r.cboStartTime, QStringLiteral("1:00:00 PM"));
    Type(r.txtOperation[1], QStringLiteral("OR01"));
    Press(r.cmdProcedure);
    Type(r.txtSurgeon[1], QStringLiteral("D0101"));
    Press(r.Command1);
    // Drops whatever the look-ups above may have reported, leaving only the message of the save.
    box.Clear();
    Press(r.cmdSaveSchedule[0]);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Request for schedule of operation saved.")});
    // This button opens the request list, where the modal hook copies row 1, column 2 into
    // `listed`. Only the code OR01 was typed, so the name found there comes from the seeded table.
    Press(r.cmdSaveSchedule[3]);
    EXPECT_EQ(listed, QStringLiteral("APPENDECTOMY"));
}

} // namespace
