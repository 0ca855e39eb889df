#pragma once

#include "chart/clinical/NursingSheets.h"

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace chart {

// The height unit of the settings; "cm." when none is set.
QString HeightUnit();
// The unit counts as centimetres: trimmed and upper-cased it is "CM.". Only then do the boxes
// take digits, ".", "/" and nothing else.
bool IsCentimetres(const QString& unit);
// Whether a box of the window takes a typed character (its key code) under this unit.
bool HeightWeightKeyAllowed(int keyAscii, bool centimetres);

// The message that refuses a height and weight as typed, or "" when they may be saved. The
// weight is read first; both must be numbers other than 0.
QString CheckHeightWeight(const QString& height, const QString& weight, const QString& unit);

struct HeightWeightSave
{
    QString idNum; // the chart's visit number, as shown
    QString height;
    QString weight;
    QString oldHeight; // the boxes as the window opened
    QString oldWeight;
    QString userId;
    QString stationId;
};

// "OLDH:170 OLDW:65 NEWH:171 NEWW:66".
QString HeightWeightRemark(const HeightWeightSave& save);

// The height, the weight and the activity-log row, in one transaction; raises db::DbError and
// leaves nothing written.
void SaveHeightWeight(db::Connection& conn, const HeightWeightSave& save);

// "Height and Weight Entry": the chart patient's height and weight. Saved, the new values go into
// the chart header and the window closes; refused or failed, it stays open with the entries.
class frmHtWt : public QDialog
{
    Q_OBJECT

public:
    explicit frmHtWt(ChartHeaderBoxes chart, QWidget* parent = nullptr);

    std::array<QLineEdit*, 2> txtHeight; // 1 height, 0 weight
    std::array<QLabel*, 2> Label1;
    std::array<QPushButton*, 2> cmdOption; // 0 save, 1 close

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void cmdSave_Click();

    ChartHeaderBoxes m_chart;
    QString m_oldHeight;
    QString m_oldWeight;
};

} // namespace chart
