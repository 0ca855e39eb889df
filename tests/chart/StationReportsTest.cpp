// The station report list of the request-status tab: what each report type opens, with which
// parameters, dialog and right, on every site; the list itself and its preparing procedures.
#include "ChartReportFixture.h"
#include "chart/orders/RequestStatusTab.h"
#include "chart/orders/StationReports.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"

#include <QDateEdit>
#include <QDialog>
#include <QPushButton>

namespace {

using chart::LaunchStationReport;
using chart::StationReportPatient;

// The tests that call LaunchStationReport directly pass this pair in place of an open chart. Its
// id comes back as a report parameter, for example as the first one of types 4, 5 and 6.
const StationReportPatient kPatient{QStringLiteral("SR901B"), QStringLiteral("NARRA, LUZ SANTOS")};
// The range typed into the two-date dialog. It comes back both as two date parameters and, for
// type 6 at QARV, inside the text "AS OF 05/01/2024 - 05/10/2024", so a change here needs that
// text changed too.
const QDate kFrom(2024, 5, 1);
const QDate kTo(2024, 5, 10);

// Launches reports with nobody at the screen. A dialog raised by a launch goes through the modal
// hook to Answer, which notes it and presses a button; a report that opens lands in shown, and a
// message lands in box. The tests compare these three records, so anything launched earlier in the
// same test has to be cleared or counted in.
class StationReports : public ChartReportFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the amount flag, the rights and the hook set below are
        // the ones in force when a test starts.
        ChartReportFixture::SetUp();
        foundation::G().HospitalShowAmount = true;
        // With both rights the income reports 8 and 9 open; with "|1" alone both are refused, as a
        // later test checks.
        Rights(QStringLiteral("N1001"), QStringLiteral("|18|21"));
        ui::SetModalHook([this](QDialog* d) { return Answer(d); });
    }

    // Plays the user. The dialog is noted before any button is pressed, so a cancelled dialog
    // counts as well, and the returned result is whatever the pressed button left in the dialog.
    int Answer(QDialog* d)
    {
        // Gives texts such as "frmReport|ENTER Report Date", the form in which the table of the
        // first test names its dialogs.
        dialogs << d->objectName() + u'|' + d->windowTitle();
        if (cancel) {
            Find<QPushButton>(*d, QStringLiteral("cmdOption_1"))->click();
            return d->result();
        }
        if (d->objectName() == u"frmReport") {
            // The dates must be in place before cmdOption_0 is pressed below, because the launch
            // goes on with what the dialog holds at that moment.
            Find<QDateEdit>(*d, QStringLiteral("dtpFrom"))->setDate(kFrom);
            Find<QDateEdit>(*d, QStringLiteral("dtpTo"))->setDate(kTo);
        } else if (d->objectName() == u"frmReportDate") {
            Find<QDateEdit>(*d, QStringLiteral("dtpDate"))->setDate(kTo);
        }
        Find<QPushButton>(*d, QStringLiteral("cmdOption_0"))->click();
        return d->result();
    }

    // Turns parameters of mixed types into text, so that one list of strings can state them all: a
    // bool becomes "true" and a date its ISO form, such as 2024-05-01.
    static QStringList Texts(const QVariantList& values)
    {
        QStringList texts;
        for (const QVariant& v : values)
            texts << v.toString();
        return texts;
    }

    // Grows with each dialog until a test clears it; the order is the order of appearance.
    QStringList dialogs;
    // When set, Answer presses cmdOption_1 in each dialog and fills in no dates.
    bool cancel = false;
};

// One row is one launch. Types 3, 6 and 7 have a second row because a site changes their file,
// parameters or dialog: type 3 asks for dates in general but at QARV goes straight to the
// patient's own list, while type 6 does the reverse.
TEST_F(StationReports, EachTypeOpensItsReportWithItsParametersBySite)
{
    // Expected dates take the same way through QVariant as the actual ones do in Texts, so both
    // sides have the same format.
    const QString from = QVariant(kFrom).toString();
    const QString to = QVariant(kTo).toString();
    const QString today = QVariant(QDate::currentDate()).toString();
    const struct
    {
        // The row with " 4 " has blanks around the number on purpose: they must be ignored and the
        // report for 4 opened.
        const char* type;
        const char* site;
        const char* dialog; // objectName|caption of the dialog shown first, or ""
        const char* file;
        // The leading parameters only; a report may carry more after them without failing its row.
        QStringList values;
        const char* caption;
        bool groupTree;
    } cases[] = {
        {"0", "", "", "Diet_List.Rpt",
         {"ER", "SAN ROQUE GENERAL HOSPITAL", "12 Mabini St., Dagupan City", "Emergency Room - Diet List"}, "Diet List",
         false},
        {"1", "", "", "CensusByStation_WUG.rpt", {today}, "Census Report by Station", false},
        {"2", "", "", "NurseDischargeReport.rpt",
         {"Emergency Room", "SAN ROQUE GENERAL HOSPITAL", "12 Mabini St., Dagupan City"}, "Discharged List", false},
        {"3", "", "frmReport|ENTER Report Date", "List_Of_Proccess_Request_AllPatient.rpt",
         {from, to, "ER", "Emergency Room"}, "List of Request and Orders", true},
        {"3", "QARV", "", "List_of_RequestOrders.Rpt", {"SR901B", "NARRA, LUZ SANTOS"}, "List of Request and Orders",
         true},
        {" 4 ", "", "", "Posted Medicines.rpt", {"SR901B", "true"}, "Posted Medicines", false},
        {"5", "", "", "Posted Supplies.rpt", {"SR901B", "true"}, "Posted Supplies", false},
        {"6", "", "", "List_Of_Proccess_Request_New.rpt", {"SR901B", "ER"}, "List of Processed Requests", false},
        {"6", "QARV", "frmReport|ENTER Report Date", "List_Of_Proccess_Request.rpt",
         {from, to, "ER", "STATION ( ER )", "AS OF 05/01/2024 - 05/10/2024"}, "List of Processed Requests", false},
        {"7", "", "", "PatientDischargeNoticeStatus.RPT", {"ER"}, "Patient Discharge Notice Status", false},
        {"7", "TELQ", "", "PatientDischargeNoticeStatus.RPT", {"ER", "SR901B"}, "Patient Discharge Notice Status",
         false},
        {"8", "", "frmReport|Enter Report Date for Income Report", "Nurse_Station_Income_Detailed.RPT",
         {from, to, "ER", "true"}, "Income Report (Detailed)", false},
        {"9", "", "frmReport|Enter Report Date for Income Report", "Nurse_Station_Income_Summary.RPT",
         {from, to, "ER", "true"}, "Income Report (Summary)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.site);
        foundation::G().HospitalClientCode = QString::fromLatin1(c.site);
        // Both records are emptied for each row, since the checks below expect exactly one report
        // and at most one dialog from this launch alone.
        shown.clear();
        dialogs.clear();
        LaunchStationReport(QString::fromLatin1(c.type), kPatient);
        // Checked ahead of the report count, so that a refusal shows its message text in the
        // failure output before the ASSERT below ends the whole test.
        EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(dialogs, *c.dialog ? QStringList{QString::fromLatin1(c.dialog)} : QStringList());
        ASSERT_EQ(shown.size(), 1);
        const shell::ShownReport& s = shown.first();
        EXPECT_EQ(FileName(s), QString::fromLatin1(c.file));
        // Cuts the actual list to the expected length. A report with too few parameters still
        // fails, because mid then returns a shorter list.
        EXPECT_EQ(Texts(Values(s)).mid(0, c.values.size()), c.values);
        EXPECT_EQ(s.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(s.showGroupTree, c.groupTree);
        EXPECT_FALSE(s.directPrint);
        EXPECT_FALSE(s.medicationSheet);
        EXPECT_EQ(s.zoom, 125);
    }
}

// Goes through the ways a launch can end without a report: an unknown type, a missing right and a
// cancelled dialog. Only the missing right may show a message.
TEST_F(StationReports, OtherTypesRefusalsAndCancelledDialogsOpenNothing)
{
    // The whole text has to be a known type: "4B" must not pass as 4, nor "10" as 1.
    for (const char* type : {"10", "", "X", "-1", "4B"}) {
        LaunchStationReport(QString::fromLatin1(type), kPatient);
        EXPECT_TRUE(shown.isEmpty()) << type;
    }
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(box.Count(), 0);

    // Without the right the income reports are refused before their dialog.
    Rights(QStringLiteral("N1001"), QStringLiteral("|1"));
    LaunchStationReport(QStringLiteral("8"), kPatient);
    LaunchStationReport(QStringLiteral("9"), kPatient);
    EXPECT_EQ(box.Texts(), (QStringList{"Sorry, you don't have access right to view Detailed Income Report.",
                                        "Sorry, you don't have access right to view Summary Income Report."}));
    EXPECT_TRUE(dialogs.isEmpty());

    // The rights come back first; otherwise 8 and 9 would be refused again and never reach the
    // dialog that is to be cancelled.
    Rights(QStringLiteral("N1001"), QStringLiteral("|18|21"));
    box.Clear();
    cancel = true;
    for (const char* type : {"3", "8", "9"})
        LaunchStationReport(QString::fromLatin1(type), kPatient);
    // Type 6 asks for dates only at this site, so the site is switched before it can be cancelled.
    foundation::G().HospitalClientCode = QStringLiteral("QARV");
    LaunchStationReport(QStringLiteral("6"), kPatient);
    // Three dialogs from the loop and one from type 6. The count proves that each launch got as
    // far as its dialog, so the empty list of reports is due to the cancelling.
    EXPECT_EQ(dialogs.size(), 4);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(box.Count(), 0);
}

// Both print the server's day as it is when the report is asked for, whatever day the program
// read last, and ask no date.
TEST_F(StationReports, CensusAndDischargedListArePreparedForTheServersDay)
{
    foundation::G().ServerDateTime = QDateTime(kTo, QTime(9, 0)); // read days ago
    Patient(QStringLiteral("SR0001"), QStringLiteral("NARRA"), QStringLiteral("LUZ"));
    const QDateTime now = QDateTime::currentDateTime();
    // On the ER today: registered the day before, not discharged yet.
    rows::Visit(QStringLiteral("SR901B"), QStringLiteral("SR0001"))
        .Set(QStringLiteral("AdmDate"), now.addDays(-1))
        .Set(QStringLiteral("VisitType"), QStringLiteral("E"))
        .Insert(db.Conn());
    // On the ER only on the day read last.
    rows::Visit(QStringLiteral("SR903B"), QStringLiteral("SR0001"))
        .Set(QStringLiteral("AdmDate"), QDateTime(kTo, QTime(8, 0)))
        .Set(QStringLiteral("DcrDate"), QDateTime(kTo, QTime(11, 0)))
        .Set(QStringLiteral("VisitType"), QStringLiteral("E"))
        .Insert(db.Conn());
    // Discharged today.
    rows::Visit(QStringLiteral("SR902B"), QStringLiteral("SR0001"))
        .Set(QStringLiteral("AdmDate"), now.addSecs(-3600))
        .Set(QStringLiteral("DcrDate"), now)
        .Set(QStringLiteral("VisitType"), QStringLiteral("E"))
        .Insert(db.Conn());

    // The order matters below: shown.at(0) is the census and shown.at(1) the discharged list.
    LaunchStationReport(QStringLiteral("1"), kPatient);
    LaunchStationReport(QStringLiteral("2"), kPatient);
    ASSERT_EQ(shown.size(), 2) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(Values(shown.at(0)), QVariantList{QDate::currentDate()});
    const auto& census = shown.at(0).document->Data().main.rows;
    // SR901B must be one of the two rows, in either place, as the test does not rely on their
    // order. SR903B was there only on the old day, so finding it would mean that the remembered
    // day was used.
    ASSERT_EQ(census.size(), 2);
    EXPECT_TRUE(census.at(0).contains(QStringLiteral("SR901B")) || census.at(1).contains(QStringLiteral("SR901B")));
    for (const auto& row : census)
        EXPECT_FALSE(row.contains(QStringLiteral("SR903B")));
    const auto& discharged = shown.at(1).document->Data().main.rows;
    // SR901B has no discharge date and SR903B left on the remembered day, which leaves only
    // SR902B.
    ASSERT_EQ(discharged.size(), 1);
    EXPECT_TRUE(discharged.first().contains(QStringLiteral("SR902B")));
}

TEST_F(StationReports, TheListShowsListedReportsByNameAndItsRowsLaunchForTheChartPatient)
{
    // Type 5 is inserted before 4 yet expected after it, so the list has to sort. The row with
    // RecordStatus 0 must stay out, which makes three grid rows: the heading and two reports.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES "
                           "('5', 'Posted Supplies', 1), ('4', 'Posted Medicines', 1), ('0', 'Diet (old)', 0)"));
    Patient(QStringLiteral("SR0001"), QStringLiteral("NARRA"), QStringLiteral("LUZ"));
    ErVisit(QStringLiteral("SR901B"), QStringLiteral("SR0001"));
    chart::frmFinal chart;
    chart.ShowPatient(QStringLiteral("SR0001"), QStringLiteral("SR901B"));
    // Called by hand, so the test does not wait for the timer.
    chart.Timer1_Timer();
    ui::FlexGrid& list = *chart.requestStatus()->ReportList();
    ASSERT_EQ(list.Rows(), 3);
    EXPECT_EQ(list.TextMatrix(0, 3), QStringLiteral("Report Name"));
    EXPECT_EQ(list.TextMatrix(1, 3), QStringLiteral("Posted Medicines"));
    // Column 1 holds the report type. It has no width, so the user sees only the name.
    EXPECT_EQ(list.TextMatrix(2, 1), QStringLiteral("5"));
    EXPECT_EQ(list.ColWidth(1), 0);
    EXPECT_TRUE(list.isEnabled());

    // Row 2 holds type 5, so the double click must open Posted Supplies, with the id taken from
    // the chart's visit.
    list.SetRow(2);
    list.DblClick();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(FileName(shown.first()), QStringLiteral("Posted Supplies.rpt"));
    EXPECT_EQ(Values(shown.first()).first().toString(), QStringLiteral("SR901B"));

    // Without listed reports the list is disabled.
    db.Exec(QStringLiteral("DELETE FROM STATION..tbNurse_ReportList"));
    // A new chart is built after the delete, and its list is judged before any patient is shown.
    chart::frmFinal empty;
    EXPECT_FALSE(empty.requestStatus()->ReportList()->isEnabled());
}

} // namespace
