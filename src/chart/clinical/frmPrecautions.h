#pragma once

#include "chart/clinical/NursingSheets.h"

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace chart {

// The visit's precautions and their activity-log row, in one transaction: ER and out-patient
// visits keep them in the out-patient history, admissions in the patient history. A visit
// without a history row gets one. Raises db::DbError and leaves nothing written.
void SavePrecautions(db::Connection& conn,
                     const QString& idNum,
                     const QString& precautions,
                     const QString& userId,
                     const QString& stationId);

// "Precautions Entry": the chart patient's precautions, read-only until Edit; Save asks, signs
// in, stores them and closes. Closing drops what was not saved.
class frmPrecautions : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrecautions(ChartHeaderBoxes chart, QWidget* parent = nullptr);

    QPlainTextEdit* txtPrecautions;
    QLabel* Label2;
    QLabel* Label1;
    std::array<QPushButton*, 2> cmdBtn; // 0 close, 1 edit / save

private:
    void Form_Load();
    void cmdEditSave_Click();

    ChartHeaderBoxes m_chart;
};

} // namespace chart
