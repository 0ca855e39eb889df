/*
 * Copies single groups of stored visit data into the registration window: blood pressure, oxygen
 * and waist, the two diagnoses and the additional information. The queries take their keys from
 * the window itself, so the visit number and the hospital number must be in txtHospital before a
 * loader runs. The public Load_ functions catch exceptions and show them, so a failure in one
 * group does not stop the caller's remaining steps. Set_BloodPressure works on text it is given
 * and has no such handler.
 */
#include "registration/VisitDetailLoaders.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "registration/frmRegister.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <exception>

namespace registration {

namespace {

QString VisitNumber(const frmRegister& form)
{
    return form.txtHospital[2]->text().trimmed();
}

QString HospitalNumber(const frmRegister& form)
{
    return form.txtHospital[0]->text().trimmed();
}

// The first row of a statement about the visit in txtHospital[2].
db::Recordset VisitRow(const frmRegister& form, const QString& sql)
{
    // The number is bound to the ? of the statement rather than put into its text, so sql must
    // hold exactly one placeholder.
    return foundation::Db().open(sql, {VisitNumber(form)});
}

// A stored "1" selects the Yes option (index 0), "0" the No option; any other value neither.
void SelectYesNo(const std::array<QRadioButton*, 2>& options, const QString& code)
{
    if (code == u"1")
        options[0]->setChecked(true);
    else if (code == u"0")
        options[1]->setChecked(true);
}

// Writes a stored moment into a date picker and a time picker; an empty one leaves them.
void SetMoment(const db::Recordset& rs, const QString& column, QDateEdit* date, QDateTimeEdit* time)
{
    // The text is tested first so that an empty column is not read as a date. A text that gives no
    // valid date is dropped by the second test, and both pickers keep their value.
    if (rs.Text(column).trimmed().isEmpty())
        return;
    const QDateTime when = rs.DateTime(column);
    if (!when.isValid())
        return;
    date->setDate(when.date());
    time->setTime(when.time());
}

// Runs its statements in turn through one reused Recordset and lets exceptions out to
// Load_AdditionalInfo, so groups filled before a failure stay filled and later ones are not read.
void LoadAdditionalInfo(frmRegister& form)
{
    const auto& settings = foundation::Parameters();
    db::Recordset rs = VisitRow(form,
                                QStringLiteral("SELECT hasMedicoLegal FROM PATIENT_DATA..tbOutPatientHistory "
                                               "WHERE IDNum = ?"));
    if (!rs.IsEmpty())
        SelectYesNo(form.optAddMedLegal, rs.Text(QStringLiteral("hasMedicoLegal")).trimmed());

    rs = VisitRow(form,
                  QStringLiteral("SELECT isPWD, ArrivalCondition, isEmergencyCase FROM PATIENT_DATA..tbERMaster "
                                 "WHERE IDNum = ?"));
    if (!rs.IsEmpty()) {
        SelectYesNo(form.optPWD, rs.Text(QStringLiteral("isPWD")).trimmed());
        SelectYesNo(form.optCase, rs.Text(QStringLiteral("isEmergencyCase")).trimmed());
        // The index of the condition option; an empty or unreadable value selects none.
        bool isNumber = false;
        // A stored "2" checks optArrivalCondition[2]. toInt gives 0 for unreadable text, which is
        // also a valid index, so isNumber has to be tested as well as the range.
        const int condition = rs.Text(QStringLiteral("ArrivalCondition")).trimmed().toInt(&isNumber);
        if (isNumber && condition >= 0 && condition < static_cast<int>(form.optArrivalCondition.size()))
            form.optArrivalCondition[static_cast<size_t>(condition)]->setChecked(true);
    }

    rs = foundation::Db().open(QStringLiteral("SELECT PWDID FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                               {HospitalNumber(form)});
    if (!rs.IsEmpty()) {
        // This choice depends on optPWD, set from tbERMaster above: a card number selects index 0,
        // no number selects index 1 if optPWD[0] is checked, and otherwise neither card option is
        // touched.
        const QString card = rs.Text(QStringLiteral("PWDID"));
        form.txtPWDCard->setText(card);
        if (!card.isEmpty())
            form.optPWDCard[0]->setChecked(true);
        else if (form.optPWD[0]->isChecked())
            form.optPWDCard[1]->setChecked(true);
    }

    if (settings.TimeSeenArrived()) {
        rs = VisitRow(form,
                      QStringLiteral("SELECT TimeArrived, TimeSeen FROM PATIENT_DATA..tbERMaster WHERE IDNum = ?"));
        if (!rs.IsEmpty()) {
            SetMoment(rs, QStringLiteral("TimeArrived"), form.dtpDOA, form.dtpTOA);
            SetMoment(rs, QStringLiteral("TimeSeen"), form.dtpDateSeen, form.dtpTimeSeen);
        }
    }

    if (settings.VehicularAccident()) {
        rs =
            VisitRow(form, QStringLiteral("SELECT isVehicular FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"));
        if (!rs.IsEmpty())
            SelectYesNo(form.optVehicular, rs.Text(QStringLiteral("isVehicular")).trimmed());
    }
}

} // namespace

void Set_BloodPressure(frmRegister& form, QString& bloodPressure)
{
    // Removing the slashes lets "N/A", "n/a" and "NA" compare equal to "NA"; the caller's text is
    // changed only in that case.
    if (bloodPressure.toUpper().remove(u'/') == u"NA")
        bloodPressure.clear();
    if (bloodPressure.isEmpty())
        return;
    // "120/80" gives "120" and "80"; "120" gives one part, so the second box keeps its text. The
    // limit of 2 keeps the index to the two boxes.
    const QStringList parts = bloodPressure.split(u'/');
    for (qsizetype i = 0; i < 2 && i < parts.size(); ++i)
        form.txtBP[static_cast<size_t>(i)]->setText(parts.at(i));
}

void Load_OxygenWaist(frmRegister& form)
{
    // The handler sits here, not in the caller, so LoadOpenVisit goes on with its next step after
    // the message.
    try {
        const db::Recordset rs = VisitRow(form,
                                          QStringLiteral("SELECT OxygenSaturation, Waist "
                                                         "FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"));
        if (rs.IsEmpty())
            return;
        form.txtOxygenSat->setText(rs.Text(QStringLiteral("OxygenSaturation")));
        form.txtWaist->setText(rs.Text(QStringLiteral("Waist")));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void Load_AdmDiagnosis(frmRegister& form)
{
    try {
        const db::Recordset rs = VisitRow(
            form, QStringLiteral("SELECT AdmDiagnosis FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"));
        if (!rs.IsEmpty())
            form.txtAdmDiagnosis->setPlainText(rs.Text(QStringLiteral("AdmDiagnosis")));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void Load_WorkingDiagnosis(frmRegister& form)
{
    try {
        const db::Recordset rs = VisitRow(
            form, QStringLiteral("SELECT WorkingDiagnosis FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"));
        if (!rs.IsEmpty())
            form.txtWorkingDiagnosis->setPlainText(rs.Text(QStringLiteral("WorkingDiagnosis")));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void Load_AdditionalInfo(frmRegister& form)
{
    try {
        LoadAdditionalInfo(form);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace registration
