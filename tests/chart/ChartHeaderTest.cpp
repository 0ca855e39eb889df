/*
 * Checks the rules behind the chart's header first on their own, then through a whole chart. The
 * tests of VisitKind, RateClass and PhilHealthCaption run tables of cases and need no database.
 * The ChartHeader tests store rows, name a visit with ShowPatient, run the load with Timer1_Timer
 * and read the boxes, the current patient and the current visit. HeaderLoaded and the enabled
 * state of the request controls tell whether the load finished, and a load that failed can be run
 * again on the same chart.
 */
#include "ChartFixture.h"

#include "chart/ChartHeader.h"
#include "chart/orders/RequestStatusTab.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using chart::RateClass;
using chart::RateClassFacts;

// The number is trimmed and its last character decides: a capital B gives O, anything else I. So "
// 000123B  " is O, while "000123b" and the empty number are I.
TEST(VisitKind, ComesFromTheVisitNumberAlone)
{
    const struct
    {
        const char* idNum;
        const char* kind;
    } cases[] = {{"000123B", "O"}, {" 000123B  ", "O"}, {"000123b", "I"}, {"000123", "I"}, {"", "I"}};
    for (const auto& c : cases)
        EXPECT_EQ(chart::VisitKind(QString::fromLatin1(c.idNum)), QString::fromLatin1(c.kind)) << c.idNum;
}

// The facts are filled by position, so a new member in the middle would shift all the rows. With
// the first flag set the class starts at A, otherwise at the given room class. The third and
// fourth flags turn A into H only together: the third row gives H, the fifth, with the fourth flag
// alone, stays A. Either of the last two flags gives H whatever came before, as in the sixth row,
// where C becomes H.
TEST(RateClass, RulesOverwriteInOrder)
{
    const struct
    {
        RateClassFacts facts;
        const char* expected;
    } cases[] = {
        {{false, QStringLiteral("B"), false, false, false, false}, "B"},
        {{true, QString(), false, false, false, false}, "A"},
        {{true, QString(), true, true, false, false}, "H"},  // FORVY, classed H
        {{false, QStringLiteral("B"), true, true, false, false}, "B"}, // admissions ignore rule 2
        {{true, QString(), false, true, false, false}, "A"}, // not FORVY
        {{false, QStringLiteral("C"), false, false, true, false}, "H"},
        {{true, QString(), false, false, false, true}, "H"},
        {{false, QStringLiteral("C"), false, false, true, true}, "H"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RateClass(c.facts), QString::fromLatin1(c.expected));
}

// A number without the final B shows the membership itself, or NON-PHIC when it is empty. With the
// B, the master value, if there is one, replaces the membership; blanks or 0 then mean NON-PHIC
// and anything else WITH-PHIC. So "000777B" with master "Y" shows WITH-PHIC and keeps "Y". The
// flag `same` overrules this: the last row has master "1", yet shows NON-PHIC and keeps nothing.
TEST(PhilHealthCaption, ByVisitKindAndMasterRow)
{
    const struct
    {
        const char* idNum;
        bool same;
        const char* membership;
        std::optional<QString> master;
        const char* caption;
        const char* kept;
    } cases[] = {
        {"000777", false, "", std::nullopt, " NON-PHIC", ""},
        {"000777", false, "MEMBER", std::nullopt, " MEMBER", "MEMBER"},
        {"000777B", false, "", QStringLiteral("0"), " NON-PHIC", "0"},
        {"000777B", false, "", QStringLiteral("1"), " WITH-PHIC", "1"},
        // Never answered: no second master row and no membership, or the empty answer the
        // registration stores; blanks are no answer either.
        {"000777B", false, "", std::nullopt, " NON-PHIC", ""},
        {"000777B", false, "", QStringLiteral(""), " NON-PHIC", ""},
        {"000777B", false, "", QStringLiteral("  "), " NON-PHIC", "  "},
        {"000777B", false, "", QStringLiteral("Y"), " WITH-PHIC", "Y"},
        {"000777B", false, "MEMBER", std::nullopt, " WITH-PHIC", "MEMBER"},
        {"000777B", false, "0", std::nullopt, " NON-PHIC", "0"},
        {"000777B", true, "", QStringLiteral("1"), " NON-PHIC", ""},
    };
    for (const auto& c : cases) {
        // The function both reads and overwrites this argument, so each case gets its own copy,
        // which is compared again after the call.
        QString kept = QString::fromLatin1(c.membership);
        EXPECT_EQ(chart::PhilHealthCaption(QString::fromLatin1(c.idNum), c.same, kept, c.master),
                  QString::fromLatin1(c.caption))
            << c.idNum << " " << c.membership;
        EXPECT_EQ(kept, QString::fromLatin1(c.kept));
    }
}

class ChartHeader : public ChartFixture
{
protected:
    void Open(chart::frmFinal& chart, const QString& hosp, const QString& idNum)
    {
        // ShowPatient only names the visit; the reading is done by the timer's handler. Calling
        // the handler directly spares the tests a wait for the timer.
        chart.ShowPatient(hosp, idNum);
        chart.Timer1_Timer();
    }
};

TEST_F(ChartHeader, ErVisitFillsTheHeaderAndTheCurrentVisit)
{
    Patient(QStringLiteral("CH0001"), QStringLiteral("LAUREL"), QStringLiteral("ROSA"));
    // The last argument is the discharge, 05/11/2024 at 8:00. The visit's own date, 05/10/2024
    // 01:05:09 PM, comes from the fixture.
    ErVisit(QStringLiteral("C90001B"), QStringLiteral("CH0001"), QDateTime(QDate(2024, 5, 11), QTime(8, 0, 0)));
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, AdmDiagnosis, AdmImpression, "
                           "Height, Weight, ChiefComplaints) VALUES ('C90001B', 'FEVER', 'DENGUE?', '160', '55', "
                           "'HEADACHE')"));
    // This value gives the WITH-PHIC caption checked below, since the visit number ends in B.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, Philhealth) VALUES ('CH0001', '1')"));

    chart::frmFinal chart;
    Open(chart, QStringLiteral("CH0001"), QStringLiteral("C90001B"));

    EXPECT_EQ(chart.txtPatient->text(), QStringLiteral("LAUREL, ROSA SANTOS"));
    EXPECT_EQ(chart.txtRoom->text(), QStringLiteral("ER/OPD"));
    EXPECT_EQ(chart.txtAccount->text(), QStringLiteral("PERSONAL"));
    EXPECT_EQ(chart.txtDiagnosis->text(), QStringLiteral("FEVER"));
    // Two boxes are filled from the one stored diagnosis, AdmDiagnosis.
    EXPECT_EQ(chart.txtAdmDiagnosis->text(), QStringLiteral("FEVER"));
    EXPECT_EQ(chart.txtHt->text(), QStringLiteral("160"));
    EXPECT_EQ(chart.txtChief->text(), QStringLiteral("HEADACHE"));
    EXPECT_EQ(chart.txtDateAdmitted->text(), QStringLiteral("05/10/2024 01:05:09 PM"));
    // A discharged visit shows the date alone.
    EXPECT_EQ(chart.txtDateDischarged->text(), QStringLiteral("05/11/2024"));
    EXPECT_EQ(chart.lblPhilhealth[1]->text(), QStringLiteral(" WITH-PHIC"));
    EXPECT_FALSE(chart.lblFinal[21]->isHidden());
    EXPECT_TRUE(chart.lblFinal[21]->text().startsWith(QStringLiteral("Service: ")));
    EXPECT_EQ(foundation::Patient().Details().RoomClass, QStringLiteral("A"));
    EXPECT_EQ(foundation::Patient().Details().RoomID, QStringLiteral("OPD"));
    EXPECT_EQ(chart::CurrentVisit().Station, QStringLiteral("ER/OP Department"));
    EXPECT_EQ(foundation::Patient().Kind(), QStringLiteral("O"));
    EXPECT_TRUE(chart.HeaderLoaded());
    EXPECT_TRUE(chart.tabSSTab1->isEnabled());
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

TEST_F(ChartHeader, AdmissionShowsDateAndTimeAndHistoryRow)
{
    Patient(QStringLiteral("CH0002"), QStringLiteral("MOLAVE"), QStringLiteral("JOSE"));
    InPatient(QStringLiteral("C90002"), QStringLiteral("CH0002"), QDateTime(QDate(2024, 5, 12), QTime(15, 30, 0)));
    // An admission has its own history table, whose column is ChiefComplaint; the visit's table
    // above spells it ChiefComplaints. The text also goes to another box, txtChiefComplaints
    // instead of txtChief.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint, Height) "
                           "VALUES ('C90002', 'PNEUMONIA', 'COUGH', '170')"));

    chart::frmFinal chart;
    // The load of an admission opens the request controls, Save and Delete among them.
    chart.cmdSave->setEnabled(false);
    chart.cmdDelete->setEnabled(false);
    Open(chart, QStringLiteral("CH0002"), QStringLiteral("C90002"));
    EXPECT_TRUE(chart.cmdSave->isEnabled());
    EXPECT_TRUE(chart.cmdDelete->isEnabled());

    EXPECT_EQ(chart.txtPatient->text(), QStringLiteral("MOLAVE, JOSE SANTOS"));
    EXPECT_EQ(chart.txtDiagnosis->text(), QStringLiteral("PNEUMONIA"));
    EXPECT_EQ(chart.txtChiefComplaints->text(), QStringLiteral("COUGH"));
    EXPECT_EQ(chart.txtHt->text(), QStringLiteral("170"));
    EXPECT_EQ(chart.txtDateAdmitted->text(), QStringLiteral("05/09/2024 10:15:00 PM"));
    EXPECT_EQ(chart.txtTimeAdmitted->text(), QStringLiteral("10:15:00 PM"));
    EXPECT_EQ(chart.txtDateDischarged->text(), QStringLiteral("05/12/2024 03:30:00 PM"));
    // No master row and no membership are stored for this patient, which reads as NON-PHIC.
    EXPECT_EQ(chart.lblPhilhealth[1]->text(), QStringLiteral(" NON-PHIC"));
    EXPECT_TRUE(chart.lblFinal[21]->isHidden());
    EXPECT_EQ(foundation::Patient().Kind(), QStringLiteral("I"));
}

// CurrentPatientDays: 0 until a header is loaded, then the calendar days from the admission or
// visit date to the server date as last read; another patient starts again at 0.
TEST_F(ChartHeader, PatientDaysCountCalendarDaysToTheServerDate)
{
    Patient(QStringLiteral("CH0005"), QStringLiteral("BANABA"), QStringLiteral("LIZA"));
    ErVisit(QStringLiteral("C90005B"), QStringLiteral("CH0005"));  // 05/10/2024 01:05:09 PM
    InPatient(QStringLiteral("C90006"), QStringLiteral("CH0005")); // 05/09/2024 10:15:00 PM
    // One minute past midnight tells calendar days from full days. From 05/10 01:05 PM it is under
    // 35 hours but 2 calendar days; from 05/09 10:15 PM it is under 50 hours but 3.
    foundation::G().ServerDateTime = QDateTime(QDate(2024, 5, 12), QTime(0, 1));
    EXPECT_EQ(foundation::Patient().Details().PatientDays, 0);
    {
        // The block destroys the first chart before the second one loads its visit.
        chart::frmFinal chart;
        Open(chart, QStringLiteral("CH0005"), QStringLiteral("C90005B"));
        EXPECT_EQ(foundation::Patient().Details().PatientDays, 2);
    }
    {
        chart::frmFinal chart;
        Open(chart, QStringLiteral("CH0005"), QStringLiteral("C90006"));
        EXPECT_EQ(foundation::Patient().Details().PatientDays, 3);
    }
    // Choosing a visit loads no header, so the count falls from 3 to 0 although the hospital
    // number stays the same.
    foundation::Patient().Choose(QStringLiteral("CH0005"), QStringLiteral("C90005B"));
    EXPECT_EQ(foundation::Patient().Details().PatientDays, 0);
    // A visit the header does not find counts no days.
    chart::frmFinal chart;
    Open(chart, QStringLiteral("NOPE"), QStringLiteral("C99999B"));
    EXPECT_EQ(foundation::Patient().Details().PatientDays, 0);
}

// With ERDoc1AttendingDR at 1 the first doctor box of a visit stays empty. The setting is stored
// before the chart is made, so the load finds it.
TEST_F(ChartHeader, DoctorBoxesOfAVisitFollowTheFirstDoctorSetting)
{
    Patient(QStringLiteral("CH0003"), QStringLiteral("NARRA"), QStringLiteral("LUZ"));
    ErVisit(QStringLiteral("C90003B"), QStringLiteral("CH0003"));
    Setting(QStringLiteral("ERDoc1AttendingDR"), QStringLiteral("1"));
    chart::frmFinal chart;
    Open(chart, QStringLiteral("CH0003"), QStringLiteral("C90003B"));
    EXPECT_TRUE(chart.txtDoctor1->text().isEmpty());
}

// A visit that is not found is no error: the name box holds a single blank, no message appears and
// the load counts as finished. Compare the failed load below.
TEST_F(ChartHeader, UnknownVisitKeepsTheBoxesAndStillFinishes)
{
    chart::frmFinal chart;
    Open(chart, QStringLiteral("NOPE"), QStringLiteral("C99999B"));
    EXPECT_EQ(chart.txtPatient->text(), QStringLiteral(" "));
    EXPECT_TRUE(chart.HeaderLoaded());
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(ChartHeader, FailedLoadShowsTheErrorBoxAndDisablesRequests)
{
    Patient(QStringLiteral("CH0004"), QStringLiteral("YAKAL"), QStringLiteral("PIA"));
    ErVisit(QStringLiteral("C90004B"), QStringLiteral("CH0004"));
    chart::frmFinal chart;
    chart.ShowPatient(QStringLiteral("CH0004"), QStringLiteral("C90004B"));
    // The connection goes after ShowPatient and before the load, so it is the load itself that
    // fails.
    db.Disconnect();
    chart.Timer1_Timer();
    // The number of messages is left open, as more than one step of the load may report the lost
    // connection.
    EXPECT_GE(box.Count(), 1);
    EXPECT_FALSE(chart.HeaderLoaded());
    EXPECT_FALSE(chart.fraCommonExams->isEnabled());
    EXPECT_FALSE(chart.cmdSave->isEnabled());
    EXPECT_FALSE(chart.cmdNextPatient[1]->isEnabled());
    EXPECT_FALSE(chart.requestStatus()->isEnabled());

    // The next load (F5) with the database back lets requests be made again.
    foundation::SetSharedConnection(&db.Conn());
    // Emptied so that the count below holds only the messages of the second load.
    box.Clear();
    // ShowPatient is not called again: the chart still knows its visit after the failure.
    chart.Timer1_Timer();
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(chart.HeaderLoaded());
    EXPECT_EQ(chart.txtPatient->text(), QStringLiteral("YAKAL, PIA SANTOS"));
    EXPECT_TRUE(chart.fraCommonExams->isEnabled());
    EXPECT_TRUE(chart.cmdSave->isEnabled());
    EXPECT_TRUE(chart.requestStatus()->isEnabled());
}

} // namespace
