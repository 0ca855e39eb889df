/*
 * Fills the strip of result tabs with their pages and decides when a page has to read its records
 * again. A page is due when its stale flag in the current patient's details is set, or when the
 * visit it was last loaded for is not the one the chart shows now. Entering the results tab asks
 * this for the X-ray page, and picking another tab asks it for that tab's page. Reload serves both
 * this check and the pages' refresh signals, and remembers the visit only after a successful load.
 */
#include "chart/results/ResultsTab.h"

#include "chart/results/HeartResults.h"
#include "chart/results/LabResults.h"
#include "chart/results/OtherResults.h"
#include "chart/results/RadiologyResults.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace chart {

namespace {

// Gives a pointer to the member that holds a page's stale flag, so one routine can test and reset
// the flag of whichever page it is given. The table is indexed by the page's value: its order must
// follow the Page enum, and PageCount has no entry.
bool foundation::PatientDetails::*StaleFlag(ResultsTab::Page page)
{
    using D = foundation::PatientDetails;
    static constexpr bool D::*flags[] = {&D::XrayResultsStale,   &D::UltrasoundResultsStale, &D::CTResultsStale,
                                         &D::LabResultsStale,    &D::HeartResultsStale,      &D::PTResultsStale,
                                         &D::NuclearResultsStale, &D::PulmoResultsStale,     &D::NeuroResultsStale};
    return flags[page];
}

// Puts a page into the tab's existing widget, reusing that widget's layout if it has one, since a
// widget can hold only one. Adding the page makes the tab's widget its parent, which then deletes
// it. The tab must already exist in the strip.
template <typename PageWidget>
PageWidget* Place(QTabWidget& strip, int tab, PageWidget* page)
{
    QWidget* holder = strip.widget(tab);
    auto* layout = holder->layout() ? holder->layout() : new QVBoxLayout(holder);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(page);
    page->show(); // at once when the strip is built on a chart already shown
    return page;
}

} // namespace

ResultsTab::ResultsTab(QTabWidget& strip, std::array<QPushButton*, 3> xray, std::array<QPushButton*, 3> ultrasound,
                       std::array<QPushButton*, 3> ct, const IResultsChart& chart, QObject* parent)
    : QObject(parent)
    , m_strip(strip)
    , m_chart(chart)
{
    // The loop index is at once the tab, the RadiologyPage::Kind and the Page, so the buttons must
    // stay in the order X-ray 0, ultrasound 1, CT 2.
    const std::array<std::array<QPushButton*, 3>, 3> buttons{xray, ultrasound, ct};
    for (int i = 0; i < 3; ++i) {
        auto* page = Place(strip, i,
                           new RadiologyPage(static_cast<RadiologyPage::Kind>(i), buttons[static_cast<size_t>(i)], chart,
                                             strip.widget(i)));
        m_radiology[static_cast<size_t>(i)] = page;
        // A refresh goes straight to Reload: it loads even when the page is not due, and leaves
        // the stale flag as it is.
        connect(page, &RadiologyPage::RefreshRequested, this, [this, i] { Reload(static_cast<Page>(i)); });
    }
    m_lab = Place(strip, Laboratory, new LabResultPage(chart, strip.widget(Laboratory)));
    m_heart = Place(strip, Heart, new HeartResultPage(chart, strip.widget(Heart)));
    m_pt = Place(strip, Rehabilitation, new PTResultPage(chart, strip.widget(Rehabilitation)));
    m_nuclear = Place(strip, Nuclear, new DoctorResultPage(DoctorResultPage::Nuclear, chart, strip.widget(Nuclear)));
    m_pulmo = Place(strip, Pulmonary, new DoctorResultPage(DoctorResultPage::Pulmonary, chart, strip.widget(Pulmonary)));
    m_neuro = Place(strip, Neurology, new NeuroResultPage(chart, strip.widget(Neurology)));
    connect(m_lab, &LabResultPage::RefreshRequested, this, [this] { Reload(Laboratory); });
    connect(m_heart, &HeartResultPage::RefreshRequested, this, [this] { Reload(Heart); });
    connect(m_nuclear, &DoctorResultPage::RefreshRequested, this, [this] { Reload(Nuclear); });
    connect(m_pulmo, &DoctorResultPage::RefreshRequested, this, [this] { Reload(Pulmonary); });
    connect(m_neuro, &NeuroResultPage::RefreshRequested, this, [this] { Reload(Neurology); });
    // Connected last, so that a tab change finds every page pointer set.
    connect(&strip, &QTabWidget::currentChanged, this, &ResultsTab::tabSSTab2_Click);
}

bool ResultsTab::Due(Page page) const
{
    // With a page loaded for visit 1001, a chart now showing 1002 makes it due even if its flag is
    // not set. The visit is read from the chart on each call, so no notice of a patient change is
    // needed.
    return foundation::Patient().Details().*StaleFlag(page) ||
           m_loadedFor[static_cast<size_t>(page)] != m_chart.ResultsPatientNow().visit;
}

bool ResultsTab::Reload(Page page)
{
    bool loaded = false;
    switch (page) {
    // The values are emptied before the load, so they stay empty if it fails. The ultrasound and
    // CT lists are not reloaded here.
    case Xray:
        // The X-ray load empties the detail values of all three radiology pages.
        for (RadiologyPage* p : m_radiology)
            p->ClearValues();
        loaded = m_radiology[0]->Load();
        break;
    case Ultrasound:
    case CT:
        loaded = m_radiology[static_cast<size_t>(page)]->Load();
        break;
    case Laboratory:
        loaded = m_lab->Load();
        break;
    case Heart:
        loaded = m_heart->Load();
        break;
    case Rehabilitation:
        loaded = m_pt->Load();
        break;
    case Nuclear:
        loaded = m_nuclear->Load();
        break;
    case Pulmonary:
        loaded = m_pulmo->Load();
        break;
    case Neurology:
        loaded = m_neuro->Load();
        break;
    case PageCount:
        break;
    }
    // A failed load keeps the earlier visit on record, so a page that was due for a new visit
    // stays due and is tried again.
    if (loaded)
        m_loadedFor[static_cast<size_t>(page)] = m_chart.ResultsPatientNow().visit;
    return loaded;
}

void ResultsTab::LoadWhenDue(Page page)
{
    if (!Due(page))
        return;
    if (Reload(page)) {
        // The flag is reset only after a successful load; a load that fails or raises leaves it
        // set for the next attempt.
        const auto flag = StaleFlag(page);
        foundation::Patient().Edit([flag](foundation::PatientDetails& d) { d.*flag = false; });
    }
}

void ResultsTab::EnterResultsTab()
{
    try {
        LoadWhenDue(Xray);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void ResultsTab::tabSSTab2_Click(int tab)
{
    // The X-ray page loads with the results tab itself, never by its own tab; a page the site
    // does not show never loads.
    if (tab < Ultrasound || tab >= PageCount || !m_strip.isTabVisible(tab))
        return;
    // Errors are caught here because Qt does not support exceptions leaving a slot.
    try {
        LoadWhenDue(static_cast<Page>(tab));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void ResultsTab::Clear()
{
    for (RadiologyPage* p : m_radiology)
        p->Clear();
    m_lab->Clear();
    m_heart->Clear();
    m_pt->Clear();
    m_nuclear->Clear();
    m_pulmo->Clear();
    m_neuro->Clear();
    // Forgetting the visits makes the pages due again even when the same visit is opened next. The
    // stale flags are not touched.
    m_loadedFor.fill(QString());
}

void ResultsTab::ApplyPulmoPrintLayout()
{
    // Showing the tab also lets its page load, since tabSSTab2_Click turns hidden tabs away.
    m_strip.setTabVisible(Pulmonary, true);
    m_pulmo->ApplyPrintLayout();
}

} // namespace chart
