/*
 * Holds what a program sets on an opened report until it is rendered: texts, parameter values,
 * pictures, section heights and which subreports to show. The loaded definition stays constant and
 * shared, while one ReportBody for the report and one for each subreport keeps the values given
 * against it. A value is converted to its field's type on the way in, so a bad one raises
 * ReportError at the call that gave it, and defaults are converted on reading. Pictures and
 * heights are kept in maps by section number, where a missing entry means nothing was set.
 */
#include "reports/Report.h"

#include "reports/ReportError.h"
#include "text/Convert.h"

#include <QFileInfo>

namespace reports {

namespace {

const char* TypeName(ParamType t)
{
    switch (t) {
    case ParamType::Number:
        return "a number";
    case ParamType::Date:
        return "a date";
    case ParamType::DateTime:
        return "a date and time";
    case ParamType::Boolean:
        return "true or false";
    case ParamType::Text:
        break;
    }
    return "a text";
}

bool IsDateValue(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// The value as the field's type; nullopt when it cannot be one. Null and empty text stay null.
std::optional<QVariant> Convert(const QVariant& v, ParamType type)
{
    // Text fields are settled first because they take what the other types refuse: blank text
    // stays as it is, and dates are written out by the program's own formatters instead of
    // QVariant's.
    if (type == ParamType::Text) {
        if (v.typeId() == QMetaType::QDate)
            return QVariant(text::FormatDate(v.toDate()));
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(text::FormatDateTime(v.toDateTime()));
        return QVariant(v.isNull() ? QString() : v.toString());
    }
    // The empty QVariant returned here is a success, a field given as null, and differs from
    // nullopt, which means the value was refused.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return QVariant();
    switch (type) {
    case ParamType::Number: {
        if (v.typeId() == QMetaType::QString) {
            if (const auto n = text::StrictNumber(v.toString()))
                return QVariant(*n);
            return std::nullopt;
        }
        bool ok = false;
        const double n = v.toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    case ParamType::Date:
    case ParamType::DateTime: {
        // Each source is brought to a QDateTime first. A plain date given to a date-and-time field
        // becomes midnight, and 14:30 on a day given to a date field keeps only the day. A number
        // matches no branch, so dt stays invalid and the value is refused.
        QDateTime dt;
        if (v.typeId() == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (v.typeId() == QMetaType::QString)
            dt = text::ParseDateTime(v.toString());
        if (!dt.isValid())
            return std::nullopt;
        return type == ParamType::Date ? QVariant(dt.date()) : QVariant(dt);
    }
    case ParamType::Boolean:
        // Dates are turned away before ToFlag is asked, so a date never counts as true or false.
        if (IsDateValue(v))
            return std::nullopt;
        if (const auto b = text::ToFlag(v))
            return QVariant(*b);
        return std::nullopt;
    case ParamType::Text:
        break;
    }
    return std::nullopt;
}

void CheckSection(const QString& file, int section)
{
    if (section != 1 && section != 2)
        throw ReportError(
            file, QStringLiteral("section ") + QString::number(section) + QStringLiteral(" cannot hold a picture."));
}

} // namespace

// One slot per field, all starting as nullopt, which ParameterValue reads as not given.
ReportBody::ReportBody(const BodyDefinition* definition, QString file, QString name)
    : m_def(definition)
    , m_file(std::move(file))
    , m_name(std::move(name))
    , m_values(definition->parameters.size())
{}

void ReportBody::SetParameterValue(int index, const QVariant& value)
{
    // The index counts from 0 but the message counts from 1, so index 2 is reported as field 3.
    if (index < 0 || index >= ParameterCount())
        throw ReportError(m_file, QStringLiteral("has no parameter field ") + QString::number(index + 1) + u'.');
    const ParameterField& field = m_def->parameters.at(index);
    const auto converted = Convert(value, field.type);
    // Throwing before the store leaves the field's earlier value in place.
    if (!converted)
        throw ReportError(m_file,
                          QStringLiteral("parameter \"") + field.name + QStringLiteral("\" cannot take the value \"") +
                              value.toString() + QStringLiteral("\" (") + QString::fromLatin1(TypeName(field.type)) +
                              QStringLiteral(" is expected)."));
    m_values[index] = *converted;
}

std::optional<QVariant> ReportBody::ParameterValue(int index) const
{
    if (index < 0 || index >= ParameterCount())
        return std::nullopt;
    // This tests whether a value was given, not whether it is null: a field set to null returns
    // that null and its default is not used.
    if (m_values.at(index))
        return m_values.at(index);
    const ParameterField& field = m_def->parameters.at(index);
    // A default that does not convert to the field's type comes back as nullopt, as if there were
    // none.
    if (field.hasDefault)
        return Convert(field.defaultValue, field.type);
    return std::nullopt;
}

// The bodies keep plain pointers into the definition, so m_def must be declared before m_main, to
// be set first, and must live as long as they do.
Report::Report(std::shared_ptr<const ReportDefinition> def)
    : m_def(std::move(def))
    , m_main(m_def.get(), m_def->file, QString())
{
    m_subreports.reserve(m_def->subreports.size());
    // The binding has to be a reference: &body must point into the definition, not at a copy that
    // ends with the loop step.
    for (const auto& [name, body] : m_def->subreports)
        m_subreports.emplace_back(&body, m_def->file, name);
}

std::shared_ptr<Report> Report::Open(const QString& file)
{
    auto def = std::make_shared<const ReportDefinition>(LoadDefinition(file));
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<Report>(new Report(std::move(def)));
}

std::shared_ptr<Report> Report::Blank()
{
    return std::shared_ptr<Report>(new Report(std::make_shared<const ReportDefinition>()));
}

void Report::SetText(int index, const QString& text)
{
    if (index == 1)
        m_text1 = text;
    else if (index == 2)
        m_text2 = text;
    else
        throw ReportError(File(), QStringLiteral("has no report text ") + QString::number(index) + u'.');
}

QString Report::Text(int index) const
{
    return index == 1 ? m_text1 : index == 2 ? m_text2 : QString();
}

PictureObject& Report::AddPicture(int section, const QString& file, int left, int top)
{
    QImage image;
    if (!image.load(file))
        throw ReportError(QStringLiteral("Picture file ") + file + QStringLiteral(" cannot be read."));
    // The section is checked in this call, after the load, so an unreadable file is reported
    // before a wrong section.
    PictureObject& picture = AddPicture(section, image, left, top);
    picture.file = file;
    return picture;
}

PictureObject& Report::AddPicture(int section, const QImage& image, int left, int top)
{
    CheckSection(File(), section);
    if (image.isNull())
        throw ReportError(QStringLiteral("The picture for section %1 is empty.").arg(section));
    PictureObject picture;
    picture.image = image;
    picture.left = left;
    picture.top = top;
    // Until told otherwise the object takes the picture's own size at the screen's 96 dpi.
    picture.width = picture.image.width() * 15;
    // An inch is 1440 twips, and 1440 / 96 = 15: a picture of 200 by 100 pixels becomes 3000 by
    // 1500 twips.
    picture.height = picture.image.height() * 15;
    QVector<PictureObject>& list = m_pictures[section];
    list.push_back(picture);
    // The caller may resize or move the picture through this reference, but only until the next
    // one is added to the same section, which can move the list in memory.
    return list.last();
}

const QVector<PictureObject>& Report::Pictures(int section) const
{
    // Gives sections without pictures something lasting to refer to.
    static const QVector<PictureObject> none;
    const auto it = m_pictures.find(section);
    return it == m_pictures.end() ? none : it->second;
}

void Report::SetSectionHeight(int section, int twips)
{
    CheckSection(File(), section);
    m_sectionHeights[section] = twips;
}

int Report::SectionHeight(int section) const
{
    const auto it = m_sectionHeights.find(section);
    return it == m_sectionHeights.end() ? -1 : it->second;
}

ReportBody& Report::OpenSubreport(const QString& name)
{
    // The list is filled only in the constructor, so the reference returned stays good for the
    // life of the report.
    for (ReportBody& sub : m_subreports) {
        if (sub.Name().compare(name, Qt::CaseInsensitive) == 0) {
            sub.MarkOpened();
            return sub;
        }
    }
    if (IsBlank())
        throw ReportError(QStringLiteral("No report is open, so its subreport \"") + name +
                          QStringLiteral("\" cannot be opened."));
    throw ReportError(File(), QStringLiteral("has no subreport \"") + name + QStringLiteral("\"."));
}

// Looks up without marking the subreport as opened, and answers a missing name with null where
// OpenSubreport throws.
const ReportBody* Report::Subreport(const QString& name) const
{
    for (const ReportBody& sub : m_subreports) {
        if (sub.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &sub;
    }
    return nullptr;
}

QVector<const ReportBody*> Report::Subreports() const
{
    QVector<const ReportBody*> list;
    for (const ReportBody& sub : m_subreports)
        list.push_back(&sub);
    return list;
}

} // namespace reports
