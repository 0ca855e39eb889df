/*
 * Opens a patient's chart against the test database, clicks the buttons that bring up the nursing
 * sheets and checks what the chart displays afterwards. No dialog waits for a user: the modal hook
 * installed in SetUp signs in as a fixed nurse and passes each other dialog to the sheet callback
 * of the running test. A test therefore opens the chart, assigns sheet, and only then clicks,
 * because the dialog runs inside the click. The callback fills the form, presses its button and
 * returns its result, after which the chart's own fields are read.
 */
#include "ChartFixture.h"
#include "chart/ChartWindows.h"
#include "chart/clinical/PrecautionsAlert.h"
#include "chart/clinical/frmHtWt.h"
#include "chart/clinical/frmPostDiet.h"
#include "chart/clinical/frmPrecautions.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/ChartHandOver.h"
#include "ui/MsgBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

using chart::frmFinal;

// The chart's buttons open the real sheets on the chart's patient, and the chart shows what
// they saved.
class SheetsInChart : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        chart::RegisterWindows();
        Patient(QStringLiteral("SC0001"), QStringLiteral("MOLAVE"), QStringLiteral("RITA"));
        ErVisit(QStringLiteral("S91001B"), QStringLiteral("SC0001"));
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Height, Weight) "
                               "VALUES ('S91001B', '160', '55')"));
        // Sign-in dialogs are accepted here and do not reach sheetsShown, so a count of 1 means
        // one sheet even if the save also asked for a user. With no callback assigned, a sheet is
        // rejected as if it had been cancelled.
        ui::SetModalHook([this](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                foundation::G().ValidatedUserID = QStringLiteral("N1001");
                foundation::G().ValidatedUserName = QStringLiteral("REYES, ANA");
                return int(QDialog::Accepted);
            }
            ++sheetsShown;
            return sheet ? sheet(dialog) : int(QDialog::Rejected);
        });
    }

    void TearDown() override
    {
        // The hook captures this fixture, so it is taken out before the fixture goes away.
        ui::SetModalHook({});
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        ChartFixture::TearDown();
    }

    frmFinal* OpenChart(const QString& idNum = QStringLiteral("S91001B"))
    {
        registration::ChartRequest request{QStringLiteral("SC0001"), idNum, 0, std::nullopt};
        auto* chart = qobject_cast<frmFinal*>(registration::OpenChart(nullptr, request));
        // The pending timer step is run by hand, since the test does not spin an event loop that
        // would fire it before the fields are read.
        if (chart && chart->Timer1->isActive())
            chart->Timer1_Timer();
        return chart;
    }

    std::function<int(QDialog*)> sheet;
    int sheetsShown = 0;
};

TEST_F(SheetsInChart, HeightAndWeightButtonSavesIntoTheHeader)
{
    frmFinal* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->txtHt->text(), QStringLiteral("160"));
    EXPECT_TRUE(chart->cmdNextPatient[0]->isEnabled());
    // A dialog of another type is rejected, so a button that opens the wrong sheet shows up as
    // unchanged chart fields. Index 1 of txtHeight takes the height and index 0 the weight: 161
    // must come back in txtHt and 56.5 in txtWt.
    sheet = [](QDialog* dialog) {
        auto* form = qobject_cast<chart::frmHtWt*>(dialog);
        if (!form)
            return int(QDialog::Rejected);
        form->txtHeight[1]->setText(QStringLiteral("161"));
        form->txtHeight[0]->setText(QStringLiteral("56.5"));
        form->cmdOption[0]->click();
        return form->result();
    };
    chart->cmdNextPatient[0]->click();
    EXPECT_EQ(sheetsShown, 1);
    EXPECT_EQ(chart->txtHt->text(), QStringLiteral("161"));
    EXPECT_EQ(chart->txtWt->text(), QStringLiteral("56.5"));
    EXPECT_EQ(box.Texts(), QStringList{"Height and Weight was succesfully updated."});
}

TEST_F(SheetsInChart, DietButtonOfAnAdmissionReadsThePostedDietBack)
{
    Rights(QStringLiteral("N1001"), QStringLiteral("|1|6"));
    InPatient(QStringLiteral("S910021"), QStringLiteral("SC0001"));
    db.Exec(QStringLiteral(
        "INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet, Remark) VALUES ('DT03', 'NPO', 'NOTHING BY MOUTH')"));
    // The visit starts on DT03 with empty remarks, so the header already reads NPO before the
    // sheet opens. The sheet changes only the remarks, and NPO must be there again at the end.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID, DietRemarks, OkeyER) "
                           "VALUES ('S910021', 'DT03', '', 1)"));
    frmFinal* chart = OpenChart(QStringLiteral("S910021"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->txtAdiet->text(), QStringLiteral("NPO"));
    sheet = [](QDialog* dialog) {
        auto* form = qobject_cast<chart::frmPostDiet*>(dialog);
        if (!form)
            return int(QDialog::Rejected);
        // The visit's own diet again, with new remarks: the header blanks it, then reads it back.
        form->txtRemarks->setPlainText(QStringLiteral("UNTIL CLEARED BY SURGERY"));
        form->Command1[0]->click();
        return form->result();
    };
    chart->cmdNextPatient[3]->click();
    EXPECT_EQ(sheetsShown, 1);
    EXPECT_EQ(box.Texts(), QStringList{"Successfully updated patient's diet."});
    EXPECT_EQ(chart->txtAdiet->text(), QStringLiteral("NPO"));
}

TEST_F(SheetsInChart, PrecautionsButtonStartsTheAlertOnceSaved)
{
    frmFinal* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->precautions()->Blinking());
    sheet = [](QDialog* dialog) {
        auto* form = qobject_cast<chart::frmPrecautions*>(dialog);
        if (!form)
            return int(QDialog::Rejected);
        // The same button is pressed before and after the text is entered; the alert is expected
        // to blink only once the sheet has closed.
        form->cmdBtn[1]->click();
        form->txtPrecautions->setPlainText(QStringLiteral("SEIZURE PRECAUTION"));
        form->cmdBtn[1]->click();
        return form->result();
    };
    chart->cmdNextPatient[4]->click();
    EXPECT_EQ(sheetsShown, 1);
    EXPECT_TRUE(chart->precautions()->Blinking());
    // The alert is stopped so that it is not still blinking when the chart is deleted in TearDown.
    chart->precautions()->Stop();
}

} // namespace
