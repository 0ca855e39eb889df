#pragma once

#include <QDialog>

namespace registration {

// The out-patient department's patients waiting for admission to the ER.
class frmOPDCommunication : public QDialog
{
    Q_OBJECT

public:
    explicit frmOPDCommunication(QWidget* parent = nullptr);
};

// Registers "frmOPDCommunication" with the window registry.
void RegisterOPDCommunicationWindow();

} // namespace registration
