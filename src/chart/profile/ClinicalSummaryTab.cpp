/*
 * Lists the confinements of the chart's patient and writes a formatted clinical summary of the one
 * picked, which can also be printed as a report. Refreshing loads the patient into the shared
 * patient search, fills the personal details and then the grid. Viewing loads the picked visit
 * into that same search, builds the text through a writer that batches it by format, and
 * afterwards loads the chart's own patient back, also when building failed. Printing works from
 * the admission number remembered at the last row pick, not from the text on view.
 */
#include "chart/profile/ClinicalSummaryTab.h"

#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "db/Recordset.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/FormHelpers.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace chart {

namespace {

using foundation::G;

const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
const QString kCrLf = QStringLiteral("\r\n");
// The entry before the first bar is column 0, so the four fields sit in columns 1 to 4, where the
// code below writes and reads them.
const QString kGridFormat = QStringLiteral(" |<Admision No. |<Admision Date/Time     |<Discharged Date/Time |<Room No.");

// The cast gives null both for an empty slot and for a component of another type; either one
// becomes an exception, so callers can use the reference without a check.
components::clsConfinement& Confinements()
{
    auto* c = dynamic_cast<components::clsConfinement*>(shell::Siblings().NurseConfinement.get());
    if (!c)
        throw std::runtime_error("Object variable or With block variable not set");
    return *c;
}

// Works as Confinements does. BuildDocument calls it after the patient block, so a failure here
// leaves that block in the box.
components::clsConfinementResults& ConfinementResults()
{
    auto* c = dynamic_cast<components::clsConfinementResults*>(shell::Siblings().NurseConfinementResults.get());
    if (!c)
        throw std::runtime_error("Object variable or With block variable not set");
    return *c;
}

QString Pad(const QString& value, int width)
{
    return foundation::PadLeftToWidth(value, width, 1);
}

// The count may be negative, which gives an empty text.
QString Spaces(int n)
{
    return QString(std::max(n, 0), u' ');
}

// Decides which half of the patient search a visit belongs to, the out-patient record or the
// admission. Loading and reading must use the same answer, or the fields come from a record that
// was not loaded.
bool EndsInB(const QString& idNum)
{
    return foundation::IsOutPatientVisit(idNum);
}

// Drops the time of day. Blank text gives an empty result, and text that does not parse as a date
// is returned unchanged, so the summary still shows what the grid holds.
QString DateOnly(const QString& text)
{
    if (text::TrimBlanks(text).isEmpty())
        return QString();
    const QDateTime when = text::ParseDateTime(text);
    return when.isValid() ? text::FormatDate(when.date()) : text;
}

// An invalid date gives an empty text; otherwise the short format of the default locale is used.
QString BirthDateText(const QDate& date)
{
    return date.isValid() ? text::TrimBlanksRight(QLocale().toString(date, QLocale::ShortFormat)) : QString();
}

} // namespace

// Writes the summary at the box's caret in one edit: the document is laid out and the caret moved
// once, at the end. Text of one format gathers until the format changes, so that lines of one kind
// (the medication rows, an examination's result and the blank line after it) go in together. Each
// format is the caret's with its own font, size, colour and slant, built once. A line break
// ("\r\n" or "\n") starts a paragraph.
class ClinicalWriter
{
public:
    // The base format is read from the cursor before anything is written, so the later formats do
    // not build on one another. m_cursor must stay declared before m_base, which is initialised
    // from it.
    explicit ClinicalWriter(QTextEdit* box)
        : m_box(box)
        , m_cursor(box->textCursor())
        , m_base(m_cursor.charFormat())
    {
        m_cursor.beginEditBlock();
    }
    // The edit ends however View ends: a document left inside an edit is never laid out again.
    ~ClinicalWriter() { Finish(); }
    // A copy would end the same edit block a second time.
    ClinicalWriter(const ClinicalWriter&) = delete;
    ClinicalWriter& operator=(const ClinicalWriter&) = delete;

    // Text only waits here; it reaches the document when a call with another format, or Finish,
    // flushes it. Three calls in one format followed by one in another make a single insertion for
    // the three.
    void Add(const QString& text, const char* font, int size, const QColor& colour, bool italic)
    {
        const std::size_t kind = KindOf(font, size, colour, italic);
        if (kind != m_pendingKind) {
            // Must come before the new kind is stored, because Flush takes the format of the
            // waiting text from m_pendingKind.
            Flush();
            m_pendingKind = kind;
        }
        m_pending += text;
    }

    // What was written goes into the box (also after a failed read: what was built stays).
    void Finish()
    {
        // View calls this itself and the destructor calls it again; the second call must not end
        // the edit block twice.
        if (m_finished)
            return;
        m_finished = true;
        // The waiting text has to go in while the edit block is still open. Afterwards the box
        // takes over the cursor, which the insertions have moved to the end of the text.
        Flush();
        m_cursor.endEditBlock();
        m_box->setTextCursor(m_cursor);
    }

private:
    struct Kind
    {
        // The pointer is kept, not the characters, so a font name must outlive the writer;
        // BuildDocument passes string literals.
        const char* font;
        int size;
        QRgb colour;
        bool italic;
        QTextCharFormat format;
    };

    // Finds the format by its four properties or builds it on first use. It returns an index and
    // not a pointer, since push_back may move the entries. A summary needs fewer than a dozen
    // kinds, so the search stays short.
    std::size_t KindOf(const char* font, int size, const QColor& colour, bool italic)
    {
        const QRgb rgb = colour.rgb();
        for (std::size_t k = 0; k < m_kinds.size(); ++k) {
            const Kind& seen = m_kinds[k];
            // The names are compared by content, because equal literals need not share one
            // address.
            if (seen.size == size && seen.colour == rgb && seen.italic == italic && std::strcmp(seen.font, font) == 0)
                return k;
        }
        QTextCharFormat format = m_base;
        format.setFontFamilies({QString::fromLatin1(font)});
        format.setForeground(colour);
        format.setFontPointSize(size);
        format.setFontItalic(italic);
        m_kinds.push_back({font, size, rgb, italic, std::move(format)});
        return m_kinds.size() - 1;
    }

    void Flush()
    {
        // Also covers a writer that was never given text: m_kinds is then empty and has no entry 0
        // to read.
        if (m_pending.isEmpty())
            return;
        m_cursor.insertText(m_pending, m_kinds[m_pendingKind].format);
        m_pending.clear();
    }

    QTextEdit* m_box;
    QTextCursor m_cursor;
    QTextCharFormat m_base;
    std::vector<Kind> m_kinds;
    // Index into m_kinds of the format that m_pending waits for. It starts at 0, which is also the
    // index the first Add receives, so that call flushes nothing.
    std::size_t m_pendingKind = 0;
    QString m_pending;
    bool m_finished = false;
};

// Number of blanks that centres a title on a line of 80 characters, with halves rounded to the
// even number. Length 25 gives 12.5, rounded to 12, so 28 blanks; length 27 gives 13.5, rounded to
// 14, so 26. From length 80 on there is no indent.
int TitleIndent(int length)
{
    return std::max(0, static_cast<int>(40 - text::RoundHalfEven(length / 2.0)));
}

ClinicalSummaryTab::ClinicalSummaryTab(ISummaryChart& chart, QWidget* parent)
    : QWidget(parent)
    , m_chart(chart)
{
    setObjectName(QStringLiteral("ClinicalSummaryTab"));
    fraClinSummary = ui::named<QGroupBox>(this, QStringLiteral("fraClinSummary"));
    mshflexClin = ui::named<ui::FlexGrid>(fraClinSummary, QStringLiteral("mshflexClin"));
    new QVBoxLayout(fraClinSummary);
    fraClinSummary->layout()->addWidget(mshflexClin);
    fraClinSummaryPxInfo = ui::named<QGroupBox>(this, QStringLiteral("fraClinSummaryPxInfo"));
    auto* info = new QGridLayout(fraClinSummaryPxInfo);
    // The labels are used by number: 0 and 10 are headings, 1 to 8 captions, 9 and 12 to 18 the
    // patient's values, and 11 is hidden.
    for (int i = 0; i < static_cast<int>(lblClinHEad.size()); ++i)
        lblClinHEad[i] = ui::named<QLabel>(this, QStringLiteral("lblClinHEad_%1").arg(i));
    lblClinHEad[0]->setText(QStringLiteral("PERSONAL INFORMATION"));
    lblClinHEad[10]->setText(QStringLiteral("Clinical Summary"));
    info->addWidget(lblClinHEad[0], 0, 0, 1, 2);
    const char* captions[] = {"ADDRESS :", "BIRTH PLACE :", "NATIONALITY :", "RELIGION :",
                              "CIVIL STATUS :", "SPOUSE :", "FATHER :", "MOTHER :"};
    const int values[] = {9, 12, 13, 14, 15, 16, 17, 18};
    for (int i = 0; i < 8; ++i) {
        lblClinHEad[i + 1]->setText(QString::fromLatin1(captions[i]));
        lblClinHEad[i + 1]->setParent(fraClinSummaryPxInfo);
        lblClinHEad[values[i]]->setParent(fraClinSummaryPxInfo);
        info->addWidget(lblClinHEad[i + 1], i + 1, 0);
        info->addWidget(lblClinHEad[values[i]], i + 1, 1);
    }
    // It is in no layout, so it would otherwise show at the corner of the tab.
    lblClinHEad[11]->hide();
    rtbClinical = ui::named<QTextEdit>(this, QStringLiteral("rtbClinical"));
    rtbClinical->setReadOnly(true);
    // Only the program writes here, a whole summary at a time: nothing to undo.
    rtbClinical->setUndoRedoEnabled(false);
    cmdClinical0 = ui::named<QPushButton>(this, QStringLiteral("cmdClinical_0"), QStringLiteral("&View"));
    cmdClinicalOption0 = ui::named<QPushButton>(this, QStringLiteral("cmdClinicalOption_0"), QStringLiteral("Refresh"));
    cmdClinicalOption1 = ui::named<QPushButton>(this, QStringLiteral("cmdClinicalOption_1"), QStringLiteral("Print"));
    cmdClinicalOption1->setEnabled(false);

    auto* left = new QVBoxLayout;
    left->addWidget(lblClinHEad[10]);
    left->addWidget(fraClinSummary, 1);
    left->addWidget(fraClinSummaryPxInfo);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdClinical0, cmdClinicalOption0, cmdClinicalOption1})
        buttons->addWidget(b);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 2);
    layout->addWidget(rtbClinical, 3);

    connect(cmdClinical0, &QPushButton::clicked, this, &ClinicalSummaryTab::View);
    connect(cmdClinicalOption0, &QPushButton::clicked, this, &ClinicalSummaryTab::Refresh);
    connect(cmdClinicalOption1, &QPushButton::clicked, this, &ClinicalSummaryTab::Print);
    connect(mshflexClin, &ui::FlexGrid::Click, this, &ClinicalSummaryTab::RowClick);
    connect(mshflexClin, &ui::FlexGrid::DblClick, this, &ClinicalSummaryTab::View);
    // From the keyboard a row is taken with Space (as a click) and viewed with Enter.
    connect(mshflexClin, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == 32)
            RowClick();
        else if (key == 13) {
            // View does not remember the row for printing, so Enter picks it first; otherwise
            // Print would keep its earlier state.
            RowClick();
            View();
        }
    });
}

void ClinicalSummaryTab::Refresh()
{
    try {
        Get_ConfinementPeriods();
        // The rows have just been replaced, so Print waits for a new pick.
        cmdClinicalOption1->setEnabled(false);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void ClinicalSummaryTab::Clear()
{
    rtbClinical->clear();
    mshflexClin->Clear();
    mshflexClin->SetRows(2);
    // These are the value labels; the captions between them stay.
    for (int i : {9, 12, 13, 14, 15, 16, 17, 18})
        lblClinHEad[i]->clear();
    // Forgets the picked admission, so that nothing of the former patient can be printed from
    // here.
    m_selected.clear();
    cmdClinicalOption1->setEnabled(false);
}

// Loads the chart's patient into the shared search, shows the personal details, then lists the
// confinements. It has no catch of its own: a failure goes to the caller, and Refresh shows it.
void ClinicalSummaryTab::Get_ConfinementPeriods()
{
    rtbClinical->clear();
    mshflexClin->Clear();
    mshflexClin->SetCols(5);
    mshflexClin->SetRows(2);
    mshflexClin->SetFormatString(kGridFormat);
    const int widths[] = {1, 2500, 4000, 4000, 1000};
    for (int c = 0; c < 5; ++c)
        mshflexClin->SetColWidth(c, widths[c]);

    // The chart's own patient, whatever the patient search held before.
    auto& search = components::PatientSearch();
    const QString idNum = text::TrimBlanks(m_chart.ChartIdNum());
    const QString hospNum = text::TrimBlanks(m_chart.ChartHospNum());
    components::PatientMasterRecord* patient = nullptr;
    // The pointer refers to the record inside the branch that was just loaded, so the lines below
    // can fill the labels the same way for both kinds of visit.
    if (EndsInB(idNum)) {
        search.PatientClass().clsOutPatient().OpenOutPatient(idNum, hospNum);
        patient = &search.PatientClass().clsOutPatient().Patient();
    } else {
        search.ValidateAdmission(idNum);
        patient = &search.Admission().Patient();
    }
    patient->Refresh();
    lblClinHEad[9]->setText(text::TrimBlanks(patient->Address.CompleteAddress));
    lblClinHEad[12]->setText(patient->BirthPlace);
    lblClinHEad[13]->setText(patient->Nationality.Description);
    lblClinHEad[14]->setText(patient->religion.Description);
    lblClinHEad[15]->setText(patient->CivilStatus.Description);
    lblClinHEad[16]->setText(patient->Spouse.SpouseName);
    lblClinHEad[17]->setText(patient->Father.FatherName);
    lblClinHEad[18]->setText(patient->Mother.MotherName);

    db::Recordset rs = Confinements().GetConfinementPeriod(foundation::Db(), m_chart.ChartHospNum(),
                                                           search.Admission().AdmissionDate);
    // The personal details stay on show; the grid and View are disabled, and a later load that
    // finds records enables them again.
    if (rs.IsEmpty()) {
        mshflexClin->SetFormatString(kGridFormat);
        mshflexClin->SetRows(2);
        mshflexClin->setEnabled(false);
        cmdClinical0->setEnabled(false);
        return;
    }
    mshflexClin->setEnabled(true);
    cmdClinical0->setEnabled(true);
    // Drawing is held back while the rows are filled and must be switched on again below, after
    // the last cell.
    mshflexClin->SetRedraw(false);
    // One row per confinement, the grid grown once.
    const int columns[] = {rs.FieldIndex(QStringLiteral("Admision No.")),
                           rs.FieldIndex(QStringLiteral("Admision Date/Time")),
                           rs.FieldIndex(QStringLiteral("Discharged Date/Time")),
                           rs.FieldIndex(QStringLiteral("Room"))};
    // One row more than the records, for the heading; the data starts in row 1.
    mshflexClin->SetRows(rs.RecordCount() + 1);
    int row = 1;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
        for (int c = 0; c < 4; ++c)
            mshflexClin->SetTextMatrix(row, c + 1, rs.Text(columns[c]));
    }
    mshflexClin->SetRedraw(true);
    mshflexClin->SetRow(1);
}

// Remembers the admission number of the chosen row for Print. The old pick is dropped first, so a
// click that chooses no row leaves Print disabled and no number behind.
void ClinicalSummaryTab::RowClick()
{
    cmdClinicalOption1->setEnabled(false);
    m_selected.clear();
    const int row = ui::ChosenRow(*mshflexClin);
    if (row < 1)
        return;
    m_selected = mshflexClin->TextMatrix(row, 1);
    cmdClinicalOption1->setEnabled(true);
}

// Rebuilds the text from scratch. BuildDocument puts the picked visit into the shared patient
// search, so both the normal and the failing path load the chart's own patient back before this
// returns.
void ClinicalSummaryTab::View()
{
    rtbClinical->clear();
    ClinicalWriter out(rtbClinical);
    try {
        BuildDocument(out);
    } catch (const std::exception& e) {
        // What was built stays; the patient search gets the chart's patient back.
        out.Finish();
        // A second failure is dropped, so that the user sees the first one, which stopped the
        // summary.
        try {
            LoadChartPatientBack();
        } catch (const std::exception&) {
        }
        foundation::ShowErrorBox(e);
        return;
    }
    out.Finish();
    try {
        // A failure here is reported, but the finished summary stays in the box.
        LoadChartPatientBack();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Repeats the loading done in Get_ConfinementPeriods, with the same choice by kind of visit, but
// leaves the labels and the grid alone.
void ClinicalSummaryTab::LoadChartPatientBack()
{
    auto& search = components::PatientSearch();
    const QString idNum = text::TrimBlanks(m_chart.ChartIdNum());
    if (EndsInB(idNum))
        search.PatientClass().clsOutPatient().OpenOutPatient(idNum, text::TrimBlanks(m_chart.ChartHospNum()));
    else
        search.ValidateAdmission(idNum);
}

// Writes the title, the patient block, the medications and then the examinations, in that order.
// An exception may leave at any step; View keeps what was written up to there.
void ClinicalSummaryTab::BuildDocument(ClinicalWriter& out)
{
    auto add = [&out](const QString& text, const char* font, int size, const QColor& colour, bool italic) {
        out.Add(text, font, size, colour, italic);
    };
    const auto& g = G();
    // Title
    add(kCrLf, "Arial", 14, kBlue, false);
    const QString name = text::TrimBlanks(g.HospitalCompanyName);
    add(Spaces(TitleIndent(name.size())) + name + kCrLf, "Courier New", 10, kBlack, false);
    const QString address = text::TrimBlanks(g.HospitalAddress);
    add(Spaces(TitleIndent(address.size())) + address + kCrLf, "Courier New", 10, kBlack, false);
    add(Spaces(62) + QStringLiteral("Clinical Summary") + kCrLf, "Monotype Corsiva", 14, kBlue, false);
    add(kCrLf, "Arial", 14, kBlue, false);

    // The visit comes from the grid's row and not from m_selected. Without a row the number stays
    // empty and the grid is not read.
    const int row = ui::TakenRow(*mshflexClin);
    const QString n = row < 1 ? QString() : mshflexClin->TextMatrix(row, 1);
    auto& search = components::PatientSearch();
    const bool er = EndsInB(n);
    bool loaded = false;
    if (er)
        loaded = search.PatientClass().clsOutPatient().OpenOutPatient(n, m_chart.ChartHospNum());
    else
        loaded = search.ValidateAdmission(n);

    // When the visit cannot be loaded this block is left out, while the medications and
    // examinations below are still read by the number.
    if (loaded) {
        // These refer into the shared search and are not copies, so nothing inside this block may
        // load another patient.
        const components::OutPatientRecord& visit = search.PatientClass().clsOutPatient();
        const components::AdmissionRecord& admission = search.Admission();
        components::PatientMasterRecord& patient =
            er ? search.PatientClass().clsOutPatient().Patient() : search.Admission().Patient();
        auto label = [&](const QString& text) { add(text, "Courier New", 10, kBlue, false); };
        auto value = [&](const QString& text) { add(text, "Courier New", 10, kBlack, false); };
        // The blocks line up by character count in the fixed-width font. A caption of 12, a blank
        // and a value padded to 15 put the second caption at position 28; its 14, a blank and 10
        // more put the third at 53. A changed caption must keep its length.
        label(QStringLiteral("Lastname   :"));
        value(u' ' + Pad(patient.LastName, 15));
        label(QStringLiteral(" Age         :"));
        value(u' ' + Pad(er ? patient.Age : admission.Age, 10));
        label(QStringLiteral(" Admission Number :"));
        value(u' ' + (er ? visit.IdNumber : admission.IdNumber) + kCrLf);
        label(QStringLiteral("Firstname  :"));
        value(u' ' + Pad(patient.FirstName, 15));
        label(QStringLiteral(" Sex         :"));
        value(u' ' + Pad(patient.Sex == u"M" ? QStringLiteral("Male") : QStringLiteral("Female"), 10));
        label(QStringLiteral(" Hospital Number  :"));
        value(u' ' + (er ? visit.HospitalNumber : admission.HospitalNumber) + kCrLf);
        label(QStringLiteral("Middlename :"));
        value(u' ' + Pad(patient.MiddleName, 15));
        label(QStringLiteral(" Civil Status:"));
        value(u' ' + Pad(patient.CivilStatus.Description, 10));
        label(QStringLiteral(" Room/Ward Number :"));
        value(u' ' + (er ? QStringLiteral("ER/OPD") : admission.Room.RoomID) + kCrLf);
        label(QStringLiteral("Birthdate  :"));
        value(u' ' + BirthDateText(patient.BirthDate) + kCrLf);
        add(QString(57, u'_') + kCrLf, "Arial", 14, kBlack, false);
        add(kCrLf, "Arial", 14, kBlue, false);

        auto line = [&](const char* caption, const QString& text) {
            add(QString::fromLatin1(caption), "Courier New", 10, kBlue, true);
            add(Spaces(5) + text + kCrLf, "Arial", 8, kBlack, false);
        };
        // Both dates come from the picked grid row, not from the loaded record, and lose their
        // time of day.
        line("Date Admitted        :", DateOnly(mshflexClin->TextMatrix(row, 2)));
        line("Date Discharged      :", DateOnly(mshflexClin->TextMatrix(row, 3)));
        if (!er) {
            line("Attending Physician  :", admission.AttendingDoctor1.CompleteName);
            line("Admitting Doctor     :", admission.AdmittingDoctor.CompleteName);
            line("Admitting Diagnosis  :", admission.History.AdmittingDiagnosis);
            line("Chief Complaints     :", admission.History.ChiefComplaint);
            line("Final Diagnosis      :", admission.History.FinalDiagnosis);
        } else {
            line("Attending Physician  :", visit.Doctor1.CompleteName);
            // An out-patient visit gets these two captions with no text, so both kinds of visit
            // show the same lines here.
            line("Admitting Doctor     :", QString());
            line("Admitting Diagnosis  :", QString());
            line("Chief Complaints     :", visit.OPDHistory.ChiefComplaint);
            line("Findings             :", visit.OPDHistory.Findings);
            // The caption has no line break, so the first diagnosis stands beside it and the other
            // four below. Each of the five takes a line, even when its description is blank.
            add(QStringLiteral("Final Diagnosis      :"), "Courier New", 10, kBlue, true);
            for (const auto* d : {&visit.OPDHistory.Diagnosis1, &visit.OPDHistory.Diagnosis2,
                                  &visit.OPDHistory.Diagnosis3, &visit.OPDHistory.Diagnosis4,
                                  &visit.OPDHistory.Diagnosis5})
                add(Spaces(5) + d->Description + kCrLf, "Arial", 8, kBlack, false);
        }
        add(kCrLf, "Arial", 14, kBlue, true);
    }

    // Medications
    db::Connection& conn = foundation::Db();
    auto& results = ConfinementResults();
    {
        db::Recordset rs = results.GetConfinementResults(conn, n, components::clsConfinementResults::Medications);
        if (!rs.IsEmpty()) {
            add(QStringLiteral("Medications :") + kCrLf, "Arial", 10, kBlue, true);
            add(Spaces(7) + Pad(QStringLiteral("Rx Date"), 14) + Spaces(3) + Pad(QStringLiteral("Brand Name"), 45) +
                    Spaces(5) + Pad(QStringLiteral("Dosage"), 25) + Spaces(5) + Pad(QStringLiteral("Qty"), 5),
                "Courier New", 8, kBlack, false);
        }
        // After the column titles, which end without a break, this closes their line; when there
        // are no medications it is just a blank line.
        add(kCrLf, "Arial", 10, kBlue, true);
        // The lines share one format: written into one text, each column found once.
        const int when = rs.FieldIndex(QStringLiteral("TransDate"));
        const int drug = rs.FieldIndex(QStringLiteral("Drug Name"));
        const int dosage = rs.FieldIndex(QStringLiteral("Dosage"));
        const int quantity = rs.FieldIndex(QStringLiteral("Quantity"));
        QString lines;
        // Room for 106 characters a row: 97 for the first three cells and their gaps, 7 for the
        // quantity and its gap, and 2 for the line break. Ten rows reserve 1060. It only saves
        // reallocations; longer text still fits.
        lines.reserve(rs.RecordCount() * (14 + 3 + 45 + 5 + 25 + 5 + 5 + 2 + 2));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // A row without a date is left out of the list, so the text may be empty even when the
            // result is not.
            if (rs.Value(when).isNull())
                continue;
            foundation::AppendPaddedToWidth(lines, rs.Text(when), 14);
            lines.resize(lines.size() + 3, u' ');
            foundation::AppendPaddedToWidth(lines, rs.Text(drug), 45);
            lines.resize(lines.size() + 5, u' ');
            foundation::AppendPaddedToWidth(lines, rs.Text(dosage), 25);
            lines.resize(lines.size() + 5, u' ');
            foundation::AppendPaddedToWidth(lines, rs.Text(quantity), 5);
            lines.resize(lines.size() + 2, u' ');
            lines += kCrLf;
        }
        if (!lines.isEmpty())
            add(lines, "Courier New", 8, kBlack, false);
        add(kCrLf, "Arial", 14, kBlue, true);
    }

    // Examinations
    const std::pair<QString, const char*> sections[] = {
        {components::clsConfinementResults::Xray, "Xray Examinations :"},
        {components::clsConfinementResults::Ultrasound, "Ultrasound Examinations :"},
        {components::clsConfinementResults::CTScan, "CT-Scan Examinations :"}};
    // Each kind is read and written in turn. The heading appears only when there are records, but
    // the closing blank line is written for an empty X-ray or ultrasound section too.
    for (const auto& [kind, heading] : sections) {
        db::Recordset rs = results.GetConfinementResults(conn, n, kind);
        if (!rs.IsEmpty())
            add(QString::fromLatin1(heading) + kCrLf, "Arial", 10, kBlue, true);
        // Each column found once; each line written into one reused text.
        const int exam = rs.FieldIndex(QStringLiteral("Examination"));
        const int when = rs.FieldIndex(QStringLiteral("Exam. Date"));
        const int reading = rs.FieldIndex(QStringLiteral("Interpretation"));
        QString line;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // Resets the reused text to exactly ten blanks, dropping the previous record's
            // reading.
            line.fill(u' ', 10);
            line += rs.Text(exam);
            line += u' ';
            line += rs.Text(when);
            line += kCrLf;
            add(line, "Arial", 8, kBlue, false);
            // The text can be overwritten at once, because Add has already appended its characters
            // to the writer's own buffer.
            line = rs.Text(reading);
            line += kCrLf;
            line += kCrLf; // and a blank line in the same format
            add(line, "Arial", 8, kBlack, false);
        }
        // CT-Scan is the last section, so no separating line follows it.
        if (kind != components::clsConfinementResults::CTScan)
            add(kCrLf, "Arial", 14, kBlue, true);
    }
}

// Loads the report with its two values, the trimmed admission number and the hospital's address,
// and then shows it. Exceptions go to the two callers, which each show the error box.
void ClinicalSummaryTab::PrintSummary(const QString& idNum)
{
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Clinical_Summary.RPT"),
                      {text::TrimBlanks(idNum), G().HospitalAddress});
    shell::ShowReport(false, QStringLiteral("Clinical Summary"), false, false, 125);
}

void ClinicalSummaryTab::Print()
{
    try {
        PrintSummary(m_selected);
        // Reached only when the report was shown: the row must then be picked again for another
        // print. After a failure the button stays enabled, so the same row can be tried again.
        cmdClinicalOption1->setEnabled(false);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Prints the chart's own visit whatever row is picked, and leaves the pick and the Print button as
// they are.
void ClinicalSummaryTab::PrintCurrentAdmission()
{
    try {
        PrintSummary(m_chart.ChartIdNum());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
