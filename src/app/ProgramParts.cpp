#include "app/ProgramParts.h"

#include "charges/ChargeWindows.h"
#include "chart/ChartWindows.h"
#include "components/CodeSearch.h"
#include "discharge/DischargeWindows.h"
#include "operating_room/OperatingRoomWindows.h"
#include "components/PatientSearch.h"
#include "components/SiblingRegistry.h"
#include "components/clsCurrentuser.h"
#include "pharmacy/PharmacyWindows.h"
#include "registration/RegisterWindows.h"
#include "suite/components/CodeSearchComponent.h"
#include "suite/components/CurrentUser.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/components/SiblingComponents.h"
#include "suite/db/Procedures.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>

namespace app {

namespace {

#if defined(__SANITIZE_ADDRESS__)
void UseLargePagesForTheHeap() {} // the sanitizer keeps a heap of its own
#else
// The heap the start-up grows into, in one step, on memory the system may give in large pages:
// memory touched for the first time costs a fault for each page, and the start-up touches
// thousands (the patient list's rows, SQLite's cache, the windows), which on a virtual machine
// cost more than the work they hold. Where large pages are off the heap only grows in larger steps.
void UseLargePagesForTheHeap()
{
    constexpr std::size_t kStep = std::size_t(32) << 20;
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    // Each growth of the heap asks for this much more besides, and a shrinking keeps it.
    if (mallopt(M_TOP_PAD, int(kStep)) != 1)
        return;
    auto* const before = static_cast<char*>(sbrk(0));
    // Blocks below the size given their own mappings, until the heap has grown once.
    std::array<void*, 64> blocks{};
    std::size_t taken = 0;
    while (taken < blocks.size() && static_cast<char*>(sbrk(0)) == before) {
        blocks[taken] = malloc(64 * 1024);
        if (!blocks[taken])
            break;
        ++taken;
    }
    for (std::size_t i = 0; i < taken; ++i)
        free(blocks[i]);
    auto* const end = static_cast<char*>(sbrk(0));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(before) + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) & ~(kLargePage - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
#endif

} // namespace

void RegisterProgramParts(const QString& programFolder)
{
    UseLargePagesForTheHeap();
    suite::RegisterProcedures();
    components::RegisterSibling(QString::fromLatin1(components::CurrentUserProgId),
                                [programFolder] { return std::make_unique<suite::CurrentUser>(programFolder); });
    components::RegisterSibling(QString::fromLatin1(components::PatientSearchProgId),
                                suite::CreatePatientSearchComponent);
    components::RegisterSibling(QString::fromLatin1(components::CodeSearchProgId), suite::CreateCodeSearchComponent);
    suite::RegisterSiblingComponents();
    registration::RegisterWindows();
    chart::RegisterWindows();
    charges::RegisterWindows();
    pharmacy::RegisterWindows();
    discharge::RegisterWindows();
    operating_room::RegisterWindows();
}

} // namespace app
