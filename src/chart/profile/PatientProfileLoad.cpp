/*
 * Fills the patient profile page from the database in one fixed chain of steps. LoadSteps reads
 * the patient and visit numbers, packs them with the connection into a LoadKeys and hands that to
 * each step in turn. The steps pass results on through the tab's widgets and m_codes: early ones
 * store codes and texts, later ones overwrite some of those texts, and the last two turn the codes
 * into ticks and seafarer values. A step that raises ends the chain, and Get_PatientProfile then
 * leaves m_loaded false, which keeps Save from writing.
 */
#include "chart/profile/PatientProfileTab.h"

#include "chart/profile/QZControls.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "text/Convert.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <stdexcept>

// The profile's load: its steps, each reading one part of the stored profile into the tab.
namespace chart {

namespace {

// A whole number of a stored column; NULL or an empty text is 0, anything else that is not a
// number fails as a conversion does.
int WholeNumber(const db::Recordset& rs, const QString& field)
{
    // Trimming comes first, so a column holding only blanks counts as empty and gives 0 instead of
    // failing as a non-number.
    const QString value = text::TrimBlanks(rs.Text(field));
    if (value.isEmpty())
        return 0;
    const auto number = text::StrictNumber(value);
    if (!number)
        throw std::runtime_error("Type mismatch");
    // Rounding comes before the cast because the cast alone would cut the fraction off: 1.6
    // becomes 2, not 1.
    return static_cast<int>(text::RoundHalfEven(*number));
}

// The same rule for a code already held as text, such as the entries of m_codes that
// FillSeafarerHistory passes on. A text that is not a number raises and so ends the load.
int WholeNumber(const QString& entry)
{
    const QString value = text::TrimBlanks(entry);
    if (value.isEmpty())
        return 0;
    const auto number = text::StrictNumber(value);
    if (!number)
        throw std::runtime_error("Type mismatch");
    return static_cast<int>(text::RoundHalfEven(*number));
}

// Formats an admission date in the default locale: the short date, then a blank and the long time.
// A time of exactly midnight counts as no time at all, so 00:00 shows the date alone while 14:30
// shows both parts.
QString GeneralDate(const QDateTime& when)
{
    const QLocale locale;
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() != QTime(0, 0))
        text += u' ' + locale.toString(when.time(), QLocale::LongFormat);
    return text;
}

} // namespace

// The load, step by step; a failing read raises and the steps after it do not run.
void PatientProfileTab::LoadSteps()
{
    db::Connection& conn = foundation::Db();
    const QString hospNum = m_chart.ChartHospNum();
    const QString idNum = m_chart.ChartIdNum();
    // The kind of visit is settled once here; later steps choose their tables and columns by it.
    const bool erVisit = foundation::IsOutPatientVisit(idNum);
    const LoadKeys keys{conn, hospNum, idNum, erVisit};
    using Step = void (PatientProfileTab::*)(const LoadKeys&);
    // The order carries meaning. The reset must run first or it would wipe what was read.
    // LoadCarriedForward and LoadVisitHistory must follow LoadNursingProfile because they replace
    // some of its texts. The last two need the codes that LoadNursingProfile stored, and the final
    // one also needs the past history text in its finished state.
    static constexpr Step kSteps[] = {
        &PatientProfileTab::ShowFirstPageEmptied, &PatientProfileTab::LoadAllergies,
        &PatientProfileTab::LoadNursingProfile,   &PatientProfileTab::LoadCarriedForward,
        &PatientProfileTab::LoadVitalSigns,       &PatientProfileTab::LoadVisitHistory,
        &PatientProfileTab::LoadPreviousAdmissions, &PatientProfileTab::TickHistoryBoxes,
        &PatientProfileTab::FillSeafarerHistory};
    for (const Step step : kSteps)
        (this->*step)(keys);
}

// The load starts on the first page with every box empty.
void PatientProfileTab::ShowFirstPageEmptied(const LoadKeys&)
{
    c.tabPatientProfile->setCurrentIndex(0);
    // This also sets the history codes back to "0", so a visit without a nursing profile reaches
    // TickHistoryBoxes with those and not with the previous patient's codes.
    ResetValues();
}

// The allergy codes and their boxes.
void PatientProfileTab::LoadAllergies(const LoadKeys& keys)
{
    db::Connection& conn = keys.conn;
    const QString& hospNum = keys.hospNum;
    const db::Recordset rs = conn.open(
        QStringLiteral("SELECT * FROM PATIENT_DATA..tbMasterAllergies WHERE HospNum = ?"), {hospNum});
    if (!rs.IsEmpty()) {
        // The columns are numbered from 1 and the array from 0: AllergyID1 goes to entry 0,
        // AllergyID12 to entry 11.
        for (int i = 0; i < 12; ++i)
            m_codes.AllergyCodes[i] = rs.Text(QStringLiteral("AllergyID%1").arg(i + 1));
        txtAllergyOthers->setPlainText(rs.Text(QStringLiteral("Others")));
    }
    for (const QString& code : m_codes.AllergyCodes) {
        // A negative box means that the code has no check box on the page, and it is passed over.
        // Ticking emits toggled, so the limit handlers from ConnectLimit run during the load as
        // well.
        const int box = AllergyBox(code);
        if (box >= 0)
            chkAllergy[box]->setChecked(true);
    }
}

// The nursing profile of the visit: the history codes, the examination texts and, in the
// seafarer layout, its own controls.
void PatientProfileTab::LoadNursingProfile(const LoadKeys& keys)
{
    db::Connection& conn = keys.conn;
    const QString& hospNum = keys.hospNum;
    const QString& idNum = keys.idNum;
    const bool erVisit = keys.erVisit;
    // Both numbers must match, so this reads the profile of this visit only. The carried-forward
    // texts come from a separate, wider query in LoadCarriedForward.
    const db::Recordset rs = conn.open(
        QStringLiteral("SELECT * FROM STATION..tbNurseProfile WHERE HospNum = ? AND IDNum = ?"), {hospNum, idNum});
    if (!rs.IsEmpty()) {
        // A NULL history code becomes "0", the same value ResetValues gives. An empty but non-NULL
        // column stays empty; FillSeafarerHistory deals with that for the family codes.
        auto codeOrZero = [&rs](const QString& field) {
            return rs.IsNull(field) ? QStringLiteral("0") : rs.Text(field);
        };
        for (int i = 0; i < 4; ++i) {
            m_codes.PastHistoryCodes[i] = codeOrZero(QStringLiteral("PH%1").arg(i + 1));
            m_codes.FamilyHistoryCodes[i] = codeOrZero(QStringLiteral("FH%1").arg(i + 1));
        }
        for (int i = 0; i < 3; ++i)
            m_codes.SocialHistoryCodes[i] = codeOrZero(QStringLiteral("PSH%1").arg(i + 1));
        // Pairs each box with its column. BriefHistory, PEOthers and PastHistory are provisional
        // here, because later steps write to the same boxes when they find a row.
        const std::pair<QPlainTextEdit*, const char*> texts[] = {
            {txtBriefHistory, "BriefHistory"}, {txtSkin, "PEskin"},           {txtHeadNeck, "PEheadneck"},
            {txtThorax, "PEthorax"},           {txtAbdomen, "PEabdomen"},     {txtExtremeties, "PEextremeties"},
            {txtLympNodes, "PElympnodes"},     {txtGenitalia, "PEgenitalia"}, {txtRectal, "PErectal"},
            {txtNeurological, "PEneurological"}, {txtOtherPE, "PEOthers"},    {txtPastHistory, "PastHistory"}};
        for (const auto& [box, field] : texts)
            box->setPlainText(rs.Text(QString::fromLatin1(field)));
        if (m_seafarer) {
            // These two frames are hidden again by Clear, so they appear only for a seafarer visit
            // that has a nursing profile.
            fraFeedingHistory->show();
            fraCurrentMedications->show();
            txtFeeding->setPlainText(rs.Text(QStringLiteral("Feeding")));
            txtCurrentMedications->setPlainText(rs.Text(QStringLiteral("CurrentMedication")));
            // For an ER visit these six boxes are filled from the nursing row, with
            // PhysicalExamination taking the place of PEOthers in txtOtherPE. LoadVisitHistory
            // later writes the same six, so these values remain only when the visit has no history
            // row.
            if (erVisit) {
                txtBriefHistory->setPlainText(rs.Text(QStringLiteral("BriefHistory")));
                c.txtImpression->setText(rs.Text(QStringLiteral("AdmImpression")));
                txtCourseWard->setPlainText(rs.Text(QStringLiteral("CourseWard")));
                txtGrowthDevHistory->setPlainText(rs.Text(QStringLiteral("GrowthDevHistory")));
                txtImmunizationStatus->setPlainText(rs.Text(QStringLiteral("ImmunizationStatus")));
                txtOtherPE->setPlainText(rs.Text(QStringLiteral("PhysicalExamination")));
            }
            // NULL or blank gives 0 for these three, but a text that is not a number raises and
            // stops the whole load.
            QZPersonalSocialHistory_->SetSmoker(WholeNumber(rs, QStringLiteral("Smoker")));
            QZPersonalSocialHistory_->SetAlcohol(WholeNumber(rs, QStringLiteral("Alcoholic")));
            QZPersonalSocialHistory_->SetDrug(WholeNumber(rs, QStringLiteral("DrugUser")));
            QZPersonalSocialHistory_->SetPackYears(rs.Text(QStringLiteral("SmokePackYears")));
            using E = QZPhysicalExam;
            // Several of these columns, such as PEskin and PEabdomen, were also written to the
            // plain boxes above; the seafarer control keeps its own copy, which CaptureEntries
            // reads back separately.
            const std::pair<E::Entry, const char*> entries[] = {
                {E::General, "General"},     {E::HEENT, "PEHEEnt"},       {E::Skin, "PEskin"},
                {E::Abdomen, "PEabdomen"},   {E::Extremities, "PEextremeties"}, {E::Rectal, "PErectal"},
                {E::NeuroExam, "PEneurological"}, {E::Other, "PEOthers"}, {E::Chest, "Chest"},
                {E::Internal, "internal"},   {E::Speculum, "Speculum"},   {E::Heart, "Heart"}};
            for (const auto& [entry, field] : entries)
                QZPhysicalExam_->SetEntry(entry, rs.Text(QString::fromLatin1(field)));
        }
    }
}

// The texts carried forward from the patient's latest profile.
void PatientProfileTab::LoadCarriedForward(const LoadKeys& keys)
{
    db::Connection& conn = keys.conn;
    const QString& hospNum = keys.hospNum;
    const bool erVisit = keys.erVisit;
    // A table name cannot be bound as a query parameter, so one of two literals is joined into the
    // statement while the patient number stays bound.
    const QString visits = erVisit ? QStringLiteral("PATIENT_DATA..tbOutPatient") : QStringLiteral("PATIENT_DATA..tbPatient");
    // The join is on the patient number alone, so each profile is paired with each dated visit of
    // the patient. The newest Transdate decides, and AdmDate only orders rows within the same
    // Transdate. A patient whose visits all lack an admission date yields no row.
    const db::Recordset rs = conn.open(
        QStringLiteral("SELECT TOP 1 A.Others, A.PastHistory, A.PshOthers FROM STATION..tbNurseProfile A "
                       "INNER JOIN ") +
            visits +
            QStringLiteral(" B ON A.HospNum = B.HospNum WHERE A.HospNum = ? AND COALESCE(B.AdmDate, '') <> '' "
                           "ORDER BY A.Transdate DESC, B.AdmDate DESC"),
        {hospNum});
    if (!rs.IsEmpty()) {
        txtFMOthers->setPlainText(rs.Text(QStringLiteral("Others")));
        // Replaces the past history that LoadNursingProfile read for this visit: if this visit
        // holds "asthma" and the latest profile holds "none", the box ends with "none". Without a
        // row, the visit's own text stays.
        txtPastHistory->setPlainText(rs.Text(QStringLiteral("PastHistory")));
        txtPSH->setPlainText(rs.Text(QStringLiteral("PshOthers")));
    }
}

// The vital signs: the nurses' for an admission, the visit history's for an ER visit.
void PatientProfileTab::LoadVitalSigns(const LoadKeys& keys)
{
    db::Connection& conn = keys.conn;
    const QString& idNum = keys.idNum;
    const bool erVisit = keys.erVisit;
    if (!erVisit) {
        // Height and weight come from the visit history, the rest from the nurses' table. Being an
        // inner join, it needs a row for the visit in both.
        const db::Recordset rs = conn.open(
            QStringLiteral("SELECT A.BP, A.Temperature, A.PulseRate, A.RespRate, B.Height AS Height, B.Weight AS Weight "
                           "FROM STATION..tbNurseVitalSigns A INNER JOIN PATIENT_DATA..tbPatientHistory B "
                           "ON A.IDNum = B.IDNum WHERE A.IDNum = ?"),
            {idNum});
        if (!rs.IsEmpty()) {
            txtHeight->setText(rs.Text(QStringLiteral("Height")));
            txtWeight->setText(rs.Text(QStringLiteral("Weight")));
            txtBP->setText(rs.Text(QStringLiteral("BP")));
            txtTemp->setText(rs.Text(QStringLiteral("Temperature")));
            txtPR->setText(rs.Text(QStringLiteral("PulseRate")));
            txtRR->setText(rs.Text(QStringLiteral("RespRate")));
        }
    } else {
        const db::Recordset rs =
            conn.open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"), {idNum});
        if (!rs.IsEmpty()) {
            // The same row feeds either the plain boxes or the seafarer control, never both. The
            // control takes PulseRate as its HR and shows further values, such as GCS and pain,
            // that the plain boxes do not have.
            if (!m_seafarer) {
                txtHeight->setText(rs.Text(QStringLiteral("Height")));
                txtWeight->setText(rs.Text(QStringLiteral("Weight")));
                txtBP->setText(rs.Text(QStringLiteral("BloodPressure")));
                txtTemp->setText(rs.Text(QStringLiteral("Temperature")));
                txtPR->setText(rs.Text(QStringLiteral("PulseRate")));
                txtRR->setText(rs.Text(QStringLiteral("RespiratoryRate")));
            } else {
                QZPhysicalExam_->SetHt(rs.Text(QStringLiteral("Height")));
                QZPhysicalExam_->SetWt(rs.Text(QStringLiteral("Weight")));
                QZPhysicalExam_->SetBP(rs.Text(QStringLiteral("BloodPressure")));
                QZPhysicalExam_->SetTemp(rs.Text(QStringLiteral("Temperature")));
                QZPhysicalExam_->SetHR(rs.Text(QStringLiteral("PulseRate")));
                QZPhysicalExam_->SetRR(rs.Text(QStringLiteral("RespiratoryRate")));
                QZPhysicalExam_->SetO2(rs.Text(QStringLiteral("OxygenSaturation")));
                QZPhysicalExam_->SetGCS(rs.Text(QStringLiteral("GCS")));
                QZPhysicalExam_->SetPain(WholeNumber(rs, QStringLiteral("Pain")));
                QZPhysicalExam_->SetPainScale(WholeNumber(rs, QStringLiteral("PainScale")));
            }
        }
    }
}

// The visit history's texts.
void PatientProfileTab::LoadVisitHistory(const LoadKeys& keys)
{
    db::Connection& conn = keys.conn;
    const QString& idNum = keys.idNum;
    const bool erVisit = keys.erVisit;
    const QString table =
        erVisit ? QStringLiteral("PATIENT_DATA..tbOutPatientHistory") : QStringLiteral("PATIENT_DATA..tbPatientHistory");
    // COALESCE turns NULL into an empty text, so a row that exists but has no PhysicalExamination
    // blanks txtOtherPE even if the nursing profile had filled it.
    const db::Recordset rs = conn.open(
        QStringLiteral("SELECT COALESCE(BriefHistory, '') AS BriefHistory, "
                       "COALESCE(PhysicalExamination, '') AS PhysicalExamination, "
                       "COALESCE(AdmImpression, '') AS AdmImpression, "
                       "COALESCE(GrowthDevHistory, '') AS GrowthDevHistory, "
                       "COALESCE(CourseWard, '') AS CourseWard, "
                       "COALESCE(ImmunizationStatus, '') AS ImmunizationStatus FROM ") +
            table + QStringLiteral(" WHERE IDNum = ?"),
        {text::TrimBlanks(idNum)});
    if (!rs.IsEmpty()) {
        txtBriefHistory->setPlainText(rs.Text(QStringLiteral("BriefHistory")));
        c.txtImpression->setText(rs.Text(QStringLiteral("AdmImpression")));
        txtCourseWard->setPlainText(rs.Text(QStringLiteral("CourseWard")));
        txtGrowthDevHistory->setPlainText(rs.Text(QStringLiteral("GrowthDevHistory")));
        txtImmunizationStatus->setPlainText(rs.Text(QStringLiteral("ImmunizationStatus")));
        txtOtherPE->setPlainText(rs.Text(QStringLiteral("PhysicalExamination")));
    }
}

// The previous admissions, then the clinical summary.
void PatientProfileTab::LoadPreviousAdmissions(const LoadKeys&)
{
    Get_PreviousAdmissions();
    m_chart.RefreshClinicalSummary();
}

// The history boxes, through their click rules.
void PatientProfileTab::TickHistoryBoxes(const LoadKeys&)
{
    // HistoryBox gives a negative number for an entry that names no box. The boxes start unticked
    // and at most four codes were read, so the limit of four set in the constructor is not
    // exceeded here.
    for (const QString& entry : m_codes.PastHistoryCodes)
        if (const int box = HistoryBox(entry, 18); box >= 0)
            chkPH[box]->setChecked(true);
    for (const QString& entry : m_codes.FamilyHistoryCodes)
        if (const int box = HistoryBox(entry, 8); box >= 0)
            chkFH[box]->setChecked(true);
    // Social codes must also match the box number exactly as text: "2" can tick chkPSH[1], while
    // "02" ticks nothing.
    for (const QString& entry : m_codes.SocialHistoryCodes)
        if (const int box = HistoryBox(entry, 3); box >= 0 && entry == QString::number(box + 1))
            chkPSH[box]->setChecked(true);
}

// The seafarer controls take the tick values.
void PatientProfileTab::FillSeafarerHistory(const LoadKeys&)
{
    if (m_seafarer) {
        // The loop takes references, so the "0" is written into m_codes itself and not only into a
        // copy for the control.
        for (QString& entry : m_codes.FamilyHistoryCodes)
            if (entry.isEmpty())
                entry = QStringLiteral("0");
        const auto& p = m_codes.PastHistoryCodes;
        const auto& f = m_codes.FamilyHistoryCodes;
        // The four codes go in as numbers, and the text is taken from the box, which by now holds
        // the carried-forward past history if there was one.
        QZPastMedicalHistory_->SetPastHistory(WholeNumber(p[0]), WholeNumber(p[1]), WholeNumber(p[2]),
                                              WholeNumber(p[3]), txtPastHistory->toPlainText());
        QZFamilyMedicalHistory_->SetPastHistory(WholeNumber(f[0]), WholeNumber(f[1]), WholeNumber(f[2]),
                                                WholeNumber(f[3]));
    }
}

// Fills the list of earlier admissions from a stored procedure. It reads the patient number from
// the chart itself and not from the LoadKeys.
void PatientProfileTab::Get_PreviousAdmissions()
{
    // The wait cursor is put back at the end of this method. If the query raises, that line is
    // skipped and the handler in Get_PatientProfile restores the cursor instead.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The query runs before the list is cleared, so a failing call leaves the old rows standing.
    db::Recordset rs =
        foundation::Db().callProc(QStringLiteral("Patient_Data..PreviousAdmissionRetrieve"), {m_chart.ChartHospNum()});
    lvwPrevAdmissionList->clear();
    QList<QTreeWidgetItem*> items;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QDateTime when = rs.DateTime(QStringLiteral("AdmDate"));
        auto* item = new QTreeWidgetItem;
        // An admission date that does not read as a valid date is shown as the raw stored text, so
        // the row is still listed.
        item->setText(0, when.isValid() ? GeneralDate(when) : rs.Text(QStringLiteral("AdmDate")));
        // The order here fixes the columns: the date is column 0, Others 1 and FinalDiagnosis 4.
        const char* fields[] = {"Others", "PastHistory", "PshOthers", "FinalDiagnosis"};
        for (int i = 0; i < 4; ++i)
            item->setText(i + 1, rs.Text(QString::fromLatin1(fields[i])));
        items << item;
    }
    // The tree takes ownership of the items here; adding them together spares it an update for
    // each row.
    lvwPrevAdmissionList->addTopLevelItems(items);
    QApplication::restoreOverrideCursor();
}

} // namespace chart
