// The vital-signs tab: the Enter checks of the six boxes as a table, the save checks, new and
// edited readings with the author rule, cancel, delete, print, and the date control's range.
#include "ClinicalTabsFixture.h"
#include "chart/clinical/NursesNotesTab.h"
#include "chart/clinical/ctrlVSDateAndTime.h"
#include "ui/FlexGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

using chart::VitalSignsTab;

// Drives the vital-signs tab of the chart window and checks what it shows as well as what reaches
// the STATION tables. OpenTab opens the chart, sets the two permission switches and then selects
// the tab; Box and Fill address the entry boxes by index, and Stored and Logs read readings and
// log rows back as text. Answers and signatures are queued in box and signIns before a button is
// pressed, and a sign-in with nothing queued is N1001's. Tests that need earlier readings insert
// them before the tab is opened, so that the grid lists them. The date control is tested by itself
// at the end.
class VitalSigns : public ClinicalTabsFixture
{
protected:
    VitalSignsTab& OpenTab(bool editDelete = true, bool authorOnly = false)
    {
        Open();
        // Set before the tab is selected, because the grid's number column and the Edit and Delete
        // buttons depend on them.
        foundation::G().NursingEditDeleteVitalSigns = editDelete;
        foundation::G().NursingVitalSignsAuthorOnly = authorOnly;
        chart->tabSSTab1->setCurrentIndex(chart::frmFinal::VitalSigns);
        return Vitals();
    }
    // The index runs 0 systolic, 1 diastolic, 2 temperature, 3 respiratory rate, 4 pulse rate, 5
    // oxygen saturation. It is not checked, so it must stay within 0 to 5. The test tables rely on
    // this order, in which respiration comes before pulse.
    QLineEdit* Box(int b)
    {
        VitalSignsTab& t = Vitals();
        QLineEdit* boxes[] = {t.txtBloodPressure[0], t.txtBloodPressure[1], t.txtTemperature, t.txtRespiratoryrate,
                              t.txtPulserate, t.txtO2Sat};
        return boxes[b];
    }
    // Sets the boxes in Box's order; a shorter list leaves the remaining ones as they were.
    // setText goes past the key filter and the Enter checks, which is how a value like 301 gets as
    // far as the save checks.
    void Fill(const QStringList& values)
    {
        for (int b = 0; b < values.size(); ++b)
            Box(b)->setText(values.at(b));
    }
    // The column list goes into the SQL as it stands. Sorting by TransNum keeps the readings in a
    // fixed order even when they share one date and time.
    QStringList Stored(const QString& columns)
    {
        return Table(QStringLiteral("SELECT ") + columns +
                     QStringLiteral(" FROM STATION..tbNurseVitalSigns ORDER BY TransNum"));
    }
    // Puts the signer behind the remark, as in "DELETE VITAL SIGNS: 1 @N1002", so that one
    // comparison covers both.
    QStringList Logs()
    {
        return Table(QStringLiteral("SELECT Remarks || ' @' || UserID FROM STATION..tbStationLogs ORDER BY LogID"));
    }
};

// A tab whose read fails shows its grid emptied and drawn again, not frozen on the rows it
// showed before.
TEST_F(VitalSigns, AFailedReadLeavesTheTabsGridEmptyAndDrawn)
{
    Reading(QStringLiteral("120/80"), QStringLiteral("N1001"));
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IDNum, Transdate, Dayshift, Notes, UserID, StationID) "
                           "VALUES (?, '2024-05-11 09:00:00', '6AM-6PM', 'RESTING', 'N1001', 'ER')"),
            {kVisit});
    Open();
    struct Case
    {
        const char* table;
        std::function<ui::FlexGrid*()> load; // the grid, once the tab has loaded
    };
    const Case cases[] = {
        {"tbNurseVitalSigns",
         [this] {
             chart->tabSSTab1->setCurrentIndex(chart::frmFinal::VitalSigns);
             Vitals().Get_VitalSigns();
             return Vitals().mshflexProcessed3;
         }},
        {"tbNurseNotes",
         [this] {
             chart->tabSSTab1->setCurrentIndex(chart::frmFinal::NursesNotes);
             try {
                 Notes().Get_NursesNotes();
             } catch (const std::exception&) {
                 // the tab's caller shows the box
             }
             return Notes().mshflexPrevNotes;
         }},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        ui::FlexGrid* grid = c.load();
        // The row count includes the heading, hence the minus 1. One reading gives 2 here, itself
        // and the blank row; the notes grid has no blank row and gives 1.
        ASSERT_EQ(grid->Rows() - 1, table == u"tbNurseNotes" ? 1 : 2) << c.table; // the row, then the blank
        ASSERT_FALSE(grid->TextMatrix(1, 2).isEmpty()) << c.table;
        // With the table renamed the read fails outright instead of finding no rows. The name is
        // put back before the checks, so the next case finds its table again.
        db.Exec(QStringLiteral("ALTER TABLE STATION..") + table + QStringLiteral(" RENAME TO tbGone"));
        grid = c.load();
        db.Exec(QStringLiteral("ALTER TABLE STATION..tbGone RENAME TO ") + table);
        EXPECT_TRUE(grid->Redraw()) << c.table;
        EXPECT_TRUE(grid->updatesEnabled()) << c.table;
        // The heading and one blank row: the rows of the earlier, successful read must be gone.
        EXPECT_EQ(grid->Rows(), 2) << c.table;
        EXPECT_TRUE(grid->TextMatrix(1, 2).isEmpty()) << c.table;
    }
}

TEST_F(VitalSigns, EnterChecksEachBoxAsTheTableSays)
{
    struct VsCase1
    {
        int box;
        QString text;
        QString systolic; // the other blood-pressure box, where it matters
        QString message;  // "" = passes without a box
        QString left;     // what the box holds afterwards
    };
    const QString range = QStringLiteral(" Range is from 0-300 mmHg.");
    const QString pair = QStringLiteral("Please verify blood pressure. Systolic must always be higher than diastolic.");
    const QString ask = QStringLiteral("Is this entry correct?");
    const QString o2 = QStringLiteral("Please enter valid Oxygen Saturation Value Range 0 - 100.");
    // The limits themselves pass and the next value does not: temperatures 28 and 42.2 are silent,
    // 27.9 and 42.3 bring the question. A diastolic equal to the systolic (80 and 80) passes, 81
    // over 80 does not. The question leaves the entry standing.
    const VsCase1 cases[] = {
        {0, "300", "", "", "300"},          {0, "301", "", "Please validate systolic." + range, ""},
        {1, "80", "80", "", "80"},          {1, "81", "80", pair, ""},
        {1, "301", "", "Please validate diastolic." + range, "301"},
        {2, "28", "", "", "28"},            {2, "42.2", "", "", "42.2"},
        {2, "27.9", "", ask, "27.9"},       {2, "42.3", "", ask, "42.3"},
        {3, "200", "", "", "200"},          {3, "201", "", ask, "201"},
        {4, "200", "", "", "200"},          {4, "201", "", ask, "201"},
        {5, "19", "", o2, ""},              {5, "20", "", "", "20"},
        {5, "100", "", "", "100"},          {5, "101", "", o2, ""},
        {0, "1a2b", "", "", "12"}, // letters are never typed
    };
    OpenTab();
    for (const VsCase1& c : cases) {
        // Each case starts from empty boxes; otherwise a systolic left by one case would enter the
        // pair check of another.
        for (int b = 0; b < VitalSignsTab::BoxCount; ++b)
            Box(b)->clear();
        if (c.box == 1)
            Box(0)->setText(c.systolic);
        box.Clear();
        // Meant for the cases that ask whether the entry is correct. The last column shows that No
        // leaves the text in the box.
        box.Answer(ui::vbNo);
        Box(c.box)->setFocus();
        // Real key events, because the filter works on typing: "1a2b" leaves "12", which setText
        // would not show.
        QTest::keyClicks(Box(c.box), c.text);
        QTest::keyClick(Box(c.box), Qt::Key_Return);
        SCOPED_TRACE(("box " + QString::number(c.box) + " text " + c.text).toStdString());
        // value(0) gives a null string when no box was shown, and that equals the empty message of
        // the passing cases.
        EXPECT_EQ(box.Texts().value(0), c.message);
        EXPECT_EQ(Box(c.box)->text(), c.left);
    }
}

TEST_F(VitalSigns, EnterInTheSystolicBoxWithAnEmptyDiastolicPassesAndMovesOn)
{
    OpenTab();
    Box(0)->setFocus();
    QTest::keyClicks(Box(0), QStringLiteral("120"));
    // An empty diastolic is not yet something to compare 120 with, so the pair check has to stay
    // silent and the focus moves on.
    QTest::keyClick(Box(0), Qt::Key_Return);
    EXPECT_EQ(box.Count(), 0);
    // The chart's own focusWidget() remembers the child that last took the focus, so the check
    // does not depend on the window being active.
    EXPECT_EQ(chart->focusWidget(), Box(1));
    // An accepted oxygen saturation enables the save of an ER visit.
    EXPECT_FALSE(Vitals().cmdSaveVitalSign->isEnabled());
    Box(5)->setFocus();
    QTest::keyClicks(Box(5), QStringLiteral("98"));
    QTest::keyClick(Box(5), Qt::Key_Return);
    EXPECT_TRUE(Vitals().cmdSaveVitalSign->isEnabled());
}

TEST_F(VitalSigns, SaveChecksAsTheTableSays)
{
    struct VsCase2
    {
        QStringList values;
        bool allowIncomplete;
        QString message;
    };
    // The first three cases each lack one required value, and the last is complete but beyond the
    // limit of 300. Pulse rate and oxygen saturation are empty in all four, and no message asks
    // for them.
    const VsCase2 cases[] = {
        {{"120", "", "37", "20", "", ""}, false, "Please enter blood pressure."},
        {{"120", "80", "", "20", "", ""}, false, "Please enter body temperature."},
        {{"120", "80", "37", "", "", ""}, false, "Please enter respiratory rate."},
        {{"301", "80", "37", "20", "", ""}, false, "Please verify the Systolic. It must be equal or lesser than 300."},
    };
    OpenTab();
    for (const VsCase2& c : cases) {
        foundation::G().HospitalVitalSignsAllowIncomplete = c.allowIncomplete;
        Fill(c.values);
        box.Clear();
        // Calls the handler directly, so the checks run even while the button is disabled.
        Vitals().cmdSaveVitalSign_Click();
        EXPECT_EQ(box.Texts(), QStringList{c.message});
    }
    // The checks come before the signature: four refused saves asked for no sign-in and wrote no
    // row.
    EXPECT_EQ(signInsShown, 0);
    EXPECT_TRUE(Stored(QStringLiteral("BP")).isEmpty());

    // Allowed incomplete: a pulse rate alone is a reading, its blood pressure "/".
    foundation::G().HospitalVitalSignsAllowIncomplete = true;
    Fill({"", "", "", "", "88", ""});
    box.Clear();
    Vitals().cmdSaveVitalSign_Click();
    // The blood pressure is systolic, slash, diastolic, so two empty boxes leave the slash alone.
    EXPECT_EQ(Stored(QStringLiteral("BP, PULSERATE")), QStringList{QStringLiteral("/|88")});
}

TEST_F(VitalSigns, NewReadingsSaveWithTheirMarkerAndNoLogAndProfileNumberAndTextGoTogether)
{
    OpenTab();
    // Position 3 in the list is "Every 4 hours", stored with the number 4.
    Vitals().cmbProfile->setCurrentIndex(3);
    Fill({"120", "80", "37.5", "22", "90", "97"});
    // Queued for the first save only; the second one is signed by N1001, as the NInitial column
    // below shows.
    signIns = {QStringLiteral("N1002")};
    Vitals().cmdSaveVitalSign_Click();
    // No profile chosen: both the number and the text go empty, not the last one's text.
    Vitals().cmbProfile->setCurrentIndex(-1);
    Fill({"110", "70", "37", "18", "", ""});
    Vitals().cmdSaveVitalSign_Click();
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'\n').toStdString();
    EXPECT_EQ(Stored(QStringLiteral("IDNUM, TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, NInitial, O2Sat, "
                                    "Protocol, ProcItemID")),
              (QStringList{QStringLiteral("CT0001B|2024-05-12 20:15:30|120/80|37.5|90|22|N1002|97|Every 4 hours|4"),
                           QStringLiteral("CT0001B|2024-05-12 20:15:30|110/70|37||18|N1001|||")}));
    // The reading saved without a profile still gets its marker row, with an empty number; the
    // first reading's marker does not match this condition.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseMonitorMarker WHERE IDNum = 'CT0001B' AND "
                                   "ProcItemID = ''")),
              1);
    // Log rows belong to edits and deletions; a new reading writes none.
    EXPECT_TRUE(Logs().isEmpty());
    // The grid lists both, then its one empty row; the boxes are empty again.
    ui::FlexGrid& grid = *Vitals().mshflexProcessed3;
    // The heading, two readings and the blank row. Four hours after 08:15:30 PM is past midnight,
    // so the next due time must carry the following date as well.
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("05/12/2024 08:15:30 PM"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("120/80"));
    EXPECT_EQ(grid.TextMatrix(1, 12), QStringLiteral("05/13/2024 12:15:30 AM")); // every 4 hours
    EXPECT_TRUE(grid.TextMatrix(3, 1).isEmpty());
    EXPECT_TRUE(Box(0)->text().isEmpty());
}

TEST_F(VitalSigns, ACancelledSignInAsksAgainOrSavesNothing)
{
    OpenTab();
    Fill({"120", "80", "37", "20", "", ""});
    // Two empty signatures are two cancelled sign-ins. After the first, Yes asks again; after the
    // second, No gives up. That makes two sign-ins, no row, and the typed values still in the
    // boxes for another try.
    signIns = {QString(), QString()};
    box.Answer(ui::vbYes);
    box.Answer(ui::vbNo);
    Vitals().cmdSaveVitalSign_Click();
    EXPECT_EQ(signInsShown, 2);
    EXPECT_EQ(box.Texts().value(0),
              QStringLiteral("Unable to continue this transaction. \r\nAre you sure you want to SAVE VITAL SIGNS?"));
    EXPECT_TRUE(Stored(QStringLiteral("BP")).isEmpty());
    EXPECT_EQ(Box(0)->text(), QStringLiteral("120"));
}

TEST_F(VitalSigns, AnEditedReadingIsSavedOnlyUnderItsAuthorsSignature)
{
    Reading(QStringLiteral("120/80"), QStringLiteral("N1001"));
    VitalSignsTab& tab = OpenTab(true, true);
    tab.mshflexProcessed3->SetRow(1);
    tab.cmdEditVitalSigns_Click();
    ASSERT_TRUE(tab.EditMode());
    // The stored "120/80" is split at the slash and spread over the two boxes.
    EXPECT_EQ(Box(0)->text(), QStringLiteral("120"));
    EXPECT_EQ(Box(1)->text(), QStringLiteral("80"));
    EXPECT_EQ(tab.ctrlVSDateAndTime1->Get_dtpVSDate(), QDate(2024, 5, 11));

    Box(0)->setText(QStringLiteral("130"));
    // It is the signature that is compared with the reading's author, so N1002 is turned away
    // although Edit itself was allowed.
    signIns = {QStringLiteral("N1002")};
    tab.cmdSaveVitalSign_Click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Sorry, only Mr./Ms. N1001 may delete this patient's vital signs.")});
    EXPECT_EQ(Stored(QStringLiteral("BP")), QStringList{QStringLiteral("120/80")});

    box.Clear();
    // Works without pressing Edit again: the refusal left the tab in edit mode with the typed 130
    // in place.
    tab.cmdSaveVitalSign_Click(); // N1001 signs
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'\n').toStdString();
    EXPECT_EQ(Stored(QStringLiteral("BP, NInitial")), QStringList{QStringLiteral("130/80|N1001")});
    // One row for two attempts: the refused save logged nothing. The remark holds the reading's
    // number, its date and the new values.
    ASSERT_EQ(Logs().size(), 1);
    EXPECT_TRUE(Logs().first().startsWith(QStringLiteral("UPDATE VITAL SIGNS: 1;05/11/2024 09:00:00 AM;130/80;")))
        << Logs().first().toStdString();
    EXPECT_FALSE(tab.EditMode());
}

TEST_F(VitalSigns, AnAuthorCheckThatCannotBeReadShowsTheErrorBoxNotTheRefusal)
{
    Reading(QStringLiteral("120/80"), QStringLiteral("N1001"));
    VitalSignsTab& tab = OpenTab(true, true);
    tab.mshflexProcessed3->SetRow(1);
    tab.cmdEditVitalSigns_Click();
    // Renamed only after Edit has loaded the reading, so that the failure falls on the look-up of
    // the author during the save. An author who cannot be read must not be taken for a different
    // one, hence the check that the refusal is absent.
    db.Exec(QStringLiteral("ALTER TABLE STATION..tbNurseVitalSigns RENAME TO tbNurseVitalSignsGone"));
    tab.cmdSaveVitalSign_Click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All().first().title, QStringLiteral("Notification"));
    EXPECT_FALSE(box.Texts().first().contains(QStringLiteral("Sorry, only")));
    EXPECT_EQ(Box(0)->text(), QStringLiteral("120"));
}

// A reading dated before the admission: Edit shows the refusal and leaves the tab as it was,
// so that nothing can save the picker's date into the reading.
TEST_F(VitalSigns, ARefusedDateLeavesTheTabAsBeforeEdit)
{
    Reading(QStringLiteral("120/80"), QStringLiteral("N1001"), QDateTime(QDate(2024, 5, 9), QTime(9, 0)));
    VitalSignsTab& tab = OpenTab(true, false);
    // Taken before Edit, so that the state after the refusal is compared with what the tab really
    // had and not with assumed defaults.
    const QDate pickerDate = tab.ctrlVSDateAndTime1->Get_dtpVSDate();
    const bool saveEnabled = tab.cmdSaveVitalSign->isEnabled();
    tab.mshflexProcessed3->SetRow(1);
    tab.cmdEditVitalSigns_Click();
    EXPECT_EQ(box.Count(), 1);
    EXPECT_FALSE(tab.EditMode());
    EXPECT_EQ(tab.cmdSaveVitalSign->isEnabled(), saveEnabled);
    EXPECT_TRUE(tab.cmdCancelEditVitalSigns->isHidden());
    EXPECT_FALSE(tab.cmdEditVitalSigns->isHidden());
    EXPECT_FALSE(tab.cmdDeleteVitalSign->isHidden());
    EXPECT_TRUE(Box(0)->text().isEmpty());
    EXPECT_EQ(tab.ctrlVSDateAndTime1->Get_dtpVSDate(), pickerDate);
    // click() and not the handler, since a disabled button ignores it: this is the way a user
    // would go. The reading must keep both its values and its old date.
    tab.cmdSaveVitalSign->click();
    EXPECT_EQ(Stored(QStringLiteral("BP, TRANSDATE")), QStringList{QStringLiteral("120/80|2024-05-09 09:00:00")});
}

TEST_F(VitalSigns, EditOnTheEmptyRowRefusesWithAnEmptyNameAndCancelLeavesEditMode)
{
    Reading(QStringLiteral("120/80"), QStringLiteral("N1001"));
    VitalSignsTab& tab = OpenTab(true, true);
    // With one reading, row 2 is the blank row. It has no author, so the name in the message is
    // empty and two blanks meet.
    tab.mshflexProcessed3->SetRow(2);
    tab.cmdEditVitalSigns_Click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Sorry, only Mr./Ms.  may delete this patient's vital signs.")});
    tab.mshflexProcessed3->SetRow(1);
    tab.cmdEditVitalSigns_Click();
    ASSERT_TRUE(tab.EditMode());
    // Leaving edit mode asks for confirmation first; this Yes lets the boxes be emptied and Save
    // be disabled.
    box.Answer(ui::vbYes);
    tab.cmdCancelEditVitalSigns_Click();
    EXPECT_FALSE(tab.EditMode());
    EXPECT_FALSE(tab.cmdSaveVitalSign->isEnabled());
    EXPECT_TRUE(Box(0)->text().isEmpty());
}

TEST_F(VitalSigns, DeleteRemovesTheReadingWithItsLogRowAndNeedsTheAuthorWhenAsked)
{
    Reading(QStringLiteral("120/80"), QStringLiteral("N1002"));
    VitalSignsTab& tab = OpenTab(true, true);
    tab.mshflexProcessed3->SetRow(1);
    tab.cmdDeleteVitalSign_Click(); // N1001 signs: not the author
    // The confirmation is the first text and the refusal the second: the author is checked only
    // after the question whether to delete.
    EXPECT_EQ(box.Texts().value(1), QStringLiteral("Sorry, only Mr./Ms. N1002 may delete this patient's vital signs."));
    EXPECT_TRUE(box.Texts().value(0).startsWith(
        QStringLiteral("Are you sure to delete this patient's vital signs? Click Yes to  permanently delete")));
    EXPECT_TRUE(box.Texts().value(0).contains(QStringLiteral("Monitoring Protocol: Every Hour\r\n")));
    EXPECT_EQ(Stored(QStringLiteral("BP")).size(), 1);

    signIns = {QStringLiteral("N1002")};
    tab.cmdDeleteVitalSign_Click();
    EXPECT_TRUE(Stored(QStringLiteral("BP")).isEmpty());
    // The exact list also shows that the refused attempt above logged nothing.
    EXPECT_EQ(Logs(), QStringList{QStringLiteral("DELETE VITAL SIGNS: 1 @N1002")});
    EXPECT_EQ(tab.mshflexProcessed3->Rows(), 2);
}

TEST_F(VitalSigns, WithoutEditAndDeleteTheGridCarriesNoNumbersAndTheButtonsAreHidden)
{
    Reading(QStringLiteral("120/80"), QStringLiteral("N1001"));
    VitalSignsTab& tab = OpenTab(false);
    EXPECT_EQ(tab.mshflexProcessed3->TextMatrix(1, 2), QStringLiteral("120/80"));
    // Column 13 holds the reading's number, which is left out when editing and deleting are
    // switched off.
    EXPECT_TRUE(tab.mshflexProcessed3->TextMatrix(1, 13).isEmpty());
    EXPECT_TRUE(tab.cmdEditVitalSigns->isHidden());
    EXPECT_TRUE(tab.cmdDeleteVitalSign->isHidden());
    // The button is hidden, so the handler is called directly: it must return without even asking.
    tab.cmdDeleteVitalSign_Click();
    EXPECT_EQ(box.Count(), 0);
}

// The grid names each reading's nurse as every page names a user: by the employee file's whole
// name, a part it leaves empty leaving no blank behind, and by the code where the file has no
// such employee.
TEST_F(VitalSigns, TheGridNamesEachReadingsNurseByTheEmployeeFile)
{
    // Clears both codes first, so that the names come from the rows inserted next and not from
    // ones already there.
    db.Exec(QStringLiteral("DELETE FROM PASSWORD..tbPasswordMain WHERE EmployeeID IN ('V7001', 'V7002')"));
    db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName) VALUES "
                           "('V7001', 'DALISAY', 'MARICEL', 'RAMOS'), ('V7002', 'REYES', NULL, 'DIZON')"));
    const struct
    {
        const char* user;
        const char* name;
    } readings[] = {{"V7001", "DALISAY, MARICEL RAMOS"}, {"V7002", "REYES, DIZON"}, {"X9001", "X9001"}};
    // Each reading gets its own pressure, 120/80, 121/80 and 122/80, which serves as its key
    // below; the check then does not depend on the order of the grid's rows.
    for (int i = 0; i < 3; ++i)
        Reading(QStringLiteral("12%1/80").arg(i), QString::fromLatin1(readings[i].user),
                QDateTime(QDate(2024, 5, 11), QTime(9 + i, 0)));
    VitalSignsTab& tab = OpenTab();
    QMap<QString, QString> encoderOf; // by the reading's blood pressure
    for (int r = 1; r < tab.mshflexProcessed3->Rows(); ++r)
        encoderOf.insert(tab.mshflexProcessed3->TextMatrix(r, 2), tab.mshflexProcessed3->TextMatrix(r, 7));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(readings[i].user);
        // The default tells a reading missing from the grid apart from one shown with an empty
        // name. REYES has a NULL first name and must come out with a single blank after the comma.
        EXPECT_EQ(encoderOf.value(QStringLiteral("12%1/80").arg(i), QStringLiteral("(no row)")).toStdString(),
                  readings[i].name);
    }
}

TEST_F(VitalSigns, PrintOpensTheReportWithTheEightHeaderValues)
{
    Reading(QStringLiteral("120/80"), QStringLiteral("N1001"));
    VitalSignsTab& tab = OpenTab();
    tab.cmdPrintVitalSigns_Click();
    // ASSERT stops the test here when no report was shown; first() on an empty list would be
    // undefined.
    ASSERT_EQ(shown.size(), 1) << box.Texts().join(QStringLiteral("//")).toStdString();
    EXPECT_EQ(shown.first().caption, QStringLiteral("Vital Signs"));
    EXPECT_FALSE(shown.first().medicationSheet);
    EXPECT_EQ(shown.first().zoom, 125);
    EXPECT_TRUE(shown.first().report->File().endsWith(QStringLiteral("Vital Signs.rpt")));
}

TEST(VitalSignsDate, AValueOutsideTheRangeIsReportedNotMovedIntoIt)
{
    chart::ctrlVSDateAndTime control;
    const QDate admitted(2024, 5, 10), today(2024, 5, 12);
    // The arguments are the earliest date, the latest date and the value. Both ends belong to the
    // range, so the admission day and today are accepted.
    control.dtpVSDate_Value(admitted, today, admitted);
    EXPECT_EQ(control.Get_dtpVSDate(), admitted);
    control.dtpVSDate_Value(admitted, today, today);
    EXPECT_EQ(control.Get_dtpVSDate(), today);
    EXPECT_THROW(control.dtpVSDate_Value(admitted, today, today.addDays(1)), std::runtime_error);
    EXPECT_THROW(control.dtpVSDate_Value(admitted, today, admitted.addDays(-1)), std::runtime_error);
    // The ends are reversed here, so the range itself is refused although the value equals one of
    // them.
    EXPECT_THROW(control.dtpVSDate_Value(today, admitted, today), std::runtime_error);
    // The three refused calls changed nothing: value, minimum and maximum are those of the last
    // accepted call. Setting the range before checking would already have altered them.
    EXPECT_EQ(control.Get_dtpVSDate(), today);
    EXPECT_EQ(control.dtpVSDate->minimumDate(), admitted);
    EXPECT_EQ(control.dtpVSDate->maximumDate(), today);
}

} // namespace
