// Nurses' notes at the keyboard alone, from the main window as the program starts: the patient
// list by the arrows, the chart by Enter, the "&Nurses Notes" tab by its key; a note saved,
// shown, corrected, printed and deleted, each step checked by the stored rows and the page.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "chart/clinical/NursesNotesTab.h"
#include "chart/frmFinal.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/PatientListState.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/mdiERMenu.h"
#include "shell/reports/frmReportViewer.h"
#include "suite/db/EmbeddedDatabase.h"
#include "suite/db/procs/CensusRules.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

using namespace keywalk;

// How the nurse leaves a new note before she looks at another tab.
struct NewNoteCase
{
    const char* name;
    bool typed;        // its text typed
    bool timeAndShift; // its time set an hour back and another shift typed
};

class NotesByKeys : public shelltest::DemoShift
{
protected:
    // The program as it starts: the log-in, the main window at 1366x768, the patient list.
    void Start(shell::mdiERMenu& window)
    {
        AnswerFirstLogIn();
        ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
        ui::SetModalHook([this](QDialog* d) { return SignIn(d); });
        box.Clear();
        window.resize(1366, 738);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.PatientList() != nullptr; }, awaited::kBoundMs));
        QApplication::processEvents();
    }

    // The transaction sign-in, answered by the demo's charge nurse; any other dialog refused.
    int SignIn(QDialog* d)
    {
        if (!qobject_cast<foundation::frmTransaction_UserValidation*>(d))
            return QDialog::Rejected;
        ++signIns;
        foundation::G().ValidatedUserID = QStringLiteral("N1001");
        foundation::G().ValidatedUserName = QStringLiteral("DALISAY, MARICEL");
        return QDialog::Accepted;
    }

    // Ctrl+Home and the arrows down the list to the visit, Enter; then Alt+N: its notes.
    chart::NursesNotesTab* NotesByKeysOf(shell::mdiERMenu& window, const QString& idNum)
    {
        auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
        if (!list || QApplication::focusWidget() != list)
            return nullptr;
        Key(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < list->Rows() && list->TextMatrix(list->Row(), 2) != idNum; ++i)
            Key(Qt::Key_Down);
        if (list->TextMatrix(list->Row(), 2) != idNum)
            return nullptr;
        Key(Qt::Key_Return);
        chartWindow = qobject_cast<chart::frmFinal*>(registration::ListState().ChartWindow.data());
        if (chartWindow && chartWindow->Timer1->isActive())
            chartWindow->Timer1_Timer();
        QApplication::processEvents();
        if (!chartWindow || chartWindow->IdNum() != idNum)
            return nullptr;
        AltKey(Qt::Key_N);
        if (chartWindow->tabSSTab1->currentIndex() != chart::frmFinal::NursesNotes)
            return nullptr;
        return chartWindow->findChild<chart::NursesNotesTab*>();
    }

    // Shift+Tab to the notebook's page tabs, the arrows to `page`.
    static bool PageByKeys(chart::NursesNotesTab& notes, int page)
    {
        QTabBar* pages = notes.SSNotebookNotes->tabBar();
        if (!TabTo(pages, true))
            return false;
        while (notes.SSNotebookNotes->currentIndex() != page && QApplication::focusWidget() == pages)
            QTest::keyClick(pages, page > notes.SSNotebookNotes->currentIndex() ? Qt::Key_Right : Qt::Key_Left);
        return notes.SSNotebookNotes->currentIndex() == page;
    }

    // The visit's notes as stored, by note number.
    QMap<qint64, QString> StoredNotes(const QString& idNum)
    {
        QMap<qint64, QString> notes;
        const db::Recordset rs = db.Conn().open(
            QStringLiteral("SELECT TransNum, Notes FROM STATION..tbNurseNotes WHERE IDNum = ?"), {idNum});
        for (const QVariantList& row : rs.Rows())
            notes.insert(row.value(0).toLongLong(), row.value(1).toString());
        return notes;
    }

    // The rows of a statement, each its cells joined by "|".
    QStringList Rows(const QString& sql, const db::Params& params)
    {
        const db::Recordset rs = db.Conn().open(sql, params);
        QStringList out;
        for (const QVariantList& row : rs.Rows()) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << v.toString();
            out << cells.join(u'|');
        }
        return out;
    }

    static qint64 NoteOfRow(const ui::FlexGrid& grid, int row)
    {
        return grid.TextMatrix(row, 5).trimmed().toLongLong();
    }

    static QString ViewersText(shell::mdiERMenu& window)
    {
        QStringList texts;
        for (auto* viewer : window.findChildren<shell::frmReportViewer*>())
            texts << viewer->windowTitle() + u'\n' + ViewerText(*viewer);
        return texts.join(u'\n');
    }

    static std::string FocusOf()
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() + "/" + focus->metaObject()->className() : "none";
    }

    // A and B, two notes of one nurse, shown by the arrows and the space bar; Edit pressed with the
    // list moved on to B (`downBeforeEdit`) or after it; the text corrected; in the second order
    // the arrows pressed in the list during the correction; Update. The note corrected is the one
    // whose text was on screen at Edit, and no other note changes.
    void CorrectInOrder(bool downBeforeEdit);

    // A new note begun on VILLANUEVA's chart as `c` says; Vital Signs and back; Save. What is
    // stored is what stood on screen before she looked away.
    void NewNoteAcrossAnotherTab(const struct NewNoteCase& c);

    // A note of VILLANUEVA's saved under "11PM-7AM"; Edit; when `retyped`, the shift and the text
    // changed; another chart tab looked at and the notes chosen again, `visits` times; Update.
    void CorrectAcrossOtherTabs(int visits, bool retyped);

    QPointer<chart::frmFinal> chartWindow;
    int signIns = 0;
};

// VILLANUEVA's chart: a note typed and saved by Tab and the space bar; on "Past Notes" the list
// shows it with its text below, before any click; Edit, the text corrected, Update; Print
// Selection and Print All in the viewer; Delete Selection with its log row.
TEST_F(NotesByKeys, ANoteIsSavedShownCorrectedPrintedAndDeleted)
{
    shell::mdiERMenu window;
    Start(window);
    const QString visit = QStringLiteral("240002B");
    chart::NursesNotesTab* notes = NotesByKeysOf(window, visit);
    ASSERT_NE(notes, nullptr) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(StoredNotes(visit).isEmpty());

    // The caret waits in the new note; Tab leaves the box for Save.
    ASSERT_EQ(QApplication::focusWidget(), notes->txtNotesEntry);
    QTest::keyClicks(notes->txtNotesEntry, QStringLiteral("Wound dressed, pt's pain 3/10"));
    Press(notes->cmdSaveNotes[0]);
    EXPECT_EQ(signIns, 1);
    const db::Recordset saved = db.Conn().open(
        QStringLiteral("SELECT TransNum, Notes, UserID, StationID FROM STATION..tbNurseNotes WHERE IDNum = ?"),
        {visit});
    ASSERT_EQ(saved.RecordCount(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(QStringList({saved.Text(1), saved.Text(2), saved.Text(3)}),
              (QStringList{"Wound dressed, pt`s pain 3/10", "N1001", "ER"}));
    const qint64 note = saved.Value(0).toLongLong();
    EXPECT_TRUE(notes->txtNotesEntry->toPlainText().isEmpty());

    // "Past Notes": the note listed and shown below the list, though nothing was clicked.
    ASSERT_TRUE(PageByKeys(*notes, 1)) << FocusOf();
    ui::FlexGrid& list = *notes->mshflexPrevNotes;
    ASSERT_EQ(list.Rows(), 2);
    EXPECT_EQ(NoteOfRow(list, 1), note);
    EXPECT_EQ(notes->txtPrevNotes->toPlainText(), QStringLiteral("Wound dressed, pt`s pain 3/10"));
    const db::Recordset author = db.Own().open(
        QStringLiteral("SELECT ") + suite::UserNameSql(QStringLiteral("n.UserID"), QStringLiteral("e")) +
            QStringLiteral(" FROM STATION..tbNurseNotes n") + suite::UserNameJoin(QStringLiteral("n.UserID"), QStringLiteral("e")) +
            QStringLiteral("WHERE n.TransNum = ?"),
        {note});
    ASSERT_FALSE(author.IsEmpty());
    EXPECT_EQ(notes->lblInfo[13]->text(), QStringLiteral(" ") + author.Text(0));

    // One Tab from the page tabs reaches the list; the space bar on the row takes it as a click
    // does: Edit comes on.
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &list) << FocusOf();
    Key(Qt::Key_Space);
    ASSERT_TRUE(notes->cmdSaveNotes[1]->isEnabled());
    // Tab goes as the page reads: the note under the list, then Edit, Enter presses it.
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), notes->txtPrevNotes) << FocusOf();
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), notes->cmdSaveNotes[1]) << FocusOf();
    Key(Qt::Key_Return);
    EXPECT_EQ(signIns, 2);
    ASSERT_FALSE(notes->txtPrevNotes->isReadOnly()) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(TabTo(notes->txtPrevNotes)) << FocusOf();
    Key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(notes->txtPrevNotes, QStringLiteral(", BP 120/80"));
    box.Clear();
    Press(notes->cmdSaveNotes[2]);
    EXPECT_EQ(box.Texts(), QStringList{"Nurses notes successfully updated."});
    EXPECT_EQ(StoredNotes(visit), (QMap<qint64, QString>{{note, "Wound dressed, pt`s pain 3/10, BP 120/80"}}));
    EXPECT_TRUE(notes->txtPrevNotes->isReadOnly());
    EXPECT_EQ(notes->txtPrevNotes->toPlainText(), QStringLiteral("Wound dressed, pt`s pain 3/10, BP 120/80"));

    // Print Selection: the note in the viewer under the visit's number; Esc closes it.
    Press(notes->NotesOptions[0]);
    EXPECT_TRUE(Viewers(window, 1));
    QString page = ViewersText(window);
    EXPECT_TRUE(page.contains(QStringLiteral("Wound dressed, pt`s pain 3/10, BP 120/80"))) << page.toStdString();
    EXPECT_TRUE(page.contains(visit)) << page.toStdString();
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Viewers(window, 0)) << "Esc left the note's page open";
    ASSERT_TRUE(KeysIn(chartWindow.data())) << FocusOf();

    // Print All Notes: every note of the visit.
    Press(notes->NotesOptions[1]);
    EXPECT_TRUE(Viewers(window, 1));
    page = ViewersText(window);
    EXPECT_TRUE(page.contains(QStringLiteral("Wound dressed, pt`s pain 3/10, BP 120/80"))) << page.toStdString();
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Viewers(window, 0)) << "Esc left the notes' page open";
    ASSERT_TRUE(KeysIn(chartWindow.data())) << FocusOf();

    // Delete Selection: signed, gone, logged with its text; the detail empty with the list.
    Press(notes->NotesOptions[2]);
    EXPECT_EQ(signIns, 3); // Update asks for none: Edit's signer is the one checked
    EXPECT_TRUE(StoredNotes(visit).isEmpty()) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ? AND UserID = "
                                       "'N1001' AND Remarks = 'DELETED NURSE NOTES: Wound dressed, pt`s pain 3/10, "
                                       "BP 120/80'"),
                        {visit})
                  .Value(0)
                  .toInt(),
              1);
    EXPECT_TRUE(notes->txtPrevNotes->toPlainText().isEmpty());
    window.close();
}

void NotesByKeys::CorrectInOrder(bool downBeforeEdit)
{
    const QString visit = QStringLiteral("240101B");
    shell::mdiERMenu window;
    Start(window);
    chart::NursesNotesTab* notes = NotesByKeysOf(window, visit);
    ASSERT_NE(notes, nullptr) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(PageByKeys(*notes, 1)) << FocusOf();
    ui::FlexGrid& list = *notes->mshflexPrevNotes;
    // Newest first: the other nurse's note, then A and B of the charge nurse.
    ASSERT_EQ(list.Rows(), 4);
    const QMap<qint64, QString> before = StoredNotes(visit);
    ASSERT_EQ(before.size(), 3);
    const qint64 noteA = NoteOfRow(list, 2);
    const qint64 noteB = NoteOfRow(list, 3);

    // A by the arrows and the space bar: its text below the list.
    ASSERT_TRUE(TabTo(&list)) << FocusOf();
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    ASSERT_EQ(list.Row(), 2);
    ASSERT_EQ(notes->txtPrevNotes->toPlainText(), before.value(noteA));
    if (downBeforeEdit) {
        // Down shows B's own note, not A's left behind, and Edit stays on for it.
        Key(Qt::Key_Down);
        ASSERT_EQ(list.Row(), 3);
        EXPECT_EQ(notes->txtPrevNotes->toPlainText(), before.value(noteB));
        EXPECT_TRUE(notes->cmdSaveNotes[1]->isEnabled());
    }
    Press(notes->cmdSaveNotes[1]);
    ASSERT_FALSE(notes->txtPrevNotes->isReadOnly()) << box.Texts().join(u'|').toStdString();
    const QString onScreen = notes->txtPrevNotes->toPlainText();
    const qint64 corrected = downBeforeEdit ? noteB : noteA;
    EXPECT_EQ(onScreen, before.value(corrected));
    ASSERT_TRUE(TabTo(notes->txtPrevNotes)) << FocusOf();
    Key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(notes->txtPrevNotes, QStringLiteral(", BP 120/80"));
    if (!downBeforeEdit) {
        // Back in the list, the keys keep it on the note being corrected, its correction shown.
        ASSERT_TRUE(TabTo(&list, true)) << FocusOf();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_B})
            Key(key);
        EXPECT_EQ(list.Row(), 2);
        EXPECT_EQ(notes->txtPrevNotes->toPlainText(), onScreen + QStringLiteral(", BP 120/80"));
    }
    box.Clear();
    Press(notes->cmdSaveNotes[2]);
    EXPECT_EQ(box.Texts(), QStringList{"Nurses notes successfully updated."});

    QMap<qint64, QString> expected = before;
    expected[corrected] = before.value(corrected) + QStringLiteral(", BP 120/80");
    EXPECT_EQ(StoredNotes(visit), expected);
    // The list stands on its first note again, shown below it.
    EXPECT_EQ(list.Row(), 1);
    EXPECT_EQ(notes->txtPrevNotes->toPlainText(), expected.value(NoteOfRow(list, 1)));
    window.close();
}

void NotesByKeys::CorrectAcrossOtherTabs(int visits, bool retyped)
{
    const QString visit = QStringLiteral("240002B");
    shell::mdiERMenu window;
    Start(window);
    chart::NursesNotesTab* notes = NotesByKeysOf(window, visit);
    ASSERT_NE(notes, nullptr) << box.Texts().join(u'|').toStdString();
    QTest::keyClicks(notes->txtNotesEntry, QStringLiteral("Slept well"));
    ASSERT_TRUE(TabTo(notes->cboShift[0], true)) << FocusOf();
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11PM-7AM"));
    Press(notes->cmdSaveNotes[0]);
    const QString stored = QStringLiteral("SELECT Dayshift, Notes FROM STATION..tbNurseNotes WHERE IDNum = ?");
    ASSERT_EQ(Rows(stored, {visit}), QStringList{"11PM-7AM|Slept well"}) << box.Texts().join(u'|').toStdString();

    ASSERT_TRUE(PageByKeys(*notes, 1)) << FocusOf();
    Key(Qt::Key_Tab);
    Key(Qt::Key_Space);
    Press(notes->cmdSaveNotes[1]);
    ASSERT_TRUE(notes->cmdSaveNotes[2]->isEnabled()) << box.Texts().join(u'|').toStdString();
    ASSERT_EQ(notes->cboShift[1]->currentText(), QStringLiteral("11PM-7AM"));
    QString shift = QStringLiteral("11PM-7AM");
    QString text = QStringLiteral("Slept well");
    if (retyped) {
        ASSERT_TRUE(TabTo(notes->cboShift[1])) << FocusOf();
        Key(Qt::Key_A, Qt::ControlModifier);
        shift = QStringLiteral("3PM-11PM");
        QTest::keyClicks(QApplication::focusWidget(), shift);
        ASSERT_TRUE(TabTo(notes->txtPrevNotes)) << FocusOf();
        Key(Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(notes->txtPrevNotes, QStringLiteral(", no pain"));
        text += QStringLiteral(", no pain");
    }

    for (int i = 0; i < visits; ++i) {
        AltKey(Qt::Key_L);
        ASSERT_EQ(chartWindow->tabSSTab1->currentIndex(), chart::frmFinal::VitalSigns);
        AltKey(Qt::Key_N);
        ASSERT_EQ(chartWindow->tabSSTab1->currentIndex(), chart::frmFinal::NursesNotes);
    }
    // The correction is still open as it was left.
    EXPECT_EQ(notes->cboShift[1]->currentText(), shift);
    EXPECT_EQ(notes->txtPrevNotes->toPlainText(), text);
    ASSERT_TRUE(notes->cmdSaveNotes[2]->isEnabled());
    box.Clear();
    Press(notes->cmdSaveNotes[2]);
    EXPECT_EQ(box.Texts(), QStringList{"Nurses notes successfully updated."});
    EXPECT_EQ(Rows(stored, {visit}), QStringList{shift + u'|' + text});
    EXPECT_EQ(notes->cboShift[1]->currentText(), shift);
    window.close();
}

// A correction left open while the nurse looks at another chart tab is stored with the shift and
// the text on screen when she comes back, not the shift list's first entry.
TEST_F(NotesByKeys, ACorrectionKeepsItsShiftAcrossAnotherTab)
{
    CorrectAcrossOtherTabs(1, false);
}

TEST_F(NotesByKeys, ACorrectionKeepsWhatWasTypedAcrossAnotherTabTwice)
{
    CorrectAcrossOtherTabs(2, true);
}

// The note corrected is the note whose text is on screen when Edit is pressed, whatever the
// arrows do before or during the correction: {A shown, Down, Edit, Update} corrects B, which Down
// showed; {A shown, Edit, Down, Update} corrects A, the list held on it meanwhile.
TEST_F(NotesByKeys, DownBeforeEditCorrectsTheNoteDownShowedAndNoOther)
{
    CorrectInOrder(true);
}

TEST_F(NotesByKeys, DownDuringTheCorrectionKeepsItOnItsNoteAndChangesNoOther)
{
    CorrectInOrder(false);
}

void NotesByKeys::NewNoteAcrossAnotherTab(const NewNoteCase& c)
{
    const QString visit = QStringLiteral("240002B");
    shell::mdiERMenu window;
    Start(window);
    chart::NursesNotesTab* notes = NotesByKeysOf(window, visit);
    ASSERT_NE(notes, nullptr) << box.Texts().join(u'|').toStdString();
    const QDate date = notes->dtpNotesDate[0]->date();
    QTime time = notes->dtpNotesTime[1]->time();
    QString shift = notes->cboShift[0]->currentText();
    if (c.typed)
        QTest::keyClicks(notes->txtNotesEntry, QStringLiteral("Slept well"));
    if (c.timeAndShift) {
        // Shift+Tab to the shift: another one typed; to the time: its hour one back (one on
        // in the first hour of the day, where the box does not wrap).
        ASSERT_TRUE(TabTo(notes->cboShift[0], true)) << FocusOf();
        Key(Qt::Key_A, Qt::ControlModifier);
        shift = shift == u"3PM-11PM" ? QStringLiteral("7AM-3PM") : QStringLiteral("3PM-11PM");
        QTest::keyClicks(QApplication::focusWidget(), shift);
        ASSERT_TRUE(TabTo(notes->dtpNotesTime[1], true)) << FocusOf();
        Key(Qt::Key_Home); // Shift+Tab comes in on AM/PM; Home goes to the hour
        const bool back = time.hour() > 0;
        Key(back ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(notes->dtpNotesTime[1]->time(), time.addSecs(back ? -3600 : 3600)) << "the hour did not move";
        time = time.addSecs(back ? -3600 : 3600);
    }
    // A wait for time itself, not for an event: the server's clock shows another second, so that
    // a time box read again from it on the way back would read otherwise than the one kept.
    QTest::qWait(1100);
    AltKey(Qt::Key_L);
    ASSERT_EQ(chartWindow->tabSSTab1->currentIndex(), chart::frmFinal::VitalSigns);
    AltKey(Qt::Key_N);
    ASSERT_EQ(chartWindow->tabSSTab1->currentIndex(), chart::frmFinal::NursesNotes);
    EXPECT_EQ(notes->dtpNotesTime[1]->time(), time);
    EXPECT_EQ(notes->cboShift[0]->currentText(), shift);
    if (!c.typed) {
        ASSERT_TRUE(TabTo(notes->txtNotesEntry)) << FocusOf();
        QTest::keyClicks(notes->txtNotesEntry, QStringLiteral("Slept well"));
    }
    Press(notes->cmdSaveNotes[0]);
    const db::Recordset saved = db.Conn().open(
        QStringLiteral("SELECT Transdate, Dayshift, Notes FROM STATION..tbNurseNotes WHERE IDNum = ?"), {visit});
    ASSERT_EQ(saved.RecordCount(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(saved.DateTime(QStringLiteral("Transdate")), QDateTime(date, time));
    EXPECT_EQ(saved.Text(QStringLiteral("Dayshift")), shift);
    EXPECT_EQ(saved.Text(QStringLiteral("Notes")), QStringLiteral("Slept well"));
    // The next note starts on the server's time again, not on the one set for this note.
    if (c.timeAndShift) {
        EXPECT_GT(qAbs(notes->dtpNotesTime[1]->time().secsTo(time)), 3000);
    }
    window.close();
}

void PrintTo(const NewNoteCase& c, std::ostream* os)
{
    *os << c.name;
}

class NewNoteByKeys : public NotesByKeys, public ::testing::WithParamInterface<NewNoteCase>
{
};

// A time and shift the nurse set are kept with or without text; text alone keeps the time shown
// when she began.
TEST_P(NewNoteByKeys, KeepsWhatStoodOnScreenAcrossAnotherTab)
{
    NewNoteAcrossAnotherTab(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ways,
                         NewNoteByKeys,
                         ::testing::Values(NewNoteCase{"TextTimeAndShift", true, true},
                                           NewNoteCase{"TimeAndShiftBeforeTheText", false, true},
                                           NewNoteCase{"TextAlone", true, false}),
                         [](const auto& way) { return std::string(way.param.name); });

} // namespace
