#pragma once

#include <QDateTime>
#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace charges {

// What the piped-oxygen dialog reads of the windows around it: the chart's visit, and the
// charge window's visit and hospital number (the visit is replaced by that of the open record).
class PipeHost
{
public:
    virtual ~PipeHost() = default;
    virtual QString ChartVisit() const = 0;
    virtual QString ChargeVisit() const = 0;
    virtual void SetChargeVisit(const QString& idNum) = 0;
    virtual QString ChargeHospNum() const = 0;
};

// "PIPE IN": piped oxygen charged by the hour. Shows the hourly rate, the opening time of the
// visit's open record and hours times rate; Save records a switching through
// STATION..sp_OpenCloseTank.
class frmPipe : public QDialog
{
    Q_OBJECT

public:
    // Code, Description, Grid and SelectedRow are set before the load, as for the tank reading.
    frmPipe(PipeHost& host,
            const QString& Code,
            const QString& Description,
            ui::FlexGrid* Grid,
            int SelectedRow,
            QWidget* parent = nullptr);

    QLabel* lblPSI;
    QLabel* lblCode;
    QLabel* lblDescription;
    QLineEdit* txtTank;
    QLineEdit* txtStart;
    QLineEdit* txtEnd;
    QLabel* lblConsumed;
    QRadioButton* Option1_0; // "ON"
    QRadioButton* Option1_1; // "OFF"
    QLabel* lblSave;
    QLabel* lblExit_0;
    QLabel* imgLegend_1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void lblSave_Click();

    PipeHost& m_host;
    QString m_code;
    QString m_description;
    ui::FlexGrid* m_grid; // kept; the dialog writes nothing into it
    int m_selectedRow;
    QDateTime m_start; // the opening time shown in "Starting Time"
};

// Whole clock hours between two times: the hour marks crossed (08:59 to 09:01 is 1).
qint64 PipeHours(const QDateTime& opened, const QDateTime& stopped);

} // namespace charges
