// The toolbar's "Total Current Px" count at the keyboard, from the main window as the program
// starts: after a registration it counts the patients the reloaded list shows, at once.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/frmRegister.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/ctrToolBar01.h"
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace keywalk;

class CensusByKeys : public shelltest::DemoShift
{
protected:
    void Start(shell::mdiERMenu& window)
    {
        AnswerFirstLogIn();
        ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
        ui::SetModalHook([](QDialog* d) { return PlayModal(d, Answer); });
        box.Clear();
        window.resize(1366, 738);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.PatientList() != nullptr; }, awaited::kBoundMs));
        QApplication::processEvents();
    }

    // The sign-in by the demo's charge nurse; the patients a last name found: Enter takes the
    // one the list stands on.
    static int Answer(QDialog* d)
    {
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            return QDialog::Accepted;
        }
        if (d->objectName() != u"frmPatientSearch")
            return QDialog::Rejected;
        d->show();
        QApplication::setActiveWindow(d);
        Key(Qt::Key_Return);
        return d->result();
    }

    static QString Count(shell::mdiERMenu& window)
    {
        return window.ToolbarControl().findChild<QLabel*>(QStringLiteral("lblCS_1"))->text();
    }
};

// GALVEZ registered by Ctrl+R, his name and Enter, the visit's entries, Ctrl+S: the list shows one
// patient more and the count says so with it, before any poll.
TEST_F(CensusByKeys, TheCountAfterARegistrationIsTheListsRows)
{
    shell::mdiERMenu window;
    Start(window);
    const int listed = ListedPatients(window);
    ASSERT_GT(listed, 0);
    ASSERT_EQ(Count(window), QString::number(listed));

    Key(Qt::Key_R, Qt::ControlModifier);
    QPointer<registration::frmRegister> form = window.findChild<registration::frmRegister*>();
    ASSERT_TRUE(form && form->isWindow()) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(awaited::TakesTheFront(*form));
    ASSERT_EQ(QApplication::focusWidget(), form->txtName[0]);
    TypeEnter(QStringLiteral("GALVEZ"));
    ASSERT_EQ(form->txtHospital[0]->text(), QStringLiteral("10007")) << box.Texts().join(u'|').toStdString();
    // The visit's own entries (the registration's key order is walked elsewhere).
    form->txtChief->setPlainText(QStringLiteral("FEVER"));
    form->txtBP[0]->setText(QStringLiteral("120"));
    form->txtBP[1]->setText(QStringLiteral("80"));
    form->txtService[0]->setText(QStringLiteral("MED"));
    form->txtDoctor[0]->setText(QStringLiteral("D0101"));
    form->optBrought[0]->setChecked(true);
    form->optHowADM[0]->setChecked(true);
    form->txtChief->setFocus();
    box.Clear();
    Key(Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(box.Texts().join(u'|').contains(QStringLiteral("Admission Number")))
        << box.Texts().join(u'|').toStdString();

    EXPECT_EQ(ListedPatients(window), listed + 1);
    EXPECT_EQ(Count(window), QString::number(ListedPatients(window)));
    window.close();
}

} // namespace
