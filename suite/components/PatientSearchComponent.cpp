/*
 * Turns a typed number or name into one loaded patient, admission or room. The Validate calls fill
 * records owned by the component and answer whether something was found; the accessors return
 * references to those same records, so a later Validate changes what an earlier reference shows.
 * The database is reached through m_link, so InitConnection has to come first: until then
 * Link::Conn() throws.
 */
#include "suite/components/PatientSearchComponent.h"

#include "db/Connection.h"
#include "suite/components/PatientSearchRecords.h"
#include "suite/components/PatientSearchWindow.h"
#include "ui/MsgBox.h"

namespace suite {

namespace {

using namespace patientsearch;

// Holds references to the component's own records, so PatientClass().clsAdmission() and
// Admission() are one object, and ValidateAdmission shows through both.
class PatientClassImpl : public components::PatientClassRecords
{
public:
    PatientClassImpl(OutPatientImpl& outPatient, AdmissionImpl& admission)
        : m_outPatient(outPatient)
        , m_admission(admission)
    {}
    components::OutPatientRecord& clsOutPatient() override { return m_outPatient; }
    components::AdmissionRecord& clsAdmission() override { return m_admission; }

private:
    OutPatientImpl& m_outPatient;
    AdmissionImpl& m_admission;
};

class PatientSearchImpl : public components::clsPatientSearch
{
public:
    PatientSearchImpl()
        : m_master(m_link)
        , m_admission(m_link)
        , m_outPatient(m_link)
        , m_classes(m_outPatient, m_admission)
    {}

    // Keeps only the connection's address, so the caller must keep the connection alive while the
    // component uses it. A closed one is stored too, with false as the answer.
    bool InitConnection(db::Connection& connection, const QString& mtsServerName) override
    {
        m_mtsServer = mtsServerName;
        m_link.conn = &connection;
        return connection.IsOpen();
    }

    bool ValidatePatient(const QString& hospitalNumber) override
    {
        return m_master.LoadPatient(hospitalNumber.trimmed());
    }

    bool ValidatePatient(const QString& part1, const QString& part2, const QString& part3) override
    {
        // A lone first part is tried as a hospital number before it is taken as a last name:
        // "1042" with two blanks can load that patient without a window, while "Cruz" normally
        // misses and goes on to the search.
        if (part2.trimmed().isEmpty() && part3.trimmed().isEmpty() && !part1.trimmed().isEmpty() &&
            m_master.LoadPatient(part1.trimmed()))
            return true;
        if (part1.trimmed().isEmpty()) {
            m_master.Clear();
            return false;
        }
        const QVector<PatientSearchRow> found = Find(part1, part2, part3);
        if (found.isEmpty()) {
            m_master.Clear();
            return false;
        }
        frmPatientSearch window([this](const QString& l, const QString& f, const QString& m) { return Find(l, f, m); },
                                part1.trimmed(),
                                part2.trimmed(),
                                part3.trimmed());
        window.ShowRows(found);
        // Cancelling, or accepting with no row chosen, empties the master so that the patient
        // loaded before cannot pass for the answer.
        if (ui::ShowModal(&window) != QDialog::Accepted || window.SelectedHospNum().isEmpty()) {
            m_master.Clear();
            return false;
        }
        return m_master.LoadPatient(window.SelectedHospNum());
    }

    bool ValidateAdmission(const QString& admissionNumber) override
    {
        return m_admission.Load(admissionNumber.trimmed());
    }

    bool ValidateRoom(const QString& roomId) override { return LoadRoom(m_link.Conn(), roomId, m_room); }

    components::PatientMasterRecord& PatientMaster() override { return m_master; }
    components::AdmissionRecord& Admission() override { return m_admission; }
    components::PatientClassRecords& PatientClass() override { return m_classes; }
    components::RoomInfo& Room() override { return m_room; }

private:
    QVector<PatientSearchRow> Find(const QString& last, const QString& first, const QString& middle)
    {
        return FindPatients(m_link.Conn(), last, first, middle);
    }

    Link m_link;
    QString m_mtsServer;
    MasterRecord m_master;
    AdmissionImpl m_admission;
    OutPatientImpl m_outPatient;
    PatientClassImpl m_classes;
    components::RoomInfo m_room;
};

} // namespace

std::unique_ptr<components::SiblingComponent> CreatePatientSearchComponent()
{
    return std::make_unique<PatientSearchImpl>();
}

} // namespace suite
