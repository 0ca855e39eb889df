#pragma once

// The demo shift with every report the program shows kept, page by page, for a test to read as the
// nurse reads it; the chart a test opened is closed at the end.
#include "DemoShift.h"
#include "registration/PatientListState.h"
#include "shell/reports/PrintedPage.h"
#include "shell/reports/ReportLoader.h"

#include <QList>
#include <QWidget>

namespace shelltest {

class DemoShiftPages : public DemoShift
{
protected:
    void SetUp() override
    {
        DemoShift::SetUp();
        shell::SetShowReportHook([this](const shell::ShownReport& s) { pages << s; });
    }
    void TearDown() override
    {
        shell::SetShowReportHook({});
        if (QWidget* open = registration::ListState().ChartWindow)
            delete open;
        registration::ListState().ChartWindow = nullptr;
        DemoShift::TearDown();
    }

    // The last page shown, as its reader reads it.
    QStringList LastPage() const { return pages.isEmpty() ? QStringList() : PrintedLines(*pages.last().document); }

    QList<shell::ShownReport> pages;
};

} // namespace shelltest
