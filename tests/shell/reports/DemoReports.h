#pragma once

#include "PrintedPage.h"
#include "ReportTestSupport.h"
#include "foundation/Globals.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

// The demo hospital with the shipped report files in its program folder; every report shown is
// kept in `shown`, laid out.
class DemoReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        CopyShippedReports(db.Folder());
        foundation::SetProgramFolder(db.Folder());
        shell::ResetReportGlobals();
        shell::SetShowReportHook([this](const shell::ShownReport& s) { shown.push_back(s); });
    }
    void TearDown() override
    {
        shell::SetShowReportHook({});
        shell::ResetReportGlobals();
        foundation::ResetGlobals();
    }

    // A report file of the program folder opened with the values and shown: its pages as read.
    QStringList Print(const QString& file, const QVariantList& values)
    {
        shown.clear();
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + file, values);
        shell::ShowReport(false, file, false, false, 125);
        return shown.isEmpty() ? QStringList() : PrintedLines(*shown.last().document);
    }

    TestDb db{TestDb::Content::Demo};
    QList<shell::ShownReport> shown;
};
