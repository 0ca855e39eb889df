#include "registration/RegisterWindows.h"

#include "foundation/clsParameters.h"
#include "registration/CurrentPatient.h"
#include "registration/frmRegisteredERPatient.h"
#include "registration/frmSearch.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>

namespace registration {

namespace {

QAction* NamedAction(QWidget& mainWindow, const QString& name)
{
    for (QAction* action : mainWindow.findChildren<QAction*>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

QAction* ResultButton(QWidget& mainWindow)
{
    auto* toolbar = mainWindow.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    if (!toolbar)
        return nullptr;
    for (QAction* action : toolbar->actions()) {
        if (action->data().toString() == u"Result" || action->objectName() == u"Result")
            return action;
    }
    return nullptr;
}

void SetEnabled(QAction* action, bool on)
{
    if (action)
        action->setEnabled(on);
}

void SetVisible(QAction* action, bool on)
{
    if (action)
        action->setVisible(on);
}

// What the list shows, hides and enables on the main window.
void LinkToMainWindow(frmSearch& list, QWidget& mainWindow)
{
    const QPointer<QAction> result = NamedAction(mainWindow, QStringLiteral("mnuResult"));
    const QPointer<QAction> resultButton = ResultButton(mainWindow);
    const QPointer<QAction> edit = NamedAction(mainWindow, QStringLiteral("mnuEdit"));
    const QPointer<QAction> dataSheet = NamedAction(mainWindow, QStringLiteral("mnuReprintDsheet"));
    const QPointer<QAction> trauma = NamedAction(mainWindow, QStringLiteral("mnuTrauma"));
    const QPointer<QAction> tagOR = NamedAction(mainWindow, QStringLiteral("mnuTagOR"));
    const QPointer<QAction> info = NamedAction(mainWindow, QStringLiteral("mnuInfo"));
    const QPointer<QAction> ledger = NamedAction(mainWindow, QStringLiteral("mnuLedger"));
    const QPointer<QAction> status = NamedAction(mainWindow, QStringLiteral("mnuRS"));
    const QPointer<QAction> reprintLab = NamedAction(mainWindow, QStringLiteral("mnuReprintLab"));
    const QPointer<QProgressBar> progress = mainWindow.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));

    QObject::connect(&list, &frmSearch::ResultEntryAvailable, &mainWindow, [=](bool on) {
        SetEnabled(result, on);
        SetVisible(resultButton, on);
    });
    QObject::connect(&list, &frmSearch::VisitMenusEnabled, &mainWindow, [=](bool on) {
        SetEnabled(edit, on);
        SetEnabled(dataSheet, foundation::Parameters().AllowInPatientDataSheet());
        SetEnabled(trauma, on);
    });
    QObject::connect(&list, &frmSearch::TagForORVisible, &mainWindow, [=](bool on) { SetVisible(tagOR, on); });
    QObject::connect(&list, &frmSearch::PatientMenusEnabled, &mainWindow, [=](bool on) {
        SetEnabled(info, on);
        SetEnabled(ledger, on);
        SetEnabled(status, on);
        SetVisible(reprintLab, on);
    });
    QObject::connect(&list, &frmSearch::PatientListLoaded, &mainWindow, [=] {
        if (progress)
            progress->hide();
    });
    list.SetInquiryMenu(mainWindow.findChild<QMenu*>(QStringLiteral("mnuInquiry")));
}

QWidget* CreatePatientList(QWidget* parent)
{
    if (QWidget* open = CurrentPatient().PatientListWindow)
        return open;
    auto* list = new frmSearch(parent);
    list->setAttribute(Qt::WA_DeleteOnClose);
    if (parent) {
        LinkToMainWindow(*list, *parent);
        if (auto* area = parent->findChild<QMdiArea*>())
            area->addSubWindow(list)->setAttribute(Qt::WA_DeleteOnClose);
    }
    return list;
}

} // namespace

void RegisterWindows()
{
    ui::RegisterWindow(QStringLiteral("frmSearch"), CreatePatientList);
    ui::RegisterWindow(QStringLiteral("frmRegisteredERPatient"),
                       [](QWidget* parent) -> QWidget* { return new frmRegisteredERPatient(parent); });
}

} // namespace registration
