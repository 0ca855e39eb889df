#pragma once

#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <utility>

namespace reports {

// A report file as written in Reports/: a JSON document read by LoadDefinition. Nothing in it is
// executed except its one data source, with the parameter values bound to it.
enum class ParamType
{
    Text,
    Number,
    Date,
    DateTime,
    Boolean
};

struct ParameterField
{
    QString name;
    ParamType type = ParamType::Text;
    bool hasDefault = false;
    QVariant defaultValue; // used when the program gives the field no value
};

// One '?' of the statement, or one argument of the procedure: a parameter by position,
// optionally moved by whole days (an inclusive "to" date becomes an exclusive bound).
struct SourceArgument
{
    int parameter = -1;
    int addDays = 0;
};

struct DataSource
{
    enum class Kind
    {
        None,
        Statement,
        Procedure
    };
    Kind kind = Kind::None;
    QString text; // the SELECT statement, or the procedure's three-part name
    QVector<SourceArgument> arguments;
};

enum class CellFormat
{
    Text,
    Number,
    Money,
    Date,
    DateTime,
    Time
};

enum class LineStyle
{
    Title,
    Heading,
    Normal,
    Small
};

// A line of a report, page or subreport header or footer. {Name} is replaced by a report text
// (Text1, Text2), Title, PrintDate, Page, Pages or a parameter's value.
struct TextLine
{
    QString text;
    LineStyle style = LineStyle::Normal;
    Qt::Alignment align = Qt::AlignHCenter;
};

struct Column
{
    QString field;   // a column of the data source
    QString pattern; // or a text built of several: "{LastName}, {FirstName}"
    QString caption;
    double width = 1; // share of the line's width
    Qt::Alignment align = Qt::AlignLeft;
    CellFormat format = CellFormat::Text;
    int decimals = 0; // for Number
    // A text too wide for the column wraps onto more lines and its row grows to hold them;
    // otherwise it is cut with "...".
    bool canGrow = false;
};

// A footer line: a label ({count}, {value} of a group) and sums shown under their columns.
struct Totals
{
    bool present = false;
    QString label;
    QStringList sums;
};

struct Group
{
    QString field;
    // The column the groups come out in the order of ("sortBy"), when the printed value does not
    // sort as it should ("5 - 14" after "1 - 4", not after "45 - 59"); empty: the group's column.
    QString sortField;
    // Columns of the group's first row that its header may also name ("with"): a group by a
    // code can show the name that goes with it.
    QStringList headerColumns;
    QString header = QStringLiteral("{value}");
    Totals footer;
};

// A form is a report file with "sections" in place of "columns", header and footer lines:
//   "sections": [{"kind": "pageHeader" | "reportHeader" | "groupHeader" | "detail" | "groupFooter"
//                         | "reportFooter" | "pageFooter",
//                 "group": "Ward" (group sections), "height": 720,
//                 "when": {"field": "Sex", "equals": "F"} (or "parameter"; "notEquals"; "empty": bool),
//                 "fields": [{"field" | "parameter" | "text": ..., "left", "top", "width", "height",
//                             "size", "bold", "align", "format", "decimals", "canGrow"}],
//                 "boxes": [{"shape": "rectangle" | "line", "left", "top", "width", "height",
//                            "thickness"}],
//                 "charts": [{"x": date column, "y": number column, "left", "top", "width", "height"}]}]
// Several sections of one kind are shown one after the other, each where its condition holds.

// Where a section of a form stands. Page headers and footers are on every page; group headers and
// footers open and close each group; the detail is shown once per row.
enum class SectionKind
{
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    ReportFooter,
    PageFooter
};

// When a section is shown: a data column of the section's row, or a parameter, compared as text
// (case and trailing blanks ignored, as the server compares) or tested for being empty.
struct Condition
{
    enum class Test
    {
        Always,
        Equals,
        NotEquals,
        Empty,
        NotEmpty
    };
    Test test = Test::Always;
    QString field;      // a column of the data source, checked when the rows are read
    int parameter = -1; // or a parameter by position
    QString value;
};

// A text placed in a section. Positions are twips (1440 to the inch) from the section's top-left
// corner, inside the page margins.
struct FormField
{
    QString field; // one data column, shown in `format`
    QString text;  // or a text with {Name} references: columns, parameters, Text1, Text2, Title,
                   // PrintDate, Page, Pages (a parameter alone is the text "{Name}")
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    double size = 8; // points
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
    CellFormat format = CellFormat::Text;
    int decimals = 0;
    // A text too long for its box wraps onto more lines and the section grows to hold them;
    // otherwise it is cut at the box's right edge.
    bool canGrow = false;
};

// A rectangle's outline, or a line (a box with no height or no width), in twips like a field.
struct FormBox
{
    enum class Shape
    {
        Rectangle,
        Line
    };
    Shape shape = Shape::Rectangle;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int thickness = 20; // one point
};

// A line chart of one number column by one date column over every row of the report, drawn
// in a box of the section (twips like a field): the values joined in date order, the axes, and
// the first and last day and the lowest and highest value written beside them. Rows whose
// value is not a number or whose date is missing are left out.
struct FormChart
{
    QString xField; // the dates
    QString yField; // the values
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct FormSection
{
    SectionKind kind = SectionKind::Detail;
    int group = -1; // the group of a group header or footer
    int height = 0; // twips; a growing field can make it higher
    Condition when;
    QVector<FormField> fields;
    QVector<FormBox> boxes;
    QVector<FormChart> charts;
};

// A text chosen by the value of a parameter, for the report's texts to name as {Name}: a report
// that prints several variants says which one it is.
//   "choices": [{"name": "Kind", "parameter": "PatientType", "texts": {"I": "INPATIENTS", ...},
//                "otherwise": "ALL PATIENTS"}]
// The texts may name parameters themselves. A date parameter also gives {Name.Month}
// ("December 2026") and {Name.Year}.
struct Choice
{
    QString name;
    QString parameter;
    QHash<QString, QString> texts; // by the parameter's value, trimmed, in upper case
    QString otherwise;
};

// A column the engine adds to the rows of the data source, built from several of its columns by
// the one rule every page prints such a value by. The report's texts name it like a column:
//   "addresses": [{"name": "Address", "parts": ["HouseStreet", "Barangay", "Town", "Province"]}]
//     a patient's address (text::AddressLine);
//   "diagnoses": [{"name": "Diagnosis", "code": "DiagnosisCode", "codeForm": "({code})",
//                  "parts": ["FinalCode", "FinalDescription", "RecordCode", "RecordDescription", "Written"]}]
//     a visit's diagnosis (text::VisitDiagnosisOf), empty without one; "code", if given, names a
//     column with the code chosen in "codeForm" (the code alone by default), empty without a code
//     or where the diagnosis is named by its code alone;
//   "users": [{"name": "Nurse", "parts": ["UserID", "EmployeeID", "LastName", "FirstName", "MiddleName"]}]
//     a user by name (text::UserName) from his code and his employee-file row, whose key
//     (EmployeeID here) is null where the file has no such employee;
//   "users": [{"name": "Encoder", "parameter": "UserCode"}]
//     the same for the user whose code a parameter holds: his employee-file row is read by that
//     code, and the report's texts and choices name him like a parameter;
//   "dispositions": [{"name": "Disposition", "parts": ["OPDStatus", "DcrDate", "Site", "KeldSetting"]}]
//     a visit's disposition (text::DispositionLabel) from its letter, its discharge date (null
//     while in the ER), the hospital's client code and its ERAdmDcrDisposition setting;
//   "accounts": [{"name": "Account", "parts": ["AccountNum", "HospNum", "Company"]}]
//     a visit's account (text::AccountLabel): "PERSONAL", the company's name or its number;
//   "doctors": [{"name": "Doctor", "parts": ["DrLast", "DrFirst", "DrMiddle"]}]
//     a doctor of the doctor file (text::DoctorName): "DR. LAST, FIRST MIDDLE".
struct DerivedField
{
    enum class Rule
    {
        Address,
        Diagnosis,
        User,
        Disposition,
        Account,
        Doctor,
        AttendingDoctor
    };
    Rule rule = Rule::Address;
    QString name;
    QStringList parts;
    QString code;     // a diagnosis's code column, none when empty
    QString codeForm; // with {code} for the code
    // A user named by the code this parameter holds, or a doctor by the name it holds ("LAST, FIRST
    // MIDDLE"), in place of row columns.
    QString parameter;
};

// The part shared by a report and its subreports.
struct BodyDefinition
{
    QString title;
    QVector<ParameterField> parameters;
    QVector<Choice> choices;
    DataSource source;
    QVector<DerivedField> derived;
    QVector<TextLine> header; // report header (section 1) of a report; title lines of a subreport
    QVector<TextLine> pageHeader;
    QVector<Column> columns;
    QVector<Group> groups;
    Totals totals;
    QVector<TextLine> footer;
    // A form places fields and boxes in these sections instead of a table of columns.
    QVector<FormSection> sections;

    bool IsForm() const { return !sections.isEmpty(); }
    int ParameterIndex(const QString& name) const; // -1 when none
    // The names the report's texts may refer to beside the fixed ones: the parameters, the
    // month and year of the date parameters, the users of parameters and the choices, in lower
    // case.
    QStringList ValueNames() const;
};

struct ReportDefinition : BodyDefinition
{
    QString file; // the path it was read from
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QVector<std::pair<QString, BodyDefinition>> subreports;
};

// Reads and checks a report file. A file that cannot be read, is not valid JSON, or refers to
// a parameter that it does not declare raises ReportError naming the file and the fault.
ReportDefinition LoadDefinition(const QString& path);
ReportDefinition ParseDefinition(const QByteArray& json, const QString& path);

// The {Name} references of a text, in order.
QStringList PlaceholdersOf(const QString& text);

} // namespace reports
