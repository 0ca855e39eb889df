#pragma once

#include "discharge/ERRecord.h"
#include "discharge/ERRecordRules.h"
#include "shell/WindowContracts.h"

#include <QDialog>
#include <QStringList>

#include <array>

namespace db {
class Recordset;
}

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;

namespace db {
class Connection;
}

namespace discharge {

// "Update Emergency Room Record ( Result Entry )": the result and disposition of one ER visit.
// It works on the visit it was handed (shell::IPatientWindowInput) or, when none was, on the
// current patient's visit as it opened; it loads the stored result when first shown and when the
// user switches it to another visit, never on its own reactivation. Save writes the record in
// one transaction, closes the patient's windows, reloads the patient list and closes.
class frmUpdateERRecord : public QDialog, public shell::IPatientWindowInput
{
    Q_OBJECT

public:
    explicit frmUpdateERRecord(QWidget* parent = nullptr);

    // shell::IPatientWindowInput: the visit the window works on.
    void SetPatient(const shell::PatientRef& patient) override;

    // The tabs of tabERRecord.
    enum Tab
    {
        AdmittingTab = 0,
        OtherTab = 1,
        DeathTab = 2,
        InfectionTab = 3
    };

    std::array<QLabel*, 3> lblPatientName;
    std::array<QLabel*, 2> lblBirthDate; // 0 birth date, 1 age
    std::array<QRadioButton*, 2> optSex;
    QLabel* lblHospitalNo;
    QLabel* lblAdmissionNo;
    QLabel* lblERNo;
    QTabWidget* tabERRecord;

    QGroupBox* fraPatientType;
    std::array<QRadioButton*, 6> optPatient;
    QGroupBox* fraERClassification;
    std::array<QRadioButton*, 14> optERClass;
    QGroupBox* fraERClass;
    std::array<QCheckBox*, 13> chkERClass;
    QGroupBox* fraCondition;
    std::array<QRadioButton*, 3> optCondition;
    QGroupBox* fraReason;
    QLineEdit* txtReasonofReferral;
    QGroupBox* fraReferredTo;
    QLineEdit* txtReferredTo;
    QToolButton* cmdSearchReferral;
    QDateEdit* dtpDateTransferred;
    QTimeEdit* dtpTimeTransferred;
    std::array<QRadioButton*, 2> optType; // 0 old, 1 new
    QDateEdit* dtpAdmDate;
    QTimeEdit* dtpAdmTime;
    QLabel* lblDcrDate;
    QLineEdit* mskDcrDate;
    QLabel* lblDcrTime;
    QTimeEdit* dtpDcrTime;
    std::array<QLineEdit*, 10> txtService; // 0-4 codes, 5-9 descriptions
    std::array<QToolButton*, 5> cmdService;
    std::array<QLineEdit*, 10> txtDoctor;
    std::array<QToolButton*, 5> cmdSearch;

    QPlainTextEdit* txtBriefHistory;
    QGroupBox* fraChief;
    QPlainTextEdit* txtChiefComplaints;
    std::array<QLineEdit*, 3> txtChiefID;
    std::array<QToolButton*, 3> cmdChiefIDSearch;
    std::array<QLabel*, 3> lblChiefID;
    QPlainTextEdit* txtRemarks;
    QLineEdit* txtDietID;
    QLineEdit* txtDietName;
    QToolButton* cmdSearchDiet;
    QLineEdit* txtDietRemarks;
    std::array<QLineEdit*, 10> txtICDCode;
    std::array<QToolButton*, 5> cmdICD;
    QGroupBox* fraDiagnosis;
    QPlainTextEdit* txtFindings;
    QPlainTextEdit* txtMedications;

    std::array<QRadioButton*, 2> optDeathType; // 0 DOA, 1 natural death
    QDateEdit* dtpDateExpired;
    QTimeEdit* dtpTimeExpired;
    QDateEdit* dtpDateReleased;
    QTimeEdit* dtpTimeReleased;
    QLineEdit* txtFuneral;

    QLabel* lblPrecautionInfo;
    std::array<QRadioButton*, 10> optPrecaution;

    QPushButton* cmdSave;
    QPushButton* cmdExit;
    QPushButton* cmdPastConsultations;

    // The stored result of the window's visit (the window's first showing does this).
    void LoadERRecord();
    // The death tab's pickers and type from the patient's death record.
    void LoadDeathRecord(const QString& hospNum);
    void cmdSave_Click();
    // Every ICD code typed is a known one (else its box has the focus and false is answered); a
    // code without a description gets it.
    bool CheckICDCodes(db::Connection& conn);
    // Every service, doctor and chief-complaint code typed is one its look-up knows, and so is
    // the diet of a request for admission the save sends (else its box has the keys, after the
    // look-up's own message or "Code does not exist." for the diet, and false is answered): a
    // code left by Tab without its look-up is never stored.
    bool CheckCodes(const ERRecordEntry& entry);
    // The discharge-date check of the box; false (after "Invalid discharge date.") when refused.
    bool ValidateDischargeDate();

    QString HospNum() const { return m_hospNum; }
    QString IdNum() const { return m_idNum; }
    QString ReferralHospitalCode() const { return m_referralHospitalCode; }
    // The PrecautionID each precaution option stands for ("" for an unused option).
    const QStringList& PrecautionIds() const { return m_precautionIds; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Esc, Exit and the title bar's close button ask before entries not yet saved are lost.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The steps of the load, each trapped on its own by LoadERRecord.
    bool LoadVisit();
    QString GetBriefHistory() const;
    db::Recordset ERMasterRow(const QString& columns) const;
    // The stored result into the window; what it then shows is what a close compares with.
    void Load();
    void LoadERClassification();
    void LoadReferral();
    void LoadDischargeRemarks();
    void LoadDateTimeTransferred();
    void LoadDischargeCondition();
    void LoadPrecaution();
    void LoadPatientMaster();
    void LoadChiefComplaints();
    void BuildLayout();
    void ApplyLayout();
    // The caption and the patient's name.
    void ShowTitle();
    void Resets();
    void FillPrecautionOptions();
    void Connect();

    void optPatient_Click(int index);
    void optERClass_Click(int index);
    void optPrecaution_Click(int index);
    void SelectPatient(int index);
    void SelectERClass(int index);
    void SetReferralEnabled(bool on);

    // Code fields.
    void txtChiefID_Enter(int index);
    void txtDoctor_Enter(int index);
    void txtService_Enter(int index);
    void txtICDCode_Enter(int index);
    void cmdSearchDiet_Click();
    void cmdSearchReferral_Click();
    void cmdPastConsultations_Click();
    // Whether the entries differ from what the last load showed.
    bool EntriesTyped() const;

    int SelectedPatient() const;
    int SelectedERClass() const;
    ERRecordEntry Entry() const;
    ERRecordSave RecordToSave(const QString& userId) const;
    void Stop(const GuardStop& stop);

    ERRecordSettings m_settings;
    QString m_hospNum;
    QString m_idNum;
    QString m_patientName;
    QString m_loadedLetter; // the disposition stored when the record was loaded
    QStringList m_precautionIds;
    QString m_referralHospitalCode;
    QDateTime m_storedDischarge;
    bool m_loadingDisposition = false;
    bool m_loaded = false;
    QStringList m_loadedEntries; // the window's entries as the last load left them
    bool m_checkingDate = false;
};

// "Update Emergency Room Record": registered with the patient index and the past consultations.
void RegisterERRecordWindows();

} // namespace discharge
