#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

#include <array>

class QLineEdit;
class QLabel;
class QPushButton;

namespace db {
class Connection;
}
namespace ui {
class EntryGrid;
class FlexGrid;
}

namespace discharge {

// One line of the discharge medications: the texts of grid columns 1 to 8.
struct DischargeMedicationLine
{
    QString drug;
    QString dose;
    QString frequency;
    QString duration;
    QString timeA;
    QString timeB;
    QString timeC;
    QString remarks; // written only where the grid shows its remarks column

    bool operator==(const DischargeMedicationLine&) const = default;
};

// What the sheet's update sends for a visit (the ten values of the sheet's update procedure).
struct DischargeSheetUpdate
{
    QString idNum;
    QString instructions;
    QString medications; // the free text of the earlier sheets; empty for the live sheet
    QString userId;
    QString checkUpTo;
    QString checkUpInOn; // the follow-up date as text, or the "on/in" text of the earlier sheets
    bool changed = true;
    qint32 transNum = 0;
    QString diet;
    bool withDiet = true; // the earlier sheets send nine values, without the diet
};

// Why a sheet or a home care plan may not be saved for `idNum`: no visit number, or one of no
// visit on file (an ER or out-patient visit in PATIENT_DATA..tbOutPatient, an admission in
// PATIENT_DATA..tbPatient). Empty when the visit is there. Raises db::DbError when it cannot read.
QString SheetVisitRefusal(db::Connection& conn, const QString& idNum);

// The sheet's update, the delete of the visit's medication lines and one insert per line, in one
// transaction: the old sheet with its lines or the new one, never a mix. `lines` as the grid
// gives them (lines without a drug are left out by the caller). Raises db::DbError, with the
// refusal as its text and nothing stored, for a visit SheetVisitRefusal refuses.
void SaveDischargeSheet(db::Connection& conn, const DischargeSheetUpdate& sheet,
                        const QVector<DischargeMedicationLine>& lines, bool withRemarks);
// The sheet's update alone (the earlier sheets keep no medication lines). Raises db::DbError, as
// SaveDischargeSheet does for a refused visit.
void UpdateDischargeSheet(db::Connection& conn, const DischargeSheetUpdate& sheet);

// "DISCHARGE MEDICATIONS": the medication lines of the sheet, typed through the entry box that
// floats over the current cell.
class DischargeMedicationGrid : public QWidget
{
    Q_OBJECT

public:
    explicit DischargeMedicationGrid(QWidget* parent = nullptr);
    ~DischargeMedicationGrid() override;

    // The entry lengths of the columns, set when the sheet loads.
    void SetEntryLengths();
    // Sets the grid up for the site and shows the visit's saved lines; an error shows the error
    // box and ends the load.
    void LoadMedications(const QString& idNum);
    // The lines to save, in grid order: those whose drug, trimmed, is not empty.
    QVector<DischargeMedicationLine> LinesToSave() const;
    // Text typed in a cell and not yet entered.
    bool EditorHoldsTyping() const;
    // True where the grid keeps remarks (site "QOT").
    bool WithRemarks() const;
    // "DISCHARGE MEDICATIONS" brought to front: entry starts on line 1's drug cell.
    void StartEntry();
    // A line with its drug and, elsewhere, dose, frequency, duration and one of the three times;
    // at "QOT" drug and frequency. A cell counts when its text is not empty (blanks count).
    bool IsLineComplete(int row) const;
    // Appends one empty line and numbers every line, when the last line and `row` are complete
    // (with a single line: when `row` is).
    void AppendLine(int row);

    ui::FlexGrid* grdDrugs;
    QLineEdit* txtEntry;
    QPushButton* cmdFind;
    QLabel* lblTimes; // what the time columns A, P and N stand for

private:
    struct Impl;
    Impl* d;
};

} // namespace discharge
