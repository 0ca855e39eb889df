/*
 * Reads, shows, saves and prints the fluid intake and output of one visit for a chosen day. The
 * day is a grid of seven values by shift, and one row order, oral to output total, ties together
 * the stored columns, Field() and the box arrays. Setting a patient or changing the date clears
 * the boxes and reads the day again, while a Save button writes only its own column, after a
 * sign-in. Totals are typed and stored like the other values; nothing here adds them up. The
 * form's handlers catch exceptions from the database functions and show them in the error box.
 */
#include "chart/clinical/frmFluid.h"

#include "chart/clinical/NursingSheets.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace chart {

namespace {

const QString kNotification = QStringLiteral("Notification");

// The stored columns in the order of the sheet's rows.
const char* const kValueColumns[] = {"Oral", "Parenteral", "InputTotal", "Urine", "Drainage", "Others", "OutputTotal"};

// Maps a row index to its member so that loops can run over the seven values. The order must match
// kValueColumns: index 3 is "Urine" there and s.urine here. The index is not checked, so callers
// must stay within 0 to 6.
QString* Field(FluidShift& s, int i)
{
    QString* fields[] = {&s.oral, &s.parenteral, &s.inputTotal, &s.urine, &s.drainage, &s.others, &s.outputTotal};
    return fields[i];
}

} // namespace

// Builds the whole day before returning it, so a caller gets a complete sheet or an exception. A
// shift without a usable row keeps its default FluidShift.
FluidDay ReadFluidDay(db::Connection& conn, const QString& idNum, const QDate& day)
{
    db::Recordset rows = conn.open(
        QStringLiteral("SELECT * FROM STATION..tbNurseFluid WHERE IDNUM = ? and DateEntered = ?"), {idNum, day});
    FluidDay sheet;
    // A later row of the same shift wins.
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        const std::optional<double> shift = text::StrictNumber(text::TrimBlanks(rows.Text(QStringLiteral("Shift"))));
        // A shift that is not a number skips that row only; the other rows of the day still load.
        if (!shift)
            continue;
        // Halves go to the even number, so 1.5 and 2.5 both mean column 2. The range is tested on
        // the double before the cast, because converting a value too large for int is undefined.
        const double index = text::RoundHalfEven(*shift);
        if (index < 0 || index >= kFluidShifts)
            continue; // not a column of the sheet
        // A reference, so the loop writes into the sheet itself. It overwrites all seven values,
        // so two rows of one shift are not merged: an empty value in the later row replaces a
        // filled one.
        FluidShift& column = sheet[static_cast<int>(index)];
        for (int i = 0; i < 7; ++i)
            *Field(column, i) = rows.Text(QLatin1String(kValueColumns[i]));
    }
    return sheet;
}

// Replaces the stored row of one shift by deleting and inserting, so the first save and a
// correction take the same path. Duplicate rows matching visit, shift and date collapse into one.
// A row is written even when all the boxes are empty.
void SaveFluidShift(db::Connection& conn,
                    const QString& idNum,
                    const QDate& day,
                    int shift,
                    const FluidShift& values,
                    const QString& nurseId)
{
    const QString shiftCode = QString::number(shift);
    db::TransactionGuard transaction(conn);
    conn.execute(QStringLiteral("DELETE FROM STATION..TBNURSEFLUID WHERE IDNUM = ? AND Shift = ? AND DateEntered = ?"),
                 {idNum, shiftCode, day});
    conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseFluid (IDNum, DateEntered, Shift, Oral, Parenteral, "
                                "InputTotal, Urine, Drainage, Others, OutputTotal, NurseID, Transdate, Hostname) "
                                "VALUES(?,?,?,?,?,?,?,?,?,?,?,getdate(),host_name())"),
                 {idNum,
                  day,
                  shiftCode,
                  values.oral,
                  values.parenteral,
                  values.inputTotal,
                  values.urine,
                  values.drainage,
                  values.others,
                  values.outputTotal,
                  nurseId});
    // An exception from either statement skips this line, so the delete is not committed without
    // its insert.
    transaction.Commit();
}

QString FluidReportDay(const QDate& day, bool allDays)
{
    return allDays ? QStringLiteral("ALL") : text::FormatDate(day);
}

frmFluid::frmFluid(QWidget* parent)
    : QDialog(parent)
    , dtpDate(ui::NewDatePicker(this, QStringLiteral("dtpDate")))
    , fraPatient(ui::named<QGroupBox>(this, QStringLiteral("fraPatient"), QStringLiteral("Patient Information")))
    , lblPatient(ui::named<QLabel>(this, QStringLiteral("lblPatient")))
    , lblID(ui::named<QLabel>(this, QStringLiteral("lblID")))
    , Label29(ui::named<QLabel>(this,
                                QStringLiteral("Label29"),
                                QStringLiteral("7 AM - 3 PM                    3 PM  - 11 PM                    "
                                               "11 PM  -  7 AM")))
    , fraTotal(ui::named<QGroupBox>(this, QStringLiteral("fraTotal"), QStringLiteral("24 Hrs. TOTAL")))
    , Command1{ui::named<QPushButton>(this, QStringLiteral("Command1_0"), QStringLiteral("Close")),
               ui::named<QPushButton>(this, QStringLiteral("Command1_1"), QStringLiteral("Print")),
               ui::named<QPushButton>(this, QStringLiteral("Command1_2"), QStringLiteral("Print All"))}
{
    setObjectName(QStringLiteral("frmFluid"));
    setWindowTitle(QStringLiteral("Fluid Intake and Output Entry"));

    // Pointers to the form's own arrays, so the loop below fills the members and not copies. The
    // names and captions that follow use the same row order, and box 0 of the first row becomes
    // "txtOral_0".
    std::array<std::array<QLineEdit*, kFluidShifts>*, 7> rows{
        &txtOral, &txtParenteral, &txtInputTotal, &txtUrine, &txtDrainage, &txtOthers, &txtOutputTotal};
    const char* const names[] = {
        "txtOral", "txtParenteral", "txtInputTotal", "txtUrine", "txtDrainage", "txtOthers", "txtOutputTotal"};
    const char* const captions[] = {"Oral:", "Parenteral:", "Total:", "Urine:", "Drainage:", "Others:", "Total:"};
    for (int r = 0; r < 7; ++r) {
        for (int i = 0; i < kFluidShifts; ++i) {
            (*rows[r])[i] = ui::named<QLineEdit>(this, QString::fromLatin1(names[r]) + u'_' + QString::number(i));
            // Values are kept as typed.
            (*rows[r])[i]->setProperty("noUpperCase", true);
        }
    }
    for (int i = 0; i < kFluidShifts; ++i)
        cmdSave[i] =
            ui::named<QPushButton>(this, QStringLiteral("cmdSave_") + QString::number(i), QStringLiteral("Save"));

    // Patient frame and date.
    auto* patient = new QGridLayout(fraPatient);
    patient->addWidget(new QLabel(QStringLiteral("Patient Name:"), fraPatient), 0, 0);
    patient->addWidget(lblPatient, 0, 1);
    patient->addWidget(new QLabel(QStringLiteral("Admission No.:"), fraPatient), 1, 0);
    patient->addWidget(lblID, 1, 1);
    patient->setColumnStretch(1, 1);
    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Date:"), this));
    date->addWidget(dtpDate);
    date->addStretch();

    // The three shifts side by side, the total in its own frame.
    auto* sheet = new QGridLayout;
    sheet->addWidget(Label29, 0, 1, 1, 3);
    auto* total = new QGridLayout(fraTotal);
    // Places box row r on grid row `row`: shifts 0 to 2 in the sheet, and column 3 on the same row
    // number of the total frame.
    auto put = [&](int row, const QString& caption, int r) {
        sheet->addWidget(new QLabel(caption, this), row, 0);
        for (int i = 0; i < 3; ++i)
            sheet->addWidget((*rows[r])[i], row, 1 + i);
        total->addWidget((*rows[r])[3], row, 0);
    };
    sheet->addWidget(new QLabel(QStringLiteral("INPUT"), this), 1, 0);
    for (int r = 0; r < 3; ++r)
        put(2 + r, QLatin1String(captions[r]), r);
    sheet->addWidget(new QLabel(QStringLiteral("OUTPUT"), this), 5, 0);
    // The OUTPUT heading takes grid row 5, so these rows shift by one more than the input rows: r
    // = 3 lands on row 6 and r = 6 on row 9, just above the Save buttons on row 10.
    for (int r = 3; r < 7; ++r)
        put(3 + r, QLatin1String(captions[r]), r);
    for (int i = 0; i < 3; ++i)
        sheet->addWidget(cmdSave[i], 10, 1 + i);
    total->addWidget(cmdSave[3], 10, 0);
    auto* body = new QHBoxLayout;
    body->addLayout(sheet);
    body->addWidget(fraTotal);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Shows Print, Print All, Close. The tab order list further down repeats this sequence and has
    // to change with it.
    for (int i : {1, 2, 0})
        buttons->addWidget(Command1[i]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraPatient);
    layout->addLayout(date);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // Tab and Enter go down a shift's column to its Save, then on to the next shift.
    QWidget* previous = nullptr;
    for (int i = 0; i < kFluidShifts; ++i) {
        for (int r = 0; r < 7; ++r) {
            QWidget* box = (*rows[r])[i];
            if (previous)
                setTabOrder(previous, box);
            previous = box;
        }
        setTabOrder(previous, cmdSave[i]);
        previous = cmdSave[i];
    }
    // Before the shifts the date; after them the buttons as they stand.
    setTabOrder(dtpDate, (*rows[0])[0]);
    for (QPushButton* next : {Command1[1], Command1[2], Command1[0]}) {
        setTabOrder(previous, next);
        previous = next;
    }

    ui::InstallKeyFilter(this);
    // The index is captured by value because the click comes long after the loop variable is gone.
    for (int i = 0; i < kFluidShifts; ++i)
        connect(cmdSave[i], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1[1], &QPushButton::clicked, this, [this] { Print(false); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { Print(true); });
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] { LoadFluidSheet(); });
    Form_Load();
}

// Runs at the end of the constructor, when no visit is set yet, so the form starts with Save and
// Print disabled. If the server date cannot be read, the error box appears and the picker keeps
// the date it had.
void frmFluid::Form_Load()
{
    EnableForVisit();
    try {
        foundation::GetServerDate();
        // dateChanged is already connected to LoadFluidSheet(), so without the blocker setting the
        // date would query for an empty admission number. SetPatient() does the first load.
        const QSignalBlocker quiet(dtpDate);
        dtpDate->setDate(foundation::G().ServerDateTime.date());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// m_idNum must be set before the two calls at the end, since both read it. Loading replaces
// whatever was typed and not saved.
void frmFluid::SetPatient(const shell::PatientRef& patient)
{
    lblID->setText(patient.idNum);
    lblPatient->setText(patient.name);
    m_idNum = patient.idNum;
    EnableForVisit();
    LoadFluidSheet();
}

void frmFluid::EnableForVisit()
{
    // Without a patient there is nothing to save or print: rows would belong to no visit.
    const bool hasVisit = !text::TrimBlanks(m_idNum).isEmpty();
    for (QPushButton* button : cmdSave)
        button->setEnabled(hasVisit);
    // Close, Command1[0], is left out so that the form can be left without a patient.
    Command1[1]->setEnabled(hasVisit);
    Command1[2]->setEnabled(hasVisit);
}

void frmFluid::ClearFluidSheet()
{
    for (int i = 0; i < kFluidShifts; ++i)
        ShowColumn(i, FluidShift());
}

// Clears first so that a failed read leaves empty boxes. Otherwise the values of the previous
// patient or date would stay under the new one, and a Save would store them there.
void frmFluid::LoadFluidSheet()
{
    ClearFluidSheet();
    try {
        const FluidDay day = ReadFluidDay(foundation::Db(), m_idNum, dtpDate->date());
        for (int i = 0; i < kFluidShifts; ++i)
            ShowColumn(i, day[i]);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// The values are matched to FluidShift by position. They are all strings, so a swapped pair would
// still compile and be stored under the wrong column.
FluidShift frmFluid::Column(int shift) const
{
    return {txtOral[shift]->text(),
            txtParenteral[shift]->text(),
            txtInputTotal[shift]->text(),
            txtUrine[shift]->text(),
            txtDrainage[shift]->text(),
            txtOthers[shift]->text(),
            txtOutputTotal[shift]->text()};
}

void frmFluid::ShowColumn(int shift, const FluidShift& values)
{
    txtOral[shift]->setText(values.oral);
    txtParenteral[shift]->setText(values.parenteral);
    txtInputTotal[shift]->setText(values.inputTotal);
    txtUrine[shift]->setText(values.urine);
    txtDrainage[shift]->setText(values.drainage);
    txtOthers[shift]->setText(values.others);
    txtOutputTotal[shift]->setText(values.outputTotal);
}

// Saves the one column as it stands in the boxes, under the user who signs in for this save.
// Giving up the sign-in returns an empty user, and nothing is written. Unsaved typing in the other
// columns stays in the boxes.
void frmFluid::cmdSave_Click(int shift)
{
    try {
        const QString user = foundation::SignInOrGiveUp([this] { return SignInForSheet(this); });
        if (user.isEmpty())
            return;
        SaveFluidShift(foundation::Db(), m_idNum, dtpDate->date(), shift, Column(shift), user);
        ui::MsgBox(QStringLiteral("Record updated."), ui::vbInformation, kNotification);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Passes the report only the admission number, the day or ALL, and the name, so values typed but
// not saved are not handed over.
void frmFluid::Print(bool allDays)
{
    try {
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\FluidInOut.RPT"),
                          {lblID->text(), FluidReportDay(dtpDate->date(), allDays), lblPatient->text()});
        // The form closes only after the report has loaded; if loading throws, it stays open
        // behind the error box. Closing comes before showing, so the dialog is gone when the
        // report appears.
        reject();
        shell::ShowReport(false, QStringLiteral("Fluid Intake and Output Sheet"), false, false, 125);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
