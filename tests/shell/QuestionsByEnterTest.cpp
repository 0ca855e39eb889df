// The questions of the charge windows as a nurse meets them, Enter pressed on the box in front:
// the close question of the charges and the clinical assessment of the fullest patient, and of the
// cash assessment of the demo's patient who pays first, keeps the window and its typed line
// however she closes; the receivable's form question prints the slip on blank paper. What the
// nurse then saves is stored, what she prints is on the page.
#include "DemoShiftPages.h"
#include "EnterOnQuestion.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "charges/ChargeGrid.h"
#include "charges/frmAssessmentClinical.h"
#include "charges/frmCashAssessment.h"
#include "charges/frmCharge.h"
#include "charges/frmClinicalAssessmentRemarks.h"
#include "charges/frmRecievable.h"
#include "charges/frmSearchRecievable.h"
#include "chart/frmFinal.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/mdiERMenu.h"
#include "suite/components/CodeSearchWindow.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <functional>

namespace questions_by_enter {

using namespace keywalk;

using shelltest::EnterOnQuestion;

class QuestionsByEnter : public shelltest::DemoShiftPages
{
protected:
    void Start(shell::mdiERMenu& window)
    {
        DemoShiftPages::Start(window);
        ui::SetModalHook([this](QDialog* d) { return PlayModal(d, [this](QDialog* dialog) { return Answer(dialog); }); });
    }

    // The dialogs answered as a nurse answers them; a window the chart shows modal is worked by
    // `inModal`.
    int Answer(QDialog* d)
    {
        if (SignedInOrInFront(d))
            return QDialog::Accepted;
        if (auto* search = qobject_cast<suite::frmCodeSearch*>(d))
            return FirstFoundByKeys(*search);
        if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(d))
            return DoctorByKeys(*doctor);
        if (auto* remarks = qobject_cast<charges::frmClinicalAssessmentRemarks*>(d)) {
            remarks->cmdOption_Click();
            return d->result();
        }
        if (auto* search = qobject_cast<charges::frmSearchRecievable*>(d)) {
            // The admission number, Enter to search, the list, Enter on the account.
            if (!TabTo(search->txtSearch[2]))
                return QDialog::Rejected;
            TypeEnter(QStringLiteral("2400202"));
            if (TabTo(search->mshflexList))
                QTest::keyClick(search->mshflexList, Qt::Key_Return);
            return d->result();
        }
        if (inModal) {
            (void)QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 2000);
            inModal(d);
        }
        return QDialog::Rejected;
    }

    // The window in front with the keys in its entry box, its line typed (department, item,
    // quantity, each with Enter).
    static ::testing::AssertionResult LineTyped(QDialog& w, QLineEdit* entry, std::initializer_list<const char*> typed)
    {
        if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, 300))
            w.activateWindow(); // the window manager's part, which the headless screen may skip
        if (!QTest::qWaitFor([entry] { return QApplication::focusWidget() == entry; }, 2000))
            return ::testing::AssertionFailure() << "the keys are not in the entry box";
        for (const char* text : typed)
            TypeEnter(QString::fromLatin1(text));
        return ::testing::AssertionSuccess();
    }

    // Close pressed by its keys, then Esc: each time the question comes up, Enter answers it, and
    // the window stays with the line typed; the questions met are `close`'s.
    void EnterKeepsTheWindow(QDialog& w, QPushButton* close, const QString& question, const QString& code)
    {
        ui::FlexGrid& grid = *w.findChild<ui::FlexGrid*>(QStringLiteral("mshflexEntry"));
        EnterOnQuestion enter(box, question);
        Press(close);
        EXPECT_TRUE(w.isVisible()) << "Enter on the close button's question closed the window";
        if (!w.isVisible())
            return;
        BackInFront(w);
        Key(Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible()) << "Enter on Esc's question closed the window";
        EXPECT_EQ(enter.asked, QStringList(2, QStringLiteral("Confirmation: ") + question));
        EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::Code), code);
        BackInFront(w);
    }

    // The window the box was over in front again, with the keys.
    static void BackInFront(QDialog& w)
    {
        if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, 300))
            w.activateWindow(); // the window manager's part, which the headless screen may skip
        EXPECT_TRUE(QTest::qWaitFor(
            [&w] { return QApplication::focusWidget() && w.isAncestorOf(QApplication::focusWidget()); }, 2000));
    }

    int Count(const QString& sql, const db::Params& params) { return db.Own().open(sql, params).Value(0).toInt(); }
    // The visit's stored assessment lines of the item: the clinical ones or the cash ones.
    int Assessed(const QString& idNum, const QString& code, bool clinical)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE idnum = ? AND ItemID = ? AND ") +
                         (clinical ? QStringLiteral("AssessType = 'L'") : QStringLiteral("AssessType = 'C'")),
                     {idNum, code});
    }

    std::function<void(QDialog*)> inModal;
};

// The charges and the clinical assessment of VILLANUEVA, each with a line typed: Enter on the
// close question keeps the line, which the nurse then saves.
TEST_F(QuestionsByEnter, EnterOnTheCloseQuestionKeepsTheTypedLine)
{
    const QString posted = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IdNum = '240002B' "
                                          "AND ItemID = ?");
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);

    {
        SCOPED_TRACE("Post Charges");
        const int before = Count(posted, {QStringLiteral("5914")});
        Press(chart->cmdNextPatient[5]);
        QPointer<charges::frmCharge> charge = window.findChild<charges::frmCharge*>();
        ASSERT_TRUE(charge);
        ASSERT_TRUE(LineTyped(*charge, charge->txtEntry, {"ER", "5914", "1"}));
        EnterKeepsTheWindow(*charge, charge->Command1[2], QStringLiteral("Are you sure you want to leave Post Charges?"),
                            QStringLiteral("5914"));
        ASSERT_TRUE(charge && charge->isVisible());
        AltKey(Qt::Key_S);
        EXPECT_EQ(Count(posted, {QStringLiteral("5914")}), before + 1) << box.Texts().join(u'|').toStdString();
        charge->close();
    }
    {
        SCOPED_TRACE("Assessment for Clinical Dept");
        ASSERT_TRUE(QTest::qWaitFor([&chart] { return QApplication::activeWindow() == chart->window(); }, 2000));
        QString code;
        int clinicalBefore = -1;
        bool worked = false;
        inModal = [&](QDialog* d) {
            auto* clinical = qobject_cast<charges::frmAssessmentClinical*>(d);
            if (!clinical)
                return;
            worked = true;
            ASSERT_TRUE(LineTyped(*clinical, clinical->txtEntry, {"HS", "ELEC", "1"}));
            code = clinical->mshflexEntry->TextMatrix(1, charges::ChargeCol::Code);
            ASSERT_FALSE(code.isEmpty()) << box.Texts().join(u'|').toStdString();
            clinicalBefore = Assessed(QStringLiteral("240002B"), code, true);
            EnterKeepsTheWindow(*clinical, clinical->Command1[2],
                                QStringLiteral("Are you sure you want to leave Clinical Assessment?"), code);
            ASSERT_TRUE(clinical->isVisible());
            AltKey(Qt::Key_S);
        };
        Press(chart->cmdNextPatient[10]);
        inModal = nullptr;
        ASSERT_TRUE(worked) << "the clinical assessment never came up";
        EXPECT_EQ(Assessed(QStringLiteral("240002B"), code, true), clinicalBefore + 1) << box.Texts().join(u'|').toStdString();
    }
    window.close();
}

// BAUTISTA's cash assessment (the demo's patient who pays first): Enter on the close question
// keeps the typed line, which the nurse then saves.
TEST_F(QuestionsByEnter, EnterOnTheCashCloseQuestionKeepsTheTypedLine)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240003B"));
    ASSERT_TRUE(chart);
    Press(chart->cmdNextPatient[7]); // "CASH Assessment Entry"
    QPointer<charges::frmCashAssessment> cash = window.findChild<charges::frmCashAssessment*>();
    ASSERT_TRUE(cash) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(LineTyped(*cash, cash->txtEntry, {"ER", "5914", "1"}));
    const QString code = cash->mshflexEntry->TextMatrix(1, charges::ChargeCol::Code);
    ASSERT_FALSE(code.isEmpty()) << box.Texts().join(u'|').toStdString();
    const int before = Assessed(QStringLiteral("240003B"), code, false);
    EnterKeepsTheWindow(*cash, cash->Command1[2], QStringLiteral("Are you sure you want to leave Cash Assessment?"),
                        code);
    ASSERT_TRUE(cash && cash->isVisible());
    AltKey(Qt::Key_S);
    EXPECT_EQ(Assessed(QStringLiteral("240003B"), code, false), before + 1) << box.Texts().join(u'|').toStdString();
    cash->close();
    window.close();
}

// The receivable's slip, saved and then reprinted by keys: Enter on each form question prints
// the slip on blank paper, which names the patient's class and old hospital number; each question
// carries its own title.
TEST_F(QuestionsByEnter, EnterOnTheReceivablesFormQuestionPrintsOnBlankPaper)
{
    shell::mdiERMenu window;
    Start(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QPointer<charges::frmRecievable> w = window.findChild<charges::frmRecievable*>();
    ASSERT_TRUE(w) << box.Texts().join(u'|').toStdString();
    QApplication::processEvents();
    AltKey(Qt::Key_H); // "Searc&h Patient"
    ASSERT_EQ(w->txtID->text(), QStringLiteral("2400202"));
    ASSERT_TRUE(LineTyped(*w, w->txtEntry, {"ER", "5920", "1"}));

    EnterOnQuestion enter(box, QStringLiteral("Print Charge Slip!"));
    AltKey(Qt::Key_S);
    ASSERT_EQ(pages.size(), 1) << box.Texts().join(u'|').toStdString();
    ui::FlexGrid& list = *w->mshflexList;
    ASSERT_TRUE(ChooseLine(list, 2, QStringLiteral("5920")));
    const QString slip = list.TextMatrix(list.Row(), 6).trimmed();
    ASSERT_TRUE(TabTo(w->cmdOption[0])); // "Re&print"
    {
        EnterOnQuestion reprint(box, QStringLiteral("Reprint Charge Slip!"));
        Key(Qt::Key_Return);
        ASSERT_EQ(pages.size(), 2) << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(reprint.asked,
                  QStringList{QStringLiteral("Confirmation: Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper")});
    }
    EXPECT_EQ(enter.asked,
              QStringList{QStringLiteral("Notification: Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper")});

    const db::Recordset patient = db.Own().open(
        QStringLiteral("SELECT OldHospNum FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {w->txtPno->text()});
    ASSERT_EQ(patient.RecordCount(), 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "printed" : "reprinted");
        const reports::ReportDocument& page = *pages[i].document;
        const QStringList lines = PrintedLines(page);
        EXPECT_TRUE(pages[i].report->File().endsWith(QStringLiteral("Charge_Slip_BlankForm.RPT")))
            << pages[i].report->File().toStdString();
        EXPECT_EQ(printed::ValuesAfter(page, QStringLiteral("Charge Slip No.:")).value(0), slip)
            << lines.join(u'|').toStdString();
        EXPECT_EQ(printed::ValuesAfter(page, QStringLiteral("Old Hospital No.:")).value(0), patient.Text(0))
            << lines.join(u'|').toStdString();
    }
    w->close();
    window.close();
}

// VILLANUEVA's clinical assessment, an X-ray line: Enter on "Use Portable Machine?" answers No and
// adds no fee. An ultrasound line typed on at speed: the quantity and its Enter typed onto the
// question answer nothing and wait for her N, then go into the quantity. Saved, each line is
// stored at its exam's own price, no fee added.
TEST_F(QuestionsByEnter, EnterOnThePortableQuestionAddsNoFee)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    bool worked = false;
    QStringList asked;
    bool upAfterTheKeys = false;
    QString lines[2][2]; // each line's unit price and amount before the save
    inModal = [&](QDialog* d) {
        auto* clinical = qobject_cast<charges::frmAssessmentClinical*>(d);
        if (!clinical)
            return;
        worked = true;
        ui::FlexGrid& grid = *clinical->mshflexEntry;
        {
            EnterOnQuestion enter(box, QStringLiteral("Use Portable Machine?"));
            ASSERT_TRUE(LineTyped(*clinical, clinical->txtEntry, {"XR", "X001", "1"}));
            asked << enter.asked;
        }
        {
            shelltest::TypedOnQuestion typedOn(box, QStringLiteral("Use Portable Machine?"), [&](QMessageBox& q) {
                asked << q.windowTitle() + QStringLiteral(": ") + q.text();
                QTest::keyClick(shelltest::KeysOn(q), Qt::Key_1);
                QTest::keyClick(shelltest::KeysOn(q), Qt::Key_Return);
                upAfterTheKeys = q.isVisible();
                QTest::keyClick(shelltest::KeysOn(q), Qt::Key_N);
            });
            ASSERT_TRUE(LineTyped(*clinical, clinical->txtEntry, {"US", "U001"}));
        }
        EXPECT_TRUE(QTest::qWaitFor([&grid] { return !grid.TextMatrix(2, charges::ChargeCol::Amount).isEmpty(); },
                                    awaited::kBoundMs));
        EXPECT_EQ(grid.TextMatrix(2, charges::ChargeCol::Qty), "1");
        for (int r = 0; r < 2; ++r) {
            lines[r][0] = grid.TextMatrix(r + 1, charges::ChargeCol::UnitPrice).trimmed();
            lines[r][1] = grid.TextMatrix(r + 1, charges::ChargeCol::Amount).trimmed();
        }
        AltKey(Qt::Key_S);
    };
    Press(chart->cmdNextPatient[10]);
    inModal = nullptr;
    ASSERT_TRUE(worked) << "the clinical assessment never came up";
    EXPECT_EQ(asked, QStringList(2, QStringLiteral("Confirmation: Use Portable Machine?")));
    EXPECT_TRUE(upAfterTheKeys) << "the quantity's Enter answered the question";
    // The exams' own class-A prices (the demo's build file), no portable fee.
    EXPECT_EQ(lines[0][0], "400");
    EXPECT_EQ(lines[0][1], "400");
    EXPECT_EQ(lines[1][0], "1800");
    EXPECT_EQ(lines[1][1], "1800");
    const QString amount = QStringLiteral("SELECT Amount FROM BILLING..tbCashAssessment WHERE idnum = '240002B' AND "
                                          "ItemID = ? AND AssessType = 'L'");
    EXPECT_EQ(db.Own().open(amount, {QStringLiteral("X001")}).Value(0).toDouble(), 400);
    EXPECT_EQ(db.Own().open(amount, {QStringLiteral("U001")}).Value(0).toDouble(), 1800);
    window.close();
}

} // namespace questions_by_enter
