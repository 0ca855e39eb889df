#pragma once

#include "chart/results/ResultLists.h"

#include <QObject>
#include <QString>

#include <array>

class QPushButton;
class QTabWidget;

namespace chart {

class DoctorResultPage;
class HeartResultPage;
class LabResultPage;
class NeuroResultPage;
class PTResultPage;
class RadiologyPage;

// The chart's results tab: the department tab strip and its nine pages. Each page loads its
// list the first time it is chosen for the chart's patient (its reload flag set, or the list
// still of another visit); Refresh reloads at any time. A reload flag is cleared only when
// its list loaded.
class ResultsTab : public QObject
{
    Q_OBJECT

public:
    enum Page
    {
        Xray = 0,
        Ultrasound,
        CT,
        Laboratory,
        Heart,
        Rehabilitation,
        Nuclear,
        Pulmonary,
        Neurology,
        PageCount
    };

    // `strip` is the chart's department tab strip with its nine empty pages; the radiology
    // pages take the Refresh and View buttons the chart made for them.
    ResultsTab(QTabWidget& strip, std::array<QPushButton*, 3> xray, std::array<QPushButton*, 3> ultrasound,
               std::array<QPushButton*, 3> ct, const IResultsChart& chart, QObject* parent);

    // The chart's main tab strip came to the results tab (the right to view results checked):
    // the X-ray list loads when it is due.
    void EnterResultsTab();
    // A department tab was chosen.
    void tabSSTab2_Click(int tab);
    // The chart now shows another visit: every page empties.
    void Clear();
    // Loads one page's list now (Refresh); true when it loaded.
    bool Reload(Page page);
    // The pulmonary print layout, applied by the chart each time it is activated.
    void ApplyPulmoPrintLayout();

    QTabWidget& Strip() const { return m_strip; }
    RadiologyPage* Radiology(int page) const { return m_radiology[static_cast<size_t>(page)]; }
    LabResultPage* Lab() const { return m_lab; }
    HeartResultPage* HeartPage() const { return m_heart; }
    PTResultPage* PTPage() const { return m_pt; }
    DoctorResultPage* NuclearPage() const { return m_nuclear; }
    DoctorResultPage* PulmoPage() const { return m_pulmo; }
    NeuroResultPage* NeuroPage() const { return m_neuro; }

private:
    bool Due(Page page) const;
    void LoadWhenDue(Page page);

    QTabWidget& m_strip;
    const IResultsChart& m_chart;
    std::array<RadiologyPage*, 3> m_radiology{};
    LabResultPage* m_lab = nullptr;
    HeartResultPage* m_heart = nullptr;
    PTResultPage* m_pt = nullptr;
    DoctorResultPage* m_nuclear = nullptr;
    DoctorResultPage* m_pulmo = nullptr;
    NeuroResultPage* m_neuro = nullptr;
    // The visit each page's list was loaded for.
    std::array<QString, PageCount> m_loadedFor;
};

} // namespace chart
