#pragma once

#include "charges/ChargeFrame.h"

#include <QDialog>

namespace charges {

// The clinical grid's own columns, after the charge grid's.
namespace ClinicalCol {
constexpr int Specimen = ChargeCol::Count + 0; // the specimen code chosen for the line
constexpr int Remarks = ChargeCol::Count + 1;  // the line's remarks
constexpr int Count = 2;
} // namespace ClinicalCol

// Columns of the slip list (the fields of the visit's clinical slip-status procedure).
namespace ClinListCol {
using namespace SlipListCol;
constexpr int Dept = 3;
constexpr int Remarks = 12;
constexpr int Count = 13;
} // namespace ClinListCol

// The clinical assessment's charge grid: the assessment slip's grid with the specimen and remarks,
// the clinical look-ups and prices.
ChargeEntryPolicy ClinicalAssessmentPolicy();

// "Assessment Entry For Clinical Departments": the chart patient's slip for the clinical
// departments offered for the visit (laboratory with its specimen, imaging with the portable fee,
// the other ancillary exams, services, medicines and doctors' fees), saved as one numbered slip;
// below, the visit's clinical slip lines to revoke while unpaid (right 22 of the signer) and to
// reprint with their remarks. The chart opens it modal through the hand-over contract.
class frmAssessmentClinical : public QDialog, public ChargeFrame, public chart::IChartHandOverWindow
{
    Q_OBJECT

public:
    explicit frmAssessmentClinical(QWidget* parent = nullptr);
    ~frmAssessmentClinical() override;

    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;
    // Esc, the close button and Ctrl+F4 ask before lines typed are thrown away, as Close does.
    void reject() override;

    bool CompleteRow(int row) const;
    bool Check_DuplicateItems() const;
    void Form_Load();
    void LoadAssessmentList();
    // 0 Save, 1 Ignore All, 2 Close, 3 Refresh, 4 Delete. Errors show the error box.
    void Command1_Click(int index);
    AssessmentSlip SlipOfGrid() const;

    QGroupBox* frame3;                    // the header
    std::array<QPushButton*, 5> Command1; // Save, Ignore All, Close, Refresh, Delete
    QPushButton* cmdCDF;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();

    void Save();
    void Reprint();
    void Revoke();
};

} // namespace charges
