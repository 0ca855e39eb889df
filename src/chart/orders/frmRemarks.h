#pragma once

#include "foundation/ExamRequestChecks.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QToolButton;

namespace ui {
class FlexGrid;
}

namespace chart {

class IOrderChart;

// "Other Request Details": routine or STAT, remarks, reason, the specimen of a laboratory exam,
// AM pick-up, portable machine, the physiatrist frame of physical therapy, the transplant and
// dialysis status and the schedule of one exam request. Continue leaves the answers in
// Requests() (and the specimen, transplant and dialysis codes in the shared look-up values);
// Esc sets RequestDetailsCancelled and stores nothing.
//
// Use: set DeptID and ExamID, call Prepare(), then show it modally (AskRequestDetails does so).
class frmRemarks : public QDialog, private foundation::ILabStatOptions
{
    Q_OBJECT

public:
    static constexpr int TextMaxLength = 100;

    explicit frmRemarks(IOrderChart* chart, QWidget* parent = nullptr);

    QString ExamID;
    QString DeptID;
    QString PhysiatristCode;

    // The preparation of a new use, by DeptID and ExamID.
    void Prepare();

    QLabel* lblExam;
    QRadioButton* Option1_0; // Routine
    QRadioButton* Option1_1; // STAT
    QCheckBox* chkAMPickUp;
    QGroupBox* fraSpecimen;
    QLabel* lblSpecimen_0;
    QLabel* lblSpecimen_1;
    QPushButton* cmdSpecimen;
    QWidget* Picture1;
    QLabel* lblHeading;
    ui::FlexGrid* mshflexSpecimen;
    QGroupBox* fraPT;
    QLineEdit* txtPhysiatrist;
    QToolButton* cmdPhysiatrist;
    QRadioButton* optHanded_0;
    QRadioButton* optHanded_1;
    QDateTimeEdit* dtpOrdered;
    QDateTimeEdit* dtpReffered;
    QLabel* lblRemarks;
    QPlainTextEdit* txtRemarks;
    QLabel* lblReason;
    QPlainTextEdit* txtReason;
    QLabel* lblTransplant;
    QComboBox* cboTransplant;
    QLabel* lblDialysis;
    QComboBox* cboDialysis;
    QGroupBox* fmaTestDateandTime;
    QDateEdit* dtpDateSched;
    QTimeEdit* dtpTimeSched;
    QCheckBox* chkToInclude;
    QCheckBox* chkPortable;
    QPushButton* Command1; // Continue
    QLabel* lblLBExamID;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

public slots:
    // Esc: the request is abandoned, nothing is stored.
    void reject() override;

private:
    void SelectOption(int index) override;
    void EnableOption(int index) override;
    void Option_Chosen(int index);
    void OpenSpecimenList();
    void ResetSpecimenGrid(int width);
    void mshflexSpecimen_Click();
    void chkAMPickUp_Click();
    void chkToInclude_Click();
    void cmdPhysiatrist_Click();
    bool CheckPhysiatrist();
    void Command1_Click();

    IOrderChart* m_chart;
    QString m_loadedTransplant;
    QString m_loadedDialysis;
};

// The chart's STAT default may apply to the visit: not for an in-patient at site HOPRA.
bool IsAutoStatAllowed(const QString& idNum);

// Shows the request details of one exam for the chart's patient; false when the nurse left it
// with Esc (RequestDetailsCancelled is then set back to false and nothing was stored).
// `disableSpecimen` greys the specimen box and its button (the request window does so for
// departments other than the laboratory).
bool AskRequestDetails(QWidget* parent,
                       IOrderChart* chart,
                       const QString& deptId,
                       const QString& examId,
                       bool disableSpecimen);

} // namespace chart
