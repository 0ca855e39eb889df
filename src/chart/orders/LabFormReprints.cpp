/*
 * Prints laboratory request forms again by three routes: an offer right after a save, a list of a
 * visit's requested exams, and a list of its charged exams. Each route reads the exams through a
 * STATION procedure, turns them into rows with ReprintRows and fills a LabFormContext. It then
 * calls StageLabRows before PrintLabRequestForms, because the report is given the user and
 * workstation the rows were staged under. The two list windows have nothing to list until a
 * patient or chart is handed to them.
 */
#include "chart/orders/LabFormReprints.h"

#include "chart/ChartHeader.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/BoundGrid.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/HospitalSettings.h"
#include "foundation/SharedHelpers.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart {

namespace {

// Shared by all three reprint routes as the caption passed to the report viewer.
const QString kReprintCaption = QStringLiteral("REPRINT LABORATORY REQUEST FORM");

// The stretch added first takes up the free width, which pushes both buttons to the right edge.
QHBoxLayout* ButtonRow(const std::array<QPushButton*, 2>& buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) {
        row->addWidget(b);
    }
    return row;
}

// A stored date-time as a value; invalid when the field holds none.
QDateTime FieldDateTime(const db::Recordset& rs, const QString& name)
{
    const QVariant v = rs.Value(name);
    // A value that is not already a date-time is parsed from its text. Callers test the result:
    // the list falls back to the stored text, and staging falls back to the context's savedAt.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return text::ParseDateTime(v.toString());
}

// The staged rows of a reprint from the record set's rows, each carrying the first row's
// request type as it is stored. Field names: section, code, specimen, nurse, date.
std::vector<StagedLabRow>
ReprintRows(db::Recordset& rs, const char* section, const char* specimen, const char* nurse, const char* date)
{
    // The record set must have at least one row, since the type is read before the loop tests for
    // the end; the callers return early on an empty one. The column names are parameters because
    // the two procedures name the same fields differently.
    std::vector<StagedLabRow> rows;
    rs.MoveFirst();
    // Read once, so with a first row of "Y" and a second of "N" both rows carry "Y", and LabForms
    // then marks the form of each section as STAT.
    const QString type = rs.Text(QStringLiteral("Type"));
    for (; !rs.Eof(); rs.MoveNext()) {
        // The values follow the member order of StagedLabRow: section, stat flag, exam, specimen,
        // request number, nurse, date. The flag stays raw, because LabForms compares it with "Y".
        rows.push_back({rs.Text(QString::fromLatin1(section)),
                        type,
                        rs.Text(QStringLiteral("Code")),
                        rs.Text(QString::fromLatin1(specimen)),
                        rs.Text(QStringLiteral("RequestNum")),
                        rs.Text(QString::fromLatin1(nurse)),
                        FieldDateTime(rs, QString::fromLatin1(date))});
    }
    // Leaves the record set on its first row again, so a caller can still read first-row fields
    // afterwards.
    rs.MoveFirst();
    return rows;
}

// The reprint's context: the staging key is the user and this workstation, the transplant and
// dialysis texts are the first row's.
LabFormContext
ReprintContext(db::Connection& conn, const db::Recordset& first, const QString& idNum, const QString& userId)
{
    // A visit without an account row gives empty texts here, and the reprint goes on with them.
    const VisitAccount account = ReadVisitAccount(conn, idNum);
    LabFormContext ctx;
    ctx.idNum = idNum;
    ctx.accountNumber = account.accountNumber;
    ctx.doctorCode = account.doctorCode;
    ctx.userId = userId;
    ctx.workstation = db::HostName();
    ctx.transplantCode = first.Text(QStringLiteral("TRANSPLANT"));
    ctx.dialysisCode = first.Text(QStringLiteral("DIALYSIS"));
    // A transplant or dialysis code outside the known ones then prints as empty, not as the text
    // remembered from an earlier save.
    ctx.statusFallsBack = false;
    // Called before ServerDateTime is read on the next line. The time taken there becomes the
    // request date of any row that has no valid date of its own.
    foundation::GetServerDate();
    ctx.savedAt = foundation::G().ServerDateTime;
    return ctx;
}

} // namespace

// In-patient visits are looked up in tbPatient with AttendingDr1, all others in tbOutPatient with
// DoctorID1. Both queries name their columns alike, so one return statement serves both. Only the
// account number is trimmed, and a visit that is not found gives two empty texts.
VisitAccount ReadVisitAccount(db::Connection& conn, const QString& idNum)
{
    const QString id = text::TrimBlanks(idNum);
    const bool inPatient = foundation::VisitKind(id) == u"I";
    const db::Recordset rs = conn.open(
        inPatient ? QStringLiteral("SELECT COALESCE(AccountNum, '') AS AccountNum, COALESCE(AttendingDr1, '') "
                                   "AS DoctorID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?")
                  : QStringLiteral("SELECT COALESCE(AccountNum, '') AS AccountNum, COALESCE(DoctorID1, '') "
                                   "AS DoctorID FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"),
        {id});
    if (rs.IsEmpty())
        return {};
    return {text::TrimBlanks(rs.Text(QStringLiteral("AccountNum"))), rs.Text(QStringLiteral("DoctorID"))};
}

// frmPrintRequestForm

frmPrintRequestForm::frmPrintRequestForm(const LabFormContext& form, QWidget* parent)
    : QDialog(parent)
    , m_form(form)
{
    // The context was copied into m_form, so the offer does not depend on the caller's object
    // while it is open.
    setObjectName(QStringLiteral("frmPrintRequestForm"));
    setWindowTitle(QStringLiteral("Printing of Request Form"));
    const char* const texts[] = {
        "Printing of request form is now being sent to the printer. Depending on the speed of your printer, it may "
        "take a minute or two before the request form is printed.",
        "If the request form is printed, click OK.",
        "If the request form did not print, click REPRINT.",
        "Make sure that the printer is properly connected to the computer and is turned-on before you click the "
        "REPRINT button."};
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        // The object names carry the index, as in lblMessage_0 to lblMessage_3, in the same order
        // as the texts above.
        lblMessage[i] = ui::named<QLabel>(this, QStringLiteral("lblMessage_%1").arg(i), QString::fromUtf8(texts[i]));
        lblMessage[i]->setWordWrap(true);
        layout->addWidget(lblMessage[i]);
    }
    cmdOption[0] = ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("OK"));
    cmdOption[1] = ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("REPRINT"));
    layout->addLayout(ButtonRow(cmdOption));
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    // Enter closes the offer without a second print, unless the focus is on REPRINT.
    cmdOption[0]->setDefault(true);
    resize(460, 240);
}

// Both buttons close the dialog, so one offer gives at most one reprint. Reprint_RequestForm
// handles its own exceptions, and accept therefore runs even after a failed print.
void frmPrintRequestForm::cmdOption_Click(int index)
{
    if (index == 1)
        Reprint_RequestForm();
    accept();
}

void frmPrintRequestForm::Reprint_RequestForm()
{
    try {
        db::Connection& conn = foundation::Db();
        // Looks the exams up by the reference number of the save, not by the rows it staged, so
        // the form shows what was actually posted.
        db::Recordset rs = conn.callProc(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted"),
                                         {text::TrimBlanks(m_form.idNum),
                                          foundation::G().StationID,
                                          text::TrimBlanks(m_form.referenceNum),
                                          QStringLiteral("1")});
        // The nurse is waiting for a page: one that cannot come says so.
        if (rs.IsEmpty()) {
            ui::MsgBox(QStringLiteral("No laboratory exam is posted under the reference number of this request. "
                                      "The request form was not printed again."),
                       ui::vbInformation,
                       QStringLiteral("Notification"));
            return;
        }
        // The save's own key, patient and reference; this print's transplant and dialysis.
        LabFormContext ctx = m_form;
        // Read while the record set is still on its first row, before ReprintRows moves through
        // it.
        ctx.transplantCode = rs.Text(QStringLiteral("TRANSPLANT"));
        ctx.dialysisCode = rs.Text(QStringLiteral("DIALYSIS"));
        ctx.statusFallsBack = false;
        // With this off, StageLabRows leaves PRINTGROUP alone, so the requests keep the group that
        // frmReprintLabForm finds them by.
        ctx.showReprintLab = false;
        ctx.autoPrint = true;
        ctx.modalViewer = false;
        ctx.referenceNum = text::TrimBlanks(m_form.referenceNum);
        // Staging then stores "STAT" or "ROUTINE" in place of the flag. The rows themselves keep
        // the flag, which LabForms needs when printing.
        ctx.stageTypeText = true;
        const std::vector<StagedLabRow> rows = ReprintRows(rs, "Section", "Specimen", "NURSE", "CHARGE DATE");
        // Must come before the print, and with the same context: its user and workstation go both
        // to the staging procedures and into the report's parameters.
        StageLabRows(conn, ctx, rows);
        PrintLabRequestForms(conn, ctx, rows, kReprintCaption);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void OfferRequestFormReprint(const LabFormContext& form, QWidget* parent)
{
    // A local object is enough because the modal show is over before the function returns, and the
    // dialog is destroyed here, ahead of its parent.
    frmPrintRequestForm offer(form, parent);
    ui::ShowModal(&offer);
}

// frmReprintLabForm

frmReprintLabForm::frmReprintLabForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReprintLabForm"));
    setWindowTitle(QStringLiteral("List of Requested Laboratory Exams"));
    auto* layout = new QVBoxLayout(this);
    mshflexLabList = ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexLabList"));
    mshflexLabList->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(mshflexLabList);
    cmdOption[0] = ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("&Reprint"));
    cmdOption[1] = ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("&Close"));
    layout->addLayout(ButtonRow(cmdOption));
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    resize(1000, 400);
    // Only the headers and one blank row are set up here; the exams come with SetPatient.
    Format_LabList();
}

// The patient is stored first because Load_LabList takes both the visit number and the name in the
// title from m_patient. A second call replaces the list.
void frmReprintLabForm::SetPatient(const shell::PatientRef& patient)
{
    m_patient = patient;
    Load_LabList();
}

void frmReprintLabForm::Format_LabList()
{
    ui::FlexGrid& g = *mshflexLabList;
    g.Clear();
    g.SetCols(12);
    // One header row and one blank row, which Load_LabList fills with the first exam.
    g.SetRows(2);
    const char* const headers[] = {"",
                                   "Code",
                                   "Description",
                                   "Request Date",
                                   "Requested By",
                                   "Section",
                                   "Type",
                                   "Specimen",
                                   "",
                                   "",
                                   "",
                                   "Remarks"};
    // Columns 8, 9 and 10 have no width and no header but do hold data: the request number, the
    // print group and the charge slip. Reprint_RequestForm reads 9 and 10 by number, so moving a
    // column means changing it there too.
    const int widths[] = {0, 800, 4000, 2000, 2000, 2000, 800, 1000, 0, 0, 0, 2000};
    for (int c = 0; c < 12; ++c) {
        g.SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
        g.SetColWidth(c, widths[c]);
    }
}

void frmReprintLabForm::Load_LabList()
{
    // Put back to the plain title first, so that after a failed load the window does not still
    // name the previous patient.
    setWindowTitle(QStringLiteral("List of Requested Laboratory Exams"));
    Format_LabList();
    ui::FlexGrid& g = *mshflexLabList;
    try {
        db::Recordset rs = foundation::Db().callProc(
            QStringLiteral("STATION..Get_LaboratoryRequests"),
            {text::TrimBlanks(m_patient.idNum), foundation::G().StationID, QString(), QStringLiteral("0")});
        if (rs.IsEmpty()) {
            // An empty answer is no error: the grid is greyed out with its blank row and the title
            // still gets the patient's name.
            g.setEnabled(false);
        } else {
            g.setEnabled(true);
            // The former redraw state is kept and put back after the loop, so the grid does not
            // repaint for each cell.
            const bool redraw = g.Redraw();
            g.SetRedraw(false);
            int r = 1;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                const auto f = [&rs](const char* name) { return rs.Text(QString::fromLatin1(name)); };
                const QString type = RequestTypeText(f("Type"));
                // Empty when the field holds no readable date; the cell then shows the stored text
                // as it is.
                const QString date = text::FormatDateTime(FieldDateTime(rs, QStringLiteral("Requestdate")));
                const QStringList cells{f("Code"),
                                        f("Description"),
                                        date.isEmpty() ? f("Requestdate") : date,
                                        f("RequestedBy"),
                                        f("Section"),
                                        type,
                                        f("Specimen"),
                                        f("RequestNum"),
                                        f("PrintGroup"),
                                        f("ChargeSlip"),
                                        f("Remarks")};
                // Cells are shifted by one because column 0 stays blank. The print group, cell 8,
                // therefore lands in column 9, and the charge slip, cell 9, in column 10.
                for (int c = 0; c < cells.size(); ++c)
                    g.SetTextMatrix(r, c + 1, cells.at(c));
                // Adds the next blank row after each exam. Three exams turn the 2 starting rows
                // into 5: the header, rows 1 to 3, and row 4 left blank, which is where r ends.
                g.SetRows(g.Rows() + 1);
                ++r;
            }
            for (int c = 1; c < g.Cols(); ++c)
                g.SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
            g.SetRedraw(redraw);
            // The current row is the empty one below the last exam, until the nurse picks one.
            g.SetRow(r);
        }
        setWindowTitle(QStringLiteral("List of Requested Laboratory Exams - ") + m_patient.name);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmReprintLabForm::cmdOption_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    try {
        const int r = ui::TakenRow(*mshflexLabList);
        // The range test alone would let the blank last row through, so the Code cell must hold
        // text as well.
        if (r < 1 || r >= mshflexLabList->Rows() || mshflexLabList->TextMatrix(r, 1).isEmpty()) {
            ui::MsgBox(
                QStringLiteral("No laboratory exams was selected."), ui::vbInformation, QStringLiteral("Notification"));
            return;
        }
        // The reprint is recorded under whoever signs in for it, now.
        const QString userId = text::TrimBlanks(foundation::SignInForCommand(this));
        // No user came back from the sign-in, so nothing is staged or printed and no message
        // follows.
        if (userId.isEmpty())
            return;
        Reprint_RequestForm(userId);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmReprintLabForm::Reprint_RequestForm(const QString& userId)
{
    // Exceptions from reading and staging pass to cmdOption_Click, which shows them; only the
    // printing step has its own handler here.
    db::Connection& conn = foundation::Db();
    const int r = mshflexLabList->Row();
    // The group comes from the selected row, but the procedure returns the exams that went out
    // together, so one selected exam brings back its whole form.
    const QString printGroup = text::TrimBlanks(mshflexLabList->TextMatrix(r, 9));
    db::Recordset rs =
        conn.callProc(QStringLiteral("STATION..Get_LaboratoryRequests"),
                      {text::TrimBlanks(m_patient.idNum), foundation::G().StationID, printGroup, QStringLiteral("1")});
    if (rs.IsEmpty())
        return;
    // Has to come before the assignments below, because it returns a whole new context that would
    // overwrite them.
    LabFormContext ctx = ReprintContext(conn, rs, m_patient.idNum, userId);
    // A reprint is a copy: it names who encoded the requests, not who reprints them.
    ctx.encodedBy = text::TrimBlanks(rs.Text(QStringLiteral("ProcessBy")));
    ctx.hospNum = m_patient.hospNum;
    ctx.patientName = m_patient.name;
    // The age, sex and room the chart's form printed, read for this visit.
    const HeaderPerson person = ReadHeaderPerson(m_patient.idNum, m_patient.hospNum);
    ctx.age = person.age;
    ctx.sex = person.sex;
    ctx.room = person.room;
    // The doctor who asked for the selected exam: the reprint prints no one else's.
    ctx.doctorName = mshflexLabList->TextMatrix(r, 4);
    // The charge slip of the selected row is what prints as the reference number.
    ctx.referenceNum = text::TrimBlanks(mshflexLabList->TextMatrix(r, 10));
    ctx.formMark = QStringLiteral("D");
    ctx.modalViewer = true;
    // This procedure calls its fields SectionID, SpecimenID, ProcessBy and Requestdate, unlike the
    // one for posted exams.
    const std::vector<StagedLabRow> rows = ReprintRows(rs, "SectionID", "SpecimenID", "ProcessBy", "Requestdate");
    StageLabRows(conn, ctx, rows);
    try {
        PrintLabRequestForms(conn, ctx, rows, kReprintCaption);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// frmReprintLabFormQARV

frmReprintLabFormQARV::frmReprintLabFormQARV(QWidget* parent)
    : QDialog(parent)
{
    // The grid gets its columns in Load_LabList, so nothing is formatted here.
    setObjectName(QStringLiteral("frmReprintLabFormQARV"));
    setWindowTitle(QStringLiteral("List of Posted Laboratory Exams"));
    auto* layout = new QVBoxLayout(this);
    mshflexLabList = ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexLabList"));
    mshflexLabList->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    layout->addWidget(mshflexLabList);
    cmdOption[0] = ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("&Reprint"));
    cmdOption[1] = ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("&Close"));
    layout->addLayout(ButtonRow(cmdOption));
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    resize(1000, 400);
}

// The header must be in place before the load, which reads the visit number from it. A failed load
// has already shown its error box, and m_closed passes the outcome on to exec, since this method
// returns nothing.
void frmReprintLabFormQARV::TakeChartHandOver(const ChartHandOver& handOver)
{
    m_header = handOver.header;
    if (!Load_LabList())
        m_closed = true;
}

// The hand-over has to happen before this call, because m_closed is set there. With the flag set,
// the result is Rejected and the dialog never opens.
int frmReprintLabFormQARV::exec()
{
    // A list that could not be read is not shown.
    if (m_closed)
        return QDialog::Rejected;
    return QDialog::exec();
}

// Returns false only when an exception was caught. A visit without charged exams returns true, so
// the window still opens, with its grid disabled.
bool frmReprintLabFormQARV::Load_LabList()
{
    ui::FlexGrid& g = *mshflexLabList;
    try {
        g.Clear();
        // Sets the headers, with "<" aligning a column to the left. CHARGE SLIP is column 3,
        // counted from the blank column 0, and Reprint_RequestForm reads the slip from there.
        g.SetFormatString(QStringLiteral(" |<CODE |<DESCRIPTION                 |<CHARGE SLIP|<CHARGE DATE/TIME    "
                                         "|<SECTION|<TYPE   |<SPECIMEN|<DIALYSIS|<TRANSPLANT|<REQUESTNUM|<NURSE      "
                                         "              |<CNURSE"));
        g.SetCols(13);
        g.SetRows(2);
        // One width for each of the 13 columns, set before the rows are bound; the count must
        // follow SetCols.
        const int widths[] = {0, 800, 3000, 800, 2500, 800, 800, 800, 800, 800, 800, 2500, 800};
        for (int c = 0; c < 13; ++c)
            g.SetColWidth(c, widths[c]);
        const db::Recordset rs = foundation::Db().callProc(
            QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted"),
            {text::TrimBlanks(m_header.idNum), foundation::G().StationID, QString(), QStringLiteral("0")});
        // Binding is skipped for an empty answer, which leaves the headers and the blank row from
        // SetRows as they are.
        if (rs.RecordCount() > 0)
            foundation::BindRecordset(g, rs);
        g.setEnabled(rs.RecordCount() > 0);
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

void frmReprintLabFormQARV::cmdOption_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    Reprint_RequestForm();
}

// Stages without printing or showing anything, so the caller decides what to do with each outcome.
// Patient details are taken from the chart's header and not read again from the database.
std::optional<StagedForm> StagePostedForm(db::Connection& conn,
                                          const ChartHeaderValues& header,
                                          const QString& slip,
                                          const QString& userId,
                                          const QString& workstation)
{
    db::Recordset rs =
        conn.callProc(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted"),
                      {text::TrimBlanks(header.idNum), foundation::G().StationID, slip, QStringLiteral("1")});
    if (rs.IsEmpty())
        return std::nullopt;
    StagedForm form;
    LabFormContext& ctx = form.ctx;
    // Replaces the entire context, so each field set below must stay after it.
    ctx = ReprintContext(conn, rs, header.idNum, userId);
    // Overrides the host name that ReprintContext filled in, so the rows are staged under the
    // workstation the caller named.
    ctx.workstation = workstation;
    ctx.hospNum = header.hospNum;
    ctx.patientName = header.patient;
    ctx.age = header.age;
    ctx.sex = header.sex;
    ctx.room = header.room;
    ctx.doctorName = header.doctor2;
    ctx.referenceNum = slip;
    ctx.autoPrint = true;
    ctx.reportFile = QStringLiteral("LabRequestForm_Reprint.RPT");
    form.rows = ReprintRows(rs, "Section", "Specimen", "NURSE", "CHARGE DATE");
    // Runs once the context is complete, since the user, workstation, account and doctor are
    // copied into each staged row.
    StageLabRows(conn, ctx, form.rows);
    return form;
}

void frmReprintLabFormQARV::Reprint_RequestForm()
{
    const int r = ui::TakenRow(*mshflexLabList);
    if (r < 1 || r >= mshflexLabList->Rows()) {
        ui::MsgBox(
            QStringLiteral("No laboratory exams was selected."), ui::vbInformation, QStringLiteral("Notification"));
        return;
    }
    const QString slip = text::TrimBlanks(mshflexLabList->TextMatrix(r, 3));
    db::Connection& conn = foundation::Db();
    // Declared outside the try block because staging and printing fail differently: a staging
    // error closes the window, while a printing error leaves it open for another attempt.
    std::optional<StagedForm> form;
    try {
        form = StagePostedForm(conn, m_header, slip, foundation::EmployeeCode(), db::HostName());
    } catch (const std::exception& e) {
        // The list or the staging failed: the window closes.
        foundation::ShowErrorBox(e);
        close();
        return;
    }
    // Nothing is charged under the slip, so there is nothing to print; the window stays open
    // without a message.
    if (!form)
        return;
    try {
        PrintLabRequestForms(conn, form->ctx, form->rows, kReprintCaption);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Has to run before either list window can be opened by its name. The offer after a save is not
// registered, because OfferRequestFormReprint creates it directly.
void RegisterLabFormReprints()
{
    ui::RegisterWindow(QStringLiteral("frmReprintLabForm"),
                       [](QWidget* parent) { return new frmReprintLabForm(parent); });
    ui::RegisterWindow(QStringLiteral("frmReprintLabFormQARV"),
                       [](QWidget* parent) { return new frmReprintLabFormQARV(parent); });
}

} // namespace chart
