/*
 * Answers questions about codes, packages, fees and visits with bound queries and stored
 * procedures, and turns fee texts into grid cells and back. A code leads to a package id, the id
 * to a PackageFees record, and that record plus a case-rate order to a hospital and a professional
 * fee. Single descriptions and package names pass through CaseRateText on the way out, while ids
 * and units are returned as stored. The functions keep no state between calls.
 */
#include "discharge/CaseRateLookups.h"

#include "db/Connection.h"
#include "discharge/frmCustomMessage.h"
#include "foundation/ErrorBox.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"

#include <QLocale>
#include <QPlainTextEdit>

#include <cmath>

namespace discharge {

namespace {

// The first column of the first row as text; "" when there is no row or the value is Null.
QString First(db::Connection& conn, const QString& sql, const db::Params& params)
{
    const db::Recordset rs = conn.open(sql, params);
    return rs.IsEmpty() ? QString() : rs.Text(0);
}

bool Any(db::Connection& conn, const QString& sql, const db::Params& params)
{
    return !conn.open(sql, params).IsEmpty();
}

// Nulls are replaced in the SQL with the same defaults as the PackageFees initialisers, so change
// both together. With nullopt for an unknown package the fee getters can answer "" instead of 0.
std::optional<PackageFees> ReadPackage(db::Connection& conn, const QString& packageId)
{
    const db::Recordset rs = conn.open(
        QStringLiteral("SELECT COALESCE(Amount, 0) AS Amount, COALESCE(PF, 0) AS PF, "
                       "COALESCE(HCIPercentage, 100) AS HCIPercentage, COALESCE(PFPercentage, 100) AS PFPercentage, "
                       "COALESCE(CaseRatePercentage, 100) AS CaseRatePercentage "
                       "FROM MEDICARE..tbMedPackage WHERE PackageID = ?"),
        {packageId});
    if (rs.IsEmpty())
        return std::nullopt;
    PackageFees p;
    p.amount = rs.Number(QStringLiteral("Amount"));
    p.pf = rs.Number(QStringLiteral("PF"));
    p.hciPercentage = rs.Number(QStringLiteral("HCIPercentage"));
    p.pfPercentage = rs.Number(QStringLiteral("PFPercentage"));
    p.caseRatePercentage = rs.Number(QStringLiteral("CaseRatePercentage"));
    return p;
}

// Percentages apply at order 2 alone, and there only if the package carries exactly 50. A Null
// CaseRatePercentage is read as 100, so such a package keeps its fixed amounts.
bool PercentageSplit(const PackageFees& p, int order)
{
    return order == 2 && p.caseRatePercentage == 50;
}

} // namespace

// Package ids do not go through here: they are bound into later queries, where a changed letter
// case could miss the row.
QString CaseRateText(const QString& stored)
{
    return foundation::Parameters().DisableAutoUCaseHBPS() ? stored : stored.toUpper();
}

QString GetICDPackageID(db::Connection& conn, const QString& icd)
{
    return First(
        conn, QStringLiteral("SELECT PackageID FROM MEDICARE..tbMed_MedicalCaseRates WHERE ICDCode = ?"), {icd});
}

QString GetICDCaseRateDescription(db::Connection& conn, const QString& icd)
{
    return CaseRateText(First(
        conn, QStringLiteral("SELECT Description FROM MEDICARE..tbMed_MedicalCaseRates WHERE ICDCode = ?"), {icd}));
}

QString GetICDDescription(db::Connection& conn, const QString& icd)
{
    return CaseRateText(
        First(conn, QStringLiteral("SELECT Description FROM BUILD_FILE..tbicddiagmain WHERE code = ?"), {icd}));
}

QString GetCaseRatePackageName(db::Connection& conn, const QString& packageId)
{
    return CaseRateText(
        First(conn, QStringLiteral("SELECT Package FROM MEDICARE..tbMedPackage WHERE PackageID = ?"), {packageId}));
}

QString GetRVSPackageID(db::Connection& conn, const QString& rvs)
{
    return First(conn, QStringLiteral("SELECT PackageID FROM MEDICARE..tbMed_Procedures WHERE RVSCODE = ?"), {rvs});
}

QString GetRVSPackageName(db::Connection& conn, const QString& rvs)
{
    const QString packageId = GetRVSPackageID(conn, rvs);
    return packageId.isEmpty() ? QString() : GetCaseRatePackageName(conn, packageId);
}

QString GetRVSDescription(db::Connection& conn, const QString& rvs)
{
    // The case-rate procedure's own description, else the scale's.
    QString description =
        First(conn,
              QStringLiteral(
                  "SELECT Description FROM MEDICARE..tbMed_Procedures WHERE RVSCODE = ? AND Description IS NOT NULL"),
              {rvs});
    // The SQL filter drops Null descriptions, but a stored empty one still arrives as "" and moves
    // on to the scale too.
    if (description.isEmpty())
        description =
            First(conn, QStringLiteral("SELECT description FROM MEDICARE..tbMedRVS WHERE node_key = ?"), {rvs});
    return CaseRateText(description);
}

QString GetRVSUnit(db::Connection& conn, const QString& rvs)
{
    return First(conn, QStringLiteral("SELECT Unit FROM MEDICARE..tbMedRVS WHERE node_key = ?"), {rvs});
}

bool IsValidRVSCode(db::Connection& conn, const QString& rvs)
{
    return !text::TrimBlanks(GetRVSDescription(conn, rvs)).isEmpty();
}

QString GetStoredICDDescription(db::Connection& conn, const QString& icd, const QString& idNum)
{
    return CaseRateText(
        First(conn,
              QStringLiteral("SELECT ICDDescription FROM STATION..tbPxICDRVS WHERE IDNUM = ? AND ICD = ?"),
              {idNum, icd}));
}

QString GetStoredRVSDescription(db::Connection& conn, const QString& rvs, const QString& idNum)
{
    return CaseRateText(
        First(conn,
              QStringLiteral("SELECT RVSDescription FROM STATION..tbPxICDRVS WHERE IDNUM = ? AND RVS = ?"),
              {idNum, rvs}));
}

// The percentage is taken of the full amount; caseRatePercentage is tested but not multiplied in.
// With amount 10000, pf 3000, hciPercentage 35 and caseRatePercentage 50, order 1 gives 10000 -
// 3000 = 7000 and order 2 gives 10000 * 35 / 100 = 3500.
double HospitalFeeOf(const PackageFees& p, int order)
{
    return PercentageSplit(p, order) ? p.amount * p.hciPercentage / 100 : p.amount - p.pf;
}

// For the same package with pfPercentage 15, order 1 gives 3000 and order 2 gives 1500. Outside
// the percentage split the two fees add up to the amount.
double ProfFeeOf(const PackageFees& p, int order)
{
    return PercentageSplit(p, order) ? p.amount * p.pfPercentage / 100 : p.pf;
}

QString GetCaseRateHospitalFee(db::Connection& conn, const QString& packageId, int order)
{
    const auto p = ReadPackage(conn, packageId);
    return p ? text::NumberText(HospitalFeeOf(*p, order)) : QString();
}

QString GetCaseRateProfFee(db::Connection& conn, const QString& packageId, int order)
{
    const auto p = ReadPackage(conn, packageId);
    return p ? text::NumberText(ProfFeeOf(*p, order)) : QString();
}

bool IsValidICD(db::Connection& conn, const QString& icd)
{
    return Any(conn, QStringLiteral("SELECT 1 FROM BUILD_FILE..tbicddiagmain WHERE code = ?"), {icd}) ||
           Any(conn, QStringLiteral("SELECT 1 FROM MEDICARE..tbMed_MedicalCaseRates WHERE ICDCode = ?"), {icd});
}

bool IsSecondCaseRateAllowed(db::Connection& conn, const QString& packageId)
{
    return Any(conn,
               QStringLiteral("SELECT 1 FROM MEDICARE..tbMedPackage WHERE PackageID = ? AND isAllowSecondCR = 1"),
               {packageId});
}

bool IsBenefitComputed(db::Connection& conn, const QString& idNum)
{
    return Any(conn, QStringLiteral("SELECT 1 FROM MEDICARE..TBMEDACTUAL WHERE IDNUM = ?"), {idNum});
}

// The procedure answers by whether it returns a row, not by a value: a row means the stay is long
// enough.
bool Check_StayedOneDay(db::Connection& conn, const QString& idNum)
{
    if (!conn.callProc(QStringLiteral("STATION..CheckIfStayedOneDay"), {idNum}).IsEmpty())
        return true;
    ui::MsgBox(QStringLiteral("PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has "
                              "expired."),
               ui::vbInformation,
               QStringLiteral("Notification"));
    return false;
}

// The query has to run inside the lambda for Trapped to catch its error. A Null DoctorID counts as
// an empty one.
bool IsDoctorUser(db::Connection& conn, const QString& employeeId)
{
    return foundation::Trapped(false, [&] {
        return Any(conn,
                   QStringLiteral("SELECT 1 FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ? "
                                  "AND COALESCE(DoctorID, '') <> ''"),
                   {employeeId});
    });
}

bool HasPassedHBPSTimeLimit(db::Connection& conn, const QString& idNum)
{
    return foundation::Trapped(
        false, [&] { return !conn.callProc(QStringLiteral("STATION..HBPSPassedTimeLimit"), {idNum}).IsEmpty(); });
}

// Commas go first so that text already grouped can be formatted again: "6,999.7" becomes 6999.7,
// then 7000, then "7,000". Zero is tested after rounding, so "0.4" gives an empty cell too.
QString FormatFee(const QString& amount)
{
    const double value = text::Val(QString(amount).remove(u','));
    const double whole = text::RoundHalfEven(value);
    if (whole == 0)
        return QString();
    // Fixed to US English, not the user's locale, because FeeValue strips commas and no other
    // group separator when it reads a cell back.
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale.toString(static_cast<qlonglong>(whole));
}

double FeeValue(const QString& cell)
{
    return text::Val(QString(cell).remove(u','));
}

// Stored rows win outright: the text is then not examined and split stays false. A single stored
// row already counts as a choice.
PossibleDescriptions FillPossibleDescriptions(db::Connection& conn, const QString& text, const QString& code)
{
    PossibleDescriptions result;
    const db::Recordset rs =
        conn.open(QStringLiteral("SELECT SubDesc AS Description FROM STATION..TBPHICSUBDESC WHERE CODE = ? "
                                 "ORDER BY [Order]"),
                  {text::TrimBlanks(code)});
    if (!rs.IsEmpty()) {
        // A Null sub-description stays as an empty item, unlike the blank parts of a split text.
        for (const QVariantList& row : rs.Rows())
            result.items << (row.value(0).isNull() ? QString() : row.value(0).toString());
        result.choice = true;
        result.fromStored = true;
        return result;
    }
    result.split = text.contains(u';');
    for (const QString& part : text.split(u';')) {
        const QString trimmed = text::TrimBlanks(part);
        if (!trimmed.isEmpty())
            result.items << trimmed;
    }
    // Counted after blanks are dropped: "A; ;B" gives two items and a choice, "A;" one item and no
    // choice although split is true.
    result.choice = result.split && result.items.size() >= 2;
    return result;
}

void ShowCustomMessage(const QString& text)
{
    frmCustomMessage box;
    box.txtMessage->setPlainText(text);
    ui::ShowModal(&box);
}

} // namespace discharge
