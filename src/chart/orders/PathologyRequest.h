#pragma once

#include "components/SiblingComponents.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace chart {

// One request to the laboratory's pathology section, on the cytology form or the surgical
// pathology form: "Save and Print" numbers it, saves it and prints its form. The window stays
// open with its entries for another request.
class frmCytology : public QDialog, public components::IPathologyRequestWindow
{
    Q_OBJECT

public:
    explicit frmCytology(QWidget* parent = nullptr);

    // components::IPathologyRequestWindow: fills the patient boxes from the visit.
    void SetVisit(const QString& idNum) override;

    bool EditMode() const { return m_editMode; }
    // Set before the window is shown: the patient frame is locked and the control number typed.
    void SetEditMode(bool on);

    QComboBox* cboFormType;
    QComboBox* cboPatientType;
    QGroupBox* Frame1;
    QGroupBox* fraDemoGraphics;
    QGroupBox* fraCytology;
    QGroupBox* fraSurgical;
    QLineEdit* txtIDnum;
    QLineEdit* txtHospNum;
    QLineEdit* txtName;
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtRoom;
    QLineEdit* txtWard;
    QLineEdit* txtdrID;
    QLineEdit* txtdrName;
    QLineEdit* txtCompany;
    QLineEdit* txtControlNum;
    // Cytology.
    QPlainTextEdit* txtSpecimen;
    QCheckBox* PreCytology;
    QDateEdit* dtpPreCytology;
    QPlainTextEdit* txtHistory;
    QPlainTextEdit* txtXRFindings;
    QPlainTextEdit* txtImpression;
    QPlainTextEdit* txtRemarks;
    // Surgical pathology.
    QPlainTextEdit* txtTissue;
    QPlainTextEdit* txtOperationType;
    QPlainTextEdit* txtOperationFindings;
    QPlainTextEdit* txtPreOperartion;
    QPlainTextEdit* txtPrexrDate;
    QPlainTextEdit* txtMestrualHistory;
    QPlainTextEdit* txtPastDieseases;
    QPlainTextEdit* txtClincalDiag;
    QPlainTextEdit* txtQuestions;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void cmdSave_Click();

private:
    void Show_FormFrame();
    // Draws the form's control number and saves the request in one transaction; false (error
    // box shown, number given back) when it failed.
    bool Save_Request(bool cytology);
    void Print_CytologyForm(int kind);

    bool m_editMode = false;
};

void RegisterPathologyRequest();

} // namespace chart
