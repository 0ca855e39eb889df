// One visit names one attending doctor. VILLANUEVA's visit has MONTEMAYOR as its first doctor and
// SALVADOR as its second: with the hospital making the first doctor the attending one and without,
// every form and list that names the visit's attending doctor prints the doctor the chart's header
// names, read on the page against the stored rows.
#include "foundation/clsParameters.h"
#include "shell/reports/DemoReports.h"
#include "shell/reports/WindowPrintValues.h"

#include <map>

namespace attending_doctor_pages {

const QString kVisit = QStringLiteral("240002B");

class AttendingDoctorPages : public DemoReports
{
protected:
    void FirstDoctorAttends(bool on)
    {
        db.Exec(QStringLiteral(
                    "UPDATE STATION..tbNurseSetup SET value = ?, status = '1' WHERE Field = 'ERDoc1AttendingDR'"),
                {on ? QStringLiteral("1") : QStringLiteral("0")});
        foundation::Parameters().LoadParameters();
    }

    // The visit's first (or second) doctor as the doctor file holds him, as a page names a doctor.
    QString Doctor(const char* column)
    {
        const db::Recordset rs =
            db.Own().open(QStringLiteral("SELECT d.LastName, d.FirstName, d.MiddleName FROM "
                                         "PATIENT_DATA..tbOutPatient o JOIN BUILD_FILE..tbCoDoctor d "
                                         "ON d.DoctorID = o.") +
                              QLatin1String(column) + QStringLiteral(" WHERE o.IDNum = ?"),
                          {kVisit});
        if (rs.IsEmpty())
            return {};
        return QStringLiteral("DR. ") + rs.Text(0).trimmed() + QStringLiteral(", ") + rs.Text(1).trimmed() + u' ' +
               rs.Text(2).trimmed();
    }

    // The page just shown, against the print tables' stored rows: one line for each value misread.
    QString Misread()
    {
        return shown.isEmpty() ? QStringLiteral("nothing shown")
                               : window_prints::MisreadValues(*shown.last().document, db.Conn());
    }
};

// The forms of the visit, each by its caption of the attending doctor (the certificate's name
// stands over "Attending Physician,").
TEST_F(AttendingDoctorPages, EveryFormOfTheVisitNamesTheDoctorTheChartNamesAttending)
{
    const QString first = Doctor("DoctorID1");
    const QString second = Doctor("DoctorID2");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    ASSERT_NE(first, second) << "the visit needs two different doctors";
    const QString hospNum = QStringLiteral("10002");
    const struct
    {
        const char* file;
        QVariantList values;
        const char* caption;
    } forms[] = {
        {"CertificateOutPatient.rpt", {kVisit}, nullptr},
        {"BurnAssessmentAdult.rpt", {kVisit, QString()}, "Attending doctor:"},
        {"BurnAssessmentPedia.rpt", {kVisit, QString()}, "Attending doctor:"},
        {"BurnChart.rpt", {kVisit, QString()}, "Attending doctor:"},
        {"AcknowledgementForm.rpt", {kVisit, QString()}, "Attending doctor:"},
        {"AuthorizationForm.rpt", {kVisit, QString()}, "Attending doctor:"},
        {"ClinicalHistory.RPT", {kVisit, QString()}, "Attending doctor:"},
        {"ConsultationSheet.rpt", {kVisit, QString()}, "Attending doctor:"},
        {"RulesAndRegulations.rpt", {kVisit, QString()}, "Attending doctor:"},
        {"CSFComplete.rpt", {kVisit, QString(), QString()}, "Attending doctor:"},
        {"WristbandER.RPT", {hospNum, kVisit, QString()}, "Dr.:"},
        {"ConsentToSpecialTreatmentProcedure.rpt", {kVisit, QStringLiteral("WOUND DEBRIDEMENT")}, "Attending:"},
        {"MinorProcedureDataSheet.rpt", {kVisit}, "Attending:"},
    };
    for (const bool firstAttends : {true, false}) { // the demo's own setting last
        SCOPED_TRACE(firstAttends ? "the first doctor attends" : "the second doctor attends");
        FirstDoctorAttends(firstAttends);
        const QString attending = firstAttends ? first : second;
        for (const auto& form : forms) {
            SCOPED_TRACE(form.file);
            const QStringList page = Print(QLatin1String(form.file), form.values);
            ASSERT_FALSE(page.isEmpty());
            QString printed;
            if (form.caption) {
                printed = printed::ValuesAfter(*shown.last().document, QLatin1String(form.caption)).value(0);
            } else {
                const auto over = std::find_if(page.begin(), page.end(), [](const QString& line) {
                    return line.startsWith(QStringLiteral("Attending Physician,"));
                });
                printed = over == page.begin() || over == page.end() ? QString() : *(over - 1);
            }
            EXPECT_EQ(printed.simplified().toStdString(), attending.toStdString()) << page.join(u'|').toStdString();
            EXPECT_EQ(Misread().toStdString(), "");
        }
    }
}

// The lists of a period name the visit's attending doctor on its line under "Attending Doctor"; the
// doctors' census puts the visit under each of its doctors, the attending one as such.
TEST_F(AttendingDoctorPages, TheListsNameTheVisitsAttendingDoctor)
{
    const QString first = Doctor("DoctorID1");
    const QString second = Doctor("DoctorID2");
    ASSERT_NE(first, second);
    const QDate day = db.DemoDay();
    const QVariantList period{day.addDays(-1), day.addDays(1), QStringLiteral("NURSE")};
    // The lists whose column is the attending doctor's (a list's "Doctor" names the visit's first).
    const struct
    {
        const char* file;
        QVariantList values;
    } lists[] = {
        {"ER_Census_Report_New.RPT", period},
        {"ERLogbookDetailedByService.RPT", period},
        {"DailyOPDLogbook.RPT", period},
    };
    for (const bool firstAttends : {true, false}) { // the demo's own setting last
        SCOPED_TRACE(firstAttends ? "the first doctor attends" : "the second doctor attends");
        FirstDoctorAttends(firstAttends);
        const QString attending = firstAttends ? first : second;
        const QString other = firstAttends ? second : first;
        for (const auto& list : lists) {
            SCOPED_TRACE(list.file);
            const QStringList page = Print(QLatin1String(list.file), list.values);
            // The visit's line: its cells from its number to the next visit's.
            static const QRegularExpression visit(QStringLiteral("^\\d{6}B$"));
            const qsizetype at = page.indexOf(kVisit);
            ASSERT_GE(at, 0) << page.join(u'|').toStdString();
            QStringList cells;
            for (qsizetype i = at; i < page.size() && (i == at || !visit.match(page.at(i)).hasMatch()); ++i)
                cells << page.at(i);
            const QString line = cells.join(u' ');
            EXPECT_TRUE(line.contains(attending.section(u',', 0, 0))) << line.toStdString();
            EXPECT_FALSE(line.contains(other.section(u',', 0, 0))) << line.toStdString();
            EXPECT_EQ(Misread().toStdString(), "");
        }

        // The doctors' census: the visit's line under each doctor, with his role.
        const QStringList census = Print(QStringLiteral("ReportDoctor.RPT"), period);
        std::map<QString, QString> roles; // doctor: role of the visit's line under him
        QString doctor;
        for (qsizetype i = 0; i < census.size(); ++i) {
            if (census.at(i).startsWith(QStringLiteral("DR. ")))
                doctor = census.at(i).trimmed();
            if (census.at(i).trimmed() != kVisit)
                continue;
            for (qsizetype j = i + 1; j < census.size() && j < i + 6; ++j)
                if (census.at(j) == u"ATTENDING" || census.at(j) == u"CO-MANAGING") {
                    roles[doctor] = census.at(j);
                    break;
                }
        }
        EXPECT_EQ(roles,
                  (std::map<QString, QString>{{attending, QStringLiteral("ATTENDING")},
                                              {other, QStringLiteral("CO-MANAGING")}}))
            << census.join(u'|').toStdString();
        EXPECT_EQ(Misread().toStdString(), "");
    }
}

} // namespace attending_doctor_pages
