#pragma once

#include "discharge/CaseRateRows.h"
#include "discharge/ProfessionalFees.h"
#include "ui/Twips.h"

#include <QColor>
#include <QString>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace components {
class ICDCodeSearch;
}

namespace ui {
class FlexGrid;
}

// What the case-rate order's window types into its grids: the diagnoses (ICD and RVS codes, the
// row menu, the edited descriptions) and the professional fees of its three doctor grids. The
// window owns the controls and the rows; these classes work on them.
namespace discharge {

// The colours of the order's grids: a row's case-rate tag, a package named or not, a doctor.
inline const QColor kFirstCaseRate(0xC0, 0xFF, 0xC0);  // &HC0FFC0
inline const QColor kSecondCaseRate(0xC0, 0xFF, 0xFF); // &HFFFFC0
inline const QColor kUntagged(0xFF, 0xFF, 0xFF);
inline const QColor kPackageBlue(0x00, 0x00, 0xFF); // &HFF0000
inline const QColor kRed(0xFF, 0x00, 0x00);         // 255
inline const QColor kBlack(0, 0, 0);
// Twips of the order's design in pixels.
inline int Px(int twips)
{
    return twips / ui::TwipsPerPixel;
}
inline const QString kNoLongerAllowed = QStringLiteral("Sorry, you're no longer allowed to alter this information.");

// What the entries ask of the order's window.
class ICaseRateOrderWindow : public ICaseRateDoctors
{
public:
    // Site QARV's rules.
    virtual bool IsQARV() const = 0;
    // The order may still be changed: it can still be sent to billing.
    virtual bool OrderOpen() const = 0;
    // The totals of the tagged rows shown again, with each case rate's least professional fee.
    virtual void UpdateCaseRateTotals() = 0;
    // The other doctors' current row takes the role's colour and name.
    virtual void ColorizeDx(const QString& role) = 0;
};

// The diagnosis grid (mshflxICD): its entry box over the ICD and RVS cells, the codes looked up
// as Enter is pressed, the row menu (tags and descriptions) and the grid painted from the rows.
class CaseRateDiagnosisEntry
{
public:
    CaseRateDiagnosisEntry(QWidget* dialogParent,
                           ICaseRateOrderWindow& window,
                           ui::FlexGrid* grid,
                           QLineEdit* entryBox,
                           QMenu* rowMenu,
                           QLineEdit* otherFeeBox,
                           QLineEdit* case1FeeBox,
                           QLineEdit* case2FeeBox,
                           DiagnosisRows& rows,
                           bool& canceled);

    void SetUpDiagnosisGrid();
    void PaintDiagnoses();
    void cmdICDSearch_Click(int index);
    void mshflxICD_Click();
    void PlaceDiagnosisEntryBox(int col, int row);
    void HideDiagnosisEntry();
    void txtDiagEntry_KeyUp();
    void txtDiagEntry_KeyDown(int keyCode);
    void ShowRowMenu(int row, const std::function<QAction*(QMenu*)>& choose);

private:
    // The order's notification box.
    static void Tell(const QString& text);
    // The ICD-10 search component that start-up created.
    static components::ICDCodeSearch& ICDSearch();
    void EnterICDCode(int row);
    void EnterRVSCode(int row);
    void GrowAfterEntry(int row);
    void EditICDDescription(int row);
    void EditRVSDescription(int row);

    QWidget* m_dialogParent;
    ICaseRateOrderWindow& m_window;
    ui::FlexGrid* mshflxICD;
    QLineEdit* txtDiagEntry;
    QMenu* mnuPop;
    QLineEdit* txtEntry;
    QLineEdit* txtCase1Dr;
    QLineEdit* txtCase2Dr;
    DiagnosisRows& m_rows;
    bool& blnCanceled;
    bool m_inKeyDown = false;
};

// The three doctor grids of the professional fees (mshflxPF, flxCaseRate1Dr, flxCaseRate2Dr):
// their set-up, their loading, the entry box over a cell, mirrored into the cell as typed, and
// Enter completing the entry.
class CaseRateFeeEntry
{
public:
    CaseRateFeeEntry(ICaseRateOrderWindow& window,
                     ui::FlexGrid* otherGrid,
                     ui::FlexGrid* case1Grid,
                     ui::FlexGrid* case2Grid,
                     QLineEdit* otherBox,
                     QLineEdit* case1Box,
                     QLineEdit* case2Box,
                     FeeGrids& fees,
                     const QString& idNum,
                     const QString& attendingDoctorCode,
                     const qint64& caseRate1PF,
                     const qint64& caseRate2PF);

    void SetUpFeeGrids();
    void LoadFees();
    void ShowFeeGrid(FeeGrid grid);
    ui::FlexGrid* GridOf(FeeGrid grid) const;
    QLineEdit* BoxOf(FeeGrid grid) const;
    void PlaceFeeBox(FeeGrid grid, int col, int row);
    void flxDx_Click(FeeGrid grid);
    void MirrorFeeEntry(FeeGrid grid);
    void CompleteFeeEntry(int keyCode, FeeGrid kind);
    void SetFeeCell(FeeGrid grid, int row, int col, const QString& text);

private:
    // The order's notification box.
    static void Tell(const QString& text);

    ICaseRateOrderWindow& m_window;
    ui::FlexGrid* mshflxPF;
    ui::FlexGrid* flxCaseRate1Dr;
    ui::FlexGrid* flxCaseRate2Dr;
    QLineEdit* txtEntry;
    QLineEdit* txtCase1Dr;
    QLineEdit* txtCase2Dr;
    FeeGrids& m_fees;
    const QString& m_idNum;
    const QString& m_attendingDoctorCode;
    const qint64& m_caseRate1PF;
    const qint64& m_caseRate2PF;
};

} // namespace discharge
