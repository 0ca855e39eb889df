#pragma once

#include "chart/results/ResultLists.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace ui {
class FlexGrid;
}

namespace chart {

// The nuclear-medicine and pulmonary pages: one design, a list, five detail values and the
// interpretation; the pulmonary page also prints its results.
class DoctorResultPage : public QWidget
{
    Q_OBJECT

public:
    enum Kind
    {
        Nuclear,
        Pulmonary
    };
    DoctorResultPage(Kind kind, const IResultsChart& chart, QWidget* parent);

    ui::FlexGrid* List() const { return m_list; }
    QTextEdit* Interpretation() const { return m_interp; }
    QLabel* Value(int i) const { return m_values[static_cast<size_t>(i)]; } // 0 Trans. No. .. 4 doctor
    QPushButton* RefreshButton() const { return m_refresh; }
    QPushButton* ViewButton() const { return m_view; } // pulmonary only

    bool Load();
    void Clear();
    void List_Click();
    void View_Click();
    // The pulmonary print layout: no interpretation box, the list over the page's width.
    void ApplyPrintLayout();

signals:
    void RefreshRequested();

private:
    Kind m_kind;
    const IResultsChart& m_chart;
    ui::FlexGrid* m_list = nullptr;
    QTextEdit* m_interp = nullptr;
    QGroupBox* m_frame = nullptr;
    QLabel* m_interpCaption = nullptr;
    std::array<QLabel*, 5> m_values{};
    QPushButton* m_refresh = nullptr;
    QPushButton* m_view = nullptr;
};

// The rehabilitation-medicine page: the list and the result, initial evaluation and
// endorsement of the chosen row.
class PTResultPage : public QWidget
{
    Q_OBJECT

public:
    PTResultPage(const IResultsChart& chart, QWidget* parent);

    ui::FlexGrid* List() const { return m_list; }
    QTextEdit* Box(int i) const { return m_boxes[static_cast<size_t>(i)]; }

    bool Load();
    void Clear();
    void List_Click();

private:
    const IResultsChart& m_chart;
    ui::FlexGrid* m_list = nullptr;
    std::array<QTextEdit*, 3> m_boxes{};
};

// The neurology page: the list, Refresh, and View of the EEG or the EMG and NCV report.
class NeuroResultPage : public QWidget
{
    Q_OBJECT

public:
    NeuroResultPage(const IResultsChart& chart, QWidget* parent);

    ui::FlexGrid* List() const { return m_list; }
    QPushButton* ViewButton() const { return m_view; }

    bool Load();
    void Clear();
    void List_Click();
    void View_Click();

signals:
    void RefreshRequested();

private:
    const IResultsChart& m_chart;
    ui::FlexGrid* m_list = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_view = nullptr;
};

// Connects Enter on a result list to its click; Tab leaves the list.
void ClickOnEnter(ui::FlexGrid* list, std::function<void()> click);

} // namespace chart
