/*
 * Answers yes-or-no questions about patients, visits, items and accounts by asking the database
 * whether a matching row exists or what a flag in it says. Simple checks go through HasRow or a
 * stored procedure, and those wrapped in Trapped turn an error outside a save into false. The
 * billing check works differently: LoadVisitRecord first brings the shared patient-search
 * component to the right visit, and Check_AccountClosed then reads the billing date from it.
 * IsCF4Required combines a start-date setting with IsValidPHICPatient.
 */
#include "foundation/PatientChecks.h"

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/LookupSupport.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"

namespace foundation {

using namespace lookup;

bool IsERRegistered(const QString& idNum, const QString& hospNum)
{
    // The marks take hospnum first, the reverse of this function's argument order, so the
    // statement and the parameter list must be changed together.
    return HasRow(QStringLiteral("Select TOP 1 1 "
                                 "FROM PATIENT_DATA..tbERmaster "
                                 "where hospnum = ? and idnum = ?"),
                  {hospNum, idNum});
}

bool HasDischargeNotice(const QString& idNum)
{
    return HasRow(QStringLiteral("SELECT TOP 1 1 "
                                 "FROM STATION..tbNurseDischargeNotice "
                                 "WHERE IDNUM = ? AND (RECORDSTATUS = 'F' OR RECORDSTATUS = 'P') "),
                  {text::TrimBlanks(idNum)});
}

bool IsTaggedForOR(const QString& idNum)
{
    return Trapped(false, [&] {
        return HasRow(QStringLiteral("SELECT TOP 1 1 "
                                     "FROM PATIENT_DATA..tbERForOR "
                                     "WHERE IDNUM = ?"),
                      {text::TrimBlanks(idNum)});
    });
}

bool HasPendingCashAssessment(const QString& idNum)
{
    // A null status is read as '' and so counts as pending; a status with text in it does not.
    return HasRow(QStringLiteral("SELECT TOP 1 1 "
                                 "FROM BILLING..tbCashAssessment "
                                 "WHERE idnum = ? AND ISNULL(RecordStatus,'') = ''"),
                  {idNum});
}

bool HasAdmissionPackage(const QString& idNum)
{
    return TrappedSilently(false, [&] {
        return HasRow(QStringLiteral("SELECT 1 "
                                     "FROM Patient_Data..tbPatient2 "
                                     "WHERE IDNum = ? and isnull(PackageId,'') <> ''"),
                      {text::TrimBlanks(idNum)});
    });
}

bool IsZPackageItem(const QString& itemCode)
{
    return Trapped(false, [&] {
        return HasRow(QStringLiteral("SELECT 1 "
                                     "FROM capd..tbcapdware_Invent "
                                     "WHERE TransType = 'ZPACKAGE AND CASERATE' and ItemID = ?"),
                      {itemCode});
    });
}

bool HasPendingERAdmitting(const QString& hospNum, const QString& idNum)
{
    return Trapped(false, [&] {
        return HasRow(QStringLiteral("SELECT 1 "
                                     "FROM PATIENT_DATA..tbER_Admitting_Communication "
                                     "WHERE HospNum = ? and OPDIDnum = ? and isnull(recordstatus,'') = ''"),
                      {hospNum, idNum});
    });
}

bool ReadBlacklisted(db::Connection& conn, const QString& hospNum)
{
    // No trap here: an error reaches the caller, which can then tell a failed read from a patient
    // who is not blacklisted. IsBlacklisted wraps this same test and, outside a save, answers
    // false for both.
    return !conn.open(QStringLiteral("SELECT TOP 1 1 "
                                     "FROM PATIENT_DATA..tbMaster "
                                     "WHERE Hospnum =? and PatientStatus = 'B';"),
                      {text::TrimBlanks(hospNum)})
                .IsEmpty();
}

bool IsBlacklisted(const QString& hospNum)
{
    return Trapped(false, [&] { return ReadBlacklisted(Db(), hospNum); });
}

bool AllowsSeparateClaim(const QString& idNum)
{
    // The condition on B also drops problems with no match in the build file, for which the outer
    // join gives nulls. One matching problem with the flag set is enough for true.
    return Trapped(false, [&] {
        return HasRow(QStringLiteral("SELECT 1 "
                                     "FROM STATION..tbpatientProblem A "
                                     "LEFT OUTER JOIN BUILD_FILE..tbpatientProblem B "
                                     "on A.PPcode = B.PPCode "
                                     "WHERE A.idnum = ? "
                                     "AND B.AllowSeparateClaim = '1'"),
                      {idNum});
    });
}

bool IsEmployeeMedAccount(const QString& accountNumber)
{
    return HasRow(QStringLiteral("Select top 1 1  "
                                 "from Build_File..tbCoCompany "
                                 "where Accountnum = ? and Isnull(Class,'')='S'"),
                  {text::TrimBlanks(accountNumber)});
}

bool IsSeniorCitizen(const QString& idNum)
{
    // The procedure answers by returning a row or none; the row's content is not looked at.
    return !Db().callProc(QStringLiteral("Station..sp_Nurse_Check_Patient_IsSeniorCitizen"), {text::TrimBlanks(idNum)})
                .IsEmpty();
}

bool IsValidPHICPatient(const QString& idNum)
{
    return Trapped(
        false, [&] { return !Db().callProc(QStringLiteral("STATION..CheckIfValidPHICPatient"), {idNum}).IsEmpty(); });
}

bool IsDoctorPRCExpired(const QString& doctorCode)
{
    return Trapped(false, [&] {
        return FirstText(Db().callProc(QStringLiteral("STATION..checkIfExpiredPRC"), {doctorCode}),
                         QStringLiteral("isExpired")) == u"1";
    });
}

bool HasUnpaidAssessments(const QString& idNum, const QString& stationCode)
{
    return Trapped(false, [&] {
        return Db().callProc(QStringLiteral("STATION..Check_UnpaidAssessments"), {idNum, stationCode}).RecordCount() >
               0;
    });
}

bool IsForReceivableUpdate(const QString& idNum)
{
    const db::Recordset rows =
        Db().callProc(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"), {text::TrimBlanks(idNum)});
    return !rows.IsEmpty() && rows.Flag(QStringLiteral("IsReceivableUpdate"));
}

bool Check_ZFirstPackage(const QString& idNum)
{
    // Cleared before the query and outside the trap, so that no row or a failed call leaves an
    // empty text and not the transaction of the patient checked before.
    LookupValues().ZPackageLastPDTransaction.clear();
    return Trapped(false, [&] {
        const db::Recordset rows = Db().callProc(QStringLiteral("Station..CheckZFirstPackagePx"), {idNum});
        if (rows.IsEmpty())
            return false;
        LookupValues().ZPackageLastPDTransaction = rows.Text(QStringLiteral("LastPDTransaction"));
        return true;
    });
}

bool Check_PatientsMed(const QString& idNum)
{
    const db::Recordset rows = Db().open(QStringLiteral("Select Isnull(PatientsMed,0) as PatientsMed "
                                                        "from Patient_data..tbPatient2 "
                                                        "where IDNum =?"),
                                         {text::TrimBlanks(idNum)});
    return !rows.IsEmpty() && rows.Flag(QStringLiteral("PatientsMed"));
}

bool LoadVisitRecord(const QString& idNum)
{
    components::clsPatientSearch& search = components::PatientSearch();
    const QString id = text::TrimBlanks(idNum);
    if (IsOutPatientVisit(id)) {
        components::OutPatientRecord& visit = search.PatientClass().clsOutPatient();
        // The component may still hold another visit: then the record is opened, and the result
        // tells whether that worked. When it already holds this one, Refresh reads it again so
        // that callers do not work on old values, such as a missing billing date that has been set
        // since.
        if (text::TrimBlanks(visit.IdNumber) != id)
            return visit.OpenOutPatient(id);
        visit.Refresh();
        return true;
    }
    components::AdmissionRecord& admission = search.Admission();
    if (text::TrimBlanks(admission.IdNumber) != id)
        return search.ValidateAdmission(id);
    admission.Refresh();
    return true;
}

bool Check_AccountClosed(const QString& idNum, bool showMessage)
{
    // Must come first, since the billing date below is taken from whatever visit the component
    // holds. A visit that is not found answers false, the same as an open account.
    if (!LoadVisitRecord(idNum))
        return false;
    components::clsPatientSearch& search = components::PatientSearch();
    const QDateTime billingDate = IsOutPatientVisit(idNum) ? search.PatientClass().clsOutPatient().BillingDate
                                                            : search.Admission().BillingDate;
    // Only a valid billing date marks the account as closed; the message is an extra and does not
    // change the answer.
    if (!billingDate.isValid())
        return false;
    if (showMessage) {
        ui::MsgBox(QStringLiteral("The patient's account has already been closed. ") + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("If you have transactions to make, please notify the Billing staff") +
                       QStringLiteral(" immediately for further instructions."),
                   ui::vbExclamation | ui::vbOKOnly,
                   QStringLiteral("Notification"));
    }
    return true;
}

bool IsCF4Required(const QString& idNum)
{
    bool datePassed = false;
    try {
        const QString stored = Parameters().RequireCF4Start();
        // A blank setting means no start date, so the visit passes the date test and the PHIC
        // check alone decides.
        if (text::TrimBlanks(stored).isEmpty()) {
            datePassed = true;
        } else {
            // The admission date as yyyy-mm-dd text compared with the setting as stored, the way
            // the server compares texts (trailing blanks and case ignored).
            const QString table =
                LastChar(idNum) == u"B" ? QStringLiteral("tbOutPatient ") : QStringLiteral("tbPatient ");
            db::Recordset rows = Db().open(QStringLiteral("SELECT AdmDate FROM Patient_Data..") + table +
                                               QStringLiteral("WHERE IDNum = ?"),
                                           {idNum});
            const QString limit = text::TrimBlanksRight(stored);
            // Text order equals date order for yyyy-MM-dd: with a limit of 2020-03-01, an
            // admission on 2020-03-01 or 2020-11-15 passes and one on 2020-02-29 does not. A row
            // without a valid date is passed over.
            for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
                const QDateTime admitted = rows.DateTime(QStringLiteral("AdmDate"));
                if (admitted.isValid() &&
                    admitted.date().toString(QStringLiteral("yyyy-MM-dd")).compare(limit, Qt::CaseInsensitive) >= 0) {
                    datePassed = true;
                    break;
                }
            }
        }
    } catch (const std::exception& e) {
        TrapOutsideSave(e);
        return false;
    }
    // The PHIC check runs only when the date test passed; it traps its own errors and so stands
    // outside the try.
    return datePassed && IsValidPHICPatient(idNum);
}

bool Check_LOAApproval(const QString& hospNum, const QString& idNum)
{
    const db::Recordset rows =
        Db().open(QStringLiteral("select isnull(LOANum, '') as LOA, isnull(HMOApprovalNum, '') as "
                                 "AppNum, AccountNum from PATIENT_DATA..tbOutPatient WHERE hospnum "
                                 "= ? and idnum = ?"),
                  {hospNum, idNum});
    if (rows.IsEmpty())
        return false;
    // AccountNum is selected without isnull so that null can be told from an empty text. Null, or
    // an account equal to the hospital number, passes without approval: account "1001 " with
    // hospital number "1001" gives true.
    if (rows.IsNull(QStringLiteral("AccountNum")) || SameKey(rows.Text(QStringLiteral("AccountNum")), hospNum))
        return true;
    // Any other account needs both numbers; with an LOA but no approval number the answer is
    // false.
    return !rows.Text(QStringLiteral("LOA")).isEmpty() && !rows.Text(QStringLiteral("AppNum")).isEmpty();
}

} // namespace foundation
