/*
 * Offers two kinds of registration and opens a new registration window for the one chosen. A click
 * clears what an OPD transfer left in the shared state, closes an open frmRegister, opens another
 * with strRegType set to "A" or "M", and for "A" starts the patient search. The chooser then
 * closes, even after an error.
 */
#include "registration/frmPatientRegType.h"

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "registration/frmRegister.h"
#include "shell/ShellGlobals.h"
#include "shell/WindowContracts.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace registration {

namespace {

const QString kRegister = QStringLiteral("frmRegister");

// A new registration window, the open one (entries not saved) closed first. Through the main
// window when there is one, so that it stays the one registration window of the program.
frmRegister* OpenFreshRegistration(QWidget* mainWindow, const QString& regType)
{
    // strRegType must be set before the first show, because frmRegister::Form_Load works out the
    // layout from it then.
    const auto prepare = [&regType](QWidget& window) {
        if (auto* form = qobject_cast<frmRegister*>(&window))
            form->strRegType = regType;
    };
    if (auto* host = shell::WindowAs<shell::IModelessWindows>(mainWindow)) {
        host->CloseModeless(kRegister);
        return qobject_cast<frmRegister*>(host->OpenModeless(kRegister, prepare));
    }
    // close() goes through frmRegister::closeEvent, which asks first when entries were typed.
    // topLevelWidgets() returns a list of its own, so closing windows does not disturb the loop.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmRegister*>(window))
            window->close();
    }
    QWidget* window = ui::CreateWindow(kRegister, mainWindow);
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    prepare(*window);
    window->show();
    return qobject_cast<frmRegister*>(window);
}

} // namespace

frmPatientRegType::frmPatientRegType(QWidget* parent)
    : QDialog(parent)
    , frmSelection(ui::named<QGroupBox>(this,
                                        QStringLiteral("frmSelection"),
                                        QStringLiteral("Please select type of registration below")))
{
    setObjectName(QStringLiteral("frmPatientRegType"));
    setWindowTitle(QStringLiteral("Patient Registration Type"));
    const bool feqin = foundation::G().HospitalClientCode == u"FEQIN";
    // The client code changes the captions only: button 0 stays the registration with the search
    // and button 1 the one without.
    const QString captions[2] = {
        feqin ? QStringLiteral("ER Registration.") : QStringLiteral("New Patient || Old Patient w/ Corvanta Data"),
        feqin ? QStringLiteral("Manual Hospnum Creation.") : QStringLiteral("Old Patient w/ no Data")};
    auto* inner = new QVBoxLayout(frmSelection);
    for (int i = 0; i < 2; ++i) {
        cmdRegType[i] = ui::named<QPushButton>(frmSelection, QStringLiteral("cmdRegType_%1").arg(i), captions[i]);
        inner->addWidget(cmdRegType[i]);
        // The index is captured by value, since the loop variable is gone by the time of the
        // click.
        connect(cmdRegType[i], &QPushButton::clicked, this, [this, i] { cmdRegType_Click(i); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmSelection);
}

void frmPatientRegType::cmdRegType_Click(int index)
{
    // Keep the main window while this one goes.
    const QPointer<QWidget> mainWindow = parentWidget();
    try {
        // Neither kind is an OPD transfer: nothing of an accepted transfer carries into it.
        shell::ClearRegistrationHandOver();
        frmRegister* form = OpenFreshRegistration(mainWindow, index == 0 ? QStringLiteral("A") : QStringLiteral("M"));
        // The pointer is null when no registration window could be opened; the search is then
        // skipped.
        if (form && index == 0)
            form->Search_Patient();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    close();
}

} // namespace registration
