#pragma once

#include "operating_room/OperationRecord.h"

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;

namespace db {
class Recordset;
}

namespace operating_room {

// "Operation Procedures Entry": one operation of one visit, new (CurrentOperatingNum "0") or
// stored. The opener sets the current patient, CurrentOperatingNum and, for a stored operation,
// the procedure and reference number, then calls Open() and shows the window modal.
class frmChart : public QDialog
{
    Q_OBJECT

public:
    explicit frmChart(QWidget* parent = nullptr);

    void SetProcedureID(const QString& id) { m_procedureId = id; }
    void SetProcedureName(const QString& name) { m_procedureName = name; }
    void SetRefNum(const QString& refNum) { m_refNum = refNum; }
    QString ProcedureID() const { return m_procedureId; }
    QString ProcedureName() const { return m_procedureName; }
    QString RefNum() const { return m_refNum; }

    // The opening: settings, site layout, header, defaults, rooms and the stored operation. On an
    // error shows the error box and answers false: the window is then not to be shown.
    bool Open();

    // The save of "&Save": true once the record is committed.
    bool SaveOperationRecord();

    // Header
    QLineEdit* txtPatient;
    QLineEdit* txtID;
    QLineEdit* txtPno;
    QLineEdit* txtDoctor1;
    QLineEdit* txtDoctor2;
    QLineEdit* txtDoctor3;
    QLineEdit* txtDateAdmitted;
    QLineEdit* txtDateDischarged;
    QLineEdit* txtDiagnosis;
    QLineEdit* txtSex;
    QLineEdit* txtDob;
    QLineEdit* txtRoom;
    QLineEdit* txtAge;
    // Buttons
    std::array<QPushButton*, 4> cmdOption;
    QPushButton* cmdReset;
    // Tabs
    QTabWidget* SSTab2;
    QTabWidget* SSTab1;
    QTabWidget* SSTab3;
    // Operation details
    QGroupBox* Frame1;
    QGroupBox* fraAnesthesiologists;
    QGroupBox* fraScrub;
    QGroupBox* fraCirculating;
    QGroupBox* Frame7;
    QGroupBox* Frame6;
    QGroupBox* fraAROD;
    QGroupBox* fraRemarks;
    std::array<QLineEdit*, 3> txtSurgeon;
    QLineEdit* txtOtherSurgeons;
    QLineEdit* txtAnesthesiologist;
    std::array<QLineEdit*, 2> txtAnesth;
    QLabel* lblAnesthesia;
    QLineEdit* txtAnesthesia;
    std::array<QLineEdit*, 3> txtSNurse;
    QLineEdit* txtSOthers;
    std::array<QLineEdit*, 2> txtCNurse;
    QLineEdit* txtCOthers;
    QLabel* lblOPerformed;
    QLineEdit* txtOPerformed;
    QComboBox* cboORRoom;
    QLabel* lblCategory;
    QComboBox* cboCategory;
    QLabel* lblSponge;
    std::array<QRadioButton*, 2> optSponge;
    QDateEdit* dtpOp;
    QTimeEdit* dtpTimeIn;
    QDateEdit* dtpAnesDate;
    QTimeEdit* dtpAnesTime;
    QDateEdit* dtpCutDate;
    QTimeEdit* dtpCuttingTime;
    QDateEdit* dtpCloseDate;
    QTimeEdit* dtpClosingTime;
    QDateEdit* dtpAnesDoneDate;
    QTimeEdit* dtpAnesDone;
    QDateEdit* dtpOut;
    QTimeEdit* dtpTimeOut;
    QDateEdit* dtpOperation0;
    QTimeEdit* dtpOperation3;
    QLabel* lblOperation12;
    QLabel* lblOperation8;
    QLineEdit* txtAROD;
    QPushButton* cmdAROD;
    QPlainTextEdit* txtRemarks;
    QLineEdit* txtProphylaxis;
    std::array<QLabel*, 16> lblInfo;
    // Others
    std::array<QLabel*, 4> Label1;
    QLineEdit* txtPhicCode;
    QLineEdit* txtRVSDescription;
    std::array<QPlainTextEdit*, 10> txtEntry;
    // Complete/Incomplete
    std::array<QRadioButton*, 2> optInstruments;
    std::array<QRadioButton*, 2> optSutures;
    std::array<QRadioButton*, 2> optSpongeCount;
    // Anaesthesia record
    QLineEdit* txtProposed;
    QLineEdit* txtFoodIntake;
    QLineEdit* txtORNo;
    QTimeEdit* dtpTimeStart;
    QTimeEdit* dtpTimeEnd;
    QLineEdit* txtFluids;
    QLineEdit* txtBloodLoss;
    QLineEdit* txtBloodProd;
    std::array<QLineEdit*, 8> txtPreop;
    QLineEdit* txtStatus;
    std::array<QRadioButton*, 3> optTO;
    QPlainTextEdit* txtSystemReview;
    QPlainTextEdit* txtPremedication;
    QPlainTextEdit* txtInductions;
    QPlainTextEdit* txtMaintenance;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc and the title bar's close button ask as "&Close" does.
    void reject() override;

private:
    void BuildHeader(QWidget* page);
    QWidget* BuildDetailsTab();
    QWidget* BuildOthersTab();
    QWidget* BuildCountsTab();
    QWidget* BuildAnesthesiaTab();
    void Connect();

    void Opening();
    void InitializeEntry();
    void LoadPatientHeader();
    void LoadORRooms();
    void LoadStoredOperation();
    void LoadAnesthesiaRecord(const db::Recordset& rs);

    void cmdOption_Click(int index);
    void cmdReset_Click();
    void PrintRecord(const QString& reportFile, const QString& noRecordMessage, bool writeLog);

    // Look-ups of the entry boxes (Enter, or the AROD button).
    void DoctorLookup(QLineEdit* box, QLabel* name);
    void StaffLookup(QLineEdit* box, QLabel* name);
    void AnesthesiaLookup();
    void ProcedureLookup();
    void cmdAROD_Click();
    void PhicCodeEnter();

    // The checks of the save.
    bool HasValidSurgeon();
    bool HasValidAnesthesiologist();
    // The first doctor box whose code names no doctor, or null.
    QLineEdit* DoctorBoxNamingNobody();
    // The first nurse box whose code names none of the operating-room staff, or null.
    QLineEdit* StaffBoxNamingNobody() const;
    // Whether the RVS code box names an RVS code; a code typed and left by Tab gets the
    // description and points Enter would have shown.
    bool TakeTypedRVSCode();
    bool HasAnesthesiaType() const;
    bool HasValidORProcedure();
    QString CheckEntries(int& tab, QWidget*& focus, int& icon);
    OperationEntries ReadEntries(const QString& userId) const;
    TimeChain ReadTimeChain() const;
    bool SignInLoop(QString& userId);

    QString m_procedureId;
    QString m_procedureName;
    QString m_refNum;
    QString m_patientKind;
    bool m_opened = false;
    bool m_openFailed = false;
};

} // namespace operating_room
