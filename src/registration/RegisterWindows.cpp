/*
 * Fills the window registry with factories for the registration windows and ties the patient list
 * to the main window. The factory for the list hands back the one already open instead of building
 * a second. When a new list's parent offers shell::IMainWindowEntries, the list's signals switch
 * that window's menu and toolbar entries from then on, and the parent takes the list among its
 * child windows.
 */
#include "registration/RegisterWindows.h"

#include "foundation/clsParameters.h"
#include "registration/PatientListState.h"
#include "registration/PatientLoadWindows.h"
#include "registration/frmMessage.h"
#include "registration/frmOPDCommunication.h"
#include "registration/frmPatientRegType.h"
#include "registration/frmRegister.h"
#include "registration/frmRegisteredERPatient.h"
#include "registration/frmSearch.h"
#include "shell/WindowContracts.h"
#include "ui/WindowRegistry.h"

#include <QPointer>

namespace registration {

namespace {

// LinkToMainWindow and MainWindowEntriesUsed share these names; an entry added to the first must
// also be added to the second, or its answer is no longer complete.
const QString kResult = QStringLiteral("mnuResult");
const QString kResultButton = QStringLiteral("Toolbar1_3");
const QString kEdit = QStringLiteral("mnuEdit");
const QString kDataSheet = QStringLiteral("mnuReprintDsheet");
const QString kTrauma = QStringLiteral("mnuTrauma");
const QString kTagOR = QStringLiteral("mnuTagOR");
const QString kInfo = QStringLiteral("mnuInfo");
const QString kLedger = QStringLiteral("mnuLedger");
const QString kStatus = QStringLiteral("mnuRS");
const QString kReprintLab = QStringLiteral("mnuReprintLab");

// What the list shows, hides and enables on the main window.
void LinkToMainWindow(frmSearch& list, QWidget& mainWindow, shell::IMainWindowEntries& entries)
{
    // The main window outlives its list; the connections go with whichever goes first.
    shell::IMainWindowEntries* e = &entries;
    QObject::connect(&list, &frmSearch::ResultEntryAvailable, &mainWindow, [e](bool on) {
        e->SetEntryEnabled(kResult, on);
        e->SetEntryVisible(kResultButton, on);
    });
    QObject::connect(&list, &frmSearch::VisitMenusEnabled, &mainWindow, [e](bool on) {
        e->SetEntryEnabled(kEdit, on);
        // The parameter alone decides this entry, whatever the signal says; it is asked again at
        // each signal.
        e->SetEntryEnabled(kDataSheet, foundation::Parameters().AllowInPatientDataSheet());
        e->SetEntryEnabled(kTrauma, on);
    });
    QObject::connect(&list, &frmSearch::TagForORVisible, &mainWindow, [e](bool on) { e->SetEntryVisible(kTagOR, on); });
    QObject::connect(&list, &frmSearch::PatientMenusEnabled, &mainWindow, [e](bool on) {
        e->SetEntryEnabled(kInfo, on);
        e->SetEntryEnabled(kLedger, on);
        e->SetEntryEnabled(kStatus, on);
        e->SetEntryVisible(kReprintLab, on);
    });
    QObject::connect(&list, &frmSearch::PatientListLoaded, &mainWindow, [e] { e->HideProgress(); });
}

QWidget* CreatePatientList(QWidget* parent)
{
    // An open list is returned untouched and `parent` is ignored. Linking it again would run each
    // handler twice per signal.
    if (QWidget* open = ListState().PatientListWindow)
        return open;
    auto* list = new frmSearch(parent);
    list->setAttribute(Qt::WA_DeleteOnClose);
    // With a parent that lacks this interface the list still opens, only without links to any
    // menu.
    if (auto* entries = shell::WindowAs<shell::IMainWindowEntries>(parent)) {
        LinkToMainWindow(*list, *parent, *entries);
        entries->AddChildWindow(list);
    }
    return list;
}

} // namespace

QStringList MainWindowEntriesUsed()
{
    return {kResult, kResultButton, kEdit, kDataSheet, kTrauma, kTagOR, kInfo, kLedger, kStatus, kReprintLab};
}

void RegisterWindows()
{
    RegisterPatientLoadWindows();
    ui::RegisterWindow(QStringLiteral("frmSearch"), CreatePatientList);
    ui::RegisterWindow(QStringLiteral("frmRegisteredERPatient"),
                       [](QWidget* parent) -> QWidget* { return new frmRegisteredERPatient(parent); });
    // Modeless; the main window keeps one open at a time and closes it before each opening.
    ui::RegisterWindow(QStringLiteral("frmRegister"), [](QWidget* parent) -> QWidget* {
        auto* window = new frmRegister(parent);
        // Makes it a window of its own despite having a parent; a plain child widget would be
        // drawn inside that parent.
        window->setWindowFlag(Qt::Window);
        return window;
    });
    RegisterOPDCommunicationWindow();
    ui::RegisterWindow(QStringLiteral("frmMessage"), [](QWidget* parent) -> QWidget* { return new frmMessage(parent); });
    ui::RegisterWindow(QStringLiteral("frmPatientRegType"),
                       [](QWidget* parent) -> QWidget* { return new frmPatientRegType(parent); });
}

} // namespace registration
