#pragma once

#include "shell/WindowContracts.h"

#include <QDialog>
#include <QString>

#include <array>

class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace discharge {

struct MedicalCertificateTexts
{
    QString findings;
    QString medications;
    QString remarks;
};

// The certificate's three texts of the visit; empty texts where the visit has no row.
MedicalCertificateTexts ReadMedicalCertificate(db::Connection& conn, const QString& idNum);
// The three texts and the activity-log row in one transaction; raises db::DbError with nothing
// written.
void SaveMedicalCertificate(db::Connection& conn, const QString& idNum, const MedicalCertificateTexts& texts,
                            const QString& userId);

// "Medical Certificate": the findings, medications and discharge remarks of one ER visit, saved
// and printed on the out-patient certificate.
class frmMedCert : public QDialog, public shell::IPatientWindowInput
{
    Q_OBJECT

public:
    explicit frmMedCert(QWidget* parent = nullptr);

    // shell::IPatientWindowInput: the visit and the name of the caption; the texts are read.
    void SetPatient(const shell::PatientRef& patient) override;

    QPlainTextEdit* txtFindings;
    QPlainTextEdit* txtMedications;
    QPlainTextEdit* txtRemarks;
    std::array<QPushButton*, 2> cmdMedOption; // 0 save and print, 1 close

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdSavePrint_Click();

    QString m_idNum;
};

} // namespace discharge
