#pragma once

#include "chart/results/ResultLists.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

// The colour of a laboratory list row by its section name (trimmed, letter case counts);
// none for a section outside the table.
std::optional<QColor> LabSectionColour(const QString& sectionName);

// The tabular layout of a visit's laboratory results: exams grouped under their sections down
// the side, one column per day across, the normal values beside each exam and its exam id in
// the last, hidden column.
class clsLaboratoryTabularFormat
{
public:
    QString LabExamID; // kept only
    QString AdmissionNumber;

    // Clears and fills the grid. Errors show the error box; the grid keeps what was written.
    void Load_Results(ui::FlexGrid& grid);
};

// The program-wide instance, made on first use; shut-down releases it.
clsLaboratoryTabularFormat& LabTabularFormat();

// Gives the laboratory result viewer the program's report loader and shower for its printout.
void InstallLabReportOutput();

// The laboratory page: the result list or the tabular layout, the viewer for one exam or a
// charge slip, the trend graph of an exam and the tabular and historical reports.
class LabResultPage : public QWidget
{
    Q_OBJECT

public:
    LabResultPage(const IResultsChart& chart, QWidget* parent);

    ui::FlexGrid* List() const { return m_list; }
    ui::FlexGrid* Tabular() const { return m_tabular; }
    QPushButton* ViewButton(int index) const { return m_view[static_cast<size_t>(index)]; }
    QPushButton* TabularButton() const { return m_tabularButton; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* RefreshButton() const { return m_refresh; }
    QString SelectedLabReference() const { return m_selectedReference; }

    bool Load();
    // Another patient: empty lists, the list shown, no reference kept.
    void Clear();

    void List_Click();
    void View_Click(int index);
    void Tabular_Click();
    void TabularList_Click();
    void Print_Click();

signals:
    void RefreshRequested();

private:
    QVariantList TabularParameters() const;

    const IResultsChart& m_chart;
    ui::FlexGrid* m_list = nullptr;
    ui::FlexGrid* m_tabular = nullptr;
    std::array<QPushButton*, 2> m_view{};
    QPushButton* m_tabularButton = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_refresh = nullptr;
    QString m_selectedReference;
};

} // namespace chart
