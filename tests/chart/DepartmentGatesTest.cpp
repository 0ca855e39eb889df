/*
 * Checks when the actions on a patient's chart may open and which message a refusal shows. A gate
 * gets a visit, settings and look-ups; here the look-ups are mostly faked, so a case states its
 * answers in memory, and message boxes are captured. One table drives the gates that answer yes or
 * no, a fixture covers the discharge order gate, which answers with the window to open, and two
 * tests cover the enabling of request controls. The last test runs the real look-ups on a test
 * database. The signed-in user is global, so the fixtures reset the globals before each test.
 */
#include "chart/DepartmentGates.h"

#include "chart/CashAssessmentGate.h"
#include "components/PatientSearch.h"
#include "foundation/Globals.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <functional>
#include <gtest/gtest.h>

using namespace chart;

namespace {

// Look-up answers of one case; every look-up asked is recorded in order.
struct FakeLookups : IGateLookups
{
    // AccountClosed shows its own box when this is set, while the other refusals are worded by the
    // gate. The table expects exactly one message, "closed", so a gate that added a text of its
    // own would fail with two.
    bool closed = false;
    QString clearedBy; // department code that cleared the patient
    bool notice = false;
    bool ownMeds = false;
    bool cashBasis = false;
    // "A" makes the visit a cash visit for the gates and "C" a charge visit. Left empty, it is
    // treated as charge: CashOPDWithoutClassification is refused with the OPD Charge text.
    QString rateType;
    bool pendingAdmission = false;
    // Both permissions start as given, so a case has to take one away to reach a cash basis
    // refusal.
    bool allowsPH = true;
    bool allowsCS = true;
    // When the discharge order gate asks, None lets it go on, Some refuses, and Unknown refuses
    // with a text of its own, because a read without an answer must not pass for an empty list.
    PendingAnswer pending = PendingAnswer::None;
    QString signInAs = QStringLiteral("DR1");
    QStringList asked;

    bool AccountClosed() override
    {
        asked << QStringLiteral("closed");
        if (closed)
            ui::MsgBox(QStringLiteral("closed"), ui::vbExclamation, QStringLiteral("Notification"));
        return closed;
    }
    bool ClearedDepartment(const QString& code) override
    {
        asked << QStringLiteral("cleared ") + code;
        return clearedBy == code;
    }
    bool DischargeNoticeSent() override
    {
        asked << QStringLiteral("notice");
        return notice;
    }
    bool PatientsOwnMedicines() override
    {
        asked << QStringLiteral("ownmeds");
        return ownMeds;
    }
    // The settings arrive by non-const reference because the real look-up can renew a stored flag
    // while it reads the cash basis, which the database test relies on. The fake leaves them as
    // they are, so a table case is judged on exactly the settings it set.
    bool ERCashBasis(GateSettings&) override
    {
        asked << QStringLiteral("cashbasis");
        return cashBasis;
    }
    QString OPDRateType() override
    {
        asked << QStringLiteral("ratetype");
        return rateType;
    }
    bool PendingERAdmitting() override
    {
        asked << QStringLiteral("admitting");
        return pendingAdmission;
    }
    bool AdmissionAllows(const QString& code) override
    {
        asked << QStringLiteral("allows ") + code;
        // Codes other than CS get the pharmacy answer; the recorded text tells which code the gate
        // asked about.
        return code == u"CS" ? allowsCS : allowsPH;
    }
    PendingAnswer PendingRequests(bool reload) override
    {
        // The reload flag becomes part of the recorded text, so a gate that reads the requests
        // again can be told from one that settles for those already loaded.
        asked << (reload ? QStringLiteral("pending reload") : QStringLiteral("pending"));
        return pending;
    }
    QString SignIn() override
    {
        asked << QStringLiteral("signin");
        // The answer goes to the global user as well as to the caller, so a test can look at
        // either. A blank signInAs plays a cancelled sign-in.
        foundation::G().ValidatedUserID = signInAs;
        return signInAs;
    }
};

// The last value is true for an admission and false for an out-patient or ER visit. The numbers
// differ in form as well, which matters to CashAssessmentGate and RequestButtonEnabling: they are
// handed the number without this flag.
const GateVisit kAdmission{QStringLiteral("5001"), QStringLiteral("H1"), QStringLiteral("DELA CRUZ, JUAN"), true};
const GateVisit kERVisit{QStringLiteral("7001B"), QStringLiteral("H2"), QStringLiteral("SANTOS, ANA"), false};

// The texts are compared character for character, so uneven wording between departments is part of
// the check. Pharmacy says "notify the Billing staff" where supply says "please notify the Billing
// staff".
const QString kPharmacyCleared = QStringLiteral(
    "Patient is already cleared by (Pharmacy Department). If you have requests to make, notify the Billing staff "
    "immediately for further instructions.");
const QString kSupplyCleared =
    QStringLiteral("Patient is already cleared by (Central Supply Department). If you have requests to make, please "
                   "notify the Billing staff immediately for further instructions.");
const QString kERCleared = QStringLiteral(
    "Patient is already cleared by (ER Department). If you have charges to make, notify the Billing staff "
    "immediately for further instructions.");
// The name comes from the visit, so this text fits kAdmission and no other visit here.
const QString kOrderSentJuan = QStringLiteral(
    "Final discharge order was already sent for DELA CRUZ, JUAN.\r\n\r\nYou have to revoke the discharge order to "
    "send additional requests.");
const QString kPharmacyCash = QStringLiteral(
    "The patient's account has been placed under cash basis for (Pharmacy Charges) by the Billing Officer. Please "
    "advise the patient/watcher to see the Billing staff immediately for further instructions.");
// The blanks inside the brackets belong to the supply and ER texts; the pharmacy text above has
// none.
const QString kSupplyCash = QStringLiteral(
    "The patient's account has been placed under cash basis for ( Central Supply Charges ) by the Billing Officer. "
    "Please advise the patient/watcher to see the Billing staff immediately for further instructions.");
const QString kERCash = QStringLiteral(
    "The patient's account has been placed under cash basis for ( ER Charges ) by the Billing Officer. Please "
    "advise the patient/watcher to see the Billing staff immediately for further instructions.");
const QString kOPDCash = QStringLiteral(
    "The patient's OPD registration is tag as OPD Cash. Please use the Cash Assessment Entry option to enter charges.");
const QString kOwnMeds = QStringLiteral("Records indicate that this medicine is already under patient's medicine.");
const QString kPending =
    QStringLiteral("You can`t send discharge order at this time. There are still pending requests.");
const QString kPendingUnknown = QStringLiteral(
    "You can`t send discharge order at this time. The pending requests of the patient could not be read.");
const QString kPendingAdmission =
    QStringLiteral("Sorry, can't send discharge order for the patient. A pending admission request was found.");

using Gate = std::function<bool(const GateVisit&, const GateSettings&, IGateLookups&)>;

// One row of the table. The result and the message are kept apart because a gate can speak and
// still open: the own-medicines notice on the pharmacy button shows a box and returns true.
struct GateCase
{
    const char* name;
    Gate gate;
    GateVisit visit;
    // Changes the defaults for this row. A nullptr here makes an empty function, and calling one
    // throws std::bad_function_call, so the test checks it first.
    std::function<void(FakeLookups&, GateSettings&)> state;
    bool opens;
    QString message; // empty: none
    // Zero leaves the icon uncompared; the prompt and title are checked whenever a message is
    // expected.
    int icon = 0;
};

class GateTable : public ::testing::TestWithParam<GateCase>
{
protected:
    // The cases share one process, so a user or setting left in the globals by one case would
    // otherwise reach the next.
    void SetUp() override { foundation::ResetGlobals(); }
    ScriptedMsgBox box;
};

// Runs one row: its function adjusts fresh look-ups and settings, the gate is called once, and the
// result and box are compared. A wrong result prints the look-ups asked, which shows how far the
// gate got before it decided.
TEST_P(GateTable, RefusesWithItsMessage)
{
    const GateCase& c = GetParam();
    FakeLookups lookups;
    GateSettings settings;
    if (c.state)
        c.state(lookups, settings);
    EXPECT_EQ(c.gate(c.visit, settings, lookups), c.opens) << lookups.asked.join(u',').toStdString();
    if (c.message.isEmpty()) {
        EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    } else {
        // ASSERT ends the case on a wrong count, because front() on an empty list is undefined
        // behaviour.
        ASSERT_EQ(box.Count(), 1) << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(box.All().front().prompt, c.message);
        EXPECT_EQ(box.All().front().title, "Notification");
        if (c.icon) {
            // The mask 0x70 keeps bits 4 to 6 of the style, where the icon is held, so button
            // choices in the lower bits do not disturb the comparison.
            EXPECT_EQ(box.All().front().style & 0x70, c.icon);
        }
    }
}

// The table copies these objects while the file's globals are being initialised, which runs in
// order of definition, so they must stand above it. For this gate, PharmacyAccountClosed sets both
// closure and clearance and expects just "closed", which fixes the order of the two checks. A sent
// discharge order blocks when NoRequestAfterDischargeOrder is set, and the cash basis is not
// checked.
Gate Pharmacy = PharmacyButtonGate;
// Unlike the button, this gate refuses an admission whose PH charges are on cash basis, and it
// gives no own-medicines notice. For an ER visit the same missing permission has no effect.
Gate Medicines = RequestMedicinesGate;
// Stopped by a clearance from CS but not by one from PH, so each department's clearance counts for
// its own requests. The cash rule is that of the medicines gate with the CS permission in place of
// PH.
Gate Supply = CentralSupplyGate;
// Here clearance comes before closure: with both set, the ER clearance text is the one expected. A
// sent discharge order does not block. An admission is refused by its cash basis and an
// out-patient by rate type "A"; DisableCash lifts both refusals, and PostChargesIfCashBasis lets
// the out-patient cash visit through.
Gate Charges = PostChargesGate;
// Adapts a gate that takes the visit number instead of the visit to the table's signature. Its
// rule is the reverse of post charges: a cash account opens it, a charge account is sent to Post
// Charges, and CashIfPostCharge opens it for both kinds of visit.
Gate CashAssessment = [](const GateVisit& v, const GateSettings& s, IGateLookups& l) {
    return CashAssessmentGate(v.idNum, s, l);
};

// clang-format off
const GateCase kGateCases[] = {
    // Pharmacy button
    {"PharmacyOpens", Pharmacy, kAdmission, nullptr, true, {}},
    {"PharmacyAccountClosed", Pharmacy, kAdmission, [](FakeLookups& l, GateSettings&) { l.closed = true; l.clearedBy = "PH"; }, false, "closed"},
    {"PharmacyCleared", Pharmacy, kAdmission, [](FakeLookups& l, GateSettings&) { l.clearedBy = "PH"; }, false, kPharmacyCleared, ui::vbInformation},
    {"PharmacyOrderSent", Pharmacy, kAdmission, [](FakeLookups& l, GateSettings& s) { l.notice = true; s.NoRequestAfterDischargeOrder = true; }, false, kOrderSentJuan, ui::vbCritical},
    {"PharmacyOrderSentAllowedBySetting", Pharmacy, kAdmission, [](FakeLookups& l, GateSettings&) { l.notice = true; }, true, {}},
    {"PharmacyOwnMedicinesNoticeGoesOn", Pharmacy, kAdmission, [](FakeLookups& l, GateSettings&) { l.ownMeds = true; }, true, kOwnMeds, ui::vbInformation},
    {"PharmacyButtonHasNoCashCheck", Pharmacy, kAdmission, [](FakeLookups& l, GateSettings&) { l.allowsPH = false; }, true, {}},
    // F6
    {"MedicinesOpens", Medicines, kAdmission, nullptr, true, {}},
    {"MedicinesCleared", Medicines, kAdmission, [](FakeLookups& l, GateSettings&) { l.clearedBy = "PH"; }, false, kPharmacyCleared},
    {"MedicinesOrderSent", Medicines, kAdmission, [](FakeLookups& l, GateSettings& s) { l.notice = true; s.NoRequestAfterDischargeOrder = true; }, false, kOrderSentJuan, ui::vbCritical},
    {"MedicinesCashBasis", Medicines, kAdmission, [](FakeLookups& l, GateSettings&) { l.allowsPH = false; }, false, kPharmacyCash, ui::vbExclamation},
    {"MedicinesNoOwnMedicinesNotice", Medicines, kAdmission, [](FakeLookups& l, GateSettings&) { l.ownMeds = true; }, true, {}},
    {"MedicinesERVisitAlwaysAllowed", Medicines, kERVisit, [](FakeLookups& l, GateSettings&) { l.allowsPH = false; }, true, {}},
    // F7 and the supplies menu
    {"SupplyOpens", Supply, kAdmission, nullptr, true, {}},
    {"SupplyAccountClosed", Supply, kAdmission, [](FakeLookups& l, GateSettings&) { l.closed = true; }, false, "closed"},
    {"SupplyCleared", Supply, kAdmission, [](FakeLookups& l, GateSettings&) { l.clearedBy = "CS"; }, false, kSupplyCleared, ui::vbInformation},
    {"SupplyPharmacyClearanceDoesNotStop", Supply, kAdmission, [](FakeLookups& l, GateSettings&) { l.clearedBy = "PH"; }, true, {}},
    {"SupplyOrderSent", Supply, kAdmission, [](FakeLookups& l, GateSettings& s) { l.notice = true; s.NoRequestAfterDischargeOrder = true; }, false, kOrderSentJuan},
    {"SupplyCashBasis", Supply, kAdmission, [](FakeLookups& l, GateSettings&) { l.allowsCS = false; }, false, kSupplyCash, ui::vbExclamation},
    {"SupplyERVisitAlwaysAllowed", Supply, kERVisit, [](FakeLookups& l, GateSettings&) { l.allowsCS = false; }, true, {}},
    // Post charges
    {"ChargesOpen", Charges, kAdmission, nullptr, true, {}},
    {"ChargesClearedBeforeAccount", Charges, kAdmission, [](FakeLookups& l, GateSettings&) { l.clearedBy = "ER"; l.closed = true; }, false, kERCleared, ui::vbInformation},
    {"ChargesAccountClosed", Charges, kAdmission, [](FakeLookups& l, GateSettings&) { l.closed = true; }, false, "closed"},
    {"ChargesOrderSentNeverBlocks", Charges, kAdmission, [](FakeLookups& l, GateSettings& s) { l.notice = true; s.NoRequestAfterDischargeOrder = true; }, true, {}},
    {"ChargesCashBasis", Charges, kAdmission, [](FakeLookups& l, GateSettings&) { l.cashBasis = true; }, false, kERCash, ui::vbExclamation},
    {"ChargesOPDCash", Charges, kERVisit, [](FakeLookups& l, GateSettings&) { l.rateType = "A"; }, false, kOPDCash, ui::vbExclamation},
    {"ChargesOPDCashAllowedBySetting", Charges, kERVisit, [](FakeLookups& l, GateSettings& s) { l.rateType = "A"; s.PostChargesIfCashBasis = true; }, true, {}},
    {"ChargesOPDChargeVisit", Charges, kERVisit, [](FakeLookups& l, GateSettings&) { l.rateType = "C"; }, true, {}},
    {"ChargesCashSwitchedOff", Charges, kAdmission, [](FakeLookups& l, GateSettings& s) { l.cashBasis = true; s.DisableCash = true; }, true, {}},
    {"ChargesCashSwitchedOffOPD", Charges, kERVisit, [](FakeLookups& l, GateSettings& s) { l.rateType = "A"; s.DisableCash = true; }, true, {}},
    // Cash assessment
    {"CashAdmissionOnCashBasisOpens", CashAssessment, kAdmission, [](FakeLookups& l, GateSettings&) { l.cashBasis = true; }, true, {}},
    {"CashAdmissionNotOnCashBasis", CashAssessment, kAdmission, nullptr, false,
        "The patient's account has not been placed under cash basis \r\n for ( ER Charges ). Please use the Post Charges Option to enter charges.", ui::vbExclamation},
    {"CashAdmissionAllowedBySetting", CashAssessment, kAdmission, [](FakeLookups&, GateSettings& s) { s.CashIfPostCharge = true; }, true, {}},
    {"CashOPDCashVisitOpens", CashAssessment, kERVisit, [](FakeLookups& l, GateSettings&) { l.rateType = "A"; }, true, {}},
    {"CashOPDWithoutClassification", CashAssessment, kERVisit, nullptr, false,
        "The patient's OPD registration is tag as OPD Charge. \r\n Please use the Post Charges Option to enter charges.", ui::vbExclamation},
    {"CashOPDChargeAllowedBySetting", CashAssessment, kERVisit, [](FakeLookups&, GateSettings& s) { s.CashIfPostCharge = true; }, true, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Gates, GateTable, ::testing::ValuesIn(kGateCases), [](const auto& p) {
    // GoogleTest accepts letters, digits and underscores in these names and needs them unique
    // within the suite, so a new row needs a name of its own without blanks or dashes.
    return std::string(p.param.name);
});

// Has its own fixture because this gate takes a button or key variant and returns a window, which
// does not fit the table's yes or no.
class DischargeOrder : public ::testing::Test
{
protected:
    void SetUp() override { foundation::ResetGlobals(); }
    ScriptedMsgBox box;
    FakeLookups lookups;
    GateSettings settings;
};

// Finding exactly one recorded look-up proves two things: the requests were read again instead of
// taken from memory, and the gate stopped there without asking about admissions or a sign-in.
TEST_F(DischargeOrder, PendingRequestsRefuseAfterAReload)
{
    lookups.pending = PendingAnswer::Some;
    for (auto variant : {DischargeOrderVariant::Button, DischargeOrderVariant::Key}) {
        // Both variants share the fixture's capture and look-ups, so these are emptied for each
        // pass; otherwise the second pass would find the first one's entries too.
        box.Clear();
        lookups.asked.clear();
        EXPECT_EQ(DischargeOrderGate(variant, kAdmission, settings, lookups), DischargeOrderWindow::None);
        EXPECT_EQ(box.Texts(), QStringList{kPending});
        EXPECT_EQ(lookups.asked, QStringList{"pending reload"});
    }
}

TEST_F(DischargeOrder, AFailedPendingReadRefuses)
{
    lookups.pending = PendingAnswer::Unknown;
    EXPECT_EQ(DischargeOrderGate(DischargeOrderVariant::Key, kERVisit, settings, lookups), DischargeOrderWindow::None);
    EXPECT_EQ(box.Texts(), QStringList{kPendingUnknown});
}

// The setting is tested ahead of the pending requests: although Some is waiting as the answer,
// nothing is asked and the plain window opens.
TEST_F(DischargeOrder, SaveButtonSettingOpensWithoutReloading)
{
    settings.DischargeOrderSaveButton = true;
    lookups.pending = PendingAnswer::Some;
    EXPECT_EQ(DischargeOrderGate(DischargeOrderVariant::Button, kAdmission, settings, lookups),
              DischargeOrderWindow::Plain);
    EXPECT_TRUE(lookups.asked.isEmpty());
    EXPECT_EQ(box.Count(), 0);
}

// The refusal needs the button and an out-patient visit together. Changing either one, the key for
// the ER visit or the button for the admission, opens the plain window without a message, even
// though the look-up would still report a pending admission.
TEST_F(DischargeOrder, PendingAdmissionBlocksOnlyTheButtonForAnOutPatient)
{
    lookups.pendingAdmission = true;
    EXPECT_EQ(DischargeOrderGate(DischargeOrderVariant::Button, kERVisit, settings, lookups),
              DischargeOrderWindow::None);
    EXPECT_EQ(box.Texts(), QStringList{kPendingAdmission});
    box.Clear();
    EXPECT_EQ(DischargeOrderGate(DischargeOrderVariant::Key, kERVisit, settings, lookups), DischargeOrderWindow::Plain);
    EXPECT_EQ(DischargeOrderGate(DischargeOrderVariant::Button, kAdmission, settings, lookups),
              DischargeOrderWindow::Plain);
    EXPECT_EQ(box.Count(), 0);
}

// Both settings are needed for the sign-in: the first chooses the case rate window, the second
// asks for a doctor. The marker LEFT-BEHIND plays a user from an earlier sign-in, so finding DR1
// afterwards shows that the global was replaced.
TEST_F(DischargeOrder, ButtonAndKeyAskTheSameDoctorSignInForCaseRates)
{
    settings.CaseRateDischargeOrder = true;
    settings.HBPSDoctorAccess = true;
    for (auto variant : {DischargeOrderVariant::Button, DischargeOrderVariant::Key}) {
        lookups.asked.clear();
        foundation::G().ValidatedUserID = QStringLiteral("LEFT-BEHIND");
        lookups.signInAs = QStringLiteral("DR1");
        EXPECT_EQ(DischargeOrderGate(variant, kERVisit, settings, lookups), DischargeOrderWindow::CaseRate);
        EXPECT_TRUE(lookups.asked.contains("signin"));
        EXPECT_EQ(foundation::G().ValidatedUserID, "DR1");

        // Cancelled: nothing opens, nothing is said, and no earlier sign-in is left for the window.
        lookups.signInAs = QStringLiteral("  ");
        // The cancelled answer is two blanks and not an empty string, so the gate has to trim it
        // before testing it; a bare isEmpty() would take it for a user and open the window.
        foundation::G().ValidatedUserID = QStringLiteral("LEFT-BEHIND");
        EXPECT_EQ(DischargeOrderGate(variant, kERVisit, settings, lookups), DischargeOrderWindow::None);
        EXPECT_NE(foundation::G().ValidatedUserID, "LEFT-BEHIND");
    }
    EXPECT_EQ(box.Count(), 0);
}

// Without a sign-in the gate must empty the global user itself, or the case rate window would
// start with whoever signed in before.
TEST_F(DischargeOrder, CaseRateWithoutDoctorAccessAsksNoSignIn)
{
    settings.CaseRateDischargeOrder = true;
    foundation::G().ValidatedUserID = QStringLiteral("LEFT-BEHIND");
    EXPECT_EQ(DischargeOrderGate(DischargeOrderVariant::Key, kAdmission, settings, lookups),
              DischargeOrderWindow::CaseRate);
    EXPECT_FALSE(lookups.asked.contains("signin"));
    EXPECT_TRUE(foundation::G().ValidatedUserID.isEmpty());
}

// Request controls by account basis.
struct FakeButtonLookups : IRequestButtonLookups
{
    // The flags keep their defaults unless a test changes one. AdmissionFlagsSetEachDepartment
    // clears just pharmacy and still expects the other controls on, so the defaults allow
    // charging.
    AdmissionCharging charging;
    QString rateType;
    QStringList asked;
    AdmissionCharging RefreshAdmission() override
    {
        asked << QStringLiteral("admission");
        return charging;
    }
    // Returns nothing, unlike RefreshAdmission: for an out-patient the decision rests on the rate
    // type asked for afterwards.
    void RefreshOutPatient() override { asked << QStringLiteral("outpatient"); }
    QString OPDRateType() override
    {
        asked << QStringLiteral("ratetype");
        return rateType;
    }
};

// Builds the result in which the six controls agree. The reason is filled for the off state alone,
// so All(true) also checks that no stale reason is left.
RequestButtonStates All(bool on)
{
    return {on, on, on, on, on, on, on ? QString() : chart::kCashBasisOffReason};
}

// The blanks around the number check that it is trimmed before the kind of visit is worked out.
// Clearing the pharmacy flag turns off the fifth control alone, with the admission reason, and the
// record shows the admission refreshed before the rate type is read.
TEST(RequestButtons, AdmissionFlagsSetEachDepartment)
{
    FakeButtonLookups lookups;
    lookups.charging.pharmacy = false;
    const RequestButtonStates states = RequestButtonEnabling(QStringLiteral(" 5001 "), GateSettings{}, lookups);
    EXPECT_EQ(states, (RequestButtonStates{true, true, true, true, false, true, chart::kAdmissionOffReason}));
    EXPECT_EQ(lookups.asked, (QStringList{"admission", "ratetype"}));
}

// Each control is an optional value: std::nullopt means that no decision is made for it, which
// differs from false. An expected {} is therefore a result that decides nothing, not one that
// turns the controls off.
TEST(RequestButtons, TableOfSettings)
{
    struct Case
    {
        const char* name;
        QString idNum;
        QString rateType;
        std::function<void(GateSettings&)> set;
        RequestButtonStates expected;
    };
    const Case cases[] = {
        {"OPDCashVisit", "7001B", "A", nullptr, All(false)},
        {"OPDChargeVisit", "7001B", "C", nullptr, All(true)},
        {"OPDCashPostChargesIfCash", "7001B", "A", [](GateSettings& s) { s.PostChargesIfCashBasis = true; }, All(true)},
        {"DisableCashChangesNothing", "7001B", "A", [](GateSettings& s) { s.DisableCash = true; }, {}},
        {"CashIfPostChargeSkipsDepartments", "7001B", "A", [](GateSettings& s) { s.CashIfPostCharge = true; }, {}},
        {"ViewOnlyAdmissionKeepsDepartments",
         "5001",
         "",
         [](GateSettings& s) { s.InpatientViewOnly = true; },
         {std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, std::nullopt, QString()}},
        {"ViewOnlyAdmissionWithPostCharges",
         "5001",
         "",
         [](GateSettings& s) {
             // With view-only alone, as in the case above, just the fourth control is decided.
             // Adding PostChargesIfCashBasis decides the rest as well: the first four on, the last
             // two off, and still no reason text.
             s.InpatientViewOnly = true;
             s.PostChargesIfCashBasis = true;
         },
         {true, true, true, true, false, false, QString()}},
        {"ViewOnlyDoesNotTouchAnERVisit",
         "7001B",
         "",
         [](GateSettings& s) {
             // The same two settings as for the admission, now on an ER visit: the result is
             // All(true), so view-only has no say there.
             s.InpatientViewOnly = true;
             s.PostChargesIfCashBasis = true;
         },
         All(true)},
    };
    for (const Case& c : cases) {
        FakeButtonLookups lookups;
        lookups.rateType = c.rateType;
        GateSettings settings;
        if (c.set)
            c.set(settings);
        EXPECT_EQ(RequestButtonEnabling(c.idNum, settings, lookups), c.expected) << c.name;
    }
}

// The look-ups as the program asks them, on the shared connection.
TEST(DbGateLookupsTest, CashBasisAndPendingAdmissionFromTheDatabase)
{
    foundation::ResetGlobals();
    TestDb db;
    ScriptedMsgBox box;
    // The component owns the object that search points to, and SetPatientSearch makes it reachable
    // program-wide. It therefore has to outlive the look-ups, and the registration is withdrawn
    // before it is destroyed.
    const auto component = suite::CreatePatientSearchComponent();
    auto* search = dynamic_cast<components::clsPatientSearch*>(component.get());
    ASSERT_NE(search, nullptr);
    search->InitConnection(db.Conn(), QString());
    components::SetPatientSearch(search);
    rows::HospitalInfo().Set(QStringLiteral("isAllowERPostChargesIfCashBasis"), 0).Insert();
    // OkeyER 0 puts 5001 on cash basis and 1 leaves 5002 on charge. That is why cash assessment
    // opens for the first and refuses the second, while post charges refuses the first.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyER) VALUES ('5001', 0), ('5002', 1)"));
    // The row carries the numbers of kERVisit, so the pending admission is found for that visit
    // and not for 5001.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum) "
                           "VALUES ('H2', '7001B')"));
    const GateVisit onCash{QStringLiteral("5001"), QStringLiteral("H1"), QStringLiteral("A"), true};
    const GateVisit charged{QStringLiteral("5002"), QStringLiteral("H1"), QStringLiteral("A"), true};
    DbGateLookups cashLookups(onCash, nullptr, nullptr);
    DbGateLookups chargedLookups(charged, nullptr, nullptr);
    EXPECT_TRUE(CashAssessmentGate(onCash.idNum, GateSettings{}, cashLookups));
    EXPECT_FALSE(CashAssessmentGate(charged.idNum, GateSettings{}, chargedLookups));
    EXPECT_FALSE(PostChargesGate(onCash, GateSettings{}, cashLookups));
    // Three calls but two texts: the first call opens without a word, then come the refusals of
    // 5002 and 5001 in the order they were made.
    EXPECT_EQ(box.Texts(),
              (QStringList{"The patient's account has not been placed under cash basis \r\n for ( ER "
                           "Charges ). Please use the Post Charges Option to enter charges.",
                           kERCash}));

    // Charges allowed on cash basis since the chart opened: the stored flag holds from the
    // cash-basis read on.
    box.Clear();
    // The call below passes default settings again and reuses the same look-ups, so it can open
    // only if the flag is read anew from the table during the gate.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isAllowERPostChargesIfCashBasis = 1"));
    EXPECT_TRUE(PostChargesGate(onCash, GateSettings{}, cashLookups));
    EXPECT_EQ(box.Count(), 0);

    DbGateLookups er(kERVisit, nullptr, nullptr);
    EXPECT_TRUE(er.PendingERAdmitting());
    EXPECT_FALSE(cashLookups.PendingERAdmitting());
    // Without an answer from the chart the pending requests are not known.
    EXPECT_EQ(er.PendingRequests(true), PendingAnswer::Unknown);

    // A failed read is raised to the action's handler, never taken as "no request".
    db.Disconnect();
    // With the connection gone the answer must be an exception; a plain false would read as no
    // pending admission and let a discharge order through.
    EXPECT_THROW(er.PendingERAdmitting(), std::exception);
    components::SetPatientSearch(nullptr);
}

} // namespace
