#pragma once

namespace foundation {

// Copies the hospital-information and nursing-settings rows into the program-wide values of
// G() and then reloads Parameters(). Reports nothing: a table, row or column that cannot be
// read leaves its values as they were (values with a reset value are reset first). Inside a
// save (a transaction open on the shared connection) such a failure raises instead.
void LoadHospitalSettings();

// The discharge order's case-rate settings: cleared, read from the same two rows (a missing
// row or column leaves a value off), then Parameters() is reloaded. Reports nothing (inside a
// save a failure raises).
void LoadHBPSSettings();

} // namespace foundation
