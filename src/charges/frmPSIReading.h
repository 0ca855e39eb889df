#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace ui {
class FlexGrid;
}

namespace charges {

// Columns of an entry grid's oxygen line that the reading fills (the same in every entry grid).
namespace PSICol {
constexpr int Flag = 11;    // "1" priced by tank readings, "0" a plain oxygen line
constexpr int Initial = 12; // initial reading
constexpr int Last = 13;    // last reading
constexpr int Tank = 14;    // tank number
} // namespace PSICol

// "PSI READING": the tank number, its last recorded reading and the two readings of this use of
// an oxygen tank. Save writes the readings into the caller's grid row and leaves the quantity
// consumed in PSIQtyConsumed; Exit makes the line a plain oxygen line; the close picture closes
// without writing anything. Serves every entry grid that charges oxygen.
class frmPSIReading : public QDialog
{
    Q_OBJECT

public:
    explicit frmPSIReading(QWidget* parent = nullptr);

    // Set by the caller before the modal showing.
    QString Code;
    QString Description;
    ui::FlexGrid* Grid = nullptr;
    int SelectedRow = 0;

    // The quantity consumed, rounded half to even; 0 after Exit; untouched by the close picture.
    int PSIQtyConsumed = 0;

    QLabel* lblCode;
    QLabel* lblDescription;
    QLineEdit* txtTank;
    QLineEdit* txtInitialReading;
    QLineEdit* txtLastReading;
    QLabel* lblConsumed;
    QLabel* lblExit_0; // "Exit"
    QLabel* lblExit_1; // "Save"
    QLabel* imgLegend; // the close picture

    // The three ways out, as their clicks run them.
    void lblExit_Click(int index);
    void imgLegend_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Get_LastTankReading();
    bool Check_InitialReading();
    bool Check_LastReading();
    void ReadingEntered(QLineEdit* box);
    void Save();

    int m_failures = 0; // refusals in a row of the box being checked
};

} // namespace charges
