#pragma once

#include "ui/Twips.h"

#include <QColor>
#include <QFont>
#include <QModelIndex>
#include <QTableView>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <optional>
#include <source_location>
#include <vector>

namespace ui {

class FlexGridModel;

// The hierarchical flex grid the windows are written against, a table view over a model of its
// own: a cell is its text, two colour indexes and a bold flag (anything rarer lives beside it), so
// a fill of thousands of rows costs about what the rows cost.
//
// Row 0 is the header row: a fixed row shown as the first row of the table (Qt's own headers are
// hidden), read and written through TextMatrix(0, c) like any cell, and kept in view while the
// data rows scroll. Rows() counts it. Column 0 is a fixed column unless FixedCols is set to 0.
// Widths and positions are in twips (TwipsPerPixel); a width of 0 hides the column.
// Cells are read-only. A row, column or cell outside the grid throws std::out_of_range with the
// grid's own message ("Invalid Row value", "Invalid Col value", "Subscript out of range"), which
// the window's handler shows in the error box.
class FlexGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int DefaultColWidth = 960; // twips

    enum FlexSelection
    {
        flexSelectionFree = 0,
        flexSelectionByRow = 1,
        flexSelectionByColumn = 2,
    };

    // Two rows and two columns, one fixed row and one fixed column, as a new grid starts.
    explicit FlexGrid(QWidget* parent = nullptr);

    // Shape. Rows below the fixed rows are the data rows.
    int Rows() const;
    void SetRows(int n);
    int Cols() const;
    void SetCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int n);
    bool IsFixedCell(int r, int c) const { return r < m_fixedRows || c < m_fixedCols; }

    // The current cell. Without one it is the first non-fixed cell, as in the original's grid. A
    // data row read here that nobody chose (none current, or the current one unlit) is held as
    // such by the record of a run: a take asks ui::TakenRow, and a read of where the list stands,
    // if anywhere, CurrentRow(). While LeaveCell is being emitted, Row() and Col() still give the
    // cell being left.
    int Row(std::source_location where = std::source_location::current()) const;
    // The row of the current cell (the one being left while LeaveCell is emitted); -1 when the
    // list stands on none.
    int CurrentRow() const;
    // Where the cell goes for placing things on it: the current row, else the first non-fixed.
    int PlacedRow() const;
    void SetRow(int r);
    int Col() const;
    void SetCol(int c);
    // Both at once: the cell is left and entered once.
    void setCurrentCell(int r, int c);
    QString Text() const;
    void SetText(const QString& text);
    // Cell under the mouse at the last press, double click or move; -1 outside the cells.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    QString TextMatrix(int r, int c) const;
    void SetTextMatrix(int r, int c, const QString& text);

    // Cell formatting; an invalid colour puts the grid's own colour back.
    QColor CellBackColor(int r, int c) const;
    void SetCellBackColor(int r, int c, const QColor& color);
    QColor CellForeColor(int r, int c) const;
    void SetCellForeColor(int r, int c, const QColor& color);
    void SetRowBackColor(int r, const QColor& color);
    void SetRowForeColor(int r, const QColor& color);
    // Both colours of the cells of row `r` from column `fromCol` on, in one pass (a list
    // colours thousands of rows at every load).
    void SetRowColors(int r, int fromCol, const QColor& fore, const QColor& back);
    bool CellFontBold(int r, int c) const;
    void SetCellFontBold(int r, int c, bool bold);
    // A cell's own alignment and font, over the column's alignment and the grid's font;
    // nullopt puts the column's (or the grid's) back.
    std::optional<Qt::Alignment> CellAlignment(int r, int c) const;
    void SetCellAlignment(int r, int c, std::optional<Qt::Alignment> alignment);
    std::optional<QFont> CellFont(int r, int c) const;
    void SetCellFont(int r, int c, const std::optional<QFont>& font);
    // Data a window keeps with a cell under a role of its own (Qt::UserRole and up) or a
    // picture (Qt::DecorationRole); it goes with the cell's text when the cell is cleared.
    QVariant CellData(int r, int c, int role) const;
    void SetCellData(int r, int c, int role, const QVariant& value);

    // Grid colours (the original's BackColor, ForeColor, BackColorFixed, ...).
    void SetBackColor(const QColor& color);
    void SetForeColor(const QColor& color);
    void SetBackColorSel(const QColor& color);
    void SetForeColorSel(const QColor& color);
    QColor BackColorFixed() const;
    void SetBackColorFixed(const QColor& color);
    QColor ForeColorFixed() const;
    void SetForeColorFixed(const QColor& color);

    // Columns. ColWidth gives back what was set (a width of 1 twip stays 1), -1 sets the default.
    int ColWidth(int c) const;
    void SetColWidth(int c, int twips);
    bool ColHidden(int c) const;
    void SetColHidden(int c, bool hidden);
    // nullopt = general: text to the left, numbers to the right.
    std::optional<Qt::Alignment> ColAlignment(int c) const;
    void SetColAlignment(int c, std::optional<Qt::Alignment> alignment);

    // Rows and cell positions, in twips, relative to the grid's own top-left corner.
    int RowHeight(int r) const;
    void SetRowHeight(int r, int twips);
    void SetRowHeightMin(int twips);
    int ColPos(int c) const;
    int RowPos(int r) const;
    int CellLeft() const { return ColPos(Col()); }
    int CellTop() const { return RowPos(PlacedRow()); }
    int CellWidth() const { return ColWidth(Col()); }
    int CellHeight() const { return RowHeight(PlacedRow()); }
    // The cell's rectangle in pixels, in the grid's own coordinates.
    QRect CellRect(int r, int c) const;

    // "|" separates the columns, a leading "<", "^" or ">" aligns a column left, centre or
    // right, and the caption's own text gives the column its width. Sets Cols to the number of
    // captions and writes them into row 0.
    QString FormatString() const { return m_formatString; }
    void SetFormatString(const QString& format);

    // The first data row shown below the fixed rows.
    int TopRow() const;
    void SetTopRow(int r);
    // False also for a row outside the grid.
    bool RowIsVisible(int r) const;

    // Rows of values from row `firstRow` on (the grid has the rows), value i of a row in column
    // `firstCol` + i and the row's other cells blank: `text` makes a cell's text from its column and
    // value when the row is first shown or its cells read or written, so that a list of thousands
    // of rows makes the texts of the rows it shows. A row that had its cells takes its texts at once.
    void SetRowValues(int firstRow,
                      int firstCol,
                      QVector<QVariantList> rows,
                      std::function<QString(int col, const QVariant& value)> text);

    // Empties every cell (text and formatting); rows, columns and widths stay.
    void Clear();
    // Inserts a row at index (at the end by default) and fills it from tab-separated text.
    void AddItem(const QString& item, int index = -1);
    // Removes a row; removing the last data row throws "Cannot remove last non-fixed row".
    void RemoveItem(int r);

    // Entry grids keep at least one data row: an empty grid is one blank data row.
    void EnsureOneDataRow();
    // Removes a data row, or blanks it (text and formatting) when it is the only one.
    void RemoveDataRow(int r);

    void SetSelectionMode(FlexSelection mode);
    // Repainting off while a grid is filled, on when done.
    bool Redraw() const { return m_redraw; }
    void SetRedraw(bool on);

signals:
    void Click();
    void DblClick();
    void EnterCell();
    void LeaveCell();
    void Scroll();
    void MouseMove();
    // Key code and shift state as the original's key events give them (see ui::KeyCodeOf);
    // setting the code to 0 swallows the key.
    void KeyDown(int& keyCode, int shift);
    // Character code of a typed key (13 Enter, 27 Esc, 8 Backspace); 0 swallows it. Enter goes
    // no further than these handlers (it never presses a dialog's default button).
    void KeyPress(int& keyAscii);
    // A click and a double click on a cell that is not fixed, and a change of the current cell,
    // with the row and column they happened on.
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected:
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FlexGridDelegate;

    void CheckRow(int r) const;
    void CheckCol(int c) const;
    void CheckCell(int r, int c) const;
    // Puts a column's width and hiding on the views, or marks it due while redraw is off.
    void ApplyColumn(int c);
    void ApplyColumnNow(int c);
    void ApplyDueColumns();
    // Lays the view of the fixed rows over the table; while redraw is off, once it comes back on
    // (or a position is read), so that a fill row by row lays it out once.
    void PlaceFixedView();
    void PlaceFixedViewNow();
    int FixedHeight() const;
    void LayOutNow() const;
    Qt::Alignment AlignmentOf(int c, const QString& text) const;

    // Where the view of the fixed rows was last laid out, and over which columns.
    struct FixedPlacement
    {
        QRect geometry;
        int cols = 0;
        int width = 0; // of all the columns, in pixels
        bool operator==(const FixedPlacement&) const = default;
    };

    FlexGridModel* m_model;
    QTableView* m_fixedView; // paints the fixed rows over the top of the table
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    std::vector<int> m_colTwips; // -1 = default width
    std::vector<char> m_colHidden;
    std::vector<std::optional<Qt::Alignment>> m_colAlign;
    std::vector<char> m_colDue; // set on the views once redraw comes back on
    std::optional<QColor> m_backColorFixed;
    std::optional<QColor> m_foreColorFixed;
    QString m_formatString;
    QModelIndex m_leaving;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_pressed = false;
    bool m_redraw = true;
    bool m_fixedViewDue = false; // PlaceFixedView waits for redraw
    bool m_columnsDue = false;  // some column of m_colDue
    std::optional<FixedPlacement> m_placed;
};

// A list chosen by the keys as by a click: the row-moving keys (the arrows, Page Up and Down, Home
// and End, without Alt or Ctrl) move the list first, then `chosen` runs for the row it stands on,
// also where it could not move (a list of one row already stands on it). Moves made by the
// program run nothing.
void ChooseOnRowKeys(FlexGrid& grid, std::function<void()> chosen);
// The keys that move a grid from row to row (Up, Down, Page Up, Page Down, Home, End).
bool IsRowMoveKey(int key);

} // namespace ui
