#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

namespace foundation {

// A visit as one window hands it to another.
struct PatientRef
{
    QString hospNum;
    QString idNum;
    QString name; // "Last, First Middle"

    bool operator==(const PatientRef&) const = default;
};

// What the program knows of the current patient besides the numbers. All of it belongs to one
// patient: choosing another starts it empty.
struct PatientDetails
{
    QString Kind; // "I" in-patient, "O" out-patient or ER visit; empty when not known
    QString Name; // "Last, First Middle"
    QString Address;
    QString RoomClass;
    QString RoomID;
    QString RoomRate;
    QString AdmissionDate;
    QString DischargeDate; // empty while not discharged
    QString AccountNumber;
    QString AccountCompany;
    // Calendar days from the admission or visit date to the server date, as the chart's and the
    // other visit headers last set them (CurrentPatientDays); 0 until a header is loaded.
    int PatientDays = 0;

    // Set when the chart is opened from the list; the chart's tabs reload their results and
    // clear them.
    bool XrayResultsStale = false;
    bool UltrasoundResultsStale = false;
    bool CTResultsStale = false;
    bool LabResultsStale = false;
    bool HeartResultsStale = false;
    bool PTResultsStale = false;
    bool NuclearResultsStale = false;
    bool PulmoResultsStale = false;
    bool NeuroResultsStale = false;
    bool VitalSignsStale = false;
};

// The program-wide current patient: set by the patient list and the pickers, read everywhere.
// The chart and its pickers show one patient, so a new patient never inherits the details of
// the one before.
class CurrentPatient : public QObject
{
    Q_OBJECT

public:
    QString HospNum() const { return m_hospNum; }
    QString IdNum() const { return m_idNum; }
    QString Kind() const { return m_details.Kind; }
    QString Name() const { return m_details.Name; }
    const PatientDetails& Details() const { return m_details; }
    PatientRef Ref() const { return {m_hospNum, m_idNum, m_details.Name}; }
    bool IsInPatient() const { return m_details.Kind == u"I"; }

    // Makes the visit the current one. Another visit than the current one starts with empty
    // details; the same visit keeps them.
    void Choose(const QString& hospNum, const QString& idNum);
    // No current patient.
    void Clear();
    // Changes the details of the current patient.
    void Edit(const std::function<void(PatientDetails&)>& change);
    void SetKind(const QString& kind);

signals:
    void Changed();

private:
    QString m_hospNum;
    QString m_idNum;
    PatientDetails m_details;
};

CurrentPatient& Patient();

// The kind of a visit, from its own number: "O" for an ER or out-patient visit (the trimmed
// number ends in an upper-case "B"), "I" for an in-patient admission. The one answer of every
// window and command, never the patient list's option buttons.
QString VisitKind(const QString& idNum);
// The day boundaries from the date `admitted` to the date of `serverNow` (times of day left out:
// a visit of yesterday 23:59 is 1 day at 00:01 today); 0 when either is not known.
int PatientDaysTo(const QDateTime& admitted, const QDateTime& serverNow);
bool IsOutPatientVisit(const QString& idNum);

} // namespace foundation
