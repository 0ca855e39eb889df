// The demo hospital from the main window, with the keyboard alone: the panic-value alert opens
// its list and a result is viewed; the laboratory request form is reprinted from the Reports and
// the Inquiry menus.
#include "ProgramFixture.h"
#include "ShellTestSupport.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "reports/Report.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/AlertPolls.h"
#include "shell/ShellGlobals.h"
#include "shell/mdiERMenu.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/WindowPrintValues.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/ResultComponents.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/RegisteredWindows.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class LabFormsFromMainWindow : public shelltest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_windows << ui::RegisteredWindowNames(); // let go again at the end
        suite::LoadDemoData(db.Conn());
        CopyShippedReports(db.Folder());
        shell::SetShowReportHook([this](const shell::ShownReport& s) {
            printed << QFileInfo(s.report->File()).fileName() + u':' + s.caption;
            lastWords = PrintedWords(*s.document);
            lastPage = s.document;
            lastReport = s.report; // the page's layout lives in its report
        });
    }
    void TearDown() override
    {
        shell::SetShowReportHook({});
        ProgramFixture::TearDown();
    }

    QStringList printed;
    QString lastWords; // the words of the last page shown
    std::shared_ptr<const reports::ReportDocument> lastPage;
    std::shared_ptr<reports::Report> lastReport;
};

TEST_F(LabFormsFromMainWindow, PanicValueAndReprintsWithTheKeyboard)
{
    AnswerFirstLogIn();
    shell::mdiERMenu window;
    ASSERT_EQ(window.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    shell::Siblings().LabResultViewer = suite::CreateLabResultViewer();

    QStringList opened;
    ui::SetModalHook([&opened](QDialog* dialog) -> int {
        opened << dialog->objectName();
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
            foundation::G().ValidatedUserID = QStringLiteral("ADMIN1");
            return QDialog::Accepted;
        }
        auto* grid = dialog->findChild<ui::FlexGrid*>();
        if (dialog->objectName() == u"frmPanicValues") {
            // The first result, moved onto (none is chosen as the list opens) and opened with Enter.
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Return);
        } else if (dialog->objectName() == u"frmReprintLabForm") {
            // Up from the empty row to the last exam, then the Reprint button with the space bar.
            QTest::keyClick(grid, Qt::Key_Up);
            QTest::keyClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOption_0")), Qt::Key_Space);
        }
        return QDialog::Rejected;
    });
    window.Polls().Timer1_Timer();
    window.Polls().tmrLBAbnormal_Timer();

    auto* panic = Find<QPushButton>(window, "cmdPanicLab");
    ASSERT_FALSE(panic->isHidden());
    QTest::keyClick(panic, Qt::Key_Space);
    EXPECT_EQ(opened.value(1), QStringLiteral("frmPanicValues")) << opened.join(u'|').toStdString();
    EXPECT_EQ(printed, QStringList{"LabResultViewer.rpt:Laboratory Result"}) << box.Texts().join(u'\n').toStdString();
    // The result names the user who printed it as the employee file names him.
    const db::Recordset user = db.Own().open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
        {foundation::EmployeeCode()});
    ASSERT_FALSE(user.IsEmpty()) << foundation::EmployeeCode().toStdString();
    const QString name = (user.Text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                          user.Text(QStringLiteral("FirstName")).trimmed() + u' ' +
                          user.Text(QStringLiteral("MiddleName")).trimmed())
                             .trimmed();
    EXPECT_TRUE(lastWords.contains(QStringLiteral("Printed by ") + name + QStringLiteral(" (ER)"))) << lastWords.toStdString();
    // The panic value's result, caption by caption and line by line, against the stored results.
    ASSERT_TRUE(lastPage);
    EXPECT_EQ(window_prints::MisreadValues(*lastPage, db.Conn()).toStdString(), "");
    EXPECT_EQ(window_prints::UntoldSwaps(*lastPage, db.Conn()).toStdString(), "");

    // The chest-pain patient of the list; each menu's entry, as Enter on it runs it.
    foundation::Patient().Choose(QStringLiteral("10001"), QStringLiteral("240001B"));
    foundation::Patient().Edit([](foundation::PatientDetails& d) { d.Name = QStringLiteral("DELA PAZ, ROSARIO MENDOZA"); });
    for (const char* entry : {"mnuReprintLab", "mnuReprintLab2"}) {
        SCOPED_TRACE(entry);
        printed.clear();
        opened.clear();
        QAction* action = window.MenuEntry(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        ASSERT_FALSE(action->associatedObjects().isEmpty());
        action->trigger();
        EXPECT_EQ(opened, (QStringList{"frmReprintLabForm", "frmTransaction_UserValidation"}));
        ASSERT_FALSE(printed.isEmpty()) << box.Texts().join(u'\n').toStdString();
        EXPECT_EQ(printed.first(), QStringLiteral("LabRequestForm.RPT:REPRINT LABORATORY REQUEST FORM"));
        // A reprint is a copy: the patient's age, sex and room as the chart's form printed them.
        ASSERT_TRUE(lastPage);
        EXPECT_EQ(window_prints::MisreadValues(*lastPage, db.Conn()).toStdString(), "");
    }
    shell::Siblings().LabResultViewer.reset();
    window.close();
}

} // namespace
