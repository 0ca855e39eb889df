/*
 * Looks up single facts about a patient, visit or code, and carries a chart's tags between the
 * database, the shared look-up values and the chart title. The plain text look-ups run one query
 * and take the first row through FirstText, so a missing row and a null both come out as "". Where
 * in-patient and out-patient data lie in different tables, a visit number ending in B, or the kind
 * argument, picks the table. LoadChartPatientTags fills the shared transplant and dialysis codes
 * that SaveOtherInfo writes back, so loading comes before saving for the same chart.
 */
#include "foundation/PatientLookups.h"

#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/LookupSupport.h"
#include "foundation/PatientChecks.h"
#include "text/PrintRules.h"

namespace foundation {

using namespace lookup;

QString GetPatientName(const QString& hospNum)
{
    const db::Recordset rows = Db().open(QStringLiteral("SELECT LastName,FirstName, MiddleName  "
                                                        "FROM PATIENT_DATA..tbMaster "
                                                        "WHERE HOSPNUM = ?"),
                                         {hospNum});
    if (rows.IsEmpty())
        return QString();
    // The separators are fixed, so an empty middle name leaves a trailing blank, as in "Doe, Jane
    // ". The row test before this keeps an unknown patient from coming out as bare separators.
    return rows.Text(QStringLiteral("LastName")) + QStringLiteral(", ") + rows.Text(QStringLiteral("FirstName")) +
           u' ' + rows.Text(QStringLiteral("MiddleName"));
}

QString GetPatientSex(const QString& hospNum)
{
    return FirstText(Db().open(QStringLiteral("SELECT isnull(SEX,'') as Sex "
                                              "FROM PATIENT_DATA..tbMaster "
                                              "WHERE HospNum = ?"),
                               {hospNum}),
                     QStringLiteral("Sex"));
}

QString GetAdmissionPackage(const QString& idNum, const QString& kind)
{
    // Both tables get the alias A, so the join and the condition below serve either one. The kind
    // is trimmed but its case counts: a small "i" reads the out-patient table.
    const QString from = text::TrimBlanks(kind) == u"I" ? QStringLiteral("from Patient_data..tbPatient2 A ")
                                                        : QStringLiteral("from Patient_data..tbOutPatient A ");
    return FirstText(
        Db().open(QStringLiteral("Select Isnull(B.Package,'') AS Package ") + from +
                      QStringLiteral("Left Outer Join Build_file..tbCoADmPackage B On A.PackageID = B.PackageID "
                                     "Where A.IDnum = ?"),
                  {text::TrimBlanks(idNum)}),
        QStringLiteral("Package"));
}

QString GetPrecautions(const QString& idNum)
{
    return Trapped(QString(), [&] {
        // The history is split over two tables with the same column, so only the table name
        // changes.
        const QString table =
            LastChar(idNum) == u"B" ? QStringLiteral("tbOutPatientHistory") : QStringLiteral("tbPatientHistory");
        return FirstText(Db().open(QStringLiteral("SELECT Precautions FROM PATIENT_DATA..") + table +
                                       QStringLiteral(" WHERE IDNum = ?"),
                                   {text::TrimBlanks(idNum)}),
                         QStringLiteral("Precautions"));
    });
}

QString GetChiefComplaint(const QString& code)
{
    return Trapped(QString(), [&] {
        // A blank code is answered without asking the database, so it can raise no error box.
        if (text::TrimBlanks(code).isEmpty())
            return QString();
        return FirstText(Db().open(QStringLiteral("Select Top 1 ChiefComplaint "
                                                  "From Build_File..tbCoChiefComplaint "
                                                  "Where ChiefComplaintID = ?"),
                                   {code}),
                         QStringLiteral("ChiefComplaint"));
    });
}

QString GetPatientClassText(const QString& idNum)
{
    return TrappedSilently(QString(), [&] {
        // Trimmed and upper-cased before the test, so "123b " is taken as an ER visit too.
        const bool erVisit = LastChar(text::TrimBlanks(idNum)).toUpper() == u"B";
        // The ER column is renamed to PatientClass so that one read below serves both results.
        const db::Recordset rows = erVisit ? Db().open(QStringLiteral("Select PatientClassification as PatientClass "
                                                                      "from PATIENT_DATA..tbERMaster "
                                                                      "where idnum = ?"),
                                                       {idNum})
                                           : Db().open(QStringLiteral("Select PatientClass "
                                                                      "from PATIENT_DATA..tbPatient2 "
                                                                      "where idnum=?"),
                                                       {idNum});
        const QString patientClass = FirstText(rows, QStringLiteral("PatientClass"));
        if (patientClass == u"P")
            return QStringLiteral("PAY PATIENT");
        if (patientClass == u"S")
            return QStringLiteral("SERVICE PATIENT");
        // A missing row, a null and an unlisted class all end here as "".
        return QString();
    });
}

QString GetHowAdmitted(const QString& idNum)
{
    return Trapped(QString(), [&] {
        // Upper-cased so that a stored "c" gives "Wheelchair" just as "C" does; a missing row
        // gives "", which matches none of the codes.
        const QString how = FirstText(Db().open(QStringLiteral("SELECT HowAdm "
                                                               "FROM PATIENT_DATA..tbOutPatientHistory "
                                                               "WHERE IDNum = ?"),
                                                {idNum}),
                                      QStringLiteral("HowAdm"))
                                .toUpper();
        if (how == u"A")
            return QStringLiteral("Ambulatory");
        if (how == u"B")
            return QStringLiteral("Armborne");
        if (how == u"C")
            return QStringLiteral("Wheelchair");
        if (how == u"D")
            return QStringLiteral("Stretcher");
        return QString();
    });
}

QString GetPatientProblem(const QString& idNum)
{
    // The outer join keeps a problem whose code is not in the build file; its description is null
    // and comes out as "". With several problems only the first row returned is used, and the
    // statement sets no order.
    return FirstText(Db().open(QStringLiteral("SELECT B.DESCRIPTION as Description "
                                              "FROM STATION..tbPatientProblem A "
                                              "LEFT OUTER JOIN Build_File..tbPatientProblem B "
                                              "ON A.PPCODE = B.PPCODE "
                                              "WHERE A.idnum = ?"),
                               {idNum}),
                     QStringLiteral("Description"));
}

QString GetInPatientAccount(const QString& idNum)
{
    return Trapped(QString(), [&] {
        return FirstText(Db().callProc(QStringLiteral("Station..GetInPxAccount"), {idNum}), QStringLiteral("IdNum"));
    });
}

QString GetOpenAdmissionHospNum(const QString& idNum)
{
    // A set DCRDATE closes the visit in both tables, and the out-patient query also leaves out
    // status R. The caller gets "" for a closed visit just as for an unknown one.
    const db::Recordset rows =
        LastChar(text::TrimBlanks(idNum)) == u"B"
            ? Db().open(QStringLiteral("SELECT TOP 1 HospNum "
                                       "FROM PATIENT_DATA..TBOUTPATIENT "
                                       "WHERE IDNUM = ? AND DCRDATE IS NULL AND RECORDSTATUS <> 'R'"),
                        {idNum})
            : Db().open(QStringLiteral("SELECT TOP 1 HospNum "
                                       "FROM PATIENT_DATA..TBPATIENT "
                                       "WHERE IDNUM = ? AND DCRDATE IS NULL"),
                        {idNum});
    return FirstText(rows, QStringLiteral("HospNum"));
}

QString GetRoomStation(const QString& roomId)
{
    return FirstText(Db().open(QStringLiteral("SELECT top 1 STATIONID FROM BUILD_FILE..TBCOROOM WHERE ROOMID = ?"),
                               {text::TrimBlanks(roomId)}),
                     QStringLiteral("STATIONID"));
}

QString GetAccountCompanies(const QString& idNum)
{
    QString result;
    // Each account is read on its own; a failed read is skipped (outside a save).
    try {
        // Reads the main account. The query looks in tbPatient only, so a number not found there
        // adds nothing to the result.
        const db::Recordset first =
            Db().open(QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(P.AccountNum,'') as "
                                     "AccountNum, ISNULL(C.COMPANY,'') as CompanyName "
                                     " From PATIENT_DATA..tbPatient P "
                                     " LEFT OUTER JOIN BUILD_FILE..TBCOCOMPANY C ON C.ACCOUNTNUM = "
                                     "P.ACCOUNTNUM "
                                     " Where Idnum = ?"),
                      {idNum});
        if (first.RecordCount() > 0)
            result = text::AccountLabel(first.Text(QStringLiteral("AccountNum")),
                                        first.Text(QStringLiteral("HospNum")),
                                        first.Text(QStringLiteral("CompanyName")));
    } catch (const std::exception&) {
        IgnoreOutsideSave();
    }
    try {
        const db::Recordset second =
            Db().open(QStringLiteral("Select isnull(HospNum,'') as HospNum,isnull(P.AccountNumII,'') as "
                                     "AccountNum, ISNULL(C.COMPANY,'') as CompanyName "
                                     " From PATIENT_DATA..tbPatient P "
                                     " LEFT OUTER JOIN BUILD_FILE..TBCOCOMPANY C ON C.ACCOUNTNUM = "
                                     "P.ACCOUNTNUMII "
                                     " Where Idnum = ?"),
                      {idNum});
        if (second.RecordCount() > 0) {
            const QString account = second.Text(QStringLiteral("AccountNum"));
            // A null AccountNumII was read as '', so this test keeps a visit with one account from
            // ending in a bare "/". With two accounts the result is the first label, "/" and the
            // second label; if the first read failed, the text starts with "/".
            if (!text::TrimBlanks(account).isEmpty())
                result += u'/' + text::AccountLabel(account,
                                                    second.Text(QStringLiteral("HospNum")),
                                                    second.Text(QStringLiteral("CompanyName")));
        }
    } catch (const std::exception&) {
        IgnoreOutsideSave();
    }
    return result;
}

bool IsValidDoctor(const QString& code)
{
    // The code is trimmed but not tested for being blank; a blank one is simply looked up.
    return HasRow(QStringLiteral("Select TOP 1 1 "
                                 "from BUILD_FILE..tbCoDoctor "
                                 "Where DoctorID = ?"),
                  {text::TrimBlanks(code)});
}

bool IsValidService(const QString& code)
{
    return HasRow(QStringLiteral("Select TOP 1 1 "
                                 "from BUILD_FILE..tbcoservice "
                                 "Where ServiceID = ?"),
                  {text::TrimBlanks(code)});
}

bool IsValidChiefComplaint(const QString& code)
{
    // Unlike the two checks above, an error outside a save gives false here, so false can also
    // mean that the table could not be read.
    return TrappedSilently(false, [&] {
        return HasRow(QStringLiteral("SELECT TOP 1 1 "
                                     "FROM BUILD_FILE..tbcoChiefComplaint "
                                     "WHERE ChiefComplaintID = ?"),
                      {text::TrimBlanks(code)});
    });
}

void LoadChartPatientTags(IChartPatientView& chart)
{
    try {
        LookupGlobals& values = LookupValues();
        const QString visit = chart.ChartVisitNumber();
        const db::Recordset tags =
            Db().open(QStringLiteral("select isnull(A.transplantID,'0') as transplantID,"
                                     "isnull(A.dialysisID,'0') as dialysisID, "
                                     " isnull(B.Description,'') As Package, IsNull(A.VIP,0) As VIP  "
                                     " from PATIENT_DATA..tbPatient2 A "
                                     " LEFT OUTER JOIN build_file..tbExecPackageCode B On A.PackageId "
                                     "= B.PackageID "
                                     " Where A.idnum = ?"),
                      {visit});
        // Without a row the title, the codes and the statuses all stay as they are.
        if (tags.IsEmpty())
            return;
        // The codes are stored before the title is built. IsSeniorCitizen and GetAdmissionPackage
        // below do not trap their errors, so a failure there goes to the catch with the codes
        // already set and the statuses not yet updated.
        values.TransplantCode = tags.Text(QStringLiteral("transplantID"));
        values.DialysisCode = tags.Text(QStringLiteral("dialysisID"));

        const QString executive = text::TrimBlanks(tags.Text(QStringLiteral("Package")));
        // An executive package replaces the title, so it has to come first; the later tags are
        // appended to whatever title stands. With a package named GOLD and the VIP flag, the title
        // becomes "Executive Package Type : GOLD", ten blanks and the VIP text.
        if (!executive.isEmpty())
            chart.SetChartTitle(QStringLiteral(" Executive Package Type : ") + executive);
        if (tags.Flag(QStringLiteral("VIP")))
            chart.SetChartTitle(text::TrimBlanks(chart.ChartTitle()) + QString(10, u' ') +
                                QStringLiteral("( Patient is tagged As VIP PATIENT )"));
        if (IsSeniorCitizen(visit))
            chart.SetChartTitle(text::TrimBlanks(chart.ChartTitle()) +
                                QStringLiteral(" ( Patient is Senior Citizen )"));
        // GetAdmissionPackage tests only for "I", so "O" leads it to the out-patient table.
        const QString kind = LastChar(text::TrimBlanks(visit)) == u"B" ? QStringLiteral("O") : QStringLiteral("I");
        const QString package = GetAdmissionPackage(visit, kind);
        // With no package the title is still written once more, which takes off the blank that the
        // executive text starts with if no tag has done so.
        if (text::TrimBlanks(package).isEmpty())
            chart.SetChartTitle(text::TrimBlanks(chart.ChartTitle()));
        else
            chart.SetChartTitle(text::TrimBlanks(chart.ChartTitle()) + QStringLiteral("Executive Package Type : ") +
                                package);

        // A null code was read as '0' by the query, so it gives "Non_Transplant" here and "None"
        // for dialysis below. The codes are compared trimmed, while the shared values keep the
        // text as read.
        const QString transplant = text::TrimBlanks(values.TransplantCode);
        if (transplant == u"0")
            values.TransplantStatus = QStringLiteral("Non_Transplant");
        else if (transplant == u"1")
            values.TransplantStatus = QStringLiteral("Transplant");
        const QString dialysis = text::TrimBlanks(values.DialysisCode);
        if (dialysis == u"0")
            values.DialysisStatus = QStringLiteral("None");
        else if (dialysis == u"1")
            values.DialysisStatus = QStringLiteral("Pre-Dialysis");
        else if (dialysis == u"2")
            values.DialysisStatus = QStringLiteral("Post-Dialysis");
    } catch (const std::exception& e) {
        TrapOutsideSave(e);
    }
}

void SaveOtherInfo(const IChartPatientView& chart)
{
    try {
        // The codes come from the shared values and not from the chart, so they must belong to
        // this chart's visit when this runs; loading another chart in between can replace them.
        const LookupGlobals& values = LookupValues();
        Db().callProc(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
                      {chart.ChartVisitNumber(), values.TransplantCode, values.DialysisCode, QStringLiteral("I")});
    } catch (const std::exception& e) {
        // Outside a save the error ends here, and as nothing is returned the caller gets no sign
        // of it.
        TrapOutsideSave(e);
    }
}

} // namespace foundation
