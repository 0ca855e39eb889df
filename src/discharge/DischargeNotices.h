#pragma once

#include "shell/WindowContracts.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace db {
class Connection;
}

namespace discharge {

// Clears the admission's discharge notice in the name of `userId`; a backquote replaces each
// apostrophe of the remarks. Raises db::DbError (nothing written) when the notice is no longer
// waiting for clearance.
void ClearPatientForDischarge(db::Connection& conn, const QString& idNum, const QString& userId, const QString& remarks);

// "Discharge Notices": the notices sent to the ER, each with its clearance icon. Read after it
// closes: the admission chosen.
class frmDischargeNotice : public QDialog, public shell::IDischargeNoticeList
{
    Q_OBJECT

public:
    explicit frmDischargeNotice(QWidget* parent = nullptr);

    bool Valid() const override { return m_valid; }
    QString IdNum() const override { return m_idNum; }

    // Reads the notices again (done once when the window is made).
    void LoadList();
    // The row's icon: true for the cleared one.
    bool RowShowsCleared(int row) const;

    QTreeWidget* lvwRequest;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;
    QLabel* imgClear;
    QLabel* imgOpen;

private:
    void cmdSelect_Click();
    void cmdClose_Click();

    bool m_valid = false;
    QString m_idNum;
};

// "Clear Patient for Discharge": one notice in full; Save clears it after the sign-in.
class frmClearPatient : public QDialog, public shell::IPatientWindowInput
{
    Q_OBJECT

public:
    explicit frmClearPatient(QWidget* parent = nullptr);

    // shell::IPatientWindowInput: the admission of the notice; the notice is read.
    void SetPatient(const shell::PatientRef& patient) override;

    QLineEdit *txtSname, *txtFname, *txtMname, *txtHospNo, *txtAdmNo, *txtAdmDate, *txtRoomNo, *txtDoctor;
    QLineEdit *txtNoticeDate, *txtOrderDate, *txtDischargeNurse, *txtRemarks, *txtClearedBy, *txtClearDate;
    QPlainTextEdit* txtClearRemarks;
    QPushButton* cmdSave;
    QPushButton* cmdIgnore;

private:
    void LoadNotice(const QString& idNum);
    void cmdSave_Click();
};

void RegisterDischargeNoticeWindows();

} // namespace discharge
