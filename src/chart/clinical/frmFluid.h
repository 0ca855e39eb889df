#pragma once

#include "shell/WindowContracts.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <array>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace chart {

// One column of the fluid sheet: shift 0 (7 AM to 3 PM), 1 (3 PM to 11 PM), 2 (11 PM to 7 AM)
// or 3 (the 24-hour total), with its seven values as typed.
struct FluidShift
{
    QString oral;
    QString parenteral;
    QString inputTotal;
    QString urine;
    QString drainage;
    QString others;
    QString outputTotal;

    bool operator==(const FluidShift&) const = default;
};
inline constexpr int kFluidShifts = 4;
using FluidDay = std::array<FluidShift, kFluidShifts>;

// The stored columns of a visit's day; a shift without a row is empty.
FluidDay ReadFluidDay(db::Connection& conn, const QString& idNum, const QDate& day);
// Replaces the stored row of the visit, day and shift with these values, in one transaction;
// raises db::DbError and leaves the stored row as it was.
void SaveFluidShift(db::Connection& conn,
                    const QString& idNum,
                    const QDate& day,
                    int shift,
                    const FluidShift& values,
                    const QString& nurseId);

// The report's second parameter: the day as "mm/dd/yyyy", or "ALL".
QString FluidReportDay(const QDate& day, bool allDays);

// "Fluid Intake and Output Entry": a patient's fluid intake and output of one day, in three
// shifts and a 24-hour total, each saved on its own; printed for the day or for all days. The
// main menu opens it on the patient list's row.
class frmFluid : public QDialog, public shell::IPatientWindowInput
{
    Q_OBJECT

public:
    explicit frmFluid(QWidget* parent = nullptr);

    // shell::IPatientWindowInput: the visit and the name shown; the day's sheet is read.
    void SetPatient(const shell::PatientRef& patient) override;

    QDateEdit* dtpDate;
    QGroupBox* fraPatient;
    QLabel* lblPatient;
    QLabel* lblID;
    QLabel* Label29;
    QGroupBox* fraTotal;
    std::array<QLineEdit*, kFluidShifts> txtOral;
    std::array<QLineEdit*, kFluidShifts> txtParenteral;
    std::array<QLineEdit*, kFluidShifts> txtInputTotal;
    std::array<QLineEdit*, kFluidShifts> txtUrine;
    std::array<QLineEdit*, kFluidShifts> txtDrainage;
    std::array<QLineEdit*, kFluidShifts> txtOthers;
    std::array<QLineEdit*, kFluidShifts> txtOutputTotal;
    std::array<QPushButton*, kFluidShifts> cmdSave;
    std::array<QPushButton*, 3> Command1; // 0 close, 1 print, 2 print all

private:
    void Form_Load();
    void LoadFluidSheet();
    void ClearFluidSheet();
    FluidShift Column(int shift) const;
    void ShowColumn(int shift, const FluidShift& values);
    void cmdSave_Click(int shift);
    void Print(bool allDays);
    void EnableForVisit();

    QString m_idNum;
};

} // namespace chart
