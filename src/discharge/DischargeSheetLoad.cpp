/*
 * Brings a patient into the discharge sheet by one of two ways: FillChartHeader for the chart's
 * patient, or a double click in the list that LoadPatientList fills. Both fill the header from the
 * patient search, through FillVisitHeader or FillAdmissionHeader, and then call LoadSheet. The
 * header has to come first, because LoadSheet takes the patient's number from txtIDnum and the
 * saved values then overwrite the header's. LoadSheet ends by keeping copies of what the window
 * shows in the m_loaded fields. The patient search is one shared component, so its records are
 * read only after it has accepted the number asked for.
 */
#include "discharge/frmDCRInstructionMedicationSheetNew.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "discharge/DischargeMedications.h"
#include "discharge/HomeCarePlanPage.h"
#include "foundation/BoundGrid.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "text/PrintRules.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

// The sheet's loads: the list of patients, the patient's header, and the saved sheet of the
// patient chosen.
namespace discharge {

namespace {

const QColor kOddRow(255, 255, 255);
const QColor kEvenRow(197, 226, 254);

// "Last, First Middle" with each part's trailing blanks cut.
QString PersonName(const QString& last, const QString& first, const QString& middle)
{
    // "Doe  ", "Jane " and "" give "Doe, Jane": the outer trim removes the blank left by an absent
    // middle name.
    return text::TrimBlanksRight(text::TrimBlanksRight(last) + QStringLiteral(", ") + text::TrimBlanksRight(first) +
                                 u' ' + text::TrimBlanksRight(middle));
}

// An invalid moment gives an empty text, so a patient without a discharge date shows blank boxes.
QString DatePart(const QDateTime& when)
{
    return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// With AP in the format, hh runs on the twelve-hour clock: 14:05:09 shows as 02:05:09 PM.
QString TimePart(const QDateTime& when)
{
    return when.isValid() ? when.toString(QStringLiteral("hh:mm:ss AP")) : QString();
}

// The hospital number of a visit or admission; empty when neither table knows it.
QString HospNumOfVisit(db::Connection& conn, const QString& idNum)
{
    // A table name cannot be a bound parameter, so one of two fixed names is joined into the
    // query; the number itself is bound.
    const QString table = foundation::IsOutPatientVisit(idNum) ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                               : QStringLiteral("PATIENT_DATA..tbPatient");
    const db::Recordset rs = conn.open(
        QStringLiteral("SELECT HospNum FROM ") + table + QStringLiteral(" WHERE IDNum = ?"), {text::TrimBlanks(idNum)});
    return rs.IsEmpty() ? QString() : rs.Text(0);
}

} // namespace

// Only the Site variant reads through the nurse procedure; the other variants share the ER one.
db::Recordset LoadDischargeSheetRow(db::Connection& conn, SheetVariant variant, const QString& idNum)
{
    const QString procedure = variant == SheetVariant::Site
                                  ? QStringLiteral("STATION..sp_Nurse_Get_DischargeInstructions_MedicationsSheet")
                                  : QStringLiteral("STATION..sp_ER_Get_DischargeInstructions_MedicationsSheet");
    return conn.callProc(procedure, {text::TrimBlanks(idNum)});
}

bool frmDCRInstructionMedicationSheetNew::FillChartHeader()
{
    // A patient handed over with the chart takes precedence over the application's current
    // patient.
    const QString idNum = m_chartHandedOver ? m_chartIdNum : foundation::Patient().IdNum();
    const QString hospNum = m_chartHandedOver ? m_chartHospNum : foundation::Patient().HospNum();
    // The comma expression runs the fill and then looks at txtIDnum, which both fills set only
    // after the search succeeds. This needs the box to be empty beforehand, as an older number
    // would pass for a find. Only the Live variant treats outpatient visits apart.
    const bool found = (m_variant == SheetVariant::Live && foundation::IsOutPatientVisit(idNum))
                           ? (FillVisitHeader(idNum, hospNum), !txtIDnum->text().isEmpty())
                           : (FillAdmissionHeader(idNum), !txtIDnum->text().isEmpty());
    if (!found)
        return false; // a patient the patient search does not know: nothing to load
    LoadSheet();
    return true;
}

// Either early return leaves the boxes as they were, and callers rely on that to notice an unknown
// patient. The master record is found by hospital number, the visit by both numbers.
void frmDCRInstructionMedicationSheetNew::FillVisitHeader(const QString& idNum, const QString& hospNum)
{
    components::clsPatientSearch& search = components::PatientSearch();
    if (!search.ValidatePatient(hospNum))
        return;
    const components::PatientMasterRecord& master = search.PatientMaster();
    components::OutPatientRecord& visit = search.PatientClass().clsOutPatient();
    // The chart's own visit, whatever visit the component held before.
    if (!visit.OpenOutPatient(idNum, hospNum))
        return;
    HomeCarePlan->txtName->setText(PersonName(master.LastName, master.FirstName, master.MiddleName));
    txtSex->setText(master.Sex);
    txtCS->setText(master.CivilStatus.Description);
    txtAge->setText(master.Age);
    HomeCarePlan->txtAge2->setText(master.Age);
    txtFinalDiagnosis->setPlainText(visit.OPDHistory.Diagnosis1.Code);
    txtIDnum->setText(visit.IdNumber);
    HomeCarePlan->txtAdmNum->setText(visit.IdNumber);
    txtADMDate->setText(DatePart(visit.AdmissionDate));
    txtADMTime->setText(TimePart(visit.AdmissionDate));
    txtDcrDate->setText(DatePart(visit.DischargeDate));
    txtDcrTime->setText(TimePart(visit.DischargeDate));
    // A doctor of the visit by name, none without a code.
    const auto named = [](const components::DoctorName& d) {
        return text::TrimBlanks(d.Code).isEmpty() ? QString() : d.CompleteName;
    };
    // The sheet shows the second doctor, while the plan's physician is picked from both by the
    // Doc1AttendingDR setting, so the two boxes may differ.
    txtDoctors->setText(named(visit.Doctor2));
    // The home care plan names the visit's attending doctor.
    HomeCarePlan->txtPhysician->setText(
        named(text::AttendingDoctorOf(visit.Doctor1, visit.Doctor2, foundation::Parameters().Doc1AttendingDR())));
    // The number passed in is used only when the master record has none.
    m_patientHospNum = master.HospitalNumber.isEmpty() ? hospNum : master.HospitalNumber;
    HomeCarePlan->SetHospitalNumber(m_patientHospNum);
}

// Fills the header from the admission, and like FillVisitHeader changes no box when the number is
// not accepted. One attending doctor serves both the sheet and the home care plan here.
void frmDCRInstructionMedicationSheetNew::FillAdmissionHeader(const QString& idNum)
{
    components::clsPatientSearch& search = components::PatientSearch();
    search.Admission().Refresh();
    if (!search.ValidateAdmission(idNum))
        return;
    components::AdmissionRecord& admission = search.Admission();
    components::PatientMasterRecord& patient = admission.Patient();
    HomeCarePlan->txtName->setText(PersonName(patient.LastName, patient.FirstName, patient.MiddleName));
    txtSex->setText(patient.Sex);
    txtCS->setText(patient.CivilStatus.Description);
    txtFinalDiagnosis->setPlainText(admission.History.AdmittingDiagnosis);
    txtAge->setText(admission.Age);
    txtIDnum->setText(admission.IdNumber);
    HomeCarePlan->txtAdmNum->setText(admission.IdNumber);
    txtADMDate->setText(DatePart(admission.AdmissionDate));
    txtADMTime->setText(TimePart(admission.AdmissionDate));
    txtDcrDate->setText(DatePart(admission.DischargeDate));
    txtDcrTime->setText(TimePart(admission.DischargeDate));
    const QString physician = text::TrimBlanks(admission.AttendingDoctor1.Code).isEmpty()
                                  ? QString()
                                  : admission.AttendingDoctor1.CompleteName;
    txtDoctors->setText(physician);
    HomeCarePlan->txtPhysician->setText(physician);
    // The admission's own hospital number comes first, the patient's record second.
    m_patientHospNum = admission.HospitalNumber.isEmpty() ? patient.HospitalNumber : admission.HospitalNumber;
    HomeCarePlan->SetHospitalNumber(m_patientHospNum);
}

// Rebuilds the list from the station's patients. Field c of the result lands in grid column c + 1,
// because column 0 is the grid's fixed one. Drawing is off during the work, so each way out has to
// turn it on again.
void frmDCRInstructionMedicationSheetNew::LoadPatientList()
{
    ui::FlexGrid& grid = *mshFlexDcrList;
    grid.SetRedraw(false);
    grid.Clear();
    grid.SetRows(2);
    grid.SetCols(9);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    // Widths in twips for columns 0 to 8; a zero leaves the column without width while its text
    // can still be read by the code.
    const int widths[] = {0, 1000, 1000, 3000, 2150, 2150, 0, 0, 0};
    try {
        const db::Recordset rs = foundation::Db().callProc(
            QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
            {foundation::G().StationID});
        // At least nine columns exist whatever the procedure returns: 6 fields give 9 columns, 10
        // fields give 11.
        grid.SetCols(std::max(9, rs.FieldCount() + 1));
        for (int c = 0; c < rs.FieldCount(); ++c)
            grid.SetTextMatrix(0, c + 1, rs.FieldName(c));
        if (rs.IsEmpty()) {
            // An empty list keeps one blank row and is disabled; the double click checks for both.
            foundation::ResetToOneEmptyRow(grid);
            grid.setEnabled(false);
        } else {
            foundation::BindRecordset(grid, rs);
            for (int r = 1; r < grid.Rows(); ++r) {
                // Rewrites the three date columns in the common format. A value that cannot be
                // parsed stays as its trimmed text instead of vanishing.
                for (int c : {kDcrListDischarge, kDcrListNotice, kDcrListAdmission}) {
                    const QString value = text::TrimBlanks(grid.TextMatrix(r, c));
                    if (!value.isEmpty()) {
                        const QDateTime when = text::ParseDateTime(value);
                        grid.SetTextMatrix(r, c, when.isValid() ? text::FormatDateTime(when) : value);
                    }
                }
            }
            grid.setEnabled(true);
        }
        // The test on c keeps the index inside widths; columns past the ninth get no width.
        for (int c = 0; c < grid.Cols(); ++c)
            grid.SetColWidth(c, c < 9 ? widths[c] : 0);
        // The discharge and notice moments show whole, AM/PM included, in the grid's own font.
        for (int c : {kDcrListDischarge, kDcrListNotice}) {
            // Starts at row 0 so the heading fits too, and only ever widens. If TwipsPerPixel is
            // 15, a text of 140 pixels needs (140 + 12) * 15 = 2280 and widens a column of 2150,
            // while 130 pixels need 2130 and do not. It must follow the fixed widths, which would
            // undo it.
            for (int r = 0; r < grid.Rows(); ++r) {
                const int needed = (ui::TextWidth(grid.font(), grid.TextMatrix(r, c)) + 12) * ui::TwipsPerPixel;
                if (grid.ColWidth(c) < needed)
                    grid.SetColWidth(c, needed);
            }
        }
        // Odd rows are white and even rows light blue; the text colour depends on whether the
        // discharge column is blank. Colouring starts at column 1, past the fixed column.
        for (int r = 1; r < grid.Rows(); ++r) {
            const QColor back = (r % 2 == 1) ? kOddRow : kEvenRow;
            const QColor fore =
                text::TrimBlanks(grid.TextMatrix(r, kDcrListDischarge)).isEmpty() ? kForDischarge : kDischarged;
            grid.SetRowColors(r, 1, fore, back);
        }
    } catch (...) {
        // Without this the grid would stay undrawn after a failed load; the error still goes to
        // the caller.
        grid.SetRedraw(true);
        throw;
    }
    grid.SetRedraw(true);
    HomeCarePlan->LoadPlan();
    SetOpeningDates();
}

void frmDCRInstructionMedicationSheetNew::mshFlexDcrList_DblClick()
{
    try {
        if (ChartMode() || !mshFlexDcrList->isEnabled())
            return;
        ui::FlexGrid& grid = *mshFlexDcrList;
        const int row = ui::TakenRow(grid);
        // Ignores the heading and the blank row of an empty list.
        if (row < 1 || text::TrimBlanks(grid.TextMatrix(row, kDcrListIdNum)).isEmpty())
            return;
        if (m_variant != SheetVariant::Live)
            foundation::GetServerDate();
        // Clearing comes before the fill because the fill may return without touching a box, and
        // the previous patient's particulars would then remain.
        ClearPatientFields();
        imgPatient->hide();
        lblPatient->hide();
        lblPatient->clear();
        // The patient's particulars (age, sex, civil status, diagnosis, doctors) as the chart's
        // sheet shows them; the list's own columns below then give the dates, number and name.
        const QString idNum = grid.TextMatrix(row, kDcrListIdNum);
        const QString hospNum = HospNumOfVisit(foundation::Db(), idNum);
        if (m_variant == SheetVariant::Live && foundation::IsOutPatientVisit(idNum))
            FillVisitHeader(idNum, hospNum);
        else
            FillAdmissionHeader(idNum);
        // From here the list's values replace the header's, and they are set even when the search
        // found nothing. That also guarantees LoadSheet a number in txtIDnum.
        const QDateTime admitted = text::ParseDateTime(grid.TextMatrix(row, kDcrListAdmission));
        const QDateTime discharged = text::ParseDateTime(grid.TextMatrix(row, kDcrListDischarge));
        txtADMDate->setText(DatePart(admitted));
        txtADMTime->setText(TimePart(admitted));
        txtDcrDate->setText(DatePart(discharged));
        txtDcrTime->setText(TimePart(discharged));
        txtIDnum->setText(idNum);
        HomeCarePlan->txtAdmNum->setText(idNum);
        const QString name = text::TrimBlanks(grid.TextMatrix(row, kDcrListName));
        HomeCarePlan->txtName->setText(name);
        lblPatient->setText(name);
        imgPatient->show();
        lblPatient->show();
        // Replaces the number set by the header fill with the one read from the visit's or
        // admission's own table.
        m_patientHospNum = hospNum;
        HomeCarePlan->SetHospitalNumber(m_patientHospNum);
        LoadSheet();
        // The pages are enabled before the focus moves, since Qt gives no focus to a disabled
        // widget.
        EnablePatientPages(true);
        tabDcr->setCurrentIndex(1);
        txtCheckUp->setFocus();
    } catch (const std::exception& e) {
        // Errors end here as a message, because an exception must not pass from a handler into
        // Qt's event loop.
        foundation::ShowErrorBox(e);
    }
}

// Without a saved sheet it returns at once and the header's values stand. With one, the saved
// values win, blank ones included.
void frmDCRInstructionMedicationSheetNew::ReadSavedSheet(const QString& idNum)
{
    const db::Recordset rs = LoadDischargeSheetRow(foundation::Db(), m_variant, idNum);
    if (rs.IsEmpty())
        return;
    txtCS->setText(rs.Text(QStringLiteral("CivilStatus")));
    txtSex->setText(rs.Text(QStringLiteral("Sex")));
    txtAge->setText(rs.Text(QStringLiteral("Age")));
    HomeCarePlan->txtAge2->setText(rs.Text(QStringLiteral("Age")));
    txtDoctors->setText(rs.Text(QStringLiteral("Physician")));
    HomeCarePlan->txtPhysician->setText(rs.Text(QStringLiteral("Physician")));
    txtFinalDiagnosis->setPlainText(rs.Text(QStringLiteral("FinalDiagnosis")));
    m_loadedInstructions = rs.Text(QStringLiteral("Instructions"));
    txtDCRInstructions->setPlainText(m_loadedInstructions);
    m_loadedCheckUpTo = rs.Text(QStringLiteral("CheckUpTo"));
    txtCheckUp->setText(m_loadedCheckUpTo);
    if (m_variant != SheetVariant::Base)
        HomeCarePlan->txtDoc->setText(m_loadedCheckUpTo);
    m_loadedCheckUpInOn = rs.Text(QStringLiteral("CheckUpInOn"));
    // The date picker, the diet box and the boxes tested like them may be absent, hence the null
    // checks. The picker moves only for text that parses; txtCheckInOn shows the text as stored.
    if (dtpFollowUp) {
        const QDateTime when = text::ParseDateTime(m_loadedCheckUpInOn);
        if (when.isValid())
            dtpFollowUp->setDateTime(when);
    }
    if (txtCheckInOn)
        txtCheckInOn->setText(m_loadedCheckUpInOn);
    // A TransNum that cannot be read as an integer becomes 0.
    m_sheetTransNum = text::ToInteger32(rs.Value(QStringLiteral("TransNum"))).value_or(0);
    // Diet is read only if the result has that column, as the procedure depends on the variant.
    if (txtDiet && rs.HasField(QStringLiteral("Diet")))
        txtDiet->setText(rs.Text(QStringLiteral("Diet")));
    if (txtDCRMedications) {
        m_loadedMedications = rs.Text(QStringLiteral("Medications"));
        txtDCRMedications->setPlainText(m_loadedMedications);
    }
}

// Loads the saved sheet, the home care plan and the medication lines for the number in txtIDnum,
// which must be set before the call.
void frmDCRInstructionMedicationSheetNew::LoadSheet()
{
    ReadSavedSheet(txtIDnum->text());
    HomeCarePlan->LoadPlan();
    if (grdMedications)
        grdMedications->LoadMedications(txtIDnum->text());
    // Taken last and from the widgets, not the record, so the copies match what is on screen after
    // every load step. An absent diet box counts as an empty text, an absent grid as no lines.
    m_loadedDiet = txtDiet ? txtDiet->text() : QString();
    m_loadedLines = grdMedications ? grdMedications->LinesToSave() : QVector<DischargeMedicationLine>{};
    m_shownFollowUp = FollowUpText();
}

} // namespace discharge
