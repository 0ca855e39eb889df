#pragma once

namespace suite {

// Registers every stored-procedure stand-in of the embedded database in the catalogue.
// Safe to call more than once.
void RegisterProcedures();

} // namespace suite
