/*
 * Holds the hospital and visit numbers the page was last given and the pending-requests answer.
 * That answer starts as Unknown and returns to it on Clear, so clearing the patient never reads as
 * "none pending".
 */
#include "chart/RequestStatusTab.h"

namespace chart {

RequestStatusTab::RequestStatusTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("RequestStatusTab");
}

RequestStatusTab::~RequestStatusTab() = default;

bool RequestStatusTab::Load(const QString& hospNum, const QString& idNum)
{
    m_hospNum = hospNum;
    m_idNum = idNum;
    m_pending = PendingState::Unknown;
    return false;
}

void RequestStatusTab::Clear()
{
    m_hospNum.clear();
    m_idNum.clear();
    m_pending = PendingState::Unknown;
}

PendingState RequestStatusTab::Pending() const
{
    return m_pending;
}

void RequestStatusTab::Get_CanPenProc()
{
}

void RequestStatusTab::Reload_PendingRequests()
{
}

} // namespace chart
