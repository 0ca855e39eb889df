/*
 * Stores, deletes, finds and loads the trauma pictures of a visit as rows of tbPatientImage, keyed
 * by visit number and view name. At a one-picture site the visit number alone selects the row when
 * storing, loading and deleting. Database and picture failures leave as exceptions for the caller
 * to show.
 */
#include "chart/clinical/trauma/TraumaPictures.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"

#include <QBuffer>

namespace chart {

// Encodes in memory and raises for a null image, so a caller never gets bytes that are no bitmap.
QByteArray BitmapFile(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "BMP"))
        throw db::DbError(QStringLiteral("The trauma picture cannot be written as a bitmap."));
    return bytes;
}

void StoreViewPicture(const TraumaVisit& visit, const QString& view, const QImage& image)
{
    // Encoded before the transaction opens, so a picture that cannot be written touches no row.
    const QByteArray picture = BitmapFile(image);
    // Called before the values are built, because they copy ServerDateTime as it stands then.
    foundation::GetServerDate();
    db::Connection& conn = foundation::Db();
    // The order must match both the SET list and the INSERT columns; the update only adds its two
    // keys at the end.
    const db::Params values{visit.idNum,
                            view,
                            visit.hospNum,
                            foundation::EmployeeCode(),
                            foundation::G().ServerDateTime,
                            QStringLiteral("image/jpg"),
                            100,
                            QStringLiteral("Photo"),
                            picture};
    db::TransactionGuard tx(conn);
    QString stored = view;
    if (visit.onePicturePerVisit) {
        const db::Recordset first = conn.open(
            QStringLiteral("SELECT TOP 1 FileName FROM patient_data..tbPatientImage WHERE IDNum = ?"), {visit.idNum});
        // A null name means the visit has no row yet, and the update is skipped.
        stored = first.IsEmpty() ? QString() : first.Text(QStringLiteral("FileName"));
    }
    int changed = 0;
    if (!stored.isNull()) {
        db::Params update = values;
        // The key is the old name while SET writes the new one, so at a one-picture site a row
        // named ER_side becomes ER_frontback when that view is stored.
        update << visit.idNum << stored;
        changed = conn.execute(QStringLiteral("UPDATE patient_data..tbPatientImage SET IDNum = ?, FileName = ?, "
                                              "HospNum = ?, DoctorID = ?, TransDate = ?, FileType = ?, FileSize = ?, "
                                              "imgnote = ?, PatImage = ? WHERE IDNum = ? AND FileName = ?"),
                               update);
    }
    // No row matched, so the same values go in as a new row.
    if (changed == 0)
        conn.execute(QStringLiteral("INSERT INTO patient_data..tbPatientImage (IDNum, FileName, HospNum, DoctorID, "
                                    "TransDate, FileType, FileSize, imgnote, PatImage) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
    db::ReachSaveProbe("commit");
    tx.Commit();
}

void DeleteStoredView(const TraumaVisit& visit, const QString& view)
{
    if (visit.onePicturePerVisit)
        foundation::Db().execute(QStringLiteral("DELETE FROM patient_data..tbPatientImage WHERE IDNum = ?"),
                                 {visit.idNum});
    else
        foundation::Db().execute(
            QStringLiteral("DELETE FROM patient_data..tbPatientImage WHERE IDNum = ? and FileName = ?"),
            {visit.idNum, view});
}

std::optional<QImage> LoadStoredView(const TraumaVisit& visit, const QString& view)
{
    const db::Recordset rs =
        visit.onePicturePerVisit
            ? foundation::Db().open(QStringLiteral("SELECT TOP 1 PatImage, FileName FROM patient_data.dbo.tbPatientImage "
                                                   "WHERE IDnum = ?"),
                                    {visit.idNum})
            : foundation::Db().open(QStringLiteral("SELECT PatImage, FileName FROM patient_data.dbo.tbPatientImage "
                                                   "WHERE IDnum = ? and FileName = ?"),
                                    {visit.idNum, view});
    if (rs.IsEmpty())
        return std::nullopt;
    QImage image;
    // No format is given, so Qt recognises it from the bytes and FileType plays no part. Empty
    // bytes also end in the exception.
    if (!image.loadFromData(rs.Value(QStringLiteral("PatImage")).toByteArray()))
        throw db::DbError(QStringLiteral("The stored trauma picture %1 of %2 is no picture.").arg(view, visit.idNum));
    return image;
}

// The condition on patimg.FileName drops the rows the outer join fills with nulls, so both the
// visit row and the picture row must exist. The view name counts here even at a one-picture site.
bool StoredViewExists(const QString& idNum, const QString& view)
{
    return !foundation::Db()
                .open(QStringLiteral("SELECT 1 AS Found FROM Patient_Data..tboutpatient pm "
                                     "LEFT OUTER JOIN Patient_Data..tbPatientImage patimg on patimg.IDNum = pm.idnum "
                                     "WHERE pm.IDNum = ? and patimg.FileName = ?"),
                      {idNum, view})
                .IsEmpty();
}

} // namespace chart
