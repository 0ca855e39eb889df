#pragma once

#include "chart/clinical/NursingSheets.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace chart {

// The visit's current diet: its code and remarks; nullopt when the visit has no row for it.
struct CurrentDiet
{
    QString dietCode;
    QString remarks;
};
std::optional<CurrentDiet> ReadCurrentDiet(db::Connection& conn, const QString& idNum);

struct DietOrder
{
    QString idNum;
    QString hospNum;
    QString dietCode;
    QDateTime orderedAt; // the server's clock
    QString remarks;
    QString userName;  // who signed in
    QString extraMeal; // "Y" or ""
    QString userId;
    QString stationId;
    // For the activity-log remark.
    QString oldDiet;
    QString oldRemarks;
    QString newDiet;
};

// "OLDDIET:REGULAR OLDREMARKS:... NEWDIET:SOFT NEWREMARKS:...".
QString DietChangeRemark(const DietOrder& order);

// The diet order and its activity-log row, in one transaction; raises db::DbError and leaves
// nothing written.
void PostDiet(db::Connection& conn, const DietOrder& order);

// "Post New Diet": a new diet order for the chart patient, picked from the diet look-up. Saved,
// the chart header shows the new diet and the window closes; refused or failed, it stays open
// with the entries.
class frmPostDiet : public QDialog
{
    Q_OBJECT

public:
    explicit frmPostDiet(ChartHeaderBoxes chart, QWidget* parent = nullptr);

    QLineEdit* txtOldDiet;
    QLineEdit* txtNewDiet;
    QPushButton* cmdSearchDiet;
    QLineEdit* txtDietCode; // hidden
    QPlainTextEdit* txtRemarks;
    QCheckBox* chkExtraMeal;
    std::array<QPushButton*, 2> Command1; // 0 save, 1 close

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    bool LoadCurrentDiet();
    void SearchDiet(const QString& text);
    void cmdSearchDiet_Click();
    void cmdSave_Click();

    ChartHeaderBoxes m_chart;
    QString m_oldRemarks;
};

} // namespace chart
