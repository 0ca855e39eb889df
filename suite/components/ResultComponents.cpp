/*
 * Lists the finished examinations of a visit and sends laboratory results to the report output.
 * NurseResults turns the requested kind into either the laboratory query or a radiology query, and
 * both reshape the rows in memory and return them under the field names the list expects.
 * LabResultViewer works from fields its caller sets beforehand: it checks them, passes them to the
 * report output and, for an emergency-room panic value, then stamps the result rows. The two
 * creators at the end hand these classes out behind the common component interface.
 */
#include "suite/components/ResultComponents.h"

#include "components/SiblingComponents.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/Convert.h"
#include "text/RichText.h"

#include <QDateTime>
#include <QStringList>

#include <stdexcept>
#include <utility>

namespace suite {

namespace {

// A date-time value of a list row as the list shows it; null stays null, and text that is no
// date-time stays as it is.
QVariant DateText(const QVariant& value)
{
    if (value.isNull())
        return QVariant();
    // The stored form read field by field: no date-time is built for each row of a list.
    if (value.typeId() == QMetaType::QString) {
        // Text that is not in the stored form falls through to the general parser below, so this
        // is a shortcut and not the only accepted format.
        if (const auto stored = text::ReadStoredDateTime(value.toString()))
            return QVariant(text::FormatDateTime(*stored));
    }
    // A plain date counts as midnight of that day; a value of another type goes through its text
    // form.
    const QDateTime when = value.typeId() == QMetaType::QDateTime ? value.toDateTime()
                           : value.typeId() == QMetaType::QDate   ? QDateTime(value.toDate(), QTime(0, 0))
                                                                  : text::ParseDateTime(value.toString());
    return when.isValid() ? QVariant(text::FormatDateTime(when)) : QVariant(value.toString());
}

// Maps a result kind to the RevenueID that RadiologyList filters on. The comparison is exact, so
// the caller trims first, and an empty answer means the kind is no radiology section.
QString Section(const QString& kind)
{
    if (kind == components::clsResults::Xray)
        return QStringLiteral("XR");
    if (kind == components::clsResults::Ultrasound)
        return QStringLiteral("US");
    if (kind == components::clsResults::CT)
        return QStringLiteral("CT");
    return QString();
}

db::Recordset RadiologyList(db::Connection& connection, const QString& admissionNumber, const QString& section)
{
    static const QStringList fields{QStringLiteral("TRANS. NO"),     QStringLiteral("EXAM. NAME"),
                                    QStringLiteral("TRANS. DATE"),   QStringLiteral("RESULT DATE"),
                                    QStringLiteral("DR. LASTNAME"),  QStringLiteral("DR. FIRSTNAME"),
                                    QStringLiteral("Dr. MiddleName"), QStringLiteral("Interpretation")};
    // Each result table is joined only for its own RevenueID, so a request number that also occurs
    // in another section's table cannot bring in that section's text. COALESCE then picks the one
    // interpretation that can be present. The eight selected columns must keep the order of the
    // eight field names, because the rows are matched to them by position.
    db::Recordset rs = connection.open(
        QStringLiteral("SELECT m.RequestNum, m.ExamName, m.TransDate, m.ResultDate, m.DrLastName, m.DrFirstName, "
                       "m.DrMiddleName, COALESCE(x.Interpretation, u.Interpretation, c.Interpretation) AS Interp "
                       "FROM RADIOLOGY..tbRadioResultMaster m "
                       "LEFT JOIN RADIOLOGY..tbXRResult x ON m.RevenueID = 'XR' AND x.Requestnum = m.RequestNum "
                       "LEFT JOIN RADIOLOGY..tbUlResult u ON m.RevenueID = 'US' AND u.Requestnum = m.RequestNum "
                       "LEFT JOIN RADIOLOGY..tbCTResult c ON m.RevenueID = 'CT' AND c.Requestnum = m.RequestNum "
                       "WHERE m.IDNum = ? AND m.RevenueID = ? AND m.ResultDate IS NOT NULL "
                       "ORDER BY m.ResultDate, m.RequestNum"),
        {admissionNumber, section});
    // The rows are read in the list's order of fields: each is reshaped where it stands.
    QVector<QVariantList> rows = rs.TakeRows();
    for (QVariantList& row : rows) {
        row[2] = DateText(row.at(2));
        row[3] = DateText(row.at(3));
        // A missing interpretation stays null; a present one is reduced from rich text to plain
        // text for the list.
        if (!row.at(7).isNull())
            row[7] = text::RichTextPlain(row.at(7).toString());
    }
    return db::Recordset(fields, std::move(rows));
}

db::Recordset LaboratoryList(db::Connection& connection, const QString& admissionNumber)
{
    static const QStringList fields{QStringLiteral("RequestNum"), QStringLiteral("Resultdate"),
                                    QStringLiteral("LabExamID"),  QStringLiteral("LabExam"),
                                    QStringLiteral("SectionName"), QStringLiteral("Reference")};
    // Only verified results are listed. The RecordStatus test names NULL separately because in SQL
    // NULL <> 'R' is not true, and rows without a status would otherwise drop out. A section with
    // no entry in tbLabSection shows its own ID. Sorting is done here on the stored date, before
    // DateText turns column 1 into display text.
    db::Recordset rs = connection.open(
        QStringLiteral("SELECT l.RequestNum, l.Resultdate, l.LabExamID, l.Exam, COALESCE(s.SectionName, l.Section) "
                       "AS SectionName, l.ReferenceNum FROM LABORATORY..tbLabResults l "
                       "LEFT JOIN LABORATORY..tbLabSection s ON s.SectionID = l.Section "
                       "WHERE l.IDNum = ? AND l.VerifiedDate IS NOT NULL AND "
                       "(l.RecordStatus IS NULL OR l.RecordStatus <> 'R') ORDER BY l.Resultdate, l.ResultID"),
        {admissionNumber});
    QVector<QVariantList> rows = rs.TakeRows();
    for (QVariantList& row : rows)
        row[1] = DateText(row.at(1));
    return db::Recordset(fields, std::move(rows));
}

class NurseResults final : public components::clsResults
{
public:
    void Class_Terminate() override { m_terminated = true; }
    bool Terminated() const override { return m_terminated; }

    db::Recordset GetResults(db::Connection& connection, const QString& admissionNumber, const QString& kind) override
    {
        // Once Class_Terminate has run, the object refuses further lists; nothing sets the flag
        // back.
        if (m_terminated)
            throw std::runtime_error("The result list component was released.");
        const QString k = kind.trimmed();
        if (k == Laboratory)
            return LaboratoryList(connection, admissionNumber);
        const QString section = Section(k);
        // An unknown kind is not an error: the caller gets a recordset without fields or rows.
        if (section.isEmpty())
            return db::Recordset({}, {});
        return RadiologyList(connection, admissionNumber, section);
    }

private:
    bool m_terminated = false;
};

class LabResultViewer final : public components::Labresultviewer
{
public:
    void Show_Results() override
    {
        if (!SQLConnection)
            throw std::runtime_error("Object variable or With block variable not set");
        const QString request = RequestNum.trimmed();
        const QString slip = CSNumber.trimmed();
        // Either a request number or a charge slip is enough; only when both are blank is there
        // nothing to report.
        if (request.isEmpty() && slip.isEmpty())
            throw std::runtime_error("No laboratory result was chosen.");
        const components::LabReportOutput& output = components::GetLabReportOutput();
        if (!output)
            throw std::runtime_error("The report printing is not ready.");
        // The values are passed by position, so their order is a contract with the report.
        // ViewMode 1 selects the "verified" wording in both the last value and the title; any
        // other mode gives the plain laboratory wording.
        output(QStringLiteral("LabResultViewer.rpt"),
               {IdNumber.trimmed(), slip, request, HospitalNumber.trimmed(), PatientName, Age, Sex,
                RoomNumber.trimmed(), Status, UserID.trimmed(), StationID.trimmed(),
                ViewMode == 1 ? QStringLiteral("VERIFIED RESULT") : QStringLiteral("LABORATORY RESULT")},
               ViewMode == 1 ? QStringLiteral("Verified Laboratory Result") : QStringLiteral("Laboratory Result"),
               AutoPrint);
        // A panic value shown to the ER is opened: the alert no longer waits for it.
        if (ERPanicValuePrint && !request.isEmpty()) {
            // This runs after the output call, so an output that throws leaves the panic value
            // unstamped. The test for a NULL ERPanicPrintDate keeps the first date and user when
            // the result is opened again. A viewer opened by charge slip alone stamps nothing, as
            // the update goes by request number.
            SQLConnection->execute(QStringLiteral("UPDATE LABORATORY..tbLabResults SET ERPanicPrintDate = GETDATE(), "
                                                  "ERPanicPrintBy = ? WHERE RequestNum = ? AND IsPanic = 1 AND "
                                                  "ERPanicPrintDate IS NULL"),
                                   {UserID.trimmed(), request});
        }
    }
};

} // namespace

std::unique_ptr<components::SiblingComponent> CreateNurseResultsComponent()
{
    return std::make_unique<NurseResults>();
}

std::unique_ptr<components::SiblingComponent> CreateLabResultViewer()
{
    return std::make_unique<LabResultViewer>();
}

} // namespace suite
