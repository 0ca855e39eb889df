#include "ShellTestSupport.h"
#include "db/ProcedureCatalogue.h"
#include "foundation/frmSupervisorAccessCode.h"
#include "shell/CommandAvailability.h"
#include "shell/mdiERMenu.h"
#include "support/Find.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace {

using shell::mdiERMenu;
using shelltest::Events;

// The main window as the commands find it after start-up: a logged-in user with the rights
// each test gives.
class MenuFixture : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        db::RegisterProcedure(QStringLiteral("PATIENT_DATA..sp_ER_ChargingCodes"), [](db::Connection&, db::ProcCall&) {
            return db::Recordset({QStringLiteral("RevenueID"), QStringLiteral("ItemName")},
                                 {{QStringLiteral("LB"), QStringLiteral("LABORATORY")},
                                  {QStringLiteral("XR"), QStringLiteral("X-RAY")}});
        });
        shell::Siblings().CurrentUser = std::make_unique<shelltest::FakeCurrentUser>(&db.Conn());
        shell::Siblings().CurrentUser->ShowMain();
        foundation::SetLoggedInEmployee(QStringLiteral("1001"), QStringLiteral("DELA CRUZ, JUAN"));
        ui::SetModalHook([this](QDialog* dialog) {
            shown << dialog->objectName();
            if (onModal)
                return onModal(dialog);
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (m_windows.contains(w->objectName()))
                delete w;
        ShellFixture::TearDown();
    }

    bool IsOpen(const QString& name) const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                return true;
        return false;
    }

    QStringList shown; // modal windows in the order shown
    std::function<int(QDialog*)> onModal;
};

// --- The menu tree -------------------------------------------------------------------------

struct EntryCase
{
    const char* name;
    QString caption;
    bool visible;
    bool enabled;
};

class MenuTree : public MenuFixture, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(MenuTree, EntryHasItsDesignState)
{
    mdiERMenu window;
    const EntryCase& c = GetParam();
    QAction* entry = window.Entry(QString::fromLatin1(c.name));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), c.caption);
    EXPECT_EQ(entry->isVisible(), c.visible);
    // Entries of later windows are greyed whatever their design state; a hidden entry reads as
    // disabled.
    if (c.visible && shell::IsCommandAvailable(entry->objectName())) {
        EXPECT_EQ(entry->isEnabled(), c.enabled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Design,
    MenuTree,
    ::testing::Values(EntryCase{"mnuOpen", "&File", true, true},
                      EntryCase{"mnuExitNa", "E&xit", true, true},
                      EntryCase{"mnuBuild", "Build File", false, true},
                      EntryCase{"mnuRFID", "RFID Settings", false, true},
                      EntryCase{"mnuReports", "R&eports", true, true},
                      EntryCase{"mnuSubAbsconded_3", "By Period", true, true},
                      EntryCase{"mnuQARVAuditSummaryYear", "By Year", true, true},
                      EntryCase{"mnuHMOARSummary", "Summary", true, true},
                      EntryCase{"mnuConsultation", "Consultation Report", false, false},
                      EntryCase{"mnuPackage_1", "By Package (Summary)", true, true},
                      EntryCase{"mnuReplenishReport", "Replenishment Report (Medicines && Supplies)", false, true},
                      EntryCase{"mnuLedger", "Patient's Ledger", true, false},
                      EntryCase{"mnuVarMenu", "Other Reports", true, true},
                      EntryCase{"mnuClinOperation", "&Clinical Operation", false, true},
                      EntryCase{"mnuInquiry", "&Inquiry", false, true},
                      EntryCase{"mnuInfo", "Personal Info", true, false},
                      EntryCase{"mnuTagOR", "Tag for OR", false, true},
                      EntryCase{"mnuTrauma", "Trauma Diagram", false, false},
                      EntryCase{"mnuRegister", "Re&gister Patient", false, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MenuFixture, MenuBarHoldsTheTopEntriesInOrder)
{
    mdiERMenu window;
    QStringList bar;
    for (QAction* a : window.menuBar()->actions())
        bar << a->objectName();
    EXPECT_EQ(bar.mid(0, 8),
              (QStringList{"mnuOpen",
                           "mnuResult",
                           "mnuRevoke",
                           "mnuReports",
                           "mnuClinOperation",
                           "mnuRecvbles",
                           "mnuListDischargeNotice",
                           "mnuAssess"}));
    EXPECT_TRUE(bar.contains("mnuInquiry"));
    EXPECT_EQ(window.InquiryMenu()->objectName(), "mnuInquiry");
    EXPECT_EQ(window.InquiryMenu()->actions().first()->objectName(), "mnuPatientProblem");
    EXPECT_EQ(window.InquiryMenu()->actions().last()->objectName(), "mnuSOA");
}

// --- Availability --------------------------------------------------------------------------

TEST_F(MenuFixture, LaterWindowsKeepTheirEntriesGreyed)
{
    mdiERMenu window;
    QAction* result = window.Entry(QStringLiteral("mnuResult"));
    EXPECT_FALSE(result->isEnabled());
    EXPECT_EQ(result->toolTip(), "Not available in this version");
    result->setEnabled(true); // as the patient list does when a visit is chosen
    EXPECT_FALSE(result->isEnabled());
    EXPECT_FALSE(window.Entry(QStringLiteral("mnuDOA"))->isEnabled());
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuLogs"))->isEnabled());
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuPHCSonHand"))->isEnabled());
    EXPECT_TRUE(shell::UnavailableCommands().contains("mnuResult"));
}

TEST_F(MenuFixture, RegisteringTheWindowMakesTheEntryAvailable)
{
    RegisterDialog(QStringLiteral("frmUpdateERRecord"));
    mdiERMenu window;
    EXPECT_TRUE(window.Entry(QStringLiteral("mnuResultDischarge"))->isEnabled());
    EXPECT_TRUE(window.ToolbarButton(QStringLiteral("Result"))->isEnabled());
    EXPECT_FALSE(shell::UnavailableCommands().contains("mnuResult"));
}

// --- Right checks --------------------------------------------------------------------------

struct RightCase
{
    const char* name;
    const char* command;
    const char* right;
    QString refusal;
    const char* window;
    bool modal;
};

class RightChecks : public MenuFixture, public ::testing::WithParamInterface<RightCase>
{
};

TEST_P(RightChecks, RefusedWithoutTheRightAndOpenedWithIt)
{
    const RightCase& c = GetParam();
    const QString window = QString::fromLatin1(c.window);
    RegisterDialog(window);
    foundation::G().CurrentIdNum = QStringLiteral("000123B");
    mdiERMenu menu;

    Right(QStringLiteral("1001"), QStringLiteral("|1|2|3"));
    menu.RunCommand(QString::fromLatin1(c.command));
    EXPECT_EQ(box.Texts(), QStringList{c.refusal});
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All()[0].title, "Notification");
    EXPECT_EQ(box.All()[0].style, ui::vbInformation);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(IsOpen(window));

    box.Clear();
    Right(QStringLiteral("1001"), QStringLiteral("|") + QString::fromLatin1(c.right));
    menu.RunCommand(QString::fromLatin1(c.command));
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'\n').toStdString();
    if (c.modal)
        EXPECT_EQ(shown, QStringList{window});
    else
        EXPECT_TRUE(IsOpen(window));
}

const QString kNoAccessToFunction = QStringLiteral("Sorry, you don't have access right to this function.");
const QString kNoResultEntry = QStringLiteral("Sorry, you don't have access right for ER Result Entry.");
const QString kNoRegistration = QStringLiteral("Sorry, you don't have access right for ER Registration.");

INSTANTIATE_TEST_SUITE_P(
    Table,
    RightChecks,
    ::testing::Values(
        RightCase{"HCPTemplates", "mnuHCPTemplates", "31", kNoAccessToFunction, "frmHCPTemplate", true},
        RightCase{"UserLogs", "mnuLogs", "32", kNoAccessToFunction, "frmUserLogs", true},
        RightCase{"ResultEntry", "mnuResult", "15", kNoResultEntry, "frmUpdateERRecord", true},
        RightCase{"ResultDischarge", "mnuResultDischarge", "15", kNoResultEntry, "frmUpdateERRecord", true},
        RightCase{"ResultButton", "Toolbar1_3", "15", kNoResultEntry, "frmUpdateERRecord", true},
        RightCase{"ClinicalOperation",
                  "mnuClinOperation",
                  "25",
                  "Sorry, you don't have access right on Clinical Operation.",
                  "frmPatientIndexOR",
                  true},
        RightCase{"Receivables",
                  "mnuRecvbles",
                  "13",
                  "Sorry, you don't have access right for Receivable Entry.",
                  "frmRecievable",
                  false},
        RightCase{"Assessment",
                  "mnuAssess",
                  "9",
                  "Sorry, you don't have access right for Assessment Entry.",
                  "frmAssessmentEntry",
                  false},
        RightCase{"RegisterButton", "Toolbar1_2", "14", kNoRegistration, "frmRegister", false},
        RightCase{"NewRegistration", "ButtonMenu_Register", "14", kNoRegistration, "frmRegister", true},
        RightCase{"EditPatient", "ButtonMenu_Edit", "14", kNoRegistration, "frmRegister", false},
        RightCase{"ManualMasterRecord", "ButtonMenu_NewPatient", "14", kNoRegistration, "frmRegister", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// --- Commands ------------------------------------------------------------------------------

TEST_F(MenuFixture, UserSettingsNeedsTheAccessCodeConfirmed)
{
    shelltest::Script().userSettings = false;
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuUser"));
    EXPECT_EQ(box.Texts(), QStringList{"Invalid password."});
    EXPECT_EQ(box.All()[0].title, "Warning");
    EXPECT_EQ(box.All()[0].style, ui::vbCritical);
    EXPECT_TRUE(shown.isEmpty());

    shelltest::Script().userSettings = true;
    window.RunCommand(QStringLiteral("mnuUser"));
    EXPECT_EQ(shown, QStringList{"frmUserRights"});
}

TEST_F(MenuFixture, AnatomicalSheetOpensTheDiagramOfThePickedPatientAndClearsThePatient)
{
    RegisterDialog(QStringLiteral("frmRegisteredERPatient"));
    RegisterDialog(QStringLiteral("frmAnatomicalDiagram"));
    QVariantMap handed;
    onModal = [&handed](QDialog* dialog) {
        if (dialog->objectName() == u"frmRegisteredERPatient") {
            foundation::G().CurrentHospNum = QStringLiteral("H0001");
            foundation::G().CurrentIdNum = QStringLiteral("000123B");
        } else {
            for (const char* p : {"SetSex", "SetIDNum", "SetHospNum"})
                handed[QString::fromLatin1(p)] = dialog->property(p);
            handed[QStringLiteral("caption")] = dialog->windowTitle();
        }
        return int(QDialog::Accepted);
    };
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuAnatomical"));
    EXPECT_EQ(shown, (QStringList{"frmRegisteredERPatient", "frmAnatomicalDiagram"}));
    EXPECT_EQ(handed.value("SetIDNum").toString(), "000123B");
    EXPECT_EQ(handed.value("SetHospNum").toString(), "H0001");
    EXPECT_TRUE(handed.contains("SetSex"));
    EXPECT_TRUE(handed.value("caption").toString().startsWith("Trauma Diagram - "));
    EXPECT_TRUE(foundation::G().CurrentHospNum.isEmpty());
    EXPECT_TRUE(foundation::G().CurrentIdNum.isEmpty());
}

TEST_F(MenuFixture, AnatomicalSheetClosedWithoutAPatientOpensNoDiagram)
{
    RegisterDialog(QStringLiteral("frmRegisteredERPatient"));
    RegisterDialog(QStringLiteral("frmAnatomicalDiagram"));
    foundation::G().CurrentHospNum = QStringLiteral("H0009");
    foundation::G().CurrentIdNum = QStringLiteral("000999B");
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuAnatomical"));
    EXPECT_EQ(shown, QStringList{"frmRegisteredERPatient"});
    EXPECT_TRUE(foundation::G().CurrentHospNum.isEmpty());
    EXPECT_TRUE(foundation::G().CurrentIdNum.isEmpty());
}

TEST_F(MenuFixture, ReprintLabFormNeedsAPatient)
{
    RegisterDialog(QStringLiteral("frmReprintLabForm"));
    mdiERMenu window;
    foundation::G().CurrentIdNum = QStringLiteral("000123B");
    window.RunCommand(QStringLiteral("mnuReprintLab2"));
    EXPECT_EQ(box.Texts(), QStringList{"Please select patient."});
    EXPECT_TRUE(shown.isEmpty());

    box.Clear();
    foundation::G().CurrentHospNum = QStringLiteral("H0001");
    shell::SetChosenPatientReader([] { return shell::ChosenPatient{QStringLiteral("DOE, JOHN"), 1, 1}; });
    QVariantMap handed;
    onModal = [&handed](QDialog* d) {
        handed["SetIDNum"] = d->property("SetIDNum");
        handed["PXName"] = d->property("PXName");
        return int(QDialog::Accepted);
    };
    window.RunCommand(QStringLiteral("mnuReprintLab"));
    EXPECT_TRUE(box.Texts().isEmpty());
    EXPECT_EQ(handed.value("SetIDNum").toString(), "000123B");
    EXPECT_EQ(handed.value("PXName").toString(), "DOE, JOHN");
}

TEST_F(MenuFixture, ORScheduleWithoutAPatientDoesNothing)
{
    RegisterDialog(QStringLiteral("frmScheduler"), {}, {QStringLiteral("txtPno"), QStringLiteral("txtId")});
    mdiERMenu window;
    foundation::G().CurrentHospNum = QStringLiteral("H0001");
    window.RunCommand(QStringLiteral("mnuORSchedule"));
    EXPECT_TRUE(box.Texts().isEmpty());
    EXPECT_FALSE(IsOpen(QStringLiteral("frmScheduler")));
}

TEST_F(MenuFixture, UntagForOperationAsksForTheSignInAndRemovesTheTag)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERForOR (IDNum) VALUES ('000123B')"));
    foundation::G().CurrentIdNum = QStringLiteral("000123B");
    mdiERMenu window;
    window.Entry(QStringLiteral("mnuTagOR"))->setText(QStringLiteral("Untag as for Operation"));
    auto tagged = [this] {
        return db.Conn()
            .open(QStringLiteral("SELECT COUNT(*) AS n FROM PATIENT_DATA..tbERForOR WHERE IDNum = '000123B'"))
            .Integer(QStringLiteral("n"));
    };

    foundation::G().ValidatedUserID = QStringLiteral("LEFT OVER");
    window.RunCommand(QStringLiteral("mnuTagOR")); // the sign-in is cancelled
    EXPECT_EQ(shown, QStringList{"frmTransaction_UserValidation"});
    EXPECT_EQ(tagged(), 1);
    EXPECT_TRUE(box.Texts().isEmpty());

    onModal = [](QDialog*) {
        foundation::G().ValidatedUserID = QStringLiteral("1001");
        return int(QDialog::Accepted);
    };
    window.RunCommand(QStringLiteral("mnuTagOR"));
    EXPECT_EQ(tagged(), 0);
    EXPECT_EQ(box.Texts(), QStringList{"Patient was successfully untagged for operation."});
}

TEST_F(MenuFixture, TagForOperationHandsTheVisitToTheTagWindow)
{
    RegisterDialog(QStringLiteral("frmORTag"), {QStringLiteral("lblPxName")});
    foundation::G().CurrentIdNum = QStringLiteral("000123B");
    shell::SetChosenPatientReader([] { return shell::ChosenPatient{QStringLiteral("DOE, JOHN"), 1, 1}; });
    QString admNum;
    QString label;
    onModal = [&](QDialog* d) {
        admNum = d->property("AdmNum").toString();
        label = d->findChild<QLabel*>(QStringLiteral("lblPxName"))->text();
        return int(QDialog::Accepted);
    };
    mdiERMenu window;
    window.Entry(QStringLiteral("mnuTagOR"))->setText(QStringLiteral("Tag for Operation"));
    window.RunCommand(QStringLiteral("mnuTagOR"));
    EXPECT_EQ(admNum, "000123B");
    EXPECT_EQ(label, "DOE, JOHN");
}

TEST_F(MenuFixture, CF4EntryTitleKeepsItsBlanks)
{
    foundation::G().CurrentIdNum = QStringLiteral("000123B");
    shell::SetChosenPatientReader([] { return shell::ChosenPatient{QStringLiteral("DOE, JOHN"), 1, 1}; });
    mdiERMenu window;
    Events().clear();
    window.RunCommand(QStringLiteral("mnuCF4"));
    EXPECT_EQ(Events(), QStringList{"CF4 ShowEntry PhilHealth CF4 Entries  - DOE, JOHN ( 000123B )"});
    const auto& form = static_cast<shelltest::FakeCurrentUser&>(shell::CurrentUser()).m_classes.m_cf4;
    EXPECT_EQ(form.EmployeeCode, "1001");
    EXPECT_EQ(form.StationID, "ER");
    EXPECT_TRUE(form.ReportPath.endsWith("Reports"));
}

TEST_F(MenuFixture, EditRegistrationRefusesAVisitRegisteredElsewhere)
{
    RegisterDialog(QStringLiteral("frmRegister"));
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (DisableERRegistrationIfOPD) VALUES (1)"));
    foundation::G().NursingERRegisteredOnly = true;
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuEdit"));
    EXPECT_EQ(box.Texts(),
              QStringList{"Can't edit patient's information. The patient was not registered using the ER module."});
    EXPECT_FALSE(IsOpen(QStringLiteral("frmRegister")));
    EXPECT_FALSE(shell::SG().RegisterEditMode);

    box.Clear();
    foundation::G().NursingERRegisteredOnly = false;
    window.RunCommand(QStringLiteral("mnuEdit"));
    EXPECT_TRUE(box.Texts().isEmpty());
    EXPECT_TRUE(IsOpen(QStringLiteral("frmRegister")));
    EXPECT_TRUE(shell::SG().RegisterEditVisit);
    EXPECT_TRUE(shell::SG().RegisterEditMode);
}

TEST_F(MenuFixture, ReceivableUpdateGreysThePatientEntriesBeforeItsWindowOpens)
{
    Right(QStringLiteral("1001"), QStringLiteral("|13"));
    bool greyedFirst = false;
    m_windows << QStringLiteral("frmRecievable");
    mdiERMenu window;
    ui::RegisterWindow(QStringLiteral("frmRecievable"), [&greyedFirst, &window](QWidget* parent) -> QWidget* {
        greyedFirst = !window.Entry(QStringLiteral("mnuInfo"))->isEnabled() &&
                      !window.Entry(QStringLiteral("mnuRS"))->isEnabled() &&
                      !window.Entry(QStringLiteral("mnuReprintLab"))->isVisible();
        auto* d = new QDialog(parent);
        d->setObjectName(QStringLiteral("frmRecievable"));
        return d;
    });
    window.Entry(QStringLiteral("mnuInfo"))->setEnabled(true);
    window.Entry(QStringLiteral("mnuRS"))->setEnabled(true);
    window.Entry(QStringLiteral("mnuReprintLab"))->setVisible(true);
    window.RunCommand(QStringLiteral("mnuRecvbles"));
    EXPECT_TRUE(greyedFirst);
    EXPECT_TRUE(IsOpen(QStringLiteral("frmRecievable")));
}

TEST_F(MenuFixture, AssessmentEntryListsTheChargingCodesOnceEachTime)
{
    Right(QStringLiteral("1001"), QStringLiteral("|9"));
    m_windows << QStringLiteral("frmAssessmentEntry");
    ui::RegisterWindow(QStringLiteral("frmAssessmentEntry"), [](QWidget* parent) -> QWidget* {
        auto* d = new QDialog(parent);
        d->setObjectName(QStringLiteral("frmAssessmentEntry"));
        (new QTreeWidget(d))->setObjectName(QStringLiteral("lvwDepartments"));
        (new QLabel(d))->setObjectName(QStringLiteral("lblDeptCode"));
        return d;
    });
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuAssess"));
    window.RunCommand(QStringLiteral("mnuAssess"));
    QWidget* assess = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmAssessmentEntry")
            assess = w;
    ASSERT_NE(assess, nullptr);
    auto* list = Find<QTreeWidget>(*assess, "lvwDepartments");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "LB");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "X-RAY");
    EXPECT_EQ(Find<QLabel>(*assess, "lblDeptCode")->text(), "ER");
    EXPECT_EQ(assess->windowTitle(), "CASH ASSESSMENT ENTRY");
}

TEST_F(MenuFixture, RevokeDischargeNeedsTheSupervisor)
{
    RegisterDialog(QStringLiteral("frmRevokeDischarge"));
    QString heading;
    onModal = [&heading](QDialog* d) {
        if (auto* signIn = qobject_cast<foundation::frmSupervisorAccessCode*>(d))
            heading = signIn->SubTitle()->text();
        return int(QDialog::Rejected);
    };
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuRevoke"));
    EXPECT_EQ(heading, "Please sign-in to revoke discharge record.");
    EXPECT_EQ(shown, QStringList{"frmSupervisorAccessCode"});

    shown.clear();
    onModal = [](QDialog* d) {
        if (d->objectName() == u"frmSupervisorAccessCode")
            foundation::G().SupervisorUserID = QStringLiteral("2002");
        return int(QDialog::Accepted);
    };
    window.RunCommand(QStringLiteral("mnuRevoke"));
    EXPECT_EQ(shown, (QStringList{"frmSupervisorAccessCode", "frmRevokeDischarge"}));
}

TEST_F(MenuFixture, PatientProblemGoesToTheCurrentUsersClasses)
{
    mdiERMenu window;
    Events().clear();
    window.RunCommand(QStringLiteral("mnuPatientProblem"));
    EXPECT_EQ(Events(), (QStringList{"SetPatient |||False", "patientproblems"}));
}

TEST_F(MenuFixture, ExitAsksOnlyFromTheToolbar)
{
    mdiERMenu window;
    window.show();
    box.Answer(ui::vbNo);
    window.RunCommand(QStringLiteral("Toolbar1_5"));
    EXPECT_EQ(box.Texts(), QStringList{"Do wish to Exit?"});
    EXPECT_EQ(box.All()[0].style, ui::vbYesNo | ui::vbCritical);
    EXPECT_EQ(box.All()[0].title, "Message");
    EXPECT_TRUE(window.isVisible());

    box.Clear();
    window.RunCommand(QStringLiteral("mnuExitNa"));
    EXPECT_TRUE(box.Texts().isEmpty());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MenuFixture, ACommandErrorEndsInTheErrorBox)
{
    shell::Siblings().CurrentUser.reset();
    mdiERMenu window;
    window.RunCommand(QStringLiteral("mnuCF4"));
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.All()[0].title, "Notification");
    EXPECT_TRUE(box.Texts()[0].endsWith("Please notify your IT department."));
}

} // namespace
