#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace ui {
class FlexGrid;
}

namespace charges {

// "Remarks and Lab Specimen": the remarks of one clinical assessment line and, for a laboratory
// exam ("LB"), its specimen: taken at once when the exam has one (or "None" when it has none),
// picked from the list when it has several, and OK insists on a pick. The answers are read after
// the dialog closes.
class frmClinicalAssessmentRemarks : public QDialog
{
    Q_OBJECT

public:
    frmClinicalAssessmentRemarks(const QString& examId, const QString& deptId, QWidget* parent = nullptr);

    // The line's item and department.
    QString ExamID;
    QString DeptID;
    // The answers: the remarks (apostrophes as backquotes, each line break as two blanks) and the
    // specimen's code.
    QString AssessmentRemarks;
    QString SelectedSpecimenCode;

    void cmdSpecimen_Click();
    // Picks the specimen of a list row.
    void mshflexSpecimen_Click(int row);
    void cmdOption_Click();
    bool MultipleSpecimens() const { return m_multiple; }

    QTextEdit* txtRemarks;
    QGroupBox* fraSpecimen;
    QLabel* lblSpecimen1; // the chosen specimen's description
    QPushButton* cmdSpecimen;
    QFrame* Picture1;
    QLabel* lblHeading;
    ui::FlexGrid* mshflexSpecimen;
    QPushButton* cmdOption;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Form_Load();
    void ResetList();
    void SpecimenList();

    QString m_defaultSpecimen;
    bool m_multiple = false;
};

} // namespace charges
