#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace charges {

// Columns of the package picker's item list, as the package procedure gives them.
namespace PackageItemCol {
inline constexpr int Mark = 1;
inline constexpr int Code = 2;
inline constexpr int Revenue = 3;
inline constexpr int Description = 4;
inline constexpr int Qty = 5;
inline constexpr int Amount = 6;
inline constexpr int Location = 7;
inline constexpr int Status = 8; // "1" included, "2" un-used
inline constexpr int Dosage = 10;
inline constexpr int Count = 11;
} // namespace PackageItemCol

// "EMERGENCY ROOM PACKAGE": charges a whole ER package in one step. Accept copies the clicked
// package's included items into the caller's charge grid, each line tagged with the package,
// and its un-used items into the caller's package-items grid, where the save records them.
class frmListPackage : public QDialog
{
    Q_OBJECT

public:
    frmListPackage(ui::FlexGrid* SourceGrid, ui::FlexGrid* PackageGrid, QWidget* parent = nullptr);

    QLabel* lblPSI;
    QLabel* lblInfo_0;
    QLabel* lblInfo_1;
    QLabel* lblInfo_2;
    ui::FlexGrid* mshflexPackage;
    ui::FlexGrid* mshflexPackageItems;
    QPushButton* cmdOption_1; // Accept
    QPushButton* cmdOption_0; // Exit
    QLabel* imgLegend_0;      // the legend's pictures: a click on one closes the picker
    QLabel* imgLegend_1;
    QLabel* imgLegend_2;

    void mshflexPackage_Click();
    void mshflexPackageItems_Click();
    void cmdAccept_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadPackageItems(const QString& packageCode);
    void SetUpItemList();
    void WriteItemHeadings();
    void DrawMark(int row);
    bool AllItemsUnused() const;
    bool IsPackageInCharges(const QString& packageCode) const;
    bool ExclusionOffered() const;
    // The item's quantity is above the stock of its department's location.
    bool ShortOfStock(int row) const;

    ui::FlexGrid* m_source;
    ui::FlexGrid* m_packageGrid;
    int m_selectedRow = 0;
};

// A number as the grid writes it: up to 15 significant digits, no grouping, no zero before the
// point (100 / 3 -> 33.3333333333333, 0.5 / 2 -> .25).
QString GridNumberText(double x);

} // namespace charges
