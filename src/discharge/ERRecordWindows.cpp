/*
 * Ties four window names to factories, each of which builds a new window under the parent it is
 * given.
 */
#include "discharge/frmMedCert.h"
#include "discharge/frmPastConsultation.h"
#include "discharge/frmPatientIndex.h"
#include "discharge/frmUpdateERRecord.h"
#include "foundation/CurrentPatient.h"
#include "ui/WindowRegistry.h"

namespace discharge {

void RegisterERRecordWindows()
{
    ui::RegisterWindow(QStringLiteral("frmUpdateERRecord"), [](QWidget* parent) { return new frmUpdateERRecord(parent); });
    ui::RegisterWindow(QStringLiteral("frmPatientIndex"), [](QWidget* parent) { return new frmPatientIndex(parent); });
    // Opened by name it lists the current patient's consultations.
    ui::RegisterWindow(QStringLiteral("frmPastConsultation"), [](QWidget* parent) {
        // The patient is read when the factory runs, not at registration, so the window gets
        // whoever is current at that moment.
        return new frmPastConsultation(foundation::Patient().HospNum().trimmed(), parent);
    });
    ui::RegisterWindow(QStringLiteral("frmMedCert"), [](QWidget* parent) { return new frmMedCert(parent); });
}

} // namespace discharge
