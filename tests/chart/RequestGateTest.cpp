// The request gate of the send tab: every refusal of the common lists, the search buttons and
// the other-departments list, with its text, icon and what happens to the clicked item.
#include "chart/orders/RequestGate.h"

#include "support/ScriptedMsgBox.h"
#include "ui/MsgBox.h"

#include <gtest/gtest.h>

namespace {

using namespace chart;

// Stands in for the lookups the gate consults. The defaults are the answers that let a request
// through, so a test changes only the answer it is about. Each call is logged before it answers,
// which lets a test prove the order of the questions and also that a question was never put.
struct FakeLookups : IRequestGateLookups
{
    bool right = true;
    bool closed = false;
    bool cleared = false;
    bool discharged = false;
    bool allows = true;
    // The questions in the order they were put. Those about a department carry its code, as in
    // "cleared US" or "cash US", so a gate that passes on the wrong code fails the comparison too.
    QStringList asked;

    bool HasRequestRight() override
    {
        asked << "right";
        return right;
    }
    bool AccountClosed() override
    {
        asked << "closed";
        return closed;
    }
    bool ClearedDepartment(const QString& code) override
    {
        asked << "cleared " + code;
        return cleared;
    }
    bool DischargeNoticeSent() override
    {
        asked << "discharge";
        return discharged;
    }
    bool AdmissionAllows(const QString& code) override
    {
        asked << "cash " + code;
        return allows;
    }
};

// The one lookup that refuses in a table row. Describe prints it as its position here, so a
// failing Cleared row shows "refusal 2"; a new value put in the middle shifts those numbers.
enum Refusal
{
    NoRight,
    Closed,
    Cleared,
    Discharged,
    CashBasis
};

// Ends in a space because each expected text goes on directly with "for (".
const QString kCashStart = "The patient's account has been placed under cash basis ";
const QString kBilling =
    "Please advise the patient/watcher to see the Billing staff immediately for further instructions.";
// The name in this text is the patientName that the table loop puts into the click, so the two
// have to change together.
const QString kDischarge = "Final discharge order was already sent for DELA CRUZ, JUAN.\r\n\r\n"
                           "You have to revoke the discharge order to send additional requests.";

// One row of the table: where the click came from, the department, the single lookup that refuses,
// and the outcome and box this must give.
struct Case
{
    RequestSource source;
    const char* department;
    Refusal refusal;
    GateOutcome outcome;
    QString text; // "" : no box
    // Compared only when a box is expected. Rows with an empty text carry 0 here, and the loop
    // leaves them before the icon is read.
    int icon;
};

// All rows run inside one test, so this text added to each assertion is what tells a reader which
// row failed.
QString Describe(const Case& c)
{
    return QStringLiteral("source %1 dept %2 refusal %3").arg(int(c.source)).arg(c.department).arg(int(c.refusal));
}

TEST(RequestGate, EveryRefusalSaysItsTextAndUnticksOrStops)
{
    using S = RequestSource;
    using O = GateOutcome;
    // Shared by the rows whose sentence reads "notify the Billing staff". The laboratory row reads
    // "please notify" and therefore spells out its whole text.
    const QString clearedUsXr =
        "If you have requests to make, notify the Billing staff immediately for further instructions.";
    // A refused tick in either list expects Untick, while a refused search button expects Stop, as
    // it has no item to untick. A closed account expects Stop from all three sources. The texts
    // are written per row because capitals and spacing differ by source: "( Laboratory Charges )"
    // for the common list, "(Laboratory Charges)" for the search button.
    const Case cases[] = {
        {S::CommonList,
         "LB",
         NoRight,
         O::Untick,
         "Sorry, you don't have access right to request laboratory exams.",
         ui::vbInformation},
        {S::CommonList,
         "US",
         NoRight,
         O::Untick,
         "Sorry, you don't have access right to request Ultrasound exams.",
         ui::vbInformation},
        {S::CommonList,
         "XR",
         NoRight,
         O::Untick,
         "Sorry, you don't have access right to Request Xray Exams.",
         ui::vbInformation},
        {S::SearchButton,
         "LB",
         NoRight,
         O::Stop,
         "Sorry, you don't have access right to request Laboratory Exams.",
         ui::vbInformation},
        {S::SearchButton,
         "US",
         NoRight,
         O::Stop,
         "Sorry, you don't have access right to Request Ultrasound Exams.",
         ui::vbInformation},
        {S::SearchButton,
         "XR",
         NoRight,
         O::Stop,
         "Sorry, you don't have access right to Request Xray Exams.",
         ui::vbInformation},
        {S::OthersList,
         "PT",
         NoRight,
         O::Untick,
         "Sorry, you don't have access right to request exams.",
         ui::vbInformation},
        // The closed account is told by its own check.
        {S::CommonList, "LB", Closed, O::Stop, "", 0},
        {S::SearchButton, "XR", Closed, O::Stop, "", 0},
        {S::OthersList, "CT", Closed, O::Stop, "", 0},
        {S::CommonList,
         "LB",
         Cleared,
         O::Untick,
         "Patient is already cleared by (Laboratory Department). If you have requests to make, please notify the "
         "Billing staff immediately for further instructions.",
         ui::vbInformation},
        {S::CommonList,
         "US",
         Cleared,
         O::Untick,
         "Patient is already cleared by (Ultrasound Department). " + clearedUsXr,
         ui::vbInformation},
        {S::SearchButton,
         "XR",
         Cleared,
         O::Stop,
         "Patient is already cleared by (Xray Department). " + clearedUsXr,
         ui::vbInformation},
        {S::OthersList,
         "CT",
         Cleared,
         O::Untick,
         "Patient is already cleared by (CT-Scan  Department). " + clearedUsXr,
         ui::vbInformation},
        {S::OthersList,
         "MR",
         Cleared,
         O::Untick,
         "Patient is already cleared by (MAGNETIC RESONANCE IMAGING Department). " + clearedUsXr,
         ui::vbInformation},
        {S::CommonList, "XR", Discharged, O::Untick, kDischarge, ui::vbCritical},
        {S::SearchButton, "LB", Discharged, O::Stop, kDischarge, ui::vbCritical},
        {S::OthersList, "NE", Discharged, O::Untick, kDischarge, ui::vbCritical},
        {S::CommonList,
         "LB",
         CashBasis,
         O::Untick,
         kCashStart + "for ( Laboratory Charges ) by the Billing Officer. " + kBilling,
         ui::vbExclamation},
        {S::CommonList,
         "US",
         CashBasis,
         O::Untick,
         kCashStart + "for ( Ultrasound Charges ) by the Billing Officer. " + kBilling,
         ui::vbExclamation},
        {S::CommonList,
         "XR",
         CashBasis,
         O::Untick,
         kCashStart + "for ( Xray Charges ) by the Billing Officer. " + kBilling,
         ui::vbExclamation},
        {S::SearchButton,
         "LB",
         CashBasis,
         O::Stop,
         kCashStart + "for (Laboratory Charges) by the Billing Officer. " + kBilling,
         ui::vbExclamation},
        {S::SearchButton,
         "US",
         CashBasis,
         O::Stop,
         kCashStart + "for ( Ultrasound Charges ) by the Billing Officer. " + kBilling,
         ui::vbExclamation},
        // The other departments test their cash basis when they open, not in the gate.
        {S::OthersList, "PT", CashBasis, O::Pass, "", 0},
    };
    // The box and the lookups are made anew for each row, so the count checked below belongs to
    // this row alone.
    for (const Case& c : cases) {
        ScriptedMsgBox box;
        FakeLookups lookups;
        // Turns exactly one answer against the request. The right and the cash basis refuse when
        // false, the other three when true. For a Cleared row this gives right true, closed false,
        // cleared true, discharged false and allows true.
        lookups.right = c.refusal != NoRight;
        lookups.closed = c.refusal == Closed;
        lookups.cleared = c.refusal == Cleared;
        lookups.discharged = c.refusal == Discharged;
        lookups.allows = c.refusal != CashBasis;
        RequestGateClick click;
        click.source = c.source;
        click.department = QString::fromLatin1(c.department);
        // Builds the item text as the list holds it: a name, 100 spaces, then the code. The texts
        // expected for CT and MR do not contain "ANY", so for these codes the wording must not
        // come from the item.
        click.departmentName = OtherDepartmentName(click.department, "ANY" + QString(100, ' ') + c.department);
        // Needed for the CashBasis rows: the gate does not ask about the cash basis of an
        // out-patient, and those rows would pass.
        click.inPatient = true;
        click.patientName = "DELA CRUZ, JUAN";
        // Needed for the Discharged rows, since without this flag the gate does not ask for the
        // discharge notice.
        click.noRequestAfterDischargeOrder = true;
        EXPECT_EQ(RunRequestGate(click, lookups), c.outcome) << Describe(c).toStdString();
        // A row without text must stay silent, and there is no box to look into, so the checks
        // below are skipped.
        if (c.text.isEmpty()) {
            EXPECT_EQ(box.Count(), 0) << Describe(c).toStdString();
            continue;
        }
        // Asserts rather than expects because the next lines read the first box, which would not
        // exist if the count were 0. A failure here ends the whole test, including the rows still
        // to come.
        ASSERT_EQ(box.Count(), 1) << Describe(c).toStdString();
        EXPECT_EQ(box.All()[0].prompt, c.text) << Describe(c).toStdString();
        // The mask keeps the icon bits of the style and drops the button bits below them.
        EXPECT_EQ(box.All()[0].style & 0xF0, c.icon) << Describe(c).toStdString();
        EXPECT_EQ(box.All()[0].title, "Notification");
    }
}

TEST(RequestGate, StepsRunInOrderAndStopAtTheFirstRefusal)
{
    ScriptedMsgBox box;
    // Agrees to everything, so the gate has to put all five questions, and the log shows the full
    // order.
    FakeLookups all;
    RequestGateClick click;
    click.department = "US";
    click.inPatient = true;
    click.noRequestAfterDischargeOrder = true;
    EXPECT_EQ(RunRequestGate(click, all), GateOutcome::Pass);
    EXPECT_EQ(all.asked, (QStringList{"right", "closed", "cleared US", "discharge", "cash US"}));

    FakeLookups cleared;
    cleared.cleared = true;
    // A second refusal, placed behind the cleared one. If the gate went on after its first
    // refusal, "discharge" and "cash US" would appear in the log.
    cleared.allows = false;
    EXPECT_EQ(RunRequestGate(click, cleared), GateOutcome::Untick);
    EXPECT_EQ(cleared.asked, (QStringList{"right", "closed", "cleared US"}));
}

TEST(RequestGate, SettingsAndPatientKindSkipSteps)
{
    ScriptedMsgBox box;
    // Without the hospital flag the discharge order is not asked; an out-patient has no cash basis.
    FakeLookups lookups;
    // Both answers set here would refuse if they were asked for. The pass and the three logged
    // questions together show that the two steps were skipped, not merely overruled.
    lookups.discharged = true;
    lookups.allows = false;
    RequestGateClick click;
    click.department = "LB";
    click.inPatient = false;
    click.noRequestAfterDischargeOrder = false;
    EXPECT_EQ(RunRequestGate(click, lookups), GateOutcome::Pass);
    EXPECT_EQ(lookups.asked, (QStringList{"right", "closed", "cleared LB"}));
    EXPECT_EQ(box.Count(), 0);
}

TEST(RequestGate, AnOtherDepartmentUntickedAfterADischargeOrderIsUntickedSilently)
{
    ScriptedMsgBox box;
    FakeLookups lookups;
    lookups.discharged = true;
    RequestGateClick click;
    click.source = RequestSource::OthersList;
    click.department = "PT";
    click.departmentName = "Physical Therapy";
    // The user is taking the tick away. The discharge notice still gives Untick, but without the
    // box that the table test expects for the same refusal.
    click.ticked = false;
    click.noRequestAfterDischargeOrder = true;
    EXPECT_EQ(RunRequestGate(click, lookups), GateOutcome::Untick);
    EXPECT_EQ(box.Count(), 0);
    // The cleared message is shown for an untick too.
    lookups.cleared = true;
    // Now both the cleared and the discharge lookup refuse. The cleared step comes first, so its
    // message is the one shown.
    EXPECT_EQ(RunRequestGate(click, lookups), GateOutcome::Untick);
    // Compares the whole list, so it also proves that the first run added nothing and that the
    // second showed a single box.
    EXPECT_EQ(box.Texts(),
              QStringList{"Patient is already cleared by (Physical Therapy Department). If you have "
                          "requests to make, notify the Billing staff immediately for further "
                          "instructions."});
}

TEST(RequestGate, OtherDepartmentsCashBasisByTheirOwnFlag)
{
    // The gate itself passes the other departments on cash basis, so their refusal is tested
    // through its own function.
    struct CashCase
    {
        const char* code;
        QString text; // "" : never refused
    };
    const QString billing = kBilling;
    // The audiometry row names the Credit & Collection Officer and department, so it cannot end in
    // the shared billing sentence. The last three codes must not be refused even though the lookup
    // says no.
    const CashCase cases[] = {
        {"PT", kCashStart + "for ( Physical Therapy Charges ) by the Billing Officer. " + billing},
        {"CT", kCashStart + "for ( CT-SCAN Charges ) by the Billing Officer. " + billing},
        {"PA", kCashStart + "for ( Pulmonary Charges ) by the Billing Officer. " + billing},
        {"AU",
         kCashStart + "for ( Audiometry Charges ) by the Credit & Collection Officer. "
                      "Please refer to Credit & Collection Department for further instructions."},
        {"NU", kCashStart + "for ( Nuclear Charges ) by the Billing Officer. " + billing},
        {"HS", kCashStart + "for ( Heart Station Charges ) by the Billing Officer. " + billing},
        {"NE", ""},
        {"MR", ""},
        {"ZZ", ""},
    };
    for (const CashCase& c : cases) {
        ScriptedMsgBox box;
        FakeLookups lookups;
        lookups.allows = false;
        // The return value has to agree with the text: PT has one and must return true, NE has
        // none and must return false.
        EXPECT_EQ(OthersCashBasisRefused(QString::fromLatin1(c.code), lookups), !c.text.isEmpty()) << c.code;
        EXPECT_EQ(box.Texts(), c.text.isEmpty() ? QStringList() : QStringList{c.text}) << c.code;
        // The defaults allow the cash basis, so here no code may be refused.
        FakeLookups open;
        EXPECT_FALSE(OthersCashBasisRefused(QString::fromLatin1(c.code), open)) << c.code;
    }
}

TEST(RequestGate, DepartmentNamesOfOtherCodesComeFromTheItem)
{
    // PA and WC expect a name that differs from the item's text. DE expects that text itself, with
    // the 100 spaces and the code at the end cut off.
    EXPECT_EQ(OtherDepartmentName("PA", "PULMONARY" + QString(100, ' ') + "PA"), "Pulmonary");
    EXPECT_EQ(OtherDepartmentName("WC", "WOMEN'S CENTRE" + QString(100, ' ') + "WC"), "CENTRE FOR WOMEN");
    EXPECT_EQ(OtherDepartmentName("DE", "DENTAL CLINIC" + QString(100, ' ') + "DE"), "DENTAL CLINIC");
}

} // namespace
