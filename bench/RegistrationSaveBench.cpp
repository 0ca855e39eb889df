// The registration save of a new and of a returning patient on a hospital of 100 000 patients,
// against the plain inserts and updates of the same rows in one transaction.
#include "BenchSupport.h"
#include "LargeHospital.h"

#include "components/PatientSearch.h"
#include "foundation/Globals.h"
#include "registration/RegistrationSave.h"
#include "suite/components/PatientSearchComponent.h"

#include <QApplication>

#include <memory>

namespace {

struct Hospital
{
    Hospital()
    {
        db::Connection::SetEmbeddedDurability(false);
        foundation::SetSharedConnection(&hospital.Conn());
        ui::SetMsgBoxHandler(&boxes);
        search = suite::CreatePatientSearchComponent();
        auto* s = dynamic_cast<components::clsPatientSearch*>(search.get());
        s->InitConnection(hospital.Conn(), QString());
        components::SetPatientSearch(s);
        hospital.Conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbERNumberCounter SET LastIDNum = 900000, "
                                               "LastERNum = 900000"));
        if (hospital.Conn().open(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbERChargeSlip")).IsEmpty())
            hospital.Conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERChargeSlip (ChargeSlip) VALUES (1)"));
    }

    bench::LargeHospital hospital;
    bench::CountingMsgBox boxes;
    std::unique_ptr<components::SiblingComponent> search;
    int serial = 0;
};

Hospital& H()
{
    static Hospital h;
    return h;
}

registration::RegistrationValues Values(const QString& hospNum, int n)
{
    registration::RegistrationValues v;
    v.hospNum = hospNum;
    v.registered = QDateTime::currentDateTime();
    v.name = {QStringLiteral("BENCH%1").arg(n), QStringLiteral("PATIENT"), QStringLiteral("SAVE")};
    v.sex = 0;
    v.birthDateText = QStringLiteral("01/01/1980");
    v.civil = QStringLiteral("S");
    v.chief = QStringLiteral("FEVER");
    v.bp = {QStringLiteral("120"), QStringLiteral("80")};
    v.dependents = {registration::RegistrationValues::DependentRow{QStringLiteral("CHILD"), QStringLiteral("01/01/2010")}};
    return v;
}

// The rows a save writes, written plainly: the same tables, the same number of statements.
void RawRows(db::Connection& conn, bool newPatient, int n)
{
    const QString hosp = QStringLiteral("R%1").arg(n);
    const QString id = QStringLiteral("R%1B").arg(n);
    const QDateTime now = QDateTime::currentDateTime();
    db::TransactionGuard tx(conn);
    if (newPatient) {
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMasterCounter SET NextHospNum = NextHospNum + 1"));
        conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, SEX, "
                                    "BirthDate) VALUES (?, ?, 'PATIENT', 'SAVE', 'M', ?)"),
                     {hosp, QStringLiteral("RAW%1").arg(n), QDate(1980, 1, 1)});
    }
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET AccountNum = ? WHERE HospNum = ?"), {hosp, hosp});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERNumberCounter SET LastIDNum = LastIDNum + 1"));
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERNumberCounter SET LastERNum = LastERNum + 1"));
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AdmDate, VisitType) VALUES (?, ?, ?, 'E')"),
                 {id, hosp, now});
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, BloodPressure, ChiefComplaints) "
                                "VALUES (?, '120/80', 'FEVER')"),
                 {id});
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERMaster (IDNum, HospNum, ERNum, TransDate) VALUES (?, ?, ?, ?)"),
                 {id, hosp, QStringLiteral("RE%1").arg(n), now});
    for (int i = 0; i < (newPatient ? 6 : 1); ++i)
        conn.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, StationID) "
                                    "VALUES (?, ?, 'Updated FIELD from  to VALUE', 'N1001', 'ER')"),
                     {id, now});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Mobile = '', Email = '' WHERE HospNum = ?"), {hosp});
    conn.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMasterDependent WHERE SeqNum = ?"), {hosp});
    conn.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterDependent (SeqNum, DependentName) VALUES (?, 'CHILD')"),
                 {hosp});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Educational = '', Title = '' WHERE HospNum = ?"), {hosp});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET MedicareType = '' WHERE IDNum = ?"), {id});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET OxygenSaturation = '' WHERE IDNum = ?"), {id});
    conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERChargeSlip SET ChargeSlip = ChargeSlip + 1"));
    conn.execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IdNum, ItemID, Amount, Quantity, Refnum) "
                                "VALUES (?, ?, '5914', 300, 1, ?)"),
                 {hosp, id, QStringLiteral("C%1T").arg(n)});
    tx.Commit();
}

void Run(benchmark::State& state, bool newPatient)
{
    Hospital& h = H();
    registration::SaveContext ctx;
    ctx.userId = QStringLiteral("N1001");
    ctx.autoRoomCharge = true;
    const bench::Paired paired = bench::RunPaired(
        state,
        [&] {
            const int n = ++h.serial;
            auto v = Values(newPatient ? QString() : QString::number(200000 + (n % 90000)), n);
            benchmark::DoNotOptimize(registration::SaveRegistration(h.hospital.Conn(), v, ctx));
        },
        [&] { RawRows(h.hospital.Conn(), newPatient, ++h.serial); });
    const QString name = newPatient ? QStringLiteral("registration save, new patient")
                                    : QStringLiteral("registration save, returning patient");
    bench::Results().Set({name, bench::Millis(paired.seconds), bench::Ratio(paired.Ratio()), QStringLiteral("< 20 ms"),
                          paired.seconds < 0.020, QStringLiteral("<= 2.00 x"), paired.Ratio() <= 2.0});
    state.counters["error_boxes"] = h.boxes.count;
}

void BM_SaveNewPatient(benchmark::State& state)
{
    Run(state, true);
}
BENCHMARK(BM_SaveNewPatient)->Unit(benchmark::kMillisecond);

void BM_SaveReturningPatient(benchmark::State& state)
{
    Run(state, false);
}
BENCHMARK(BM_SaveReturningPatient)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return bench::RunAll(argc, argv);
}
