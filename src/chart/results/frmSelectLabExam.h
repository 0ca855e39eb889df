#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace chart {

// Limits the historical laboratory report to one exam, or takes all of them, and shows it. The
// chart sets the patient and the period first; the dialog stays open after each view.
class frmSelectLabExam : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectLabExam(QWidget* parent = nullptr);

    QString HospNo;
    QString PName;
    QString Sex;
    QString Age;
    QString Doctor;
    QString BloodType;
    QString StartDate; // "mm/dd/yyyy"
    QString EndDate;

    QLineEdit* txtCode;
    QLineEdit* txtExam;
    QToolButton* cmdSearchExam;
    QCheckBox* chkAllExams;
    QPushButton* cmdView;
    QPushButton* cmdCancel;

    void chkAllExams_Click();
    void cmdSearchExam_Click();
    void cmdView_Click();
};

} // namespace chart
