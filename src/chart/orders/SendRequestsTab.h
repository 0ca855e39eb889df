#pragma once

#include "foundation/ProfileGrids.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class QListWidget;
class QListWidgetItem;

namespace ui {
class FlexGrid;
}

// The chart's send tab: the common-exam lists, the list of other departments, the order grid
// and its hidden profile grid, the department pickers and the exam search buttons.
namespace chart {

class ExamPicker;
class ChartView;

// Item texts of the exam lists: the name (first letter capital, the rest small, at most 45
// characters) padded to 50, then for the laboratory "LB", the section padded to three and the
// code right-aligned in four; for the other lists the department, a blank and the code.
QString LabItemText(const QString& description, const QString& section, const QString& code);
QString ExamItemText(const QString& description, const QString& department, const QString& code);
// An other-department item: the name, 100 blanks and the department code as its last two characters.
QString OtherDepartmentItemText(const QString& itemName, const QString& revenueId);

// The fields of an exam-list item, read at their fixed places (the code runs to the end).
struct ExamItem
{
    QString name;
    QString department;
    QString section; // laboratory only
    QString code;
};
ExamItem ParseLabItem(const QString& text);
ExamItem ParseExamItem(const QString& text);

// A chart exam list as the profile helpers see it. Taking an item out and adding its text
// back is unticking it: the item keeps its place and data.
class ListWidgetExamList : public foundation::ILabExamList
{
public:
    explicit ListWidgetExamList(QListWidget& list)
        : m_list(list)
    {}
    void RemoveItem(int index) override;
    void AddItem(const QString& text) override;
    void Refresh() override;

private:
    QListWidget& m_list;
    int m_removed = -1;
};

// Unticks the list item with this text, preferring the one at `index`, without a click of its
// own. False when the list holds no such item.
bool UntickListItem(QListWidget& list, int index, const QString& text);

class SendRequestsTab : public QObject
{
    Q_OBJECT

public:
    explicit SendRequestsTab(ChartView& chart);
    ~SendRequestsTab() override;

    // The set-up: the order and profile grids laid out empty, the request values reset, the
    // chart's four lists and the pickers' lists filled again. A source that cannot be read
    // leaves its list empty.
    void Form_Initialize();
    // The frame and its controls for the size of the chart's tab strip.
    void ArrangeSendRequestsTab();

    // Double-click of the order grid and "&Delete": removes the current order after asking,
    // gives its list item back unticked and drops the profile rows of its code.
    void RemoveCurrentOrder();
    // The exam code is in a row of the order grid.
    bool CheckExamInOrders(const QString& code) const;
    // Removes the first order row of the code (blanks it when it is the only one).
    void RemoveOrderRow(const QString& code);

    // The laboratory list as the profile helpers see it.
    foundation::ILabExamList* LabList() { return m_labList.get(); }

    // The picker of a department code ("PT", "CT", "PA", "AU", "NU", "NE", "HS"), loaded
    // hidden with its list filled when it is not loaded; null for other codes.
    ExamPicker* Picker(const QString& code);
    // Closes and drops the pickers; the next set-up loads them again.
    void UnloadPickers(bool withNeurology);

    // Search buttons: the request gate, then the request window of the department.
    void SearchExams(const QString& department);

    // The list ticks, handled once the list has taken them.
    void CommonListClicked(QListWidget* list, const QString& text, bool ticked);
    void OthersListClicked(const QString& text, bool ticked);

private:
    void ConnectList(QListWidget* list);
    void FillLists();
    bool Untick(QListWidget* list, const QString& text);
    void UntickOtherDepartmentItem(const QString& text);
    void AddCommonExam(QListWidget* list, const QString& department, const QString& text, int index);
    QListWidget* ExamList(const QString& name);

    ChartView& m_chart;
    std::map<QString, QPointer<ExamPicker>> m_pickers;
    std::unique_ptr<foundation::ILabExamList> m_labList;
};

} // namespace chart
