/*
 * Decides the start-up matters that need no window: the caption and server texts, which sibling
 * components to create and in what order, and how far the connection hand-over runs. The functions
 * work on their arguments alone and touch no shared state; the creation list merely says where
 * each component belongs, and the caller does the creating.
 */
#include "shell/StartupRules.h"

#include "components/KeyPressFilter.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "components/clsCodeSearch.h"

namespace shell {

QString MainWindowCaption(const QString& version)
{
    return QStringLiteral("Corvanta - Emergency Room ") + version;
}

QString ServerLabel(bool hideServerIp, const QString& serverName, const QString& liveServer, const QString& testServer)
{
    if (!hideServerIp)
        return serverName;
    // The live name wins if both configured names are equal.
    if (serverName == liveServer)
        return QStringLiteral("LIVE SERVER");
    if (serverName == testServer)
        return QStringLiteral("TEST SERVER");
    return QStringLiteral("UNKNOWN SERVER");
}

QString ServerPanelText(const QString& designText, const QString& label)
{
    return designText + QStringLiteral(" : ") + label;
}

std::vector<SiblingToCreate> SiblingCreationOrder(bool drugListByGeneric, bool enableCytologyButton)
{
    using R = SiblingReferences;
    // The slot is a pointer to member, so it names a field of SiblingReferences without needing an
    // object yet.
    auto make = [](const char* reference, const char* progId, R::Ref R::*slot) {
        return SiblingToCreate{QString::fromLatin1(reference), QString::fromLatin1(progId), slot};
    };
    // ReleaseSiblings lets these go in exactly the reverse order, so a component added or moved
    // here needs the matching change there.
    std::vector<SiblingToCreate> order{
        drugListByGeneric ? make("DrugList", components::ListGenericProgId, &R::DrugList)
                          : make("DrugList", components::ListDrugsProgId, &R::DrugList),
        make("PatientSearch", components::PatientSearchProgId, &R::PatientSearch),
        make("PatientInformant", components::InformantProgId, &R::PatientInformant),
        make("DrugLookup", components::DrugProgId, &R::DrugLookup),
        make("DrugListPlain", components::ListDrugsProgId, &R::DrugListPlain),
        make("LabResultViewer", components::LabResultViewerProgId, &R::LabResultViewer),
        make("KeyPressFilter", components::KeyPressProgId, &R::KeyPressFilter),
        make("CodeSearch", components::CodeSearchProgId, &R::CodeSearch),
        make("ICDSearch", components::ICDCodeSearchProgId, &R::ICDSearch),
        make("NurseRequests", components::NurseRequestProgId, &R::NurseRequests),
        make("NurseResults", components::NurseResultsProgId, &R::NurseResults),
        make("NurseConfinementResults", components::NurseConfinementResultsProgId, &R::NurseConfinementResults),
        make("NurseConfinement", components::NurseConfinementProgId, &R::NurseConfinement),
        make("ChargeSlipList", components::ChargeSlipProgId, &R::ChargeSlipList),
        make("IssuedMedicines", components::IssuedMedicinesProgId, &R::IssuedMedicines),
        make("PatientRecord", components::PatientRecordProgId, &R::PatientRecord),
        make("RVSLookup", components::RVSProgId, &R::RVSLookup),
    };
    // When left out, the reference stays null, and releasing it later does nothing.
    if (enableCytologyButton)
        order.push_back(make("PathologyRequest", components::HistopathRequestProgId, &R::PathologyRequest));
    return order;
}

int RunHandOverChain(const std::vector<std::function<bool()>>& steps)
{
    int ran = 0;
    for (const auto& step : steps) {
        // Counted before the step runs, so a refusing step is included: if the second of three
        // answers false, the result is 2. A refusal by the last step gives the same number as full
        // success.
        ++ran;
        if (!step())
            break;
    }
    return ran;
}

} // namespace shell
