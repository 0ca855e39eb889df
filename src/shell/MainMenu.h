#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace shell {

// The main window's menu bar: every entry, as a QAction whose objectName is the entry's name
// (control-array entries "mnuPackage_0"), in its design state. A submenu is the menu action of
// its QMenu, which carries the same name.
struct MenuTree
{
    QHash<QString, QAction*> entries; // by name
    QHash<QString, QMenu*> menus;     // the entries that open a submenu, by name

    QAction* Entry(const QString& name) const { return entries.value(name); }
    QMenu* Menu(const QString& name) const { return menus.value(name); }
};

MenuTree BuildMainMenu(QMenuBar* bar);

// A caption as the menu shows it: a "&" before a blank is a plain ampersand, others mark the
// access key.
QString MenuText(const QString& caption);

} // namespace shell
