// The demo shift at the keyboard alone, where each key lands where the nurse looks: registration
// by Enter with every field it reaches in sight, a report run by Enter in its dates, Other Reports
// closed by Esc, the patient list's pop-up by Shift+F10 and the patient's entries for a row chosen
// by the arrows.
#include "DemoShift.h"
#include "EnterOnQuestion.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/frmRegister.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/mdiERMenu.h"
#include "shell/reports/frmOtherReports.h"
#include "shell/reports/frmReportViewer.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "support/FocusMark.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace {

using namespace keywalk;

class KeysInSight : public shelltest::DemoShift
{
protected:
    // The program as it starts (as the demo shift's walk starts it): the log-in, the main
    // window at 1366x768, the patient list its start-up shows; then the dialogs answered by
    // `answer`.
    void Start(shell::mdiERMenu& window, std::function<int(QDialog*)> answer)
    {
        AnswerFirstLogIn();
        ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        box.Clear();
        window.resize(1366, 738);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.PatientList() != nullptr; }, awaited::kBoundMs));
        QApplication::processEvents();
        ui::SetModalHook([this, answer](QDialog* d) {
            opened << d->objectName();
            return PlayModal(d, answer);
        });
    }

    // The keys where the focus is (the active window when nothing has it).
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(at, nullptr);
        QTest::keyClick(at, key, modifiers);
    }

    // A menu of the menu bar by its access key, the arrows down to `caption`, Enter.
    static ::testing::AssertionResult MenuEntryByKeys(Qt::Key access, const QString& caption)
    {
        QTest::keyClick(QApplication::focusWidget(), access, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return ::testing::AssertionFailure() << "no menu opened";
        if (!ArrowToEntry(*menu, caption))
            return ::testing::AssertionFailure() << "the arrows never reach " << caption.toStdString();
        QTest::keyClick(menu, Qt::Key_Return);
        return ::testing::AssertionSuccess();
    }

    static QString Named(const QWidget* w)
    {
        return w ? w->objectName() + u'/' + QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("none");
    }

    // Where the focused field stands against the part of the scrolled body in view: empty when
    // it lies wholly inside it.
    static QString OutOfSight(const QScrollArea& area)
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !area.widget() || !area.widget()->isAncestorOf(focus))
            return QString();
        const QRect field(focus->mapTo(area.viewport(), QPoint(0, 0)), focus->size());
        if (area.viewport()->rect().contains(field))
            return QString();
        return QStringLiteral("%1 at %2,%3 %4x%5 out of the %6x%7 view")
            .arg(Named(focus))
            .arg(field.x())
            .arg(field.y())
            .arg(field.width())
            .arg(field.height())
            .arg(area.viewport()->width())
            .arg(area.viewport()->height());
    }

    // The registration window as Ctrl+R opens it, in front with the keys (the window manager's part
    // done where the headless screen skips it); null when it does not open or never takes the front.
    QPointer<registration::frmRegister> RegistrationByKeys(shell::mdiERMenu& window)
    {
        Press(Qt::Key_R, Qt::ControlModifier);
        QPointer<registration::frmRegister> form = window.findChild<registration::frmRegister*>();
        if (!form || !form->isWindow())
            return nullptr;
        return awaited::TakesTheFront(*form) ? form : nullptr;
    }

    QStringList opened;
};

// A new patient's registration by Enter, field after field: each field the focus reaches is in
// view (the body scrolls to it) and every choice it reaches shows it has the keys, Enter from the
// sex goes to the birth date, and Enter in an empty second chief complaint goes on without a list.
TEST_F(KeysInSight, RegistrationByEnterKeepsEveryFieldItReachesInSight)
{
    shell::mdiERMenu window;
    Start(window, [](QDialog*) { return int(QDialog::Rejected); });
    QPointer<registration::frmRegister> form = RegistrationByKeys(window);
    ASSERT_TRUE(form) << box.Texts().join(u'|').toStdString();
    auto* area = form->findChild<QScrollArea*>(QStringLiteral("BodyScrollArea"));
    ASSERT_NE(area, nullptr);
    // The window as it opens on the small screen: its body scrolls.
    ASSERT_LT(area->viewport()->height(), area->widget()->height());
    ASSERT_EQ(QApplication::focusWidget(), form->txtName[0]) << Named(QApplication::focusWidget()).toStdString();

    // The name, found nowhere: a new patient (the search's list has no one to choose).
    QTest::keyClicks(form->txtName[0], QStringLiteral("ZAMORA"));
    Press(Qt::Key_Return);
    QApplication::processEvents();
    box.Clear();
    form->txtName[0]->setFocus();

    // Enter from field to field; what a field needs to move on is typed into it.
    const QHash<QString, QString> typed{
        {QStringLiteral("txtName_1"), QStringLiteral("LUIS")},
        {QStringLiteral("txtName_2"), QStringLiteral("CRUZ")},
        {QStringLiteral("mskBirthDate"), QStringLiteral("05121980")},
        {QStringLiteral("txtCivil"), QStringLiteral("S")},
        {QStringLiteral("txtNationality"), QStringLiteral("FIL")},
        {QStringLiteral("txtReligion"), QStringLiteral("RC")},
        {QStringLiteral("txtTown"), QStringLiteral("2400")},
        {QStringLiteral("txtTelNo"), QStringLiteral("0755231234")},
        {QStringLiteral("txtMobile"), QStringLiteral("09171234567")},
    };
    QStringList walked;
    QStringList outOfSight;
    QStringList unmarked; // the choices Enter reached that did not show they had the keys
    bool sexChosen = false;
    // The walk ends with the first page ("Personal Information"), where the consultation's
    // fields begin.
    for (int step = 0; step < 80; ++step) {
        QWidget* at = QApplication::focusWidget();
        if (!at || !form->isAncestorOf(at) || at->objectName() == u"txtAdmissionType_0")
            break;
        walked << at->objectName();
        if (const QString out = OutOfSight(*area); !out.isEmpty())
            outOfSight << out;
        if ((qobject_cast<QRadioButton*>(at) || qobject_cast<QCheckBox*>(at)) && !ShowsFocusMark(at))
            unmarked << at->objectName();
        if (auto* sex = qobject_cast<QRadioButton*>(at); sex && sex->objectName().startsWith(u"optSex") && !sexChosen) {
            // The sex chosen by the space bar, then Enter as from any field: the birth date next.
            Press(Qt::Key_Space);
            Press(Qt::Key_Return);
            sexChosen = true;
            continue;
        }
        if (const QString text = typed.value(QApplication::focusWidget()->objectName()); !text.isEmpty())
            QTest::keyClicks(QApplication::focusWidget(), text);
        Press(Qt::Key_Return);
        QApplication::processEvents();
        if (QApplication::focusWidget() == at)
            break; // Enter does not move on from here
    }
    // The first page walked whole (a single patient's spouse boxes stay closed): the next page's
    // first field has the keys, in sight too.
    EXPECT_EQ(Named(QApplication::focusWidget()), QStringLiteral("txtAdmissionType_0/QLineEdit"))
        << walked.join(u'>').toStdString() << "\n"
        << box.Texts().join(u'|').toStdString();
    if (const QString out = OutOfSight(*area); !out.isEmpty())
        outOfSight << out;
    EXPECT_TRUE(outOfSight.isEmpty()) << outOfSight.join(u'\n').toStdString() << "\n"
                                      << walked.join(u'>').toStdString();
    const qsizetype sex = walked.indexOf(QStringLiteral("optSex_0"));
    ASSERT_GE(sex, 0) << walked.join(u'>').toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u' ').toStdString();
    EXPECT_EQ(walked.value(sex + 1), QStringLiteral("mskBirthDate")) << walked.join(u'>').toStdString();
    EXPECT_EQ(form->mskBirthDate->text(), QStringLiteral("05/12/1980"));
    EXPECT_EQ(walked.value(walked.indexOf(QStringLiteral("txtTelNo")) + 1), QStringLiteral("txtMobile"))
        << walked.join(u'>').toStdString();
    EXPECT_EQ(form->txtMobile->text(), QStringLiteral("09171234567"));
    window.close();
}

// What a nurse types into each registration field the Enter walk reaches, for a new patient.
const QHash<QString, QString>& RegistrationEntries()
{
    static const QHash<QString, QString> typed{
        {QStringLiteral("txtName_1"), QStringLiteral("LUIS")},
        {QStringLiteral("txtName_2"), QStringLiteral("CRUZ")},
        {QStringLiteral("mskBirthDate"), QStringLiteral("05121980")},
        {QStringLiteral("txtCivil"), QStringLiteral("S")},
        {QStringLiteral("txtNationality"), QStringLiteral("FIL")},
        {QStringLiteral("txtReligion"), QStringLiteral("RC")},
        {QStringLiteral("txtTown"), QStringLiteral("2400")},
        {QStringLiteral("txtDoctor_0"), QStringLiteral("D0101")},
        {QStringLiteral("txtService_0"), QStringLiteral("MED")},
        {QStringLiteral("txtChief"), QStringLiteral("FEVER")},
        {QStringLiteral("txtBP_0"), QStringLiteral("120")},
        {QStringLiteral("txtBP_1"), QStringLiteral("80")},
        {QStringLiteral("txtTemperature"), QStringLiteral("37")},
    };
    return typed;
}

// A new patient registered at the keyboard: Ctrl+R, the last name and Enter (found nowhere), then
// Enter from field to field, each field's entry typed as it is reached and the first option of a
// group with none chosen taken by the space bar, except the fields named in `left`. Answers the
// names of the fields walked, in order; the walk ends where Enter reaches a field a second time,
// leaves the window or stops on a button.
// `stopAt`: the field the walk stops at, with the keys in it, before typing; `resumed`: the walk goes
// on from where the keys are, the last name typed before.
QStringList RegisterByEnter(registration::frmRegister& form,
                            const QStringList& left,
                            const QString& stopAt = QString(),
                            bool resumed = false)
{
    QStringList walked;
    if (!resumed) {
        QTest::keyClicks(form.txtName[0], QStringLiteral("ZAMORA"));
        QTest::keyClick(form.txtName[0], Qt::Key_Return);
        QApplication::processEvents();
    }
    for (int step = 0; step < 250; ++step) {
        QWidget* at = QApplication::focusWidget();
        if (!at || !form.isAncestorOf(at) || (qobject_cast<QAbstractButton*>(at) && !qobject_cast<QRadioButton*>(at)))
            break;
        const QString name = at->objectName();
        if (walked.contains(name) || name == stopAt)
            break;
        walked << name;
        const bool skipped =
            std::any_of(left.begin(), left.end(), [&name](const QString& l) { return name.startsWith(l); });
        if (auto* option = qobject_cast<QRadioButton*>(at); option && !skipped) {
            bool chosen = false;
            for (auto* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                chosen = chosen || other->isChecked();
            if (!chosen)
                QTest::keyClick(at, Qt::Key_Space);
        } else if (const QString text = RegistrationEntries().value(name); !text.isEmpty() && !skipped) {
            QTest::keyClicks(at, text);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        // A required code left empty keeps the keys on Enter: the nurse goes past it with Tab.
        if (skipped && QApplication::focusWidget() == at) {
            QTest::keyClick(at, Qt::Key_Tab);
            while (qobject_cast<QPushButton*>(QApplication::focusWidget()))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
    return walked;
}

struct RefusalCase
{
    const char* name;
    const char* left;    // the field the walk leaves empty
    const char* message; // the save's refusal
    const char* focus;   // the field the keys are in after it
    int page;            // the page of the tab strip that shows it (-1: above the pages)
};

class RegistrationRefusals : public KeysInSight, public ::testing::WithParamInterface<RefusalCase>
{
};

// Enter alone reaches every field the save of a new patient requires: walked whole, the
// registration is saved. Left empty, one of them is refused by the save, and the keys are in that
// field, on its page and in sight, so that what the nurse types next answers the refusal.
TEST_P(RegistrationRefusals, EnterReachesEveryRequiredFieldAndARefusalShowsItsOwn)
{
    const RefusalCase& c = GetParam();
    shell::mdiERMenu window;
    // The sign-in as the demo's nurse; the confirmation answered by Enter, which presses its
    // Continue, the button it makes the default.
    Start(window, [](QDialog* d) {
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            foundation::G().ValidatedUserName = QStringLiteral("REYES, ANA");
            return int(QDialog::Accepted);
        }
        if (d->objectName() != u"frmRegConfirm")
            return int(QDialog::Rejected);
        d->show();
        QApplication::setActiveWindow(d);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Return);
        return d->result();
    });
    QPointer<registration::frmRegister> form = RegistrationByKeys(window);
    ASSERT_TRUE(form) << box.Texts().join(u'|').toStdString();
    auto* area = form->findChild<QScrollArea*>(QStringLiteral("BodyScrollArea"));
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), form->txtName[0]);

    const QString left = QString::fromLatin1(c.left);
    const QStringList walked = RegisterByEnter(*form, left.isEmpty() ? QStringList() : QStringList{left});
    box.Clear();
    Press(Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    if (left.isEmpty()) {
        EXPECT_TRUE(box.Texts().join(u'|').contains(QStringLiteral("Admission Number")))
            << box.Texts().join(u'|').toStdString() << "\n"
            << opened.join(u'|').toStdString() << "\n"
            << walked.join(u'>').toStdString();
        window.close();
        return;
    }
    ASSERT_TRUE(form);
    EXPECT_EQ(box.Texts(), QStringList{QString::fromLatin1(c.message)}) << walked.join(u'>').toStdString();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && focus->objectName().startsWith(QString::fromLatin1(c.focus)))
        << Named(focus).toStdString() << "\n"
        << walked.join(u'>').toStdString();
    // A choice the refusal gave the keys to shows it has them.
    if (qobject_cast<QRadioButton*>(focus)) {
        EXPECT_TRUE(ShowsFocusMark(focus));
    }
    if (c.page >= 0) {
        EXPECT_EQ(form->tabRegistration->currentIndex(), c.page);
    }
    EXPECT_EQ(OutOfSight(*area), QString());
    window.close();
}

// The temperature question as a nurse meets it, typing on: 36 and Enter in the temperature, and
// the pulse, the respiration and the weight, each with Enter, typed onto the question as it comes
// up. None of them answers it, and none is lost: Y answers, and each goes into its own box, as the
// saved visit reads back.
TEST_F(KeysInSight, TheVitalsTypedOnTheTemperatureQuestionGoIntoTheirOwnBoxes)
{
    shell::mdiERMenu window;
    Start(window, [](QDialog* d) {
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            foundation::G().ValidatedUserName = QStringLiteral("REYES, ANA");
            return int(QDialog::Accepted);
        }
        if (d->objectName() != u"frmRegConfirm")
            return int(QDialog::Rejected);
        d->show();
        QApplication::setActiveWindow(d);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Return);
        return d->result();
    });
    QPointer<registration::frmRegister> form = RegistrationByKeys(window);
    ASSERT_TRUE(form) << box.Texts().join(u'|').toStdString();
    const QStringList before = RegisterByEnter(*form, {}, QStringLiteral("txtTemperature"));
    ASSERT_EQ(QApplication::focusWidget(), form->txtTemperature) << before.join(u'>').toStdString();

    // The question on the screen; the keys typed on land on it.
    bool upAfterTheKeys = false;
    QString asked;
    shelltest::TypedOnQuestion typedOn(box, QStringLiteral("Is this entry correct?"), [&](QMessageBox& question) {
        asked = question.text();
        for (const char* vital : {"80", "20", "62"}) {
            QTest::keyClicks(shelltest::KeysOn(question), QString::fromLatin1(vital));
            QTest::keyClick(shelltest::KeysOn(question), Qt::Key_Return);
        }
        upAfterTheKeys = question.isVisible();
        QTest::keyClick(shelltest::KeysOn(question), Qt::Key_Y);
    });
    QTest::keyClicks(form->txtTemperature, QStringLiteral("36"));
    QTest::keyClick(form->txtTemperature, Qt::Key_Return);
    EXPECT_EQ(asked, "Is this entry correct?");
    EXPECT_TRUE(upAfterTheKeys) << "a key meant for the pulse answered the question";
    // The weight's Enter, the last key held, takes the keys on to the height.
    EXPECT_TRUE(QTest::qWaitFor([&form] { return QApplication::focusWidget() == form->txtHeight; }, awaited::kBoundMs))
        << Named(QApplication::focusWidget()).toStdString();
    EXPECT_EQ(form->txtPulse->text(), "80");
    EXPECT_EQ(form->txtRespiratory->text(), "20");
    EXPECT_EQ(form->txtWeight->text(), "62");

    const QStringList after = RegisterByEnter(*form, {}, QString(), true);
    box.Clear();
    Press(Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(box.Texts().join(u'|').contains(QStringLiteral("Admission Number")))
        << box.Texts().join(u'|').toStdString() << "\n"
        << after.join(u'>').toStdString();
    const db::Recordset stored = db.Conn().open(
        QStringLiteral("SELECT h.Temperature, h.PulseRate, h.RespiratoryRate, h.Weight FROM "
                       "PATIENT_DATA..tbOutPatientHistory h JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = h.IDNum "
                       "JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum WHERE m.LastName = 'ZAMORA'"));
    ASSERT_EQ(stored.RecordCount(), 1);
    EXPECT_EQ(stored.Text(QStringLiteral("Temperature")).trimmed(), "36");
    EXPECT_EQ(stored.Text(QStringLiteral("PulseRate")).trimmed(), "80");
    EXPECT_EQ(stored.Text(QStringLiteral("RespiratoryRate")).trimmed(), "20");
    EXPECT_EQ(stored.Text(QStringLiteral("Weight")).trimmed(), "62");
    window.close();
}

INSTANTIATE_TEST_SUITE_P(
    Walks,
    RegistrationRefusals,
    ::testing::Values(
        RefusalCase{"AllGiven", "", "", "", 0},
        RefusalCase{"Sex", "optSex", "Can't save incomplete data. Please select gender of patient.", "optSex", -1},
        RefusalCase{"BirthDate",
                    "mskBirthDate",
                    "Can't save incomplete data. Please enter the BirthDate/Age of the patient.",
                    "mskBirthDate",
                    -1},
        RefusalCase{
            "CivilStatus", "txtCivil", "Can't save incomplete data. Please check civil status of patient.", "txtCivil", 0},
        RefusalCase{"Nationality",
                    "txtNationality",
                    "Can't save incomplete data. Please check nationality of patient.",
                    "txtNationality",
                    0},
        RefusalCase{
            "Religion", "txtReligion", "Can't save incomplete data. Please check religion of patient.", "txtReligion", 0},
        RefusalCase{"Town", "txtTown", "Can't save incomplete data. Please check Town/Province of patient.", "txtTown", 0},
        RefusalCase{"Service",
                    "txtService_0",
                    "Can't save incomplete data. Please check service for the patient.",
                    "txtService_0",
                    1},
        RefusalCase{"ChiefComplaints",
                    "txtChief",
                    "Can't save incomplete data. Please check chief complaints of patient.",
                    "txtChief",
                    1},
        RefusalCase{
            "Doctor", "txtDoctor_0", "Can't save incomplete data. Please check attending doctor.", "txtDoctor_0", 1},
        RefusalCase{"BroughtBy",
                    "optBrought",
                    "Can't save incomplete data. Please select who brought patient to the hospital.",
                    "optBrought",
                    1},
        RefusalCase{"HowAdmitted",
                    "optHowADM",
                    "Can't save incomplete data. Please select how patient was admitted.",
                    "optHowADM",
                    1}),
    [](const auto& p) { return std::string(p.param.name); });

// A report from the menu bar: its period dialog opens in the first date; Enter goes to the
// second, and Enter there runs the report (no third Enter on the View button). Other Reports,
// from the same menu, closes by Esc as the report dialogs and viewers do.
TEST_F(KeysInSight, AReportRunsByEnterInItsLastDateAndOtherReportsClosesByEsc)
{
    shell::mdiERMenu window;
    int enters = -1;
    QString first;
    Start(window, [&enters, &first](QDialog* d) {
        if (d->objectName() != u"frmReport")
            return int(QDialog::Rejected);
        d->show();
        QApplication::setActiveWindow(d);
        first = Named(QApplication::focusWidget());
        for (enters = 0; enters < 4 && d->isVisible(); ++enters)
            Press(Qt::Key_Return);
        return d->result();
    });
    ASSERT_TRUE(MenuEntryByKeys(Qt::Key_E, QStringLiteral("Top 10 Leading Causes of ER Cases")));
    (void)Viewers(window, 1); // counted below, with what was said instead
    EXPECT_EQ(opened, QStringList{"frmReport"});
    EXPECT_TRUE(first.startsWith(u"dtpFrom")) << first.toStdString();
    EXPECT_EQ(enters, 2);
    auto viewers = window.findChildren<shell::frmReportViewer*>();
    ASSERT_EQ(viewers.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(viewers.first()->windowTitle(), QStringLiteral("Top 10 Leading Causes of ER Cases"));
    Press(Qt::Key_Escape);
    ASSERT_TRUE(Viewers(window, 0)) << "Esc left the report open";

    ASSERT_TRUE(MenuEntryByKeys(Qt::Key_E, QStringLiteral("Other Reports")));
    QPointer<shell::frmOtherReports> others = OtherReportsInFront(window);
    ASSERT_TRUE(others) << Named(QApplication::focusWidget()).toStdString();
    Press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&others] { return !others || !others->isVisible(); }, awaited::kBoundMs))
        << "Esc left Other Reports open";
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.findChildren<QMdiSubWindow*>().size() == 1; },
                                awaited::kBoundMs))
        << "the list alone stays";
    window.close();
}

// The patient list at the keyboard: VILLANUEVA's row reached by the arrows is chosen as a click
// chooses it: the patient's entries of the menu bar are on, and the Reports menu's "Patient's
// Ledger" prints his ledger; Shift+F10 pops the list's menu up, as the menu key does.
TEST_F(KeysInSight, ARowReachedByTheArrowsHasItsLedgerAndThePopUpByShiftF10)
{
    shell::mdiERMenu window;
    Start(window, [](QDialog*) { return int(QDialog::Rejected); });
    auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), list) << Named(QApplication::focusWidget()).toStdString();
    QAction* ledger = window.MenuEntry(QStringLiteral("mnuLedger"));
    ASSERT_NE(ledger, nullptr);
    Press(Qt::Key_Home, Qt::ControlModifier);
    ASSERT_TRUE(ArrowTo(*list, 2, QStringLiteral("240002B")));
    EXPECT_TRUE(ledger->isEnabled()) << "the arrows chose no patient";
    EXPECT_TRUE(window.MenuEntry(QStringLiteral("mnuInfo"))->isEnabled());
    EXPECT_TRUE(window.MenuEntry(QStringLiteral("mnuRS"))->isEnabled());
    EXPECT_TRUE(foundation::Patient().Details().Name.startsWith(u"VILLANUEVA"))
        << foundation::Patient().Details().Name.toStdString();

    // Shift+F10: the list's pop-up (the Inquiry menu) over the row; Esc closes it, the keys back
    // in the list.
    Press(Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Shift+F10 popped no menu up";
    EXPECT_EQ(menu, window.InquiryMenu());
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), list) << Named(QApplication::focusWidget()).toStdString();

    // The ledger from the Reports menu, for the patient the arrows chose.
    ASSERT_TRUE(MenuEntryByKeys(Qt::Key_E, QStringLiteral("Patient's Ledger")));
    (void)Viewers(window, 1); // counted below, with what was said instead
    const auto viewers = window.findChildren<shell::frmReportViewer*>();
    ASSERT_EQ(viewers.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(viewers.first()->windowTitle(), QStringLiteral("Patient Ledger"));
    const QString page = ViewerText(*viewers.first());
    EXPECT_TRUE(page.contains(QStringLiteral("VILLANUEVA"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("240002B"))) << page.toStdString();
    window.close();
}


// The main toolbar's commands and the key that reaches each where the toolbar takes no focus: its
// own shortcut, the key that opens its drop-down, or the menu-bar entry that runs the same command.
// A toolbar command or drop-down item with no row here fails.
const std::map<QString, const char*> kToolbarTwins{
    {QStringLiteral("Toolbar1_1"), "mnuPatientList"},
    {QStringLiteral("Toolbar1_3"), "mnuResult"},
    {QStringLiteral("Toolbar1_4"), "mnuReports"},
    // File > "E&xit" and the frame's close leave without the toolbar's question.
    {QStringLiteral("Toolbar1_5"), "mnuExitNa"},
    {QStringLiteral("ButtonMenu_Exit"), "mnuExitNa"},
};
const std::map<QString, const char*> kToolbarWithoutAKey{
    {QStringLiteral("Toolbar1_6"), "\"ER Com.\" runs nothing"},
};
const std::map<QString, QKeySequence> kDropDownKeys{
    {QStringLiteral("Toolbar1_2_Menu"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
};

// Every toolbar command has a key; a drop-down opened by its key chooses nothing until the arrows
// move onto an item, Esc gives the keys back to the list, and "New Registration" by the arrows
// and Enter opens the registration window over the list (modal, no patient search).
TEST_F(KeysInSight, EveryToolbarCommandHasAKeyAndTheRegistrationDropDownOpensByKeys)
{
    shell::mdiERMenu window;
    Start(window, [](QDialog*) { return int(QDialog::Rejected); });
    auto* toolbar = window.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_NE(toolbar, nullptr);
    auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), list) << Named(QApplication::focusWidget()).toStdString();

    QStringList unreached;
    const auto reached = [&window, &unreached](const QAction& command, bool inDropDownWithKey) {
        const QString name = command.objectName();
        if (!command.shortcut().isEmpty() || inDropDownWithKey || kToolbarWithoutAKey.count(name))
            return;
        const auto twin = kToolbarTwins.find(name);
        if (twin == kToolbarTwins.cend())
            unreached << name + QStringLiteral(" \"") + command.text() + u'"';
        else if (!window.MenuEntry(QString::fromLatin1(twin->second)))
            unreached << name + QStringLiteral(": no menu-bar entry ") + QString::fromLatin1(twin->second);
    };
    for (QAction* button : toolbar->actions()) {
        reached(*button, false);
        auto* face = qobject_cast<QToolButton*>(toolbar->widgetForAction(button));
        QMenu* dropDown = face ? face->menu() : nullptr;
        if (!dropDown)
            continue;
        const auto key = kDropDownKeys.find(dropDown->objectName());
        for (QAction* item : dropDown->actions())
            reached(*item, key != kDropDownKeys.cend());
        if (key == kDropDownKeys.cend())
            continue;
        // The drop-down by its key: nothing chosen; the arrows reach every item; Esc closes it
        // and the keys are back in the list.
        SCOPED_TRACE(dropDown->objectName().toStdString());
        Press(Qt::Key(key->second[0].key()), key->second[0].keyboardModifiers());
        ASSERT_EQ(QApplication::activePopupWidget(), dropDown) << "its key opened no drop-down";
        EXPECT_EQ(dropDown->activeAction(), nullptr) << "the drop-down opened on an item";
        for (QAction* item : dropDown->actions())
            EXPECT_TRUE(ArrowToEntry(*dropDown, item->text())) << item->text().toStdString();
        QTest::keyClick(dropDown, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), list) << Named(QApplication::focusWidget()).toStdString();
    }
    EXPECT_EQ(unreached, QStringList()) << unreached.join(u'\n').toStdString();

    // "New Registration": Ctrl+Shift+R, Down, Enter.
    Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Ctrl+Shift+R popped no menu up";
    QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("New Registration"));
    QTest::keyClick(menu, Qt::Key_Return);
    QPointer<registration::frmRegister> form;
    ASSERT_TRUE(awaited::Until(
        [&window, &form] {
            form = window.findChild<registration::frmRegister*>();
            return form && form->isVisible();
        },
        "the registration window"))
        << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(opened.isEmpty()) << "a search opened: " << opened.join(u'|').toStdString();
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'|').toStdString();
    // Ctrl+F4 over nothing typed closes it; the keys are back in the list.
    ASSERT_TRUE(awaited::TakesTheFront(*form));
    Press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(awaited::Until([&form] { return !form || !form->isVisible(); }, "the registration closed"))
        << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(awaited::Until([list] { return QApplication::focusWidget() == list; }, "the keys back in the list"))
        << Named(QApplication::focusWidget()).toStdString();
    window.close();
}


// The patient list's own window by Tab from its list: Tab leaves the list and goes round every
// control of the window (the patient type chosen, "&Search", "With Adm Date") back to the list.
TEST_F(KeysInSight, TabFromThePatientListGoesRoundItsWindow)
{
    shell::mdiERMenu window;
    Start(window, [](QDialog*) { return int(QDialog::Rejected); });
    QWidget* patientList = window.PatientList();
    ASSERT_NE(patientList, nullptr);
    auto* list = patientList->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), list) << Named(QApplication::focusWidget()).toStdString();
    const TabRound round = RoundByTab(*patientList);
    EXPECT_EQ(round.stuckIn, QString());
    QStringList unreached;
    // A set of options is reached at one of them (the arrows choose among them).
    const auto reached = [&round](QAbstractButton* button) {
        if (!qobject_cast<QRadioButton*>(button))
            return round.reached.contains(button);
        const auto options = button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        return std::any_of(options.cbegin(), options.cend(), [&round](QRadioButton* o) { return round.reached.contains(o); });
    };
    for (QAbstractButton* button : patientList->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() && !reached(button))
            unreached << Named(button);
    EXPECT_EQ(unreached, QStringList());
    EXPECT_TRUE(round.reached.contains(list));
    EXPECT_EQ(QApplication::focusWidget(), list) << "Tab did not come back round to the list";
    window.close();
}

} // namespace
