#pragma once

#include "components/PatientSearch.h"

#include <QString>
#include <QVector>

namespace db {
class Connection;
}

namespace suite {

// One patient found by name.
struct PatientSearchRow
{
    QString HospNum;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString BirthDate; // as shown
    QString Sex;
};

} // namespace suite

// The records of our patient-search component, each reading through one shared link.
namespace suite::patientsearch {

// The connection the component was handed; raises db::DbError while there is none.
struct Link
{
    db::Connection* conn = nullptr;
    db::Connection& Conn() const;
};

// The first 500 patients whose last, first and middle names begin with the given parts (case
// and trailing blanks ignored), by name then hospital number.
QVector<PatientSearchRow> FindPatients(db::Connection& conn,
                                       const QString& last,
                                       const QString& first,
                                       const QString& middle);

// "Last, First Middle" of a doctor code; "" when the code is empty or unknown.
QString DoctorCompleteName(db::Connection& conn, const QString& code);

class MasterRecord : public components::PatientMasterRecord
{
public:
    explicit MasterRecord(const Link& link)
        : m_link(link)
    {}
    bool LoadPatient(const QString& hospitalNumber) override;
    void Refresh() override;
    void Update() override;
    void Clear();

private:
    QString NewHospitalNumber(db::Connection& conn);
    const Link& m_link;
};

class AdmissionImpl : public components::AdmissionRecord
{
public:
    explicit AdmissionImpl(const Link& link)
        : m_link(link)
        , m_patient(link)
    {}
    bool Load(const QString& idNumber);
    void Clear();
    components::PatientMasterRecord& Patient() override { return m_patient; }
    void Refresh() override;
    bool DischargePatient(const QString& idNumber,
                          const QString& dischargeDateTime,
                          const QString& resultCode,
                          const QString& dispositionCode,
                          const QString& userId,
                          const QString& room,
                          const QString& attendingDoctorCode) override;

private:
    const Link& m_link;
    MasterRecord m_patient;
};

class OutPatientImpl : public components::OutPatientRecord
{
public:
    explicit OutPatientImpl(const Link& link)
        : m_link(link)
        , m_patient(link)
    {}
    components::PatientMasterRecord& Patient() override { return m_patient; }
    bool OpenOutPatient(const QString& visitNumber, const QString& hospitalNumber = QString()) override;
    void Refresh() override;
    void Clear();

private:
    bool Load(const QString& visitNumber, const QString& hospitalNumber);
    const Link& m_link;
    MasterRecord m_patient;
};

// Loads a room with its station; false (and the room cleared) when there is none.
bool LoadRoom(db::Connection& conn, const QString& roomId, components::RoomInfo& room);

} // namespace suite::patientsearch
