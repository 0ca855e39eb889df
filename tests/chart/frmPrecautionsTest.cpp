/*
 * Drives the precautions form through its own buttons against a test database, then checks the
 * stored text, the log row, the message boxes and the state of the form. SetUp gives the visit
 * kVisit one out-patient history row to start from. Button 1 first unlocks the text and then saves
 * it: a save asks for confirmation, then for a sign-in, and only then writes. Button 0 closes the
 * form and drops unsaved text.
 */
#include "chart/clinical/frmPrecautions.h"

#include "NursingSheetFixture.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using chart::frmPrecautions;

const QString kAsk = QStringLiteral("You are about to save the changes made. Do you want to continue?");
const QString kSaved = QStringLiteral("Successfully updated precautions for the patient.");

class PrecautionsEntry : public NursingSheetFixture
{
protected:
    void SetUp() override
    {
        NursingSheetFixture::SetUp();
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Precautions) VALUES (?, ?)"),
                {QString::fromLatin1(kVisit), QStringLiteral("FALL PRECAUTION")});
    }

    // The table name is joined into the SQL because a placeholder can stand only for a value; the
    // visit number is bound.
    QString Stored(const QString& table, const QString& idNum)
    {
        return Value(QStringLiteral("SELECT Precautions FROM PATIENT_DATA..") + table +
                         QStringLiteral(" WHERE IDNum = ?"),
                     {idNum});
    }

    // Expects a form that is not being edited yet: on a form already in editing, the same click
    // would save. The click can't be left out, since setPlainText changes even a read-only box and
    // the button would still read Edit.
    static void EditTo(frmPrecautions& form, const QString& text)
    {
        form.cmdBtn[1]->click(); // Edit
        form.txtPrecautions->setPlainText(text);
    }
};

TEST_F(PrecautionsEntry, OpensReadOnlyWithTheStoredText)
{
    frmPrecautions form(Boxes());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Precautions Entry"));
    EXPECT_EQ(form.txtPrecautions->toPlainText(), QStringLiteral("FALL PRECAUTION"));
    EXPECT_TRUE(form.txtPrecautions->isReadOnly());
    EXPECT_EQ(form.cmdBtn[1]->text(), QStringLiteral("Edit"));
    form.cmdBtn[1]->click();
    EXPECT_FALSE(form.txtPrecautions->isReadOnly());
    EXPECT_EQ(form.cmdBtn[1]->text(), QStringLiteral("Save"));
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(PrecautionsEntry, SaveKeepsTheApostropheInTheRowAndTheLog)
{
    frmPrecautions form(Boxes());
    EditTo(form, QStringLiteral("FALL PRECAUTION\nPATIENT'S OWN WALKER ONLY"));
    // No answer is queued for the question, so the box's unscripted answer has to let the save go
    // on.
    form.cmdBtn[1]->click();
    EXPECT_EQ(box.Texts(), (QStringList{kAsk, kSaved}));
    EXPECT_EQ(box.All().front().style, ui::vbYesNo | ui::vbInformation);
    EXPECT_EQ(box.All().front().title, QStringLiteral("Confirmation"));
    EXPECT_EQ(Stored(QStringLiteral("tbOutPatientHistory"), QString::fromLatin1(kVisit)),
              QStringLiteral("FALL PRECAUTION\nPATIENT'S OWN WALKER ONLY"));
    // The log text is a fixed prefix followed by the whole new text, with its line break and
    // apostrophe unchanged.
    EXPECT_EQ(LogRows(QString::fromLatin1(kVisit)),
              QStringList{"N1001|ER|UPDATE PRECAUTIONS: FALL PRECAUTION\nPATIENT'S OWN WALKER ONLY"});
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(PrecautionsEntry, TheVisitNumberChoosesTheTable)
{
    // Only an upper-case "B" marks an ER visit; an admission without a history row gets one.
    for (const QString& idNum : {QStringLiteral("S45002b"), QStringLiteral("2645002")}) {
        SCOPED_TRACE(idNum.toStdString());
        // Has to be set before the form is built, because the form loads its text on construction.
        txtID->setText(idNum);
        frmPrecautions form(Boxes());
        EXPECT_EQ(form.txtPrecautions->toPlainText(), QString());
        EditTo(form, QStringLiteral("CONTACT ISOLATION"));
        form.cmdBtn[1]->click();
        EXPECT_EQ(Stored(QStringLiteral("tbPatientHistory"), idNum), QStringLiteral("CONTACT ISOLATION"));
        // Guards against a write to both tables: the out-patient table must show nothing for this
        // visit.
        EXPECT_EQ(Stored(QStringLiteral("tbOutPatientHistory"), idNum), QStringLiteral("<none>"));
    }
}

TEST_F(PrecautionsEntry, DecliningOrClosingWritesNothing)
{
    {
        frmPrecautions form(Boxes());
        form.show();
        EditTo(form, QStringLiteral("CHANGED"));
        // Queued for the first question only; the second save below gets the unscripted answer and
        // so reaches the sign-in.
        box.Answer(ui::vbNo);
        form.cmdBtn[1]->click();
        EXPECT_EQ(box.Texts(), QStringList{kAsk});
        EXPECT_EQ(signInsShown, 0);
        // Still editing: Save asks again, and a cancelled sign-in stops it silently.
        signIns = {QString()};
        form.cmdBtn[1]->click();
        EXPECT_EQ(box.Texts(), (QStringList{kAsk, kAsk}));
        EXPECT_EQ(signInsShown, 1);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.cmdBtn[1]->text(), QStringLiteral("Save"));
        EXPECT_EQ(form.txtPrecautions->toPlainText(), QStringLiteral("CHANGED"));
        form.cmdBtn[0]->click(); // Close drops the edit
        EXPECT_FALSE(form.isVisible());
    }
    // Read after the block has destroyed the form, so a write made while closing would show up
    // here too.
    EXPECT_EQ(Stored(QStringLiteral("tbOutPatientHistory"), QString::fromLatin1(kVisit)),
              QStringLiteral("FALL PRECAUTION"));
    EXPECT_TRUE(LogRows(QString::fromLatin1(kVisit)).isEmpty());
}

TEST_F(PrecautionsEntry, FailedLogRowUndoesTheChange)
{
    // Refuses the log insert only, so the update of the history row succeeds first or is never
    // kept: both writes must stand or fall together.
    FailOn(QStringLiteral("main"), QStringLiteral("INSERT"), QStringLiteral("tbStationLogs"));
    frmPrecautions form(Boxes());
    form.show();
    EditTo(form, QStringLiteral("AIRBORNE PRECAUTION"));
    form.cmdBtn[1]->click();
    // Two boxes are the question and the error. ASSERT stops the test here, since the next line
    // reads the second text by index.
    ASSERT_EQ(box.Count(), 2);
    EXPECT_TRUE(box.Texts().at(1).contains(QStringLiteral("write refused")));
    EXPECT_EQ(Stored(QStringLiteral("tbOutPatientHistory"), QString::fromLatin1(kVisit)),
              QStringLiteral("FALL PRECAUTION"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.txtPrecautions->toPlainText(), QStringLiteral("AIRBORNE PRECAUTION"));
    EXPECT_EQ(form.cmdBtn[1]->text(), QStringLiteral("Save"));
}

} // namespace
