#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace ui {
class FlexGrid;
}

namespace chart {

// What the clinical summary sees of the chart: its patient.
class ISummaryChart
{
public:
    virtual ~ISummaryChart() = default;
    virtual QString ChartHospNum() const = 0;
    virtual QString ChartIdNum() const = 0;
};

class ClinicalWriter;

// The indent of a centred title line: 40 less half the text's length (halves to even), never
// below 0.
int TitleIndent(int length);

// The "&Clinical Summary" page: the patient's confinements, the summary document of one of
// them, and the summary report.
class ClinicalSummaryTab : public QWidget
{
    Q_OBJECT

public:
    ClinicalSummaryTab(ISummaryChart& chart, QWidget* parent);

    // Refresh: the personal information and the confinement list. Errors show the error box.
    void Refresh();
    // Another patient: empty list, labels and document.
    void Clear();
    // View: the summary of the grid's current confinement. The chart's patient is loaded back
    // into the patient search however it ends.
    void View();
    void Print();
    // The summary report of the chart's own visit ("Print Clinical Summary (Current Admission)").
    void PrintCurrentAdmission();
    QString SelectedSummaryIdNum() const { return m_selected; }

    ui::FlexGrid* mshflexClin;
    QGroupBox* fraClinSummary;
    QGroupBox* fraClinSummaryPxInfo;
    std::array<QLabel*, 19> lblClinHEad{};
    QTextEdit* rtbClinical;
    QPushButton* cmdClinical0;       // "&View"
    QPushButton* cmdClinicalOption0; // "Refresh"
    QPushButton* cmdClinicalOption1; // "Print"

private:
    void Get_ConfinementPeriods();
    void RowClick();
    void BuildDocument(ClinicalWriter& out);
    void PrintSummary(const QString& idNum);
    void LoadChartPatientBack();

    ISummaryChart& m_chart;
    QString m_selected;
};

} // namespace chart
