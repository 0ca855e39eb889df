/*
 * Drives the tagging dialog through its own widgets and checks what a save leaves behind: the
 * message shown, the row in tbERForOR and the dialog's result code. The fixture supplies the
 * database, the record of messages and the sign-in replies, which must be queued in signIns before
 * the click because the save asks for them while it runs. The tests stop a save at the remarks
 * check, at the sign-in and at the insert, and let one through.
 */
#include "ORFixture.h"

#include "operating_room/frmORTag.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using operating_room::frmORTag;

namespace {

class ORTag : public orfixture::ORTest
{
protected:
    int Tags() { return Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERForOR WHERE IDNum = '240001B'")); }
};

TEST_F(ORTag, RemarksOfBlanksAreRefusedAndACancelledSignInWritesNothing)
{
    frmORTag tag;
    tag.SetPatient({QStringLiteral("10001"), QStringLiteral("240001B"), QStringLiteral("DELA PAZ, ROSARIO")});
    EXPECT_EQ(tag.lblPxName->text(), QStringLiteral("DELA PAZ, ROSARIO"));
    tag.txtRemarks->setPlainText(QStringLiteral("   "));
    QTest::mouseClick(tag.cmdSave, Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{"Please provide remarks for the operation."});
    EXPECT_TRUE(shown.isEmpty());

    box.Clear();
    tag.txtRemarks->setPlainText(QStringLiteral("FOR APPENDECTOMY"));
    // An empty name stands for a cancelled sign-in.
    signIns = {QString()};
    QTest::mouseClick(tag.cmdSave, Qt::LeftButton);
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(Tags(), 0);
    EXPECT_EQ(tag.txtRemarks->toPlainText(), QStringLiteral("FOR APPENDECTOMY"));
    EXPECT_NE(tag.result(), int(QDialog::Accepted));
}

TEST_F(ORTag, ASignedInTagIsStoredWithItsRemarksAsTyped)
{
    frmORTag tag;
    tag.SetPatient({QStringLiteral("10001"), QStringLiteral("240001B"), QStringLiteral("DELA PAZ, ROSARIO")});
    // 10 characters plus 2000 make 2010, so trimming the outer blanks, cutting at 2000 or pasting
    // the apostrophes unescaped into the SQL would make the stored text differ.
    const QString remarks = QStringLiteral(" O'NEIL'S ") + QString(2000, u'r');
    tag.txtRemarks->setPlainText(remarks);
    signIns = {QStringLiteral("N1001")};
    QTest::mouseClick(tag.cmdSave, Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{"Patient was successfully tagged for operation."});
    EXPECT_EQ(Tags(), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks FROM PATIENT_DATA..tbERForOR WHERE IDNum = '240001B'")), remarks);
    EXPECT_EQ(tag.result(), int(QDialog::Accepted));
}

TEST_F(ORTag, AFailedInsertKeepsTheEarlierTagAndTheWindow)
{
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbERForOR (IDNum, Transdate, Remarks, UserID) VALUES "
                           "('240001B', '2026-01-01', 'EARLIER', 'N1')"));
    // Comes after the row above, which the trigger would otherwise refuse as well. RAISE(ABORT)
    // undoes just the failing statement, so if the save removed the old tag first, EARLIER
    // survives only when that removal is rolled back too.
    db.Exec(QStringLiteral("CREATE TRIGGER PATIENT_DATA.trg_NoTag BEFORE INSERT ON tbERForOR "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    frmORTag tag;
    tag.SetPatient({QStringLiteral("10001"), QStringLiteral("240001B"), QString()});
    tag.txtRemarks->setPlainText(QStringLiteral("AGAIN"));
    signIns = {QStringLiteral("N1001")};
    QTest::mouseClick(tag.cmdSave, Qt::LeftButton);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_TRUE(box.Texts().front().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(Text(QStringLiteral("SELECT Remarks FROM PATIENT_DATA..tbERForOR WHERE IDNum = '240001B'")),
              QStringLiteral("EARLIER"));
    EXPECT_NE(tag.result(), int(QDialog::Accepted));
}

} // namespace
