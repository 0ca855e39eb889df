#pragma once

#include "charges/ChargeEntry.h"
#include "chart/ChartActions.h"
#include "ui/EntryGrid.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace ui {
class FlexGrid;
}

namespace charges {

struct AssessmentSlip;

// The clinical grid's own columns, after the charge grid's.
namespace ClinicalCol {
constexpr int Specimen = ChargeCol::Count + 0; // the specimen code chosen for the line
constexpr int Remarks = ChargeCol::Count + 1;  // the line's remarks
constexpr int Count = 2;
} // namespace ClinicalCol

// Columns of the slip list (the fields of the visit's clinical slip-status procedure).
namespace ClinListCol {
constexpr int LineKey = 1;
constexpr int Dept = 3;
constexpr int LineText = 5;
constexpr int SlipNumber = 6;
constexpr int User = 8;
constexpr int When = 9;
constexpr int Status = 11;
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
class frmAssessmentClinical : public QDialog, public chart::IChartHandOverWindow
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
    // 0 Reprint, 1 Revoke.
    void cmdOption_Click(int index);
    void mshflexList_Click();
    void mshflexList_DblClick();
    AssessmentSlip SlipOfGrid() const;

    ui::EntryGrid& Entry() { return m_charges->Keys(); }
    ChargeEntry& Charges() { return *m_charges; }

    QGroupBox* frame3;
    QLineEdit* txtPatient;
    QLineEdit* txtDoctor1;
    QLineEdit* txtDoctor2;
    QLineEdit* txtDoctor3;
    QLineEdit* txtID;
    QLineEdit* txtPno;
    QLineEdit* txtDateAdmitted;
    QLineEdit* txtDateDischarged;
    QLineEdit* txtDob;
    QLineEdit* txtRoom;
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtBloodType;
    QLineEdit* txtStatus;
    QLineEdit* txtAdiet;
    QLineEdit* txtDiagnosis;
    QTreeWidget* lvwDepartments;
    QLabel* lblDeptCode;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QLineEdit* txtMessage;
    QLabel* lblNote;
    std::array<QPushButton*, 5> Command1; // Save, Ignore All, Close, Refresh, Delete
    std::array<QPushButton*, 2> cmdOption; // Reprint, Revoke
    QPushButton* cmdCDF;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    void ShowHeader(const chart::ChartHeaderValues& header);

    void Save();
    void Reprint();
    void Revoke();

    ChargeEntry* m_charges;
    chart::ChartHeaderValues m_header;
    chart::ChartHandOver m_handOver; // the visit's own values for the slips and the doctor prompt
    bool m_loaded = false;
    bool m_leaveAnswered = false; // Close asked already: the closing does not ask again
};

} // namespace charges
