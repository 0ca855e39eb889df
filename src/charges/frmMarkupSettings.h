#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {
class FlexGrid;
}

namespace charges {

// "Mark Up Settings": the table of mark-ups the chooser offers for ER lines. Lists the entries,
// finds them by the beginning of their description, adds and edits one at a time.
class frmMarkupSettings : public QDialog
{
    Q_OBJECT

public:
    explicit frmMarkupSettings(QWidget* parent = nullptr);

    // Reloads the list.
    void load_Normalvalues();

    QLineEdit* txtSearch;
    QToolButton* tlbbtnSearch;
    ui::FlexGrid* grdListing;
    QLineEdit* txtCode;
    QLineEdit* txtDesc;
    QLineEdit* txtMarkup;
    QRadioButton* optMarkup_0; // "*"
    QRadioButton* optMarkup_1; // "+"
    QCheckBox* chkActive;
    QPushButton* cmdSave;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdExit;

private:
    void Search();
    void grdListing_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    // Loads the entry of the list's current row into the boxes; false when there is none.
    bool LoadCurrentEntry();
    void SetEntryState(bool entry);
    void SetUpGrid();
};

// A mark-up as typed is a number of 0 or more.
bool IsValidMarkup(const QString& text);

} // namespace charges
