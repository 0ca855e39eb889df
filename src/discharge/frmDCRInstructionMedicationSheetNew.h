#pragma once

#include "chart/ChartActions.h"
#include "discharge/DischargeMedications.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <array>

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace db {
class Connection;
class Recordset;
} // namespace db
namespace ui {
class ButtonPicture;
class FlexGrid;
} // namespace ui

namespace discharge {

class DischargeMedicationGrid;
class HomeCarePlanPage;

// Which sheet the window is: the one in use, with the medication lines, the follow-up date and
// the diet; or one of the two earlier sheets that keep the medications as one text (the base one,
// and the site's one with the medications on a page of their own).
enum class SheetVariant
{
    Live, // frmDCRInstructionMedicationSheetNew
    Base, // frmDCRInstructionMedicationSheet
    Site, // frmDCRInstructionMedicationSheetZIN
};

// What the list shows for the patients due for discharge instructions (grid columns).
inline constexpr int kDcrListIdNum = 1;
inline constexpr int kDcrListName = 3;
inline constexpr int kDcrListDischarge = 4;
inline constexpr int kDcrListNotice = 5;
inline constexpr int kDcrListAdmission = 6;

// "Discharge Instructions && Medications Sheet / Home Care Plan": for one visit the discharge
// instructions, the follow-up check-up, the diet, the medicines to take home and the home care
// plan. From the chart (DischargeSheetFromChart) it works on the chart's visit; from the main
// window on the list of the station's patients due for discharge or discharged today.
class frmDCRInstructionMedicationSheetNew : public QDialog, public chart::IChartHandOverWindow
{
    Q_OBJECT

public:
    explicit frmDCRInstructionMedicationSheetNew(QWidget* parent = nullptr, SheetVariant variant = SheetVariant::Live);
    ~frmDCRInstructionMedicationSheetNew() override;

    SheetVariant Variant() const { return m_variant; }

    // The chart's visit and hospital number (its txtID and txtPno), read in chart mode.
    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;

    // Runs when the window opens and from "Refresh List".
    void SetUpSheet();
    void ClearSheet();
    void LoadPatientList();
    void LoadSheet();
    // "Save && Print" (print) and "Save as Draft".
    void SaveSheet(bool print);
    // The site sheet's page of medications: "Save" and "Close".
    void cmdSaveMedication_Click();
    void cmdClose_Click();
    // Double-click (or Enter) on the list.
    void mshFlexDcrList_DblClick();

    // What the last load read of the saved sheet (empty texts and 0 when none was).
    const QString& LoadedInstructions() const { return m_loadedInstructions; }
    const QString& LoadedCheckUpTo() const { return m_loadedCheckUpTo; }
    const QString& LoadedCheckUpInOn() const { return m_loadedCheckUpInOn; }
    const QString& LoadedMedications() const { return m_loadedMedications; }
    qint32 SheetTransNum() const { return m_sheetTransNum; }
    // The follow-up date as the sheet compares and saves it.
    QString FollowUpText() const;
    // Whether the instructions, the follow-up (and the medications text of the earlier sheets)
    // differ from what was loaded, blanks at either end not counting.
    bool ChangedFlag() const;
    // Anything typed since the sheet was loaded: the texts ChangedFlag compares, the diet, the
    // medication lines, a cell being typed.
    bool HasUnsavedEntries() const;
    // Esc, the close button, Ctrl+F4 and Close: with unsaved entries the nurse is asked first.
    void reject() override;

    QLabel* lblInfo;
    QLabel* imgPatient;
    QLabel* lblPatient;
    QPushButton* imgLegend_1;
    QTabWidget* tabDcr;
    // Page 0.
    ui::FlexGrid* mshFlexDcrList;
    QPushButton* cmdRefreshList;
    QLabel* lblLegend_0;
    QLabel* Shape1;
    QLabel* Label1_2;
    QLabel* Shape2;
    QLabel* Label1_1;
    // Page 1: the header (read-only).
    QGroupBox* Frame2;
    QPlainTextEdit* txtFinalDiagnosis;
    QLineEdit* txtDoctors;
    QLineEdit* txtCS;
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtIDnum;
    QLineEdit* txtADMDate;
    QLineEdit* txtADMTime;
    QLineEdit* txtDcrDate;
    QLineEdit* txtDcrTime;
    // Page 1: the entries. Absent (nullptr) where the sheet has none.
    QLineEdit* txtCheckUp;
    QPushButton* cmdSearchDoctor = nullptr;
    QDateTimeEdit* dtpFollowUp = nullptr;
    QLineEdit* txtCheckInOn = nullptr;
    QLineEdit* txtDiet = nullptr;
    QTabWidget* SSTab2 = nullptr;
    QTextEdit* txtDCRInstructions;
    QTextEdit* txtDCRMedications = nullptr;
    DischargeMedicationGrid* grdMedications = nullptr;
    // "Close" ("Exit" on the site sheet), "Save && Print", "Save as Draft".
    std::array<QPushButton*, 3> lblExit{};
    std::array<ui::ButtonPicture*, 3> imgOption{}; // beside lblExit 0, 1, 2 (the window's pictures 0, 1, 4)
    // Page 2.
    HomeCarePlanPage* HomeCarePlan;
    // Page 3 of the site sheet.
    QPushButton* cmdSaveMedication = nullptr;
    QPushButton* cmdClose = nullptr;
    std::array<QLineEdit*, 10> Text{}; // Text2 to Text11, which nothing fills

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The colours of the patient list: its legend and its rows.
    static inline const QColor kForDischarge{0, 128, 0};
    static inline const QColor kDischarged{192, 64, 0};

    void BuildLayout();
    bool ChartMode() const;
    bool FillChartHeader(); // false when the patient search does not know the visit
    void FillVisitHeader(const QString& idNum, const QString& hospNum);
    void FillAdmissionHeader(const QString& idNum);
    void SetOpeningDates();
    void EnablePatientPages(bool on);
    void ApplyButtonRule();
    void ClearPatientFields();
    void ReadSavedSheet(const QString& idNum);
    bool SignIn(const QString& question);
    void PrintSheet(const QString& idNum, const QString& hospNum, const QString& name);
    void tabDcr_Click(int index);
    void SSTab2_Click(int index);
    void txtCheckUp_Enter();
    void cmdSearchDoctor_Click();
    bool LookUpDoctor(QLineEdit* box, const QString& searchText);
    void mshFlexDcrList_EnterCell();
    void lblExit_Click(int index);

    SheetVariant m_variant;
    QString m_chartIdNum;
    QString m_chartHospNum;
    bool m_chartHandedOver = false;
    bool m_setUp = false;
    QString m_patientHospNum; // the hospital number of the sheet's patient
    QString m_loadedInstructions;
    QString m_loadedCheckUpTo;
    QString m_loadedCheckUpInOn;
    QString m_loadedMedications;
    qint32 m_sheetTransNum = 0;
    QString m_loadedDiet;
    QString m_shownFollowUp; // the follow-up as the last load or clearing left it
    QVector<DischargeMedicationLine> m_loadedLines;
    bool m_leaveAnswered = false; // Close asked already: the closing does not ask again
    QString m_pickedCheckUp;      // the follow-up doctor's name as the last pick wrote it
};

// The sheet's saved row for a visit as the load reads it (first row); rows empty when none.
db::Recordset LoadDischargeSheetRow(db::Connection& conn, SheetVariant variant, const QString& idNum);

void RegisterDischargeSheetWindows();

} // namespace discharge
