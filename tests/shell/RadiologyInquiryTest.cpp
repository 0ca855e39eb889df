// The X-ray, ultrasound and CT inquiry through the main window's three opening procedures, on
// the demo hospital's DELA PAZ; nothing of the program runs them.
#include "ProgramFixture.h"
#include "chart/results/frmXray.h"
#include "foundation/CurrentPatient.h"
#include "shell/ShellGlobals.h"
#include "shell/mdiERMenu.h"
#include "suite/db/EmbeddedDatabase.h"
#include "ui/FlexGrid.h"
#include "ui/RegisteredWindows.h"
#include "ui/WindowRegistry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

using chart::frmXray;

// Each test gets the demo rows and a main window that has come through its first log-in. The
// window belongs to the fixture because the openers are its methods and the inquiries made by name
// take it as their parent.
class RadiologyInquiry : public shelltest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_windows << ui::RegisteredWindowNames();
        suite::LoadDemoData(db.Conn());
        // The log-in answer has to be in place before Load, which is expected to end in Running;
        // when it does not, the assertion prints the message boxes that came up.
        AnswerFirstLogIn();
        window = std::make_unique<shell::mdiERMenu>();
        ASSERT_EQ(window->Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    }
    void TearDown() override
    {
        // The window goes first, while the fixture state it was built on still exists.
        window.reset();
        ProgramFixture::TearDown();
    }

    // What the nurse meets in the inquiry: caption, grid, the interpretation after Down and
    // Space, and Print before and after; then Print pressed, and Escape.
    struct Seen
    {
        QString caption;
        int rows = 0;
        int cols = 0;
        QStringList headers;
        // Starts as true because the test expects false: an opener that shows no frmXray leaves
        // this default in place and fails the case.
        bool printAtLoad = true;
        QString interpretation;
        bool printAfter = false;
        bool printChangedNothing = false;
        bool closedByEscape = false;
    };
    Seen Open(void (shell::mdiERMenu::*opener)())
    {
        Seen seen;
        // The hook stands in for the modal wait and plays the nurse while the opener is still
        // running, so seen is filled by the time the opener returns. Its return value is what the
        // opener gets as the dialog's result.
        ui::SetModalHook([&seen](QDialog* dialog) {
            auto* inquiry = qobject_cast<frmXray*>(dialog);
            if (!inquiry)
                return int(QDialog::Rejected);
            inquiry->show();
            ui::FlexGrid& g = *inquiry->mshflexXray;
            seen.caption = inquiry->windowTitle();
            seen.rows = g.Rows();
            seen.cols = g.Cols();
            // Column 0 is left out, so index 7 of headers is grid column 8, the last of the nine.
            for (int c = 1; c < g.Cols(); ++c)
                seen.headers << g.TextMatrix(0, c);
            seen.printAtLoad = inquiry->cmdOption[0]->isEnabled();
            g.setFocus();
            QTest::keyClick(&g, Qt::Key_Down);
            QTest::keyClick(&g, Qt::Key_Space);
            seen.interpretation = inquiry->txtXrayInterp->toPlainText();
            seen.printAfter = inquiry->cmdOption[0]->isEnabled();
            // Print is pressed in the cases where it is disabled too, so printChangedNothing
            // covers both states.
            QTest::keyClick(inquiry->cmdOption[0], Qt::Key_Space);
            seen.printChangedNothing = inquiry->isVisible() &&
                                       inquiry->txtXrayInterp->toPlainText() == seen.interpretation &&
                                       inquiry->cmdOption[0]->isEnabled() == seen.printAfter;
            // Escape goes to the grid, which holds the focus, so the window closes only if the
            // grid lets the key through.
            QTest::keyClick(&g, Qt::Key_Escape);
            seen.closedByEscape = !inquiry->isVisible();
            return inquiry->result();
        });
        (window.get()->*opener)();
        return seen;
    }

    std::unique_ptr<shell::mdiERMenu> window;
};

TEST_F(RadiologyInquiry, EachProcedureListsItsDepartmentsResults)
{
    struct InquiryCase
    {
        const char* name;
        void (shell::mdiERMenu::*opener)();
        const char* hospNum;
        const char* caption;
        // The header row counts: 2 is the header and one result, 1 is the header alone.
        int rows;
        const char* interpretation; // its first line
        bool print;
    };
    const InquiryCase cases[] = {
        {"xray", &shell::mdiERMenu::OpenXrayInquiry, "10001", "Xray Examination Inquiry", 2, "CHEST PA", true},
        {"ultrasound",
         &shell::mdiERMenu::OpenUltrasoundInquiry,
         "10001",
         "Ultrasound Examination Inquiry",
         2,
         "WHOLE ABDOMEN",
         true},
        {"ct",
         &shell::mdiERMenu::OpenCTInquiry,
         "10001",
         "Ct-Scan Examination Inquiry",
         2,
         "CT SCAN, HEAD (PLAIN)",
         true},
        // A patient without results: the header row only; a click does nothing.
        {"no results", &shell::mdiERMenu::OpenXrayInquiry, "99999", "Xray Examination Inquiry", 1, "", false},
        // A hospital number that would end a spliced statement stays a value.
        {"quote", &shell::mdiERMenu::OpenXrayInquiry, "10001' OR '1'='1", "Xray Examination Inquiry", 1, "", false},
    };
    for (const InquiryCase& c : cases) {
        SCOPED_TRACE(c.name);
        foundation::Patient().Choose(QString::fromLatin1(c.hospNum), QString());
        box.Clear();
        const Seen seen = Open(c.opener);
        EXPECT_EQ(seen.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(seen.rows, c.rows);
        EXPECT_EQ(seen.cols, 9);
        EXPECT_EQ(seen.headers.value(7), QStringLiteral("Interpretation"));
        EXPECT_FALSE(seen.printAtLoad);
        // Takes the text before the first line break. An empty interpretation gives an empty
        // string, which is what the two cases without results expect.
        EXPECT_EQ(seen.interpretation.section(u'\n', 0, 0), QString::fromLatin1(c.interpretation));
        EXPECT_EQ(seen.printAfter, c.print);
        EXPECT_TRUE(seen.printChangedNothing);
        EXPECT_TRUE(seen.closedByEscape);
        EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    }
}

// A department code other than the three leaves the empty grid of 9 columns and 2 rows; a click
// shows its empty interpretation and enables Print. A failing list shows the error box and the
// window stays.
TEST_F(RadiologyInquiry, AnUnknownDepartmentOrAFailingListLeavesTheEmptyGrid)
{
    // This patient has a result in each of the three departments, so an empty grid below comes
    // from the department code and not from the patient.
    foundation::Patient().Choose(QStringLiteral("10001"), QString());
    for (const char* department : {"xr", "MR", ""}) {
        SCOPED_TRACE(department);
        shell::SG().RadiologyInquiryDept = QString::fromLatin1(department);
        // Made by its registered name and not through an opener, so the department set above is
        // the one in force. The pointer deletes the window at the end of each pass, which also
        // takes it off its parent.
        std::unique_ptr<QWidget> made(ui::CreateWindow(QStringLiteral("frmXray"), window.get()));
        auto* inquiry = qobject_cast<frmXray*>(made.get());
        ASSERT_NE(inquiry, nullptr);
        EXPECT_EQ(inquiry->mshflexXray->Rows(), 2);
        EXPECT_EQ(inquiry->mshflexXray->Cols(), 9);
        EXPECT_EQ(inquiry->fraXrayList->title(), QStringLiteral("List of Examinations with Results"));
        EXPECT_EQ(inquiry->fraXray->title(), QStringLiteral("INTERPRETATIONS"));
        // The Click signal carries no row, so the row has to be current before the signal is
        // emitted.
        inquiry->mshflexXray->SetRow(1);
        emit inquiry->mshflexXray->Click();
        EXPECT_TRUE(inquiry->txtXrayInterp->toPlainText().isEmpty());
        EXPECT_TRUE(inquiry->cmdOption[0]->isEnabled());
    }

    // With its table renamed, the list's query fails although the department code is a valid one.
    db.Exec(QStringLiteral("ALTER TABLE RADIOLOGY..tbRadioResultMaster RENAME TO tbRadioResultMasterGone"));
    box.Clear();
    shell::SG().RadiologyInquiryDept = QStringLiteral("CT");
    std::unique_ptr<QWidget> failed(ui::CreateWindow(QStringLiteral("frmXray"), window.get()));
    auto* inquiry = qobject_cast<frmXray*>(failed.get());
    ASSERT_NE(inquiry, nullptr);
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(inquiry->mshflexXray->Rows(), 2);
    EXPECT_EQ(inquiry->mshflexXray->Cols(), 9);
}

} // namespace
