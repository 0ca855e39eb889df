/*
 * Fills two dialogs from one stored procedure of flagged laboratory results: a panic-value list
 * whose rows can be opened, and a plain list of patients with abnormal results. While it is
 * constructed, each dialog lays out its grid, loads it and then colours the rows, in that order,
 * since the colouring runs over the rows the load has made. Opening a panic row copies its cells,
 * with age, sex and room read from the database, into the shared laboratory result viewer and then
 * calls Show_Results. Errors while loading end in the error box, so a dialog still opens when its
 * list could not be read.
 */
#include "chart/results/LabAlertLists.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/DbError.h"
#include "foundation/BoundGrid.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "shell/ShellGlobals.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace chart {

namespace {

// Both dialogs call it without parameters, so a change to its fields touches two lists: the panic
// list depends on their order, the abnormal list on their names.
const QString kFlaggedResults = QStringLiteral("Station..GetLBAbnormalResult");
const QColor kEvenRow(197, 226, 254);
const QColor kResultText(255, 0, 0);

// Panic-value list columns the result viewer reads.
constexpr int kHospCol = 1;
constexpr int kAdmCol = 2;
constexpr int kLastNameCol = 3;
constexpr int kFirstNameCol = 4;
constexpr int kMiddleNameCol = 5;
constexpr int kSlipCol = 6;
// Counting the headings from # as column 0, Result is column 9, just after Panic Value in column
// 8.
constexpr int kPanicResultCol = 9;
// The request number has no heading: twelve headings fill columns 0 to 11, and this thirteenth
// column gets width 0, so it is carried for the viewer without being seen.
constexpr int kRequestCol = 12;
// Belongs to the abnormal list, which joins the name parts in one column: Hosp. No. 1, ID No. 2,
// Patient 3, Exam 4, Result 5.
constexpr int kAbnormalResultCol = 5;

// Clears the grid and lays out the header with one empty row numbered 1.
void LayOut(ui::FlexGrid& grid, const QString& format, const QVector<int>& widths)
{
    grid.Clear();
    grid.SetFormatString(format);
    // The widths decide the number of columns, not the headings: the panic list passes 12 headings
    // but 13 widths, which makes room for the request number.
    grid.SetCols(widths.size());
    grid.SetRows(2);
    foundation::ResetToOneEmptyRow(grid);
    grid.SetTextMatrix(1, 0, QStringLiteral(" 1"));
    for (int c = 0; c < widths.size(); ++c)
        grid.SetColWidth(c, widths.at(c));
}

// Alternate row colours, the result cell bold red.
void FormatRows(ui::FlexGrid& grid, int resultCol)
{
    // The earlier state is put back at the end instead of switching repainting on, so a caller
    // that had already turned it off keeps it off.
    const bool redraw = grid.Redraw();
    grid.SetRedraw(false);
    for (int r = 1; r < grid.Rows(); ++r) {
        // Row 1 is white, row 2 blue, row 3 white again; column 0 is left out and keeps its own
        // look.
        const QColor back = r % 2 == 1 ? QColor(Qt::white) : kEvenRow;
        for (int c = 1; c < grid.Cols(); ++c)
            grid.SetCellBackColor(r, c, back);
        if (resultCol < grid.Cols()) {
            grid.SetCellFontBold(r, resultCol, true);
            grid.SetCellForeColor(r, resultCol, kResultText);
        }
    }
    grid.SetRedraw(redraw);
}

// The grid comes back through the reference parameter, the frame as the return value for the
// caller's layout; as Qt children both are deleted with the dialog.
QGroupBox* GridFrame(QWidget* parent, ui::FlexGrid*& grid)
{
    auto* frame = ui::named<QGroupBox>(parent, QStringLiteral("Frame1"));
    grid = ui::named<ui::FlexGrid>(frame, QStringLiteral("mshPx"));
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(grid);
    return frame;
}

// The text of a field of the current record, empty when the record set has no such field.
QString Field(const db::Recordset& rs, const QVariantList& row, const QString& name)
{
    // The position of a name among the field names is also the position of its value in the row;
    // an unknown name gives -1, and a row shorter than the name list is caught as well.
    const int i = rs.FieldNames().indexOf(name);
    if (i < 0 || i >= row.size() || row.at(i).isNull())
        return {};
    const QVariant& v = row.at(i);
    return v.typeId() == QMetaType::QDateTime ? text::FormatDateTime(v.toDateTime()) : v.toString();
}

// Whole years from a birth date to a day; "" without either.
QString YearsOn(const QDateTime& birth, const QDate& on)
{
    if (!birth.isValid() || !on.isValid())
        return {};
    const QDate b = birth.date();
    // The difference of the calendar years is one too many until the birthday has come: born 15
    // June 2000, 10 June 2024 gives 24, then 23. A birth date after the day would go negative and
    // is held at 0.
    int years = on.year() - b.year();
    if (on.month() < b.month() || (on.month() == b.month() && on.day() < b.day()))
        --years;
    return QString::number(std::max(years, 0));
}

// Empty strings stand for "not known", so the viewer's fields can be set from it without a check.
struct PanicRowPatient
{
    QString age;
    QString sex;
    QString room;
};

// Age, sex and room of a row's visit; empty where they cannot be read.
PanicRowPatient ReadPanicRowPatient(db::Connection& conn, const QString& idNum)
{
    const QString id = text::TrimBlanks(idNum);
    if (id.isEmpty())
        return {};
    try {
        // As the chart shows them: an admission's age on its admission day and its room; an ER or
        // out-patient visit's recorded age (or today's) and "ER/OPD".
        const bool inPatient = foundation::VisitKind(id) == u"I";
        // The visit table is the left side of the join, so a visit without a master record still
        // yields a row and an admission keeps its room. The out-patient query asks for no room
        // because that branch writes a fixed text.
        const db::Recordset rs = conn.open(
            inPatient ? QStringLiteral("SELECT M.Age, M.BirthDate, M.SEX, V.RoomID, V.AdmDate, GETDATE() AS Today "
                                       "FROM PATIENT_DATA..tbPatient V LEFT JOIN PATIENT_DATA..tbMaster M "
                                       "ON M.HospNum = V.HospNum WHERE V.IDNum = ?")
                      : QStringLiteral("SELECT M.Age, M.BirthDate, M.SEX, V.AdmDate, GETDATE() AS Today "
                                       "FROM PATIENT_DATA..tbOutPatient V LEFT JOIN PATIENT_DATA..tbMaster M "
                                       "ON M.HospNum = V.HospNum WHERE V.IDNum = ?"),
            {id});
        if (rs.IsEmpty())
            return {};
        PanicRowPatient p;
        p.sex = rs.Text(QStringLiteral("SEX"));
        if (inPatient) {
            // Counted to the admission day, so printing a result again years later shows the same
            // age.
            p.age = YearsOn(rs.DateTime(QStringLiteral("BirthDate")), rs.DateTime(QStringLiteral("AdmDate")).date());
            p.room = rs.Text(QStringLiteral("RoomID"));
        } else {
            p.age = text::TrimBlanks(rs.Text(QStringLiteral("Age")));
            // Today comes from the database server's clock, so a wrong date on the workstation
            // does not change the age.
            if (p.age.isEmpty())
                p.age = YearsOn(rs.DateTime(QStringLiteral("BirthDate")), rs.DateTime(QStringLiteral("Today")).date());
            p.room = QStringLiteral("ER/OPD");
        }
        return p;
    } catch (const db::DbError&) {
        return {}; // printed empty rather than another patient's
    }
}

} // namespace

frmPanicValues::frmPanicValues(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPanicValues"));
    setWindowTitle(QStringLiteral("Laboratory Results with Panic Values"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GridFrame(this, mshPx));
    cmdViewResult = ui::named<QPushButton>(this, QStringLiteral("cmdViewResult"), QStringLiteral("&View Result"));
    cmdRefresh = ui::named<QPushButton>(this, QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh"));
    cmdClose = ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdViewResult, cmdRefresh, cmdClose}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(1000, 420);
    // Stays off until a click lands on a row with both a request number and a slip number.
    cmdViewResult->setEnabled(false);

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdViewResult, &QPushButton::clicked, this, [this] { cmdViewResult_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(mshPx, &ui::FlexGrid::Click, this, [this] { mshPx_Click(); });
    connect(mshPx, &ui::FlexGrid::DblClick, this, [this] { mshPx_DblClick(); });
    // Enter on a row opens it as a double-click does, for the keyboard alone.
    connect(mshPx, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        // The key arrives by reference and is set to 0 before the row opens, so a later reader of
        // the same key no longer sees Enter (13).
        if (key == 13) {
            key = 0;
            mshPx_DblClick();
        }
    });

    Load_PanicValueList();
    Format_PanicValueRows();
    mshPx->setFocus();
}

void frmPanicValues::Load_PanicValueList()
{
    try {
        // The layout runs before the query, so a refresh that fails or finds nothing shows the
        // empty row 1 instead of the former results.
        LayOut(*mshPx,
               QStringLiteral("<# |<Hospital No. |<Adm. No. |<Lastname |<Firstname |<Middlename |<Ref. No.|<Exam    "
                              "|<Panic Value    |<Result |<Unit |<Result Date"),
               {0, 1200, 1000, 1200, 1200, 1200, 1000, 2000, 1500, 1000, 800, 1600, 0});
        const db::Recordset rs = foundation::Db().callProc(kFlaggedResults);
        if (rs.RecordCount() > 0) {
            // The binding does not go by the headings or the constants above, so those hold just
            // as long as the procedure keeps its field order.
            foundation::BindRecordset(*mshPx, rs);
            // The fields after the request number are the abnormal list's; this one has 13 columns.
            if (mshPx->Cols() > kRequestCol + 1)
                mshPx->SetCols(kRequestCol + 1);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmPanicValues::Format_PanicValueRows()
{
    try {
        FormatRows(*mshPx, kPanicResultCol);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmPanicValues::cmdRefresh_Click()
{
    cmdRefresh->setEnabled(false);
    Load_PanicValueList();
    Format_PanicValueRows();
    cmdRefresh->setEnabled(true);
    // Reloading may have moved or removed the clicked row, so viewing needs a fresh click.
    cmdViewResult->setEnabled(false);
}

void frmPanicValues::mshPx_Click()
{
    // Row 0 is the header. A row lacking either number, such as the blank one of an empty list,
    // does not switch the button on; switching it off is left to the refresh and to
    // cmdViewResult_Click.
    const int r = mshPx->Row();
    if (r > 0 && r < mshPx->Rows() && !mshPx->TextMatrix(r, kRequestCol).trimmed().isEmpty() &&
        !mshPx->TextMatrix(r, kSlipCol).trimmed().isEmpty())
        cmdViewResult->setEnabled(true);
}

// Unlike the button, this does not reload the list after opening the row.
void frmPanicValues::mshPx_DblClick()
{
    OpenResult();
}

void frmPanicValues::cmdViewResult_Click()
{
    cmdViewResult->setEnabled(false);
    // Opening comes before the refresh because OpenResult reads its cells from the grid, which the
    // refresh lays out anew.
    OpenResult();
    cmdRefresh_Click();
}

void frmPanicValues::OpenResult()
{
    // The checks of mshPx_Click are repeated, because a double-click or Enter gets here without
    // the button having been enabled.
    const int r = ui::TakenRow(*mshPx);
    if (r <= 0 || r >= mshPx->Rows() || mshPx->TextMatrix(r, kRequestCol).trimmed().isEmpty() ||
        mshPx->TextMatrix(r, kSlipCol).trimmed().isEmpty())
        return;
    try {
        // The cast gives null both for an empty slot and for an object of another type; the throw
        // lands in the catch below and shows the error box.
        auto* viewer = dynamic_cast<components::Labresultviewer*>(shell::Siblings().LabResultViewer.get());
        if (!viewer)
            throw std::runtime_error("Object variable or With block variable not set");
        viewer->CSNumber = mshPx->TextMatrix(r, kSlipCol);
        viewer->RequestNum = mshPx->TextMatrix(r, kRequestCol);
        viewer->AutoPrint = true;
        viewer->ViewMode = 0;
        viewer->SQLConnection = &foundation::Db();
        viewer->HospitalNumber = mshPx->TextMatrix(r, kHospCol).trimmed();
        viewer->IdNumber = mshPx->TextMatrix(r, kAdmCol).trimmed();
        // Every patient field of the print is this row's; the viewer keeps what the chart set last.
        viewer->PatientName = text::TrimBlanksRight(mshPx->TextMatrix(r, kLastNameCol)) + QStringLiteral(", ") +
                              text::TrimBlanksRight(mshPx->TextMatrix(r, kFirstNameCol)) + QStringLiteral(" ") +
                              text::TrimBlanksRight(mshPx->TextMatrix(r, kMiddleNameCol));
        // Reads by the visit number just stored in the viewer, so it has to follow the IdNumber
        // line; if the read fails, the three fields are blanked.
        const PanicRowPatient p = ReadPanicRowPatient(foundation::Db(), viewer->IdNumber);
        viewer->Age = p.age;
        viewer->Sex = p.sex;
        viewer->RoomNumber = p.room;
        viewer->Status = QString();
        viewer->UserID = foundation::EmployeeCode();
        viewer->StationID = QStringLiteral("ER");
        // The same viewer serves the chart's laboratory page, which sets this flag to false, so
        // each of the two callers sets it before showing.
        viewer->ERPanicValuePrint = true;
        viewer->Show_Results();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

frmLBAbnormal::frmLBAbnormal(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLBAbnormal"));
    setWindowTitle(QStringLiteral("Patients w/ Abnormal Laboratory Results"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        ui::named<QLabel>(this,
                          QStringLiteral("Label1"),
                          QStringLiteral("Please check official results from the laboratory department.")));
    layout->addWidget(GridFrame(this, mshPx));
    cmdClose = ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    resize(1000, 420);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    Load_AbnormalList();
    Format_AbnormalRows();
}

void frmLBAbnormal::Load_AbnormalList()
{
    try {
        LayOut(*mshPx,
               QStringLiteral("<# |<Hosp. No. |<ID No. |<Patient |<Exam   |<Result |<Min. Value|<Max. Value |<Unit    "
                              "|<Result Date"),
               {0, 1000, 1000, 2500, 3000, 1000, 1000, 1200, 1000, 2000});
        db::Recordset rs = foundation::Db().callProc(kFlaggedResults);
        // The grid keeps the single empty row of the layout.
        if (rs.RecordCount() == 0)
            return;
        // Each heading over its own field, found by name; a field the procedure does not return
        // leaves its column empty.
        const bool redraw = mshPx->Redraw();
        mshPx->SetRedraw(false);
        mshPx->SetRows(rs.RecordCount() + 1);
        int r = 1;
        for (const QVariantList& row : rs.Rows()) {
            const auto f = [&](const char* name) { return Field(rs, row, QString::fromLatin1(name)); };
            QString patient = f("Lastname").trimmed();
            // The outer trim copes with either part missing: LAST, FIRST and a blank middle name
            // give "LAST, FIRST"; without given names the comma is left out too.
            const QString given = (f("Firstname").trimmed() + QLatin1Char(' ') + f("Middlename").trimmed()).trimmed();
            if (!given.isEmpty())
                patient += QStringLiteral(", ") + given;
            // The order has to follow the headings: item i goes to column i + 1, so Result, item
            // 4, lands in column 5, where the red marking expects it.
            const QStringList cells{f("Hospital No."),
                                    f("Adm. No."),
                                    patient,
                                    f("Exam"),
                                    f("Result"),
                                    f("Min. Value"),
                                    f("Max. Value"),
                                    f("Unit"),
                                    f("Result Date")};
            // Removes the row number that the layout wrote into row 1.
            mshPx->SetTextMatrix(r, 0, QString());
            for (int c = 0; c < cells.size(); ++c)
                mshPx->SetTextMatrix(r, c + 1, cells.at(c));
            ++r;
        }
        mshPx->SetRedraw(redraw);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmLBAbnormal::Format_AbnormalRows()
{
    try {
        FormatRows(*mshPx, kAbnormalResultCol);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// The factories build a new dialog on each call and so read the list anew; the parent handed in
// becomes its Qt owner.
void RegisterLabAlertLists()
{
    ui::RegisterWindow(QStringLiteral("frmPanicValues"), [](QWidget* parent) { return new frmPanicValues(parent); });
    ui::RegisterWindow(QStringLiteral("frmLBAbnormal"), [](QWidget* parent) { return new frmLBAbnormal(parent); });
}

} // namespace chart
