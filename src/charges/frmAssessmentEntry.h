#pragma once

#include "charges/ChargeFrame.h"
#include "shell/WindowContracts.h"

#include <QDialog>

namespace charges {

// Columns of the walk-in slip list (the fields of the slip-status procedure for "CASH").
namespace WalkListCol {
using namespace SlipListCol;
constexpr int Name = 2;
constexpr int Count = 12;
} // namespace WalkListCol

// The walk-in assessment ("CASH ASSESSMENT ENTRY"): a slip for a person who is not registered,
// typed in by name, its lines priced at the out-patient prices (packages at class "A"), saved as
// one "C...T" slip of the charge-slip sequence and printed; below, every walk-in slip line, to
// revoke while unpaid (after the sign-in) and to reprint. The main menu opens it modeless.
class frmAssessmentEntry : public QDialog, public ChargeFrame, public shell::IAssessmentEntryWindow
{
    Q_OBJECT

public:
    explicit frmAssessmentEntry(QWidget* parent = nullptr);
    ~frmAssessmentEntry() override;

    void ShowDepartments(const QList<shell::ChargingDepartment>& departments, const QString& deptCode) override;

    void Form_Load();
    void LoadAssessmentList();
    // 0 Save, 1 Ignore, 2 Exit, 3 Refresh, 4 Delete. Errors show the error box.
    void Command1_Click(int index);
    AssessmentSlip SlipOfGrid() const;

    QLabel* lblInfo;
    QLineEdit* txtName;
    QGroupBox* fraCharges;
    std::array<QPushButton*, 5> Command1; // Save, Ignore, Exit, Refresh, Delete
    QPushButton* cmdCDF;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    // The walk-in's visit ("CASH") as the charge entry takes it, with the departments to charge.
    chart::ChartHandOver WalkInHandOver(const QList<shell::ChargingDepartment>& departments,
                                        const QString& deptCode) const;

    QWidget* KeysBack() const;
    void Save();
    void IgnoreAll();
    void Reprint();
    void Revoke();
};

} // namespace charges
