/*
 * Takes the report engine through its whole path: a path is resolved to a file, the file is opened
 * and checked, parameters are set, FetchReport runs the statements into a ReportData, and a
 * ReportDocument lays that out as pages for printing, export and the viewer. Faults of the file
 * itself show at Report::Open; those that need the data source or a parameter's value show at
 * FetchReport, so a test sets the values of the report and its subreport before it fetches.
 * ReportEngine gives an opened report with no date set, and RenderedFixture adds the values and
 * the finished document.
 */
#include "ReportFixture.h"
#include "ZipRead.h"
#include "db/DbError.h"
#include "reports/Report.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/ReportExport.h"
#include "reports/ReportPath.h"
#include "reports/ReportPrint.h"
#include "reports/ReportView.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "ui/KeyFilter.h"
#include "text/Convert.h"
#include "support/Unrecorded.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPageSize>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

using namespace reports;

namespace {

// Runs f and gives the message of the exception it throws, so that tests can compare the whole
// text a user would read. A call that throws nothing gives a text no real message equals.
QString ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return db::DescriptionOf(e);
    }
    return QStringLiteral("(no error)");
}

struct PathCase
{
    const char* name;
    QString path;     // "<base>" stands for the folder
    QString expected; // the file found, relative to the folder; empty = an error
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResolvePathTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(ResolvePathTest, FindsFilesWithoutRegardToCaseAndStaysInsideTheFolder)
{
    QTemporaryDir dir;
    WriteFile(dir.path(), QStringLiteral("Reports/Charge_Slip_New.RPT"), "{}");
    // Lies beside Reports, where the LeavesFolder case points by way of "..". The file exists, so
    // that case's error cannot come from a missing file.
    WriteFile(dir.path(), QStringLiteral("outside.RPT"), "{}");
    // The temporary folder's name is known only at run time, so the cases carry "<base>" and it is
    // put in here. A path without it, such as "\\Reports\\...", is left to be taken relative to
    // the folder.
    const QString path = QString(GetParam().path).replace(QStringLiteral("<base>"), dir.path());
    if (GetParam().expected.isEmpty()) {
        EXPECT_THROW(ResolveReportPath(dir.path(), path), ReportError);
    } else {
        // The result has to carry the name as it is on the disk, not as it was asked for:
        // "charge_slip_new.rpt" gives "Charge_Slip_New.RPT". On a file system that minds case,
        // only that name opens.
        EXPECT_EQ(ResolveReportPath(dir.path(), path), QDir(dir.path()).filePath(GetParam().expected));
    }
}

// The last argument names each test after its case. GoogleTest wants these names unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ResolvePathTest,
    ::testing::Values(PathCase{"Exact", "<base>\\Reports\\Charge_Slip_New.RPT", "Reports/Charge_Slip_New.RPT"},
                      PathCase{"OtherCase", "<base>\\Reports\\charge_slip_new.rpt", "Reports/Charge_Slip_New.RPT"},
                      PathCase{"ForwardSlashes", "<base>/REPORTS/CHARGE_SLIP_NEW.RPT", "Reports/Charge_Slip_New.RPT"},
                      PathCase{"RelativeToFolder", "\\Reports\\Charge_Slip_New.RPT", "Reports/Charge_Slip_New.RPT"},
                      PathCase{"Missing", "<base>\\Reports\\Nothing.RPT", ""},
                      PathCase{"FolderOnly", "<base>\\Reports", ""},
                      PathCase{"LeavesFolder", "<base>\\Reports\\..\\outside.RPT", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ResolveReportPath, MessageNamesTheMissingFile)
{
    QTemporaryDir dir;
    // The message repeats the path as the caller gave it, backslashes included, and not the folder
    // it was looked for in.
    EXPECT_EQ(ErrorOf([&] { ResolveReportPath(dir.path(), QStringLiteral("\\Reports\\Nothing.RPT")); }),
              QStringLiteral("Report file \\Reports\\Nothing.RPT does not exist."));
}

struct BadFileCase
{
    const char* name;
    // The whole report file. Each holds only what its fault needs, so that nothing else in it is
    // refused first.
    QByteArray json;
    QString fault; // what the message says after "Report file Bad.RPT: "
};

void PrintTo(const BadFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadReportFileTest : public ::testing::TestWithParam<BadFileCase>
{
};

TEST_P(BadReportFileTest, NamesTheFileAndTheFault)
{
    QTemporaryDir dir;
    const QString file = WriteFile(dir.path(), QStringLiteral("Bad.RPT"), GetParam().json);
    // Opening alone has to find the fault: no parameter is set, no database is at hand and no
    // statement is run.
    const QString message = ErrorOf([&] { Report::Open(file); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Report file Bad.RPT: "))) << message.toStdString();
    // Only a part of the message is asked for, so the words around it may change; the start with
    // the file's name is fixed by the check above.
    EXPECT_TRUE(message.contains(GetParam().fault)) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    BadReportFileTest,
    ::testing::Values(
        BadFileCase{"NotJson", "{ \"title\": ", "not a valid report file"},
        BadFileCase{"NotAnObject", "[1, 2]", "not a valid report file"},
        BadFileCase{
            "UnknownArgument",
            R"({"source": {"statement": "SELECT 1 AS A WHERE 1 = ?", "arguments": ["Nope"]}, "columns": [{"field": "A"}]})",
            "names parameter \"Nope\", which does not exist"},
        BadFileCase{"UnknownPlaceholder", R"({"reportHeader": ["For {Nope}"]})", "refers to {Nope}"},
        BadFileCase{"NotASelect",
                    R"({"source": {"statement": "DELETE FROM STATION..tbNurseSetup"}, "columns": [{"field": "A"}]})",
                    "one SELECT statement"},
        BadFileCase{
            "TwoStatements",
            R"({"source": {"statement": "SELECT 1 AS A; DROP TABLE STATION..tbNurseSetup"}, "columns": [{"field": "A"}]})",
            "one SELECT statement"},
        BadFileCase{"DeleteAfterCommentedQuote",
                    R"({"source": {"statement": "SELECT 1 AS A /* ' */; DELETE FROM STATION..tbStationLogs --'"}, "columns": [{"field": "A"}]})",
                    "one SELECT statement"},
        BadFileCase{"SecondStatementWithoutSemicolon",
                    R"({"source": {"statement": "SELECT 1 AS A DELETE FROM STATION..tbStationLogs"}, "columns": [{"field": "A"}]})",
                    "\"DELETE\" is not allowed outside quotes"},
        BadFileCase{"SelectInto",
                    R"({"source": {"statement": "SELECT * INTO STATION..tbCopy FROM STATION..tbNurseSetup"}, "columns": [{"field": "A"}]})",
                    "\"INTO\" is not allowed"},
        BadFileCase{"ExecAfterBracketedApostrophe",
                    R"({"source": {"statement": "SELECT [O'Brien] AS A exec('x') --'"}, "columns": [{"field": "A"}]})",
                    "\"exec\" is not allowed"},
        BadFileCase{"NestedComment",
                    R"({"source": {"statement": "SELECT 1 AS A /* /* */ ' */ DELETE FROM t --'"}, "columns": [{"field": "A"}]})",
                    "a comment inside a comment"},
        BadFileCase{"CarriageReturnInComment",
                    R"({"source": {"statement": "SELECT 1 AS A -- x\rDELETE FROM t\r\n"}, "columns": [{"field": "A"}]})",
                    "a carriage return inside a comment"},
        BadFileCase{"UnclosedComment",
                    R"({"source": {"statement": "SELECT 1 AS A /* no end"}, "columns": [{"field": "A"}]})",
                    "unclosed comment"},
        BadFileCase{"UnclosedQuote",
                    R"({"source": {"statement": "SELECT 'no end AS A"}, "columns": [{"field": "A"}]})",
                    "unclosed quote"},
        BadFileCase{"SqliteLimit",
                    R"({"source": {"statement": "SELECT A FROM STATION..t ORDER BY A DESC LIMIT 1"}, "columns": [{"field": "A"}]})",
                    "the statement uses \"LIMIT\", which SQL Server does not read."},
        BadFileCase{"SqliteConcatenation",
                    R"({"source": {"statement": "SELECT A || B AS C FROM STATION..t"}, "columns": [{"field": "C"}]})",
                    "the statement uses \"||\", which SQL Server does not read."},
        BadFileCase{"SqliteCastAsText",
                    R"({"source": {"statement": "SELECT A FROM STATION..t WHERE CAST(Code AS TEXT) = ?"}, "columns": [{"field": "A"}]})",
                    "the statement uses \"AS TEXT\", which SQL Server does not read."},
        BadFileCase{"ColumnDecimalsHuge",
                    R"({"columns": [{"field": "A"}, {"field": "B", "format": "number", "decimals": 100000000}]})",
                    "columns[1]: \"decimals\" must be a whole number from 0 to 15"},
        BadFileCase{"ColumnDecimalsNegative",
                    R"({"columns": [{"field": "A", "format": "money", "decimals": -1}]})",
                    "columns[0]: \"decimals\" must be a whole number from 0 to 15"},
        BadFileCase{"ColumnDecimalsText",
                    R"({"columns": [{"field": "A", "format": "number", "decimals": "2"}]})",
                    "columns[0]: \"decimals\""},
        BadFileCase{"SubreportColumnDecimals",
                    R"({"subreports": {"S": {"columns": [{"field": "A", "decimals": 16}]}}})",
                    "subreport \"S\": columns[0]: \"decimals\" must be"},
        BadFileCase{"FieldDecimals",
                    R"({"sections": [{"kind": "detail", "fields": [{"field": "A", "width": 10, "decimals": 2.5}]}]})",
                    "sections[0] field 1: \"decimals\" must be a whole number from 0 to 15"},
        BadFileCase{
            "MarksAndArguments",
            R"({"parameters": [{"name": "D"}], "source": {"statement": "SELECT ? AS A, ? AS B", "arguments": ["D"]}, "columns": [{"field": "A"}]})",
            "2 placeholders but 1 arguments"},
        BadFileCase{"BadType", R"({"parameters": [{"name": "D", "type": "colour"}]})", "unknown type \"colour\""},
        BadFileCase{"TwiceDeclared", R"({"parameters": [{"name": "D"}, {"name": "d"}]})", "declared twice"},
        BadFileCase{"NoColumns", R"({"source": {"statement": "SELECT 1 AS A"}})", "needs its \"columns\""},
        BadFileCase{"DiagnosisParts",
                    R"({"diagnoses": [{"name": "Dx", "parts": ["FinalCode", "RecordCode", "Written"]}]})",
                    "diagnoses[0]: it needs 5 \"parts\""},
        BadFileCase{"DiagnosisCodeForm",
                    R"({"diagnoses": [{"name": "Dx", "codeForm": "[]", "parts": ["A", "B", "C", "D", "E"]}]})",
                    "diagnoses[0]: \"codeForm\" must hold {code}"},
        BadFileCase{"UserParts", R"({"users": [{"name": "By"}]})", "users[0]: it needs 5 \"parts\""},
        BadFileCase{"UserOfNoParameter", R"({"users": [{"name": "By", "parameter": "Code"}]})",
                    "names parameter \"Code\", which does not exist"},
        BadFileCase{"UserOfAParameterWithParts",
                    R"({"parameters": [{"name": "Code"}], "users": [{"name": "By", "parameter": "Code", "parts": ["A"]}]})",
                    "users[0]: a user of a parameter has no \"parts\""},
        BadFileCase{"FormWithColumns",
                    R"({"sections": [{"kind": "detail"}], "columns": [{"field": "A"}]})",
                    "a form places its texts in \"sections\"; it has no \"columns\""},
        BadFileCase{"UnknownSectionKind", R"({"sections": [{"kind": "sidebar"}]})", "unknown section kind \"sidebar\""},
        BadFileCase{"UnknownGroup",
                    R"({"groups": [{"field": "Ward"}], "sections": [{"kind": "groupHeader", "group": "Wing"}]})",
                    "names group \"Wing\", which does not exist"},
        BadFileCase{"ConditionWithoutTest",
                    R"({"sections": [{"kind": "detail", "when": {"field": "Sex"}}]})",
                    "needs one of \"equals\", \"notEquals\" or \"empty\""},
        BadFileCase{"ConditionOnUnknownParameter",
                    R"({"sections": [{"kind": "detail", "when": {"parameter": "Sex", "empty": true}}]})",
                    "names parameter \"Sex\", which does not exist"},
        BadFileCase{"FieldWithoutWidth",
                    R"({"sections": [{"kind": "detail", "fields": [{"text": "X", "left": 0, "top": 0}]}]})",
                    "the width must be above 0"},
        BadFileCase{"NegativeTwips",
                    R"({"sections": [{"kind": "detail", "fields": [{"text": "X", "left": -5, "width": 10}]}]})",
                    "\"left\" must be a whole number of twips"},
        BadFileCase{"FormSubreport",
                    R"({"subreports": {"S": {"sections": [{"kind": "detail"}]}}})",
                    "only the report itself can be a form"}),
    [](const auto& row) { return std::string(row.param.name); });

// What a reading statement may hold: words of the refused kinds (SQLite's too) inside texts, names and comments,
// marks counted only outside them, one closing ';'.
TEST(ReportOpen, ReadingStatementsPassTheCheck)
{
    QTemporaryDir dir;
    // Five question marks stand in the statement outside its one bound condition or in it:
    // "[Delete?]", "drop?", "set?" and "insert?" are part of a name, a text and two comments, so
    // only the one after "UpdatedOn >=" needs an argument. The "\r\n" that ends the "--" comment
    // is accepted, unlike a carriage return alone.
    const QString file = WriteFile(dir.path(),
                                   QStringLiteral("Fine.RPT"),
                                   R"({"parameters": [{"name": "D"}],
 "source": {"statement": "SELECT [Delete?] AS A, 'update; drop? || LIMIT 1' AS B, C AS \"into\", [LIMIT] AS D /* set? exec CAST(x AS TEXT) */ FROM STATION..t -- insert? LIMIT 1\r\n WHERE UpdatedOn >= ? ORDER BY A;", "arguments": ["D"]},
 "columns": [{"field": "A", "format": "number", "decimals": 15}, {"field": "B", "format": "money", "decimals": 0}]})");
    const auto report = Report::Open(file);
    EXPECT_EQ(report->Main().Definition().source.arguments.size(), 1);
    // 15 and 0 are the two ends of the range allowed for decimals, and both are accepted; the
    // refused cases above try 16 and -1.
    EXPECT_EQ(report->Main().Definition().columns.at(0).decimals, 15);
    EXPECT_EQ(report->Main().Definition().columns.at(1).decimals, 0);
}

TEST(ReportOpen, MissingFileNamesTheFile)
{
    QTemporaryDir dir;
    // The folder exists and the file does not, so it is the reading that fails. The message names
    // the file without its folder.
    const QString message = ErrorOf([&] { Report::Open(QDir(dir.path()).filePath(QStringLiteral("Gone.RPT"))); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Report file Gone.RPT: cannot be read"))) << message.toStdString();
}

class ReportEngine : public ::testing::Test
{
protected:
    // Comes before db among the members, so it is constructed earlier and destroyed later than the
    // database.
    const Unrecorded unrecorded; // the report files and tables of the tests' own: no statement of the program's
    void SetUp() override
    {
        // 150 patients in three wards of 50. Patient n has amount n and is seen on day n of 2026,
        // which is what the counts and sums in the tests are worked out from.
        FillFixtureTable(db, 150);
        file = WriteFile(db.Folder(), QStringLiteral("Reports/Fixture.RPT"), FixtureReportJson());
        // The date parameter SeenFrom is left without a value here.
        // FieldWithoutValueStopsTheReport relies on that, and the other tests that fetch set it
        // themselves.
        report = Report::Open(file);
        report->SetText(1, QStringLiteral("SAN ROQUE GENERAL HOSPITAL"));
        report->SetText(2, QStringLiteral("12 Mabini St. {Quezon City}"));
    }

    TestDb db;
    QString file;
    std::shared_ptr<Report> report;
};

TEST_F(ReportEngine, ParameterValuesTakeTheFieldsTypes)
{
    // The month comes first: this is 1 March, not 3 January.
    report->SetParameterValue(0, QStringLiteral("03/01/2026"));
    EXPECT_EQ(report->Main().ParameterValue(0)->toDate(), QDate(2026, 3, 1));
    // A time after the date is accepted in a date parameter, and the date is still read from the
    // text.
    report->SetParameterValue(0, QStringLiteral("03/01/2026 10:15:02 AM"));
    EXPECT_EQ(report->Main().ParameterValue(0)->toDate(), QDate(2026, 3, 1));
    // A field the program leaves alone keeps the file's default.
    EXPECT_EQ(report->Main().ParameterValue(1)->toDouble(), 0.0);

    EXPECT_EQ(ErrorOf([&] { report->SetParameterValue(0, QStringLiteral("next week")); }),
              QStringLiteral("Report file Fixture.RPT: parameter \"SeenFrom\" cannot take the value \"next week\" (a "
                             "date is expected)."));
    // The whole text has to be a number; the leading "12" is not taken by itself.
    EXPECT_THROW(report->SetParameterValue(1, QStringLiteral("12abc")), ReportError);
}

TEST_F(ReportEngine, FieldWithoutValueStopsTheReport)
{
    // A missing value is no fault of the file, so Report::Open accepted it in SetUp and the fetch
    // is what refuses it.
    EXPECT_EQ(ErrorOf([&] { FetchReport(*report, db.Conn()); }),
              QStringLiteral("Report file Fixture.RPT: parameter \"SeenFrom\" has no value."));
}

TEST_F(ReportEngine, FetchBindsParametersAndGroupsRows)
{
    report->SetParameterValue(0, QDate(2026, 5, 1)); // day 121 on
    // Both conditions hold together: the date leaves patients 121 to 150, and the amount narrows
    // them to 130 to 150, which is 150 - 129 = 21 rows.
    report->SetParameterValue(1, 130);
    report->OpenSubreport(QStringLiteral("sub")).SetParameterValue(0, QStringLiteral("B"));
    const ReportData data = FetchReport(*report, db.Conn());

    ASSERT_EQ(data.main.rows.size(), 150 - 129);
    // Rows come in ward order, and in the statement's order inside a ward.
    EXPECT_EQ(data.main.rows.first().at(0).toString(), QStringLiteral("A"));
    // CellText counts the columns the report prints, where 0 is the name, while rows hold the
    // statement's columns, where 0 is the ward. Ward A has the multiples of 3, and the first from
    // 130 on is 132, seen on day 132, 12 May.
    EXPECT_EQ(CellText(data.main, 0, 0), QStringLiteral("PATIENT 0132"));
    EXPECT_EQ(CellText(data.main, 0, 1), QStringLiteral("05/12/2026"));
    EXPECT_EQ(CellText(data.main, 0, 2), QStringLiteral("132.00"));
    // The keys of values are in small letters, whatever the case of the name in the file; a date
    // is held as it prints.
    EXPECT_EQ(data.main.values.value(QStringLiteral("seenfrom")), QStringLiteral("05/01/2026"));
    ASSERT_EQ(data.subreports.size(), 1);
    // All 50 patients of ward B: the date and amount set on the main report do not limit the
    // subreport, which has its own parameter.
    EXPECT_EQ(data.subreports.first().rows.size(), 50);
}

// A user whose code a parameter holds prints by name, as the employee file names him, in the
// report's texts and in its choices; a code the file does not know prints itself, no code nothing.
TEST(ReportUsers, AParametersUserIsNamedByTheEmployeeFile)
{
    TestDb db;
    // The missing middle name of the second employee has to leave no blank behind: the case below
    // expects "REYES, ANA".
    db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName) VALUES "
                           "('N1001', 'DALISAY', 'MARICEL', 'RAMOS'), ('N1002', 'REYES', 'ANA', NULL)"));
    const QString file = WriteFile(db.Folder(), QStringLiteral("Reports/Signed.RPT"),
                                   R"json({"parameters": [{"name": "UserCode"}, {"name": "Kind"}],
 "users": [{"name": "Encoder", "parameter": "UserCode"}],
 "choices": [{"name": "Signed", "parameter": "Kind", "texts": {"": "Encoded by: {Encoder}"}, "otherwise": "-"}],
 "reportHeader": [{"text": "By {Encoder} ({UserCode})"}, {"text": "{Signed}"}]})json");
    // The code " N1002 " has blanks around it and still finds its employee, and X9 is in no row,
    // so it stands for itself.
    const struct
    {
        const char* code;
        const char* name;
    } cases[] = {{"N1001", "DALISAY, MARICEL RAMOS"}, {" N1002 ", "REYES, ANA"}, {"X9", "X9"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Opened anew for each case, so no value or name is carried over from the one before.
        const auto report = Report::Open(file);
        report->SetParameterValue(0, QString::fromLatin1(c.code));
        report->SetParameterValue(1, QString());
        const ReportData data = FetchReport(*report, db.Conn());
        EXPECT_EQ(data.main.values.value(QStringLiteral("encoder")), QLatin1String(c.name));
        // The choice's text itself holds {Encoder}, so the name has to be looked up before the
        // choice is filled in.
        EXPECT_EQ(data.main.values.value(QStringLiteral("signed")), QStringLiteral("Encoded by: ") + QLatin1String(c.name));
    }
}

// Groups whose printed value does not sort as it should come out in the order of their sort
// column, each group whole; a missing sort column names itself.
TEST_F(ReportEngine, GroupsComeOutInTheOrderOfTheirSortColumn)
{
    QByteArray json = FixtureReportJson();
    // Adds a number to sort by: B is 1, C is 2 and A is 3, an order that differs from that of the
    // letters. If the searched text were not in the file, replace() would change nothing and the
    // check for "BCA" would fail.
    json.replace("SELECT Ward, Name,", "SELECT Ward, CASE Ward WHEN 'B' THEN 1 WHEN 'C' THEN 2 ELSE 3 END AS WardOrder, Name,");
    json.replace(R"({"field": "Ward", "header")", R"({"field": "Ward", "sortBy": "WardOrder", "header")");
    auto sorted = Report::Open(WriteFile(db.Folder(), QStringLiteral("Reports/Sorted.RPT"), json));
    sorted->SetParameterValue(0, QDate(2026, 1, 1));
    sorted->OpenSubreport(QStringLiteral("Sub")).SetParameterValue(0, QStringLiteral("A"));
    const ReportData data = FetchReport(*sorted, db.Conn());
    QString wards;
    for (const QVariantList& row : data.main.rows) {
        const QString ward = row.at(0).toString();
        // A ward is added only when it differs from the one before, so a group torn apart would
        // show its letter twice, as in "BCBA". "BCA" proves both the order and that each group is
        // in one piece.
        if (!wards.endsWith(ward))
            wards += ward;
    }
    EXPECT_EQ(wards, QStringLiteral("BCA"));

    json.replace(R"("sortBy": "WardOrder")", R"("sortBy": "WingOrder")");
    auto broken = Report::Open(WriteFile(db.Folder(), QStringLiteral("Reports/Broken.RPT"), json));
    broken->SetParameterValue(0, QDate(2026, 1, 1));
    // The values are set here as well, or the fetch would stop at a parameter without a value
    // before it came to the sort column.
    broken->OpenSubreport(QStringLiteral("Sub")).SetParameterValue(0, QStringLiteral("A"));
    EXPECT_TRUE(ErrorOf([&] { FetchReport(*broken, db.Conn()); }).contains(QStringLiteral("\"WingOrder\"")));
}

// Group values compare as the server compares text: case does not count, rows of values that
// compare equal keep the statement's order, and rows without a value come first.
TEST_F(ReportEngine, GroupTextsSortWithoutCaseAndKeepTheStatementsOrder)
{
    db.Exec(QStringLiteral("CREATE TABLE STATION..tbReportWards (Ward TEXT, Name TEXT)"));
    // The names are numbered in the statement's order, so the names inside a group show whether
    // rows that compare equal were moved.
    const std::pair<const char*, const char*> rows[] = {
        {"b", "P1"}, {nullptr, "P2"}, {"B", "P3"}, {"a", "P4"}, {"A", "P5"}, {"c", "P6"}, {nullptr, "P7"}, {"b", "P8"}};
    for (const auto& [ward, name] : rows)
        db.Exec(QStringLiteral("INSERT INTO STATION..tbReportWards (Ward, Name) VALUES (?, ?)"),
                {ward ? QVariant(QString::fromLatin1(ward)) : QVariant(), QString::fromLatin1(name)});
    QByteArray json = FixtureReportJson();
    // The new statement keeps two question marks because the file still binds its two arguments,
    // and it keeps the names Amount and Seen because the file's columns and sums ask for them.
    json.replace("SELECT Ward, Name, Amount, Seen FROM STATION..tbReportFixture WHERE Seen >= ? AND Amount >= ? ORDER BY Name",
                 "SELECT Ward, Name, 1 AS Amount, ? AS Seen, ? AS Least FROM STATION..tbReportWards ORDER BY Name");
    auto wards = Report::Open(WriteFile(db.Folder(), QStringLiteral("Reports/Wards.RPT"), json));
    wards->SetParameterValue(0, QDate(2026, 1, 1));
    wards->OpenSubreport(QStringLiteral("Sub")).SetParameterValue(0, QStringLiteral("A"));
    const ReportData data = FetchReport(*wards, db.Conn());
    QStringList names;
    for (const QVariantList& row : data.main.rows)
        names << row.at(1).toString();
    // First the rows without a ward (P2, P7), then "a" and "A" (P4, P5), then "b", "B" and "b"
    // (P1, P3, P8), and "c" last (P6). A sort that minded case would part P3 from P1 and P8.
    EXPECT_EQ(names.join(u' '), QStringLiteral("P2 P7 P4 P5 P1 P3 P8 P6"));
}

TEST_F(ReportEngine, FaultsOfTheDataSourceNameTheFile)
{
    // One change to the fixture file: the text to look for, what takes its place, and what the
    // message then has to contain.
    struct Case
    {
        QByteArray from;
        QByteArray to;
        QString fault;
    };
    const Case cases[] = {
        {R"({"field": "Name", "caption": "Patient {Name}", "width": 3})",
         R"({"field": "Nmae", "caption": "Patient"})",
         QStringLiteral("column \"Nmae\" does not exist in the data source.")},
        {R"({"field": "Ward", "header")",
         R"({"field": "Wing", "header")",
         QStringLiteral("group column \"Wing\" does not exist")},
        {R"("sum": ["Amount"]}})", R"("sum": ["Seen2"]}})", QStringLiteral("sum of \"Seen2\" has no column")},
        {"STATION..tbReportFixture WHERE Seen",
         "STATION..tbNoSuchTable WHERE Seen",
         QStringLiteral("the data source failed: ")},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that only one fault is in the file at a time.
        QByteArray json = FixtureReportJson();
        json.replace(c.from, c.to);
        const QString bad = WriteFile(db.Folder(), QStringLiteral("Reports/Broken.RPT"), json);
        // Opening has to succeed with each of these faults. Whether a column or a table exists is
        // known only from the data source, so FetchReport is what reports it.
        auto broken = Report::Open(bad);
        broken->SetParameterValue(0, QDate(2026, 1, 1));
        broken->OpenSubreport(QStringLiteral("Sub")).SetParameterValue(0, QStringLiteral("A"));
        const QString message = ErrorOf([&] { FetchReport(*broken, db.Conn()); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("Report file Broken.RPT: "))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.fault)) << message.toStdString();
    }
}

TEST_F(ReportEngine, SubreportsAreFoundByNameOnly)
{
    // Compares addresses: OpenSubreport finds the name whatever its case and gives the report's
    // own subreport, not a copy, so values set through it take part in the fetch.
    EXPECT_EQ(&report->OpenSubreport(QStringLiteral("SUB")), report->Subreport(QStringLiteral("Sub")));
    EXPECT_EQ(ErrorOf([&] { report->OpenSubreport(QStringLiteral("HospitalBill")); }),
              QStringLiteral("Report file Fixture.RPT: has no subreport \"HospitalBill\"."));
    // A blank report comes from no file, so the message cannot begin with a file's name as the one
    // above does.
    EXPECT_EQ(ErrorOf([&] { Report::Blank()->OpenSubreport(QStringLiteral("Sub")); }),
              QStringLiteral("No report is open, so its subreport \"Sub\" cannot be opened."));
}

TEST(CellFormats, DatesAndTimesShowTheirFixedForms)
{
    struct Case
    {
        QVariant value;
        CellFormat format;
        QString shown;
    };
    const QDateTime evening(QDate(2026, 3, 15), QTime(19, 5, 9));
    // A date alone, or a text that holds only one, counts as midnight and shows as 12:00 AM. The
    // twelve-hour clock has no hour 0, so 00:59 is 12:59 AM and 12:30 is 12:30 PM. A text that is
    // no date is shown as it is, and a null value as nothing.
    const Case cases[] = {
        {evening, CellFormat::Time, QStringLiteral("07:05 PM")},
        {evening, CellFormat::Date, QStringLiteral("03/15/2026")},
        {evening, CellFormat::DateTime, QStringLiteral("03/15/2026 07:05:09 PM")},
        {QDate(2026, 3, 15), CellFormat::Time, QStringLiteral("12:00 AM")},
        {QStringLiteral("2026-03-15 12:30:00"), CellFormat::Time, QStringLiteral("12:30 PM")},
        {QStringLiteral("2026-03-15 00:59:00"), CellFormat::Time, QStringLiteral("12:59 AM")},
        {QStringLiteral("2026-03-15"), CellFormat::DateTime, QStringLiteral("03/15/2026 12:00:00 AM")},
        {QStringLiteral("not a date"), CellFormat::Time, QStringLiteral("not a date")},
        {QDateTime(), CellFormat::Time, QString()},
        {QVariant(QMetaType::fromType<QString>()), CellFormat::Time, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatValue(c.value, c.format, 0), c.shown) << c.value.toString().toStdString();

    // Every minute of the day, and days of every month across the years, as the general
    // formatters write them.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        // The seconds follow the minute, so the 1440 times also go through every value of the
        // seconds; 19:05 becomes 19:05:05.
        const QTime time(minute / 60, minute % 60, minute % 60);
        const QDateTime when(QDate(2026, 1, 1), time);
        // ASSERT ends the test at the first difference, where EXPECT could print one for every
        // minute of the day.
        ASSERT_EQ(FormatValue(when, CellFormat::Time, 0), time.toString(QStringLiteral("hh:mm AP")));
        ASSERT_EQ(FormatValue(when, CellFormat::DateTime, 0), text::FormatDateTime(when));
    }
    // The years stand where their number of digits changes (999 to 1000, 9999 to 10000) and at the
    // ends of February in a leap year and a common one.
    for (const QDate& day : {QDate(999, 12, 31), QDate(1000, 1, 1), QDate(1900, 2, 28), QDate(2000, 2, 29),
                             QDate(2026, 10, 9), QDate(9999, 12, 31), QDate(10000, 1, 1)}) {
        for (int month = 0; month < 12; ++month) {
            // addMonths shortens a day the month lacks: 31 December 999 plus two months is 28
            // February 1000. The steps also carry the date over into the next year.
            const QDate date = day.addMonths(month);
            ASSERT_EQ(FormatValue(date, CellFormat::Date, 0), text::FormatDate(date));
            ASSERT_EQ(FormatValue(QDateTime(date, QTime(23, 59, 59)), CellFormat::DateTime, 0),
                      text::FormatDateTime(QDateTime(date, QTime(23, 59, 59))));
        }
    }
}

// Sums and number columns read texts as numbers by the program's strict rule, row by row.
TEST(CellFormats, TextsReadAsNumbersByTheStrictRule)
{
    // The list does not say which texts are numbers. It mixes signs, exponents, blanks of several
    // kinds, digits of another script and plain errors, and text::StrictNumber decides for each
    // what is expected.
    const QString texts[] = {
        QStringLiteral("12"),        QStringLiteral(" 12 "),     QStringLiteral("\t-3.5e+2\n"),
        QStringLiteral("+ 7"),       QStringLiteral("- .5"),     QStringLiteral("5."),
        QStringLiteral(".5e-3"),     QStringLiteral("1E5"),      QStringLiteral("0012.50"),
        QStringLiteral("1 2"),       QStringLiteral("1e"),       QStringLiteral("1e+"),
        QStringLiteral("."),         QStringLiteral("+"),        QStringLiteral(""),
        QStringLiteral("   "),       QStringLiteral("12abc"),    QStringLiteral("1,234.00"),
        QStringLiteral("--5"),       QStringLiteral("5-"),       QStringLiteral("1e999"),
        QStringLiteral("0x1A"),      QStringLiteral("\v9\f"),  QStringLiteral("\u00a012"),
        QStringLiteral("\u0661\u0662"), QStringLiteral("12\u2003"), QStringLiteral("inf"),
        QStringLiteral("nan"),
    };
    for (const QString& t : texts) {
        const auto expected = text::StrictNumber(t);
        const auto got = CellNumber(t);
        // Both have to agree first on whether there is a number at all; only then may the two
        // values be read, since an empty optional has none.
        ASSERT_EQ(got.has_value(), expected.has_value()) << t.toStdString();
        if (expected) {
            // Compared exactly and not within a tolerance: both readers have to arrive at the same
            // double.
            EXPECT_EQ(*got, *expected) << t.toStdString();
        }
    }
    // The blanks around the number are ignored, and money gets its thousands comma and as many
    // decimals as asked for, here 2.
    EXPECT_EQ(FormatValue(QStringLiteral(" 1234.5 "), CellFormat::Money, 2), QStringLiteral("1,234.50"));
}

class RenderedFixture : public ReportEngine
{
protected:
    void SetUp() override
    {
        // Has to come first: it fills the table and opens the report that the next lines set
        // values on.
        ReportEngine::SetUp();
        report->SetParameterValue(0, QDate(2026, 1, 1));
        report->OpenSubreport(QStringLiteral("Sub")).SetParameterValue(0, QStringLiteral("C"));
        // Made once the values are set. Tests that change the report afterwards would have to
        // fetch and lay out again to see the change.
        document = std::make_unique<ReportDocument>(FetchReport(*report, db.Conn()));
    }

    // The texts of all pages in one list, page after page, so that last() is the last text of the
    // last page. Pictures and rules add their text too, whatever it holds.
    QStringList Texts() const
    {
        QStringList texts;
        for (int p = 0; p < document->PageCount(); ++p) {
            for (const ReportDocument::Item& item : document->PageAt(p).items)
                texts << item.text;
        }
        return texts;
    }

    // The viewer tests move this into the view; after that it is null, and the document is reached
    // through the view.
    std::unique_ptr<ReportDocument> document;
};

TEST_F(RenderedFixture, PagesCarryHeadersGroupsAndTotals)
{
    ASSERT_GT(document->PageCount(), 2);
    const QStringList texts = Texts();
    EXPECT_EQ(texts.count(QStringLiteral("SAN ROQUE GENERAL HOSPITAL")), 1); // report header: first page only
    // The items keep "{Page}" and "{Pages}" as written, once on each page. The numbers are put in
    // when a page is drawn, so they are not found in this list.
    EXPECT_EQ(texts.count(QStringLiteral("Page {Page} of {Pages}")), document->PageCount());
    // Captions head every page that holds the report's rows; the last holds the subreport.
    for (int p = 0; p + 1 < document->PageCount(); ++p) {
        const auto& items = document->PageAt(p).items;
        EXPECT_TRUE(std::any_of(
            items.begin(), items.end(), [](const auto& i) { return i.text == QStringLiteral("Patient {Name}"); }))
            << "page " << p;
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Ward A")));
    // Ward A holds patients 3, 6, ..., 150: 50 of them, 3825 in all.
    EXPECT_TRUE(texts.contains(QStringLiteral("50 in ward A")));
    // 3 + 6 + ... + 150 = 3 x (1 + ... + 50) = 3 x 1275 = 3825.
    EXPECT_TRUE(texts.contains(QStringLiteral("3,825.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("150 patients")));
    // The sum over all the wards: 1 + ... + 150 = 150 x 151 / 2 = 11325.
    EXPECT_TRUE(texts.contains(QStringLiteral("11,325.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Ward C list")));
    EXPECT_EQ(texts.last(), QStringLiteral("End of report"));

    ASSERT_EQ(document->GroupMarks().size(), 3);
    EXPECT_EQ(document->GroupMarks().at(0).label, QStringLiteral("Ward A"));
    EXPECT_EQ(document->GroupMarks().at(0).page, 0);
    // Pages of group marks count from 0. Ward C starts after the 100 rows of the first two wards,
    // which do not fit on one page.
    EXPECT_GT(document->GroupMarks().at(2).page, 0);
}

TEST_F(RenderedFixture, PrintsToPdfWithEveryPage)
{
    const QString pdf = QDir(db.Folder()).filePath(QStringLiteral("fixture.pdf"));
    WritePdf(*document, pdf);
    EXPECT_EQ(PdfPageCount(pdf), document->PageCount());

    // The switch belongs to the program and not to this document, so it is set back right after
    // the print; left on, it would also hold for the tests that follow.
    SetDirectPrintToPdf(true);
    const QString printed = PrintDirect(*document, db.Folder());
    SetDirectPrintToPdf(false);
    EXPECT_EQ(QFileInfo(printed).path(), QFileInfo(db.Folder()).absoluteFilePath());
    // PrintDirect chooses the file name itself, beginning with the report's name, so only this
    // beginning and the folder are checked.
    EXPECT_TRUE(QFileInfo(printed).fileName().startsWith(QStringLiteral("Fixture "))) << printed.toStdString();
    EXPECT_EQ(PdfPageCount(printed), document->PageCount());

    EXPECT_EQ(ErrorOf([&] { WritePdf(*document, QStringLiteral("/nonexistent/folder/x.pdf")); }),
              QStringLiteral("The report could not be written to /nonexistent/folder/x.pdf."));
}

TEST_F(RenderedFixture, SpreadsheetHoldsTextsAndNumbers)
{
    const QString xlsx = QDir(db.Folder()).filePath(QStringLiteral("fixture.xlsx"));
    // The export works from the fetched data and not from the laid out pages, so page breaks play
    // no part in it.
    ExportXlsx(document->Data(), xlsx);
    // An .xlsx file is a zip. Texts are kept once in sharedStrings.xml and the cells refer to them
    // by number, while numbers stand in the sheet itself; hence the two parts.
    const QByteArray strings = ReadZipEntry(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    const QByteArray sheet = ReadZipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(strings.isEmpty());
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(strings.contains("SAN ROQUE GENERAL HOSPITAL"));
    EXPECT_TRUE(strings.contains("12 Mabini St. {Quezon City}"));
    EXPECT_TRUE(strings.contains("PATIENT 0150"));
    EXPECT_TRUE(strings.contains("50 in ward A"));
    EXPECT_TRUE(strings.contains("Ward C list"));
    // The bare 3825, without the comma of the printed "3,825.00", shows that the cell holds a
    // number a spreadsheet can go on calculating with.
    EXPECT_TRUE(sheet.contains("<v>3825</v>"));  // a ward's sum, as a number
    EXPECT_TRUE(sheet.contains("<v>11325</v>")); // the total

    // 62 is the length of the text expected below; whatever the message says after the file name
    // is not compared.
    EXPECT_EQ(ErrorOf([&] { ExportXlsx(document->Data(), QStringLiteral("/nonexistent/folder/x.xlsx")); }).left(62),
              QStringLiteral("The report could not be exported to /nonexistent/folder/x.xlsx"));
}

TEST_F(RenderedFixture, RichTextHoldsTheRowsInATable)
{
    const QString rtf = QDir(db.Folder()).filePath(QStringLiteral("fixture.rtf"));
    ExportRtf(document->Data(), rtf);
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("{\\rtf1"));
    EXPECT_TRUE(text.trimmed().endsWith('}'));
    EXPECT_TRUE(text.contains("SAN ROQUE GENERAL HOSPITAL"));
    // Braces open and close groups in RTF. Written without the backslash, those of the address
    // would vanish from the text.
    EXPECT_TRUE(text.contains("12 Mabini St. \\{Quezon City\\}")); // braces escaped
    EXPECT_TRUE(text.contains("PATIENT 0150\\cell"));
    EXPECT_TRUE(text.contains("11,325.00"));
    // 209 rows in all. Counting "\\row" does not pick up "\\trowd", which opens a row in RTF,
    // because there the backslash is followed by "t".
    EXPECT_EQ(text.count("\\row"), 150 + 1 + 3 + 3 + 1 + 50 + 1); // rows, captions, groups, footers, total, sub

    EXPECT_THROW(ExportRtf(document->Data(), QStringLiteral("/nonexistent/folder/x.rtf")), ReportError);
}

// A growing column wraps its text whole; a row is laid out as one block, so a page breaks between
// rows and never inside one, and the row's other cells sit on its first line.
TEST_F(ReportEngine, GrowingColumnWrapsWholeRowsAndBreaksPagesBetweenThem)
{
    const QString tail = QStringLiteral(" OF A FAMILY NAME FAR TOO LONG FOR ITS COLUMN AND A SECOND ONE AFTER IT");
    // The tail begins with a blank, so it joins the name as further words. The "||" is SQLite's
    // and is run here on the test database; in a report file's statement it would be refused.
    db.Exec(QStringLiteral("UPDATE STATION..tbReportFixture SET Name = Name || ?"), {tail});
    QByteArray json = FixtureReportJson();
    json.replace(R"({"field": "Name", "caption": "Patient {Name}", "width": 3})",
                 R"({"field": "Name", "caption": "Patient {Name}", "width": 3, "canGrow": true})");
    report = Report::Open(WriteFile(db.Folder(), QStringLiteral("Reports/Fixture.RPT"), json));
    report->SetParameterValue(0, QDate(2026, 1, 1));
    report->OpenSubreport(QStringLiteral("Sub")).SetParameterValue(0, QStringLiteral("Z")); // no rows
    const ReportDocument document(FetchReport(*report, db.Conn()));
    // No text was shortened to fit: a column that can grow wraps instead.
    EXPECT_TRUE(document.Cuts().isEmpty());

    const QSizeF paper = QPageSize(document.Data().paper).size(QPageSize::Point);
    // QPageSize gives the size upright, so in landscape the paper's width is its height. The foot
    // lies 28.35 points, or 567 twips, above the lower edge; on upright A4 that is 842 - 28.35 =
    // 813.65.
    const double foot = (document.Data().orientation == QPageLayout::Landscape ? paper.width() : paper.height()) - 28.35;
    int names = 0;
    int lines = 0;
    for (int p = 0; p < document.PageCount(); ++p) {
        // The detail cells of the page: the name column's lines, and the date column's cells.
        QStringList nameLines;
        QVector<double> nameTops;
        QVector<double> rowTops;
        QVector<double> dateTops;
        // The left edge of the name column, taken from the page's first name. The further lines of
        // a wrapped name do not begin with "PATIENT", so they are recognised by this edge.
        std::optional<double> nameLeft;
        for (const ReportDocument::Item& item : document.PageAt(p).items) {
            if (item.kind != ReportDocument::Item::Text)
                continue;
            if (item.text.startsWith(QStringLiteral("PATIENT 0")) || item.text.startsWith(QStringLiteral("PATIENT 1")))
                nameLeft = nameLeft.value_or(item.rect.left());
            // Other texts start at the same left edge. The caption and the ward headings are ruled
            // out by their words, and what is bold or not in 8 points by its font.
            if (nameLeft && qFuzzyCompare(item.rect.left(), *nameLeft) && !item.text.startsWith(u"Patient ") &&
                item.text != u"Ward A" && item.text != u"Ward B" && item.text != u"Ward C" &&
                document.Fonts().at(item.font).pointSizeF() == 8 && !document.Fonts().at(item.font).bold()) {
                nameLines << item.text;
                nameTops << item.rect.top();
                // Only the first line of a name begins with "PATIENT", so rowTops holds one height
                // a row, to be compared with the date cells.
                if (item.text.startsWith(u"PATIENT "))
                    rowTops << item.rect.top();
                EXPECT_LE(item.rect.bottom(), foot) << "page " << p;
            }
            if (QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/2026$")).match(item.text).hasMatch())
                dateTops << item.rect.top();
        }
        // A page without names, such as one that holds only the subreport, has nothing to check
        // here.
        if (nameLines.isEmpty())
            continue;
        // Whole names only: the page's name lines begin a name and end one.
        const QString joined = nameLines.join(u' ');
        EXPECT_TRUE(joined.startsWith(u"PATIENT ")) << "page " << p;
        // mid(1) drops the tail's leading blank, since the last line may begin in the middle of
        // the tail or right after that blank.
        EXPECT_TRUE(joined.endsWith(tail.mid(1))) << "page " << p;
        // Names wrap at blanks, so joining the lines with one blank restores them, and each whole
        // tail found is one whole name. A name split between two pages would be missing from the
        // sum of 150 below.
        names += static_cast<int>(joined.count(tail));
        lines += static_cast<int>(nameLines.size());
        EXPECT_TRUE(std::is_sorted(nameTops.begin(), nameTops.end())) << "page " << p;
        // The heights have to be equal one by one: each date sits beside the first line of its
        // row, and no row lacks its date.
        EXPECT_EQ(dateTops, rowTops) << "page " << p;
    }
    EXPECT_EQ(names, 150);
    EXPECT_GE(lines, 300); // two lines a name at least
    EXPECT_GT(document.PageCount(), 4);
}

// A row too tall for any page starts where it is and goes on over the next pages, under the
// captions, never below a page's foot.
TEST_F(ReportEngine, ARowTallerThanAPageGoesOnOverTheNextPages)
{
    QStringList words;
    // NOTE000 to NOTE599: each word occurs once and in rising order, so a lost, repeated or
    // misplaced line shows in the final comparison.
    for (int i = 0; i < 600; ++i)
        words << QStringLiteral("NOTE%1").arg(i, 3, 10, QChar(u'0'));
    const QString note = words.join(u' ');
    db.Exec(QStringLiteral("UPDATE STATION..tbReportFixture SET Name = Name || ' ' || ? WHERE Name = 'PATIENT 0003'"),
            {note});
    QByteArray json = FixtureReportJson();
    json.replace(R"({"field": "Name", "caption": "Patient {Name}", "width": 3})",
                 R"({"field": "Name", "caption": "Patient {Name}", "width": 3, "canGrow": true})");
    report = Report::Open(WriteFile(db.Folder(), QStringLiteral("Reports/Fixture.RPT"), json));
    report->SetParameterValue(0, QDate(2026, 1, 1));
    report->OpenSubreport(QStringLiteral("Sub")).SetParameterValue(0, QStringLiteral("Z"));
    const ReportDocument document(FetchReport(*report, db.Conn()));

    const QSizeF paper = QPageSize(document.Data().paper).size(QPageSize::Point);
    const double foot = (document.Data().orientation == QPageLayout::Landscape ? paper.width() : paper.height()) - 28.35;
    QStringList lines;
    QSet<int> pages;
    for (int p = 0; p < document.PageCount(); ++p) {
        const auto& items = document.PageAt(p).items;
        for (const ReportDocument::Item& item : items) {
            if (item.kind != ReportDocument::Item::Text)
                continue;
            EXPECT_LE(item.rect.bottom(), foot) << "page " << p << ": " << item.text.toStdString();
            // The note wraps only at blanks, so each of its lines begins either with the patient's
            // name or with a whole "NOTE" word.
            if (item.text.startsWith(u"PATIENT 0003 ") || item.text.startsWith(u"NOTE")) {
                lines << item.text;
                pages << p;
            }
        }
        // A page the row goes on to has to show the captions again, as a page that starts with a
        // new row does.
        if (pages.contains(p)) {
            EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const ReportDocument::Item& i) {
                return i.text == u"Patient {Name}";
            })) << "page " << p;
        }
    }
    // Read in page order, the lines give the whole text back: nothing was dropped or drawn twice
    // where a page ended.
    EXPECT_EQ(lines.join(u' '), QStringLiteral("PATIENT 0003 ") + note);
    // Shows that the row did cross a page's end; on a single page the checks above would prove
    // little.
    EXPECT_GE(pages.size(), 2);
}

TEST_F(ReportEngine, PictureInSectionTwoSitsInEveryPageHeader)
{
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString pic = QDir(db.Folder()).filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(image.save(pic));
    report->SetParameterValue(0, QDate(2026, 1, 1));
    report->OpenSubreport(QStringLiteral("Sub")).SetParameterValue(0, QStringLiteral("A"));
    // Section 2 is the page header, so the one object added here is drawn on each page.
    PictureObject& obj = report->AddPicture(2, pic, 0, 0);
    // 2000 by 4000 twips are 100 by 200 points at 20 twips a point. The image is twice as wide as
    // high, so the box decides the size and not the image's own proportions.
    obj.width = 2000;
    obj.height = 4000; // 200 points
    obj.left = 500;
    // 4500 twips are 225 points, enough for the 200 points of the picture.
    report->SetSectionHeight(2, 4500);
    // Only some sections take a picture, and its file has to exist when it is added. Both refused
    // calls must leave nothing behind: the loop below counts exactly one picture a page.
    EXPECT_THROW(report->AddPicture(3, pic, 0, 0), ReportError);
    EXPECT_THROW(report->AddPicture(2, QDir(db.Folder()).filePath(QStringLiteral("none.jpg")), 0, 0), ReportError);

    const ReportDocument doc(FetchReport(*report, db.Conn()));
    for (int p = 0; p < doc.PageCount(); ++p) {
        int pictures = 0;
        double captionsTop = 0;
        for (const ReportDocument::Item& item : doc.PageAt(p).items) {
            if (item.kind == ReportDocument::Item::Picture) {
                ++pictures;
                EXPECT_DOUBLE_EQ(item.rect.width(), 100);
                EXPECT_DOUBLE_EQ(item.rect.height(), 200);
            }
            // The 0 stands for "not found yet", so only the topmost caption in the items' order is
            // kept.
            if (item.text == QStringLiteral("Patient {Name}") && captionsTop == 0)
                captionsTop = item.rect.top();
        }
        EXPECT_EQ(pictures, 1) << "page " << p;
        if (p + 1 < doc.PageCount()) { // the last page holds only the subreport
            EXPECT_GT(captionsTop, 225) << "the header is 225 points high";
        }
    }
}

TEST_F(RenderedFixture, ViewerShowsPagesZoomAndGroupTree)
{
    ReportView view;
    // The view shares ownership from here on, and the fixture's own pointer is null; the checks
    // below ask view.Document() instead.
    view.SetDocument(std::shared_ptr<const ReportDocument>(std::move(document)));
    view.SetZoom(125);
    EXPECT_EQ(view.Zoom(), 125);
    EXPECT_EQ(view.PageCount(), view.Document()->PageCount());

    auto* tree = Find<QTreeWidget>(view, QStringLiteral("tvwGroupTree"));
    ASSERT_NE(tree, nullptr);
    // One entry for each group of the document, here the three wards.
    EXPECT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_FALSE(view.IsGroupTreeVisible());
    view.SetGroupTreeVisible(true);
    // A Qt child widget does not count as visible before its window is shown, so show() comes
    // before the next check.
    view.show();
    EXPECT_TRUE(view.IsGroupTreeVisible());
    EXPECT_TRUE(tree->isEnabled());

    view.GoToPage(view.PageCount());
    EXPECT_EQ(view.CurrentPage(), view.PageCount());
    // The signal is sent directly in place of a mouse click. The first ward's mark is on page 0 of
    // the document, which the viewer, counting from 1, calls page 1.
    emit tree->itemClicked(tree->topLevelItem(0), 0);
    EXPECT_EQ(view.CurrentPage(), 1);

    EXPECT_FALSE(view.HasOption(ReportView::CloseButton));
    view.SetOption(ReportView::CloseButton, true);
    EXPECT_TRUE(view.HasOption(ReportView::CloseButton));
}

// The viewer by keys alone: Tab reaches every button of its bar, a host's own button too, and the
// print button prints by Space and by Enter; Ctrl+P prints wherever the keys are in the viewer.
TEST_F(RenderedFixture, EveryButtonOfTheViewerIsReachedByTabAndCtrlPPrints)
{
    ui::InstallProgramKeys();
    // Takes the message boxes that printing brings up, so that none waits for an answer, and keeps
    // their texts to be counted below.
    ScriptedMsgBox box;
    SetDirectPrintToPdf(true);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new ReportView(&window);
    view->SetPdfFolder(db.Folder());
    auto* cmdExport = new QPushButton(QStringLiteral("Export"), &window);
    // The host's button goes into the viewer's bar, so Tab has to reach it along with the viewer's
    // own.
    view->AddToolbarWidget(cmdExport);
    layout->addWidget(view);
    view->SetDocument(std::shared_ptr<const ReportDocument>(std::move(document)));
    window.show();
    window.activateWindow();
    // Keys go to the widget with the focus, and there is one only while the window is active;
    // without it focusWidget() would be null in the loop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
    view->setFocus();
    auto* bar = Find<QToolBar>(*view, QStringLiteral("tlbViewer"));
    QStringList reached;
    QToolButton* print = nullptr;
    // 40 steps are more than the bar has buttons, so Tab passes them all and may come round again;
    // a name noted twice does no harm to contains().
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        // A button made from an action is known by the action's object name, which does not change
        // with the caption. The host's push button has no action and is compared by its address.
        if (auto* button = qobject_cast<QToolButton*>(at); button && button->defaultAction()) {
            reached << button->defaultAction()->objectName();
            if (button->defaultAction()->objectName() == u"actPrint")
                print = button;
        } else if (at == cmdExport) {
            reached << cmdExport->text();
        }
    }
    for (const char* name : {"actPrint", "actFirst", "actPrevious", "actNext", "actLast", "actZoomOut", "actZoomIn", "Export"})
        EXPECT_TRUE(reached.contains(QLatin1String(name))) << name << " not reached: " << reached.join(u' ').toStdString();
    ASSERT_NE(print, nullptr);
    ASSERT_NE(bar, nullptr);
    // In this set-up each print shows one message with these words, so the number of such messages
    // is the number of prints so far: 1, 2 and 3 below.
    const auto printed = [&box] { return box.Texts().filter(QStringLiteral("No printer is installed")).size(); };
    print->setFocus();
    QTest::keyClick(print, Qt::Key_Space);
    EXPECT_EQ(printed(), 1) << "Space";
    QTest::keyClick(print, Qt::Key_Return);
    EXPECT_EQ(printed(), 2) << "Enter";
    // The focus leaves the print button first, so that Ctrl+P is shown to work from the viewer
    // itself.
    view->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed(), 3) << "Ctrl+P";
    // Set back for the tests that follow, since the switch holds for the whole program.
    SetDirectPrintToPdf(false);
}

} // namespace

// A growing column shows a text that fits as it is on one line, blanks that run together kept;
// blanks that lead are closed up, a line break starts a line, and a long text wraps at blanks.
TEST(ReportLayout, AGrowingColumnWrapsOnlyWhatDoesNotFit)
{
    TestDb db;
    const QString longText = QStringLiteral(
        "ALLERGIC TO PENICILLIN AND SULFA DRUGS WATCH FOR RASH AND BREATHING TROUBLE AFTER EACH DOSE GIVEN ON THE WARD");
    // The two parameters supply rows 4 and 5: "Broken" a text with a line break in it, "Long" one
    // that cannot fit on a line of this column.
    const QString file = WriteFile(
        db.Folder(),
        QStringLiteral("Reports/Grow.RPT"),
        R"({"source": {"statement": "SELECT 1 AS N, 'FITS AS IT IS' AS T UNION ALL SELECT 2, 'TWO  BLANKS' UNION ALL SELECT 3, ' LEADS' UNION ALL SELECT 4, ? UNION ALL SELECT 5, ?", "arguments": ["Broken", "Long"]},
 "parameters": [{"name": "Broken", "type": "text"}, {"name": "Long", "type": "text"}],
 "columns": [{"field": "N", "caption": "N"}, {"field": "T", "caption": "Text", "width": 1, "canGrow": true}]})");
    const auto report = Report::Open(file);
    report->SetParameterValue(0, QStringLiteral("FIRST\nSECOND"));
    report->SetParameterValue(1, longText);
    const ReportDocument doc(FetchReport(*report, db.Conn()));
    QStringList texts;
    for (const ReportDocument::Item& item : doc.PageAt(0).items)
        texts << item.text;
    // "TWO  BLANKS" keeps both its blanks, " LEADS" loses the one in front, and "FIRST\nSECOND"
    // becomes two texts of its own.
    for (const char* shown : {"FITS AS IT IS", "TWO  BLANKS", "LEADS", "FIRST", "SECOND"})
        EXPECT_TRUE(texts.contains(QLatin1String(shown))) << shown;
    EXPECT_FALSE(texts.contains(longText));
    QStringList wrapped;
    for (const QString& t : texts)
        if (t.size() >= 4 && longText.contains(t))
            wrapped << t;
    ASSERT_GE(wrapped.size(), 2);
    // The line breaks took the place of single blanks, so joining the pieces with one blank gives
    // the whole text back in its order.
    EXPECT_EQ(wrapped.join(u' '), longText);
}
