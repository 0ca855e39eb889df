#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ui {
class FlexGrid;
}

namespace discharge {

// "ER Patient Index": finds a patient by hospital number or by name ("Last, First, Middle"),
// lists the patient's ER consultations and the log of updates of the ER records, and opens the
// record update (double-click) or the medical certificate (right-click) of a consultation.
class frmPatientIndex : public QDialog
{
    Q_OBJECT

public:
    explicit frmPatientIndex(QWidget* parent = nullptr);

    QLineEdit* txtHospNum;
    QToolButton* Command1;
    QLineEdit* txtPatientName;
    std::array<QLineEdit*, 3> txtAddress;
    QLineEdit* txtBirthDate;
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtBloodType;
    QLineEdit* txtFileNumber;
    QLabel* Label3;
    QTabWidget* tabAdmissions;
    ui::FlexGrid* grdAdmissionList;
    ui::FlexGrid* grdUpdates;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;
    QMenu* mnuPop;

    // The search of the entry: false (the focus kept in the box) when no patient was found.
    bool txtHospNum_Validate();
    // The consultation grid's double-click: the record update of the row's visit.
    void grdAdmissionList_DblClick();
    // The certificate of the visit recorded by the last click on the consultations.
    void mnuMedCert_Click();
    QString CertificateIdNum() const { return m_certificateIdNum; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadUpdates(const QString& hospNum);
    QString RowVisit() const;

    // The visit of the consultation clicked or right-clicked last; forgotten at each search.
    QString m_certificateIdNum;
    QString m_validatedText;
};

} // namespace discharge
