#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace ui {
class FlexGrid;
}

namespace discharge {

// The status of the visit's request for admission ("" open, "A" admitted); nullopt when the
// visit has none.
std::optional<QString> AdmissionRequestStatus(db::Connection& conn, const QString& idNum);

// The revoke of an open request for admission (the visit's discharge undone) and its audit row
// "Revoke for admission", in one transaction, stamped with the server's clock.
void RevokeAdmissionRequest(db::Connection& conn, const QString& hospNum, const QString& idNum, const QString& userId);

// The revoke of an ER discharge and its audit row "Revoke Discharge" in the supervisor's name, in
// one transaction, stamped with the server's clock.
void RevokeERDischarge(db::Connection& conn, const QString& hospNum, const QString& idNum, const QString& supervisorId);

// "List of ER Patients for Admission": the ER's requests for admission; a pending one can be
// revoked.
class frmListERAdmission : public QDialog
{
    Q_OBJECT

public:
    explicit frmListERAdmission(QWidget* parent = nullptr);

    void LoadList();

    ui::FlexGrid* mshflexList;
    std::array<QPushButton*, 2> cmdOption; // 0 Revoke, 1 Exit

private:
    void mshflexList_Click();
    void cmdRevoke_Click();

    bool m_loading = false;
    int m_chosenRow = -1; // the row Revoke acts on: the one last clicked since the last load
};

// "Revoke ER Discharge Record": looks up a discharged ER visit and reopens it. Shown after the
// supervisor signed in (SupervisorUserID).
class frmRevokeDischarge : public QDialog
{
    Q_OBJECT

public:
    explicit frmRevokeDischarge(QWidget* parent = nullptr);

    QLineEdit* txtIDNum;
    std::array<QLabel*, 10> lblHeading{}; // 6 hospital number, 7 name, 8 admitted, 9 discharged
    std::array<QPushButton*, 2> cmdRevoke; // 0 Revoke, 1 Exit

private:
    void ResetLookUp();
    void txtIDNum_Enter();
    void cmdRevoke_Click();

    QString m_idNum; // the visit that was looked up
};

void RegisterRevokeWindows();

} // namespace discharge
