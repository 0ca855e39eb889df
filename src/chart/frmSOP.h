#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

// "Details" of one standard operating procedure: its code, number, title and text. Its opener
// fills the boxes and shows it modally; Back and Close both return to the list unchanged.
class frmSOPDetails : public QDialog
{
    Q_OBJECT

public:
    explicit frmSOPDetails(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* txtSOPCode;
    QLineEdit* txtSOPNo;
    QLineEdit* txtTitle;
    QGroupBox* Frame1;
    QPlainTextEdit* txtDescription;
    QPushButton* cmdBack;
    QPushButton* cmdPrint; // no SOP report exists: greyed
    QPushButton* cmdClose;
};

// The hospital's standard operating procedures, read-only. Typing in the search box loads the
// procedures that station..sp_LoadSOP finds for the text (a search that finds none empties the
// list); Select, Enter or a double-click on the list opens the current procedure's details. The
// chart opens it modally from "View SOP"; every opening starts with an empty search.
class frmSOP : public QDialog
{
    Q_OBJECT

public:
    explicit frmSOP(QWidget* parent = nullptr);

    QFrame* frameHeader;
    QLabel* Label1;
    QLineEdit* txtSearch;
    ui::FlexGrid* grid1;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

    // Columns of the list: title and code shown, the rest kept for the details box.
    enum Col
    {
        ColTitle = 1,
        ColCode = 2,
        ColNumber = 3,
        ColDescription = 4,
        ColDepartment = 5,
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Format_SOPGrid();
    void Load_SOPList();
    // Back to the one blank body row of a list without procedures.
    void ClearList();
    void txtSearch_Change();
    void cmdSelect_Click();

    QString m_searchText; // the text of the latest load
};

} // namespace chart
