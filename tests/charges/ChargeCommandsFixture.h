/*
 * Scripts the dialogs that a charge command opens, and gives tests short helpers to change
 * settings, query the database and click the list of entered charges. SetUp registers a handler
 * per dialog name; each handler reads the signers, supervisors or doctor members when its dialog
 * appears, so a test sets them before it runs the command. Both sign-in dialogs share Sign, which
 * uses up one script entry per dialog. Shown reports collect in a list through a hook that
 * TearDown removes.
 */
#pragma once

// The charge window on the demo hospital with the program's patient search, the sign-ins typed
// into the real dialogs from a script, the requesting doctor typed, and every shown report kept.
#include "ChargeFixture.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "components/PatientSearch.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/db/procs/AccessProcedures.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <deque>
#include <map>

namespace chargecommands {

using namespace charges;
using foundation::G;

// The access codes of the demo nurses in these tests. N1001 holds rights 22 and 29, N1002 and
// N1003 neither.
const std::map<QString, QString> kCodes{{QStringLiteral("N1001"), QStringLiteral("maricel-1")},
                                        {QStringLiteral("N1002"), QStringLiteral("joel-2")},
                                        {QStringLiteral("N1003"), QStringLiteral("liza-3")}};

class ChargeCommands : public ChargeFixture
{
public:
    // The cases of the tables below set these.
    using ChargeFixture::box;
    using ChargeFixture::db;

protected:
    void SetUp() override
    {
        ChargeFixture::SetUp();
        auto* search = dynamic_cast<components::clsPatientSearch*>(patientSearch.get());
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
        // The codes stored here come from the same map that Sign types from, so a listed signer's
        // code matches.
        for (const auto& [id, code] : kCodes)
            suite::SetEmployeeAccessCode(db.Conn(), id, code, suite::HashCost::Minimal);
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
        shell::SetShowReportHook([this](const shell::ShownReport& r) { reports << r; });
        // The sign-ins take the next signer of the script ("" presses Esc), typed as a nurse does.
        dialogs["frmTransaction_UserValidation"] = [this](QDialog* d) { Sign(d, signers); };
        dialogs["frmSupervisorAccessCode"] = [this](QDialog* d) { Sign(d, supervisors); };
        dialogs["frmRequestingDoctor"] = [this](QDialog* d) {
            auto& prompt = static_cast<chart::frmRequestingDoctor&>(*d);
            if (doctor.isEmpty()) { // the prompt's window closed without OK
                prompt.close();
                return;
            }
            // keyClicks inserts at the cursor, so text already in the field would otherwise be
            // mixed with the typed doctor.
            prompt.txtRequestingDoctor_1->clear();
            QTest::keyClicks(prompt.txtRequestingDoctor_1, doctor);
            QTest::keyClick(prompt.txtRequestingDoctor_1, Qt::Key_Return);
            QTest::keyClick(prompt.cmdOk, Qt::Key_Space);
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must not outlive the test.
        shell::SetShowReportHook({});
        foundation::SetProgramFolder(QString());
        ChargeFixture::TearDown();
        // SetPatientSearch was given a raw pointer to the object that patientSearch holds, so it
        // is cleared before that member is destroyed.
        components::SetPatientSearch(nullptr);
    }

    // Takes the script by reference and removes the entry it uses. An exhausted script acts like
    // an empty entry: with the default single signer N1001, a second sign-in gets Esc.
    static void Sign(QDialog* d, std::deque<QString>& script)
    {
        const QString id = script.empty() ? QString() : script.front();
        if (!script.empty())
            script.pop_front();
        if (id.isEmpty()) {
            QTest::keyClick(d, Qt::Key_Escape);
            return;
        }
        // The reason is typed only where the dialog has the field and shows it.
        if (auto* reason = d->findChild<QPlainTextEdit*>(QStringLiteral("txtRemarks")); reason && reason->isVisible())
            QTest::keyClicks(reason, QStringLiteral("WRONG ENTRY"));
        auto* user = d->findChild<QLineEdit*>(QStringLiteral("txtUserID"));
        auto* code = d->findChild<QLineEdit*>(QStringLiteral("txtAccessCode"));
        QTest::keyClicks(user, id);
        // An id outside kCodes is still typed, with "no-code" as its access code.
        const auto known = kCodes.find(id);
        QTest::keyClicks(code, known == kCodes.end() ? QStringLiteral("no-code") : known->second);
        QTest::keyClick(code, Qt::Key_Return);
    }

public:
    void Hospital(const char* column, const QVariant& value)
    {
        // A placeholder can bind only a value, so the column name is joined into the SQL. Without
        // a WHERE clause the update reaches every row.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ") + QLatin1String(column) +
                    QStringLiteral(" = ?"),
                {value});
    }
    void Nursing(const char* column, const QVariant& value)
    {
        db.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ") + QLatin1String(column) + QStringLiteral(" = ?"),
                {value});
    }
    void SetSetting(const QString& key, const QString& value = QStringLiteral("1"))
    {
        // Deleting first leaves one row per key: setting a key to "1" and then "0" keeps only "0".
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {key});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        // The rows alone are not enough here; the program's parameters are loaded again after the
        // change.
        foundation::Parameters().LoadParameters();
    }

    int Count(const QString& sql, const db::Params& params = {})
    {
        return db.Own().open(sql, params).Value(0).toInt();
    }
    QString One(const QString& sql, const db::Params& params = {})
    {
        // Cells are joined with a bar, so values 5920 and 1 read "5920|1"; a NULL becomes an empty
        // cell.
        const db::Recordset rs = db.Own().open(sql, params);
        QStringList cells;
        for (int c = 0; c < rs.FieldCount(); ++c)
            cells << rs.Value(c).toString();
        return cells.join(u'|');
    }
    int Charges(const QString& idNum)
    {
        // Adds the rows of both tables: one billing row and one stock card row give 2.
        return Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IdNum = ?"), {idNum}) +
               Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = ?"), {idNum});
    }

    // Two lines of the company HMO patient's ER visit: a procedure and a medicine.
    void TwoLines()
    {
        Line("ER", "5920", "1");
        Line("PH", "M001", "2");
        // A failed ASSERT_EQ leaves only this helper; the calling test runs on unless it checks
        // for the failure.
        ASSERT_EQ(Grid().Rows(), 4) << box.Texts().join(u'|').toStdString();
    }

    // The row of the list of charges entered that holds the item.
    int ListRow(const QString& item)
    {
        // Starts below the heading row and returns the first match. A row whose column 4 reads
        // "-2" is passed over even if its item matches, and -1 means no row was found.
        ui::FlexGrid& list = *window->mshflexList;
        for (int r = 1; r < list.Rows(); ++r)
            if (list.TextMatrix(r, 2).trimmed() == item && !list.TextMatrix(r, 4).startsWith(u'-'))
                return r;
        return -1;
    }
    void ClickList(int row, int col)
    {
        ui::FlexGrid& list = *window->mshflexList;
        // The row is scrolled into view first, because the click goes to a viewport position taken
        // from the cell's rectangle.
        static_cast<QAbstractItemView&>(list).scrollTo(list.model()->index(row, col));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellRect(row, col).center());
    }

    decltype(suite::CreatePatientSearchComponent()) patientSearch = suite::CreatePatientSearchComponent();
    std::deque<QString> signers{QStringLiteral("N1001")};
    // Empty by default, so a supervisor prompt is cancelled unless the test adds an id.
    std::deque<QString> supervisors;
    QString doctor = QStringLiteral("D0101");
    QList<shell::ShownReport> reports;
};

} // namespace chargecommands
