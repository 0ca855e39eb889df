#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace components {
class clsCodeSearch;
}

namespace foundation {

class UserSearchPanel;

// Build File: records that a doctor and a resident of the station belong together. Saved
// under the user accepted by the transaction sign-in shown before the window opened.
class frmBuildFile : public QDialog
{
    Q_OBJECT

public:
    // `codeSearch` is the program's code search component (the doctor look-up).
    explicit frmBuildFile(components::clsCodeSearch* codeSearch, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtDoctorID_Enter();
    void cmdSave_Click();
    // Whether the doctor box names a doctor, asked of the code search silently; the name box then
    // shows that doctor, as a pick shows it.
    bool IsValidDoctorCode();

    QLineEdit* txtDoctorID;
    QLineEdit* txtDoctorName;
    UserSearchPanel* ucResident;
    QPushButton* cmdSave;
    QPushButton* cmdExit;
    components::clsCodeSearch* m_codeSearch;
};

// The main menu's "Build File": the transaction sign-in, then right 26 of the user who signed
// in; the window opens only when the right is held. Errors are shown, never raised.
void ShowBuildFile(components::clsCodeSearch* codeSearch, QWidget* parent = nullptr);

} // namespace foundation
