#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

class FlexGrid;

// Line-by-line entry on a FlexGrid: one text box (the editor) floats over the current cell, takes
// the keys, and hands its text to the window's commit handler of the column when Enter is pressed.
// The window owns the grid, the editor and the prompt label and configures the rest: maximum
// lengths, exempt (non-editable) columns, numeric columns, prompts and what Enter does per column.
//
// Rows: row 0 is the header, data rows are 1 .. Rows() - 1, column 0 carries the line number.
// A line is open until its looked-up column is filled (only its key column can be edited then),
// complete when CompleteRow says so; completing the last line appends one empty line.
//
// Keys (in the editor): Enter commits the column and moves on (to the next editable column, or
// from the last entry column to the key column of the next row); Home and End go to the nearest
// editable column to the left or right; Up and Down move a row; Left and Right only move the caret
// but put the cell's text back into the editor. In the whole window: F3 deletes the current line
// without asking, and an apostrophe is never typed.
//
// Moving the grid's current cell runs leave-cell and then enter-cell, nested inside the statement
// that moved it. Leave-cell empties the editor; it is hidden by the end of the move unless the cell
// entered takes it again, in which case it stays shown (and focused) throughout. Every handler
// traps its own failures and shows the error box.
class EntryGrid : public QObject
{
    Q_OBJECT

public:
    // What a column's Enter action tells the key handling.
    enum class Commit
    {
        Continue, // go on: append a line when complete, move to the next cell
        Stop,     // the value was refused or the action moved the editor itself; nothing further
    };
    // row, column, the editor's text. Columns without a handler commit nothing on Enter.
    using CommitHandler = std::function<Commit(int row, int col, const QString& text)>;

    // The editor keys the grid acts on (flags); the others reach the editor as typed keys.
    enum Keys
    {
        KeyEnter = 1,
        KeyUpDown = 2,
        KeyHomeEnd = 4,
        KeyLeftRight = 8,
        AllKeys = KeyEnter | KeyUpDown | KeyHomeEnd | KeyLeftRight
    };

    // What stands at the right edge of the editor on a column: nothing, the "..." button that
    // opens a pick list, or the up-down control that steps a number.
    enum class EditorButton
    {
        None,
        Ellipsis,
        UpDown,
    };

    static constexpr int ExemptSlots = 8;  // slots of the exempt-column table
    static constexpr int CountedSlots = 6; // of which slots 0 to 5 count

    // `window` is the window whose keys are previewed (F3, the apostrophe); the editor and the
    // grid must lie inside it. `prompt` may be null.
    EntryGrid(QWidget* window, FlexGrid* grid, QLineEdit* editor, QLabel* prompt, QObject* parent = nullptr);
    ~EntryGrid() override;

    // Whether anything is typed: a data row with text in a column right of the line number, or
    // text in the editor that its cell does not hold yet.
    bool HasEntries() const;
    // Text in the editor that its cell does not hold yet.
    bool EditorHoldsTyping() const;

    // Configuration ------------------------------------------------------------------------------
    // 0 = no limit.
    void SetMaxLength(int col, int length);
    int MaxLength(int col) const;
    void SetNumericCol(int col, bool numeric = true);
    bool NumericCol(int col) const;
    // A slot never set holds 0, so column 0 counts as exempt.
    void SetExemptSlot(int slot, int col);
    int ExemptSlot(int slot) const;
    void ClearExemptSlots();
    // The prompt shown while a column is edited. Columns without one clear the label, or keep
    // its text when SetKeepPromptOtherwise(true).
    void SetPrompt(int col, const QString& text);
    void SetKeepPromptOtherwise(bool keep) { m_keepPrompt = keep; }
    void SetCommit(int col, CommitHandler handler);
    // The key column (the code typed first) and the last column the editor goes to.
    void SetKeyCol(int col) { m_keyCol = col; }
    int KeyCol() const { return m_keyCol; }
    void SetLastEntryCol(int col) { m_lastEntryCol = col; }
    int LastEntryCol() const { return m_lastEntryCol; }
    // The last column of each row, when it depends on the row (default: LastEntryCol()).
    void SetLastEntryColRule(std::function<int(int row)> rule) { m_lastEntryColOf = std::move(rule); }
    int LastEntryColOf(int row) const { return m_lastEntryColOf ? m_lastEntryColOf(row) : m_lastEntryCol; }
    // The editor keys the grid acts on (default AllKeys).
    void SetActiveKeys(int keys) { m_activeKeys = keys; }
    // Whether Up or Down may move the editor from one row to another in the column. With a rule
    // set, a refused move and a move past the first or last row do nothing at all.
    void SetMayMoveToRow(std::function<bool(int fromRow, int toRow, int col)> rule) { m_mayMove = std::move(rule); }
    // A click on the grid runs the enter-cell routine, also on the cell that is already current.
    void SetClickEntersCell(bool on) { m_clickEnters = on; }
    // Leaving a column below `leaveBelow`, or Enter on a column below `enterBelow`, appends a
    // line when the current one is complete.
    void SetAppendBelow(int leaveBelow, int enterBelow);
    // Whether a complete line may still append one (a window's line limit); default always.
    void SetMayAppend(std::function<bool()> rule) { m_mayAppend = std::move(rule); }
    // True when the line is still open for that column: the editor is not placed there. Default:
    // a column right of column 1 while the description (column 2, filled by the look-up) is empty.
    void SetOpenLineRule(std::function<bool(int col, int row)> rule) { m_openLine = std::move(rule); }
    // Default complete row: columns 1 to 4 hold text (not trimmed).
    void SetCompleteRowRule(std::function<bool(int row)> rule) { m_completeRow = std::move(rule); }
    // Default: the editor is placed on a column that is not exempt.
    void SetPlaceableRule(std::function<bool(int col, int row)> rule) { m_placeable = std::move(rule); }
    // Runs first in every cell entry; false stops the entry (the editor stays as it is).
    void SetBeforeEnterCell(std::function<bool()> hook) { m_beforeEnter = std::move(hook); }
    // The text written into column 0 of an appended line; default the number as plain text.
    void SetLineNumberText(std::function<QString(int)> text) { m_lineText = std::move(text); }
    // Runs after a line was appended (the window may scroll or repaint).
    void SetRowAdded(std::function<void(int row)> hook) { m_rowAdded = std::move(hook); }
    // The key filter of the text columns; default: letters upper-cased.
    void SetUpperKey(std::function<int(int)> filter) { m_upperKey = std::move(filter); }
    // What F3 in the window does; default: the current line is deleted without asking.
    void SetF3Action(std::function<void()> action) { m_f3 = std::move(action); }
    // An apostrophe typed in the editor's text columns arrives as a backquote (numeric columns
    // drop it); default: no apostrophe is typed anywhere in the window.
    void SetApostropheAsBackquote(bool on) { m_backquote = on; }
    // End moves right only to columns up to `col`; from that column on it moves nothing
    // (default: no limit).
    void SetEndLimit(int col) { m_endLimit = col; }
    // Apostrophes are typed like any other character (the window binds what it writes).
    void SetApostropheTyped(bool on) { m_apostropheTyped = on; }
    // Esc in the editor leaves the cell: what was typed is dropped, the editor hidden and the
    // keys back on the grid (Enter or an arrow enters a cell again), and the window stays; Esc on
    // the grid then reaches the window. Default: Esc only cancels the typing, and with nothing to
    // cancel reaches the window.
    void SetEscapeLeavesCell(bool on) { m_escapeLeaves = on; }
    // The window's "..." button and up-down control (either may be null; both start hidden), and
    // the columns whose editor they stand beside: the editor is narrowed by the button's width
    // and the button takes its height. Leaving a cell hides them with the editor. F4 or Alt+Down
    // in the editor presses the "..." while it stands beside the cell.
    void SetEditorButtons(QAbstractButton* ellipsis, QWidget* upDown);
    // The keys in the editor that press `button` where it is an entry grid's "..." (it takes no
    // focus, so these are the keyboard's way to it); none for any other button.
    static QList<QKeySequence> KeysPressing(const QAbstractButton& button);
    void SetEditorButton(int col, EditorButton kind);
    EditorButton EditorButtonOf(int col) const;
    // Hides the editor and both buttons (the text stays in the editor).
    void HideEditor();

    // Load: the line counter is 1, the editor is emptied, the current cell is row 1 at the key
    // column and the editor is placed there. The window lays the grid out before (one data row).
    void Start();
    // The line counter follows the lines the window put in the grid itself (a package's items):
    // the next line added is numbered after them.
    void CountLines();

    // Operations ---------------------------------------------------------------------------------
    void PutTextBox(int col, int row);
    bool ExcemptCol(int col) const;
    bool CompleteRow(int row) const;
    void AddRow(int row);
    void DeleteRow(int row);
    bool QualifiedRow(int row) const;
    // The enter-cell routine: max length, the cell's text selected in the editor, PutTextBox and
    // the focus. The grid's enter-cell runs it; the window may call it after changing cells.
    void EnterCurrentCell();
    // Makes a cell current (leave-cell and enter-cell run as for a click).
    void MoveTo(int row, int col);
    // The editor's key-down rules, as the editor runs them: key code 13, 35 to 40 (those of the
    // active keys). True when the key was taken (the editor does not see it).
    bool EditorKeyDown(int keyCode);

    int LineCounter() const { return m_lineCounter; }
    FlexGrid* Grid() const { return m_grid; }
    QLineEdit* Editor() const { return m_editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEnterCell();
    void OnLeaveCell();
    bool EditorKeyPress(QEvent* event);
    bool TypedOnGrid(const QKeyEvent& key);
    bool WindowKey(QObject* watched, QEvent* event);
    void ApplyMaxLength();
    void PlaceEditor(int col, int row);
    // The grid or its window was shown or resized: the editor is placed over its cell again.
    void FollowLayout(bool shown);
    // Hides the editor where the cell left asked for it and no cell entered since has placed it.
    void HideEditorIfDue();
    void PlaceButton(int col);
    int NextEditableRight(int from) const;
    int NextEditableLeft(int from) const;

    QWidget* m_window;
    FlexGrid* m_grid;
    QLineEdit* m_editor;
    QLabel* m_prompt;

    std::vector<int> m_maxLength;
    std::vector<char> m_numeric;
    std::array<int, ExemptSlots> m_exempt{};
    std::map<int, QString> m_prompts;
    std::map<int, CommitHandler> m_commits;
    bool m_keepPrompt = false;
    int m_keyCol = 1;
    int m_lastEntryCol = 7;
    int m_leaveBelow = 7;
    int m_enterBelow = 8;
    std::function<bool(int)> m_completeRow;
    std::function<bool(int, int)> m_placeable;
    std::function<bool(int, int)> m_openLine;
    std::function<bool()> m_beforeEnter;
    std::function<QString(int)> m_lineText;
    std::function<void(int)> m_rowAdded;
    std::function<int(int)> m_upperKey;
    std::function<int(int)> m_lastEntryColOf;
    std::function<bool(int, int, int)> m_mayMove;
    std::function<void()> m_f3;
    bool m_backquote = false;
    int m_endLimit = -1;
    bool m_apostropheTyped = false;
    bool m_escapeLeaves = false;
    QAbstractButton* m_ellipsis = nullptr;
    QWidget* m_upDown = nullptr;
    std::map<int, EditorButton> m_buttons;
    std::function<bool()> m_mayAppend;
    int m_activeKeys = AllKeys;
    bool m_clickEnters = false;
    qint16 m_lineCounter = 1;
    bool m_resending = false;
    // The cell left hid the editor; the cell entered may place it again.
    bool m_hideDue = false;
    int m_placedCol = -1; // the cell the editor was last placed over
    int m_placedRow = -1;
};

} // namespace ui
