#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

namespace chart {

// The station's verified laboratory, X-ray, CT and ultrasound results waiting to be printed,
// one tab each. A result is printed one at a time or a whole list at once, then marked printed
// so that it leaves its list. The window closes by itself when nothing is left to print.
class frmAutoPrint : public QDialog
{
    Q_OBJECT

public:
    explicit frmAutoPrint(QWidget* parent = nullptr);

    // Not shown when nothing waits (or the lists could not be read).
    int exec() override;

    QTabWidget* tabViewResults;
    ui::FlexGrid* grdResults;
    std::array<ui::FlexGrid*, 3> mshflexRadiology{};
    // Per tab (laboratory, X-ray, CT, ultrasound).
    std::array<QLabel*, 4> statusLabels{};            // lblStatus, lblXray, lblCT, lblUltra
    std::array<QProgressBar*, 4> progressBars{};      // pbarPrint, pbarXray, pbarCT, pbarUltra
    std::array<QPushButton*, 4> printAllButtons{};    // cmdAll, cmdXrayPrintAll, cmdPrintAllCT, cmdPrintAllUltra
    std::array<QPushButton*, 4> printTaggedButtons{}; // cmdPrint, cmdPrintTag, cmdPrintCT, cmdPrintUltra
    std::array<QPushButton*, 4> closeButtons{};       // cmdClose, cmdXrayExit, cmdCTExit, cmdUltraExit

    bool HasResults(int tab) const { return m_has.at(tab); }

    void PrintTagged_Click(int tab);
    void PrintAll_Click(int tab);
    void Grid_Click(int tab);

private:
    ui::FlexGrid* Grid(int tab) const;
    void Load_AllLists();
    void Load_List(int tab);
    void Set_ListColumnWidths();
    void Setup_ResultTabs();
    // Prints the grid's current row and marks it printed; false when it failed (error box shown,
    // not marked).
    bool Print_Result(int tab);
    bool Print_LabResult();
    bool Print_RadiologyResult(int tab);

    std::array<bool, 4> m_has{};
    bool m_loadFailed = false;
    bool m_printingAll = false;
    bool m_closed = false;
};

void RegisterVerifiedResultsWindow();

} // namespace chart
