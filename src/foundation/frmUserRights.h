#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace foundation {

class UserSearchPanel;

// Add/Edit User Rights: pick an employee of the station and tick the rights the employee holds.
class frmUserRights : public QDialog
{
    Q_OBJECT

public:
    explicit frmUserRights(QWidget* parent = nullptr);

    // The stored form of the ticked rights, in list order ("|1|29"; empty when none).
    QString RightsText() const;

private:
    void LoadRightsList();
    void LoadEmployeeRights();
    void chkSelectAll_Click(bool checked);
    void cmdSave_Click();
    void cmdAccessCode_Click();
    // A changed id box no longer names the picked employee: nothing of that pick stays.
    void ForgetPick();
    // "Select All" shows whether every right is ticked.
    void ShowSelectAllState();

    QGroupBox* fraSearch;
    UserSearchPanel* ucSearch;
    QGroupBox* fraRights;
    QListWidget* lstRights;
    QCheckBox* chkSelectAll;
    QPushButton* cmdSave;
    QPushButton* cmdAccessCode;
    QPushButton* cmdClose;
};

} // namespace foundation
