#include "registration/PatientListQuery.h"

#include "db/Connection.h"
#include "text/Convert.h"

namespace registration {

namespace {

// The captions keep their blanks: they give the columns their widths.
const QString kHeaderColumns = QStringLiteral("  |<Hospital #|<ADM. Num.|< Patient Name                    "
                                              "|<Admission Date     |<Discharge Date    |<Billing Date       ");

} // namespace

QString PatientListHeader()
{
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
        return conn.callProc(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList_New_by_AdmDate"),
                             {kind, filter.lastName, filter.hospNum, filter.idNum, filter.startDate, filter.endDate});
    }
    return conn.callProc(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList_New"),
                         {kind, filter.lastName, filter.hospNum, filter.idNum});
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

RowColours PaintRow(const RowCells& cells, const RowColourSettings& settings)
{
    RowColours out;
    out.back = cells.row % 2 == 1 ? QColor(Qt::white) : EvenRowBackColour;
    // Each rule overrides the text colour of the ones before it.
    if (!cells.billingDate.trimmed().isEmpty()) {
        out.fore = BilledColour;
        out.billed = true;
    } else if (IsCashBasisFlag(cells.cashFlag) && !settings.disableCash) {
        out.fore = CashBasisColour;
    }
    if (settings.showWithClearance && cells.hasClearanceColumn && cells.clearance.toUpper() == u"YES") {
        out.fore = ClearanceColour;
        out.bold = true;
    }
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
    caption.chop(1);
    return caption;
}

bool SelectionFollowsColour(const QColor& fore)
{
    return !fore.isValid() || fore == CashBasisColour || fore == ClearanceColour || fore == BilledColour;
}

QString RecordCounterText(int row, int dataRows)
{
    return QString::number(row) + QStringLiteral("  out of  ") + QString::number(dataRows);
}

QString PatientNameText(const QString& last, const QString& first, const QString& middle)
{
    return last.trimmed() + QStringLiteral(", ") + first.trimmed() + u' ' + middle.trimmed();
}

AccountText AccountOf(const QString& hospNum, const QString& accountNumber, const QString& company)
{
    AccountText out;
    out.number = accountNumber.trimmed().isEmpty() ? hospNum.trimmed() : accountNumber.trimmed();
    out.company = out.number.trimmed() == hospNum.trimmed() ? QStringLiteral("PERSONAL") : company;
    return out;
}

} // namespace registration
