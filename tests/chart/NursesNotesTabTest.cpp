// The nurses' notes tab: the shifts, saving (plain and under a problem) with the typed apostrophe,
// long notes of any letters, author-only correction, printing and the delete's log row.
#include "ClinicalTabsFixture.h"

#include "reports/ReportDocument.h"
#include "ui/BoxText.h"
#include "ui/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using chart::NursesNotesTab;

// These tests work the nurses' notes tab through its widgets and click handlers, then check three
// things: the rows in tbNurseNotes, the message texts, and which buttons are enabled. A test first
// puts in the settings and notes it needs, then calls OpenTab, so the chart opens with them in
// place. Sign-ins and message boxes are answered from scripts (signIns, box.Answer,
// box.AnswerInput), which have to be filled before the click that uses them. In cmdSaveNotes,
// index 0 saves a new note, 1 opens a past note for correction and 2 writes the correction.
class NursesNotes : public ClinicalTabsFixture
{
protected:
    void SetUp() override
    {
        // The two employees stand behind the ids used to sign in. Their last and first names make
        // up the author shown by the tab, so N1002 appears as "VILLAFLOR, JOEL" in the grid and in
        // the refusal message.
        ClinicalTabsFixture::SetUp();
        rows::Employee(QStringLiteral("N1001"), QStringLiteral("DALISAY"), QStringLiteral("MARICEL")).Insert(db.Conn());
        rows::Employee(QStringLiteral("N1002"), QStringLiteral("VILLAFLOR"), QStringLiteral("JOEL")).Insert(db.Conn());
    }
    NursesNotesTab& OpenTab()
    {
        Open();
        chart->tabSSTab1->setCurrentIndex(chart::frmFinal::NursesNotes);
        return Notes();
    }
    void Note(const QString& text, const QString& user)
    {
        // Every note gets the same Transdate, so two notes made here cannot be told apart by time.
        // Tests with two notes therefore ask NoteOfRow what a grid row holds instead of assuming
        // an order.
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IDNum, Transdate, Dayshift, Notes, UserID, StationID) "
                               "VALUES (?, '2024-05-11 09:00:00', '6AM-6PM', ?, ?, 'ER')"),
                {kVisit, text, user});
    }
    // The note a row of the grid holds (the grid lists the newest first).
    QString NoteOfRow(NursesNotesTab& tab, int row)
    {
        // Column 5 of the grid carries the note's TransNum. The cell is trimmed and turned into a
        // number, and the text is read from the table by that key, so the result does not depend
        // on what the grid or the detail box displays.
        return db.Conn()
            .open(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"),
                  {tab.mshflexPrevNotes->TextMatrix(row, 5).trimmed().toLongLong()})
            .Text(0);
    }
    QStringList Stored(const QString& columns)
    {
        // The column list is pasted into the SQL, so pass literals. Each row comes back as one
        // string with its columns joined by "|": "Notes, Problem" gives "pain score 7/10|ACUTE
        // PAIN". Rows follow TransNum, which need not be the grid's order.
        return Table(QStringLiteral("SELECT ") + columns +
                     QStringLiteral(" FROM STATION..tbNurseNotes ORDER BY TransNum"));
    }
};

TEST_F(NursesNotes, ATypedApostropheBecomesABackquoteInTheNoteBoxesOnlyAndTheNoteSaves)
{
    // Without this setting the Save button stays off for kVisit, as the first case of
    // SaveAndEditFollowTheChartsOwnVisit shows.
    Setting(QStringLiteral("EREditNotes"), QStringLiteral("1"));
    NursesNotesTab& tab = OpenTab();
    tab.txtNotesEntry->setFocus();
    // Real key events are needed here, because the apostrophe is replaced as it is typed. Setting
    // the text directly would not go through that path.
    QTest::keyClicks(tab.txtNotesEntry, QStringLiteral("pt's BP stable"));
    EXPECT_EQ(tab.txtNotesEntry->toPlainText(), QStringLiteral("pt`s BP stable"));
    // Elsewhere in the chart the apostrophe is still dropped.
    QTest::keyClicks(tab.cboShift[0]->lineEdit(), QStringLiteral("'"));
    EXPECT_FALSE(tab.cboShift[0]->currentText().contains(u'\''));
    ASSERT_TRUE(tab.cmdSaveNotes[0]->isEnabled());
    // Another id than the usual N1001, so the stored UserID shows that the note belongs to whoever
    // signed.
    signIns = {QStringLiteral("N1002")};
    tab.cmdSaveNotes[0]->click();
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'\n').toStdString();
    // The shift follows from the clock: 20:15:30 is past 19:00, so 6PM-6AM is preset. The closing
    // "|" is the empty Problem column.
    EXPECT_EQ(Stored(QStringLiteral("IDNum, Transdate, Dayshift, Notes, UserID, StationID, Problem")),
              QStringList{QStringLiteral("CT0001B|2024-05-12 20:15:30|6PM-6AM|pt`s BP stable|N1002|ER|")});
    EXPECT_TRUE(tab.txtNotesEntry->toPlainText().isEmpty());
    // The header counts as a row, so one saved note gives two rows and sits in row 1.
    ASSERT_EQ(tab.mshflexPrevNotes->Rows(), 2);
    EXPECT_EQ(tab.mshflexPrevNotes->TextMatrix(1, 3), QStringLiteral("VILLAFLOR, JOEL"));
    EXPECT_TRUE(tab.mshflexPrevNotes->isEnabled());
}

TEST_F(NursesNotes, ALongNoteOfQuotesPastedApostrophesAndOtherLettersSavesAndPrints)
{
    Setting(QStringLiteral("EREditNotes"), QStringLiteral("1"));
    NursesNotesTab& tab = OpenTab();
    QString text = QStringLiteral("\"Sabi niya\" it's 'OK' \u2014 \u0645\u0631\u062d\u0628\u0627 \u4f60\u597d "
                                  "\u00d1o\u00f1o \u0417\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439. ");
    // Doubling overshoots 5000 and the cut brings it back to exactly that length. None of the
    // letters needs a surrogate pair, so the cut cannot split one.
    while (text.size() < 5000)
        text += text;
    text.truncate(5000);
    tab.txtNotesEntry->setPlainText(text); // pasted, not typed
    tab.cmdSaveNotes[0]->click();
    // Apostrophes that were not typed are still in the box and are replaced on saving, one
    // character for one, so the stored note keeps its length of 5000.
    QString stored = text;
    stored.replace(u'\'', u'`');
    EXPECT_EQ(Stored(QStringLiteral("Notes")), QStringList{stored});
    tab.NotesOptions[1]->click();
    // Stops the test if no report window came up, since first() on an empty list is not allowed.
    // The message texts are printed to show what came up instead.
    ASSERT_EQ(shown.size(), 1) << box.Texts().join(QStringLiteral("//")).toStdString();
    EXPECT_TRUE(shown.first().report->File().endsWith(QStringLiteral("NursesNotes_PrintAll.rpt")));
    EXPECT_EQ(shown.first().caption, QStringLiteral("Nurses Notes"));
    // The printed note is spread over several text items and perhaps pages, so one item with the
    // phrase is enough. The phrase repeats throughout the note, so a line break inside one copy
    // does not matter.
    bool printed = false;
    const reports::ReportDocument& doc = *shown.first().document;
    for (int p = 0; p < doc.PageCount(); ++p)
        for (const auto& item : doc.PageAt(p).items)
            printed = printed || item.text.contains(QStringLiteral("\u4f60\u597d \u00d1o\u00f1o"));
    EXPECT_TRUE(printed);
}

// The note box follows the program's one text rule: control characters other than line breaks
// and tabs and the direction overrides are not stored, nor more than the box takes.
TEST_F(NursesNotes, PastedControlCharactersOverridesAndExcessAreNotStored)
{
    Setting(QStringLiteral("EREditNotes"), QStringLiteral("1"));
    // In the first case the tab stays, "\r\n" becomes "\n", and the escape, delete, 0x01, null and
    // the two direction characters vanish, leaving "stable end" joined by its own space. In the
    // second, 100003 letters are cut to ui::kMultiLineMaxLength.
    const struct
    {
        QString pasted;
        QString stored;
    } cases[] = {
        {QStringLiteral("BP\t120/80\r\nstable") + QChar(0x1B) + QChar(0x7F) + QChar(0x01) + QChar(0) + QChar(0x202E) +
             QStringLiteral(" end") + QChar(0x2069),
         QStringLiteral("BP\t120/80\nstable end")},
        {QString(100003, u'n'), QString(ui::kMultiLineMaxLength, u'n')},
    };
    NursesNotesTab& tab = OpenTab();
    for (const auto& c : cases) {
        // Each case starts with an empty table, so Stored returns just the note saved in this
        // round.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseNotes"));
        tab.txtNotesEntry->clear();
        tab.txtNotesEntry->insertPlainText(c.pasted);
        tab.cmdSaveNotes[0]->click();
        EXPECT_EQ(Stored(QStringLiteral("Notes")), QStringList{c.stored}) << box.Texts().join(u'|').toStdString();
    }
}

TEST_F(NursesNotes, TheBuiltInShiftFollowsTheServerHourAndTableShiftsTakeOver)
{
    // The hours tested are the edges of the built-in shifts. The switch to night comes at 19:00,
    // not at the 18:00 its name suggests: 18:59 still gives 6AM-6PM, and 5:59 still gives 6PM-6AM.
    const std::pair<QTime, const char*> cases[] = {{QTime(6, 0), "6AM-6PM"},
                                                   {QTime(18, 59), "6AM-6PM"},
                                                   {QTime(19, 0), "6PM-6AM"},
                                                   {QTime(5, 59), "6PM-6AM"}};
    NursesNotesTab& tab = OpenTab();
    for (const auto& [time, shift] : cases) {
        db::SetFixedClock(QDateTime(kNow.date(), time));
        tab.Get_NurseShifts();
        tab.Get_NursesNotes();
        EXPECT_EQ(tab.cboShift[0]->currentText(), QString::fromLatin1(shift)) << time.toString().toStdString();
    }
    // No notes: a disabled grid with one empty row.
    EXPECT_FALSE(tab.mshflexPrevNotes->isEnabled());
    EXPECT_EQ(tab.mshflexPrevNotes->Rows(), 2);

    // One active and one inactive shift: the active one replaces both built-in shifts and OLD is
    // left out, hence the count of 1 below.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseShifts (Shift, Status) VALUES ('7-3', '1'), ('OLD', '0')"));
    // Going to another tab first is necessary: setting the index that is already current signals
    // no change, so the notes tab would not load the new shifts.
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::SendRequests);
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::NursesNotes);
    EXPECT_TRUE(tab.ShiftsFromTable());
    EXPECT_EQ(tab.cboShift[0]->currentText(), QStringLiteral("7-3"));
    EXPECT_EQ(tab.cboShift[1]->count(), 1);
}

// Table shifts named by their hours: the one that holds the server's time is preset.
TEST_F(NursesNotes, TheTableShiftHoldingTheServerTimeIsPreset)
{
    // 6AM-6PM also covers most of the daytime hours tested, but its status is 0, so it must not be
    // picked.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseShifts (Shift, Status) VALUES ('7AM-3PM', '1'), "
                           "('3PM-11PM', '1'), ('11PM-7AM', '1'), ('6AM-6PM', '0')"));
    NursesNotesTab& tab = OpenTab();
    // A shift includes its start and excludes its end: 7:00 belongs to 7AM-3PM and 15:00 to
    // 3PM-11PM. 11PM-7AM runs over midnight, so it has to hold both 23:30 and 4:54.
    const std::pair<QTime, const char*> cases[] = {{QTime(4, 54), "11PM-7AM"},
                                                   {QTime(23, 30), "11PM-7AM"},
                                                   {QTime(7, 0), "7AM-3PM"},
                                                   {QTime(14, 59), "7AM-3PM"},
                                                   {QTime(15, 0), "3PM-11PM"}};
    for (const auto& [time, shift] : cases) {
        db::SetFixedClock(QDateTime(kNow.date(), time));
        tab.Get_NurseShifts();
        tab.Get_NursesNotes();
        EXPECT_EQ(tab.cboShift[0]->currentText(), QString::fromLatin1(shift)) << time.toString().toStdString();
    }
    // A reload starts every box again on the first shift, and its list follows the table.
    const auto items = [](QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    // Index 2 is chosen so that the return to 0 can be seen. The list is kept to show that a
    // reload replaces the entries and does not add to them.
    tab.cboShift[1]->setCurrentIndex(2);
    const QStringList before = items(tab.cboShift[1]);
    tab.Get_NurseShifts();
    EXPECT_EQ(tab.cboShift[1]->currentIndex(), 0);
    EXPECT_EQ(items(tab.cboShift[1]), before);
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseShifts SET Status = '0' WHERE Shift = '3PM-11PM'"));
    tab.Get_NurseShifts();
    for (QComboBox* combo : tab.cboShift) {
        EXPECT_EQ(combo->count(), 2);
        EXPECT_FALSE(items(combo).contains(QStringLiteral("3PM-11PM")));
    }
    // Names that are no hours: the first.
    EXPECT_EQ(chart::ShiftHolding({QStringLiteral("DAY"), QStringLiteral("NIGHT")}, QTime(23, 0)), "DAY");
    EXPECT_EQ(chart::ShiftHolding({QStringLiteral("12AM-8AM"), QStringLiteral("8AM-4PM")}, QTime(0, 30)), "12AM-8AM");
}

TEST_F(NursesNotes, SiteQZAddsItsThreeShiftsOnce)
{
    NursesNotesTab& tab = OpenTab();
    // The code is set after the tab has opened, so the list has to be loaded again to take it up.
    // The second load would show doubled entries if the shifts were added each time; the list must
    // stay at these eight, in this order.
    foundation::G().HospitalClientCode = QStringLiteral("QZ");
    tab.Get_NurseShifts();
    tab.Get_NurseShifts();
    for (QComboBox* shift : tab.cboShift) {
        QStringList items;
        for (int i = 0; i < shift->count(); ++i)
            items << shift->itemText(i);
        EXPECT_EQ(items, (QStringList{"6AM-2PM", "2PM-10PM", "10PM-6AM", "6AM-6PM", "6PM-6AM", "7AM-3PM", "3PM-11PM",
                                      "11PM-7PM"}));
    }
}

TEST_F(NursesNotes, AnEmptyNoteIsRefusedAndANoteOfBlanksSaves)
{
    Setting(QStringLiteral("EREditNotes"), QStringLiteral("1"));
    NursesNotesTab& tab = OpenTab();
    // The handler is called directly, so it runs whatever state the button is in. An empty note is
    // turned away before any sign-in is asked for, which is why signInsShown stays 0.
    tab.cmdSaveNotes_Click(0);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("No data to save?")});
    EXPECT_FALSE(tab.cmdSaveNotes[0]->isEnabled());
    EXPECT_EQ(signInsShown, 0);
    tab.txtNotesEntry->setPlainText(QStringLiteral("   "));
    // An empty sign-in followed by No stores nothing. Further down, an empty sign-in followed by
    // Yes leads to the next one, N1001, and the note is saved with its three blanks untrimmed.
    signIns = {QString(), QString()};
    box.Answer(ui::vbNo);
    tab.cmdSaveNotes_Click(0);
    EXPECT_TRUE(Stored(QStringLiteral("Notes")).isEmpty());
    box.Answer(ui::vbYes);
    signIns = {QString(), QStringLiteral("N1001")};
    tab.cmdSaveNotes_Click(0);
    EXPECT_EQ(Stored(QStringLiteral("Notes")), QStringList{QStringLiteral("   ")});
}

TEST_F(NursesNotes, OnlyTheAuthorEditsANoteAndUpdateKeepsAuthorAndProblem)
{
    Note(QStringLiteral("first text"), QStringLiteral("N1002"));
    // Note() leaves Problem unset, so it is filled in here to show that a correction keeps it.
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseNotes SET Problem = 'PAIN'"));
    Setting(QStringLiteral("EREditNotes"), QStringLiteral("1"));
    NursesNotesTab& tab = OpenTab();
    // SetRow picks the row and the click handler then acts on the current row, so this order
    // matters.
    tab.mshflexPrevNotes->SetRow(1);
    tab.mshflexPrevNotes_Click();
    EXPECT_EQ(tab.txtPrevNotes->toPlainText(), QStringLiteral("first text"));
    EXPECT_EQ(tab.lblInfo[10]->text(), QStringLiteral(" PAIN"));
    ASSERT_TRUE(tab.cmdSaveNotes[1]->isEnabled());

    tab.cmdSaveNotes_Click(1); // N1001 signs
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("You are not allowed to edit this notes entered by: VILLAFLOR, JOEL")});
    EXPECT_TRUE(tab.txtPrevNotes->isReadOnly());
    EXPECT_FALSE(tab.cmdSaveNotes[1]->isEnabled());

    box.Clear();
    // The refusal switched Edit off, so the row has to be taken again before the author can try.
    tab.mshflexPrevNotes_Click();
    signIns = {QStringLiteral("N1002")};
    tab.cmdSaveNotes_Click(1);
    // Typing into a read-only box changes nothing, so the test stops here if the correction did
    // not open.
    ASSERT_FALSE(tab.txtPrevNotes->isReadOnly());
    EXPECT_TRUE(tab.cmdSaveNotes[2]->isEnabled());
    EXPECT_FALSE(tab.cmdSaveNotes[1]->isEnabled());
    tab.txtPrevNotes->setFocus();
    tab.txtPrevNotes->moveCursor(QTextCursor::End);
    QTest::keyClicks(tab.txtPrevNotes, QStringLiteral(", pt's"));
    // This shift is not in the built-in list. The box takes free text, and the update stores it
    // while UserID and Problem stay as they were.
    tab.cboShift[1]->setEditText(QStringLiteral("2PM-10PM"));
    tab.cmdSaveNotes_Click(2);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Nurses notes successfully updated.")});
    EXPECT_EQ(Stored(QStringLiteral("Notes, Dayshift, UserID, Problem")),
              QStringList{QStringLiteral("first text, pt`s|2PM-10PM|N1002|PAIN")});
}

// Down, then Space or Enter on the Past Notes grid shows that row's note and enables Edit, as a
// click does.
TEST_F(NursesNotes, PastNotesRowsAreTakenByKeyboard)
{
    Note(QStringLiteral("note A"), QStringLiteral("N1001"));
    Note(QStringLiteral("note B"), QStringLiteral("N1001"));
    Setting(QStringLiteral("EREditNotes"), QStringLiteral("1"));
    NursesNotesTab& tab = OpenTab();
    ASSERT_EQ(tab.mshflexPrevNotes->Rows(), 3);
    // Qt gives the main Enter key and the keypad one different codes, Key_Return and Key_Enter, so
    // both are tried.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        // Emptied so that text left from the previous key cannot pass for this round's result.
        tab.txtPrevNotes->clear();
        tab.mshflexPrevNotes->SetRow(1);
        tab.mshflexPrevNotes->setFocus();
        QTest::keyClick(tab.mshflexPrevNotes, Qt::Key_Down);
        ASSERT_EQ(tab.mshflexPrevNotes->Row(), 2);
        QTest::keyClick(tab.mshflexPrevNotes, key);
        EXPECT_EQ(tab.txtPrevNotes->toPlainText(), NoteOfRow(tab, 2));
        EXPECT_TRUE(tab.cmdSaveNotes[1]->isEnabled());
    }
}

// The note on screen is the note corrected: the detail follows the current row, and while a
// correction is open the keys keep the list on its note; a click gives the correction up.
TEST_F(NursesNotes, UpdateWritesTheNoteOnScreen)
{
    Note(QStringLiteral("note A"), QStringLiteral("N1001"));
    Note(QStringLiteral("note B"), QStringLiteral("N1001"));
    Setting(QStringLiteral("EREditNotes"), QStringLiteral("1"));
    NursesNotesTab& tab = OpenTab();
    ui::FlexGrid& grid = *tab.mshflexPrevNotes;
    ASSERT_EQ(grid.Rows(), 3);
    const QString first = NoteOfRow(tab, 1);
    const QString second = NoteOfRow(tab, 2);
    // The reload shows the first row's note without a click; a move shows the row's own.
    EXPECT_EQ(tab.txtPrevNotes->toPlainText(), first);
    grid.SetRow(2);
    EXPECT_EQ(tab.txtPrevNotes->toPlainText(), second);
    grid.SetRow(1);
    tab.mshflexPrevNotes_Click();
    signIns = {QStringLiteral("N1001")};
    tab.cmdSaveNotes_Click(1);
    ASSERT_FALSE(tab.txtPrevNotes->isReadOnly());
    tab.txtPrevNotes->moveCursor(QTextCursor::End);
    QTest::keyClicks(tab.txtPrevNotes, QStringLiteral(", BP 120/80"));
    grid.setFocus();
    // The grid stands on its first row, where Down, End and PageDown would each normally move it.
    // If the row moved, Update could write to a note other than the one on screen.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_N})
        QTest::keyClick(&grid, key);
    EXPECT_EQ(grid.Row(), 1);
    // A reload (the tab shown again) keeps the correction on its note.
    tab.Get_NursesNotes();
    EXPECT_EQ(tab.txtPrevNotes->toPlainText(), first + QStringLiteral(", BP 120/80"));
    EXPECT_TRUE(tab.cmdSaveNotes[2]->isEnabled());
    tab.cmdSaveNotes_Click(2);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Nurses notes successfully updated.")});
    QStringList expected{first + QStringLiteral(", BP 120/80"), second};
    QStringList stored = Stored(QStringLiteral("Notes"));
    // Both lists are sorted because expected is in grid order while Stored follows TransNum.
    expected.sort();
    stored.sort();
    EXPECT_EQ(stored, expected);

    // A click on another row gives a correction up: that row's note shows, Update is off.
    box.Clear();
    tab.mshflexPrevNotes_Click();
    tab.cmdSaveNotes_Click(1);
    ASSERT_FALSE(tab.txtPrevNotes->isReadOnly());
    // This text is left unsaved on purpose. The table must still match expected from the first
    // correction, which shows that giving up writes nothing.
    tab.txtPrevNotes->setPlainText(QStringLiteral("typed over"));
    grid.SetRow(2);
    tab.mshflexPrevNotes_Click();
    EXPECT_TRUE(tab.txtPrevNotes->isReadOnly());
    EXPECT_FALSE(tab.cmdSaveNotes[2]->isEnabled());
    EXPECT_EQ(tab.txtPrevNotes->toPlainText(), NoteOfRow(tab, 2));
    stored = Stored(QStringLiteral("Notes"));
    stored.sort();
    EXPECT_EQ(stored, expected);
}

TEST_F(NursesNotes, DeleteLogsTheDeletedNotesOwnTextInItsTransaction)
{
    Note(QStringLiteral("stored text"), QStringLiteral("N1002"));
    NursesNotesTab& tab = OpenTab();
    // The box is made to differ from the stored note, so the log row checked below can match only
    // if its text comes from the table.
    tab.txtPrevNotes->setPlainText(QStringLiteral("whatever the box holds"));
    tab.NotesOptions_Click(2); // the first row, not clicked; N1001 may delete
    EXPECT_TRUE(Stored(QStringLiteral("Notes")).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = "
                                   "'DELETED NURSE NOTES: stored text' AND UserID = 'N1001' AND Idnum = ?"),
                    {kVisit}),
              1);
    box.Clear();
    // The one note is gone, so a second delete finds nothing and says so.
    tab.NotesOptions_Click(2);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Sorry, no data to delete.")});
}

TEST_F(NursesNotes, ProblemModeAsksForTheProblemAndSavesIt)
{
    Setting(QStringLiteral("EREditNotes"), QStringLiteral("1"));
    Setting(QStringLiteral("EREnterNursesNotesProblem"), QStringLiteral("1"));
    NursesNotesTab& tab = OpenTab();
    // Clicking the note box is what opens the prompt. The click goes to the viewport, since that
    // is the widget inside a QPlainTextEdit that receives the mouse. Cancelling leaves Save off,
    // and the next click asks again.
    box.CancelInput();
    QTest::mouseClick(tab.txtNotesEntry->viewport(), Qt::LeftButton);
    EXPECT_EQ(box.Texts().last(), QStringLiteral("Please enter 'Nurse's Notes Problem' to continue."));
    EXPECT_FALSE(tab.cmdSaveNotes[0]->isEnabled());
    box.AnswerInput(QStringLiteral("ACUTE PAIN"));
    QTest::mouseClick(tab.txtNotesEntry->viewport(), Qt::LeftButton);
    // The prompt opens 5000 twips from the screen's left and top edges.
    for (const ScriptedMsgBox::Shown& input : box.All()) {
        // box.All() also holds the plain messages, so the title picks out the prompts, both the
        // cancelled one and the answered one.
        if (input.title == u"Nurse's Note Problem") {
            EXPECT_EQ(input.at, std::optional(QPoint(5000, 5000)));
        }
    }
    EXPECT_EQ(tab.lblInfo[5]->text(), QStringLiteral(" ACUTE PAIN"));
    // isHidden tells whether the label itself was hidden, whereas isVisible would also depend on
    // its parent windows being shown.
    EXPECT_FALSE(tab.lblInfo[5]->isHidden());
    tab.txtNotesEntry->setPlainText(QStringLiteral("pain score 7/10"));
    tab.cmdSaveNotes_Click(0);
    EXPECT_EQ(Stored(QStringLiteral("Notes, Problem")), QStringList{QStringLiteral("pain score 7/10|ACUTE PAIN")});
    // Saving clears the problem along with its label, so it does not carry over to the next note.
    EXPECT_TRUE(tab.lblInfo[5]->isHidden());
    EXPECT_TRUE(tab.NotesProblem().isEmpty());
}

TEST_F(NursesNotes, SaveAndEditFollowTheChartsOwnVisit)
{
    struct NotesCase1
    {
        QString idNum;
        bool erEditNotes;
        bool viewOnly;
        bool notesSave;
        bool vitalSave;
    };
    InPatient(QStringLiteral("CT0002"), kHosp);
    // For kVisit, EREditNotes decides whether notes can be saved, and vital signs stay off either
    // way. For the inpatient CT0002 both can be saved without EREditNotes, but ERInpatientViewOnly
    // turns both off even when EREditNotes is on.
    const NotesCase1 cases[] = {
        {kVisit, false, false, false, false},
        {kVisit, true, false, true, false},
        {QStringLiteral("CT0002"), false, false, true, true},
        {QStringLiteral("CT0002"), true, true, false, false},
    };
    for (const NotesCase1& c : cases) {
        // Clears the previous round's settings. The new ones go in before Open, so the chart opens
        // under them.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        Setting(QStringLiteral("EREditNotes"), c.erEditNotes ? QStringLiteral("1") : QStringLiteral("0"));
        Setting(QStringLiteral("ERInpatientViewOnly"), c.viewOnly ? QStringLiteral("1") : QStringLiteral("0"));
        Open(c.idNum);
        SCOPED_TRACE(c.idNum.toStdString());
        EXPECT_EQ(Notes().cmdSaveNotes[0]->isEnabled(), c.notesSave);
        EXPECT_EQ(Vitals().cmdSaveVitalSign->isEnabled(), c.vitalSave);
        Notes().txtNotesEntry->setPlainText(QStringLiteral("x"));
        // Checked again with text in the box: typing must not enable a Save button that the visit
        // or its settings keep off.
        EXPECT_EQ(Notes().cmdSaveNotes[0]->isEnabled(), c.notesSave);
    }
}

} // namespace
