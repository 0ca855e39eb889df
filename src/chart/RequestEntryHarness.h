#pragma once

#include "chart/RequestEntry.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace chart {

class ExamPicker;

// A stand-in of the chart's send tab for exam request entry: the header of one visit, the order
// grid and the hidden profile grid, and one button per department that opens the request window.
// The chart's send tab takes its place; until then it lets the request windows be driven whole.
class RequestEntryHarness : public QDialog, public IOrderChart
{
    Q_OBJECT

public:
    explicit RequestEntryHarness(const QString& idNum, const QString& room, QWidget* parent = nullptr);

    QString ChartVisitNumber() const override;
    QString ChartTitle() const override;
    void SetChartTitle(const QString& title) override;
    QString ChartRoom() const override;
    ui::FlexGrid& OrderGrid() override { return *mshflexOrders; }
    ui::FlexGrid& ProfileGrid() override { return *mshflexProfileList; }
    foundation::ILabExamList* LabExamList() override { return nullptr; }

    // Opens the request window of the department ("LB", "XR", "US", "CT" or another code).
    void OpenRequest(const QString& department);
    // Opens the pulmonary ("PA") or neurology ("NE") picker on the order grid.
    void OpenPicker(const QString& department);

    QLineEdit* txtID;
    QLineEdit* txtRoom;
    ui::FlexGrid* mshflexOrders;
    ui::FlexGrid* mshflexProfileList;
    QPushButton* cmdLaboratory;
    QPushButton* cmdXray;
    QPushButton* cmdUltrasound;
    QPushButton* cmdCT;
    QComboBox* cboOthers;
    QPushButton* cmdOthers;
    QPushButton* cmdPulmonary;
    QPushButton* cmdNeurology;

private:
    ExamPicker* m_pulmonary = nullptr;
    ExamPicker* m_neurology = nullptr;
};

} // namespace chart
