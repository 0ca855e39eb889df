#include "ui/EntryGrid.h"

#include "ui/ErrorBox.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/Twips.h"

#include <algorithm>
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <exception>

namespace ui {

namespace {

constexpr int kEnter = 13;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kF3 = 114;
constexpr int kApostrophe = 39;
constexpr int kEditorInset = 25; // twips between the cell's edge and the editor
constexpr int kEditorNarrower = 20;

// A failure inside a handler is shown and the window stays usable.
template <typename Fn>
void Guarded(Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    }
}

int DefaultUpper(int keyAscii)
{
    if (keyAscii >= 'a' && keyAscii <= 'z')
        return keyAscii - ('a' - 'A');
    if (keyAscii > 127 && keyAscii <= 0xFFFF) {
        const QChar upper = QChar(static_cast<char16_t>(keyAscii)).toUpper();
        return upper.unicode();
    }
    return keyAscii;
}

bool IsWithin(const QWidget* window, const QObject* watched)
{
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    return widget == window || window->isAncestorOf(widget);
}

} // namespace

EntryGrid::EntryGrid(QWidget* window, FlexGrid* grid, QLineEdit* editor, QLabel* prompt, QObject* parent)
    : QObject(parent ? parent : window)
    , m_window(window)
    , m_grid(grid)
    , m_editor(editor)
    , m_prompt(prompt)
    , m_maxLength(21, 0)
    , m_numeric(8, 0)
{
    m_completeRow = [this](int row) {
        for (int c = 1; c <= 4; ++c) {
            if (c >= m_grid->Cols() || m_grid->TextMatrix(row, c).isEmpty())
                return false;
        }
        return true;
    };
    m_placeable = [this](int col, int) { return !ExcemptCol(col); };
    m_openLine = [this](int col, int row) { return col > 1 && m_grid->TextMatrix(row, 2).isEmpty(); };
    m_lineText = [](int n) { return QString::number(n); };
    m_upperKey = DefaultUpper;

    // Cells are typed in through the editor (Tab leaves it, and the grid, as every list).
    // The editor handles Enter and the case of its letters itself.
    m_editor->setProperty("enterHandled", true);
    m_editor->setProperty("noUpperCase", true);
    // Esc in the editor cancels the cell's typing first (see EditorKeyPress).
    m_editor->setProperty("escapeHandled", true);
    // Seen on the application, so the window previews every key of its controls before the
    // focused control (the editor included) gets it.
    qApp->installEventFilter(this);

    connect(m_grid, &FlexGrid::EnterCell, this, [this] { Guarded([this] { OnEnterCell(); }); });
    connect(m_grid, &FlexGrid::LeaveCell, this, [this] { Guarded([this] { OnLeaveCell(); }); });
    // The last word of every move of the current cell: an editor left behind by the cell left
    // and not placed by the cell entered is hidden now.
    connect(m_grid, &FlexGrid::currentCellChanged, this, [this] { HideEditorIfDue(); });
    connect(m_grid, &FlexGrid::Click, this, [this] {
        if (m_clickEnters)
            Guarded([this] { OnEnterCell(); });
    });
}

EntryGrid::~EntryGrid() = default;

bool EntryGrid::EditorHoldsTyping() const
{
    return m_editor->isVisible() && !m_editor->text().trimmed().isEmpty() &&
           m_editor->text() != m_grid->TextMatrix(m_grid->PlacedRow(), m_grid->Col());
}

bool EntryGrid::HasEntries() const
{
    if (EditorHoldsTyping())
        return true;
    for (int r = 1; r < m_grid->Rows(); ++r) {
        for (int c = 1; c < m_grid->Cols(); ++c) {
            if (!m_grid->TextMatrix(r, c).trimmed().isEmpty())
                return true;
        }
    }
    return false;
}

void EntryGrid::SetMaxLength(int col, int length)
{
    if (col < 0)
        return;
    if (col >= static_cast<int>(m_maxLength.size()))
        m_maxLength.resize(static_cast<size_t>(col) + 1, 0);
    m_maxLength[static_cast<size_t>(col)] = length;
}

int EntryGrid::MaxLength(int col) const
{
    return col >= 0 && col < static_cast<int>(m_maxLength.size()) ? m_maxLength[static_cast<size_t>(col)] : 0;
}

void EntryGrid::SetNumericCol(int col, bool numeric)
{
    if (col < 0)
        return;
    if (col >= static_cast<int>(m_numeric.size()))
        m_numeric.resize(static_cast<size_t>(col) + 1, 0);
    m_numeric[static_cast<size_t>(col)] = numeric ? 1 : 0;
}

bool EntryGrid::NumericCol(int col) const
{
    return col >= 0 && col < static_cast<int>(m_numeric.size()) && m_numeric[static_cast<size_t>(col)] != 0;
}

void EntryGrid::SetExemptSlot(int slot, int col)
{
    if (slot >= 0 && slot < ExemptSlots)
        m_exempt[static_cast<size_t>(slot)] = col;
}

int EntryGrid::ExemptSlot(int slot) const
{
    return slot >= 0 && slot < ExemptSlots ? m_exempt[static_cast<size_t>(slot)] : 0;
}

void EntryGrid::ClearExemptSlots()
{
    m_exempt.fill(0);
}

void EntryGrid::SetPrompt(int col, const QString& text)
{
    m_prompts[col] = text;
}

void EntryGrid::SetCommit(int col, CommitHandler handler)
{
    m_commits[col] = std::move(handler);
}

// The property that marks a button as an entry grid's "...".
constexpr const char* kEditorEllipsis = "erEntryGridEllipsis";

void EntryGrid::SetEditorButtons(QAbstractButton* ellipsis, QWidget* upDown)
{
    m_ellipsis = ellipsis;
    m_upDown = upDown;
    if (m_ellipsis)
        m_ellipsis->setProperty(kEditorEllipsis, true);
    if (m_ellipsis && m_ellipsis->toolTip().isEmpty())
        m_ellipsis->setToolTip(QStringLiteral("Open the list (F4)"));
    for (QWidget* w : {static_cast<QWidget*>(m_ellipsis), m_upDown}) {
        if (w)
            w->hide();
    }
}

void EntryGrid::SetEditorButton(int col, EditorButton kind)
{
    m_buttons[col] = kind;
}

QList<QKeySequence> EntryGrid::KeysPressing(const QAbstractButton& button)
{
    if (!button.property(kEditorEllipsis).toBool())
        return {};
    return {QKeySequence(Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_Down)};
}

EntryGrid::EditorButton EntryGrid::EditorButtonOf(int col) const
{
    const auto it = m_buttons.find(col);
    return it == m_buttons.end() ? EditorButton::None : it->second;
}

void EntryGrid::HideEditor()
{
    m_hideDue = false;
    m_editor->hide();
    if (m_ellipsis)
        m_ellipsis->hide();
    if (m_upDown)
        m_upDown->hide();
}

void EntryGrid::HideEditorIfDue()
{
    if (m_hideDue)
        HideEditor();
}

void EntryGrid::PlaceButton(int col)
{
    const EditorButton kind = EditorButtonOf(col);
    QWidget* shown = kind == EditorButton::Ellipsis ? static_cast<QWidget*>(m_ellipsis)
                     : kind == EditorButton::UpDown ? m_upDown
                                                     : nullptr;
    for (QWidget* w : {static_cast<QWidget*>(m_ellipsis), m_upDown}) {
        if (w && w != shown)
            w->hide();
    }
    if (!shown)
        return;
    const int width = shown->width();
    m_editor->resize(std::max(1, m_editor->width() - width), m_editor->height());
    shown->setGeometry(m_editor->x() + m_editor->width(), m_editor->y(), width, m_editor->height());
    shown->show();
    shown->raise();
}

void EntryGrid::SetAppendBelow(int leaveBelow, int enterBelow)
{
    m_leaveBelow = leaveBelow;
    m_enterBelow = enterBelow;
}

void EntryGrid::Start()
{
    m_lineCounter = 1;
    m_editor->clear();
    m_grid->EnsureOneDataRow();
    {
        // The first cell is entered here once, not through a nested enter-cell.
        const QSignalBlocker block(m_grid);
        m_grid->setCurrentCell(1, m_keyCol);
    }
    ApplyMaxLength();
    PutTextBox(m_keyCol, 1);
}

void EntryGrid::CountLines()
{
    const int last = m_grid->Rows() - 1;
    m_lineCounter = static_cast<qint16>(std::max(1, last - m_grid->FixedRows() + 1));
    if (last >= m_grid->FixedRows() && m_grid->TextMatrix(last, 0).trimmed().isEmpty())
        m_grid->SetTextMatrix(last, 0, m_lineText(m_lineCounter));
}

bool EntryGrid::ExcemptCol(int col) const
{
    for (int slot = 0; slot < CountedSlots; ++slot) {
        if (m_exempt[static_cast<size_t>(slot)] == col)
            return true;
    }
    return false;
}

bool EntryGrid::CompleteRow(int row) const
{
    return m_completeRow(row);
}

bool EntryGrid::QualifiedRow(int row) const
{
    for (int c = 1; c < m_grid->Cols(); ++c) {
        if (!m_grid->TextMatrix(row, c).trimmed().isEmpty())
            return true;
    }
    return false;
}

void EntryGrid::PutTextBox(int col, int row)
{
    if (m_placeable(col, row)) {
        // Until its code is taken a line edits only its key column.
        if (m_openLine(col, row)) {
            HideEditorIfDue();
            return;
        }
        if (m_prompt) {
            const auto it = m_prompts.find(col);
            if (it != m_prompts.end())
                m_prompt->setText(it->second);
            else if (!m_keepPrompt)
                m_prompt->clear();
        }
        PlaceEditor(col, row);
        m_hideDue = false;
        if (m_editor->isHidden())
            m_editor->show();
        m_editor->raise();
        if (m_ellipsis || m_upDown)
            PlaceButton(col);
    }
    HideEditorIfDue();
    m_editor->setText(m_grid->TextMatrix(row, col));
}

void EntryGrid::PlaceEditor(int col, int row)
{
    m_placedCol = col;
    m_placedRow = row;
    const QRect cell = m_grid->CellRect(row, col);
    const QPoint origin = m_grid->mapTo(m_editor->parentWidget(), QPoint(0, 0));
    const int inset = kEditorInset / TwipsPerPixel;
    m_editor->move(origin.x() + cell.x() + inset, origin.y() + cell.y() + inset);
    m_editor->resize(std::max(1, cell.width() - kEditorNarrower / TwipsPerPixel), m_editor->height());
}

void EntryGrid::FollowLayout(bool shown)
{
    // The editor stands where it stood before the grid was laid out; its text stays as typed.
    if (m_editor->isHidden() || m_placedRow < 1 || m_placedRow >= m_grid->Rows() || m_placedCol >= m_grid->Cols())
        return;
    PlaceEditor(m_placedCol, m_placedRow);
    if (m_ellipsis || m_upDown)
        PlaceButton(m_placedCol);
    // Shown with its window, the editor takes the keys it shows it takes.
    if (shown && m_window->isVisible()) {
        QWidget* focused = m_window->focusWidget();
        if (!focused || focused == m_grid || !focused->isVisible())
            m_editor->setFocus();
    }
}

void EntryGrid::AddRow(int row)
{
    const int rows = m_grid->Rows();
    // Never more than one unfinished line at the bottom.
    if (rows >= 3 && !CompleteRow(rows - 1))
        return;
    if (!CompleteRow(row))
        return;
    ++m_lineCounter;
    {
        const QSignalBlocker block(m_grid);
        m_grid->SetRows(rows + 1);
    }
    m_grid->SetTextMatrix(rows, 0, m_lineText(m_lineCounter));
    if (m_rowAdded)
        m_rowAdded(rows);
}

void EntryGrid::DeleteRow(int row)
{
    const int fixed = m_grid->FixedRows();
    if (row < fixed || row >= m_grid->Rows())
        return;
    {
        // Removing the current row moves no cell of the user's: no leave or enter runs here.
        const QSignalBlocker block(m_grid);
        if (row == fixed) {
            for (int c = 1; c < m_grid->Cols(); ++c)
                m_grid->SetTextMatrix(row, c, QString());
        } else {
            m_grid->RemoveItem(row);
            --m_lineCounter;
        }
        // The editor goes to the key column of the last line, and so does the current cell: Enter
        // must commit the cell the editor stands on.
        m_grid->setCurrentCell(m_grid->Rows() - 1, m_keyCol);
    }
    const int last = m_grid->Rows() - 1;
    m_editor->setText(m_grid->TextMatrix(last, m_keyCol));
    ApplyMaxLength();
    PutTextBox(m_keyCol, last);
    if (m_editor->isVisible())
        m_editor->setFocus();
}

void EntryGrid::EnterCurrentCell()
{
    if (m_beforeEnter && !m_beforeEnter()) {
        HideEditorIfDue();
        return;
    }
    const int row = m_grid->PlacedRow();
    const int col = m_grid->Col();
    ApplyMaxLength();
    m_editor->setText(m_grid->TextMatrix(row, col));
    PutTextBox(col, row);
    // Selected after placing (setting the text drops a selection), so typing replaces the cell.
    m_editor->selectAll();
    if (m_editor->isVisible())
        m_editor->setFocus();
}

void EntryGrid::MoveTo(int row, int col)
{
    if (row == m_grid->CurrentRow() && col == m_grid->Col())
        return;
    m_grid->setCurrentCell(row, col);
}

void EntryGrid::OnEnterCell()
{
    EnterCurrentCell();
}

void EntryGrid::OnLeaveCell()
{
    // The editor leaves with the cell, but is hidden only once the cell entered next (in the same
    // move) has not placed it again: hiding and showing it at once would lay the window out again
    // and send the focus away and back for nothing.
    m_hideDue = true;
    m_editor->clear();
    const int row = m_grid->PlacedRow();
    if (m_grid->Col() < m_leaveBelow && CompleteRow(row) && (!m_mayAppend || m_mayAppend()))
        AddRow(row);
}

void EntryGrid::ApplyMaxLength()
{
    const int length = MaxLength(m_grid->Col());
    const int wanted = length > 0 ? length : 32767;
    // Setting the length sets the editor's text again, which drops its selection and puts the
    // cursor at the end: a cell's text selected to be typed over (a quantity of 1 after a pick
    // from a list) would take the typing after it, "10" becoming "110".
    if (m_editor->maxLength() == wanted)
        return;
    const int start = m_editor->selectionStart();
    const int selected = static_cast<int>(m_editor->selectedText().size());
    const bool cursorAtStart = m_editor->cursorPosition() == start;
    m_editor->setMaxLength(wanted);
    if (start >= 0 && selected > 0 && start + selected <= m_editor->text().size()) {
        if (cursorAtStart)
            m_editor->setSelection(start + selected, -selected);
        else
            m_editor->setSelection(start, selected);
    }
}

int EntryGrid::NextEditableLeft(int from) const
{
    for (int c = from - 1; c >= m_keyCol; --c) {
        if (!ExcemptCol(c) && c < m_grid->Cols() && !m_grid->ColHidden(c))
            return c;
    }
    return -1;
}

int EntryGrid::NextEditableRight(int from) const
{
    const int last = m_lastEntryColOf ? std::max(LastEntryColOf(m_grid->PlacedRow()), m_lastEntryCol) : m_lastEntryCol;
    for (int c = from + 1; c <= last && c < m_grid->Cols(); ++c) {
        if (!ExcemptCol(c) && !m_grid->ColHidden(c))
            return c;
    }
    return -1;
}

bool EntryGrid::EditorKeyDown(int keyCode)
{
    if (keyCode != kEnter && (keyCode < kEnd || keyCode > kDown))
        return false;
    const int wanted = keyCode == kEnter                       ? KeyEnter
                       : keyCode == kUp || keyCode == kDown    ? KeyUpDown
                       : keyCode == kHome || keyCode == kEnd   ? KeyHomeEnd
                                                               : KeyLeftRight;
    if (!(m_activeKeys & wanted))
        return false;
    const int row = m_grid->PlacedRow();
    const int col = m_grid->Col();
    if (m_mayMove && (keyCode == kUp || keyCode == kDown)) {
        const int to = keyCode == kUp ? row - 1 : row + 1;
        if (to < m_grid->FixedRows() || to >= m_grid->Rows() || !m_mayMove(row, to, col))
            return true; // nothing moves, the editor keeps what was typed
    }
    switch (keyCode) {
    case kHome:
        if (const int c = NextEditableLeft(col); c >= 0)
            MoveTo(row, c);
        break;
    case kEnd:
        if (const int c = NextEditableRight(col); c >= 0 && (m_endLimit < 0 || c <= m_endLimit))
            MoveTo(row, c);
        break;
    case kUp:
        if (row > m_grid->FixedRows())
            MoveTo(row - 1, col);
        break;
    case kDown:
        if (row < m_grid->Rows() - 1)
            MoveTo(row + 1, col);
        break;
    case kLeft:
    case kRight:
        break;
    case kEnter: {
        if (const auto it = m_commits.find(col); it != m_commits.end() && it->second) {
            if (it->second(row, col, m_editor->text()) == Commit::Stop)
                return true;
        }
        // The action may have moved the current cell; the rest works on where it stands now.
        const int r = m_grid->PlacedRow();
        const int c = m_grid->Col();
        if (c < m_enterBelow && CompleteRow(r) && (!m_mayAppend || m_mayAppend()))
            AddRow(r);
        const int last = LastEntryColOf(r);
        if (c == last) {
            MoveTo(r, m_keyCol);
            if (r < m_grid->Rows() - 1)
                MoveTo(r + 1, m_keyCol);
        } else if (const int next = NextEditableRight(c); next >= 0) {
            MoveTo(r, next);
        }
        break;
    }
    default:
        return false;
    }
    EnterCurrentCell();
    // Left and Right still move the caret in the editor.
    return keyCode != kLeft && keyCode != kRight;
}

bool EntryGrid::EditorKeyPress(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    if (m_resending)
        return false;
    // F4, or Alt+Down, presses the "..." beside the cell, as they open a combo box's list: the
    // button takes no focus, so these keys are the keyboard's way to it.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (m_ellipsis && m_ellipsis->isVisible() && m_ellipsis->isEnabled() &&
        KeysPressing(*m_ellipsis).contains(QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key->key()))))) {
        m_ellipsis->click();
        return true;
    }
    // Esc cancels what was typed in the cell: the cell's text is back in the editor. With nothing
    // to cancel it goes on to the window, which closes (asking first when it holds entries). Where
    // Esc leaves the cell, the editor goes with its typing and the grid keeps the keys.
    if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        const QString stored = m_grid->TextMatrix(m_grid->PlacedRow(), m_grid->Col());
        if (m_escapeLeaves) {
            m_editor->setText(stored);
            HideEditor();
            m_grid->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (m_editor->text() == stored)
            return false;
        m_editor->setText(stored);
        m_editor->selectAll();
        return true;
    }
    bool taken = false;
    Guarded([&] {
        if (EditorKeyDown(KeyCodeOf(*key))) {
            taken = true;
            return;
        }
        const int ascii = KeyAsciiOf(*key);
        if (ascii == 0 || ascii == 9 || ascii == kEnter || ascii == 27)
            return;
        if (NumericCol(m_grid->Col())) {
            // Digits, ".", "/" and Backspace only.
            taken = !(ascii == 8 || (ascii >= 46 && ascii <= 57));
            return;
        }
        const int upper = m_upperKey(ascii);
        if (upper == ascii)
            return;
        taken = true;
        if (upper > 0 && upper <= 0xFFFF) {
            m_resending = true;
            ResendKeyAs(m_editor, *key, QString(QChar(static_cast<char16_t>(upper))));
            m_resending = false;
        }
    });
    return taken;
}

bool EntryGrid::WindowKey(QObject* watched, QEvent* event)
{
    if (!IsWithin(m_window, watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (KeyCodeOf(*key) == kF3 && key->modifiers() == Qt::NoModifier) {
        Guarded([this] {
            if (m_f3)
                m_f3();
            else if (m_grid->CurrentRow() >= m_grid->FixedRows())
                DeleteRow(m_grid->CurrentRow());
        });
        return true;
    }
    if (KeyAsciiOf(*key) != kApostrophe || m_apostropheTyped)
        return false;
    if (m_backquote && watched == m_editor && !NumericCol(m_grid->Col())) {
        m_resending = true;
        ResendKeyAs(m_editor, *key, QStringLiteral("`"));
        m_resending = false;
    }
    // No apostrophe is ever typed in the window.
    return true;
}

bool EntryGrid::TypedOnGrid(const QKeyEvent& key)
{
    // A character typed while the grid holds the keys (after a refused save, a closed box) goes
    // into the editor standing over the current cell, where the nurse sees it, not into the grid,
    // which would drop it. With the editor hidden (Esc left the cell) the grid keeps its keys.
    if (!m_editor->isVisible() || !m_editor->isEnabled())
        return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int ascii = KeyAsciiOf(key);
    if (ascii < 32 || ascii == 127)
        return false;
    if (!EditorHoldsTyping())
        m_editor->selectAll(); // typing replaces the cell's text, as on entering the cell
    m_editor->setFocus(Qt::OtherFocusReason);
    QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                    key.nativeModifiers(), key.text(), key.isAutoRepeat(), static_cast<quint16>(key.count()));
    QCoreApplication::sendEvent(m_editor, &again);
    return true;
}

bool EntryGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (m_resending)
            return false;
        if (WindowKey(watched, event))
            return true;
        if (watched == m_editor)
            return EditorKeyPress(event);
        if (watched == m_grid)
            return TypedOnGrid(*static_cast<QKeyEvent*>(event));
        return false;
    }
    if (event->type() == QEvent::FocusIn && watched == m_editor)
        Guarded([this] { ApplyMaxLength(); });
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move) &&
        (watched == m_grid || watched == m_window))
        Guarded([this, type] { FollowLayout(type == QEvent::Show); });
    return false;
}

} // namespace ui
