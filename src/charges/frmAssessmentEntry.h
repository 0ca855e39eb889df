#pragma once

#include "charges/ChargeEntry.h"
#include "chart/ChartActions.h"
#include "shell/WindowContracts.h"

#include <QDialog>
#include <QString>

#include <array>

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

// Columns of the walk-in slip list (the fields of the slip-status procedure for "CASH").
namespace WalkListCol {
constexpr int LineKey = 1;
constexpr int Name = 2;
constexpr int SlipNumber = 6;
constexpr int Status = 11;
constexpr int Count = 12;
} // namespace WalkListCol

// The walk-in assessment ("CASH ASSESSMENT ENTRY"): a slip for a person who is not registered,
// typed in by name, its lines priced at the out-patient prices (packages at class "A"), saved as
// one "C...T" slip of the charge-slip sequence and printed; below, every walk-in slip line, to
// revoke while unpaid (after the sign-in) and to reprint. The main menu opens it modeless.
class frmAssessmentEntry : public QDialog, public shell::IAssessmentEntryWindow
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
    // 0 Reprint, 1 Revoke.
    void cmdOption_Click(int index);
    void mshflexList_Click();
    void mshflexList_DblClick();
    AssessmentSlip SlipOfGrid() const;

    ui::EntryGrid& Entry() { return m_charges->Keys(); }
    ChargeEntry& Charges() { return *m_charges; }

    QLabel* lblInfo;
    QLineEdit* txtName;
    QGroupBox* fraCharges;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    QGroupBox* fraDept;
    QTreeWidget* lvwDepartments;
    QLabel* lblDeptCode;
    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QLineEdit* txtMessage;
    QLabel* lblNote;
    std::array<QPushButton*, 5> Command1; // Save, Ignore, Exit, Refresh, Delete
    std::array<QPushButton*, 2> cmdOption; // Reprint, Revoke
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

    ChargeEntry* m_charges;
};

} // namespace charges
