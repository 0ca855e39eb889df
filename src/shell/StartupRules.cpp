#include "shell/StartupRules.h"

namespace shell {

QString MainWindowCaption(const QString& version)
{
    return QStringLiteral("Corvanta - Emergency Room ") + version;
}

QString ServerLabel(bool hideServerIp, const QString& serverName, const QString& liveServer, const QString& testServer)
{
    if (!hideServerIp)
        return serverName;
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
    auto make = [](const char* reference, const char* progId, R::Ref R::*slot) {
        return SiblingToCreate{QString::fromLatin1(reference), QString::fromLatin1(progId), slot};
    };
    std::vector<SiblingToCreate> order{
        drugListByGeneric ? make("DrugList", "Ostervane.clsListGeneric", &R::DrugList)
                          : make("DrugList", "Fennick.clsListDrugs", &R::DrugList),
        make("PatientSearch", "Fellquay.clsPatientSearch", &R::PatientSearch),
        make("PatientInformant", "Kelvorn.Informant", &R::PatientInformant),
        make("DrugLookup", "Garrowby.clsDrug", &R::DrugLookup),
        make("DrugListPlain", "Fennick.clsListDrugs", &R::DrugListPlain),
        make("LabResultViewer", "Merrowdyn.Labresultviewer", &R::LabResultViewer),
        make("KeyPressFilter", "Sorrelbay.KeyPress", &R::KeyPressFilter),
        make("CodeSearch", "Peltwick.clsCodeSearch", &R::CodeSearch),
        make("ICDSearch", "Brackwater.ICDCodeSearch", &R::ICDSearch),
        make("NurseRequests", "Stobwell.clsRequest", &R::NurseRequests),
        make("NurseResults", "Stobwell.clsResults", &R::NurseResults),
        make("NurseConfinementResults", "Stobwell.clsConfinementResults", &R::NurseConfinementResults),
        make("NurseConfinement", "Stobwell.clsConfinement", &R::NurseConfinement),
        make("ChargeSlipList", "Bellquist.clsChargeSlip", &R::ChargeSlipList),
        make("IssuedMedicines", "Trannock.clsIssuedMedicines", &R::IssuedMedicines),
        make("PatientRecord", "Wexmoor.Patient", &R::PatientRecord),
        make("RVSLookup", "Lintwhistle.RVS", &R::RVSLookup),
    };
    if (enableCytologyButton)
        order.push_back(make("PathologyRequest", "Dunmarrow.clsHistopathRequest", &R::PathologyRequest));
    return order;
}

int RunHandOverChain(const std::vector<std::function<bool()>>& steps)
{
    int ran = 0;
    for (const auto& step : steps) {
        ++ran;
        if (!step())
            break;
    }
    return ran;
}

} // namespace shell
