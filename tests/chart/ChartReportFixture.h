/*
 * Prepares tests of charts that show reports: the shipped files are copied into the test
 * database's folder, that folder becomes the program folder, and a hook gathers each report shown.
 * Tests read file names and parameter values from that list. The hooks and report globals outlive
 * a test, so TearDown resets them before the base fixture goes.
 */
#pragma once

#include "ChartFixture.h"

#include "../shell/reports/ReportTestSupport.h"
#include "foundation/Globals.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "ui/MsgBox.h"

#include <QFileInfo>

// A chart fixture whose program folder holds the shipped report files; what the reports would
// show is collected in `shown` instead.
class ChartReportFixture : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        CopyShippedReports(db.Folder());
        foundation::SetProgramFolder(db.Folder());
        shell::ResetReportGlobals();
        auto& g = foundation::G();
        g.HospitalCompanyName = QStringLiteral("SAN ROQUE GENERAL HOSPITAL");
        g.HospitalAddress = QStringLiteral("12 Mabini St., Dagupan City");
        shell::SetShowReportHook([this](const shell::ShownReport& s) { shown.push_back(s); });
    }

    void TearDown() override
    {
        // The hook writes into this fixture's list and must not outlive it.
        shell::SetShowReportHook({});
        ui::SetModalHook({});
        shell::ResetReportGlobals();
        ChartFixture::TearDown();
    }

    static QVariantList Values(const reports::ReportBody& body)
    {
        QVariantList values;
        // A parameter without a value becomes an invalid QVariant, so positions still match the
        // report's parameter numbers.
        for (int i = 0; i < body.ParameterCount(); ++i)
            values << body.ParameterValue(i).value_or(QVariant());
        return values;
    }
    static QVariantList Values(const shell::ShownReport& s) { return Values(s.report->Main()); }
    static QString FileName(const shell::ShownReport& s) { return QFileInfo(s.report->File()).fileName(); }

    QList<shell::ShownReport> shown;
};
