#pragma once

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

// "Please Enter the Missing Information": completes the admitting diagnosis, the chief complaints
// and the diet of the chart's visit in one save, and copies them into the chart's header and
// profile boxes. Opened from the chart's header (cmdMissingInfo beside the diet).
namespace chart {

class ChartView;

class frmCheckData : public QDialog
{
    Q_OBJECT

public:
    explicit frmCheckData(ChartView& chart, QWidget* parent = nullptr);

    std::array<QLineEdit*, 2> txtEntry;   // 0 admitting diagnosis, 1 chief complaints
    std::array<QLineEdit*, 2> txtDiet;    // 0 diet name, 1 diet code (filled by a look-up)
    QPushButton* cmdDiet;
    std::array<QPushButton*, 2> cmdOption; // 0 "&Save", 1 "&Close"

    // The visit's diet code when the dialog opened; saved again when no other diet is looked up.
    QString CurrentDietCode() const { return m_dietCode; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void LookUpDiet();
    void Save();

    ChartView& m_chart;
    QString m_dietCode;
    QString m_dietName;
};

// Puts the button that opens the dialog into the chart's header.
void AttachMissingInformation(ChartView& chart);

} // namespace chart
