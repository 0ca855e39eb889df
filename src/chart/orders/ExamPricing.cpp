/*
 * Works out the price of an ancillary exam for the chart's patient, by one of two routes. For a
 * looked-up exam, ExamRateClass chooses a letter, ReadExamRates supplies the nine prices, and
 * LookedUpExamPrice picks one and adjusts it. For a listed exam, ListedExamPrice fetches the
 * amount itself, by room class or from rate F. Both start from an ExamPatient, whose room class
 * and kind decide the branches. The two routes apply the VA mark-up and the international rate in
 * a different order and with different results.
 */
#include "chart/orders/ExamPricing.h"

#include "db/Connection.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/PricingLookups.h"
#include "foundation/clsParameters.h"
#include "text/Convert.h"

namespace chart {

using foundation::Db;
using foundation::G;
using foundation::Parameters;

namespace {

// Position of the letter in ExamRates::byClass: "A" gives 0, " h " gives 7, "Z" gives -1. The
// length test is needed because indexOf would find an empty string, or a run such as "AB", at
// position 0.
int ClassIndex(const QString& rateClass)
{
    static const QString letters = QStringLiteral("ABCDEFGHI");
    const QString letter = rateClass.trimmed().toUpper();
    return letter.size() == 1 ? int(letters.indexOf(letter)) : -1;
}

// The price table of each exam department; the table and key names come only from this list.
struct PriceTable
{
    // Upper case, as ReadExamRates converts the department to upper case before comparing.
    const char* department;
    const char* table;
    const char* key;
};

constexpr PriceTable PriceTables[] = {
    {"LB", "BUILD_FILE..tbCoLabExam", "LabexamID"},
    {"XR", "BUILD_FILE..tbCoXrayExam", "XrayexamID"},
    {"US", "BUILD_FILE..tbCoUltraExam", "UltraExamID"},
    {"CT", "BUILD_FILE..tbCoCTExam", "CtExamID"},
    {"HS", "BUILD_FILE..tbCoHSExam", "HSExamID"},
    {"NU", "BUILD_FILE..tbCoNucExam", "NucExamID"},
    {"PT", "BUILD_FILE..tbCoPTExam", "PTExamID"},
    {"PA", "BUILD_FILE..tbCoRTSExam", "RTSExamID"},
    {"NE", "BUILD_FILE..tbCoNeuroExam", "NeuroExamID"},
};

// The names must stay "Rate" plus a letter from A to I, because ReadExamRates builds the same
// names to read the columns.
const QString RateColumns = QStringLiteral("RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI");

} // namespace

ExamPatient ChartExamPatient(const QString& idNum, const QString& room, bool vaPatient)
{
    ExamPatient patient{idNum, room, VisitKind(idNum), QString(), vaPatient};
    const foundation::CurrentPatient& current = foundation::Patient();
    // The loaded class counts only if it belongs to this very visit and is not empty. Otherwise
    // the kind decides, so patient.kind has to be set before this point.
    if (current.IdNum().trimmed() == idNum.trimmed() && !current.Details().RoomClass.isEmpty())
        patient.roomClass = current.Details().RoomClass;
    else if (patient.kind == u"O")
        patient.roomClass = QStringLiteral("A");
    else
        patient.roomClass = foundation::GetRoomClass(room);
    return patient;
}

std::optional<double> ExamRates::Rate(const QString& rateClass) const
{
    const int i = ClassIndex(rateClass);
    return i < 0 ? std::nullopt : byClass[size_t(i)];
}

// A letter outside "A" to "I" is ignored without an error. Passing an empty optional removes the
// price of a letter.
void ExamRates::SetRate(const QString& rateClass, std::optional<double> price)
{
    const int i = ClassIndex(rateClass);
    if (i >= 0)
        byClass[size_t(i)] = price;
}

ExamRates ReadExamRates(const QString& department, const QString& examCode)
{
    const QString dept = department.trimmed().toUpper();
    const QString code = examCode.trimmed();
    db::Recordset rows;
    bool listed = false;
    for (const PriceTable& table : PriceTables) {
        if (dept == QLatin1String(table.department)) {
            // Table and key names cannot be bound as parameters, so they are joined into the text
            // from the constants above. The exam code comes from outside and is bound.
            rows = Db().open(QStringLiteral("SELECT ") + RateColumns + QStringLiteral(" FROM ") +
                                 QLatin1String(table.table) + QStringLiteral(" WHERE ") + QLatin1String(table.key) +
                                 QStringLiteral(" = ?"),
                             {code});
            listed = true;
            break;
        }
    }
    // Departments without a table of their own share this one, so the section is needed along with
    // the exam code to find the row.
    if (!listed)
        rows = Db().open(QStringLiteral("SELECT ") + RateColumns +
                             QStringLiteral(" FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID = ? "
                                            "AND OtherRevenueID = ?"),
                         {dept, code});
    ExamRates rates;
    if (rows.IsEmpty())
        return rates;
    static const QString letters = QStringLiteral("ABCDEFGHI");
    for (int i = 0; i < 9; ++i) {
        const QString column = QStringLiteral("Rate") + letters.at(i);
        // A NULL column leaves its entry empty, while a stored 0 is kept as a price. If RateC is
        // NULL, byClass[2] stays empty and Rate("C") gives none.
        if (!rows.Value(column).isNull())
            rates.byClass[size_t(i)] = rows.Number(column);
    }
    return rates;
}

// Later rules overwrite earlier ones, so an HMO member gets "H" even when the international class
// is on. The membership look-up runs only with the HMO setting enabled.
QString ExamRateClass(const ExamPatient& patient)
{
    QString rateClass = foundation::GetPatientRateClass(patient.idNum, patient.kind, patient.room);
    if (G().NursingInternationalRateClass)
        rateClass = QStringLiteral("I");
    if (Parameters().EnableERHMORate() && foundation::IsHMOPatient(patient.idNum))
        rateClass = QStringLiteral("H");
    return rateClass;
}

std::optional<double> LookedUpExamPrice(const ExamRates& rates,
                                        const QString& rateClass,
                                        const ExamPatient& patient,
                                        const QString& department,
                                        const QString& examCode)
{
    std::optional<double> price = rates.Rate(rateClass);
    // An HMO rate replaces the class's price only when one is on file for the patient.
    if (rateClass == u"H" && Parameters().ERHMORateByRoomClass()) {
        if (const std::optional<double> hmo =
                foundation::FindHMORateByClass(patient.idNum, patient.room, department, examCode))
            price = hmo;
    }
    // A class price of 200 becomes 220 here. For a VA account the next step replaces this result.
    if (price && Parameters().AllowInternationalRate() && foundation::IsInternationalPatient(patient.idNum))
        price = *price * 1.1;
    // Starts again from RateH, so neither the HMO rate nor the factor 1.1 is carried over. With a
    // RateH of 100 and a mark-up of 0.2 the price is 120. An empty RateH counts as 0, so a VA
    // patient gets a number here in that case too.
    if (patient.vaPatient)
        price = rates.Rate(QStringLiteral("H")).value_or(0) *
                (1 + foundation::GetVAMarkUp(patient.kind, QStringLiteral("PRC"), QString()));
    return price;
}

std::optional<double>
ListedExamPrice(const ExamPatient& patient, const QString& department, const QString& examCode, ListRule rule)
{
    const QString dept = department.trimmed();
    const QString code = examCode.trimmed();
    std::optional<double> price;
    // For a common list the first test already decides, and the patient's rate class is not looked
    // up. A picker takes this branch for every class but "F".
    if (rule == ListRule::CommonList ||
        foundation::GetPatientRateClass(patient.idNum, patient.kind, patient.room) != u"F") {
        const db::Recordset rows =
            Db().callProc(QStringLiteral("STATION..Nurse_GetExamAmount"), {dept, patient.roomClass, code});
        if (!rows.IsEmpty())
            price = rows.Number(QStringLiteral("Amount"));
    } else {
        price = ReadExamRates(dept, code).Rate(QStringLiteral("F"));
    }
    // This route tests the visit's room class, where LookedUpExamPrice tests the rate class it is
    // given. An HMO rate on file also supplies a price when none was found above.
    if (patient.roomClass == u"H" && Parameters().ERHMORateByRoomClass()) {
        if (const std::optional<double> hmo = foundation::FindHMORateByClass(patient.idNum, patient.room, dept, code))
            price = hmo;
    }
    // A missing price stays missing: the marked-up forms of nothing are nothing.
    if (price && patient.vaPatient)
        price = *price * (1 + foundation::GetVAMarkUp(patient.kind, QStringLiteral("PRC"), QString()));
    // Applied on top of the VA mark-up, so the two multiply: 100 with a mark-up of 0.2 gives 120,
    // and then 132.
    if (price && Parameters().AllowInternationalRate() && foundation::IsInternationalPatient(patient.idNum))
        price = *price * 1.1;
    return price;
}

QString PriceText(std::optional<double> price)
{
    // Tests whether a price is present, not its amount, so a price of 0 is written out as a number
    // and not left blank.
    return price ? text::NumberText(*price) : QString();
}

} // namespace chart
