#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace chart {

// The name, time, place and date of a visit's incident, as stored with its ER history.
struct IncidentDetails
{
    QString noi;
    QString toi;
    QString poi;
    QString doi;
};

// False when the visit has no ER history row. Raises when it cannot be read.
bool LoadIncidentDetails(const QString& idNum, IncidentDetails& details);
// Writes the four values in one transaction; false when the visit has no ER history row (nothing
// is written). Raises on failure.
bool SaveIncidentDetails(const QString& idNum, const IncidentDetails& details);

// "INCIDENT DETAILS" of a visit, opened from the trauma diagram.
class frmIncident : public QDialog
{
    Q_OBJECT

public:
    explicit frmIncident(QWidget* parent = nullptr);

    void SetIDNum(const QString& idNum) { m_idNum = idNum; }
    // Reads the stored values; false (after the error box) when they could not be read.
    bool Form_Load();
    void cmdClear_Click();
    void cmdSave_Click();

    QGroupBox* Frame1;
    QLineEdit* txtNOI;
    QLineEdit* txtTOI;
    QLineEdit* txtPOI;
    QLineEdit* txtDOI;
    QPushButton* cmdClear;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

private:
    QString m_idNum;
};

} // namespace chart
