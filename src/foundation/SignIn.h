#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

// What the transaction and supervisor sign-ins share.
namespace foundation {

// The account check for the ER department "33": scrambles the access code with the access-code
// key, asks the employee database, and sets ValidatedUserName ("Last, First Middle", or empty
// when the check fails). Raises db::DbError when the database cannot be asked.
bool CheckUserDepartmentAccess(const QString& userId, const QString& accessCode);

// "Unauthorized user for this department(ER-Emergency Room)".
QString UnauthorizedUserText();

// A reason box after a remark was picked: unchanged when the remark is already in it (any
// letter case) or empty; else ", " and the remark are added to a box that holds text.
QString AppendRemark(const QString& box, const QString& remark);

// The remarks picker over `parent`; the remark chosen is added to `reason` as AppendRemark says.
// Errors show the error box.
void PickRemark(QWidget* parent, QPlainTextEdit* reason);

// An apostrophe typed in any text box of the window is dropped.
void DiscardApostrophes(QWidget* window);

} // namespace foundation
