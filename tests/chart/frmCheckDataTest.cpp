// The missing-information dialog: what it shows, the one-procedure save in a transaction and the
// chart boxes it fills, the diet kept without a look-up, refusals and a failed save.
#include "ChartFixture.h"
#include "TestCodeSearch.h"
#include "chart/frmCheckData.h"
#include "support/Find.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

namespace {

// Each test starts with one ER visit, MI901B of patient MI0001, that has a history row (FEVER,
// HEADACHE) and the diet code D01. Look-up lists opened by the dialog are answered by Pick, and
// what was saved is read back with Stored, so a test can compare the dialog, the chart and the
// tables separately.
class MissingInformation : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        m_codeSearch.emplace(db.Conn());
        // Two diets, so a kept code can be told from a changed one: the visit starts on D01 and
        // D02 is the one a test picks.
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES ('D01', 'SOFT DIET'), "
                               "('D02', 'LOW SALT DIET')"));
        Patient(QStringLiteral("MI0001"), QStringLiteral("NARRA"), QStringLiteral("LUZ"));
        ErVisit(QStringLiteral("MI901B"), QStringLiteral("MI0001"));
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, AdmDiagnosis, ChiefComplaints) "
                               "VALUES ('MI901B', 'FEVER', 'HEADACHE')"));
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID) VALUES ('MI901B', 'D01')"));
        // The hook holds this fixture's address, so it is valid only until TearDown removes it.
        ui::SetModalHook([this](QDialog* d) { return Pick(d); });
    }
    void TearDown() override
    {
        // Dropped first: a modal dialog opened after this fixture is gone would otherwise call
        // Pick on a destroyed object.
        ui::SetModalHook({});
        // Built on the database connection after the base SetUp, so it goes before the base
        // TearDown, in reverse order.
        m_codeSearch.reset();
        ChartFixture::TearDown();
    }

    // The pick list takes the row of `pick`, or is cancelled when it is empty.
    int Pick(QDialog* d)
    {
        // A dialog with no lvwList is not a pick list, so it is simply rejected.
        auto* list = d->findChild<QTableWidget*>(QStringLiteral("lvwList"));
        if (!list)
            return int(QDialog::Rejected);
        for (int r = 0; r < list->rowCount(); ++r) {
            if (!pick.isEmpty() && list->item(r, 0)->text() == pick) {
                // The row has to be current before OK is clicked, since that click is what takes
                // the selection.
                list->setCurrentCell(r, 0);
                Find<QPushButton>(*d, QStringLiteral("cmdOK"))->click();
                // Hands back the result the list itself set, so a click on OK that did not accept
                // is not reported as a choice.
                return d->result();
            }
        }
        // Reached with an empty pick and also when no row carries the wanted code; both count as a
        // cancel.
        return int(QDialog::Rejected);
    }

    // Runs the chart's timer handler directly, so the visit is loaded without waiting for an event
    // loop. The message log is emptied last, which lets the tests count only the boxes shown after
    // this point.
    void Open(chart::frmFinal& chart)
    {
        chart.ShowPatient(QStringLiteral("MI0001"), QStringLiteral("MI901B"));
        chart.Timer1_Timer();
        // As the chart's diet change leaves it (an ER visit's header shows no diet).
        chart.txtAdiet->setText(QStringLiteral("SOFT DIET"));
        box.Clear();
    }

    // Returns diagnosis, complaint and diet code in that order. The left join keeps the history
    // texts even if the visit has no tbPatient2 row.
    QStringList Stored()
    {
        const db::Recordset h = db.Own().open(
            QStringLiteral("SELECT h.AdmDiagnosis, h.ChiefComplaints, p.DietID FROM PATIENT_DATA..tbOutPatientHistory h "
                           "LEFT JOIN PATIENT_DATA..tbPatient2 p ON p.IDNum = h.IDNum WHERE h.IDNum = 'MI901B'"));
        return {h.Text(QStringLiteral("AdmDiagnosis")), h.Text(QStringLiteral("ChiefComplaints")),
                h.Text(QStringLiteral("DietID"))};
    }

    // Compared with the text of column 0, so D02 takes the LOW SALT DIET row. It starts empty,
    // which means a test that never sets it cancels each list.
    QString pick;

private:
    // Optional because it needs the connection, which is handed over only in SetUp, and because
    // TearDown has to end it early.
    std::optional<TestCodeSearch> m_codeSearch;
};

TEST_F(MissingInformation, OpensOnTheVisitsHistoryAndTheChartsDiet)
{
    chart::frmFinal chart;
    Open(chart);
    chart::frmCheckData dialog(chart.View());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Please Enter the Missing Information"));
    EXPECT_EQ(dialog.txtEntry[0]->text(), QStringLiteral("FEVER"));
    EXPECT_EQ(dialog.txtEntry[1]->text(), QStringLiteral("HEADACHE"));
    EXPECT_EQ(dialog.txtDiet[0]->text(), QStringLiteral("SOFT DIET"));
    // The second diet box is filled by a look-up only. On opening it is empty, and the code in
    // force comes from CurrentDietCode instead.
    EXPECT_TRUE(dialog.txtDiet[1]->text().isEmpty());
    EXPECT_EQ(dialog.CurrentDietCode(), QStringLiteral("D01"));
    // Apostrophes cannot be typed; the diagnosis keeps its case, the diet name is upper-cased.
    dialog.txtEntry[0]->clear();
    // Sent as key events because setText would put the text in without passing through the
    // handling of typed keys.
    QTest::keyClicks(dialog.txtEntry[0], QStringLiteral("Child's fever"));
    EXPECT_EQ(dialog.txtEntry[0]->text(), QStringLiteral("Childs fever"));
    dialog.txtDiet[0]->clear();
    QTest::keyClicks(dialog.txtDiet[0], QStringLiteral("low"));
    EXPECT_EQ(dialog.txtDiet[0]->text(), QStringLiteral("LOW"));
}

TEST_F(MissingInformation, SaveWithoutALookUpKeepsTheDietAndFillsTheChart)
{
    chart::frmFinal chart;
    Open(chart);
    chart::frmCheckData dialog(chart.View());
    dialog.txtEntry[0]->setText(QStringLiteral("DENGUE FEVER"));
    dialog.txtEntry[1]->clear(); // a blank complaint is saved blank
    // A name typed without choosing it from the list does not change the diet.
    dialog.txtDiet[0]->setText(QStringLiteral("SOMETHING ELSE"));
    dialog.cmdOption[0]->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // The diet is still D01 although the name box reads SOMETHING ELSE: with no look-up done, the
    // code the dialog opened with is the one kept.
    EXPECT_EQ(Stored(), (QStringList{"DENGUE FEVER", "", "D01"}));
    EXPECT_EQ(chart.txtAdmDiagnosis->text(), QStringLiteral("DENGUE FEVER"));
    // The chart shows the diagnosis in two boxes, and a save has to refresh both.
    EXPECT_EQ(chart.txtDiagnosis->text(), QStringLiteral("DENGUE FEVER"));
    EXPECT_EQ(chart.txtChiefComplaints->text(), QString());
    // The chart gets the name of the diet that was kept, not the name typed into the dialog.
    EXPECT_EQ(chart.txtAdiet->text(), QStringLiteral("SOFT DIET"));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

TEST_F(MissingInformation, ALookedUpDietIsSavedWithItsCode)
{
    chart::frmFinal chart;
    Open(chart);
    chart::frmCheckData dialog(chart.View());
    // Enter in the diet box looks it up; a cancelled list changes nothing.
    dialog.txtDiet[0]->setText(QStringLiteral("LOW"));
    // At this point pick is still empty, so the list opens and is cancelled.
    QTest::keyClick(dialog.txtDiet[0], Qt::Key_Return);
    EXPECT_TRUE(dialog.txtDiet[1]->text().isEmpty());
    pick = QStringLiteral("D02");
    QTest::keyClick(dialog.txtDiet[0], Qt::Key_Return);
    EXPECT_EQ(dialog.txtDiet[0]->text(), QStringLiteral("LOW SALT DIET"));
    EXPECT_EQ(dialog.txtDiet[1]->text(), QStringLiteral("D02"));
    dialog.cmdOption[0]->click();
    // Only the diet differs from the starting row; the untouched history texts are written back as
    // they were.
    EXPECT_EQ(Stored(), (QStringList{"FEVER", "HEADACHE", "D02"}));
    EXPECT_EQ(chart.txtAdiet->text(), QStringLiteral("LOW SALT DIET"));
}

TEST_F(MissingInformation, ABlankDietOrAFailedSaveKeepsTheDialogAndTheChart)
{
    chart::frmFinal chart;
    Open(chart);
    chart::frmCheckData dialog(chart.View());
    dialog.txtEntry[0]->setText(QStringLiteral("ASTHMA"));
    // Two spaces rather than nothing, to show that a diet of blanks is refused like an empty one.
    dialog.txtDiet[0]->setText(QStringLiteral("  "));
    dialog.cmdOption[0]->click();
    EXPECT_EQ(box.Texts(), QStringList{"Can't save a blank diet."});
    // A dialog's result starts at 0 and becomes 1 when accepted, so 0 shows that the refused save
    // did not accept it.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(Stored(), (QStringList{"FEVER", "HEADACHE", "D01"}));

    // The history row saves, then the diet fails: nothing of it stays.
    box.Clear();
    // In SQLite, RAISE(ABORT) undoes just the failing statement and leaves the transaction open.
    // The history update made before it therefore disappears only if the save rolls back, which is
    // what the check of Stored below relies on.
    db.Exec(QStringLiteral("CREATE TRIGGER PATIENT_DATA.refuse_diet BEFORE UPDATE ON tbPatient2 "
                           "BEGIN SELECT RAISE(ABORT, 'diet refused'); END"));
    pick = QStringLiteral("D02");
    // The look-up replaces the blank diet with D02, so this save gets past the blank check and
    // reaches the trigger.
    dialog.cmdDiet->click();
    dialog.cmdOption[0]->click();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().first().contains(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(Stored(), (QStringList{"FEVER", "HEADACHE", "D01"}));
    // The chart's boxes must follow the tables: FEVER stays here, while the dialog still holds
    // ASTHMA for another try.
    EXPECT_EQ(chart.txtDiagnosis->text(), QStringLiteral("FEVER"));
    EXPECT_EQ(chart.txtAdiet->text(), QStringLiteral("SOFT DIET"));
    EXPECT_EQ(dialog.txtEntry[0]->text(), QStringLiteral("ASTHMA"));

    // Close saves nothing.
    box.Clear();
    dialog.cmdOption[1]->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(MissingInformation, TheChartHeaderOpensItForALoadedVisit)
{
    chart::frmFinal chart;
    auto* button = Find<QPushButton>(chart, QStringLiteral("cmdMissingInfo"));
    QStringList opened;
    // Replaces the fixture's hook for this test. It notes the name of each modal dialog and
    // rejects it at once, so the click returns without anyone at the screen.
    ui::SetModalHook([&opened](QDialog* d) {
        opened << d->objectName();
        return int(QDialog::Rejected);
    });
    button->click(); // no visit yet
    EXPECT_TRUE(opened.isEmpty());
    Open(chart);
    button->click();
    EXPECT_EQ(opened, QStringList{"frmCheckData"});
}

} // namespace
