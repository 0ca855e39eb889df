#pragma once

#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "foundation/CurrentPatient.h"
#include "registration/PatientListState.h"
#include "registration/RegisterWindows.h"
#include "shell/WindowContracts.h"
#include "suite/components/PatientSearchComponent.h"
#include "support/Rows.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"

#include <QAction>
#include <QDateTime>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <gtest/gtest.h>
#include <memory>

// The main window as the patient list drives it: its entries are actions of the "&Inquiry" menu.
class FakeMainWindow : public QMainWindow, public shell::IMainWindowEntries
{
public:
    FakeMainWindow()
        : inquiry(new QMenu(this))
    {
        setCentralWidget(new QMdiArea(this));
        inquiry->setObjectName(QStringLiteral("mnuInquiry"));
        for (const QString& name : registration::MainWindowEntriesUsed()) {
            QAction* action = inquiry->addAction(name);
            action->setObjectName(name);
            action->setEnabled(false);
        }
        Named("mnuTagOR")->setVisible(false);
        Named("mnuReprintLab")->setVisible(false);
        Named("Toolbar1_3")->setVisible(false);
    }

    QAction* Named(const char* name) const { return inquiry->findChild<QAction*>(QLatin1String(name)); }

    void SetEntryEnabled(const QString& name, bool on) override { Named(name)->setEnabled(on); }
    void SetEntryVisible(const QString& name, bool on) override { Named(name)->setVisible(on); }
    bool IsEntryVisible(const QString& name) const override { return Named(name)->isVisible(); }
    void SetEntryText(const QString& name, const QString& text) override { Named(name)->setText(text); }
    void PopUpInquiryMenu(const QPoint& globalPos) override { inquiry->popup(globalPos); }
    void AddChildWindow(QWidget* window) override
    {
        findChild<QMdiArea*>()->addSubWindow(window)->setAttribute(Qt::WA_DeleteOnClose);
    }
    void HideProgress() override { ++progressHidden; }

    QMenu* inquiry;
    int progressHidden = 0;

private:
    QAction* Named(const QString& name) const
    {
        QAction* action = inquiry->findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name.toStdString();
        return action;
    }
};

// A fresh database at a fixed moment, the patient-search component, and helpers for the visits
// the ER patient list shows.
class PatientListFixture : public ::testing::Test
{
protected:
    static QDateTime Now() { return QDateTime(QDate(2024, 5, 10), QTime(14, 0, 0)); }

    void SetUp() override
    {
        db::SetFixedClock(Now());
        registration::ResetListState();
        foundation::Parameters().LoadParameters();
        m_search = suite::CreatePatientSearchComponent();
        auto* search = dynamic_cast<components::clsPatientSearch*>(m_search.get());
        ASSERT_NE(search, nullptr);
        search->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(search);
    }

    void TearDown() override
    {
        components::SetPatientSearch(nullptr);
        registration::ResetListState();
    }

    void Setting(const QString& key, const QString& value)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        foundation::Parameters().LoadParameters();
    }

    void Patient(const QString& hosp, const QString& last, const QString& first, const QString& middle = QString())
    {
        rows::Patient(hosp, last, first)
            .Set(QStringLiteral("MiddleName"), middle.isNull() ? QVariant() : QVariant(middle))
            .Set(QStringLiteral("HouseStreet"), QStringLiteral("1 MAIN ST."))
            .Set(QStringLiteral("AccountNum"), hosp)
            .Insert(db.Conn());
    }

    // An ER visit; `account` empty = personal (the hospital number).
    void Visit(const QString& idNum,
               const QString& hosp,
               const QDateTime& admitted,
               const QDateTime& discharged = {},
               const QDateTime& billed = {},
               const QString& account = QString())
    {
        rows::Visit(idNum, hosp)
            .Set(QStringLiteral("AccountNum"), account.isEmpty() ? hosp : account)
            .Set(QStringLiteral("AdmDate"), admitted)
            .Set(QStringLiteral("DcrDate"), Nullable(discharged))
            .Set(QStringLiteral("BillingDate"), Nullable(billed))
            .Set(QStringLiteral("RecordStatus"), QStringLiteral(""))
            .Set(QStringLiteral("VisitType"), QStringLiteral("E"))
            .Set(QStringLiteral("UserID"), QStringLiteral("N1001"))
            .Insert(db.Conn());
        db.Exec(
            QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, DcrDate) VALUES (?, ?, ?, ?)"),
            {idNum, hosp, QStringLiteral("ER-") + idNum, Nullable(discharged)});
    }

    void Admission(const QString& idNum,
                   const QString& hosp,
                   const QDateTime& admitted,
                   const QString& room,
                   const QDateTime& discharged = {},
                   const QDateTime& billed = {})
    {
        rows::Admission(idNum, hosp)
            .Set(QStringLiteral("AccountNum"), hosp)
            .Set(QStringLiteral("AdmDate"), admitted)
            .Set(QStringLiteral("DcrDate"), Nullable(discharged))
            .Set(QStringLiteral("BillingDate"), Nullable(billed))
            .Set(QStringLiteral("RoomID"), room)
            .Set(QStringLiteral("UserID"), QStringLiteral("N1001"))
            .Insert(db.Conn());
    }

    void CashBasis(const QString& idNum, const QString& remark)
    {
        db.Exec(
            QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyER, CashBasisRemarks) VALUES (?, 0, ?)"),
            {idNum, remark});
    }

    void Cleared(const QString& idNum)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseDischargeNotice (IDNUM, RECORDSTATUS, ClearDate) "
                               "VALUES (?, 'F', ?)"),
                {idNum, Now().addSecs(-600)});
    }

    void PendingRequest(const QString& idNum, const QString& requestNum)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID) "
                               "VALUES (?, ?, 'LB', 'L001')"),
                {requestNum, idNum});
    }

    static QVariant Nullable(const QDateTime& at) { return at.isValid() ? QVariant(at) : QVariant(); }

    TestDb db;
    ScriptedMsgBox box;

private:
    std::unique_ptr<components::SiblingComponent> m_search;
};
