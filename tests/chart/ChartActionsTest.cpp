#include "chart/ChartActions.h"
#include "chart/ChartHeader.h"

#include "chart/frmFinal.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <map>

using namespace chart;

namespace {

const QString kNotAvailable = QStringLiteral("Not available in this version");

// Every window an action may open; registered by the fixture as a dialog with the boxes the
// chart fills.
const QStringList kWindows{"frmHtWt",
                           "frmPharmacyRequest",
                           "frmPostDiet",
                           "frmPrecautions",
                           "frmCharge",
                           "frmHBPS",
                           "frmHBPSCaseRate",
                           "frmCashAssessment",
                           "frmNotificationforHemodialysis",
                           "frmAssessmentClinical",
                           "frmReprintLabFormQARV",
                           "frmCytology",
                           "frmPHEntry",
                           "frmCSREntry",
                           "frmDCRInstructionMedicationSheetNew"};

// A window the chart opens: it keeps what the chart handed it, through the contract only.
class HandOverWindow : public QDialog, public IChartHandOverWindow
{
public:
    HandOverWindow(const QString& name, QWidget* parent)
        : QDialog(parent)
    {
        setObjectName(name);
    }
    void TakeChartHandOver(const ChartHandOver& handOver) override
    {
        ++handOvers;
        taken = handOver;
    }
    int handOvers = 0;
    std::optional<ChartHandOver> taken;
};

// A window as it was shown: its name and what the chart handed it (none for a window the chart
// hands nothing).
struct Opened
{
    QString name;
    std::optional<ChartHandOver> handOver;
};

Opened Capture(QWidget* window)
{
    auto* fake = dynamic_cast<HandOverWindow*>(window);
    return {window->objectName(), fake ? fake->taken : std::nullopt};
}

// The main window's one-of-each-name modeless windows, as the chart finds them.
class ModelessHost : public QWidget, public shell::IModelessWindows
{
public:
    QWidget* OpenModeless(const QString& name, const std::function<void(QWidget&)>& prepare) override
    {
        QPointer<QWidget>& open = windows[name];
        if (!open) {
            open = ui::CreateWindow(name, this);
            if (!open)
                return nullptr;
            open->setWindowFlag(Qt::Window);
        }
        prepare(*open);
        open->show();
        return open;
    }
    void CloseModeless(const QString& name) override { delete windows[name].data(); }
    std::map<QString, QPointer<QWidget>> windows;
};

const ChartHeaderValues kHeader{QStringLiteral("DELA CRUZ, JUAN"),
                                QStringLiteral("DR ONE"),
                                QStringLiteral("DR TWO"),
                                QStringLiteral("DR THREE"),
                                QStringLiteral("5001"),
                                QStringLiteral("H5001"),
                                QStringLiteral("01/02/2026"),
                                QString(),
                                QStringLiteral("03/04/1980"),
                                QStringLiteral("ER-1"),
                                QStringLiteral("45"),
                                QStringLiteral("M"),
                                QStringLiteral("O+"),
                                QStringLiteral("MARRIED"),
                                QStringLiteral("SOFT"),
                                QStringLiteral("FEVER"),
                                QStringLiteral("NORTHLINK MINING CORP.")};

struct FakeChart : IChartActionHost
{
    ModelessHost main;
    QWidget& window = *new QWidget(&main);
    GateVisit visit{QStringLiteral("5001"), QStringLiteral("H5001"), QStringLiteral("DELA CRUZ, JUAN"), true};
    bool va = false;
    PendingAnswer pending = PendingAnswer::None;
    QString diet = QStringLiteral("OLD");
    QStringList calls;

    QWidget* Window() override { return &window; }
    GateVisit Visit() const override { return visit; }
    bool IsVAPatient() const override { return va; }
    ChartHeaderValues Header() const override
    {
        ChartHeaderValues header = kHeader;
        header.idNum = visit.idNum;
        header.hospNum = visit.hospNum;
        header.patient = visit.patientName;
        return header;
    }
    PendingAnswer ReloadRequests() override
    {
        calls << QStringLiteral("reload");
        return pending;
    }
    void RestartStartUp() override { calls << QStringLiteral("startup"); }
    void CheckPrecautions() override { calls << QStringLiteral("precautions"); }
    void SetDiet(const QString& text) override
    {
        calls << QStringLiteral("diet");
        diet = text;
    }
};

class ChartActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        shell::SG().DischargeSheetFromChart = false;
        foundation::SetLoggedInEmployee(QStringLiteral("N1"), QStringLiteral("NURSE, ONE"));
        foundation::Parameters().LoadParameters();
        m_search = suite::CreatePatientSearchComponent();
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_search.get());
        ASSERT_NE(search, nullptr);
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
        for (const QString& name : kWindows)
            ui::RegisterWindow(name, [name](QWidget* parent) { return new HandOverWindow(name, parent); });
        ui::SetModalHook([this](QDialog* dialog) {
            opened.push_back(Capture(dialog));
            if (dialog->objectName() == u"frmTransaction_UserValidation")
                foundation::G().ValidatedUserID = signInAs;
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override
    {
        ui::SetModalHook({});
        for (const QString& name : kWindows)
            ui::UnregisterWindow(name);
        components::SetPatientSearch(nullptr);
        foundation::SetLoggedInEmployee(QString(), QString());
    }

    void Rights(const QString& rights)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('N1', ?)"),
                {rights});
    }
    void Setting(const QString& key)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {key});
        foundation::Parameters().LoadParameters();
    }
    QStringList OpenedNames() const
    {
        QStringList names;
        for (const Opened& o : opened)
            names << o.name;
        return names;
    }

    TestDb db;
    ScriptedMsgBox box;
    std::unique_ptr<components::SiblingComponent> m_search;
    FakeChart chart;
    ChartActions actions{chart};
    std::vector<Opened> opened;
    QString signInAs = QStringLiteral("DR1");
};

// A user without the right gets the action's refusal and nothing opens.
TEST_F(ChartActionsTest, RightsTable)
{
    struct Case
    {
        const char* action;
        std::function<void(ChartActions&)> run;
        const char* right;
        QString refusal;
        const char* window; // opened with the right
    };
    const Case cases[] = {
        {"Pharmacy",
         [](ChartActions& a) { a.Click(1); },
         "1",
         "Sorry, you don't have access right to request medicines.",
         "frmPharmacyRequest"},
        {"CentralSupply",
         [](ChartActions& a) { a.Click(2); },
         "1",
         "Sorry, you don't have access right to request Central Supplies.",
         "frmPharmacyRequest"},
        {"ChangeDiet",
         [](ChartActions& a) { a.Click(3); },
         "6",
         "Sorry, you don't have access right to post New Diet.",
         "frmPostDiet"},
        {"DischargeOrder",
         [](ChartActions& a) { a.Click(6); },
         "6",
         "Sorry, you don't have access right to send clearance/Discharge Order.",
         "frmHBPS"},
        {"F6",
         [](ChartActions& a) { a.KeyDown(Qt::Key_F6); },
         "1",
         "Sorry, you don't have access right to Request Medicines.",
         "frmPHEntry"},
        {"F7",
         [](ChartActions& a) { a.KeyDown(Qt::Key_F7); },
         "1",
         "Sorry, you don't have access right to request from Central Supplies.",
         "frmCSREntry"},
        {"F9",
         [](ChartActions& a) { a.KeyDown(Qt::Key_F9); },
         "6",
         "Sorry, you don't have access right to send clearance/Discharge Order.",
         "frmHBPS"},
    };
    Rights(QStringLiteral("|2|4"));
    for (const Case& c : cases) {
        box.Clear();
        opened.clear();
        c.run(actions);
        EXPECT_EQ(box.Texts(), QStringList{c.refusal}) << c.action;
        ASSERT_GE(box.Count(), 1) << c.action;
        EXPECT_EQ(box.All().front().style, ui::vbInformation) << c.action;
        EXPECT_EQ(box.All().front().title, "Notification") << c.action;
        EXPECT_TRUE(opened.empty()) << c.action;
    }
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|6'"));
    for (const Case& c : cases) {
        box.Clear();
        opened.clear();
        c.run(actions);
        EXPECT_EQ(box.Count(), 0) << c.action << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(OpenedNames(), QStringList{c.window}) << c.action;
    }
}

TEST_F(ChartActionsTest, ModelessWindowsNeedTheirRights)
{
    Rights(QStringLiteral("|1"));
    actions.Click(5);
    actions.Click(7);
    EXPECT_EQ(box.Texts(),
              (QStringList{"Sorry, you don't have access right to Post Charges.",
                           "Sorry, you don't have access right for Assessment Entry."}));
}

TEST_F(ChartActionsTest, ButtonsWithoutARightOpenTheirWindows)
{
    // No rights at all.
    for (int index : {0, 4, 8, 10, 11})
        actions.Click(index);
    EXPECT_EQ(OpenedNames(),
              (QStringList{"frmHtWt",
                           "frmPrecautions",
                           "frmNotificationforHemodialysis",
                           "frmAssessmentClinical",
                           "frmReprintLabFormQARV"}));
    EXPECT_EQ(chart.calls, QStringList{"precautions"});
    EXPECT_EQ(box.Count(), 0);

    // The windows that take nothing are handed nothing; hemodialysis and the clinical assessment
    // get the chart's patient, the assessment its departments too.
    EXPECT_FALSE(opened[0].handOver);
    EXPECT_FALSE(opened[1].handOver);
    ASSERT_TRUE(opened[2].handOver);
    EXPECT_EQ(opened[2].handOver->header, kHeader);
    EXPECT_TRUE(opened[2].handOver->departments.isEmpty());
    ASSERT_TRUE(opened[3].handOver);
    EXPECT_EQ(opened[3].handOver->header, kHeader);
    EXPECT_EQ(opened[3].handOver->stationCode, "ER");
    // The reprint list is the chart patient's.
    ASSERT_TRUE(opened[4].handOver);
    EXPECT_EQ(opened[4].handOver->header, kHeader);
}

// One value per window: the header, the departments, the station, the VA flag, the revenue code
// and the caption, each as the window needs it.
TEST_F(ChartActionsTest, EveryWindowTakesTheChartsHandOver)
{
    Rights(QStringLiteral("|1|3|6|9"));
    Setting(QStringLiteral("ERHBPSDoctorAccess"));
    foundation::G().NursingCaseRateDischargeOrder = true;
    foundation::G().HospitalCashIfPostCharge = true; // the admission may take cash assessments
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName) VALUES "
                           "('ER', 'EMERGENCY ROOM'), ('PH', 'PHARMACY')"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbERDepartmentLists (ListName, RevenueID, SortOrder) VALUES "
                           "('CHARGING', 'PH', 2), ('CHARGING', 'ER', 1)"));
    chart.va = true;
    const QList<shell::ChargingDepartment> charging{{"ER", "EMERGENCY ROOM"}, {"PH", "PHARMACY"}};

    struct Case
    {
        const char* window;
        std::function<void()> run;
        QList<shell::ChargingDepartment> departments;
        QString revenue;
        QString caption;
    };
    const Case cases[] = {
        {"frmPharmacyRequest", [&] { actions.Click(1); }, {}, "PH", ""},
        {"frmPharmacyRequest", [&] { actions.Click(2); }, {}, "CS", ""},
        {"frmPHEntry", [&] { actions.KeyDown(Qt::Key_F6); }, {}, "", ""},
        {"frmCSREntry", [&] { actions.KeyDown(Qt::Key_F7); }, {}, "", ""},
        {"frmHBPSCaseRate", [&] { actions.Click(6); }, {}, "", ""},
        {"frmCharge", [&] { actions.Click(5); }, charging, "", "POST CHARGES"},
        {"frmCashAssessment", [&] { actions.Click(7); }, charging, "", "Cash Assessment Entry"},
    };
    // The visit's own values, as the chart's load keeps them: each window takes them with its header.
    CurrentVisit().AttendingDoctorCode = QStringLiteral("D0102");
    CurrentVisit().Membership = QStringLiteral("MEMBER");
    CurrentVisit().AdmissionType = QStringLiteral("EMERGENCY");
    CurrentVisit().AccountCompany = QStringLiteral("ACME CORP");
    CurrentVisit().RateClass = QStringLiteral("H");
    for (const Case& c : cases) {
        opened.clear();
        c.run();
        std::optional<ChartHandOver> taken;
        if (!opened.empty()) {
            taken = opened.back().handOver;
            EXPECT_EQ(opened.back().name, c.window);
        } else if (auto* modeless = dynamic_cast<HandOverWindow*>(chart.main.windows[c.window].data())) {
            taken = modeless->taken;
        }
        ASSERT_TRUE(taken) << c.window;
        ChartHandOver expected;
        expected.header = kHeader;
        expected.departments = c.departments;
        expected.stationCode = QStringLiteral("ER");
        expected.vaPatient = true;
        expected.revenueCode = c.revenue;
        expected.caption = c.caption;
        expected.attendingDoctorCode = QStringLiteral("D0102");
        expected.membership = QStringLiteral("MEMBER");
        expected.admissionType = QStringLiteral("EMERGENCY");
        expected.accountCompany = QStringLiteral("ACME CORP");
        expected.rateClass = QStringLiteral("H");
        if (c.window == std::string("frmHBPSCaseRate")) {
            expected.signedInUser = signInAs; // the doctor who signed in for this opening
            expected.chart = &chart;          // whose pending requests the send asks about
        }
        EXPECT_EQ(*taken, expected) << c.window;
    }
    CurrentVisit() = ChartVisit();
    // The four request windows reload the chart's requests after they close; the discharge order
    // reloads them once for its pending check.
    EXPECT_EQ(chart.calls.count(QStringLiteral("reload")), 5);
}

TEST_F(ChartActionsTest, PostChargesKeepsOneWindowAndHandsItOverAgain)
{
    Rights(QStringLiteral("|3"));
    actions.Click(5);
    chart.visit.idNum = QStringLiteral("7001B");
    actions.Click(5);
    EXPECT_TRUE(opened.empty()); // modeless
    const auto charges = chart.main.findChildren<HandOverWindow*>(QStringLiteral("frmCharge"));
    ASSERT_EQ(charges.size(), 1);
    HandOverWindow* charge = charges.front();
    EXPECT_TRUE(charge->isVisible());
    EXPECT_EQ(charge->handOvers, 2);
    EXPECT_EQ(charge->taken->header.idNum, "7001B");
    charge->close();
}

TEST_F(ChartActionsTest, DietIsReadBackFromTheAdmission)
{
    Rights(QStringLiteral("|6"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES ('D1', 'SOFT DIET')"));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID) VALUES ('5001', 'D1')"));
    actions.Click(3);
    EXPECT_EQ(chart.diet, "SOFT DIET");

    // An ER visit has no admission row: the box is emptied.
    chart.visit.idNum = QStringLiteral("7001B");
    actions.Click(3);
    EXPECT_EQ(chart.diet, "");
    EXPECT_EQ(OpenedNames(), (QStringList{"frmPostDiet", "frmPostDiet"}));
}

TEST_F(ChartActionsTest, WindowsNotInTheProgramAreGreyedAndRefused)
{
    for (const QString& name : kWindows)
        ui::UnregisterWindow(name);
    Rights(QStringLiteral("|1|3|6|9|19"));
    QWidget holder;
    std::array<QPushButton*, 13> buttons{};
    for (auto& b : buttons)
        b = new QPushButton(&holder);
    auto* sheet = new QPushButton(&holder);
    GreyUnavailableButtons(buttons.data(), 13, sheet);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(buttons[i]->isEnabled()) << i;
        EXPECT_EQ(buttons[i]->toolTip(), kNotAvailable) << i;
    }
    EXPECT_TRUE(buttons[12]->isEnabled()); // no action, never shown
    EXPECT_FALSE(sheet->isEnabled());
    buttons[0]->setEnabled(true); // as the header load would
    EXPECT_FALSE(buttons[0]->isEnabled());

    // Reached anyway (a key, or a button another rule enabled): says so and opens nothing.
    actions.Click(1);
    actions.DischargeMedicationClick();
    EXPECT_EQ(box.Texts(), (QStringList{kNotAvailable, kNotAvailable}));
    EXPECT_TRUE(shell::SG().DischargeSheetFromChart);

    // A key runs its checks first: the gate's refusal is what the user sees.
    box.Clear();
    chart.pending = PendingAnswer::Some;
    actions.KeyDown(Qt::Key_F9);
    EXPECT_EQ(box.Texts(),
              QStringList{"You can`t send discharge order at this time. There are still pending requests."});
    box.Clear();
    chart.pending = PendingAnswer::None;
    actions.KeyDown(Qt::Key_F9);
    EXPECT_EQ(box.Texts(), QStringList{kNotAvailable});
    EXPECT_TRUE(opened.empty());

    // With the windows registered the same buttons come back.
    ui::RegisterWindow("frmHtWt", [](QWidget* p) { return new HandOverWindow("frmHtWt", p); });
    EXPECT_TRUE(IsButtonAvailable(0));
    buttons[0]->setEnabled(true);
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_FALSE(IsButtonAvailable(9)); // the histopathology component is not in this version
}

// The discharge-order button follows the one window its gate opens under the settings.
TEST_F(ChartActionsTest, DischargeOrderButtonFollowsTheWindowItsGateOpens)
{
    for (const QString& name : kWindows)
        ui::UnregisterWindow(name);
    QWidget holder;
    std::array<QPushButton*, 13> buttons{};
    for (auto& b : buttons)
        b = new QPushButton(&holder);
    GreyUnavailableButtons(buttons.data(), 13, nullptr);
    ui::RegisterWindow("frmHBPSCaseRate", [](QWidget* p) { return new HandOverWindow("frmHBPSCaseRate", p); });
    foundation::G().NursingCaseRateDischargeOrder = true;
    EXPECT_TRUE(IsButtonAvailable(6));
    buttons[6]->setEnabled(true);
    EXPECT_TRUE(buttons[6]->isEnabled());
    foundation::G().NursingCaseRateDischargeOrder = false; // the plain order is not in the program
    EXPECT_FALSE(IsButtonAvailable(6));
    buttons[6]->setEnabled(false);
    buttons[6]->setEnabled(true);
    EXPECT_FALSE(buttons[6]->isEnabled());
    EXPECT_EQ(buttons[6]->toolTip(), kNotAvailable);
}

// F10 opens the ICD-10 look-up of its component; without the component the error box says so.
TEST_F(ChartActionsTest, F10OpensTheICDLookUp)
{
    struct Search : components::ICDCodeSearch
    {
        void SetActiveConnection(db::Connection&) override {}
        db::Connection* ActiveConnection() const override { return nullptr; }
        bool ValidateICDCode(const QString& text, const QString& kind) override
        {
            calls << text + u'|' + kind + (clsICD.isphilhealth ? QStringLiteral("|phic") : QStringLiteral("|all")) +
                         (clsICD.SetNoSimilarSound ? QStringLiteral("|nosound") : QStringLiteral("|sound"));
            return false;
        }
        QStringList calls;
    };
    auto search = std::make_unique<Search>();
    Search* seen = search.get();
    // The case-rate order left its switches on the shared search: the chart's look-up sets its own.
    seen->clsICD.isphilhealth = true;
    seen->clsICD.SetNoSimilarSound = true;
    shell::Siblings().ICDSearch = std::move(search);
    EXPECT_FALSE(actions.KeyDown(Qt::Key_F10)); // the key goes on to the focused control
    EXPECT_EQ(seen->calls, QStringList{"|Diagnosis|all|sound"});
    EXPECT_TRUE(box.Texts().isEmpty());
    shell::Siblings().ICDSearch.reset();
    actions.KeyDown(Qt::Key_F10);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().at(0).startsWith("Object variable or With block variable not set"));
}

TEST_F(ChartActionsTest, F11IsAlwaysUsedUpOtherKeysGoOn)
{
    EXPECT_TRUE(actions.KeyDown(Qt::Key_F11));
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you don't have access right to View Statement Of Account."});
    Rights(QStringLiteral("|19"));
    box.Clear();
    // The statement runs; at site QARV without its components it says so and ends there.
    foundation::G().HospitalClientCode = QStringLiteral("QARV");
    EXPECT_TRUE(actions.KeyDown(Qt::Key_F11));
    EXPECT_EQ(box.Texts(), QStringList{components::CannotCreateObjectText(QStringLiteral("Quennet.clsOpenConnection"))});
    foundation::G().HospitalClientCode.clear();
    for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_A})
        EXPECT_FALSE(actions.KeyDown(key)) << key;
}

TEST_F(ChartActionsTest, F5RestartsTheStartUp)
{
    EXPECT_FALSE(actions.KeyDown(Qt::Key_F5));
    EXPECT_EQ(chart.calls, QStringList{"startup"});
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(ChartActionsTest, InpatientViewOnlyRefusesBeforeTheRight)
{
    Setting(QStringLiteral("ERInpatientViewOnly"));
    actions.KeyDown(Qt::Key_F6);
    actions.KeyDown(Qt::Key_F7);
    actions.KeyDown(Qt::Key_F9);
    EXPECT_EQ(box.Texts(),
              (QStringList{"Sorry, requesting or charging for inpatients is disabled.",
                           "Sorry, requesting or charging for inpatients is disabled.",
                           "Sorry, this feature is disabled."}));

    // The kind is the chart's own visit: an ER visit goes on to the right check.
    box.Clear();
    chart.visit = {QStringLiteral("7001B"), QStringLiteral("H7001"), QStringLiteral("SANTOS, ANA"), false};
    actions.KeyDown(Qt::Key_F6);
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you don't have access right to Request Medicines."});
}

TEST_F(ChartActionsTest, F9ForOutPatientsAndTheClearanceSetting)
{
    Rights(QStringLiteral("|6"));
    chart.visit = {QStringLiteral("7001B"), QStringLiteral("H7001"), QStringLiteral("SANTOS, ANA"), false};
    actions.KeyDown(Qt::Key_F9); // discharge orders for out-patients are off: nothing at all
    EXPECT_EQ(box.Count(), 0);
    EXPECT_TRUE(opened.empty());

    Setting(QStringLiteral("EnableDischargeOrderOPD"));
    actions.KeyDown(Qt::Key_F9);
    EXPECT_EQ(OpenedNames(), QStringList{"frmHBPS"});

    opened.clear();
    foundation::G().NursingInpatientClearanceOff = true;
    actions.KeyDown(Qt::Key_F9); // out-patient: nothing
    EXPECT_TRUE(opened.empty());
    chart.visit = {QStringLiteral("5001"), QStringLiteral("H5001"), QStringLiteral("DELA CRUZ, JUAN"), true};
    actions.KeyDown(Qt::Key_F9);
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, this feature is disabled."});
    EXPECT_TRUE(opened.empty());
}

TEST_F(ChartActionsTest, F9AsksTheDoctorSignInBeforeTheCaseRateWindow)
{
    Rights(QStringLiteral("|6"));
    Setting(QStringLiteral("ERHBPSDoctorAccess"));
    foundation::G().NursingCaseRateDischargeOrder = true;
    foundation::G().ValidatedUserID = QStringLiteral("LEFT-BY-ANOTHER-WINDOW");
    for (auto run : {std::function<void()>([&] { actions.KeyDown(Qt::Key_F9); }),
                     std::function<void()>([&] { actions.Click(6); })}) {
        opened.clear();
        run();
        ASSERT_EQ(OpenedNames(), (QStringList{"frmTransaction_UserValidation", "frmHBPSCaseRate"}));
        ASSERT_TRUE(opened[1].handOver);
        EXPECT_EQ(opened[1].handOver->header.idNum, "5001");
        EXPECT_EQ(opened[1].handOver->header.patient, "DELA CRUZ, JUAN");
        EXPECT_EQ(opened[1].handOver->signedInUser, "DR1"); // who signed in for this opening
        EXPECT_EQ(foundation::G().ValidatedUserID, "DR1");
    }

    // Cancelled: nothing opens, nothing is said.
    opened.clear();
    signInAs.clear();
    actions.KeyDown(Qt::Key_F9);
    EXPECT_EQ(OpenedNames(), QStringList{"frmTransaction_UserValidation"});
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(ChartActionsTest, AnErrorShowsTheErrorBoxAndTheChartStays)
{
    Rights(QStringLiteral("|1|6"));
    db.Disconnect();
    actions.Click(1);
    EXPECT_FALSE(actions.KeyDown(Qt::Key_F9));
    EXPECT_TRUE(actions.KeyDown(Qt::Key_F11));
    ASSERT_EQ(box.Count(), 3);
    for (const QString& text : box.Texts())
        EXPECT_TRUE(text.contains("Please notify your IT department.")) << text.toStdString();
    EXPECT_TRUE(opened.empty());
}

// The chart window itself: its buttons and keys reach the actions.
class ChartWindowActions : public ChartActionsTest
{
protected:
    void SetUp() override
    {
        ChartActionsTest::SetUp();
        window = new frmFinal;
        window->txtID->setText(QStringLiteral("5001"));
        window->txtPno->setText(QStringLiteral("H5001"));
        window->txtPatient->setText(QStringLiteral("DELA CRUZ, JUAN"));
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    void TearDown() override
    {
        delete window.data();
        ChartActionsTest::TearDown();
    }
    QPointer<frmFinal> window;
};

TEST_F(ChartWindowActions, F11NeverReachesTheFocusedBox)
{
    window->txtAdiet->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), window->txtAdiet);
    bool reached = false;
    struct Spy : QObject
    {
        bool* reached;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F11)
                *reached = true;
            return false;
        }
    } spy;
    spy.reached = &reached;
    window->txtAdiet->installEventFilter(&spy);
    QTest::keyClick(window->txtAdiet, Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_FALSE(reached);
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you don't have access right to View Statement Of Account."});

    // F5 acts once and goes on to the box.
    box.Clear();
    QTest::keyClick(window->txtAdiet, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(box.Texts(), QStringList{"Sorry, you don't have access right to Request Medicines."});
}

TEST_F(ChartWindowActions, ButtonsRunTheirActionsAndUnavailableOnesStayGreyed)
{
    Rights(QStringLiteral("|6"));
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES ('D1', 'SOFT DIET')"));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID) VALUES ('5001', 'D1')"));
    window->cmdNextPatient[3]->setEnabled(true);
    window->cmdNextPatient[3]->click();
    EXPECT_EQ(OpenedNames(), QStringList{"frmPostDiet"});
    EXPECT_EQ(window->txtAdiet->text(), "SOFT DIET");

    // A chart opened while the window is not in the program keeps the button greyed.
    ui::UnregisterWindow("frmPostDiet");
    frmFinal other;
    other.cmdNextPatient[3]->setEnabled(true);
    EXPECT_FALSE(other.cmdNextPatient[3]->isEnabled());
    EXPECT_EQ(other.cmdNextPatient[3]->toolTip(), kNotAvailable);
}

} // namespace

namespace {

TEST_F(ChartWindowActions, RequestControlsFollowTheAccountBasisAfterTheHeaderLoad)
{
    rows::Visit(QStringLiteral("7001B"), QStringLiteral("H7001"))
        .Set(QStringLiteral("RateType"), QStringLiteral("A"))
        .Insert();
    window->txtID->setText(QStringLiteral("7001B"));
    emit window->PatientHeaderLoaded();
    for (QWidget* w : std::initializer_list<QWidget*>{window->lstListLaboratory,
                                                      window->cmdLabMore,
                                                      window->lstListXray,
                                                      window->cmdXrayMore,
                                                      window->lstListUltra,
                                                      window->cmdUltraMore,
                                                      window->lstListOthers,
                                                      window->cmdNextPatient[1],
                                                      window->cmdNextPatient[2]})
        EXPECT_TRUE(w->testAttribute(Qt::WA_ForceDisabled)) << w->objectName().toStdString();

    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET RateType = 'C' WHERE IDNum = '7001B'"));
    emit window->PatientHeaderLoaded();
    // The lists' own state; their frame follows the header load.
    EXPECT_FALSE(window->lstListOthers->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(window->cmdNextPatient[1]->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_EQ(box.Count(), 0);
}

} // namespace
