/*
 * Fetches the rows of the patient list and of the registered-patient picker through stored
 * procedures, and turns their values into cell texts, row colours and selection texts.
 * ListCellText and ListDateText render the fields. EarliestDischarge scans the same rows for a
 * date that can bound VisitsAllowingSeparateClaim, whose set answers the multiDiagnosis flag
 * PaintRow takes. No state is kept between calls, so results depend on the arguments and the
 * database alone.
 */
#include "registration/PatientListQuery.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "text/Convert.h"
#include "text/PrintRules.h"

namespace registration {

namespace {

// The captions keep their blanks: they give the columns their widths.
const QString kHeaderColumns = QStringLiteral("  |<Hospital #|<ADM. Num.|< Patient Name                    "
                                              "|<Admission Date     |<Discharge Date    |<Billing Date       ");

} // namespace

QString PatientListHeader()
{
    // The shared captions hold six bars, which part seven columns; the bar added here opens an
    // eighth with a blank caption.
    return kHeaderColumns + u'|';
}

QString RegisteredPatientHeader()
{
    return kHeaderColumns;
}

QString PatientListKindArgument(bool inPatients)
{
    return inPatients ? QStringLiteral("A") : QStringLiteral("O");
}

db::Recordset QueryPatientList(db::Connection& conn, const PatientListFilter& filter)
{
    const QString kind = PatientListKindArgument(filter.inPatients);
    if (filter.byAdmissionDate) {
        // The arguments are positional, so their order must match the procedure's parameters. The
        // two days go only to this procedure; the search boxes are passed as typed, blanks
        // included.
        return conn.callProc(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList_New_by_AdmDate"),
                             {kind, filter.lastName, filter.hospNum, filter.idNum, filter.startDate, filter.endDate});
    }
    return conn.callProc(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList_New"),
                         {kind, filter.lastName, filter.hospNum, filter.idNum});
}

QString ListDateText(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return text::FormatDateTime(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return text::FormatDate(value.toDate());
    const QString stored = value.toString();
    const auto fields = text::ReadStoredDateTime(stored);
    // Text that is not in the stored layout falls back to the general parser, the slower way.
    if (!fields)
        return text::FormatDateTime(text::ParseDateTime(stored));
    // Building a date and time for each cell cost more than the query.
    return text::FormatDateTime(*fields);
}

QString ListCellText(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Only values typed as dates are rearranged here. A date that arrives as text falls through to
    // the last line unchanged, so a date column has to go through ListDateText.
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return ListDateText(value);
    if (value.typeId() == QMetaType::Double)
        return text::NumberText(value.toDouble());
    return value.toString();
}

QSet<QString> VisitsAllowingSeparateClaim(db::Connection& conn, bool inPatients, const QDateTime& dischargedSince)
{
    // The table name is chosen from two fixed texts and joined into the statement, because a
    // parameter cannot stand for a table; the date is bound as a parameter.
    const QString visits =
        inPatients ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..tbOutPatient");
    const db::Recordset rs =
        conn.open(QStringLiteral("SELECT DISTINCT A.idnum FROM ") + visits +
                      QStringLiteral(" V INNER JOIN STATION..tbpatientProblem A ON A.idnum = V.IDNum "
                                     "INNER JOIN BUILD_FILE..tbpatientProblem B ON A.PPcode = B.PPCode "
                                     "WHERE B.AllowSeparateClaim = '1' AND (V.DcrDate IS NULL OR V.DcrDate >= ?)"),
                  {dischargedSince.isValid() ? QVariant(dischargedSince) : QVariant(QMetaType::fromType<QDateTime>())});
    QSet<QString> out;
    out.reserve(rs.RecordCount());
    for (const QVariantList& row : rs.Rows())
        out.insert(row.at(0).toString());
    return out;
}

QDateTime EarliestDischarge(const db::Recordset& rows)
{
    QDateTime earliest;
    for (const QVariantList& row : rows.Rows()) {
        // Fields count from 0 but grid columns from 1, so field 4 is column 5, DischargeDate. A
        // row too short for it yields a null value and is skipped like an open visit.
        const QVariant& v = row.value(4);
        if (v.isNull())
            continue;
        QDateTime at;
        if (v.typeId() == QMetaType::QDateTime) {
            at = v.toDateTime();
        } else if (const auto fields = text::ReadStoredDateTime(v.toString())) {
            at = QDateTime(fields->date, fields->time);
        } else {
            at = text::ParseDateTime(v.toString());
        }
        // Unreadable dates stay invalid and are passed over, so they cannot become the bound.
        if (at.isValid() && (!earliest.isValid() || at < earliest))
            earliest = at;
    }
    return earliest;
}

db::Recordset QueryRegisteredPatients(db::Connection& conn, const RegisteredPatientFilter& filter)
{
    return conn.callProc(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList"),
                         {QStringLiteral("O"),
                          filter.previous ? QStringLiteral("1") : QStringLiteral("0"),
                          filter.lastName,
                          filter.hospNum,
                          filter.idNum});
}

// The later checks run on billed rows too: with clearance display on, row 2 with a billing date
// and clearance "yes" comes out bold in ClearanceColour on EvenRowBackColour, and billed stays
// true.
RowColours PaintRow(const RowCells& cells, const RowColourSettings& settings)
{
    RowColours out;
    out.back = cells.row % 2 == 1 ? QColor(Qt::white) : EvenRowBackColour;
    // Each rule overrides the text colour of the ones before it.
    if (!cells.billingDate.trimmed().isEmpty()) {
        // A billing date rules out the cash-basis colour, whatever the flag says.
        out.fore = BilledColour;
        out.billed = true;
    } else if (IsCashBasisFlag(cells.cashFlag) && !settings.disableCash) {
        out.fore = CashBasisColour;
    }
    if (settings.showWithClearance && cells.hasClearanceColumn && cells.clearance.toUpper() == u"YES") {
        out.fore = ClearanceColour;
        out.bold = true;
    }
    // Replaces the text colour only; bold set by the clearance rule stays.
    if (settings.showMultiDiagnosis && cells.multiDiagnosis)
        out.fore = MultiDiagnosisColour;
    return out;
}

bool IsCashBasisFlag(const QString& cell)
{
    const std::optional<double> value = text::StrictNumber(cell.trimmed());
    return value && *value == 1.0;
}

std::optional<QString> CashRemarkCaption(const QString& cashFlag, const QString& remark, bool disableCash)
{
    if (disableCash || !IsCashBasisFlag(cashFlag))
        return std::nullopt;
    // The stored remark ends with a separator that is not shown.
    QString caption = remark.trimmed();
    // Trimming comes first so that the cut hits the separator and not a blank after it: "Deposit
    // due; " becomes "Deposit due". An empty remark stays empty and still gives a caption, not
    // nullopt.
    caption.chop(1);
    return caption;
}

bool SelectionFollowsColour(const QColor& fore)
{
    // An invalid colour is a row PaintRow gave no text colour. MultiDiagnosisColour is not among
    // these, so such a row leaves the selection's colour alone.
    return !fore.isValid() || fore == CashBasisColour || fore == ClearanceColour || fore == BilledColour;
}

QString RecordCounterText(int row, int dataRows)
{
    return QString::number(row) + QStringLiteral("  out of  ") + QString::number(dataRows);
}

QString PatientNameText(const QString& last, const QString& first, const QString& middle)
{
    // Blank parts keep their separators: "Doe", "Jane" and no middle name give "Doe, Jane " with a
    // blank at the end.
    return last.trimmed() + QStringLiteral(", ") + first.trimmed() + u' ' + middle.trimmed();
}

AccountText AccountOf(const QString& hospNum, const QString& accountNumber, const QString& company)
{
    AccountText out;
    out.number = accountNumber.trimmed().isEmpty() ? hospNum.trimmed() : accountNumber.trimmed();
    // The label is worked out from the number already settled above, so a blank account is judged
    // as the hospital number.
    out.company = text::AccountLabel(out.number, hospNum, company);
    return out;
}

} // namespace registration
