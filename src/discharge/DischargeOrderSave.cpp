/*
 * Writes a patient's discharge order, with its professional fees and diagnoses, and sends or
 * revokes the notice that goes to billing. Each of the three writes opens a transaction guard
 * first and commits last, so a return or an exception on the way leaves nothing written. The
 * summary functions build the notice's texts from the same order object that fills the tables, so
 * rows and texts must be selected alike. The additional ER fee is the one step that may fail
 * alone: it runs in a savepoint and its reason travels back in the result. The two reads at the
 * end concern discharge instructions, and the writes do not consult them.
 */
#include "discharge/DischargeOrderSave.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Saves.h"
#include "db/Savepoint.h"
#include "discharge/DoctorRoles.h"
#include "text/Convert.h"

#include <QStringList>

namespace discharge {

namespace {

const QString kSentElsewhere =
    QStringLiteral("Sorry, transaction will not proceed. The discharge order was sent to billing from another "
                   "workstation. Please open it again.");

// An invalid moment becomes a null that still carries the date-time type, so the parameter is
// bound as a typed NULL.
QVariant DateOrNull(const QDateTime& when)
{
    return when.isValid() ? QVariant(when) : QVariant(QMetaType::fromType<QDateTime>());
}

// Empty stands both for no notice and for a blank status. The trimming matters because the result
// is compared with openedStatus, which is trimmed too.
QString StoredStatus(db::Connection& conn, const QString& idNum)
{
    const db::Recordset rs = conn.callProc(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {idNum});
    return rs.IsEmpty() ? QString() : text::TrimBlanks(rs.Text(QStringLiteral("RecordStatus")));
}

// An order that billing has (or another workstation sent) since the window read it.
bool SentMeanwhile(const QString& opened, const QString& now)
{
    // Opened "S" and now "F" is refused. Opened "F" and still "F" passes, so a window that read
    // the order as sent may write it again. Opened "" and now "S" passes too: a preliminary save
    // elsewhere does not block.
    return now != opened && (now == u"F" || now == u"P" || now == u"Y");
}

// WriteFees and FeeSummary both walk this list, which keeps the stored fees and the notice's text
// on the same grids. A grid left out here also keeps its stored rows, since the delete goes by
// case type.
std::vector<FeeGrid> GridsWritten(const DischargeOrder& order)
{
    if (order.hideCaseRateOptions)
        return {FeeGrid::Other};
    return {FeeGrid::Case1, FeeGrid::Case2, FeeGrid::Other};
}

// Replaces the stored fees one grid at a time. It needs the caller's transaction, because between
// the delete and the inserts the fees are gone.
void WriteFees(db::Connection& conn, const DischargeOrder& order)
{
    for (FeeGrid grid : GridsWritten(order)) {
        const QString caseType = CaseTypeOf(grid);
        // COALESCE makes a stored NULL case type count as ''; a plain equality would never match
        // such rows.
        conn.execute(QStringLiteral("DELETE FROM STATION..tbNurseProfFees WHERE IDNUM = ? AND COALESCE(CASETYPE, '') = ?"),
                     {order.idNum, caseType});
        const auto& rows = order.fees.Rows(grid);
        // Row 0 is passed over, and r itself becomes ORDERNUMBER. Rows without a code leave gaps:
        // with rows 1 and 3 filled, the numbers stored are 1 and 3.
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const FeeRow& row = rows[r];
            if (row.code.isEmpty())
                continue;
            // "1,500.00" loses its comma and is read as 1500. A blank amount is stored as NULL,
            // which keeps it distinct from an entered zero.
            const QString amount = QString(row.amount).remove(u',').trimmed();
            const QVariant pf = amount.isEmpty() ? QVariant(QMetaType::fromType<double>()) : QVariant(text::Val(amount));
            const QVariant roleId = order.qarv && grid == FeeGrid::Other ? QVariant(GetRoleID(conn, row.role))
                                                                        : QVariant(QMetaType::fromType<QString>());
            conn.execute(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNUM, DOCTORID, DOCTORNAME, PF, "
                                        "ORDERNUMBER, CASETYPE, RoleID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {order.idNum, row.code, row.name, pf, static_cast<int>(r), caseType, roleId});
        }
    }
}

// Fills two tables from the same grid rows: the first takes rows with an ICD code, the second rows
// with an ICD or an RVS code. Both are emptied first, so an order without diagnoses clears what
// was stored.
void WriteDiagnoses(db::Connection& conn, const DischargeOrder& order)
{
    const DiagnosisRows& dx = order.diagnoses;
    conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM = ?"), {order.idNum});
    // Counts the rows written, not the grid's rows. If row 1 has no ICD code and row 2 has one,
    // row 2 is stored as number 1 and as the primary diagnosis.
    int counter = 1;
    for (int r = 1; r < dx.Rows(); ++r) {
        const QString icd = dx.Cell(r, kDxIcd);
        if (icd.isEmpty())
            continue;
        conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER, "
                                    "PRIMARYDIAGNOSIS) VALUES (?, ?, ?, ?)"),
                     {order.idNum, icd, counter, counter == 1 ? QStringLiteral("Y") : QStringLiteral("N")});
        ++counter;
    }
    conn.execute(QStringLiteral("DELETE FROM STATION..tbPxICDRVS WHERE IDNUM = ?"), {order.idNum});
    for (int r = 1; r < dx.Rows(); ++r) {
        const QString icd = dx.Cell(r, kDxIcd);
        const QString rvs = dx.Cell(r, kDxRvs);
        if (icd.isEmpty() && rvs.isEmpty())
            continue;
        const CaseTag tag = dx.Tag(r);
        const QString caseType = tag == CaseTag::First    ? QStringLiteral("1")
                                 : tag == CaseTag::Second ? QStringLiteral("2")
                                                          : QString();
        QString icdText;
        QString rvsText;
        // Outside QARV the description column changes its meaning: on a row with an RVS code it
        // holds the procedure's text, and the diagnosis text is in kDxIcdText. Without an RVS code
        // it holds the diagnosis.
        if (order.qarv) {
            icdText = dx.Cell(r, kDxDescription);
            rvsText = dx.Cell(r, kDxRuv);
        } else {
            icdText = rvs.isEmpty() ? dx.Cell(r, kDxDescription) : dx.Cell(r, kDxIcdText);
            rvsText = rvs.isEmpty() ? QString() : dx.Cell(r, kDxDescription);
        }
        conn.execute(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM, CASETYPE, RVS, ICD, ICDDescription, "
                                    "RVSDescription) VALUES (?, ?, ?, ?, ?, ?)"),
                     {order.idNum, caseType, rvs, icd, icdText, rvsText});
    }
}

// The additional ER fee inside a savepoint: a failure takes back the fee alone and its reason
// goes back to the caller.
QString PostAdditionalERFee(db::Connection& conn, const QString& idNum)
{
    // Made outside the try, so a failure to set the savepoint goes to the caller and ends the
    // whole write. An empty return means the fee was posted.
    db::Savepoint savepoint(conn, "AdditionalERFee");
    try {
        conn.callProc(QStringLiteral("STATION..AddAdditionalERFee"), {idNum});
        db::ReachSaveProbe("erfee");
        savepoint.Release();
        return QString();
    } catch (const std::exception& e) {
        if (!savepoint.RollBack())
            throw; // the whole save is lost: the reason is this error's
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        return dbError ? db::ReasonOf(*dbError) : QString::fromUtf8(e.what());
    }
}

} // namespace

QString OperationSummary(const DischargeOrder& order, OrderWrite kind)
{
    if (order.qarv) {
        // Without an operation, a send states "NONE" while a preliminary save leaves the text
        // empty.
        if (order.withOperation)
            return order.operationText;
        return kind == OrderWrite::Send ? QStringLiteral("NONE") : QString();
    }
    QStringList parts;
    const DiagnosisRows& dx = order.diagnoses;
    // A row with description "Repair" and RVS "100" gives "Repair(100)"; several are joined with
    // "; ". Rows without an RVS code are left out.
    for (int r = 1; r < dx.Rows(); ++r) {
        const QString rvs = dx.Cell(r, kDxRvs);
        if (!rvs.isEmpty())
            parts << dx.Cell(r, kDxDescription) + u'(' + rvs + u')';
    }
    return parts.join(QStringLiteral("; "));
}

// Coded diagnoses replace the free text altogether. Rows with only an RVS code are skipped, and a
// row with both codes takes its text from kDxIcdText.
QString DiagnosisSummary(const DischargeOrder& order)
{
    if (!order.icdDischarge)
        return order.medDiagnosis;
    QStringList parts;
    const DiagnosisRows& dx = order.diagnoses;
    for (int r = 1; r < dx.Rows(); ++r) {
        if (dx.Cell(r, kDxIcd).isEmpty())
            continue;
        parts << (dx.Cell(r, kDxRvs).isEmpty() ? dx.Cell(r, kDxDescription) : dx.Cell(r, kDxIcdText));
    }
    return parts.join(QStringLiteral("; "));
}

// Skips the same rows as WriteFees, but gives each amount as typed, commas included. The role is
// added under the same condition that makes WriteFees store a RoleID.
QString FeeSummary(const DischargeOrder& order)
{
    QStringList lines;
    for (FeeGrid grid : GridsWritten(order)) {
        const auto& rows = order.fees.Rows(grid);
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const FeeRow& row = rows[r];
            if (row.code.isEmpty())
                continue;
            if (order.qarv && grid == FeeGrid::Other)
                lines << row.name + QStringLiteral("   ") + row.amount + QStringLiteral("   (") + row.role + u')';
            else
                lines << row.name + QString(15, u' ') + row.amount;
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

OrderWriteResult WriteDischargeOrder(db::Connection& conn,
                                     const DischargeOrder& order,
                                     OrderWrite kind,
                                     const QString& userId,
                                     const QDateTime& serverNow)
{
    OrderWriteResult result;
    db::TransactionGuard tx(conn);
    // The status is read inside the transaction and ahead of the first delete, so a refusal has
    // nothing of its own to undo.
    if (SentMeanwhile(order.openedStatus, StoredStatus(conn, order.idNum))) {
        result.refusal = kSentElsewhere;
        return result; // rolled back: nothing was written
    }
    const bool send = kind == OrderWrite::Send;
    // Fees and diagnoses are written to different tables, so both branches store the same rows;
    // only the sequence of steps and probes differs.
    if (send) {
        if (order.icdDischarge) {
            WriteDiagnoses(conn, order);
            db::ReachSaveProbe("diagnoses");
        }
        WriteFees(conn, order);
        db::ReachSaveProbe("fees");
    } else {
        WriteFees(conn, order);
        db::ReachSaveProbe("fees");
        if (order.icdDischarge) {
            WriteDiagnoses(conn, order);
            db::ReachSaveProbe("diagnoses");
        }
    }
    // The values go by position, so their order must match the procedure's parameters. The
    // fourteenth is always NULL here and holds the place before the automatic order time flag.
    conn.callProc(QStringLiteral("STATION..Nurse_SendDcrNotice"),
                  {order.idNum,
                   userId,
                   serverNow,
                   DateOrNull(order.ordered),
                   DateOrNull(order.billUpTo),
                   DateOrNull(order.operation),
                   DiagnosisSummary(order),
                   OperationSummary(order, kind),
                   FeeSummary(order),
                   order.remarks,
                   send ? QStringLiteral("F") : QStringLiteral("S"),
                   text::TrimBlanks(order.pName),
                   order.patientKind,
                   QVariant(QMetaType::fromType<QString>()),
                   order.autoOrderTime ? 1 : 0});
    db::ReachSaveProbe("notice");
    if (send && order.storeChecklist) {
        // The stored items are removed even when none is done now, so an item unmarked since the
        // last send does not linger.
        conn.execute(QStringLiteral("DELETE FROM STATION..tbNurse_BillingCheckList WHERE IDNum = ?"), {order.idNum});
        for (const ChecklistItem& item : order.checklist) {
            // Only items with status 2 get a row; pending and unmarked ones are known by having
            // none.
            if (text::Val(item.status.trimmed()) != 2)
                continue;
            conn.callProc(QStringLiteral("STATION..sp_Nurse_Save_Patient_BillingCheckList"),
                          {order.idNum,
                           static_cast<int>(text::Val(item.number.trimmed())),
                           text::TrimBlanks(userId)});
        }
    }
    // Must stay before the commit, as the savepoint lives inside this transaction. A fee that
    // fails leaves its reason in the result and the order still commits.
    if (send && order.postAdditionalFee)
        result.feeNotPosted = PostAdditionalERFee(conn, order.idNum);
    db::ReachSaveProbe("commit");
    tx.Commit();
    return result;
}

// Takes the notice's three texts ready-made and writes no fee or diagnosis rows. It refuses
// nothing, so `refusal` stays empty.
OrderWriteResult SendPlainOrder(db::Connection& conn, const PlainOrder& order, const QString& userId,
                                const QDateTime& serverNow)
{
    OrderWriteResult result;
    db::TransactionGuard tx(conn);
    conn.callProc(QStringLiteral("STATION..Nurse_SendDcrNotice"),
                  {order.idNum,
                   userId,
                   serverNow,
                   DateOrNull(order.ordered),
                   DateOrNull(order.billUpTo),
                   DateOrNull(order.operation),
                   order.medDiagnosis,
                   order.operationText,
                   order.medicalFees,
                   order.remarks,
                   QStringLiteral("F"),
                   text::TrimBlanks(order.pName),
                   order.patientKind});
    db::ReachSaveProbe("notice");
    if (order.postAdditionalFee)
        result.feeNotPosted = PostAdditionalERFee(conn, order.idNum);
    tx.Commit();
    return result;
}

void RevokeDischargeOrder(db::Connection& conn,
                          const QString& idNum,
                          const QString& userId,
                          const QString& reason,
                          const RevokeOptions& options)
{
    db::TransactionGuard tx(conn);
    // retainData overrides the two other options. When data is dropped, fees go for all case types
    // at once, unlike the grid-by-grid delete in WriteFees.
    if (!options.retainData) {
        if (options.caseRateOrder)
            conn.execute(QStringLiteral("DELETE FROM STATION..tbNurseProfFees WHERE IDNUM = ?"), {idNum});
        if (options.icdDischarge) {
            conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM = ?"), {idNum});
            conn.execute(QStringLiteral("DELETE FROM STATION..tbPxICDRVS WHERE IDNUM = ?"), {idNum});
        }
        db::ReachSaveProbe("deleted");
    }
    // Runs whether or not the data was kept. If it raises, the deletes above are rolled back with
    // it.
    conn.callProc(QStringLiteral("BILLING..sp_Billing_RevokeHBPS"), {text::TrimBlanks(idNum), userId, reason});
    db::ReachSaveProbe("revoked");
    tx.Commit();
}

bool LoadDcrInstructionsRule(db::Connection& conn)
{
    try {
        const db::Recordset rs =
            conn.open(QStringLiteral("SELECT RequireDcrInstructionsBeforeClearance FROM STATION..tbNursing_Settings"));
        // Only the first settings row counts; no row, NULL and 0 all mean the rule is off.
        return !rs.IsEmpty() && !rs.Value(0).isNull() && rs.Value(0).toInt() != 0;
    } catch (const std::exception&) {
        return false; // an unreadable rule is not a rule
    }
}

bool HasCompleteDischargeInstructions(db::Connection& conn, const QString& idNum)
{
    const db::Recordset rs = conn.open(
        QStringLiteral("SELECT Instructions, Medications FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ?"),
        {idNum});
    // Columns are read by position: 0 is Instructions, 1 is Medications. Blank instructions fail
    // the check whatever medicines exist; after that, either the text or a single medication row
    // is enough.
    if (rs.IsEmpty() || rs.Text(0).trimmed().isEmpty())
        return false;
    if (!rs.Text(1).trimmed().isEmpty())
        return true;
    return !conn.open(QStringLiteral("SELECT TOP 1 1 FROM STATION..tbNurseDischargeMedications WHERE IDNum = ?"),
                      {idNum})
                .IsEmpty();
}

} // namespace discharge
