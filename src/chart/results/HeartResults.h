#pragma once

#include "chart/results/ResultLists.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

// The heart-station result viewer of one site: the report of a request picked by the form
// type (and treadmill type) in the heart station's log book. Keeps nothing between calls.
class clsHeartViewer
{
public:
    // Shows at most one report; a request without a log-book row, or with a form outside the
    // table, shows nothing. Errors show the error box and end the call.
    void ViewHeartResult(const QString& requestNum);
};

// The program-wide instance, made on first use; shut-down releases it.
clsHeartViewer& HeartViewer();

// The heart-station page: the list, six detail values, Refresh and View.
class HeartResultPage : public QWidget
{
    Q_OBJECT

public:
    HeartResultPage(const IResultsChart& chart, QWidget* parent);

    ui::FlexGrid* List() const { return m_list; }
    QLabel* Value(int index) const { return m_labels[static_cast<size_t>(index)]; } // lblHeart 0 to 11
    QPushButton* RefreshButton() const { return m_buttons[1]; }
    QPushButton* ViewButton() const { return m_buttons[2]; }

    bool Load();
    void Clear();
    void List_Click();
    // A double-click stages nothing with the list as it is loaded: the kind letter it would
    // read (column 8) is never filled.
    void List_DblClick() {}
    void Button_Click(int index);

signals:
    void RefreshRequested();

private:
    void View();
    void PrintPackage(const QString& visit, const QString& requestNum);
    void PrintForm(const QString& form, const QString& requestNum, bool packageMember);

    const IResultsChart& m_chart;
    ui::FlexGrid* m_list = nullptr;
    std::array<QLabel*, 12> m_labels{};
    std::array<QPushButton*, 3> m_buttons{};
};

} // namespace chart
