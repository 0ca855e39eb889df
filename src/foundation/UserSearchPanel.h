#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace foundation {

// The search of the station's employees shared by the rights editor, the activity-log viewer
// and the doctor-resident link: an id box, a name box, a search button and a grid in a frame
// that appears with the first search. A pick fills the two boxes and hides the frame.
class UserSearchPanel : public QWidget
{
    Q_OBJECT

public:
    explicit UserSearchPanel(QWidget* parent = nullptr);

    QString EmployeeID() const;
    QString EmployeeName() const;

    // Runs the search procedure for the text of the id box. Raises db::DbError.
    void Search();
    // Takes the grid's current row into the boxes and hides the frame.
    void Pick();
    // Whether the id box names an employee the search lists, by the whole id; an id typed and left
    // without a pick then gets the employee's name, as a pick gives it. Raises db::DbError.
    bool IsValidEmployeeID();

    // Rights editor: Enter in the grid picks; Down in the id box goes to the grid.
    void SetEditorKeys(bool on) { m_editorKeys = on; }
    // Activity-log viewer: a heading above the grid and a "^" button that hides it.
    void ShowHeading(const QString& heading);

    QLineEdit* txtEmployeeID;
    QLineEdit* txtEmployee;
    QPushButton* cmdSearch;
    QFrame* fmeUsers;
    QLabel* lblHeading;
    QPushButton* cmdHide;
    ui::FlexGrid* grdUsers;

signals:
    void Picked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdSearch_Click();
    void ResetGrid();

    bool m_editorKeys = false;
};

} // namespace foundation
