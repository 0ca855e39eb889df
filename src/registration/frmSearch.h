#pragma once

#include "shell/WindowContracts.h"

#include <QSet>
#include <QWidget>

#include <array>
#include <optional>

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace registration {

class SearchBoxKeys;

// The ER patient list ("Patient List"): the census of in-patients or of out-patient and ER
// visits. A click makes a row the program-wide current patient; a double-click, Enter or a link
// opens the chart; a right click pops up the main window's "&Inquiry" menu.
class frmSearch : public QWidget, public shell::IPatientList
{
    Q_OBJECT

public:
    explicit frmSearch(QWidget* parent = nullptr);
    ~frmSearch() override;

    // The reload, which other windows also call after changing a visit.
    void cmdSearch_Click();
    // The row of the visit made current as a click makes it; false when the list shows no such row.
    bool ChooseVisit(const QString& idNum);
    // The list's cursor on `row` (its last row when it holds fewer), as a load leaves it on its first:
    // nobody chosen. The keys stay on the row the nurse was on when her patient left the list.
    void StandOnRow(int row);
    // Requests were just sent for the visit: its row shows the pending mark (no reload).
    void MarkPendingRequests(const QString& idNum);
    std::optional<shell::PatientListEntry> Entry(shell::PatientListRow which) const override;
    bool ShowsInPatients() const override;
    // The chart's way back to the list: the links go off and the list takes the focus.
    void ChartClosed();
    bool SearchByAdmissionDate() const { return m_searchByAdmissionDate; }

signals:
    // The toolbar's "Result Entry" button shown and mnuResult enabled, or hidden and disabled.
    void ResultEntryAvailable(bool available);
    // mnuEdit and mnuTrauma enabled or disabled; mnuReprintDsheet follows AllowInPatientDataSheet.
    void VisitMenusEnabled(bool enabled);
    void TagForORVisible(bool visible);
    // mnuInfo, mnuLedger and mnuRS enabled and mnuReprintLab shown (a visit was loaded), or
    // disabled and hidden (the list closed).
    void PatientMenusEnabled(bool enabled);
    // After each load; the main window hides its progress bar.
    void PatientListLoaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void ShowLegend();
    void InitPatientList();
    void LoadPatientList();
    // `separateClaims`: the visits to show in the multi-diagnosis colour, when that is on.
    void PaintPatientRows(const QSet<QString>& separateClaims);
    void PaintPendingMarker(int row);
    void SetLinksEnabled(bool enabled);
    void EnableVisitMenus(bool enabled);
    QString ListKind() const; // "I" or "O", as the option buttons choose

    void mshflexList_EnterCell();
    void mshflexList_Click();
    void mshflexList_DblClick();
    void mshflexList_KeyPress(int& keyAscii);
    void mshflexList_RightClick(int row, const QPoint& globalPos);
    void optPatientType_Click(int index);
    void cmdDates_Click();
    void cmdOKClose_Click(int index);
    void lblProcedures_Click(int index);
    void lblProcedures_MouseMove(int index);
    void OpenChartFromRow(int row, int tab, bool withProblem);

    QWidget* m_host;                         // the main window the list belongs to
    shell::IMainWindowEntries* m_entries;    // its entries; nullptr without a main window
    QFrame* fraPxType;
    QLabel* Label2;
    QFrame* Line2;
    std::array<QRadioButton*, 2> optPatientType;
    QWidget* Picture1;
    QGroupBox* fraPxSearch;
    std::array<QLineEdit*, 3> txtSearch;
    QPushButton* cmdSearch;
    QPushButton* cmdDates;
    QGroupBox* frmDateEntry;
    QDateEdit* dtpStartDate;
    QDateEdit* dtpEndDate;
    std::array<QPushButton*, 2> cmdOKClose;
    std::array<QLabel*, 2> lblLegend;
    QFrame* Shape1;
    QFrame* Shape2;
    QFrame* Shape3;
    QFrame* Shape5;
    QLabel* lblAsterisk;
    std::array<QLabel*, 6> Label1; // index 0 unused
    QLabel* lbl1;
    QLabel* lblRecNum;
    std::array<QLabel*, 3> lblProcedures;
    ui::FlexGrid* mshflexList;
    SearchBoxKeys* m_keys = nullptr;

    bool m_searchByAdmissionDate = false;
    bool m_loading = false;     // a load fills the grid; its cell moves are not the user's
    bool m_inCellEntry = false; // the cell entry moves to column 1 itself
    bool m_movingByKey = false; // the list takes a row key before the row it reaches is chosen
};

} // namespace registration
