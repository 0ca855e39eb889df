#pragma once

#include <QString>
#include <QWidget>

namespace chart {

// The three answers to "is any request of this patient still pending?".
enum class PendingState
{
    None,    // the pending list loaded and is empty
    Some,    // at least one request is pending
    Unknown, // the list could not be loaded: guards refuse on it
};

// The request-status page of the chart window ("Nurses Activity Request"): processed, pending
// and resulted requests, the assessment slips of the visit, Refresh, View SOP, and the revoke
// and cancel of pending requests.
class RequestStatusTab : public QWidget
{
    Q_OBJECT

public:
    explicit RequestStatusTab(QWidget* parent = nullptr);
    ~RequestStatusTab() override;

    // Loads every list for the visit; false when a list failed (the error box was shown).
    bool Load(const QString& hospNum, const QString& idNum);
    // No patient: empty lists, request controls disabled, Pending() is Unknown.
    void Clear();
    // From the last load of the pending list.
    PendingState Pending() const;

    // Reloads all lists of the current visit (processed, pending, results, assessments).
    void Get_CanPenProc();
    // Reloads the pending list alone.
    void Reload_PendingRequests();

    QString HospNum() const { return m_hospNum; }
    QString IDNum() const { return m_idNum; }

private:
    QString m_hospNum;
    QString m_idNum;
    PendingState m_pending = PendingState::Unknown;
};

} // namespace chart
