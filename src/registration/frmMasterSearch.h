#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace ui {
class FlexGrid;
}

namespace registration {

// "Patient Search": the modal search of the patient master. The chosen hospital number comes
// back in G().SearchDialogHospNum (empty: no patient taken, register a new one); a row choice
// also writes it into the registration window's Hospital No. box when one is open.
// The caller writes the search boxes (txtName[0], or the properties below) before showing it
// with ui::ShowModal; showing it runs the search when a last name is given.
class frmMasterSearch : public QDialog
{
    Q_OBJECT

public:
    explicit frmMasterSearch(QWidget* parent = nullptr);

    // Is the patient already registered in the ER (an open ER registration)? Needs no instance.
    // Raises on a database error.
    static bool CheckPatient(const QString& hospitalNumber);
    // Does the patient's master record carry a card number? Raises on a database error.
    static bool CheckCardNumber(const QString& hospitalNumber);

    // Criteria a caller may give before showing the window.
    void SetSearchText(const QString& lastName);
    void SetLastName(const QString& text);
    void SetFirstName(const QString& text);
    void SetMiddleName(const QString& text);
    void SetSex(const QString& sex);
    void SetBirthDate(const QString& date); // a date text; blank leaves the boxes empty
    void SetHospNumber(const QString& text);
    // Grid column that the row choice tests for a blank cell (0 unless set).
    void SetReturnColumn(int column);

    // The buttons' and keys' commands, public for the keyboard and tests.
    void Search();
    void ChooseRow();
    void PreviousRecords();
    void NewRegistration();
    void NewSearch();
    void CloseWindow();
    // Close, the close box and Esc: the gender options are cleared; SearchDialogHospNum stays.
    void reject() override;
    void loadPatientInfo(); // card scan

    // --- Controls (objectName name_index for arrays; an index without a control is nullptr) ---
    std::array<QLineEdit*, 3> txtName; // Last, First, Middle Name
    QGroupBox* fraGender;
    std::array<QRadioButton*, 2> Option1; // Male, Female
    QRadioButton* OptNone;                // Both
    QLineEdit* txtBirthYear;
    QComboBox* cboBirthMonth;
    QComboBox* cboBirthDay;
    QLineEdit* txtHospNum; // hospital card number
    QPushButton* vkCommand3; // SCAN
    QTabBar* tabSearch;      // "Name && Sex", "Hosp.No.", "Birth && Age"
    std::array<QGroupBox*, 3> fraTab;
    std::array<QRadioButton*, 2> optAge; // Equal to, Between
    std::array<QLineEdit*, 3> txtAge;
    QLabel* lblTitle;
    QLabel* lblGuideline;
    QProgressBar* Animation1;
    ui::FlexGrid* grdPatient;
    std::array<QPushButton*, 4> vkCommand1; // 0 Search, 1 New Search, 3 New Registration
    QPushButton* vkCommand2;                // Previous Records
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectControls();
    void Activate();
    // True for a window the dialog opened over itself (its message and error boxes).
    bool OpensOverThis(const QWidget* window) const;
    void ResetPatientGrid();
    void SetGender(const QString& sex);
    void tabSearch_Click(int index);
    void optAge_Click(int index);
    bool txtBirthYear_Validate();

    QString m_searchBy = QStringLiteral("Name");
    QString m_sex;
    bool m_hasMatches = false;
    bool m_leftActive = false; // another window was active since this one last was
    bool m_searchFailed = false; // the last search could not be run (its error box was shown)
    bool m_isRegistered = false;
    int m_returnColumn = 0;
    QMetaObject::Connection m_cardLink; // the registration window's card reader, once shown
};

} // namespace registration
