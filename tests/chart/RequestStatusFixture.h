#pragma once

#include "chart/orders/RequestStatusTab.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "suite/components/NurseRequestComponent.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <memory>

// The request-status tab of one demo ER visit (10001 / 240001B): three open requests
// (R0000101 LB, R0001411 XR, R0001414 LB from station 3F), one processed (R0001412), one with
// its result (R0000102), one revoked, one clinical assessment line. The logged-in nurse N1003
// lacks the revoke right "2"; N1002 holds it.
class RequestStatusFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        foundation::SetLoggedInEmployee(QStringLiteral("N1003"), QStringLiteral("PANGANIBAN, LIZA CRUZ"));
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        ui::SetModalHook([this](QDialog* dialog) {
            ++m_signIns;
            if (auto* signIn = qobject_cast<foundation::frmTransaction_UserValidation*>(dialog))
                m_postOrCancel = signIn->PostOrCancel();
            foundation::G().ValidatedUserID = m_signIn;
            foundation::G().ValidationReason = m_signIn.isEmpty() ? QString() : m_reason;
            return int(m_signIn.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        });
        Setting("ERMultiRevokePending", false);
    }

    void TearDown() override
    {
        m_tab.reset();
        ui::SetModalHook({});
        shell::Siblings().NurseRequests.reset();
    }

    void Setting(const QString& key, bool on)
    {
        m_db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {key});
        m_db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                  {key, on ? QStringLiteral("1") : QStringLiteral("0")});
        foundation::Parameters().LoadParameters();
    }

    chart::RequestStatusTab& Tab()
    {
        if (!m_tab) {
            m_tab = std::make_unique<chart::RequestStatusTab>();
            m_tab->resize(860, 480);
            m_tab->show();
            QObject::connect(m_tab.get(), &chart::RequestStatusTab::Progress, [this](int) { ++m_progress; });
        }
        return *m_tab;
    }
    chart::RequestStatusTab& Loaded(const QString& idNum = QStringLiteral("240001B"))
    {
        chart::RequestStatusTab& tab = Tab();
        EXPECT_TRUE(tab.Load(QStringLiteral("10001"), idNum));
        m_progress = 0;
        m_box.Clear();
        return tab;
    }
    ui::FlexGrid& Grid(int index) { return *Find<ui::FlexGrid>(Tab(), QStringLiteral("mshflexProcessed_%1").arg(index)); }
    ui::FlexGrid& Pending() { return Grid(1); }

    // The rows' column `c`, top to bottom.
    static QStringList Column(const ui::FlexGrid& grid, int c)
    {
        QStringList cells;
        for (int r = 1; r < grid.Rows(); ++r)
            cells << grid.TextMatrix(r, c);
        return cells;
    }
    // The pending row of a request number; -1 when it is not listed.
    int RowOf(const QString& requestNumber)
    {
        ui::FlexGrid& grid = Pending();
        for (int r = 1; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, grid.Cols() - 1) == requestNumber)
                return r;
        }
        return -1;
    }
    QString Status(const QString& requestNumber)
    {
        return m_db.Conn()
            .open(QStringLiteral("SELECT COALESCE(RecordStatus, '') FROM STATION..tbNurseCommunicationFile "
                                 "WHERE RequestNum = ?"),
                  {requestNumber})
            .Value(0)
            .toString();
    }
    void Process(const QString& requestNumber)
    {
        m_db.Exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', ProcessBy = 'XR01', "
                                 "ProcessDate = '2026-03-01 09:15:00' WHERE RequestNum = ?"),
                  {requestNumber});
    }

    TestDb m_db{TestDb::Content::Demo};
    ScriptedMsgBox m_box; // fails the test on a box while a transaction is open
    std::unique_ptr<chart::RequestStatusTab> m_tab;
    QString m_signIn;
    QString m_reason = QStringLiteral("WRONG PATIENT");
    int m_signIns = 0;
    int m_postOrCancel = -1;
    int m_progress = 0; // progress reports since the last Loaded(): a reload reports
};
