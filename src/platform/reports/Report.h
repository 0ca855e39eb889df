#pragma once

#include "reports/ReportDefinition.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <QVector>

#include <map>
#include <memory>
#include <optional>

namespace reports {

// A picture object placed in a section, sized and placed in twips.
struct PictureObject
{
    QString file;
    QImage image;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The parameter values of a report or of one of its subreports.
class ReportBody
{
public:
    ReportBody(const BodyDefinition* definition, QString file, QString name);

    const BodyDefinition& Definition() const { return *m_def; }
    const QString& Name() const { return m_name; }
    int ParameterCount() const { return static_cast<int>(m_def->parameters.size()); }
    // Gives field `index` (from 0) its current value, converted to the field's type. A value the
    // field cannot take (a text that is no date for a date field) raises ReportError.
    void SetParameterValue(int index, const QVariant& value);
    // The value the program gave, or the field's default; nullopt when it has neither.
    std::optional<QVariant> ParameterValue(int index) const;
    // Whether the program opened this subreport (the report itself is always shown).
    bool Opened() const { return m_opened; }
    void MarkOpened() { m_opened = true; }

private:
    const BodyDefinition* m_def;
    QString m_file;
    QString m_name;
    QVector<std::optional<QVariant>> m_values;
    bool m_opened = false;
};

// An opened report file: the engine's report object. It holds the two report texts (the
// hospital's name and address), the parameter values, the pictures added to its sections and
// its subreports. Nothing is read from the database until it is rendered.
class Report
{
public:
    // Opens a report file (already resolved). Raises ReportError for a missing or bad file.
    static std::shared_ptr<Report> Open(const QString& file);
    // A report object with no file, standing in where none was opened.
    static std::shared_ptr<Report> Blank();

    bool IsBlank() const { return m_def->file.isEmpty(); }
    const QString& File() const { return m_def->file; }
    const ReportDefinition& Definition() const { return *m_def; }

    // The two report-level texts, index 1 and 2, shown as {Text1} and {Text2}.
    void SetText(int index, const QString& text);
    QString Text(int index) const;
    // The user who prints, named on the printed line at the foot of every page.
    void SetPrintedBy(const QString& name) { m_printedBy = name; }
    const QString& PrintedBy() const { return m_printedBy; }

    ReportBody& Main() { return m_main; }
    const ReportBody& Main() const { return m_main; }
    int ParameterCount() const { return m_main.ParameterCount(); }
    void SetParameterValue(int index, const QVariant& value) { m_main.SetParameterValue(index, value); }

    // Sections are numbered as the designer numbers them: 1 report header, 2 page header. Pictures
    // go into either; the section grows to its pictures unless given a height.
    PictureObject& AddPicture(int section, const QString& file, int left, int top);
    // The same for a picture held in memory; a null image raises ReportError.
    PictureObject& AddPicture(int section, const QImage& image, int left, int top);
    const QVector<PictureObject>& Pictures(int section) const;
    void SetSectionHeight(int section, int twips);
    int SectionHeight(int section) const; // -1 while the section sizes itself

    // Tables read through the program's own connection: logging one on asks for nothing.
    void LogOnTables() {}

    // The subreport of that name (case ignored), to be shown with the report. Raises ReportError
    // when there is none. A subreport the program never opens has no values of its own and is
    // left off the pages.
    ReportBody& OpenSubreport(const QString& name);
    const ReportBody* Subreport(const QString& name) const;
    // Subreports in the order the file lists them.
    QVector<const ReportBody*> Subreports() const;

private:
    explicit Report(std::shared_ptr<const ReportDefinition> def);

    std::shared_ptr<const ReportDefinition> m_def;
    QString m_text1;
    QString m_text2;
    QString m_printedBy;
    ReportBody m_main;
    std::vector<ReportBody> m_subreports;
    std::map<int, QVector<PictureObject>> m_pictures;
    std::map<int, int> m_sectionHeights;
};

} // namespace reports
