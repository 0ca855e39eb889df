#pragma once

#include <QString>

#include <vector>

namespace foundation {

// The settings table STATION..tbNurseSetup as the program sees it: one read-only value per key,
// refilled in place by LoadParameters. Every setting is one line of clsParametersList.h, which
// gives its getter here, its member and its row of the settings table. A new object holds all
// values off, empty or 0 until its first load.
class clsParameters
{
public:
    // Resets every value to its default, then reads the rows whose status is '1'. An error
    // (no connection, a non-numeric number) shows the error box and ends the load; the values
    // read up to then stay. Inside a save (a transaction open on the shared connection) the
    // error is raised instead of the box.
    void LoadParameters();

    // One getter per setting, named as in the list.
    // clang-format off
#define ER_FLAG(Name, Key, Rule) bool Name() const { return m_##Name; }
#define ER_TEXT(Name, Key, Rule, Default) QString Name() const { return m_##Name; }
#define ER_NUMBER(Type, Name, Key, Default) Type Name() const { return m_##Name; }
    // clang-format on
#include "foundation/clsParametersList.h"
#undef ER_FLAG
#undef ER_TEXT
#undef ER_NUMBER
    // ERRequireRadioReason has no getter: it sets G().RequireRadiologyReason.

private:
    struct Setting;
    static const std::vector<Setting>& Settings();
    void ResetToDefaults();
    void Apply(const Setting& setting, const QString& value);

#define ER_FLAG(Name, Key, Rule) bool m_##Name{};
#define ER_TEXT(Name, Key, Rule, Default) QString m_##Name{};
#define ER_NUMBER(Type, Name, Key, Default) Type m_##Name{};
#include "foundation/clsParametersList.h"
#undef ER_FLAG
#undef ER_TEXT
#undef ER_NUMBER
};

// The program's one settings object, created on first use.
clsParameters& Parameters();

} // namespace foundation
