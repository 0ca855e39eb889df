#pragma once

#include <QString>

#include <functional>

class QWidget;

// Windows of a later folder, opened by an earlier one by name (the main menu, the chart's
// buttons). The program registers the factories at start-up.
namespace ui {

using WindowFactory = std::function<QWidget*(QWidget* parent)>;

// Registers (or replaces) the factory of a window; names match without regard to case.
void RegisterWindow(const QString& name, WindowFactory factory);
void UnregisterWindow(const QString& name);
bool IsWindowRegistered(const QString& name);
// A new window made by its factory; nullptr when the name is not registered.
QWidget* CreateWindow(const QString& name, QWidget* parent = nullptr);

} // namespace ui
