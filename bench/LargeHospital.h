#pragma once

// A generated hospital of the size the ER works with: 100 000 patients, 300 000 ER, out-patient
// and in-patient visits over five years, 2 000 of them on the ER census now, and everything
// each past visit left behind (requests, notices, results, results printed, sheets, problems).
// Generated once into a template in the temporary folder; every run works on a private copy.

#include "db/Connection.h"

#include <QString>

#include <memory>

namespace bench {

class PrivateCopy;

struct HospitalSize
{
    int patients = 100000;
    int visits = 300000;         // ER and out-patient visits plus admissions
    int admissionsPercent = 20;  // of the visits
    int openERVisits = 1560;     // on the census: still in the ER
    int dischargedToday = 40;    // on the census: discharged since midnight, for a day
    int openAdmissions = 400;    // on the in-patient census
};

// The size the benchmarks run at: ER_BENCH_PATIENTS patients (100 000 when unset, 1 000 at
// least), with three visits each over the five years. Each size is generated once and kept in its own folder.
HospitalSize SizeFromEnvironment();

// The account that logs in: a charge nurse of the ER.
inline constexpr const char* kLogInUser = "N1001";
inline constexpr const char* kLogInCode = "bench-Nurse#1";

class LargeHospital
{
public:
    // Whether the bench opens the copy itself, or only makes it for the program to open (a
    // fresh process measuring the program's start, in which the program's connection is the
    // only one, as on a workstation).
    enum class Opening
    {
        Open,
        CopyOnly,
    };

    // Opens a private copy of the hospital, generating the template first when there is none of
    // this generator's version and size.
    explicit LargeHospital(const HospitalSize& size = HospitalSize(), Opening opening = Opening::Open);
    ~LargeHospital();
    LargeHospital(const LargeHospital&) = delete;
    LargeHospital& operator=(const LargeHospital&) = delete;

    // The program's folder (settings file, assistant character) and its data folder.
    QString ProgramFolder() const { return m_programFolder; }
    QString DataFolder() const;
    db::Connection& Conn();

    const HospitalSize& Size() const { return m_size; }
    bool Generated() const { return m_generated; }
    double GenerationSeconds() const { return m_generationSeconds; }

private:
    void Generate();
    void WriteProgramFiles() const;

    HospitalSize m_size;
    std::unique_ptr<PrivateCopy> m_copy;
    QString m_programFolder;
    std::unique_ptr<db::Connection> m_conn;
    bool m_generated = false;
    double m_generationSeconds = 0;
};

} // namespace bench
