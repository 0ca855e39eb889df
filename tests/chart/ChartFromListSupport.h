#pragma once

#include "chart/frmFinal.h"
#include "registration/PatientListState.h"
#include "registration/frmSearch.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/WindowRegistry.h"

#include <QTimer>
#include <QtTest/QTest>

// The patient list opened in the main window, the main window shown, as the nurse meets it.
inline registration::frmSearch* ListInMainWindow(QWidget& main)
{
    auto* list = qobject_cast<registration::frmSearch*>(ui::CreateWindow(QStringLiteral("frmSearch"), &main));
    main.show();
    return list;
}

// Enter on the visit's row of the patient list, as the nurse opens a chart; answers the chart
// that opened, with its header loaded.
inline chart::frmFinal* EnterOnVisit(registration::frmSearch& list, const QString& idNum)
{
    auto& grid = *Find<ui::FlexGrid>(list, "mshflexList");
    const int row = RowHolding(grid, idNum);
    EXPECT_GT(row, 0) << idNum.toStdString();
    grid.setFocus();
    grid.SetRow(row);
    QTest::keyClick(&grid, Qt::Key_Return);
    auto* chart = qobject_cast<chart::frmFinal*>(registration::ListState().ChartWindow.data());
    if (chart && chart->Timer1->isActive())
        chart->Timer1_Timer();
    return chart;
}
