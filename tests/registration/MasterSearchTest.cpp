// The master patient search: the criteria it passes, the row choice, its buttons and the card scan.
#include "FakeCardReader.h"
#include "db/ProcedureCatalogue.h"
#include "foundation/Globals.h"
#include "foundation/RfidSettings.h"
#include "foundation/clsParameters.h"
#include "registration/CardReader.h"
#include "registration/frmMasterSearch.h"
#include "registration/frmRegister.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using foundation::G;
using registration::frmMasterSearch;

// The same name is used to find, replace and restore the procedure. A different spelling in one of
// them would leave the recorder out of the dialog's way or still registered after the test.
const QString kSearchProc = QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearch");

// Puts a recorder around the search procedure, so a test can check both ends of a search: the
// arguments the dialog sends, in calls, and the rows it then shows, in its grid. The choice is
// read where the dialog's callers read it, in G().SearchDialogHospNum.
class MasterSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ages in the grid depend on today's date. With the clock at 15 June 2026, a patient born
        // on 14 March 1950 has had that year's birthday and is 76.
        db::SetFixedClock(QDateTime(QDate(2026, 6, 15), QTime(10, 0, 0)));
        foundation::Parameters().LoadParameters();
        // A copy is taken before the name is registered anew. The recorder calls this copy; a
        // lookup by name would find the recorder itself and never end.
        m_original = *db::FindProcedure(kSearchProc);
        // Every search's arguments, then the stand-in's answer.
        db::RegisterProcedure(
            kSearchProc,
            [this](db::Connection& conn, db::ProcCall& call) {
                QStringList args;
                for (const QVariant& a : call.args)
                    args << a.toString();
                calls << args;
                return m_original(conn, call);
            },
            8);
        // Set before the dialog is made, so that a test can tell a number cleared by loading from
        // one that was never there.
        G().SearchDialogHospNum = QStringLiteral("STALE");
        dialog = std::make_unique<frmMasterSearch>();
    }
    void TearDown() override
    {
        // The dialog goes while the database and the recorder are still in place. The recorder
        // holds this fixture's address, so the original has to be registered again before the
        // fixture ends.
        dialog.reset();
        db::RegisterProcedure(kSearchProc, m_original, 8);
        db::SetFixedClock(QDateTime());
    }

    // Gives an empty list when nothing was searched, so a comparison fails with a readable
    // difference instead of reading from an empty container.
    QStringList LastCall() const { return calls.isEmpty() ? QStringList() : calls.last(); }
    // Starts at row 1 because row 0 holds the headings. The tests use column 3, the hospital
    // number, to recognise patients.
    QStringList GridColumn(int col) const
    {
        QStringList values;
        for (int r = 1; r < dialog->grdPatient->Rows(); ++r)
            values << dialog->grdPatient->TextMatrix(r, col);
        return values;
    }
    // Typing comes first, because showing the dialog with a last name in it starts the search by
    // itself. The name is set as text, which does not pass through the key filter.
    void ShowAndSearch(const QString& lastName)
    {
        dialog->txtName[0]->setText(lastName);
        dialog->show();
    }
    // The index counts patients from 0 and the grid's rows start after the heading, hence the 1
    // added. A number that is not listed gives -1, so row 0, which the check rejects before the
    // heading could be selected.
    void SelectRowOf(const QString& hospNum)
    {
        const int row = static_cast<int>(GridColumn(3).indexOf(hospNum)) + 1;
        ASSERT_GE(row, 1) << hospNum.toStdString();
        dialog->grdPatient->SetRow(row);
    }

    // Declared first and so destroyed last, after the members below it that may still use the
    // database.
    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    db::ProcFn m_original;
    // One entry for each search, always in the procedure's order: position 0 is the last name, 3
    // the sex, 4 the hospital number, 5 the birth date, and 6 and 7 the age range.
    QList<QStringList> calls;
    std::unique_ptr<frmMasterSearch> dialog;
};

// One call is expected although no button was pressed. The lower-case "dela" finds the patient,
// and criteria left alone are sent as empty texts, the two ages as 0.
TEST_F(MasterSearch, OpenedWithALastNameListsItsMatchesAtOnce)
{
    EXPECT_TRUE(G().SearchDialogHospNum.isEmpty()); // cleared by the load
    ShowAndSearch(QStringLiteral("dela"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(LastCall(), (QStringList{"dela", "", "", "", "", "", "0", "0"}));
    EXPECT_EQ(GridColumn(3), QStringList{"10001"});
    EXPECT_EQ(dialog->grdPatient->TextMatrix(1, 0), QStringLiteral("DELA PAZ"));
    EXPECT_EQ(dialog->grdPatient->TextMatrix(1, 4), QStringLiteral("03/14/1950"));
    EXPECT_EQ(dialog->grdPatient->TextMatrix(1, 5), QStringLiteral("76"));
    EXPECT_TRUE(dialog->grdPatient->isEnabled());
    EXPECT_TRUE(dialog->vkCommand1[3]->isEnabled());
}

// Each row sets some controls and names the eight arguments that must come out. A new dialog is
// made for each, since criteria left from the row before would show up in the next one's
// arguments.
TEST_F(MasterSearch, CriteriaReachTheProcedure)
{
    struct Case
    {
        const char* what;
        std::function<void(frmMasterSearch&)> set;
        QStringList args;
    };
    // Builds the step that fills in the ages. The inner lambda copies its values, as the outer
    // call is long over when the step runs. Option 0 takes the first box for both bounds, so "35"
    // becomes 35 and 35; option 1 takes the second and third box as from and to.
    auto age = [](int option, const char* a0, const char* a1, const char* a2) {
        return [=](frmMasterSearch& d) {
            d.tabSearch->setCurrentIndex(2);
            d.optAge[option]->setChecked(true);
            d.txtAge[0]->setText(QString::fromLatin1(a0));
            d.txtAge[1]->setText(QString::fromLatin1(a1));
            d.txtAge[2]->setText(QString::fromLatin1(a2));
        };
    };
    // Month and day are given as on the calendar and turned into list positions; 0 becomes -1,
    // which is no selection. The result grows with what is chosen: "1980", "1980.03",
    // "1980.03.07". Without a month the day is ignored.
    auto birth = [](const char* year, int month, int day) {
        return [=](frmMasterSearch& d) {
            d.txtBirthYear->setText(QString::fromLatin1(year));
            d.cboBirthMonth->setCurrentIndex(month - 1);
            d.cboBirthDay->setCurrentIndex(day - 1);
        };
    };
    // Odd ages are brought into range instead of being refused: the sign is dropped, 2.5 rounds to
    // the even 2, text counts as 0, and 99999 is cut to 32767. The hospital number counts only
    // while its own tab is in front, and outer blanks are trimmed.
    const Case cases[] = {
        {"equal", age(0, "35", "", ""), {"", "", "", "", "", "", "35", "35"}},
        {"between", age(1, "", "30", "40"), {"", "", "", "", "", "", "30", "40"}},
        {"negative", age(0, "-35", "", ""), {"", "", "", "", "", "", "35", "35"}},
        {"half to even", age(0, "2.5", "", ""), {"", "", "", "", "", "", "2", "2"}},
        {"not a number", age(1, "", "abc", "7"), {"", "", "", "", "", "", "0", "7"}},
        {"too large", age(0, "99999", "", ""), {"", "", "", "", "", "", "32767", "32767"}},
        {"year, month", birth("1980", 3, 0), {"", "", "", "", "", "1980.03", "0", "0"}},
        {"year, month, day", birth("1980", 3, 7), {"", "", "", "", "", "1980.03.07", "0", "0"}},
        {"year, no month", birth("1980", 0, 7), {"", "", "", "", "", "1980", "0", "0"}},
        {"card box on the name tab",
         [](frmMasterSearch& d) { d.txtHospNum->setText("10002"); },
         {"", "", "", "", "", "", "0", "0"}},
        {"card box on the number tab",
         [](frmMasterSearch& d) {
             d.txtHospNum->setText(" 10002 ");
             d.tabSearch->setCurrentIndex(1);
         },
         {"", "", "", "", "10002", "", "0", "0"}},
        {"names", [](frmMasterSearch& d) {
             d.txtName[0]->setText(" O'BRIEN ");
             d.txtName[1]->setText(QString(200, u'X'));
         },
         {"O'BRIEN", QString(200, u'X'), "", "", "", "", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog = std::make_unique<frmMasterSearch>();
        c.set(*dialog);
        // Called directly on a dialog that was never shown, so opening it adds no search of its
        // own.
        dialog->Search();
        EXPECT_EQ(LastCall(), c.args);
    }
}

// The tab is not changed here, so the age counts from the opening tab too, unlike the hospital
// number. Asking for 75 is the counter-check that the patient is found by age and not listed
// anyway.
TEST_F(MasterSearch, AgesFindTheirPatients)
{
    dialog->optAge[0]->setChecked(true);
    dialog->txtAge[0]->setText(QStringLiteral("76")); // DELA PAZ, born 14 March 1950
    dialog->Search();
    EXPECT_TRUE(GridColumn(3).contains(QStringLiteral("10001")));
    dialog->txtAge[0]->setText(QStringLiteral("75"));
    dialog->Search();
    EXPECT_FALSE(GridColumn(3).contains(QStringLiteral("10001")));
}

// A change of the option searches without a button. The count of 4 is one search for M, one for F
// and one for each of the two clicks on OptNone: a click on the option already chosen searches
// again.
TEST_F(MasterSearch, GenderSearchesWhenItChanges)
{
    dialog->txtName[0]->setText(QStringLiteral("V"));
    dialog->Option1[0]->setChecked(true);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(LastCall().at(3), QStringLiteral("M"));
    dialog->Option1[1]->setChecked(true);
    EXPECT_EQ(LastCall().at(3), QStringLiteral("F"));
    dialog->OptNone->click();
    dialog->OptNone->click();
    EXPECT_EQ(calls.size(), 4);
    EXPECT_EQ(LastCall().at(3), QString());
}

// The search is opened with the registration window as its parent, and the chosen number must
// reach both the global and that window's hospital number box. The patient is discharged, so no
// refusal comes in between.
TEST_F(MasterSearch, ChoosingARowHandsItsHospitalNumberOver)
{
    registration::frmRegister form;
    dialog = std::make_unique<frmMasterSearch>(&form);
    ShowAndSearch(QStringLiteral("GALVEZ")); // discharged: not in the ER now
    SelectRowOf(QStringLiteral("10007"));
    // The click is aimed at the middle of the cell as it lies on screen, which works because the
    // dialog was shown and laid out before.
    QTest::mouseDClick(dialog->grdPatient->viewport(), Qt::LeftButton, {},
                       dialog->grdPatient->visualRect(dialog->grdPatient->model()->index(1, 0)).center());
    EXPECT_EQ(box.Count(), 0) << box.Texts().join('|').toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(G().SearchDialogHospNum, QStringLiteral("10007"));
    EXPECT_EQ(form.txtHospital[0]->text(), QStringLiteral("10007"));
    dialog.reset(); // before its parent window goes
}

// Return on the grid chooses a row as a double-click does. The refusal leaves the dialog open, but
// the number is already in the global and closing does not remove it, so the caller still receives
// 10001.
TEST_F(MasterSearch, ARegisteredPatientIsRefusedButKeptForTheClose)
{
    ShowAndSearch(QStringLiteral("DELA PAZ")); // in the ER now
    SelectRowOf(QStringLiteral("10001"));
    dialog->grdPatient->setFocus();
    QTest::keyClick(dialog->grdPatient, Qt::Key_Return);
    EXPECT_EQ(box.Texts(), QStringList{"Patient is already registered."});
    EXPECT_EQ(box.All().first().style, ui::vbExclamation);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(G().SearchDialogHospNum, QStringLiteral("10001"));
    dialog->cmdClose->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(G().SearchDialogHospNum, QStringLiteral("10001"));
}

// Activation is used as a signal to search, so the calls are counted at each change of front. The
// name is changed while the other window is in front, which tells a fresh search from a list that
// merely stayed.
TEST_F(MasterSearch, BecomingActiveAgainResetsTheListAndSearchesAgain)
{
    ShowAndSearch(QStringLiteral("dela"));
    dialog->activateWindow();
    // The window system activates windows in its own time, so the test waits for it, up to a
    // bound, before counting.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), awaited::kBoundMs));
    ASSERT_EQ(calls.size(), 1);
    SelectRowOf(QStringLiteral("10001"));

    QWidget other; // a message or the registration window takes the focus for a while
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, awaited::kBoundMs));
    EXPECT_EQ(calls.size(), 1);
    dialog->txtName[0]->setText(QStringLiteral("santos"));
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), awaited::kBoundMs));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(LastCall().first(), QStringLiteral("santos"));
    EXPECT_FALSE(GridColumn(3).contains(QStringLiteral("10001")));
}

TEST_F(MasterSearch, AnEmptyListRefusesTheRowChoice)
{
    ShowAndSearch(QStringLiteral("NOBODYBYTHISNAME"));
    EXPECT_FALSE(dialog->grdPatient->isEnabled());
    // Called directly, since a disabled grid takes no keys or clicks that could lead there.
    dialog->ChooseRow();
    EXPECT_EQ(box.Texts(), QStringList{"You must choose a name from the list."});
    EXPECT_EQ(box.All().first().title, QStringLiteral("Notification"));
    EXPECT_TRUE(G().SearchDialogHospNum.isEmpty());
    // No match: New Registration closes at once.
    dialog->vkCommand1[3]->click();
    // Still the one box from the refused choice: with an empty list, New Registration has nothing
    // to ask about.
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// This patient is in the ER now and would be refused by the row choice. Previous Records skips
// that check, hence no box and the number handed back.
TEST_F(MasterSearch, PreviousRecordsHandsBackTheHospitalNumber)
{
    ShowAndSearch(QStringLiteral("DELA PAZ"));
    SelectRowOf(QStringLiteral("10001"));
    dialog->vkCommand2->click();
    EXPECT_EQ(G().SearchDialogHospNum, QStringLiteral("10001")); // not the last name
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(box.Count(), 0);
}

// New Registration must be confirmed when the list holds a possible match. No and Cancel both keep
// dialog and list, and only Yes closes it. The third button, Cancel, is the default.
TEST_F(MasterSearch, NewRegistrationAfterMatchesAsksFirst)
{
    ShowAndSearch(QStringLiteral("DELA PAZ"));
    SelectRowOf(QStringLiteral("10001"));
    // The refused choice leaves 10001 in the global, which gives the last check its meaning: Yes
    // has to clear it.
    dialog->ChooseRow(); // refused: registered
    box.Clear();
    for (int answer : {int(ui::vbNo), int(ui::vbCancel)}) {
        box.Answer(answer);
        dialog->vkCommand1[3]->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(GridColumn(3), QStringList{"10001"}); // still there to be taken
    }
    ASSERT_EQ(box.Count(), 2);
    EXPECT_TRUE(box.All().first().prompt.startsWith(
        QStringLiteral("There is at least one record that matches your search criteria.\r\n")));
    EXPECT_EQ(box.All().first().style, ui::vbYesNoCancel | ui::vbExclamation | ui::vbDefaultButton3);
    EXPECT_EQ(box.All().first().title, QStringLiteral("Verification"));
    box.Answer(ui::vbYes);
    dialog->vkCommand1[3]->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // A new patient: the refused patient's number is not handed over.
    EXPECT_TRUE(G().SearchDialogHospNum.isEmpty());
}

// Fills criteria on all three tabs, as one left behind on a hidden tab would silently narrow the
// next search.
TEST_F(MasterSearch, NewSearchClearsEveryCriterion)
{
    ShowAndSearch(QStringLiteral("V"));
    dialog->Option1[0]->setChecked(true);
    dialog->txtBirthYear->setText(QStringLiteral("1988"));
    dialog->cboBirthMonth->setCurrentIndex(6);
    dialog->optAge[1]->setChecked(true);
    dialog->txtAge[1]->setText(QStringLiteral("30"));
    dialog->txtHospNum->setText(QStringLiteral("10002"));
    dialog->vkCommand1[1]->click();
    for (QLineEdit* edit : {dialog->txtName[0], dialog->txtName[1], dialog->txtName[2], dialog->txtHospNum,
                            dialog->txtBirthYear, dialog->txtAge[0], dialog->txtAge[1], dialog->txtAge[2]})
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    // -1 is no selection; 0 would already be January.
    EXPECT_EQ(dialog->cboBirthMonth->currentIndex(), -1);
    EXPECT_FALSE(dialog->Option1[0]->isChecked());
    EXPECT_FALSE(dialog->optAge[1]->isChecked());
    // The controls alone do not prove enough. The arguments of a further search show that the sex,
    // at position 3, is gone too.
    dialog->Search();
    EXPECT_EQ(LastCall(), (QStringList{"", "", "", "", "", "", "0", "0"})); // no sex left behind
}

// The connection is cut before the dialog is shown, so it is the search on opening that fails. The
// dialog must survive this with an empty, disabled list.
TEST_F(MasterSearch, AFailedSearchShowsTheErrorBox)
{
    db.Disconnect();
    ShowAndSearch(QStringLiteral("DELA"));
    EXPECT_EQ(box.Count(), 1);
    EXPECT_FALSE(dialog->grdPatient->isEnabled());
    EXPECT_TRUE(dialog->isVisible());
}

// The error box of a failed search is the dialog's own: coming back from it does not search
// again (which would fail and show the box again, for ever). One box; then the dialog waits for
// the clerk.
TEST_F(MasterSearch, AFailedSearchShowsOneBoxAndTheDialogWaits)
{
    // Shown without a last name, the dialog does not search, so the count of procedure calls can
    // still be 0 at the end.
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), awaited::kBoundMs));
    db.Disconnect();
    // The box comes up over the dialog, takes the front, and gives it back when answered.
    bool boxActive = false;
    bool backActive = false;
    // The callback runs while the error box is up and uses a real window to take the front and
    // give it back, as a box on screen would. The two flags are checked afterwards, so a run in
    // which the front never moved cannot pass for a success.
    box.WhileNextShown([this, &boxActive, &backActive] {
        QDialog shown(dialog.get());
        shown.show();
        shown.activateWindow();
        boxActive = QTest::qWaitForWindowActive(&shown, awaited::kBoundMs);
        shown.hide();
        dialog->activateWindow();
        backActive = QTest::qWaitForWindowActive(dialog.get(), awaited::kBoundMs);
    });
    dialog->txtName[0]->setText(QStringLiteral("DELA"));
    dialog->Search();
    ASSERT_TRUE(boxActive);
    ASSERT_TRUE(backActive);
    // What the front's coming back queued has run: a search it started would have boxed by now.
    ASSERT_TRUE(awaited::Drained());
    EXPECT_EQ(box.Count(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(calls.size(), 0); // the procedure is never reached without the database
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isActiveWindow());

    // Nor does it search on its own when it comes back from another window: the clerk's Search
    // tries again, with one box for its failure.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, awaited::kBoundMs));
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), awaited::kBoundMs));
    ASSERT_TRUE(awaited::Drained());
    EXPECT_EQ(box.Count(), 1);
    dialog->vkCommand1[0]->click();
    // Waits for the second box, up to the bound; the exact count after it would show a third one.
    EXPECT_TRUE(QTest::qWaitFor([this] { return box.Count() == 2; }, awaited::kBoundMs));
    EXPECT_EQ(box.Count(), 2);
}

// Uses real key presses, because the filter works on keys: text set by the program keeps its
// apostrophe, as the "names" row above shows. Letters also come out in capitals. In the number box
// the digits stay and only the apostrophe is dropped.
TEST_F(MasterSearch, KeysDropApostrophesAndDigitsFromNames)
{
    dialog->show();
    dialog->txtName[0]->setFocus();
    QTest::keyClicks(dialog->txtName[0], QStringLiteral("o'bri3en"));
    EXPECT_EQ(dialog->txtName[0]->text(), QStringLiteral("OBRIEN"));
    dialog->txtHospNum->setFocus();
    QTest::keyClicks(dialog->txtHospNum, QStringLiteral("10'0"));
    EXPECT_EQ(dialog->txtHospNum->text(), QStringLiteral("100"));
}

// The year is checked when the focus leaves its box, so the dialog has to be the active window for
// the focus to move at all. Next year is refused and the present year accepted, which pins the
// limit on both sides.
TEST_F(MasterSearch, AYearOfBirthAfterThisYearIsRefused)
{
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), awaited::kBoundMs));
    dialog->txtBirthYear->setFocus();
    dialog->txtBirthYear->setText(QString::number(QDate::currentDate().year() + 1));
    dialog->txtName[0]->setFocus();
    EXPECT_EQ(box.Texts(), QStringList{"Invalid year of birth."});
    EXPECT_EQ(box.All().first().style, ui::vbCritical);
    // Lets a focus change that the refusal may have queued take effect before the focus is looked
    // at.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog->txtBirthYear); // kept in the box
    dialog->txtBirthYear->setText(QString::number(QDate::currentDate().year()));
    dialog->txtName[0]->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), dialog->txtName[0]);
}

// Enter in the number box and the vkCommand3 button both start the scan. Patient 10007 has been
// given a card number and is handed over; 10002 has none, so there is a message and an empty
// result. The dialog closes in both cases.
TEST_F(MasterSearch, CardScanTakesAPatientWithACard)
{
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET CardNumber = 'E200' WHERE HospNum = '10007'"));
    dialog->show();
    dialog->txtHospNum->setFocus();
    QTest::keyClicks(dialog->txtHospNum, QStringLiteral("10007"));
    QTest::keyClick(dialog->txtHospNum, Qt::Key_Return);
    EXPECT_EQ(G().SearchDialogHospNum, QStringLiteral("10007"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(box.Count(), 0);

    dialog = std::make_unique<frmMasterSearch>();
    dialog->show();
    dialog->txtHospNum->setText(QStringLiteral("10002"));
    dialog->vkCommand3->click();
    EXPECT_EQ(box.Texts(), QStringList{"Patient dard does not exist."});
    EXPECT_EQ(box.All().first().title, QStringLiteral("MESSAGE"));
    EXPECT_TRUE(G().SearchDialogHospNum.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
}

// The check is static and runs without a dialog. A lost connection must raise an error: an answer
// of false would mean that the patient is free to be registered.
TEST_F(MasterSearch, CheckPatientNeedsNoWindow)
{
    EXPECT_TRUE(frmMasterSearch::CheckPatient(QStringLiteral("10001")));
    EXPECT_FALSE(frmMasterSearch::CheckPatient(QStringLiteral("10007")));
    EXPECT_FALSE(frmMasterSearch::CheckPatient(QStringLiteral("' OR 1=1 --")));
    db.Disconnect();
    EXPECT_ANY_THROW(frmMasterSearch::CheckPatient(QStringLiteral("10001")));
}

// A card read by the registration window's reader while the search is open is a scan of the
// search, not a new look-up of the registration window.
class RecordingRegister : public registration::frmRegister
{
public:
    // Takes the place of the real look-up and only notes that it was called, so the test can
    // demand that a scan during the search never gets here.
    void Search_Patient() override { searches << txtName[0]->text(); }
    QStringList searches;
};

// Setting up has a fixed order: port locator, reader settings and the EREnableRFID parameter must
// be in place before the registration window is made. Then the search opens over the window, a
// card line is sent, and the number has to end up in the search, with no look-up recorded by the
// window.
TEST_F(MasterSearch, TheRegistrationWindowsCardReaderScansIntoTheSearch)
{
    FakeCardReader fake;
    ASSERT_TRUE(fake.IsReady());
    // Answers for port 4 alone, matching "Com4" in the settings below, and gives an empty path for
    // any other port.
    registration::CardReader::SetPortLocator([&fake](int n) { return n == 4 ? fake.DevicePath() : QString(); });
    ASSERT_TRUE(foundation::WriteIniValues("RFID",
                                           {{"Port", "Com4"}, {"Speed", "9600"}, {"Parity", "None"},
                                            {"DataBit", "8"}, {"StopBits", "1"}, {"Power", "200"},
                                            {"Beeper", "Quiet"}},
                                           foundation::RfidSettingsPath()));
    db.Exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('EREnableRFID', '1', '1')");
    foundation::Parameters().LoadParameters();
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET CardNumber = 'E200' WHERE HospNum = '10007'"));

    auto* window = new RecordingRegister;
    window->show();
    fake.ReadCommands(4);
    auto* reader = window->findChild<registration::CardReader*>("commRFID");
    ASSERT_TRUE(reader && reader->IsOpen()) << box.Texts().join('|').toStdString();

    dialog = std::make_unique<frmMasterSearch>(window);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    // The hospital number is the third field of the line, after two empty ones.
    fake.Send(",,10007\r\n");
    const QDeadlineTimer deadline(5000);
    // The card line arrives through the event loop, so events are run until the dialog closes; the
    // deadline keeps a scan that never arrives from hanging the test.
    while (dialog->isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(G().SearchDialogHospNum, QStringLiteral("10007"));
    EXPECT_EQ(dialog->txtHospNum->text(), QStringLiteral("10007"));
    EXPECT_TRUE(window->searches.isEmpty());

    // The window is the dialog's parent and would delete it as its child, leaving the unique_ptr
    // to delete it a second time. So the dialog goes first.
    dialog.reset();
    window->close();
    delete window;
    // The locator holds a reference to the reader of this test, which ends with it, so it is
    // removed once the window is gone.
    registration::CardReader::SetPortLocator({});
    db.Exec("DELETE FROM STATION..tbNurseSetup WHERE Field = 'EREnableRFID'");
    // The parameters were read into memory, so deleting the row is not enough: they are loaded
    // again for the tests that follow.
    foundation::Parameters().LoadParameters();
}

} // namespace
