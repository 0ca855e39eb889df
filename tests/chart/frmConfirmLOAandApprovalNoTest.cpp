/*
 * Checks a form that shows and updates the LOA and approval numbers of one visit, found by
 * hospital number and visit number together. The tests open the form on seeded visits, fill its
 * boxes and click OK or Cancel, then read the visit row and the station log back from the
 * database. A successful save has to leave both numbers in the visit and two log rows in a fixed
 * order. A refused, cancelled or mismatched one must leave both tables as they were.
 */
#include "chart/orders/frmConfirmLOAandApprovalNo.h"

#include "foundation/Globals.h"
#include "support/Find.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Googletest builds a new fixture for each test, so the database and the message log are not
// shared between tests. L100B has an approval number but no LOA number, and L200B of another
// patient has both.
class ConfirmLOA : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The blanks around the ID are deliberate: the log rows are expected to hold plain N1001,
        // so the ID has to be trimmed on the way.
        foundation::G().ValidatedUserID = QStringLiteral(" N1001 ");
        rows::Visit(QStringLiteral("L100B"), QStringLiteral("H100")).Set(QStringLiteral("HMOApprovalNum"), QStringLiteral("AP-9")).Insert();
        rows::Visit(QStringLiteral("L200B"), QStringLiteral("H200"))
            .Set(QStringLiteral("LOANum"), QStringLiteral("LOA-2"))
            .Set(QStringLiteral("HMOApprovalNum"), QStringLiteral("AP-2"))
            .Insert();
    }
    // One string per row, as visit|remark|user. Sorting by rowid gives the order of insertion,
    // which the test of the two log rows depends on.
    QStringList Logs()
    {
        QStringList out;
        const db::Recordset rs = db.Own().open(QStringLiteral("SELECT Idnum, Remarks, UserID FROM STATION..tbStationLogs ORDER BY rowid"));
        for (const QVariantList& r : rs.Rows())
            out << r.value(0).toString() + u'|' + r.value(1).toString() + u'|' + r.value(2).toString();
        return out;
    }
    // Both numbers joined by a slash, so a visit with only an approval number reads /AP-9.
    QString Stored(const QString& idNum)
    {
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT LOANum, HMOApprovalNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {idNum});
        return rs.Text(QStringLiteral("LOANum")) + u'/' + rs.Text(QStringLiteral("HMOApprovalNum"));
    }

    TestDb db;
    ScriptedMsgBox box;
};

TEST_F(ConfirmLOA, EachOpeningShowsTheNumbersOfThePatientsOwnVisit)
{
    chart::frmConfirmLOAandApprovalNo first(QStringLiteral("H100"), QStringLiteral("L100B"));
    EXPECT_EQ(first.windowTitle(), QStringLiteral("Confirm LOA and Approval Numbers"));
    EXPECT_EQ(first.txtLOANum->text(), QString());
    EXPECT_EQ(first.txtApprovalNum->text(), QStringLiteral("AP-9"));
    // Opened while the first form still exists, to show that each form reads its own visit.
    chart::frmConfirmLOAandApprovalNo second(QStringLiteral("H200"), QStringLiteral("L200B"));
    EXPECT_EQ(second.txtLOANum->text(), QStringLiteral("LOA-2"));
    // Another patient's visit number shows nothing.
    chart::frmConfirmLOAandApprovalNo foreign(QStringLiteral("H100"), QStringLiteral("L200B"));
    EXPECT_EQ(foreign.txtLOANum->text(), QString());
    EXPECT_EQ(foreign.txtApprovalNum->text(), QString());
}

TEST_F(ConfirmLOA, OkStoresBothNumbersWithTheApprovalLogRowFirst)
{
    chart::frmConfirmLOAandApprovalNo form(QStringLiteral("H100"), QStringLiteral("L100B"));
    form.show();
    form.txtLOANum->setText(QStringLiteral(" ")); // one blank counts as a number
    Find<QPushButton>(form, QStringLiteral("cmdClick_1"))->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The blank is stored as typed, hence the space before the slash.
    EXPECT_EQ(Stored(QStringLiteral("L100B")), QStringLiteral(" /AP-9"));
    EXPECT_EQ(Logs(), (QStringList{QStringLiteral("L100B|Update HMO ApprovalNum:AP-9|N1001"),
                                   QStringLiteral("L100B|Update HMO LOA Num: |N1001")}));
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(ConfirmLOA, AnEmptyBoxIsRefusedAndCancelWritesNothing)
{
    chart::frmConfirmLOAandApprovalNo form(QStringLiteral("H100"), QStringLiteral("L100B"));
    form.show();
    // L100B opens with an empty LOA box, so clicking OK straight away meets the refusal.
    Find<QPushButton>(form, QStringLiteral("cmdClick_1"))->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please complete HMO LOA and Approval number.")});
    EXPECT_EQ(box.All().front().title, QStringLiteral("Information"));
    // With this number both boxes are filled, so it is Cancel, not the check for empty boxes, that
    // keeps it from being stored.
    form.txtLOANum->setText(QStringLiteral("LOA-1"));
    Find<QPushButton>(form, QStringLiteral("cmdClick_0"))->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Stored(QStringLiteral("L100B")), QStringLiteral("/AP-9"));
    EXPECT_TRUE(Logs().isEmpty());
}

// The update is keyed like the read: another patient's visit number changes no row and leaves no
// log rows behind.
TEST_F(ConfirmLOA, AVisitOfAnotherPatientIsNotUpdatedNorLogged)
{
    chart::frmConfirmLOAandApprovalNo form(QStringLiteral("H100"), QStringLiteral("L200B"));
    form.show();
    // Both boxes are filled to get past the check for empty ones and reach the update itself.
    form.txtLOANum->setText(QStringLiteral("LOA-X"));
    form.txtApprovalNum->setText(QStringLiteral("AP-X"));
    Find<QPushButton>(form, QStringLiteral("cmdClick_1"))->click();
    EXPECT_EQ(Stored(QStringLiteral("L200B")), QStringLiteral("LOA-2/AP-2"));
    EXPECT_TRUE(Logs().isEmpty());
    // Called directly, the store function reports by its return value that no visit matched.
    EXPECT_FALSE(chart::StoreLOAandApprovalNo(QStringLiteral("H9"), QStringLiteral("NONE"), QStringLiteral("1"),
                                              QStringLiteral("2"), QStringLiteral("N1001")));
}

} // namespace
