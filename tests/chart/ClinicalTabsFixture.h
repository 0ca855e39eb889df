/*
 * Opens a chart on one ER visit at a fixed time and answers its dialogs, so that tests of the
 * clinical tabs run unattended. SetUp sets the clock and the modal hook before it stores the
 * patient and the visit. A test may queue users in signIns, then calls Open, and only after that
 * Vitals or Notes, which dereference the chart. Reading writes a row straight to the table, while
 * Table and Count read back what was stored.
 */
#pragma once

#include "ChartReportFixture.h"

#include "chart/clinical/NursesNotesTab.h"
#include "chart/clinical/VitalSignsTab.h"
#include "chart/frmFinal.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QTabWidget>

#include <deque>
#include <memory>

// A chart opened on an ER visit of a fixed day, with the sign-in played from `signIns` (a user
// id, or "" for a cancelled sign-in; N1001 once the list is used up) and reports caught in `shown`.
class ClinicalTabsFixture : public ChartReportFixture
{
protected:
    static inline const QString kVisit = QStringLiteral("CT0001B");
    static inline const QString kHosp = QStringLiteral("CT1001");
    static inline const QDateTime kNow = QDateTime(QDate(2024, 5, 12), QTime(20, 15, 30));

    void SetUp() override
    {
        ChartReportFixture::SetUp();
        db::SetFixedClock(kNow);
        // Answers a sign-in from the queue: a user id is accepted, and an empty one is stored and
        // rejected. Dialogs of other kinds are rejected.
        ui::SetModalHook([this](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                const QString user = signIns.empty() ? QStringLiteral("N1001") : signIns.front();
                if (!signIns.empty())
                    signIns.pop_front();
                ++signInsShown;
                foundation::G().ValidatedUserID = user;
                return int(user.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        Patient(kHosp, QStringLiteral("ROSALES"), QStringLiteral("ANA"));
        ErVisit(kVisit, kHosp);
    }

    void TearDown() override
    {
        // The chart goes first, while the hook, the clock and the base fixture's database are
        // still in place.
        chart.reset();
        ui::SetModalHook({});
        db::SetFixedClock({});
        ChartReportFixture::TearDown();
    }

    chart::frmFinal& Open(const QString& idNum = kVisit, const QString& hosp = kHosp)
    {
        // A second call destroys the earlier chart, so references from an earlier Open, Vitals or
        // Notes must not be used afterwards.
        chart = std::make_unique<chart::frmFinal>();
        chart->ShowPatient(hosp, idNum);
        chart->Timer1_Timer();
        chart->show();
        return *chart;
    }

    chart::VitalSignsTab& Vitals() { return *chart->vitalSigns(); }
    chart::NursesNotesTab& Notes() { return *chart->nursesNotes(); }

    void Reading(const QString& bp, const QString& user, const QDateTime& taken = QDateTime(QDate(2024, 5, 11),
                                                                                             QTime(9, 0)))
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IDNUM, TRANSDATE, BP, TEMPERATURE, PULSERATE, "
                               "RESPRATE, NInitial, O2Sat, Protocol, ProcItemID, Status) "
                               "VALUES (?, ?, ?, '37.0', '80', '20', ?, '98', 'Every Hour', '2', 'DONE')"),
                {kVisit, taken, bp, user});
    }

    // The rows of a statement, each its cells joined by "|".
    QStringList Table(const QString& sql)
    {
        const db::Recordset rs = db.Own().open(sql);
        QStringList out;
        for (const QVariantList& row : rs.Rows()) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << v.toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    int Count(const QString& sql, const db::Params& params = {})
    {
        // value(0) gives a default when there is no row, so an empty result counts as 0.
        return db.Own().open(sql, params).Rows().value(0).value(0).toInt();
    }

    std::deque<QString> signIns;
    int signInsShown = 0;
    std::unique_ptr<chart::frmFinal> chart;
};
