#pragma once

#include <QString>

namespace registration {

struct RegisterHooks;

// The community-acquired pneumonia criteria that the arrival vital signs tick, each from the
// number at the start of its box (an empty box counts as 0).
bool SystolicCriterion(const QString& systolic);       // SBP < 90 mmHg
bool DiastolicCriterion(const QString& diastolic);     // DBP <= 60 mmHg
bool TemperatureCriterion(const QString& temperature); // > 40 or <= 36 degrees
bool PulseCriterion(const QString& pulse);             // PR > 125 bpm
bool RespiratoryCriterion(const QString& respiratory); // RR > 30 bpm

// Ticks the criteria boxes of the window from its vital signs on every change of their text,
// while CAP monitoring is on; severe sepsis stays the user's.
void ConnectVitalSigns(const RegisterHooks& hooks);

} // namespace registration
