#include "registration/frmOPDCommunication.h"

#include "ui/WindowRegistry.h"

namespace registration {

frmOPDCommunication::frmOPDCommunication(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOPDCommunication"));
}

void RegisterOPDCommunicationWindow()
{
    ui::RegisterWindow(QStringLiteral("frmOPDCommunication"),
                       [](QWidget* parent) -> QWidget* { return new frmOPDCommunication(parent); });
}

} // namespace registration
