/*
 * Drives the dialogs that ask for a report's period and checks what they leave in the shared
 * report globals, RG(). A typical test builds a dialog, sets its pickers by object name, clicks
 * button 0 to accept or button 1 to close, then reads the dates, times or shift back from RG().
 * What a dialog offers depends on the fixed clock and on the server date held in foundation::G(),
 * so a test sets these before it builds the dialog. The dialogs differ in whether opening or
 * closing them empties an earlier period, and the tests pin down that difference. The last tests
 * show a window, to check typed input, the Enter key and the caption's width.
 */
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/frmCensusbyShift.h"
#include "shell/reports/frmReport.h"
#include "shell/reports/frmReportDate.h"
#include "shell/reports/frmReportMonth.h"
#include "shell/reports/frmReportRange.h"
#include "shell/reports/frmReportYear.h"
#include "shell/reports/frmReportwithTime.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// RG() outlives a single dialog, so it is emptied before and after each test; otherwise a period
// accepted in one test would be read by the next. Message boxes are collected in box, where a test
// can count and read them.
class ReportDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetReportGlobals();
        // The odd time of day, 10:15:02, lets a test tell a full server moment from a bare date at
        // midnight.
        db::SetFixedClock(QDateTime(QDate(2026, 3, 15), QTime(10, 15, 2)));
    }
    void TearDown() override { ResetReportGlobals(); }

    // A name that finds no button clicks nothing and reports nothing, so a mistyped name shows
    // only in the checks that follow.
    static void Click(QWidget& dialog, const QString& name)
    {
        if (auto* button = Find<QPushButton>(dialog, name))
            button->click();
    }
    // A period left by an earlier dialog.
    static void FillPeriod()
    {
        // These values match nothing the dialogs produce under the test clock, so a later check
        // can tell a period that was emptied from one left untouched.
        RG().ReportDateFrom = RG().ReportDateTo = Old();
        RG().ReportTimeFrom = RG().ReportTimeTo = QTime(1, 2, 3);
        RG().ReportShift = QStringLiteral("old");
    }
    static QDate Old() { return QDate(2001, 2, 3); }

    TestDb db;
    ScriptedMsgBox box;
};

TEST_F(ReportDialogs, DateRangeGivesTwoDatesAsMonthDayYear)
{
    FillPeriod();
    frmReport dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ENTER Report Date"));
    // Building the dialog has already emptied the period from FillPeriod, before any button is
    // clicked.
    EXPECT_TRUE(RG().ReportDateFrom.isNull());
    EXPECT_TRUE(RG().ReportTimeTo.isNull());
    auto* from = Find<QDateEdit>(dialog, QStringLiteral("dtpFrom"));
    auto* to = Find<QDateEdit>(dialog, QStringLiteral("dtpTo"));
    ASSERT_TRUE(from && to);
    EXPECT_EQ(to->date(), QDate(2026, 3, 15));
    to->setDate(QDate(2026, 4, 2)); // after the server date: not accepted
    EXPECT_EQ(to->date(), QDate(2026, 3, 15));

    from->setDate(QDate(2026, 3, 1));
    Click(dialog, QStringLiteral("cmdOption_0"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(RG().ReportDateFrom, QDate(2026, 3, 1));
    EXPECT_EQ(RG().DateFromText(), QStringLiteral("03/01/2026"));
    EXPECT_EQ(RG().DateToText(), QStringLiteral("03/15/2026"));
    EXPECT_EQ(RG().PeriodTo(), QDateTime(QDate(2026, 3, 15), QTime(0, 0))); // no times: the day's start
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(ReportDialogs, DateRangeRefusesStartAfterEndAndCloseGivesNothing)
{
    frmReport dialog;
    // FROM keeps the date it opened with, so the refusal shows that this date is later than 14
    // March.
    Find<QDateEdit>(dialog, QStringLiteral("dtpTo"))->setDate(QDate(2026, 3, 14));
    Click(dialog, QStringLiteral("cmdOption_0"));
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.Texts().first(), QStringLiteral("Invalid dates."));
    EXPECT_EQ(box.All().first().style, ui::vbInformation);
    EXPECT_EQ(box.All().first().title, QStringLiteral("Notification"));
    // An unfinished QDialog also has result 0, which equals Rejected, so a refusal is checked as
    // "not Accepted".
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(RG().ReportDateFrom.isNull());

    Click(dialog, QStringLiteral("cmdOption_1"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(RG().ReportDateFrom.isNull());
    EXPECT_TRUE(RG().ReportDateTo.isNull());
}

// The mode set by SetMode is static and outlasts the dialogs, so the order of these blocks
// matters: full date first, then mode 2 for the year alone, then mode 1 for month and year.
TEST_F(ReportDialogs, SingleDateKeepsItsModeAndGivesTheWholeDate)
{
    {
        frmReportDate dialog;
        EXPECT_EQ(Find<QDateEdit>(dialog, QStringLiteral("dtpDate"))->displayFormat(), QStringLiteral("MM/dd/yyyy"));
    }
    frmReportDate::SetMode(2);
    {
        frmReportDate dialog;
        EXPECT_EQ(Find<QDateEdit>(dialog, QStringLiteral("dtpDate"))->displayFormat(), QStringLiteral("yyyy"));
    }
    frmReportDate::SetMode(1);
    {
        // Built and destroyed only to use the mode once; the next dialog must still open with it.
        frmReportDate first;
    }
    FillPeriod();
    frmReportDate dialog; // no mode set: the last one stays
    auto* picker = Find<QDateEdit>(dialog, QStringLiteral("dtpDate"));
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("MM/yyyy"));
    EXPECT_TRUE(RG().ReportDateFrom.isNull());
    // The test has not set ServerDateTime itself; by now it holds the moment of the fixed clock.
    EXPECT_EQ(foundation::G().ServerDateTime, QDateTime(QDate(2026, 3, 15), QTime(10, 15, 2)));
    EXPECT_EQ(picker->date(), QDate(2026, 3, 15));
    Click(dialog, QStringLiteral("cmdOption_0"));
    // The picker shows only month and year, but its date still carries the day, so both ends come
    // out as 15 March and not as the bounds of the month.
    EXPECT_EQ(RG().DateFromText(), QStringLiteral("03/15/2026"));
    EXPECT_EQ(RG().DateToText(), QStringLiteral("03/15/2026"));

    // Closing empties the period the previous dialog had just accepted.
    frmReportDate cancelled;
    Click(cancelled, QStringLiteral("cmdOption_1"));
    EXPECT_TRUE(RG().ReportDateFrom.isNull());
    EXPECT_TRUE(RG().ReportDateTo.isNull());
}

TEST_F(ReportDialogs, MonthGivesFirstAndLastDay)
{
    struct Case
    {
        QDate server;
        QDate picked;
        const char* from;
        const char* to;
    };
    // The cases cover a leap February (2028 ends on the 29th), a December picked in the following
    // January, and the current month, whose last day, 31 March, is given although the server date
    // is only the 15th.
    const Case cases[] = {{QDate(2028, 3, 10), QDate(2028, 2, 15), "02/01/2028", "02/29/2028"},
                          {QDate(2027, 1, 5), QDate(2026, 12, 20), "12/01/2026", "12/31/2026"},
                          {QDate(2026, 3, 15), QDate(2026, 3, 15), "03/01/2026", "03/31/2026"}};
    for (const Case& c : cases) {
        // This dialog takes its date from ServerDateTime as it stands: the clock is still fixed in
        // March 2026, yet the picker opens in 2028 for the first case.
        foundation::G().ServerDateTime = QDateTime(c.server, QTime(8, 0));
        frmReportMonth dialog;
        auto* picker = Find<QDateEdit>(dialog, QStringLiteral("dtpMonth"));
        EXPECT_EQ(picker->date(), QDate(c.server.year(), c.server.month(), 1));
        // The picker stops at the server date, so a picked date in the table must not be later
        // than its server date.
        EXPECT_EQ(picker->maximumDate(), c.server);
        picker->setDate(c.picked);
        Click(dialog, QStringLiteral("cmdOption_0"));
        EXPECT_EQ(RG().DateFromText(), QString::fromLatin1(c.from));
        EXPECT_EQ(RG().DateToText(), QString::fromLatin1(c.to));
    }
    // Unlike the date range dialog, closing this one does not empty the period.
    frmReportMonth cancelled;
    Click(cancelled, QStringLiteral("cmdOption_1"));
    EXPECT_EQ(RG().DateFromText(), QStringLiteral("03/01/2026")); // left as it was
}

TEST_F(ReportDialogs, YearGivesFirstAndLastDayOfTheYear)
{
    FillPeriod();
    frmReportYear dialog;
    // Opening the year dialog leaves the earlier period in place; it is replaced only on
    // accepting.
    EXPECT_EQ(RG().ReportDateFrom, Old());
    auto* picker = Find<QDateEdit>(dialog, QStringLiteral("dtpYear"));
    // Only the year of the picked date counts: 4 July 2025 gives 1 January to 31 December 2025.
    picker->setDate(QDate(2025, 7, 4));
    Click(dialog, QStringLiteral("cmdOption_0"));
    EXPECT_EQ(RG().DateFromText(), QStringLiteral("01/01/2025"));
    EXPECT_EQ(RG().DateToText(), QStringLiteral("12/31/2025"));

    frmReportYear cancelled;
    Click(cancelled, QStringLiteral("cmdOption_1"));
    EXPECT_EQ(RG().DateToText(), QStringLiteral("12/31/2025"));
}

TEST_F(ReportDialogs, DateAndShiftAsksForTheShift)
{
    FillPeriod();
    frmReportRange dialog;
    EXPECT_TRUE(RG().ReportShift.isEmpty());
    Click(dialog, QStringLiteral("cmdOption_0"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please select shift for the report.")});
    EXPECT_EQ(box.All().first().title, QStringLiteral("Notification"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The date is stored even though the missing shift stopped the dialog from being accepted, so
    // a filled date alone does not mean the user confirmed.
    EXPECT_EQ(RG().DateFromText(), QStringLiteral("03/15/2026"));

    // The radio buttons are numbered from 0 and the shifts from 1, so Option1_1 gives shift "2".
    Find<QRadioButton>(dialog, QStringLiteral("Option1_1"))->setChecked(true);
    Click(dialog, QStringLiteral("cmdOption_0"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(RG().ReportShift, QStringLiteral("2"));
    EXPECT_EQ(RG().DateFromText(), QStringLiteral("03/15/2026"));
    // Only the start date is given here; the old end date from FillPeriod is gone as well.
    EXPECT_TRUE(RG().ReportDateTo.isNull());

    frmReportRange closed;
    Click(closed, QStringLiteral("cmdOption_1"));
    EXPECT_TRUE(RG().ReportDateFrom.isNull());
    EXPECT_TRUE(RG().ReportShift.isEmpty());
}

// The day a one-day dialog offers at a moment of the night and of the day: a report counted from six
// in the morning (the 24-hour census, the shift dialog's and the census by shift) offers the report
// day in progress, one counted by the calendar the server's date.
TEST_F(ReportDialogs, ADayDialogOffersTheReportDayInProgressForAReportCountedFromSix)
{
    const QDate today(2026, 12, 17);
    // The moments lie on both sides of the change at six: 05:59:59 on 17 December still belongs to
    // the 16th, 06:00 already to the 17th.
    const struct
    {
        QTime at;
        QDate reportDay;
    } moments[] = {{QTime(0, 0), today.addDays(-1)},
                   {QTime(3, 15), today.addDays(-1)},
                   {QTime(5, 59, 59), today.addDays(-1)},
                   {QTime(6, 0), today},
                   {QTime(23, 30), today}};
    for (const auto& m : moments) {
        SCOPED_TRACE(m.at.toString().toStdString());
        db::SetFixedClock(QDateTime(today, m.at));
        // The clock moves on each pass, so the shared server date is read again before the dialogs
        // are built from it.
        foundation::GetServerDate();
        // Looks for QDateTimeEdit, the base class of QDateEdit, so one lookup serves all four
        // dialogs whichever of the two they use.
        const auto offered = [](QWidget& dialog) {
            return Find<QDateTimeEdit>(dialog, QStringLiteral("dtpDate"))->date();
        };
        frmReportDate calendar;
        EXPECT_EQ(offered(calendar), today);
        // The same class as the calendar dialog above; only the constructor argument changes the
        // day it offers.
        frmReportDate census(nullptr, OfferedDay::ReportDay);
        EXPECT_EQ(offered(census), m.reportDay);
        frmReportRange shift;
        EXPECT_EQ(offered(shift), m.reportDay);
        frmCensusbyShift byShift;
        EXPECT_EQ(offered(byShift), m.reportDay);
        // The census by shift keeps the server's time of day.
        EXPECT_EQ(Find<QDateTimeEdit>(byShift, QStringLiteral("dtpDate"))->time().hour(), m.at.hour());
    }
}

TEST_F(ReportDialogs, DateAndTimeRangeJoinsDatesAndTimes)
{
    frmReportwithTime dialog;
    Find<QDateEdit>(dialog, QStringLiteral("dtpFrom"))->setDate(QDate(2026, 3, 15));
    Find<QDateEdit>(dialog, QStringLiteral("dtpTo"))->setDate(QDate(2026, 3, 14));
    Click(dialog, QStringLiteral("cmdOption_0"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Invalid dates.")});
    // A refused range stores neither dates nor times.
    EXPECT_TRUE(RG().ReportDateFrom.isNull());
    EXPECT_TRUE(RG().ReportTimeFrom.isNull());

    // Equal dates pass whatever the times are.
    Find<QDateEdit>(dialog, QStringLiteral("dtpTo"))->setDate(QDate(2026, 3, 15));
    Find<QTimeEdit>(dialog, QStringLiteral("dtpFromTime"))->setTime(QTime(18, 0, 0));
    Find<QTimeEdit>(dialog, QStringLiteral("dtpToTime"))->setTime(QTime(6, 30, 0));
    Click(dialog, QStringLiteral("cmdOption_0"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Once times are set, the text form carries them after the date; for a period without times it
    // is the date alone.
    EXPECT_EQ(RG().DateFromText(), QStringLiteral("03/15/2026 18:00:00"));
    EXPECT_EQ(RG().DateToText(), QStringLiteral("03/15/2026 06:30:00"));
    EXPECT_EQ(RG().ReportTimeFrom, QTime(18, 0, 0));
    EXPECT_EQ(RG().ReportTimeTo, QTime(6, 30, 0));
    EXPECT_EQ(RG().PeriodFrom(), QDateTime(QDate(2026, 3, 15), QTime(18, 0, 0)));
    EXPECT_EQ(RG().PeriodTo(), QDateTime(QDate(2026, 3, 15), QTime(6, 30, 0)));

    frmReportwithTime closed;
    Click(closed, QStringLiteral("cmdOption_1"));
    EXPECT_TRUE(RG().ReportDateTo.isNull());
    EXPECT_TRUE(RG().ReportTimeTo.isNull());
}

} // namespace

namespace {

// Sends the keys straight to the given widget, whatever has the focus. Qt's key codes for digits,
// the slash and capital letters equal their character codes, hence the upper-casing and the cast.
void TypeKeys(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
}

// A period typed as people write it; Enter moves from FROM to TO, and Enter there runs the report.
TEST_F(ReportDialogs, DatesTypedWithSlashesAndEnterMovesOn)
{
    frmReport dialog;
    dialog.show();
    // Focus and key handling need a window that is really on screen, so the test waits for it, up
    // to a bound.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, awaited::kBoundMs));
    auto* from = Find<QDateEdit>(dialog, QStringLiteral("dtpFrom"));
    auto* to = Find<QDateEdit>(dialog, QStringLiteral("dtpTo"));
    ASSERT_TRUE(from && to);
    from->setFocus();
    // Typing starts in the selected section, so the month is selected first to match the
    // month/day/year order of the text.
    from->setSelectedSection(QDateTimeEdit::MonthSection);
    TypeKeys(from, QStringLiteral("03/01/2026"));
    EXPECT_EQ(from->date(), QDate(2026, 3, 1));

    // Enter goes to whichever widget holds the focus, as a real key press would, so this also
    // depends on the focus set above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()); // not run yet
    EXPECT_EQ(dialog.focusWidget(), to);
    EXPECT_TRUE(RG().ReportDateFrom.isNull());

    to->setSelectedSection(QDateTimeEdit::MonthSection);
    TypeKeys(to, QStringLiteral("03/10/2026"));
    EXPECT_EQ(to->date(), QDate(2026, 3, 10));
    // Enter in the last date runs the report, as "&View" does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(RG().DateFromText(), QStringLiteral("03/01/2026"));
    EXPECT_EQ(RG().DateToText(), QStringLiteral("03/10/2026"));
}

// The callers' long captions show whole in the title bar.
TEST_F(ReportDialogs, DialogIsWideEnoughForItsCaption)
{
    frmReport dialog;
    dialog.setWindowTitle(QStringLiteral("Enter Report Date forSummary of ER Admission and Discharge"));
    // The hook receives the dialog from ShowModal and its return value stands as the result, so
    // the test does not block. The dialog is shown first so that its width is final when measured,
    // and the caption is measured in bold.
    ui::SetModalHook([](QDialog* shown) {
        shown->show();
        QFont bold = QApplication::font(shown);
        bold.setBold(true);
        EXPECT_GT(shown->width(), QFontMetrics(bold).horizontalAdvance(shown->windowTitle()));
        return int(QDialog::Rejected);
    });
    ui::ShowModal(&dialog);
    // The hook is global, so it is removed here to keep it from answering dialogs of later tests.
    ui::SetModalHook({});
}

} // namespace
