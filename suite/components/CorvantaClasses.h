/*
 * Declares two dialogs that work on the hospital database, one for CF4 entries and one for patient
 * problems, and the library object that hands out the CF4 form and the hospital information. The
 * library owns its context, while the form only refers to one. The context holds callables instead
 * of values, so the connection and the employee are looked up at the moment they are needed.
 */
#pragma once

#include "components/clsCurrentuser.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace suite {

// Where the classes get the shared connection and the logged-in employee from.
struct CorvantaContext
{
    // Called at the time of use, because CurrentUser builds the library in its own constructor,
    // before a connection or a log-in exists. Its callable raises db::DbError while the connection
    // is closed.
    std::function<db::Connection&()> connection;
    std::function<QString()> employeeCode;
    std::function<QString()> hospNumFormat; // read from the component's settings
};

// The CF4 entries of one visit: chief complaint, history, findings and course in the ER.
struct CF4Entries
{
    QString chiefComplaint;
    QString presentIllness;
    QString pastHistory;
    QString physicalExam;
    QString courseInER;
};
CF4Entries LoadCF4(db::Connection& conn, const QString& idNum);
void SaveCF4(db::Connection& conn,
             const QString& idNum,
             const CF4Entries& entries,
             const QString& userId,
             const QString& stationId);
// The entries a claim needs that are still blank, by their captions.
QStringList MissingCF4Entries(const CF4Entries& entries);

// The PhilHealth CF4 entry window.
class frmCF4Entry : public QDialog
{
    Q_OBJECT

public:
    frmCF4Entry(db::Connection& conn, const components::CF4Form& form, QWidget* parent = nullptr);

private:
    CF4Entries Entries() const;
    void cmdSave_Click();
    void cmdPrint_Click();

    QPlainTextEdit* txtChiefComplaint;
    QPlainTextEdit* txtPresentIllness;
    QPlainTextEdit* txtPastHistory;
    QPlainTextEdit* txtPhysicalExam;
    QPlainTextEdit* txtCourse;
    QPushButton* cmdSave;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
    // Not owned: the connection must outlive the window.
    db::Connection& m_conn;
    const components::CF4Form& m_form;
};

// The patient-problem window: ticks the problems of the patient's visit.
class frmPatientProblem : public QDialog
{
    Q_OBJECT

public:
    frmPatientProblem(db::Connection& conn, QString idNum, QString userId, QWidget* parent = nullptr);

private:
    void cmdSave_Click();

    QLabel* lblPatient;
    QListWidget* lstProblems;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
    db::Connection& m_conn;
    QString m_idNum;
    QString m_userId;
};

class CF4FormImpl : public components::CF4Form
{
public:
    explicit CF4FormImpl(const CorvantaContext& context)
        : m_context(context)
    {}
    void ShowEntry() override;
    bool ValidateRequirements() override;

private:
    // A reference, so the context bound here must outlive the form.
    const CorvantaContext& m_context;
};

class HospInfoImpl : public components::HospInfo
{
public:
    QString HospNumFormat() const override { return m_format; }
    void SetFormat(const QString& format) { m_format = format; }

private:
    QString m_format;
};

class CorvantaLibraryImpl : public components::CorvantaLibrary
{
public:
    explicit CorvantaLibraryImpl(CorvantaContext context);

    void SetUseClasses(bool use) override { m_useClasses = use; }
    bool UseClasses() const override { return m_useClasses; }
    // CurrentUser::ShowMain calls this after an accepted log-in and when UseClasses() is true, so
    // the employee code is already set by then.
    void initwithdb() override;
    components::CF4Form& clsCF4() override { return m_cf4; }
    const components::HospInfo& clsHospInfo() override { return m_hospInfo; }
    void SetPatient(const QString& hospNum, const QString& idNum, const QString& text, bool flag) override;
    void patientproblems() override;

private:
    // Declared before m_cf4, so it is built first and destroyed last. The form must refer to this
    // member and not to the constructor's by-value argument, which is gone after construction.
    CorvantaContext m_context;
    bool m_useClasses = false;
    CF4FormImpl m_cf4;
    HospInfoImpl m_hospInfo;
    QString m_hospNum;
    QString m_idNum;
};

} // namespace suite
