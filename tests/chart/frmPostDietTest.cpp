/*
 * Tests the dialog that posts a new diet for a visit: choosing it by pick list or typed code, then
 * saving it. A save writes a diet order, the visit's current diet and a log row together, and then
 * puts the new name in the chart's box. The hidden code box decides whether there is a diet to
 * save: when it is empty, the save button opens the look-up instead. Failed and cancelled saves
 * must leave the tables, the chart and the entries as they were.
 */
#include "chart/clinical/frmPostDiet.h"

#include "NursingSheetFixture.h"
#include "TestCodeSearch.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <optional>

namespace {

using chart::frmPostDiet;

const QString kSaved = QStringLiteral("Successfully updated patient's diet.");

class PostDiet : public NursingSheetFixture
{
protected:
    void SetUp() override
    {
        NursingSheetFixture::SetUp();
        // Needs the connection, so it can be built only after the base fixture is set up.
        m_search.emplace(db.Conn());
        // The doubled apostrophe is SQL for a single one, so the remark reads PATIENT'S. DT02 has
        // a comma in its name, which the look-up must keep whole.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet, Remark) VALUES "
                               "('DT01', 'REGULAR DIET', ''), ('DT02', 'LOW SALT, LOW FAT DIET', 'NO ADDED SALT'), "
                               "('DT05', 'DIABETIC DIET', 'PATIENT''S OWN SNACKS NOT ALLOWED')"));
        txtAdiet->setText(QStringLiteral("REGULAR DIET"));
    }

    void TearDown() override
    {
        // Built on the fixture's connection, so it goes before the base tears that down.
        m_search.reset();
        NursingSheetFixture::TearDown();
    }

    // Gives the visit a current diet. Tests that skip this call cover a visit without any row in
    // tbPatient2.
    void CurrentDiet(const QString& code, const QString& remarks)
    {
        db.Exec(QStringLiteral(
                    "INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID, DietRemarks, OkeyER) VALUES (?, ?, ?, 1)"),
                {QString::fromLatin1(kVisit), code, remarks});
    }

    // The look-up's pick list takes the diet with this code.
    void PickInList(const QString& code)
    {
        // The code is captured by value because the function runs later, when the look-up opens. A
        // dialog without the list, or a code not in it, leaves the dialog unpressed and its own
        // result is returned.
        onModal = [code](QDialog* dialog) {
            auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("lvwList"));
            for (int row = 0; list && row < list->rowCount(); ++row) {
                if (list->item(row, 0)->text() == code) {
                    list->setCurrentCell(row, 0);
                    dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                }
            }
            return dialog->result();
        };
    }

    // "code|remarks|ordered by|extra meal|other|order date" of the visit's orders.
    QStringList Orders()
    {
        db::Recordset rs =
            db.Own().open(QStringLiteral("SELECT DietID, Remarks, OrderedBy, ExtraMeal, Remarks2, OrderDate, HospNum "
                                          "FROM STATION..tbNurseDietOrder WHERE IDNum = ? ORDER BY DietOrderID"),
                           {QString::fromLatin1(kVisit)});
        QStringList orders;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            // The hospital number is the seventh cell, after the order date.
            for (int i = 0; i < 7; ++i)
                cells << rs.Text(i);
            orders << cells.join(u'|');
        }
        return orders;
    }

    // Optional so that its lifetime can be kept strictly inside that of the database set up by the
    // base.
    std::optional<TestCodeSearch> m_search;
};

TEST_F(PostDiet, OpensWithTheChartDietAndTheVisitsCodeAndRemarks)
{
    CurrentDiet(QStringLiteral("DT01"), QStringLiteral("SMALL FREQUENT FEEDINGS"));
    frmPostDiet form(Boxes());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Post New Diet"));
    EXPECT_EQ(form.txtOldDiet->text(), QStringLiteral("REGULAR DIET"));
    // The new name stays blank although the code box already holds DT01, which lets the current
    // diet be saved again without a look-up.
    EXPECT_EQ(form.txtNewDiet->text(), QString());
    EXPECT_EQ(form.txtDietCode->text(), QStringLiteral("DT01"));
    EXPECT_EQ(form.txtRemarks->toPlainText(), QStringLiteral("SMALL FREQUENT FEEDINGS"));
    EXPECT_TRUE(form.txtNewDiet->isReadOnly());
    EXPECT_TRUE(form.txtDietCode->isHidden());
}

TEST_F(PostDiet, PickedDietIsPostedWithItsLogRowAndShownInTheChart)
{
    CurrentDiet(QStringLiteral("DT01"), QStringLiteral("SMALL FREQUENT FEEDINGS"));
    frmPostDiet form(Boxes());
    // Set before the click, because the look-up is answered while click() is still running.
    PickInList(QStringLiteral("DT05"));
    form.cmdSearchDiet->click();
    EXPECT_EQ(form.txtNewDiet->text(), QStringLiteral("DIABETIC DIET"));
    EXPECT_EQ(form.txtDietCode->text(), QStringLiteral("DT05"));
    // The diet's standard remarks replace what was there.
    EXPECT_EQ(form.txtRemarks->toPlainText(), QStringLiteral("PATIENT'S OWN SNACKS NOT ALLOWED"));
    form.chkExtraMeal->setChecked(true);
    form.Command1[0]->click();

    EXPECT_EQ(box.Texts(), QStringList{kSaved});
    // The ticked extra meal is stored as Y, and the empty cell after it is Remarks2. The order
    // names the person, whereas the log row holds the code N1001.
    EXPECT_EQ(Orders(),
              QStringList{"DT05|PATIENT'S OWN SNACKS NOT ALLOWED|DALISAY, MARICEL|Y||2026-03-05 14:05:09|" +
                          QString::fromLatin1(kHosp)});
    // The visit's own row has to move to the new diet too, not just the list of orders.
    EXPECT_EQ(Value(QStringLiteral("SELECT DietID || '/' || DietRemarks FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
                    {QString::fromLatin1(kVisit)}),
              QStringLiteral("DT05/PATIENT'S OWN SNACKS NOT ALLOWED"));
    // The old name comes from the chart's box and the old remarks from the visit's row, both as
    // they stood before the save.
    EXPECT_EQ(LogRows(QString::fromLatin1(kVisit)),
              QStringList{"N1001|ER|OLDDIET:REGULAR DIET OLDREMARKS:SMALL FREQUENT FEEDINGS NEWDIET:DIABETIC DIET "
                          "NEWREMARKS:PATIENT'S OWN SNACKS NOT ALLOWED"});
    EXPECT_EQ(txtAdiet->text(), QStringLiteral("DIABETIC DIET"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(PostDiet, EnterLooksUpTheTypedCodeAndApostrophesAreNotTyped)
{
    frmPostDiet form(Boxes());
    // The box is read-only for typing, but setText still fills it, so Enter finds a code to look
    // up.
    form.txtNewDiet->setText(QStringLiteral("DT02"));
    QTest::keyClick(form.txtNewDiet, Qt::Key_Return);
    EXPECT_EQ(othersShown, 0); // a code of the list is taken without the pick list
    EXPECT_EQ(form.txtNewDiet->text(), QStringLiteral("LOW SALT, LOW FAT DIET"));
    EXPECT_EQ(form.txtDietCode->text(), QStringLiteral("DT02"));
    form.txtRemarks->clear();
    // Sent as key clicks since only typing drops the apostrophe; remarks filled in from the diet
    // list keep theirs.
    QTest::keyClicks(form.txtRemarks, QStringLiteral("NO PATIENT'S FOOD"));
    EXPECT_EQ(form.txtRemarks->toPlainText(), QStringLiteral("NO PATIENTS FOOD"));
}

TEST_F(PostDiet, WithoutACurrentDietSaveOnlyOpensTheLookUp)
{
    frmPostDiet form(Boxes());
    EXPECT_EQ(form.txtDietCode->text(), QString());
    EXPECT_EQ(form.txtRemarks->toPlainText(), QString());
    PickInList(QStringLiteral("DT02"));
    // With no code the first click only picks a diet: one look-up, no sign-in, no order and no
    // message.
    form.Command1[0]->click();
    EXPECT_EQ(othersShown, 1);
    EXPECT_EQ(signInsShown, 0);
    EXPECT_EQ(form.txtDietCode->text(), QStringLiteral("DT02"));
    EXPECT_TRUE(Orders().isEmpty());
    EXPECT_EQ(box.Count(), 0);

    // Saved the second time; the ER visit gets its diet row without being put on cash basis.
    form.Command1[0]->click();
    EXPECT_EQ(box.Texts(), QStringList{kSaved});
    // The flag must read 1 in a row that the save itself has created, as CurrentDiet was not
    // called here.
    EXPECT_EQ(Value(QStringLiteral("SELECT DietID || '/' || OkeyER FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
                    {QString::fromLatin1(kVisit)}),
              QStringLiteral("DT02/1"));
}

TEST_F(PostDiet, ResavingTheCurrentDietPostsItAgainWithTheRemarksOnScreen)
{
    CurrentDiet(QStringLiteral("DT02"), QStringLiteral("NO ADDED SALT"));
    frmPostDiet form(Boxes());
    // Set after opening, so the edited remarks differ from the stored ones and the log can show
    // both.
    form.txtRemarks->setPlainText(QStringLiteral("NO ADDED SALT, 1.5 L FLUID LIMIT"));
    form.Command1[0]->click();
    EXPECT_EQ(Orders(),
              QStringList{"DT02|NO ADDED SALT, 1.5 L FLUID LIMIT|DALISAY, MARICEL|||2026-03-05 14:05:09|" +
                          QString::fromLatin1(kHosp)});
    // NEWDIET is blank because no diet was picked and the name box is empty, while the order still
    // gets DT02 from the code box.
    EXPECT_EQ(LogRows(QString::fromLatin1(kVisit)),
              QStringList{"N1001|ER|OLDDIET:REGULAR DIET OLDREMARKS:NO ADDED SALT NEWDIET: "
                          "NEWREMARKS:NO ADDED SALT, 1.5 L FLUID LIMIT"});
}

TEST_F(PostDiet, CancelledSignInOrFailedSaveLeavesNothingAndKeepsTheEntries)
{
    CurrentDiet(QStringLiteral("DT01"), QStringLiteral("OLD REMARKS"));
    struct Case
    {
        const char* what;
        bool failLog;
        QString signIn;
        int messages;
    } cases[] = {{"cancelled sign-in", false, QString(), 0}, {"failed log row", true, QStringLiteral("N1001"), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.failLog)
            FailOn(QStringLiteral("main"), QStringLiteral("INSERT"), QStringLiteral("tbStationLogs"));
        box.Clear();
        signIns = {c.signIn};
        frmPostDiet form(Boxes());
        form.show();
        form.txtRemarks->setPlainText(QStringLiteral("NEW REMARKS"));
        form.chkExtraMeal->setChecked(true);
        form.Command1[0]->click();
        // The count is asserted because the failing case reads the first message next.
        ASSERT_EQ(box.Count(), c.messages);
        if (c.failLog) {
            EXPECT_TRUE(box.Texts().front().contains(QStringLiteral("write refused")));
        }
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.txtRemarks->toPlainText(), QStringLiteral("NEW REMARKS"));
        EXPECT_TRUE(form.chkExtraMeal->isChecked());
        // In the second case only the log insert is refused, so an empty order list and the old
        // remarks show that the order and the visit's row are undone with it.
        EXPECT_TRUE(Orders().isEmpty());
        EXPECT_EQ(Value(QStringLiteral("SELECT DietRemarks FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
                        {QString::fromLatin1(kVisit)}),
                  QStringLiteral("OLD REMARKS"));
        EXPECT_EQ(txtAdiet->text(), QStringLiteral("REGULAR DIET"));
        // A transaction left open would hold the connection's later writes in unfinished work.
        EXPECT_FALSE(db.Conn().InTransaction());
    }
}

} // namespace
