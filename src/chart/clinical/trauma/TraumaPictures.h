#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace chart {

// View names of the stored trauma pictures (compared without regard to case by the database).
inline const QString FrontBackView = QStringLiteral("ER_frontback");
inline const QString SideView = QStringLiteral("ER_side");

// The visit whose pictures are stored, and whether the site keeps one picture per visit (QZ).
struct TraumaVisit
{
    QString idNum;
    QString hospNum;
    bool onePicturePerVisit = false;
};

// The image as a Windows bitmap file, the form other programs read from PatImage.
QByteArray BitmapFile(const QImage& image);

// Stores the image as the visit's row of that view (at a one-picture site: over the visit's first
// row, which takes the view name), all columns written, in one transaction. Raises on failure;
// the row is then left as it was.
void StoreViewPicture(const TraumaVisit& visit, const QString& view, const QImage& image);
// Deletes the visit's row of that view (at a one-picture site: every row of the visit).
void DeleteStoredView(const TraumaVisit& visit, const QString& view);
// The stored picture of that view (at a one-picture site: the visit's first row, any view);
// nullopt when there is none. Raises when it cannot be read or is no picture.
std::optional<QImage> LoadStoredView(const TraumaVisit& visit, const QString& view);
// Whether the view is stored for a visit that has its ER or out-patient visit row.
bool StoredViewExists(const QString& idNum, const QString& view);

} // namespace chart
