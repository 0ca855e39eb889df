#pragma once

// The demo shift whose modal windows run modal, in front, worked by keys: a test sets `inModal` to
// work each window as it opens; a window left unworked is closed with nothing chosen, and a
// sign-in is N1001's. `shown` lists every window shown modal, in order.
#include "DemoShiftPages.h"
#include "KeyWalk.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/frmRegister.h"
#include "shell/mdiERMenu.h"
#include "support/Awaited.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace shelltest {

class ModalByKeys : public DemoShiftPages
{
protected:
    void Start(shell::mdiERMenu& window)
    {
        DemoShiftPages::Start(window);
        ui::SetModalHook([this](QDialog* d) { return RunModal(*d); });
    }

    int RunModal(QDialog& d)
    {
        shown << d.objectName();
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(&d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            foundation::G().ValidatedUserName = QStringLiteral("REYES, ANA");
            return QDialog::Accepted;
        }
        QTimer::singleShot(0, &d, [this, &d] {
            (void)awaited::TakesTheFront(d);
            if (inModal)
                inModal(d);
            if (d.isVisible())
                d.done(QDialog::Rejected);
        });
        QPointer<QWidget> under = QApplication::activeWindow();
        const int result = d.exec();
        // The window manager's part: the window the dialog was over takes the front again.
        if (under && under->isVisible())
            (void)awaited::TakesTheFront(*under);
        return result;
    }

    static QString Focused()
    {
        const QWidget* at = QApplication::focusWidget();
        return at ? at->objectName() : QStringLiteral("nothing");
    }

    // The registration as Ctrl+R opens it from the list, in front with the keys on the last name.
    static QPointer<registration::frmRegister> RegistrationByKeys(shell::mdiERMenu& window)
    {
        Key(Qt::Key_R, Qt::ControlModifier);
        QPointer<registration::frmRegister> form = window.findChild<registration::frmRegister*>();
        if (!form || !awaited::TakesTheFront(*form) || QApplication::focusWidget() != form->txtName[0])
            return nullptr;
        return form;
    }

    std::function<void(QDialog&)> inModal;
    QStringList shown;
};

} // namespace shelltest
