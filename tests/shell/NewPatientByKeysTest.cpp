// A new patient registered from the main window as the program starts, with the registration's
// optional questions left unanswered: what the save stores and logs, and what the patient's chart
// then shows, opened from the patient list by the keys.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "chart/frmFinal.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/frmRegister.h"
#include "shell/mdiERMenu.h"
#include "support/Awaited.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace keywalk;

class NewPatientByKeys : public shelltest::DemoShift
{
protected:
    // Ctrl+R, the new name typed with Enter (no record: the keys go on to the first name), the
    // visit's entries, Ctrl+S with the charge nurse's sign-in: the new visit's number.
    QString Register(shell::mdiERMenu& window, const QString& lastName, const QString& firstName)
    {
        Key(Qt::Key_R, Qt::ControlModifier);
        QPointer<registration::frmRegister> form = window.findChild<registration::frmRegister*>();
        EXPECT_TRUE(form && awaited::TakesTheFront(*form));
        if (!form)
            return {};
        EXPECT_EQ(QApplication::focusWidget(), form->txtName[0]);
        TypeEnter(lastName);
        EXPECT_EQ(QApplication::focusWidget(), form->txtName[1]) << box.Texts().join(u'|').toStdString();
        TypeEnter(firstName);
        TypeEnter(QStringLiteral("SORIANO"));
        // "Male" by the space bar; the birth date typed, Enter: the age is worked out.
        EXPECT_EQ(QApplication::focusWidget(), form->optSex[0]);
        Key(Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), form->mskBirthDate);
        TypeEnter(QStringLiteral("03151988"));
        EXPECT_FALSE(form->txtBirth->text().isEmpty());
        // The patient's and the visit's own entries (the registration's key order is walked
        // elsewhere); PhilHealth, the seafarer's dates and the other optional questions left as
        // they came.
        form->txtCivil->setText(QStringLiteral("S"));
        form->txtNationality->setText(QStringLiteral("FIL"));
        form->txtReligion->setText(QStringLiteral("RC"));
        form->txtTown->setText(QStringLiteral("2400"));
        form->txtStreet->setText(QStringLiteral("4 LUNA ST"));
        form->txtChief->setPlainText(QStringLiteral("CHEST PAIN"));
        form->txtBP[0]->setText(QStringLiteral("130"));
        form->txtBP[1]->setText(QStringLiteral("90"));
        form->txtService[0]->setText(QStringLiteral("MED"));
        form->txtDoctor[0]->setText(QStringLiteral("D0101"));
        form->optBrought[0]->setChecked(true);
        form->optHowADM[0]->setChecked(true);
        form->txtChief->setFocus();
        ui::SetModalHook([](QDialog* d) {
            if (!qobject_cast<foundation::frmTransaction_UserValidation*>(d))
                return int(QDialog::Rejected);
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            return int(QDialog::Accepted);
        });
        box.Clear();
        Key(Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        const QString saved = box.Texts().join(u'|');
        EXPECT_TRUE(saved.contains(QStringLiteral("Admission Number"))) << saved.toStdString();
        return db.Own()
            .open(QStringLiteral("SELECT o.IDNum FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbMaster m ON "
                                 "m.HospNum = o.HospNum WHERE m.LastName = ?"),
                  {lastName})
            .Text(0);
    }

    QString Stored(const QString& sql, const QString& key)
    {
        const db::Recordset rs = db.Own().open(sql, {key});
        return rs.IsEmpty() ? QStringLiteral("(no row)") : rs.Text(0);
    }
};

// A new patient who was never asked about PhilHealth: the registration stores the empty answer, and
// the chart's header names him "NON-PHIC", not a member. His empty seafarer's dates are no change
// of his: the activity log names only what was typed.
TEST_F(NewPatientByKeys, AnUnansweredPatientIsNoMemberAndHisEmptyDatesAreNotLogged)
{
    shell::mdiERMenu window;
    Start(window);
    const QString visit = Register(window, QStringLiteral("TAMBUNTING"), QStringLiteral("RODOLFO"));
    ASSERT_FALSE(visit.isEmpty()) << box.Texts().join(u'|').toStdString();

    // In the stored rows: the unanswered membership, and the log of his registration.
    EXPECT_EQ(Stored(QStringLiteral("SELECT '[' || COALESCE(m2.Philhealth, 'null') || ']' FROM PATIENT_DATA..tbOutPatient "
                                    "o JOIN PATIENT_DATA..tbMaster2 m2 ON m2.HospNum = o.HospNum WHERE o.IDNum = ?"),
                     visit),
              QStringLiteral("[]"));
    QStringList logged;
    const db::Recordset log =
        db.Own().open(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = ? ORDER BY rowid"), {visit});
    for (const QVariantList& row : log.Rows())
        logged << row.at(0).toString();
    EXPECT_TRUE(logged.contains(QStringLiteral("Updated LASTNAME from  to TAMBUNTING"))) << logged.join(u'|').toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("Updated BIRTHDATE from  to 03/15/1988"))) << logged.join(u'|').toStdString();
    for (const QString& remark : logged)
        EXPECT_FALSE(remark.contains(QStringLiteral("EMBARKED DATE")) || remark.contains(QStringLiteral("//")))
            << remark.toStdString();

    // His chart, by the arrows and Enter from the list the save reloaded.
    QPointer<chart::frmFinal> chart = ChartByKeys(window, visit);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->lblPhilhealth[1]->text(), QStringLiteral(" NON-PHIC"));
    window.close();
}

} // namespace
