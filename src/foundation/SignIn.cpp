/*
 * Checks a user's access code against the employee database and supplies the refusal text, remark
 * picking and key filter that go with signing in. CheckUserDepartmentAccess reports its result
 * twice, as the return value and in the shared G().ValidatedUserName. PickRemark passes the
 * picker's choice through AppendRemark, which alone decides whether the box changes.
 */
#include "foundation/SignIn.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/frmCMRemarks.h"
#include "foundation/ScrambleString.h"
#include "text/Convert.h"
#include "text/PrintRules.h"
#include "ui/MsgBox.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace foundation {

namespace {

class ApostropheFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Compares the typed text, not a key code, so it holds for any keyboard layout. Returning
        // true ends the event before the box sees it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == u"'")
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool CheckUserDepartmentAccess(const QString& userId, const QString& accessCode)
{
    // Trimmed before scrambling, so blanks typed around the code do not alter the scrambled text.
    const QString scrambled = text::TrimBlanks(ScrambleString(QStringLiteral("E"), AccessCodeKey(), text::TrimBlanks(accessCode)));
    db::Recordset rs = Db().callProc(QStringLiteral("STATION..sp_Check_User_Department_Access"),
                                     {text::TrimBlanks(userId), scrambled, QStringLiteral("33")});
    if (rs.IsEmpty()) {
        // Clears the name left by an earlier successful check, so a refused user is not shown
        // under it.
        G().ValidatedUserName.clear();
        return false;
    }
    G().ValidatedUserName =
        text::UserName(text::TrimBlanks(userId), true, rs.Value(QStringLiteral("LastName")),
                       rs.Value(QStringLiteral("FirstName")), rs.Value(QStringLiteral("MiddleName")));
    return true;
}

QString UnauthorizedUserText()
{
    return QStringLiteral("Unauthorized user for this department(") + text::TrimBlanks(G().StationID) + u'-' +
           text::TrimBlanks(G().StationName) + u')';
}

QString AppendRemark(const QString& box, const QString& remark)
{
    const QString chosen = text::TrimBlanks(remark);
    // This is a substring test: "fever" is not added to a box holding "High Fever".
    if (chosen.isEmpty() || box.contains(chosen, Qt::CaseInsensitive))
        return box;
    return text::TrimBlanks(box).isEmpty() ? box + remark : box + QStringLiteral(", ") + remark;
}

void PickRemark(QWidget* parent, QPlainTextEdit* reason)
{
    try {
        frmCMRemarks picker(parent);
        ui::ShowModal(&picker);
        reason->setPlainText(AppendRemark(reason->toPlainText(), picker.SelectedRemarks()));
    } catch (const std::exception& e) {
        ShowErrorBox(e);
    }
}

void DiscardApostrophes(QWidget* window)
{
    auto* filter = new ApostropheFilter(window);
    // The search is recursive but finds only children that exist now, so call this after the
    // window's boxes are built.
    const auto boxes = window->findChildren<QWidget*>();
    for (QWidget* w : boxes) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            w->installEventFilter(filter);
    }
}

} // namespace foundation
