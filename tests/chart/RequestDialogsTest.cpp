/*
 * Drives three request dialogs with simulated clicks and keys and checks what they leave behind.
 * The details dialog writes its answers to the values behind Requests() and LookupValues(), so a
 * test sets the department, and the exam where specimens matter, then calls Prepare, answers, and
 * reads those values back. The doctor prompt and the alert are also opened through their Ask
 * functions, where the fixture's modal callback plays the user and hands back the dialog's result.
 * Message texts collect in the fixture's box, and Statements records the SQL for tests about what
 * reaches the database.
 */
#include "chart/orders/frmMessageAlert.h"
#include "chart/orders/frmRemarks.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "db/StatementObserver.h"

#include "RequestFixture.h"
#include "support/Awaited.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace chart;

namespace {

// Every statement sent to the database while it lives.
struct Statements
{
    // The observer keeps a pointer to this object, which therefore has to stay where it was built
    // until the destructor takes the observer out.
    Statements()
    {
        db::SetStatementObserver([this](const QString& sql, const QVariantList& values) {
            sql_.append(sql);
            for (const QVariant& v : values)
                bound_.append(v.toString());
        });
    }
    // Puts in an empty observer rather than the one set before, so two recorders must not overlap:
    // the first to end would stop the recording for both.
    ~Statements() { db::SetStatementObserver({}); }
    // Case-sensitive search for a part of the statement text alone; a value that was passed as a
    // parameter is not found here but through AnyBound.
    bool AnyTextContains(const QString& part) const
    {
        for (const QString& s : sql_)
            if (s.contains(part))
                return true;
        return false;
    }
    // Matches a whole value, not a part of one.
    bool AnyBound(const QString& value) const { return bound_.contains(value); }
    QStringList sql_;
    // Values of all statements in one flat list, turned to text, so a value can't be traced back
    // to its statement.
    QStringList bound_;
};

// A remark full of quotes, longer than any box takes.
QString QuotedText(int length)
{
    QString text;
    // The piece is 26 characters long, so a length of 500 takes 20 rounds, giving 520, and the cut
    // below brings it back to exactly 500. It has double quotes but no apostrophe.
    while (text.size() < length)
        text += QStringLiteral("O\"BRIEN; DROP TABLE X --\\ ");
    return text.left(length);
}

class RequestDialogsTest : public RequestFixture
{
protected:
    // Built after the base fixture's database and before SetUp runs, so the global values are
    // reset after the chart exists. The room is left empty.
    ChartOnVisit chart{QStringLiteral("240001B"), QString()};
};

// ---- request details ----------------------------------------------------------------------

TEST_F(RequestDialogsTest, ContinueStoresTheAnswersAndEscStoresNothing)
{
    {
        frmRemarks details(&chart);
        details.DeptID = "XR";
        details.Prepare();
        details.show();
        // A widget counts as visible only once its window is shown, hence the show() before this
        // check.
        EXPECT_TRUE(details.chkPortable->isVisible());
        details.Option1_1->setChecked(true);
        details.txtRemarks->setPlainText("FIRST LINE\nSECOND");
        details.txtReason->setPlainText("FALL");
        details.chkPortable->setChecked(true);
        details.Command1->click();
        EXPECT_EQ(details.result(), QDialog::Accepted);
        // Continue also clears the department, so the dialog would need it set again before
        // another use.
        EXPECT_TRUE(details.DeptID.isEmpty());
    }
    // The dialog is gone by now: the answers have to outlive it in the shared request values.
    EXPECT_EQ(Requests().RequestStat, "Y");
    EXPECT_EQ(Requests().RequestRemarks, "FIRST LINE\nSECOND");
    EXPECT_EQ(Requests().RequestReason, "FALL");
    EXPECT_TRUE(Requests().RequestPortable);

    frmRemarks again(&chart);
    again.DeptID = "XR";
    again.Prepare();
    again.show();
    // Differs from the stored "FALL", so the last check can tell a kept answer from an overwritten
    // one.
    again.txtReason->setPlainText("OTHER");
    QTest::keyClick(again.txtRemarks, Qt::Key_Escape);
    // Esc is told by this flag alone. The answers of the earlier dialog are still there, so a
    // caller that skipped the flag would take them for new ones.
    EXPECT_TRUE(Requests().RequestDetailsCancelled);
    EXPECT_EQ(Requests().RequestStat, "Y");
    EXPECT_EQ(Requests().RequestReason, "FALL");
}

// Tab from the X-ray remarks goes to the next box down: what is typed there never changes the
// priority, and the remarks stay.
TEST_F(RequestDialogsTest, TabFromTheRemarksGoesDownAndKeepsThePriority)
{
    frmRemarks details(&chart);
    details.DeptID = "XR";
    details.Prepare();
    details.show();
    details.activateWindow();
    // No widget has the application's focus until the window is active, so the focus checks below
    // would fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&details, awaited::kBoundMs));
    ASSERT_TRUE(details.Option1_0->isChecked());
    ASSERT_EQ(QApplication::focusWidget(), details.txtRemarks);
    QTest::keyClicks(details.txtRemarks, "fall, r/o rib fracture");
    QTest::keyClick(details.txtRemarks, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), details.txtReason);
    // The keys go to whatever holds the focus, not to a named box. Had Tab landed on a priority
    // option, the space in the text would have checked it, and the option checks below would show
    // that.
    QTest::keyClicks(QApplication::focusWidget(), "chest pain");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), details.chkPortable);
    EXPECT_TRUE(details.Option1_0->isChecked());
    EXPECT_FALSE(details.Option1_1->isChecked());
    EXPECT_EQ(details.txtRemarks->toPlainText(), "FALL, R/O RIB FRACTURE");
    EXPECT_EQ(details.txtReason->toPlainText(), "CHEST PAIN");
    // Shift+Tab goes back up the same way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Two steps back: from the portable box to the reason, then to the remarks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), details.txtRemarks);
    details.Command1->click();
    EXPECT_EQ(Requests().RequestStat, "N");
    EXPECT_EQ(Requests().RequestRemarks, "FALL, R/O RIB FRACTURE");
}

// The laboratory details: Enter walks the fields top down, past the other priority option and
// the specimen look-up, into the remarks; Tab goes on to the reason, where Enter starts a new line;
// Enter on Continue continues.
TEST_F(RequestDialogsTest, EnterWalksTheFieldsPastTheLookUpButton)
{
    frmRemarks details(&chart);
    details.DeptID = "LB";
    details.Prepare();
    details.show();
    details.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&details, awaited::kBoundMs));
    details.Option1_0->setFocus();
    QTest::keyClick(details.Option1_0, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), details.chkAMPickUp);
    // Enter has to move on without ticking the box. A tick puts its own text in the remarks, as
    // the auto-stat test shows, and the final "FASTING" would not match.
    QTest::keyClick(details.chkAMPickUp, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), details.txtRemarks); // not the "..." button
    QTest::keyClicks(details.txtRemarks, "fasting");
    QTest::keyClick(details.txtRemarks, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), details.txtReason);
    QTest::keyClicks(details.txtReason, "FALL");
    QTest::keyClick(details.txtReason, Qt::Key_Return);
    QTest::keyClicks(details.txtReason, "DIZZY");
    // Enter in the reason must not reach Continue as a default button, or the dialog would have
    // closed after "FALL".
    EXPECT_TRUE(details.isVisible());
    EXPECT_TRUE(details.Option1_0->isChecked());
    details.Command1->setFocus();
    QTest::keyClick(details.Command1, Qt::Key_Return);
    EXPECT_EQ(details.result(), QDialog::Accepted);
    EXPECT_FALSE(Requests().RequestDetailsCancelled);
    EXPECT_EQ(Requests().RequestReason, "FALL\nDIZZY");
    EXPECT_EQ(Requests().RequestRemarks, "FASTING");
    EXPECT_EQ(Requests().RequestStat, "N");
}

// Three exams with one, no and several specimens; only the last one needs the user to choose.
TEST_F(RequestDialogsTest, LaboratorySpecimens)
{
    {
        // One specimen: shown and taken.
        frmRemarks details(&chart);
        details.DeptID = "LB";
        details.ExamID = "L001";
        details.Prepare();
        details.show();
        EXPECT_EQ(details.lblSpecimen_1->text(), "WHOLE BLOOD (EDTA)");
        details.Command1->click();
        EXPECT_EQ(foundation::LookupValues().RequestSpecimenCode, "S01");
    }
    {
        // No specimen: "None", code "0".
        frmRemarks details(&chart);
        details.DeptID = "LB";
        details.ExamID = "L031";
        details.Prepare();
        EXPECT_EQ(details.lblSpecimen_1->text(), "None");
        details.Command1->click();
        // The block before left "S01" here, so "0" shows that the missing specimen was really
        // written and not just skipped.
        EXPECT_EQ(foundation::LookupValues().RequestSpecimenCode, "0");
    }
    // Several: the list opens and Continue waits for a pick.
    frmRemarks details(&chart);
    details.DeptID = "LB";
    details.ExamID = "L003";
    details.Prepare();
    details.show();
    EXPECT_TRUE(details.Picture1->isVisible());
    EXPECT_EQ(details.mshflexSpecimen->TextMatrix(2, 2), "PLASMA (HEPARIN)");
    details.Command1->click();
    // The box is fresh for each test, so this one text also shows that the two earlier cases
    // raised no message.
    EXPECT_EQ(box.Texts(), QStringList{"Please select specimen."});
    EXPECT_TRUE(details.isVisible());
    details.mshflexSpecimen->SetRow(2);
    // Setting the row does not stand for a click, so the signal is sent by hand. Row 2 is the
    // plasma entry checked above, which becomes code "S04".
    emit details.mshflexSpecimen->Click();
    details.Command1->click();
    EXPECT_EQ(details.result(), QDialog::Accepted);
    EXPECT_EQ(foundation::LookupValues().RequestSpecimenCode, "S04");
}

TEST_F(RequestDialogsTest, RadiologyReasonRequiredWhenTheHospitalSaysSo)
{
    // The fixture resets the globals around each test, so the setting does not reach the others.
    foundation::G().RequireRadiologyReason = true;
    frmRemarks details(&chart);
    details.DeptID = "US";
    details.Prepare();
    details.show();
    details.Command1->click();
    EXPECT_EQ(box.Texts(), QStringList{"Please enter reason of procedure."});
    EXPECT_TRUE(details.isVisible());
    details.txtReason->setPlainText("R/O APPENDICITIS");
    details.Command1->click();
    EXPECT_EQ(details.result(), QDialog::Accepted);
}

TEST_F(RequestDialogsTest, AutoStatWithItsRemarksAndAmPickUp)
{
    foundation::G().NursingAutoStat = true;
    foundation::G().NursingDefaultRemarks = "STAT PLS";
    frmRemarks details(&chart);
    details.DeptID = "XR";
    details.Prepare();
    details.show();
    EXPECT_TRUE(details.Option1_1->isChecked());
    EXPECT_EQ(details.txtRemarks->toPlainText(), "STAT PLS");
    details.chkAMPickUp->click();
    EXPECT_TRUE(details.Option1_0->isChecked());
    EXPECT_FALSE(details.Option1_1->isEnabled());
    EXPECT_EQ(details.txtRemarks->toPlainText(), "In AM PICK UP");
    // Unticking does not restore the start state: the priority stays routine and the remarks end
    // up empty, without the default "STAT PLS" coming back.
    details.chkAMPickUp->click();
    EXPECT_TRUE(details.Option1_0->isChecked());
    EXPECT_TRUE(details.txtRemarks->toPlainText().isEmpty());
    EXPECT_TRUE(details.chkToInclude->isVisible());
}

TEST_F(RequestDialogsTest, TransplantAndDialysisAreWrittenOnlyWhenChanged)
{
    foundation::G().HospitalClientCode = "QARV";
    foundation::LookupValues().TransplantCode = "0";
    foundation::LookupValues().DialysisCode = "0";
    foundation::LookupValues().TransplantStatus = "Non_Transplant";
    {
        // Declared before the dialog so that statements sent by Prepare are recorded too. The
        // block ends this recorder before the next one starts.
        Statements sent;
        frmRemarks details(&chart);
        details.DeptID = "XR";
        details.Prepare();
        // The stored status shows as the list's own entry.
        EXPECT_EQ(details.cboTransplant->currentText(), "Non-Transplant");
        EXPECT_EQ(details.cboDialysis->currentText(), "None");
        details.Command1->click();
        EXPECT_FALSE(sent.AnyTextContains("tbPatient2"));
    }
    Statements sent;
    frmRemarks details(&chart);
    details.DeptID = "XR";
    details.Prepare();
    // Only the dialysis changes, from "0" to "2"; the transplant code must still read "0" in the
    // stored row.
    details.cboDialysis->setCurrentText("Post-Dialysis");
    details.Command1->click();
    EXPECT_EQ(foundation::LookupValues().DialysisCode, "2");
    // Checked before the query below, whose own text names the same table.
    EXPECT_TRUE(sent.AnyTextContains("tbPatient2"));
    EXPECT_EQ(foundation::LookupValues().DialysisStatus, "Post-Dialysis");
    const db::Recordset row =
        db.Own().open("SELECT transplantID, dialysisID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {"240001B"});
    ASSERT_FALSE(row.IsEmpty());
    EXPECT_EQ(row.Text("transplantID"), "0");
    EXPECT_EQ(row.Text("dialysisID"), "2");
}

TEST_F(RequestDialogsTest, RemarksWithQuotesAreKeptToTheirLengthAndNeverReachSqlText)
{
    Statements sent;
    const QString remark = QuotedText(500);
    frmRemarks details(&chart);
    details.DeptID = "CT";
    details.Prepare();
    // Set as a whole, not typed, so the length limit has to hold for text that did not come in key
    // by key.
    details.txtRemarks->setPlainText(remark);
    details.txtReason->setPlainText(remark);
    details.Command1->click();
    EXPECT_EQ(Requests().RequestRemarks, remark.left(frmRemarks::TextMaxLength));
    EXPECT_EQ(Requests().RequestReason, remark.left(frmRemarks::TextMaxLength));
    EXPECT_FALSE(sent.AnyTextContains("O\"BRIEN"));
}

TEST_F(RequestDialogsTest, TypedApostrophesAreDroppedAndLettersUpperCased)
{
    frmRemarks details(&chart);
    details.DeptID = "XR";
    details.Prepare();
    details.show();
    details.txtRemarks->setFocus();
    // Typed key by key because the filter acts on keystrokes: seven keys leave the six characters
    // "ITS OK".
    QTest::keyClicks(details.txtRemarks, "it's ok");
    EXPECT_EQ(details.txtRemarks->toPlainText(), "ITS OK");
}

// ---- requesting doctor ------------------------------------------------------------------------

TEST_F(RequestDialogsTest, AttendingDoctorIsOfferedAndAcceptedWithOneEnter)
{
    // AskRequestingDoctor creates the prompt itself, so the test can reach it only through this
    // callback. In the prompt, box 0 holds the name and box 1 the code.
    modal = [](QDialog* dialog) {
        auto* prompt = qobject_cast<frmRequestingDoctor*>(dialog);
        prompt->show();
        EXPECT_EQ(prompt->txtRequestingDoctor_0->text(), "SALVADOR, ERNESTO");
        prompt->cmdOk->click();
        return prompt->result();
    };
    const RequestingDoctor doctor = AskRequestingDoctor(nullptr, "D0101");
    EXPECT_EQ(doctor.code, "D0101");
    EXPECT_EQ(doctor.name, "SALVADOR, ERNESTO");
}

// An attending doctor not on file is refused as the prompt opens: the keys are on the code, not on
// OK, where Enter would take the unknown code.
TEST_F(RequestDialogsTest, AnAttendingDoctorNotOnFileIsRefusedWithTheKeysOnTheCode)
{
    frmRequestingDoctor prompt("D9999");
    // The message is already there before show(): the constructor looks the code up.
    EXPECT_EQ(box.Texts(), QStringList{"Doctor code does not exist."});
    prompt.show();
    QApplication::setActiveWindow(&prompt);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt, awaited::kBoundMs));
    EXPECT_EQ(QApplication::focusWidget(), prompt.txtRequestingDoctor_1);
}

// With no attending doctor the code is typed at once; once it resolves, Enter presses OK.
TEST_F(RequestDialogsTest, ATypedCodeResolvesAndTheNextEnterPressesOk)
{
    frmRequestingDoctor prompt({});
    prompt.show();
    QApplication::setActiveWindow(&prompt);
    ASSERT_EQ(QApplication::focusWidget(), prompt.txtRequestingDoctor_1);
    QTest::keyClicks(QApplication::focusWidget(), "D0101");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(prompt.txtRequestingDoctor_0->text(), "SALVADOR, ERNESTO");
    // The first Enter only resolves the code and moves the focus; a second one is needed to
    // accept, so a name can be seen before it is taken.
    ASSERT_EQ(QApplication::focusWidget(), prompt.cmdOk);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.txtRequestingDoctor_1->text(), "D0101");
    EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join('|').toStdString();
}

TEST_F(RequestDialogsTest, WithoutDefaultOkAsksForADoctorAndUnknownCodesAreRefused)
{
    // Rewrites the setting and reloads the parameters, so it has to come before the prompt is
    // built. The code passed in is then not offered.
    Setting("ERNoDefaultRequestingDR", "1");
    frmRequestingDoctor prompt("D0101");
    prompt.show();
    EXPECT_TRUE(prompt.txtRequestingDoctor_1->text().isEmpty());
    prompt.cmdOk->click();
    EXPECT_EQ(box.Texts(), QStringList{"Please provide requesting doctor."});
    // Empties the list so that the next check sees only the message for the unknown code.
    box.Clear();
    prompt.txtRequestingDoctor_1->setText("D9999");
    QTest::keyClick(prompt.txtRequestingDoctor_1, Qt::Key_Return);
    EXPECT_EQ(box.Texts(), QStringList{"Doctor code does not exist."});
    EXPECT_TRUE(prompt.isVisible());
    EXPECT_NE(prompt.result(), QDialog::Accepted);
}

TEST_F(RequestDialogsTest, CodeZeroTakesAFreeNameWithQuotesAsTyped)
{
    Setting("ERNoDefaultRequestingDR", "1");
    // Exactly as long as the name may be, so nothing is cut and the result can be compared whole.
    const QString pasted = QuotedText(frmRequestingDoctor::NameMaxLength);
    modal = [this, &pasted](QDialog* dialog) {
        auto& prompt = *qobject_cast<frmRequestingDoctor*>(dialog);
        prompt.show();
        // Code "0" stands for a doctor without a code: Enter asks for the name and opens the name
        // box for typing.
        prompt.txtRequestingDoctor_1->setText("0");
        QTest::keyClick(prompt.txtRequestingDoctor_1, Qt::Key_Return);
        EXPECT_EQ(box.Texts(), QStringList{"Please provide the name of the requesting doctor."});
        EXPECT_TRUE(prompt.txtRequestingDoctor_0->isEnabled());
        QTest::keyClicks(prompt.txtRequestingDoctor_0, "o'neil");
        EXPECT_EQ(prompt.txtRequestingDoctor_0->text(), "ONEIL");
        // Setting the text goes past the keystroke filter that turned "o'neil" into "ONEIL", and
        // the name must come back unchanged.
        prompt.txtRequestingDoctor_0->setText(pasted);
        prompt.cmdOk->click();
        return prompt.result();
    };
    const RequestingDoctor doctor = AskRequestingDoctor(nullptr, {});
    EXPECT_EQ(doctor.code, "0");
    EXPECT_EQ(doctor.name, pasted);
}

// OK is the prompt's one button and Esc does not close it; a prompt whose window is closed all the
// same gives no doctor, code and name empty.
TEST_F(RequestDialogsTest, OkIsTheOnlyButtonAndAClosedPromptGivesNoDoctor)
{
    modal = [](QDialog* dialog) {
        auto* prompt = qobject_cast<frmRequestingDoctor*>(dialog);
        EXPECT_NE(prompt, nullptr);
        prompt->show();
        EXPECT_EQ(prompt->findChildren<QPushButton*>().size(), 2); // the look-up button and OK
        EXPECT_EQ(prompt->txtRequestingDoctor_0->text(), "SALVADOR, ERNESTO");
        QTest::keyClick(prompt->txtRequestingDoctor_1, Qt::Key_Escape);
        EXPECT_TRUE(prompt->isVisible());
        prompt->close();
        EXPECT_FALSE(prompt->isVisible());
        return prompt->result();
    };
    const RequestingDoctor doctor = AskRequestingDoctor(nullptr, "D0101");
    // The prompt showed a resolved doctor when it was closed, yet none of it may come back.
    // QString() equals any empty string, null or not.
    EXPECT_EQ(doctor.code, QString());
    EXPECT_EQ(doctor.name, QString());
}

// ---- unsent-requests alert --------------------------------------------------------------------

TEST_F(RequestDialogsTest, AlertAnswers)
{
    frmMessageAlert alert;
    EXPECT_EQ(alert.lblMessage->text().size(), 196);
    // Captured by reference, so changing it between the calls picks another answer without a new
    // callback.
    int button = 0;
    modal = [&button](QDialog* dialog) {
        auto* shown = qobject_cast<frmMessageAlert*>(dialog);
        if (button == 0)
            shown->cmdOption_0->click();
        else if (button == 1)
            shown->cmdOption_1->click();
        else
            shown->reject(); // the close box
        return shown->result();
    };
    EXPECT_TRUE(AskRequestsNotSent(nullptr));
    // The close box is tried right after YES on purpose: the function returns false while the
    // stored answer is still true, so callers have to go by the return value.
    button = 2;
    EXPECT_FALSE(AskRequestsNotSent(nullptr));
    EXPECT_TRUE(Requests().MessageAlertAnswer); // the close box left the earlier YES
    button = 1;
    EXPECT_FALSE(AskRequestsNotSent(nullptr));
    EXPECT_FALSE(Requests().MessageAlertAnswer);
}

} // namespace
