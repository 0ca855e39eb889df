#pragma once

#include "chart/orders/PendingRequests.h"

#include <QString>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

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
    PendingState Pending() const { return m_pending; }

    // Reloads all lists of the current visit (processed, pending, results, assessments).
    void Get_CanPenProc();
    // Reloads the pending list alone.
    void Reload_PendingRequests();

    // For a guard that must not go on while requests are pending: reloads all lists and, when
    // something is pending, shows the guard's own message; when the list could not be read,
    // says so. True when the guard must refuse.
    bool RefuseWhilePending(const QString& pendingMessage, int style, const QString& title);

    QString HospNum() const { return m_hospNum; }
    QString IDNum() const { return m_idNum; }
    // False after a load that failed, until one succeeds.
    bool LastLoadSucceeded() const { return m_loadOk; }

    // View only (an in-patient's chart with in-patient view only on): the pending grid stays
    // disabled and Revoke hidden whatever the lists hold.
    void SetViewOnly(bool viewOnly);
    bool ViewOnly() const { return m_viewOnly; }

    // Lays the tab out for the chart's tab strip of that size (twips); the restore of an
    // enlarged panel lays it out again for the last size given.
    void ArrangeRequestStatusTab(int stripWidth, int stripHeight);
    bool PanelExpanded() const { return m_panelExpanded; }
    const RequestStatusLayout& Layout() const { return m_layout; }
    // The window unloads: panels back to normal.
    void ResetPanels();

    // The station report list, filled by the chart.
    ui::FlexGrid* ReportList() const { return mshflexReports; }

signals:
    // Progress of a list being copied, 0 to 100.
    void Progress(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool LoadPending();
    bool LoadProcessedList(int index, const QString& status);
    bool LoadAssessments();
    void ApplyPendingState();
    void Place(const RequestStatusLayout& layout);
    void ShowRequestPanels(bool visible);
    void imgRequest_Click(int index);
    void fraList_DblClick();
    void mshflexProcessed_Click(int index);
    void mshflexProcessed_DblClick(int index);
    void cmdRevoke_Click();
    void cmdView_Click();
    void cmdViewSOP_Click();

    std::array<ui::FlexGrid*, 3> mshflexProcessed{};
    std::array<QLabel*, 4> imgRequest{};
    ui::FlexGrid* mshflexReports = nullptr;
    QGroupBox* fraList = nullptr;
    ui::FlexGrid* mshflexList = nullptr;
    QPushButton* cmdRevoke = nullptr;
    QPushButton* cmdViewSOP = nullptr;
    QPushButton* cmdView0 = nullptr;

    QString m_hospNum;
    QString m_idNum;
    PendingState m_pending = PendingState::Unknown;
    bool m_loadOk = false;
    bool m_viewOnly = false;
    RequestStatusLayout m_layout;
    int m_stripWidth = 0;
    int m_stripHeight = 0;

    bool m_panelExpanded = false;
    Box m_savedPanel;
    int m_savedPendingCaptionLeft = 0;
    int m_savedResultsCaptionTop = 0;
};

} // namespace chart
