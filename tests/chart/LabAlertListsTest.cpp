/*
 * Drives the panic-value and abnormal-result windows against the fixture's database and checks
 * what their grids, buttons and printouts give back. Rows go straight into tbLabResults, and a
 * window fills its grid as it is constructed, so a test inserts its rows before creating the
 * window. Grid signals are then emitted by hand, standing in for the mouse. Opened results are
 * collected in `shown` and message boxes in `box`, both shared with the base fixture, so a test
 * can tell a silent refusal from a reported error.
 */
#include "chart/results/LabAlertLists.h"

#include "ResultsFixture.h"
#include "chart/results/LabResults.h"
#include "shell/CommandAvailability.h"
#include "ui/WindowRegistry.h"

#include <QLabel>
#include <QPushButton>

namespace {

using chart::frmLBAbnormal;
using chart::frmPanicValues;

class LabAlertListsTest : public ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        chart::InstallLabReportOutput();
    }

    // A verified ER result; `panic` flags it for the panic-value list.
    void Flagged(const QString& requestNum,
                 const QString& slip,
                 const QString& exam,
                 const QString& result,
                 const QString& when,
                 bool panic = true)
    {
        // Patient, visit, range and panic limit are fixed, so every row made here belongs to
        // RS0001 and carries "> 0.50" whatever the exam. The `panic` argument sets IsPanic and
        // IsAbnormal stays 1. The one time is bound twice, as result date and as verified date.
        db.Exec(QStringLiteral("INSERT INTO LABORATORY..tbLabResults (RequestNum, ReferenceNum, HospNum, IDNum, "
                               "StationID, Section, LabExamID, Exam, Result, Unit, MinValue, MaxValue, PanicValue, "
                               "IsAbnormal, IsPanic, Resultdate, VerifiedDate) VALUES (?, ?, 'RS0001', 'R91001B', "
                               "'ER', 'CHE', 'L003', ?, ?, 'ng/mL', '0.00', '0.04', '> 0.50', 1, ?, ?, ?)"),
                {requestNum, slip, exam, result, panic ? 1 : 0, when, when});
    }
    void TwoPanicValues()
    {
        Flagged(QStringLiteral("RQ1"),
                QStringLiteral("CS1"),
                QStringLiteral("TROPONIN I"),
                QStringLiteral("2.80"),
                QStringLiteral("2026-12-14 08:00:00"));
        Flagged(QStringLiteral("RQ2"),
                QStringLiteral("CS2"),
                QStringLiteral("POTASSIUM"),
                QStringLiteral("7.1"),
                QStringLiteral("2026-12-14 09:00:00"));
        // The control row: 150 is above the fixed "> 0.50" limit, but IsPanic is 0, so the panic
        // list must leave it out. With the header and the two flagged rows the grid then has 3
        // rows, not 4.
        Flagged(QStringLiteral("RQ3"),
                QStringLiteral("CS3"),
                QStringLiteral("SODIUM"),
                QStringLiteral("150"),
                QStringLiteral("2026-12-14 09:30:00"),
                false);
    }

    static void Click(ui::FlexGrid& grid, int row)
    {
        // The signal carries no row, so the current row has to be set before it is emitted.
        grid.SetRow(row);
        emit grid.Click();
    }
    static void DoubleClick(ui::FlexGrid& grid, int row)
    {
        // Sends DblClick alone, with no Click before it, so the button's state is not touched on
        // the way.
        grid.SetRow(row);
        emit grid.DblClick();
    }
    // Whether the panic value of the request was marked as seen by the ER.
    bool Marked(const QString& requestNum)
    {
        // COUNT(*) returns one row even for an unknown request, so reading the first cell needs no
        // check, and such a request simply counts as not marked.
        const db::Recordset rs =
            db.Own().open(QStringLiteral("SELECT COUNT(*) FROM LABORATORY..tbLabResults WHERE RequestNum = ? AND "
                                          "ERPanicPrintDate IS NOT NULL"),
                           {requestNum});
        return rs.Rows().at(0).at(0).toInt() > 0;
    }
};

// Without flagged results each list shows its header and one empty row numbered 1.
TEST_F(LabAlertListsTest, EmptyListsKeepOneNumberedRow)
{
    frmPanicValues panic;
    EXPECT_EQ(panic.windowTitle(), QStringLiteral("Laboratory Results with Panic Values"));
    EXPECT_EQ(panic.mshPx->Cols(), 13);
    // Rows() includes the header, so 2 means the header and one blank row. The assertion stops the
    // test before cells of a missing row are read.
    ASSERT_EQ(panic.mshPx->Rows(), 2);
    EXPECT_EQ(panic.mshPx->TextMatrix(1, 0), QStringLiteral(" 1"));
    EXPECT_EQ(panic.mshPx->TextMatrix(0, 8), QStringLiteral("Panic Value    "));
    // The blank row can be clicked like any other, but it has no reference or request number, so
    // the button must stay disabled.
    Click(*panic.mshPx, 1);
    EXPECT_FALSE(panic.cmdViewResult->isEnabled());

    frmLBAbnormal abnormal;
    EXPECT_EQ(abnormal.mshPx->Cols(), 10);
    ASSERT_EQ(abnormal.mshPx->Rows(), 2);
    EXPECT_EQ(abnormal.mshPx->TextMatrix(1, 0), QStringLiteral(" 1"));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

// The panic list: columns by position, alternate colours, the result bold red; "View Result"
// is enabled only by a row with both numbers and stays so until the next refresh.
TEST_F(LabAlertListsTest, PanicListRowsAndViewButton)
{
    TwoPanicValues();
    // Leaves RQ2 with a request number but no reference number, while RQ1 keeps both. It has to
    // run before the window is created, or the grid would still hold CS2.
    db.Exec(QStringLiteral("UPDATE LABORATORY..tbLabResults SET ReferenceNum = '' WHERE RequestNum = 'RQ2'"));
    frmPanicValues panic;
    ui::FlexGrid& g = *panic.mshPx;
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 13); // the normal range the procedure adds is the abnormal list's
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("RS0001"));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("R91001B"));
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("ACACIA"));
    EXPECT_EQ(g.TextMatrix(1, 6), QStringLiteral("CS1"));
    EXPECT_EQ(g.TextMatrix(1, 7), QStringLiteral("TROPONIN I"));
    EXPECT_EQ(g.TextMatrix(1, 8), QStringLiteral("> 0.50"));
    EXPECT_EQ(g.TextMatrix(1, 9), QStringLiteral("2.80"));
    EXPECT_EQ(g.TextMatrix(1, 12), QStringLiteral("RQ1"));
    // The request number sits in a column of zero width: the user does not see it, but it tells
    // the rows apart.
    EXPECT_EQ(g.ColWidth(12), 0);
    EXPECT_EQ(g.CellBackColor(1, 3), QColor(Qt::white));
    EXPECT_EQ(g.CellBackColor(2, 3), QColor(197, 226, 254));
    EXPECT_TRUE(g.CellFontBold(2, 9));
    EXPECT_EQ(g.CellForeColor(2, 9), QColor(255, 0, 0));
    // The emphasis belongs to the result cell alone; the panic value beside it stays plain.
    EXPECT_FALSE(g.CellFontBold(2, 8));

    Click(g, 2); // no reference number
    EXPECT_FALSE(panic.cmdViewResult->isEnabled());
    Click(g, 1);
    EXPECT_TRUE(panic.cmdViewResult->isEnabled());
    // A click can enable the button but not disable it, so it stays enabled here although row 2
    // lacks a reference number.
    Click(g, 2);
    EXPECT_TRUE(panic.cmdViewResult->isEnabled());
    // The button is enabled at this point, so the refusal must come from the row's own missing
    // number. It is silent: the box count at the end is still 0.
    DoubleClick(g, 2); // opens nothing
    EXPECT_TRUE(shown.isEmpty());
    panic.cmdRefresh->click();
    EXPECT_FALSE(panic.cmdViewResult->isEnabled());
    EXPECT_TRUE(panic.cmdRefresh->isEnabled());
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

// "View Result" prints the row's result with the panic mark, then reloads the list without it;
// a double-click opens the result and leaves the list as it is.
TEST_F(LabAlertListsTest, OpeningResultMarksItAndViewReloads)
{
    TwoPanicValues();
    frmPanicValues panic;
    ui::FlexGrid& g = *panic.mshPx;
    ASSERT_EQ(g.Rows(), 3);

    // The second row is chosen so that printing or marking the first row by mistake would show.
    Click(g, 2);
    panic.cmdViewResult->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(FileName(shown.at(0)), QStringLiteral("LabResultViewer.rpt"));
    EXPECT_TRUE(shown.at(0).directPrint);
    // Positions count from 0: visit, reference number, request number and hospital number come
    // first, and 10 is the station.
    const QVariantList values = Values(shown.at(0));
    EXPECT_EQ(values.at(0).toString(), QStringLiteral("R91001B"));
    EXPECT_EQ(values.at(1).toString(), QStringLiteral("CS2"));
    EXPECT_EQ(values.at(2).toString(), QStringLiteral("RQ2"));
    EXPECT_EQ(values.at(3).toString(), QStringLiteral("RS0001"));
    EXPECT_EQ(values.at(10).toString(), QStringLiteral("ER"));
    EXPECT_TRUE(Marked(QStringLiteral("RQ2")));
    // The mark must reach only the opened request, not the whole list.
    EXPECT_FALSE(Marked(QStringLiteral("RQ1")));
    ASSERT_EQ(g.Rows(), 2); // reloaded: RQ2 is no longer waiting
    EXPECT_EQ(g.TextMatrix(1, 12), QStringLiteral("RQ1"));
    EXPECT_FALSE(panic.cmdViewResult->isEnabled());

    DoubleClick(g, 1);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(Values(shown.at(1)).at(2).toString(), QStringLiteral("RQ1"));
    EXPECT_EQ(g.Rows(), 2); // not reloaded
    // The row count alone proves little, because an emptied list also has 2 rows, the header and a
    // blank one. Finding RQ1 still in the hidden column shows that the list was not reloaded.
    EXPECT_EQ(g.TextMatrix(1, 12), QStringLiteral("RQ1"));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

// A panic value prints under its own row's patient, never under the patient whose result the
// chart showed last; a visit that cannot be read leaves age, sex and room empty.
TEST_F(LabAlertListsTest, PanicPrintCarriesItsOwnRowsPatient)
{
    // The two patients are made to differ in name, age, sex and room, so a value carried over from
    // one to the other cannot go unnoticed.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Age = '46' WHERE HospNum = 'RS0001'"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET SEX = 'M', BirthDate = '1990-07-01', MiddleName = 'CRUZ' "
                           "WHERE HospNum = 'RS0002'"));
    // The visit has to exist first, since the update that gives it room 301 would otherwise match
    // no row.
    InPatient(QStringLiteral("R92002"), QStringLiteral("RS0002"));
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = '301' WHERE IDNum = 'R92002'"));
    // Written out here because Flagged ties its rows to RS0001. It sets no panic flag, so row 1 of
    // the panic list is still RQ1.
    db.Exec(QStringLiteral("INSERT INTO LABORATORY..tbLabResults (RequestNum, ReferenceNum, HospNum, IDNum, StationID, "
                           "Section, LabExamID, Exam, Result, Resultdate, VerifiedDate) VALUES ('LB1', 'CS9', 'RS0002', "
                           "'R92002', 'ER', 'CHE', 'E1', 'FBS', '98', '2026-12-14 07:00:00', '2026-12-14 07:00:00')"));
    Flagged(QStringLiteral("RQ1"),
            QStringLiteral("CS1"),
            QStringLiteral("TROPONIN I"),
            QStringLiteral("2.80"),
            QStringLiteral("2026-12-14 08:00:00"));

    // Patient B's result viewed in the chart first.
    chart::frmFinal* chart = OpenChart(QStringLiteral("RS0002"), QStringLiteral("R92002"));
    ASSERT_NE(chart, nullptr);
    Choose(*chart, chart::ResultsTab::Laboratory);
    chart::LabResultPage& page = *Results(*chart).Lab();
    ASSERT_GE(page.List()->Rows(), 2);
    ClickRow(*page.List(), 1);
    page.ViewButton(1)->click();
    ASSERT_EQ(shown.size(), 1);
    // Takes positions 4 to 7: name, age, sex and room.
    EXPECT_EQ(Values(shown.at(0)).mid(4, 4),
              (QVariantList{QStringLiteral("BANABA, OSCAR CRUZ"), QStringLiteral("33"), QStringLiteral("M"),
                            QStringLiteral("301")}));

    // Opened only after the chart has shown the other patient's result, which is the order in
    // which leftover values could leak into this print.
    frmPanicValues panic;
    DoubleClick(*panic.mshPx, 1);
    ASSERT_EQ(shown.size(), 2);
    const QVariantList values = Values(shown.at(1));
    EXPECT_EQ(values.at(3).toString(), QStringLiteral("RS0001"));
    EXPECT_EQ(values.mid(4, 4),
              (QVariantList{QStringLiteral("ACACIA, NINA SANTOS"), QStringLiteral("46"), QStringLiteral("F"),
                            QStringLiteral("ER/OPD")}));

    // A row whose visit is gone: its own name, nothing else of anyone's.
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbOutPatient WHERE IDNum = 'R91001B'"));
    // The grid still holds the row loaded before the visit was deleted, so the missing visit is
    // met only on opening.
    DoubleClick(*panic.mshPx, 1);
    ASSERT_EQ(shown.size(), 3);
    // Age 46 is still in tbMaster, yet it must print empty: without the visit, age, sex and room
    // are dropped together.
    EXPECT_EQ(Values(shown.at(2)).mid(4, 4),
              (QVariantList{QStringLiteral("ACACIA, NINA SANTOS"), QString(), QString(), QString()}));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

// Without the viewer component the error box shows and the list stays as it was.
TEST_F(LabAlertListsTest, ViewerFailureShowsErrorAndKeepsList)
{
    TwoPanicValues();
    // The component is held outside the window, so clearing it here makes the opening fail while
    // the list itself still loads.
    shell::Siblings().LabResultViewer.reset();
    frmPanicValues panic;
    DoubleClick(*panic.mshPx, 1);
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(panic.mshPx->Rows(), 3);
    EXPECT_TRUE(shown.isEmpty());
}

// The abnormal list puts each heading over its own field.
TEST_F(LabAlertListsTest, AbnormalListMapsColumnsByName)
{
    TwoPanicValues();
    frmLBAbnormal abnormal;
    EXPECT_EQ(abnormal.windowTitle(), QStringLiteral("Patients w/ Abnormal Laboratory Results"));
    EXPECT_NE(abnormal.findChild<QLabel*>(QStringLiteral("Label1")), nullptr);
    ui::FlexGrid& g = *abnormal.mshPx;
    // Three rows were inserted with IsAbnormal 1 but only two are listed, so that flag alone does
    // not bring a row into this list.
    ASSERT_EQ(g.Rows(), 3);
    const QStringList headings{QStringLiteral("Hosp. No. "),
                               QStringLiteral("ID No. "),
                               QStringLiteral("Patient "),
                               QStringLiteral("Exam   "),
                               QStringLiteral("Result "),
                               QStringLiteral("Min. Value"),
                               QStringLiteral("Max. Value "),
                               QStringLiteral("Unit    "),
                               QStringLiteral("Result Date")};
    // Column 0 holds the row number and has no entry in `headings`, hence the shift by one: column
    // 4 is compared with entry 3, "Exam   ". Trailing blanks count in the comparison.
    for (int c = 1; c < 10; ++c)
        EXPECT_EQ(g.TextMatrix(0, c), headings.at(c - 1)) << c;
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("RS0001"));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("R91001B"));
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("ACACIA, NINA SANTOS"));
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("TROPONIN I"));
    EXPECT_EQ(g.TextMatrix(1, 5), QStringLiteral("2.80"));
    // Minimum, maximum and unit were inserted with different values, so swapped columns would fail
    // here.
    EXPECT_EQ(g.TextMatrix(1, 6), QStringLiteral("0.00"));
    EXPECT_EQ(g.TextMatrix(1, 7), QStringLiteral("0.04"));
    EXPECT_EQ(g.TextMatrix(1, 8), QStringLiteral("ng/mL"));
    // The stored 2026-12-14 is shown month first; the time after it is left unchecked.
    EXPECT_TRUE(g.TextMatrix(1, 9).startsWith(QStringLiteral("12/14/2026")));
    EXPECT_TRUE(g.CellFontBold(1, 5));
    EXPECT_EQ(g.CellForeColor(1, 5), QColor(255, 0, 0));
    EXPECT_EQ(g.CellBackColor(2, 1), QColor(197, 226, 254));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

// Registered, the panic-value alert and the abnormal button are available.
TEST_F(LabAlertListsTest, AlertCommandsFollowRegistration)
{
    // Commands and windows are looked up by these exact strings, so renaming an entry where it is
    // registered means changing it here too.
    for (const char* entry : {"cmdPanicLab", "cmdLBAbnormal"})
        EXPECT_TRUE(shell::IsCommandAvailable(QString::fromLatin1(entry))) << entry;
    for (const char* window : {"frmPanicValues", "frmLBAbnormal"})
        EXPECT_TRUE(ui::IsWindowRegistered(QString::fromLatin1(window))) << window;
}

} // namespace
