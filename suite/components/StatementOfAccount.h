#pragma once

namespace suite {

// Registers our statement-of-account components ("Quennet.clsOpenConnection", "Quennet.clsSOA").
void RegisterStatementOfAccountComponents();

} // namespace suite
