/*
 * Fills the test database with 2,000 patients, one recent visit apiece, and 100,000 older
 * discharged out-patient rows, then prints the time taken by the patient list procedure, by
 * building the search window and by a repeated search. It sets no expectation on the figures; they
 * are there to be read in the output.
 */
#include "PatientListFixture.h"
#include "registration/frmSearch.h"
#include "ui/FlexGrid.h"
#include "support/Find.h"
#include <QElapsedTimer>

TEST_F(PatientListFixture, ZzTiming)
{
    Setting(QStringLiteral("ERShowWithClearance"), QStringLiteral("1"));
    Setting(QStringLiteral("ERPendingLegend"), QStringLiteral("1"));
    // The bulk inserts share one transaction instead of being committed row by row, and it ends
    // before the timer starts.
    db.Conn().BeginTrans();
    for (int i = 0; i < 2000; ++i) {
        const QString h = QStringLiteral("H%1").arg(i);
        Patient(h, QStringLiteral("LAST%1").arg(i), QStringLiteral("FIRST"), QStringLiteral("MID"));
        Visit(QStringLiteral("V%1B").arg(i), h, Now().addSecs(-i * 60));
    }
    for (int i = 0; i < 100000; ++i) {
        // i % 2000 gives a patient 50 old stays: H1 gets OLD1B, OLD2001B, OLD4001B and so on.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("OLD%1B").arg(i), QStringLiteral("H%1").arg(i % 2000), Now().addDays(-30), Now().addDays(-29)});
    }
    db.Conn().CommitTrans();
    QElapsedTimer t; t.start();
    db::Recordset rs = db.Conn().callProc(QStringLiteral("PATIENT_DATA..sp_Get_ER_PatientList_New"), {QStringLiteral("O"), QString(), QString(), QString()});
    qInfo() << "proc" << t.elapsed() << rs.RecordCount();
    t.restart();
    registration::frmSearch form;
    qInfo() << "window" << t.elapsed() << Find<ui::FlexGrid>(form, "mshflexList")->Rows();
    t.restart();
    form.cmdSearch_Click();
    qInfo() << "reload" << t.elapsed();
}
