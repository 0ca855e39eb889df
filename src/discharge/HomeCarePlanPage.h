#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <array>

class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class ButtonPicture;
}

namespace discharge {


// How the sheets that carry the page differ.
struct HomeCarePlanPageOptions
{
    bool draftCloses = false;        // "Save As Draft" closes the sheet (the earlier sheets)
    bool reportBeforeClose = false;  // "Save && Print" shows the report, then closes the sheet
    bool unfilteredDoctorList = false; // the doctor button lists every doctor
    bool doctorFromPlan = false;     // a saved plan's "DocName" fills the follow-up doctor
};

// "Home Care Plan": what the patient and the family are to do at home, loaded with the sheet and
// saved on its own after the sign-in.
class HomeCarePlanPage : public QWidget
{
    Q_OBJECT

public:
    explicit HomeCarePlanPage(QWidget* parent = nullptr, HomeCarePlanPageOptions options = {});

    // The five plan texts emptied (a sheet set up for a patient).
    void ClearTexts();
    // The dates set when the sheet opens: the order date (date only) and the two dates of the
    // "Others" page (date and time).
    void SetOpeningDates(const QDateTime& serverNow);
    // The visit's saved plan, by the trimmed admission number; no row leaves the fields. An error
    // shows the error box.
    void LoadPlan();
    // The 17 values of the plan saved; false after an error (the error box shown) and for a visit
    // that is not on file (the refusal shown, nothing saved).
    bool SaveHomeCarePlan();
    // "Save && Print" shown, the draft button hidden (or the reverse).
    void ShowPrintButtons();
    void ShowDraftButtons();
    // The hospital number of the sheet's own patient, which the printed plan is for.
    void SetHospitalNumber(const QString& hospNum);
    QString HospitalNumber() const { return m_hospNum; }

    // Header (read-only; filled by the sheet).
    QLineEdit* txtName;
    QLineEdit* txtPhysician;
    QLineEdit* txtAge2;
    QLineEdit* txtAdmNum;
    QDateEdit* dtpOrder;
    // Template.
    QLineEdit* txtSearch;
    QLineEdit* txtDescID;
    // Plan.
    QTabWidget* SSTab1;
    QPlainTextEdit* txtActivityLevel;
    QPlainTextEdit* txtDietInstructions;
    QPlainTextEdit* txtTreatments;
    QPlainTextEdit* txtObserve;
    QPlainTextEdit* txtConsideration;
    QLineEdit* txtDoc;
    QPushButton* cmdShowdoctor;
    QDateTimeEdit* dtDocDate;
    QLineEdit* txtReceivedBy;
    QDateTimeEdit* dtReceivedDate;
    QLineEdit* txtGuardian;
    QLineEdit* txtDiscNurse;
    // "Close", "Save && Print", "Save As Draft".
    std::array<QPushButton*, 3> lblHomeCare{};
    std::array<ui::ButtonPicture*, 3> imgOption{}; // beside lblHomeCare 0, 1, 2

signals:
    // The sheet is to close (Close, and after the saves that end the sheet).
    void closeRequested();

private:
    void lblHomeCare_Click(int index);
    // The transaction sign-in, asked again while the nurse wants the plan saved; false when not.
    bool SignInToSave();
    // No visit number, or one of no visit on file: the refusal (or the error box) is shown.
    bool VisitRefused();
    void txtSearch_Enter();
    void cmdShowdoctor_Click();

    HomeCarePlanPageOptions m_options;
    QString m_hospNum;
};

} // namespace discharge
