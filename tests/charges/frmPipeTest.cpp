/*
 * Checks how a piped item is switched on and off and priced by the hour, first through the
 * function that counts hours and then through the dialog over the tank table. The fixture seeds an
 * item at a rate of 150 and gives the dialog a host that keeps its visits in memory. Open puts a
 * running record in the table and Records reads the table back as text. The times shown and the
 * price come from the database clock, so it is fixed before the dialog is constructed.
 */
#include "charges/frmPipe.h"

#include "db/Connection.h"
#include "foundation/Globals.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using charges::frmPipe;

// The two visits differ at the start so that a test can tell which one the dialog used.
// SetChargeVisit writes the field ChargeVisit returns, so a change made by the dialog shows in
// host.charge.
struct Host : charges::PipeHost
{
    QString chart = QStringLiteral("P100B");
    QString charge = QStringLiteral("OTHER");
    QString ChartVisit() const override { return chart; }
    QString ChargeVisit() const override { return charge; }
    void SetChargeVisit(const QString& idNum) override { charge = idNum; }
    QString ChargeHospNum() const override { return QStringLiteral("H100"); }
};

class PipeDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("NURSE"));
        // RateA is the 150 that the dialog shows as the tank price and multiplies by the hours.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, "
                               "IsOpenCLose, RateA) VALUES ('OX', 'OX01', 'PIPED', '1', 150)"));
    }
    void TearDown() override
    {
        // The clock and the employee are global and outlive the fixture, so they are emptied here
        // for the next test.
        db::SetFixedClock(QDateTime());
        foundation::SetLoggedInEmployee(QString(), QString());
    }
    // Inserts an open record (STATUS 1) for the chart's visit. HospNum, ItemID and UserID are left
    // out, which is why they read as blanks in Records.
    void Open(const char* at)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbopenclosetank (IDNUM, STATUS, openingtime) VALUES ('P100B', 1, ?)"),
                {QDateTime(QDate(2026, 3, 2), QTime::fromString(QString::fromLatin1(at), QStringLiteral("hh:mm")))});
    }
    static void Click(QLabel* label)
    {
        QTest::mouseClick(label, Qt::LeftButton);
    }
    QStringList Records()
    {
        QStringList out;
        const db::Recordset rs = db.Own().open(QStringLiteral(
            "SELECT IDNUM, HospNum, ItemID, STATUS, COALESCE(Amount, ''), UserID FROM STATION..tbopenclosetank ORDER BY TankID"));
        for (const QVariantList& r : rs.Rows()) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << v.toString();
            out << cells.join(u'|');
        }
        return out;
    }

    TestDb db;
    ScriptedMsgBox box;
    Host host;
};

// Whole hours on the clock count, not elapsed time: 08:59 to 09:01 is two minutes but passes 09:00
// and gives 1, while 59 minutes from 08:00 pass no mark and give 0. From 08:30 to 11:10 the marks
// are 9, 10 and 11. The last pair passes midnight.
TEST(PipeHours, CountsTheHourMarksCrossed)
{
    const QDate d(2026, 3, 2);
    const auto at = [&](int h, int m) { return QDateTime(d, QTime(h, m)); };
    EXPECT_EQ(charges::PipeHours(at(8, 59), at(9, 1)), 1);
    EXPECT_EQ(charges::PipeHours(at(8, 0), at(8, 59)), 0);
    EXPECT_EQ(charges::PipeHours(at(8, 30), at(11, 10)), 3);
    EXPECT_EQ(charges::PipeHours(at(23, 30), QDateTime(d.addDays(1), QTime(0, 10))), 1);
}

TEST_F(PipeDialog, WithoutAnOpenRecordOnlyOnIsOfferedAndOnOpensOne)
{
    db::SetFixedClock(QDateTime(QDate(2026, 3, 2), QTime(9, 15)));
    frmPipe w(host, QStringLiteral("OX01"), QStringLiteral("PIPED OXYGEN"), nullptr, 1);
    EXPECT_FALSE(w.Option1_1->isEnabled());
    EXPECT_TRUE(w.Option1_0->isEnabled());
    EXPECT_EQ(w.lblCode->text(), QStringLiteral(" OX01"));
    EXPECT_EQ(w.txtTank->text(), QStringLiteral("150"));
    EXPECT_EQ(w.txtStart->text(), QStringLiteral("03/02/2026 09:15:00 AM"));
    EXPECT_EQ(w.txtEnd->text(), QString());
    EXPECT_EQ(w.lblConsumed->text(), QString());
    w.Option1_0->setChecked(true);
    Click(w.lblSave);
    // The new record goes to the charge visit OTHER, not to the chart's P100B, and has no amount
    // yet.
    EXPECT_EQ(Records(), QStringList{QStringLiteral("OTHER|H100|OX01|1||N1001")});
}

TEST_F(PipeDialog, AnOpenRecordIsPricedByTheHoursAndOffWithZeroIsRefused)
{
    Open("08:30");
    db::SetFixedClock(QDateTime(QDate(2026, 3, 2), QTime(11, 10)));
    {
        frmPipe w(host, QStringLiteral("OX01"), QStringLiteral("PIPED OXYGEN"), nullptr, 1);
        EXPECT_EQ(host.charge, QStringLiteral("P100B")); // the record's visit
        EXPECT_FALSE(w.Option1_0->isEnabled());
        // Three hour marks lie between 08:30 and 11:10, so 3 x 150 = 450.
        EXPECT_EQ(w.lblConsumed->text(), QStringLiteral("450"));
        EXPECT_EQ(w.txtStart->text(), QStringLiteral("03/02/2026 08:30:00 AM"));
        EXPECT_EQ(w.txtEnd->text(), QStringLiteral("03/02/2026 11:10:00 AM"));
        // Neither option: the switching is recorded with status "1", which closes the record.
        Click(w.lblSave);
        EXPECT_EQ(Records(), QStringList{QStringLiteral("P100B|||0|450|")});
    }
    // The first record is closed by now, so this one is the open record the next dialog finds. No
    // hour mark lies between 10:05 and 10:55, which makes the amount 0.
    Open("10:05");
    db::SetFixedClock(QDateTime(QDate(2026, 3, 2), QTime(10, 55)));
    frmPipe w(host, QStringLiteral("OX01"), QStringLiteral("PIPED OXYGEN"), nullptr, 1);
    EXPECT_EQ(w.lblConsumed->text(), QStringLiteral("0"));
    w.Option1_1->setChecked(true);
    Click(w.lblSave);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Total Consumed is Zero(0), You are not Allow to Save this Amount")});
    EXPECT_EQ(w.result(), 0);
}

} // namespace
