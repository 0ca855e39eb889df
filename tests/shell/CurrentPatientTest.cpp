#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using foundation::Patient;

// The chart and its pickers show one patient: nothing of one patient is carried to the next.
TEST(CurrentPatient, AnotherPatientStartsWithoutThePreviousDetails)
{
    auto& patient = Patient();
    patient.Clear();
    QSignalSpy changed(&patient, &foundation::CurrentPatient::Changed);
    patient.Choose(QStringLiteral("H1"), QStringLiteral("V1B"));
    patient.Edit([](foundation::PatientDetails& p) {
        p.Kind = QStringLiteral("I");
        p.Name = QStringLiteral("SANTOS, ANA");
        p.RoomID = QStringLiteral("301");
        p.LabResultsStale = true;
    });
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(patient.IsInPatient());
    EXPECT_EQ(patient.Ref(), (foundation::PatientRef{"H1", "V1B", "SANTOS, ANA"}));

    // The same visit again keeps what is known of it.
    patient.Choose(QStringLiteral("H1"), QStringLiteral("V1B"));
    EXPECT_EQ(patient.Name(), "SANTOS, ANA");
    EXPECT_EQ(changed.count(), 2);

    // Another visit, even of the same patient, starts empty.
    patient.Choose(QStringLiteral("H1"), QStringLiteral("V2B"));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(patient.Kind().isEmpty());
    EXPECT_TRUE(patient.Name().isEmpty());
    EXPECT_TRUE(patient.Details().RoomID.isEmpty());
    EXPECT_FALSE(patient.Details().LabResultsStale);

    patient.Edit([](foundation::PatientDetails& p) { p.Name = QStringLiteral("X"); });
    foundation::ResetGlobals();
    EXPECT_TRUE(patient.IdNum().isEmpty());
    EXPECT_TRUE(patient.Name().isEmpty());
}

} // namespace
