#pragma once

#include "chart/clinical/NursingSheets.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDateTime>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <gtest/gtest.h>

// A fresh database, a fixed server clock, chart header boxes of an ER visit, and a hook that
// plays the modal windows: the transaction sign-in answers from `signIns` (a user id, or "" for
// a cancelled sign-in; N1001 once the list is used up), other windows go to `onModal`.
class NursingSheetFixture : public ::testing::Test
{
protected:
    static constexpr const char* kVisit = "S45001B";
    static constexpr const char* kHosp = "SH4501";

    void SetUp() override
    {
        foundation::ResetGlobals();
        foundation::Parameters().LoadParameters();
        db::SetFixedClock(QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9)));
        ui::SetModalHook([this](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                ++signInsShown;
                const QString user = signIns.empty() ? QStringLiteral("N1001") : signIns.front();
                if (!signIns.empty())
                    signIns.pop_front();
                foundation::G().ValidatedUserID = user;
                foundation::G().ValidatedUserName = user.isEmpty() ? QString() : QStringLiteral("DALISAY, MARICEL");
                return int(user.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
            }
            ++othersShown;
            return onModal ? onModal(dialog) : int(QDialog::Rejected);
        });
        for (QLineEdit** edit : {&txtID, &txtPno, &txtHt, &txtWt, &txtAdiet})
            *edit = new QLineEdit(&holder);
        txtID->setText(QString::fromLatin1(kVisit));
        txtPno->setText(QString::fromLatin1(kHosp));
    }

    void TearDown() override
    {
        ui::SetModalHook({});
        db::SetFixedClock(QDateTime());
        foundation::ResetGlobals();
        foundation::Parameters().LoadParameters();
    }

    chart::ChartHeaderBoxes Boxes() const { return {txtID, txtPno, txtHt, txtWt, txtAdiet}; }

    void Setting(const QString& key, const QString& value)
    {
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {key});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        foundation::Parameters().LoadParameters();
    }

    // The first column of the first row as text; "<none>" when there is no row.
    QString Value(const QString& sql, const db::Params& params = {})
    {
        const db::Recordset rs = db.Own().open(sql, params);
        return rs.Eof() ? QStringLiteral("<none>") : rs.Text(0);
    }

    int Count(const QString& sql, const db::Params& params = {}) { return Value(sql, params).toInt(); }

    // The activity-log rows of a visit: "user|station|remark", oldest first.
    QStringList LogRows(const QString& idNum)
    {
        db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT UserID, StationID, Remarks FROM STATION..tbStationLogs WHERE Idnum = ? "
                           "ORDER BY LogID"),
            {idNum});
        QStringList rows;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            rows << rs.Text(0) + u'|' + rs.Text(1) + u'|' + rs.Text(2);
        return rows;
    }

    // Makes every statement of that kind on the table fail, as a refused write would. STATION is
    // the main file of the embedded database.
    void FailOn(const QString& schema, const QString& when, const QString& table)
    {
        db.Exec(QStringLiteral("CREATE TRIGGER ") + schema + QStringLiteral(".fail_sheet BEFORE ") + when +
                QStringLiteral(" ON ") + table + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'write refused'); END"));
    }

    TestDb db;
    ScriptedMsgBox box;
    QWidget holder;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtPno = nullptr;
    QLineEdit* txtHt = nullptr;
    QLineEdit* txtWt = nullptr;
    QLineEdit* txtAdiet = nullptr;
    std::deque<QString> signIns;
    int signInsShown = 0;
    int othersShown = 0;
    std::function<int(QDialog*)> onModal;
};
