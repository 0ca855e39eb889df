/*
 * Shows the X-ray, ultrasound and CT results of a visit on one page class and prints the chosen
 * one. A static table supplies what differs between the three kinds, and the rest of the code is
 * shared. Load fills the list, List_Click copies a row into the labels and reads its
 * interpretation from the database, and View or ViewQarv prints it. Printing goes through a
 * staging table: the user's earlier rows for the admission are deleted, the new row is inserted
 * and committed, and only then is the report loaded and shown.
 */
#include "chart/results/RadiologyResults.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "shell/reports/ReportLoader.h"
#include "shell/ShellGlobals.h"
#include "text/RichText.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <stdexcept>

namespace chart {

namespace {

// What one kind of page needs. The three kind codes are separate numberings and cannot stand in
// for each other: CT is "3" for the result list, 2 for staging and "1" for the QARV inquiry.
struct PageFacts
{
    const char* box;
    const char* grid;
    const char* kindOfList; // of the result list component
    int stagingKind;
    const char* interpretationSql;
    const char* sectionCaption;
    const char* windowCaption;
    bool disableViewAfterJob;
    const char* qarvInquiryKind;
    const char* qarvDoctorCaption;
    std::array<int, 6> captionIndex; // request number, transaction date, result date, exam, films, doctor
    std::array<const char*, 6> captions;
};

// The kind is used directly as the index, so the rows must stay in the order of the Kind
// enumerators. The table is static, which keeps the returned reference valid for the whole run.
const PageFacts& Facts(RadiologyPage::Kind kind)
{
    static const PageFacts facts[] = {
        {"txtXrayInterp", "mshflexXray", "1", 1,
         "SELECT Interpretation FROM RADIOLOGY..tbXRResult WHERE Requestnum = ?", "X-RAY SECTION", "Xray Result",
         true, "2", "Radiologist", {0, 1, 2, 3, 4, 5},
         {"Trans. No.", "Trans.Date", "Result Date", "Exam Name", "No. of Films", "Radiologist"}},
        {"txtUltraInterp", "mshflexUltra", "2", 3,
         "SELECT U.Interpretation FROM RADIOLOGY..tbUlResult U INNER JOIN BUILD_FILE..tbCoUltraExam E "
         "ON U.ItemCode = E.UltraExamID WHERE U.Requestnum = ?",
         "ULTRASOUND SECTION", "ULTRASOUND Result", false, "3", "Ultrasonologist", {23, 22, 21, 20, 19, 18},
         {"Trans. No.", "Trans.Date", "Result Date", "Exam Name", "No. of Films", "Sonologist"}},
        {"txtCTInterp", "mshflexCT", "3", 2, "SELECT Interpretation FROM RADIOLOGY..tbCTResult WHERE Requestnum = ?",
         "C.T. SCAN SECTION", "CTSCAN Result", true, "1", "Radiologist", {35, 34, 33, 32, 31, 30},
         {"Trans. No.", "Trans.Date", "Result Date", "Exam Name", "No. of Films", "Radiologist"}},
    };
    return facts[kind];
}

// The value label that stands beside each caption label.
int ValueIndexOf(RadiologyPage::Kind kind, int slot)
{
    // Together with captionIndex these numbers give each label its own name across the three
    // pages: X-ray uses 0 to 11, ultrasound 12 to 23 and CT 24 to 35. On the ultrasound and CT
    // pages they run downwards, so slot 3, the exam name, is 9 for X-ray, 14 for ultrasound and 26
    // for CT.
    static const std::array<std::array<int, 6>, 3> values{{{6, 7, 8, 9, 10, 11}, {17, 16, 15, 14, 13, 12},
                                                           {29, 28, 27, 26, 25, 24}}};
    return values[static_cast<size_t>(kind)][static_cast<size_t>(slot)];
}

// The cast gives null both when no component is set and when it is of another type. Either way the
// exception reaches the error box in Load instead of a null pointer being used.
components::clsResults& NurseResults()
{
    auto* results = dynamic_cast<components::clsResults*>(shell::Siblings().NurseResults.get());
    if (!results)
        throw std::runtime_error("Object variable or With block variable not set");
    return *results;
}

// A text of the look-up row: null as empty text.
QString Field(const db::Recordset& rs, const char* name)
{
    return rs.Text(QString::fromLatin1(name));
}

} // namespace

// Stages one result and shows its report. False means that no result was found and nothing was
// changed; failures leave as exceptions, which the caller has to catch. The steps must keep their
// order, since the report is loaded for the row that the transaction has just committed.
bool PrintRadiologyResult(const RadiologyPrintJob& job)
{
    db::Connection& conn = foundation::Db();
    const QString user = foundation::EmployeeCode();
    // 1. The result; nothing happens without one.
    const db::Recordset rs = conn.callProc(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults"),
                                           {job.requestNum.trimmed(), job.kind});
    if (rs.IsEmpty())
        return false;
    // Every value is read before the user's earlier rows go: a result that cannot be staged
    // leaves them as they were.
    if (rs.IsNull(QStringLiteral("RadCode")))
        throw db::DbError(QStringLiteral("Invalid use of Null: the result of request %1 has no radiologist code.")
                              .arg(job.requestNum.trimmed()));
    // This number is sent twice, in the ninth place trimmed when the job asks for it, and in the
    // sixteenth as it was read.
    const QString xrayNum = Field(rs, "XrayNum");
    // Trims only when the job asks for it, and only the values passed through it. The radiologist
    // code is trimmed in either case, while the interpretation and the control number go as they
    // were read.
    const auto t = [&job](const QString& v) { return job.trimResultValues ? v.trimmed() : v; };
    // The procedure takes these by position, so a value may not be dropped or moved; the empty
    // string keeps its place between the remarks and the radiologist code.
    const QVariantList values{job.patientName,
                              job.hospNum,
                              job.doctor,
                              job.examName,
                              job.civilStatus,
                              job.age,
                              job.sex,
                              job.admission,
                              t(xrayNum),
                              job.room,
                              job.transDate,
                              Field(rs, "Interpretation"),
                              job.readingDoctor,
                              job.address,
                              t(Field(rs, "TelNum")),
                              xrayNum,
                              Field(rs, "ControlNum"),
                              user,
                              t(Field(rs, "Radiologist2")),
                              t(Field(rs, "Remarks")),
                              QString(),
                              Field(rs, "RadCode").trimmed(),
                              t(Field(rs, "Radiologist3")),
                              t(Field(rs, "Radiologist4"))};
    // 2 and 3. This user's earlier rows of the admission give way to the new one, together.
    {
        // Commit is reached only after both statements have succeeded, so a failing insert does
        // not commit the deletion alone. The inner block ends the transaction before the report is
        // loaded.
        db::TransactionGuard tx(conn);
        conn.execute(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ?"),
                     {user, job.admission.trimmed()});
        conn.callProc(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), values);
        tx.Commit();
    }
    // 4 and 5. The report of the staged row.
    const auto& g = foundation::G();
    // The user and the admission passed here are the same pair that the deletion used. ShowReport
    // below names no report file, so the report has to be loaded first.
    LoadResultReport(QStringLiteral("RadioResult.Rpt"), {job.sectionCaption, job.hospNum.trimmed(),
                                                         g.HospitalAddress.trimmed(), user.trimmed(),
                                                         job.admission.trimmed()});
    shell::ShowReport(false, job.windowCaption, job.directPrint, false, 125);
    return true;
}

// The buttons come from the caller and are placed in this page's layout, which makes the two used
// ones children of the page. Only elements 0 and 2 are connected, as Refresh and View, and the
// list must exist before it is laid out, put in the tab order or connected.
RadiologyPage::RadiologyPage(Kind kind, std::array<QPushButton*, 3> buttons, const IResultsChart& chart,
                             QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_buttons(buttons)
    , m_chart(chart)
{
    const PageFacts& f = Facts(kind);
    auto* layout = new QGridLayout(this);
    for (int slot = 0; slot < 6; ++slot) {
        const int captionIndex = f.captionIndex[static_cast<size_t>(slot)];
        auto* caption = ui::named<QLabel>(this, QStringLiteral("lblXrayInfo_%1").arg(captionIndex),
                                          QString::fromLatin1(f.captions[static_cast<size_t>(slot)]));
        // The label number is kept beside the label so that Value can find it later by number.
        m_valueIndex[static_cast<size_t>(slot)] = ValueIndexOf(kind, slot);
        auto* value = ui::named<QLabel>(this, QStringLiteral("lblXrayInfo_%1").arg(ValueIndexOf(kind, slot)));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_values[static_cast<size_t>(slot)] = value;
        // Three caption-value pairs to a row: slot 4 gives row 4 / 3 = 1 and columns 2 and 3.
        layout->addWidget(caption, slot / 3, (slot % 3) * 2);
        layout->addWidget(value, slot / 3, (slot % 3) * 2 + 1);
    }
    // For each kind the first name belongs to the list heading and the second to the
    // interpretation heading.
    static const char* const headIndex[3][2] = {{"lblHead_1", "lblHead_0"}, {"lblHead_3", "lblHead_2"},
                                                {"lblHead_5", "lblHead_4"}};
    layout->addWidget(ui::named<QLabel>(this, QString::fromLatin1(headIndex[kind][0]),
                                        QStringLiteral("List of Examinations")),
                      2, 0, 1, 3);
    layout->addWidget(ui::named<QLabel>(this, QString::fromLatin1(headIndex[kind][1]), QStringLiteral("Interpretation")),
                      2, 3, 1, 3);
    m_list = ui::named<ui::FlexGrid>(this, QString::fromLatin1(f.grid));
    m_list->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    m_interp = ui::named<QTextEdit>(this, QString::fromLatin1(f.box));
    m_interp->setReadOnly(true);
    layout->addWidget(m_list, 3, 0, 1, 3);
    layout->addWidget(m_interp, 3, 3, 1, 3);
    m_buttons[0]->setText(QStringLiteral("Refresh"));
    m_buttons[1]->hide(); // the array has no element 1 on these pages
    auto* buttonsRow = new QHBoxLayout;
    buttonsRow->addStretch();
    buttonsRow->addWidget(m_buttons[0]);
    buttonsRow->addWidget(m_buttons[2]);
    layout->addLayout(buttonsRow, 4, 0, 1, 6);
    layout->setRowStretch(3, 1);
    LayOutResultList(*m_list, RadiologyListLayout());
    // Tab from the department tabs: the list (the arrows choose a row), its reading, the buttons.
    QWidget::setTabOrder(m_list, m_interp);
    // The calls form a chain, each starting where the one before ended. They come after addLayout
    // because setTabOrder needs both widgets in the same window, and the buttons join this page
    // there.
    QWidget::setTabOrder(m_interp, m_buttons[0]);
    QWidget::setTabOrder(m_buttons[0], m_buttons[2]);

    connect(m_list, &ui::FlexGrid::Click, this, &RadiologyPage::List_Click);
    // Enter on a row reads it as a click does.
    connect(m_list, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == 13) {
            // The key is a reference, so the Enter is cleared for the sender before the row is
            // read.
            key = 0;
            List_Click();
        }
    });
    connect(m_buttons[0], &QPushButton::clicked, this, [this] { Button_Click(0); });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { Button_Click(2); });
}

// Takes the number in the label's name, not the slot. On the X-ray page 9 gives the exam name; a
// caption's number or one of another page gives null, which callers have to expect.
QLabel* RadiologyPage::Value(int index) const
{
    for (size_t slot = 0; slot < 6; ++slot) {
        if (m_valueIndex[slot] == index)
            return m_values[slot];
    }
    return nullptr;
}

void RadiologyPage::ClearValues()
{
    for (QLabel* value : m_values)
        value->clear();
}

void RadiologyPage::Clear()
{
    ClearValues();
    m_interp->clear();
    LayOutResultList(*m_list, RadiologyListLayout());
}

// The result component is looked up inside the callback, so its exception is caught here like a
// database error. False means that an error was shown, while a visit without results gives true.
bool RadiologyPage::Load()
{
    try {
        // Laid out and filled with one repaint at the end.
        const RedrawOff quiet(*m_list);
        EmptyBox(*m_interp);
        db::Recordset rs = ReadForList(*m_list, RadiologyListLayout(), [this] {
            return NurseResults().GetResults(foundation::Db(), m_chart.ResultsPatientNow().visit,
                                             QString::fromLatin1(Facts(m_kind).kindOfList));
        });
        FillResultList(*m_list, rs, RadiologyListLayout());
        // The list stays enabled with its blank row when the visit has no result.
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

// Old details go first, so a row that cannot be read leaves them empty. The interpretation is not
// in the list but is read anew for each click, and View is enabled only after that read has
// succeeded.
void RadiologyPage::List_Click()
{
    try {
        // 1. Empty the request number, dates, exam and doctor, and the box.
        for (int slot : {0, 1, 2, 3, 5})
            m_values[static_cast<size_t>(slot)]->clear();
        m_interp->clear();
        const int r = ui::ChosenRow(*m_list);
        // Row 0 is the heading, and the upper bound guards against a row number beyond the present
        // list.
        if (r < 1 || r >= m_list->Rows())
            return;
        // 2. The blank row of an empty list.
        if (m_list->TextMatrix(r, 1).isEmpty() && m_list->Rows() == 2) {
            m_buttons[2]->setEnabled(false);
            return;
        }
        // 3. The row.
        m_values[0]->setText(m_list->TextMatrix(r, 1));
        // Slots and columns differ in order: the exam name is column 2 in the list but slot 3 on
        // the page, after the two dates in slots 1 and 2.
        m_values[1]->setText(m_list->TextMatrix(r, 3));
        m_values[2]->setText(m_list->TextMatrix(r, 4));
        m_values[3]->setText(m_list->TextMatrix(r, 2));
        m_values[5]->setText(DoctorText(m_list->TextMatrix(r, 5), m_list->TextMatrix(r, 6), m_list->TextMatrix(r, 7)));
        // 4. The interpretation, shown from its stored rich text.
        const db::Recordset rs = foundation::Db().open(QString::fromLatin1(Facts(m_kind).interpretationSql),
                                                       {m_list->TextMatrix(r, 1).trimmed()});
        if (!rs.IsEmpty())
            m_interp->setHtml(text::ReadRichText(rs.Text(QStringLiteral("Interpretation"))).html);
        // 5.
        m_buttons[2]->setEnabled(true);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// View and ViewQarv do not catch anything themselves; this try keeps their exceptions from leaving
// a Qt slot. Refresh only emits the signal, so loading again is up to whoever is connected to it.
// Other indexes do nothing.
void RadiologyPage::Button_Click(int index)
{
    try {
        if (index == 0) {
            emit RefreshRequested();
        } else if (index == 2) {
            if (foundation::G().HospitalClientCode == u"QARV")
                ViewQarv();
            else
                View();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Combines the patient of the chart with cells of the chosen row into one print job. Job fields
// not set here keep the defaults of the structure.
void RadiologyPage::View()
{
    const PageFacts& f = Facts(m_kind);
    const ResultsPatient p = m_chart.ResultsPatientNow();
    const int r = ui::TakenRow(*m_list);
    // A row outside the list gives empty text for each column, so the job can be filled without
    // further tests.
    auto cell = [this, r](int c) { return r >= 1 && r < m_list->Rows() ? m_list->TextMatrix(r, c) : QString(); };
    RadiologyPrintJob job;
    job.kind = f.stagingKind;
    job.requestNum = cell(1);
    job.patientName = p.name;
    job.hospNum = p.hospNum;
    job.doctor = p.doctor;
    job.examName = cell(2);
    job.civilStatus = p.civilStatus;
    job.age = p.age;
    job.sex = p.sex;
    job.admission = p.visit;
    job.room = p.room;
    job.transDate = cell(3);
    // The three name columns are joined as "LAST, FIRST M".
    job.readingDoctor = cell(5) + QStringLiteral(", ") + cell(6) + u' ' + cell(7);
    job.address = p.address;
    job.sectionCaption = QString::fromLatin1(f.sectionCaption);
    job.windowCaption = QString::fromLatin1(f.windowCaption);
    PrintRadiologyResult(job);
    // This runs even when no result was found, since the return value is not used, but an
    // exception skips it. X-ray and CT then need a new click on a row to enable View; ultrasound
    // keeps it enabled.
    if (f.disableViewAfterJob)
        m_buttons[2]->setEnabled(false);
}

// The QARV way of printing. Exam, room, date and radiologists come from the inquiry, but the
// interpretation comes from the text box, so List_Click must have filled the box for the same row
// first. Without an inquiry record nothing is staged or shown.
void RadiologyPage::ViewQarv()
{
    const PageFacts& f = Facts(m_kind);
    const ResultsPatient p = m_chart.ResultsPatientNow();
    const int r = ui::TakenRow(*m_list);
    const QString requestNum = r >= 1 && r < m_list->Rows() ? m_list->TextMatrix(r, 1) : QString();
    db::Connection& conn = foundation::Db();
    const db::Recordset rs = conn.callProc(QStringLiteral("STATION..spNurse_Get_RadioResultInquiry"),
                                           {QString::fromLatin1(f.qarvInquiryKind), requestNum});
    if (rs.IsEmpty())
        return;
    const QString user = foundation::EmployeeCode();
    // The order is that of the procedure's parameters, and empty strings hold the places that have
    // no value here.
    const QVariantList values{p.name,
                              p.hospNum,
                              p.doctor,
                              Field(rs, "Examination"),
                              p.civilStatus,
                              p.age,
                              p.sex,
                              p.visit,
                              QString(),
                              Field(rs, "RoomID"),
                              Field(rs, "TransDate"),
                              m_interp->toPlainText(),
                              Field(rs, "Radiologist"),
                              QString(),
                              QString(),
                              Field(rs, "Filenum"),
                              QString(),
                              QString(),
                              user,
                              Field(rs, "Radiologist2"),
                              Field(rs, "Remarks")};
    // The report prints every staged row of the user and visit: rows of earlier prints go first.
    {
        // The deletion and the insert are committed together, before the report is loaded below.
        db::TransactionGuard tx(conn);
        conn.execute(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ?"),
                     {user, p.visit.trimmed()});
        conn.callProc(QStringLiteral("RADIOLOGY..spRadio_ResultPrint"), values);
        tx.Commit();
    }
    // Only an X-ray with section "Q" counts, and it changes two report values: the section becomes
    // "MAMMOGRAPHY SECTION" and the heading "MAMMOGRAPHY REPORT". Any other result keeps the
    // section of its kind and the heading "INTERPRETATION".
    const bool mammography = m_kind == Xray && Field(rs, "XraySectionID") == u"Q";
    QString section = QString::fromLatin1(m_kind == Xray ? "RADIOLOGY SECTION"
                                          : m_kind == Ultrasound ? "ULTRASOUND SECTION"
                                                                 : "CT-SCAN SECTION");
    if (mammography)
        section = QStringLiteral("MAMMOGRAPHY SECTION");
    const auto& g = foundation::G();
    LoadResultReport(QStringLiteral("RadioResult.RPT"),
                     {section, g.HospitalCompanyName, g.HospitalAddress, user, QStringLiteral("File No."),
                      Field(rs, "TranscribedBy"), Field(rs, "VerifiedBy"), QString::fromLatin1(f.qarvDoctorCaption),
                      QString(), mammography ? QStringLiteral("MAMMOGRAPHY REPORT") : QStringLiteral("INTERPRETATION")});
    shell::ShowReport(false, QString(), false, false, 125);
}

} // namespace chart
