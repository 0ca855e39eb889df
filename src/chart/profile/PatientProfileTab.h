#pragma once

#include "chart/profile/ProfileRecord.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace chart {

class QZFamilyMedicalHistory;
class QZPastMedicalHistory;
class QZPersonalSocialHistory;
class QZPhysicalExam;

// What the profile page sees of the chart: its patient, the header reload, the clinical
// summary's refresh and the print of the current admission's summary.
class IProfileChart
{
public:
    virtual ~IProfileChart() = default;
    virtual QString ChartHospNum() const = 0; // as shown, untrimmed
    virtual QString ChartIdNum() const = 0;
    virtual void ReloadChartHeader() = 0;      // raises when the header load fails
    virtual void RefreshClinicalSummary() = 0; // traps its own errors
    virtual void PrintCurrentAdmissionSummary() = 0;
};

// The chart's controls the profile shares with the header: the header load fills them, the
// profile's edit unlocks them and its save writes them back.
struct ProfileChartControls
{
    QTabWidget* tabPatientProfile = nullptr;
    QGroupBox* fraPastMedical = nullptr;
    QGroupBox* fraAllergies = nullptr;
    QGroupBox* fraPersonalSocial = nullptr;
    QGroupBox* fraFamHistory = nullptr;
    QGroupBox* fraHistory = nullptr;
    QLineEdit* txtAdmDiagnosis = nullptr;
    QLineEdit* txtChiefComplaints = nullptr;
    QLineEdit* txtMannerOfAdmission = nullptr;
    QLineEdit* txtImpression = nullptr;
    QGroupBox* fraChiefComplaints = nullptr;
    QLineEdit* txtChief = nullptr;
    std::array<QLineEdit*, 3> txtChiefID{};
    std::array<QLabel*, 3> lblChiefID{};
    std::array<QPushButton*, 3> cmdChiefIDSearch{};
    QPushButton* cmdSaveprofile = nullptr;
    QPushButton* cmdUpdate = nullptr;
};

// The "Patient Pro&File" page: allergies, nursing profile, history and physical examination
// in the standard or the seafarer layout, previous admissions, and the entry aids.
class PatientProfileTab : public QWidget
{
    Q_OBJECT

public:
    PatientProfileTab(IProfileChart& chart, const ProfileChartControls& controls, QWidget* parent);

    // Called by the chart's load: the layout of the hospital, the past-history mode.
    void ApplyLayout();
    bool Seafarer() const { return m_seafarer; }

    // The whole load; a failure shows the error box and ends it where it failed.
    void Get_PatientProfile();
    // Another patient: every box, tick and control emptied, the profile locked, Save refused
    // until the next complete load.
    void Clear();
    bool ProfileLoaded() const { return m_loaded; }

    void cmdUpdate_Click();
    void cmdSaveprofile_Click();
    void cmdPhysicalExam_Click();
    // Enter (look-up) or Backspace in a chief-complaint code box.
    void ChiefIdKey(int index, int key);

    const ProfileCodes& Codes() const { return m_codes; }

    // Page 0
    std::array<QCheckBox*, 12> chkAllergy{};
    QPlainTextEdit* txtAllergyOthers;
    std::array<QCheckBox*, 18> chkPH{};
    QPlainTextEdit* txtPastHistory;
    std::array<QCheckBox*, 8> chkFH{};
    QPlainTextEdit* txtFMOthers;
    std::array<QCheckBox*, 3> chkPSH{};
    QPlainTextEdit* txtPSH;
    QPlainTextEdit* txtBriefHistory;
    QZPastMedicalHistory* QZPastMedicalHistory_;
    QZFamilyMedicalHistory* QZFamilyMedicalHistory_;
    QZPersonalSocialHistory* QZPersonalSocialHistory_;
    // Page 1
    QPlainTextEdit* txtSkin;
    QPlainTextEdit* txtHeadNeck;
    QPlainTextEdit* txtThorax;
    QPlainTextEdit* txtAbdomen;
    QPlainTextEdit* txtExtremeties;
    QPlainTextEdit* txtLympNodes;
    QPlainTextEdit* txtGenitalia;
    QPlainTextEdit* txtRectal;
    QPlainTextEdit* txtNeurological;
    QPlainTextEdit* txtOtherPE;
    std::vector<QCheckBox*> chkSkin, chkHeadNeck, chkThorax, chkAbdomen, chkExtremities;
    QLineEdit* txtHeight;
    QLineEdit* txtWeight;
    QLineEdit* txtBP;
    QLineEdit* txtTemp;
    QLineEdit* txtPR;
    QLineEdit* txtRR;
    QZPhysicalExam* QZPhysicalExam_;
    // Page 2
    QPlainTextEdit* txtCourseWard;
    // Page 3
    QTreeWidget* lvwPrevAdmissionList;
    QLineEdit* txtLastAdmission;
    QLineEdit* txtLastDischarge;
    QLineEdit* txtLastFinalDiagnosis;
    // Page 4
    QGroupBox* fraGrowthDev;
    QGroupBox* fraImmunization;
    QGroupBox* fraFeedingHistory;
    QGroupBox* fraCurrentMedications;
    QPlainTextEdit* txtGrowthDevHistory;
    QPlainTextEdit* txtImmunizationStatus;
    QPlainTextEdit* txtFeeding;
    QPlainTextEdit* txtCurrentMedications;
    // Buttons
    QPushButton* cmdProfileRefresh;
    QPushButton* cmdPhysicalExam;
    QPushButton* cmdViewSummary;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    void BuildButtons();
    void ConnectLimit(const QList<QCheckBox*>& boxes, int limit, const QString& message);
    void ConnectFindings(const std::vector<QCheckBox*>& boxes, QPlainTextEdit* findings);
    void SetPastHistoryMode();
    void LockProfile(bool locked);
    // What every step of the load reads the profile by.
    struct LoadKeys
    {
        db::Connection& conn;
        QString hospNum;
        QString idNum;
        bool erVisit = false;
    };
    void LoadSteps();
    void ShowFirstPageEmptied(const LoadKeys& keys);
    void LoadAllergies(const LoadKeys& keys);
    void LoadNursingProfile(const LoadKeys& keys);
    void LoadCarriedForward(const LoadKeys& keys);
    void LoadVitalSigns(const LoadKeys& keys);
    void LoadVisitHistory(const LoadKeys& keys);
    void LoadPreviousAdmissions(const LoadKeys& keys);
    void TickHistoryBoxes(const LoadKeys& keys);
    void FillSeafarerHistory(const LoadKeys& keys);
    void Get_PreviousAdmissions();
    ProfileEntries CaptureEntries(const QString& transDate, const QString& userId) const;
    void ResetValues();

    IProfileChart& m_chart;
    ProfileChartControls c;
    ProfileCodes m_codes;
    bool m_seafarer = false;
    bool m_loaded = false;
};

} // namespace chart
