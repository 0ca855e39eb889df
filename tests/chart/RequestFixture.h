#pragma once

#include "TestCodeSearch.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/SendRequestsTab.h"
#include "chart/frmFinal.h"
#include "chart/orders/frmRTfile.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/clsParameters.h"
#include "support/Find.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

// The chart of a visit as the request windows see it: its visit and room boxes set, without a
// header load.
class ChartOnVisit : public chart::frmFinal
{
public:
    ChartOnVisit(const QString& idNum, const QString& room)
    {
        txtID->setText(idNum);
        txtRoom->setText(room);
    }

    // Opens the department's picker ("PA", "NE") the way the department list does.
    void OpenPicker(const QString& department)
    {
        chart::ExamPicker* picker = sendRequests()->Picker(department);
        picker->Open(department, chart::ChartExamPatient(txtID->text(), txtRoom->text(), VAPatient));
    }
};

// The demo database, the suite's code search, fresh program-wide values, and a hook that plays
// the modal windows: each test says what to do with them (closed by default).
class RequestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        foundation::ResetLookupValues();
        chart::ResetRequests();
        codeSearch.emplace(db.Conn());
        ui::SetModalHook([this](QDialog* dialog) {
            ++modalsShown;
            if (modal)
                return modal(dialog);
            return int(QDialog::Rejected);
        });
        foundation::Parameters().LoadParameters();
        foundation::G().ServerDateTime = QDateTime::currentDateTime();
    }

    void TearDown() override
    {
        ui::SetModalHook({});
        codeSearch.reset();
        foundation::ResetGlobals();
        foundation::ResetLookupValues();
        chart::ResetRequests();
    }

    void Setting(const QString& key, const QString& value)
    {
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {key});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        foundation::Parameters().LoadParameters();
    }

    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    std::optional<TestCodeSearch> codeSearch;
    std::function<int(QDialog*)> modal;
    int modalsShown = 0;
};
