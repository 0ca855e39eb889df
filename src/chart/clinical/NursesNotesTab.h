#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QWidget>

#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace ui {
class FlexGrid;
}

namespace chart {

class IClinicalChart;

// A note as the save writes it.
struct NurseNote
{
    QString idNum;
    QDateTime when;
    QString text; // apostrophes already turned into backquotes
    QString shift;
    QString userId;
    bool problemMode = false;
    QString problem;
};

// Saves a new note in one transaction. Raises on failure; nothing is then written.
void SaveNurseNote(const NurseNote& note);
// Deletes note `transNum` of the visit with its activity-log row, whose remark carries the
// note's own text, in one transaction. A note no longer on file raises.
void DeleteNurseNote(const QString& idNum, qint64 transNum, const QString& userId);
// Whether `userId` wrote note `transNum`. Raises when that cannot be read.
bool IsNoteAuthor(qint64 transNum, const QString& userId);
// A note's text as it is stored: every apostrophe a backquote.
QString NoteText(const QString& typed);

// The "&Nurses Notes" page of the chart: a new note by shift (under a problem where the setting
// asks for one), the visit's notes, author-only correction, print one or all, delete.
// The shift of the list whose hours hold `now`, when its name reads as hours ("7AM-3PM",
// "11PM-7AM" across midnight); else the first of the list (empty for an empty list).
QString ShiftHolding(const QStringList& shifts, const QTime& now);

class NursesNotesTab : public QWidget
{
    Q_OBJECT

public:
    explicit NursesNotesTab(const IClinicalChart& chart, QWidget* parent = nullptr);

    // Each time the tab is chosen: the shifts, then the notes.
    void Get_NurseShifts();
    void Get_NursesNotes();
    void AddSiteNurseShifts();
    void SetNotesEditMode(bool enabled);
    bool PromptNotesProblem();
    bool ShiftsFromTable() const { return m_shiftsFromTable; }
    QString NotesProblem() const { return m_notesProblem; }
    // The two note boxes, where a typed apostrophe becomes a backquote.
    bool IsNoteBox(const QObject* object) const;

    void cmdSaveNotes_Click(int index);
    void mshflexPrevNotes_Click();
    void NotesOptions_Click(int index);

    QTabWidget* SSNotebookNotes;
    std::array<QDateEdit*, 4> dtpNotesDate{}; // 0 and 2; 1 and 3 are the time pickers
    std::array<QTimeEdit*, 4> dtpNotesTime{};
    std::array<QComboBox*, 2> cboShift;
    std::array<QLabel*, 14> lblInfo{};
    QPlainTextEdit* txtNotesEntry;
    QPlainTextEdit* txtPrevNotes;
    std::array<QPushButton*, 3> cmdSaveNotes;
    ui::FlexGrid* mshflexPrevNotes;
    std::array<QPushButton*, 3> NotesOptions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplySaveRule();
    // Whether the reload leaves the new note's date, time and shift as they stand.
    bool KeepsNewNote() const;
    QString RowText(int col) const;
    // The note of the list's current row into the detail below the list (an empty detail for
    // an empty list or a note no longer on file).
    void ShowRowNote();
    // A row chosen by the keys (or the mouse): taken as a click, except the row of the note being
    // corrected, which keeps its correction.
    void RowChosen();
    // The grid row that lists note `transNum`; 0 when none does.
    int RowOfNote(qint64 transNum) const;
    bool Editing() const { return m_editTransNum != 0; }
    void LeaveEdit();
    void SaveNote();
    void EditNote();
    void UpdateNote();
    void PrintSelection();
    void PrintAll();
    void DeleteNote();
    // The sign-in loop of a save or edit: the user who signed in, empty when the nurse gave up.
    QString SignInOrGiveUp(const QString& question);

    const IClinicalChart& m_chart;
    QString m_notesProblem;
    QString m_editSigner; // who signed "Edit": "Update" checks and saves for that user only
    qint64 m_editTransNum = 0; // the note "Edit" took up: "Update" writes to it alone
    qint64 m_shownTransNum = 0; // the note the detail shows (0: none); Edit, print and delete take it
    QString m_shownAuthor;
    bool m_filling = false; // the list is being refilled: its row changes choose nothing
    bool m_shiftsFromTable = false;
    bool m_presetting = false;    // the reload is setting the new note's date, time and shift
    bool m_newNoteChosen = false; // the nurse changed the new note's date, time or shift
};

} // namespace chart
