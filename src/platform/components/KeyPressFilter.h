#pragma once

#include "components/SiblingRegistry.h"

namespace components {

inline constexpr const char* KeyPressProgId = "Sorrelbay.KeyPress";

// The key filter Sorrelbay.KeyPress. Keys are character codes as a key press delivers them
// (8 Backspace, 13 Enter, 65 "A", ...).
class KeyPressFilter : public SiblingComponent
{
public:
    virtual bool IsNumber(int keyAscii) const = 0; // true for "0" to "9"
    virtual int AllUppers(int keyAscii) const = 0; // the code upper-cased; control codes unchanged

    // The rule itself, for callers that hold no component.
    static bool DigitKey(int keyAscii);
    static int UpperKey(int keyAscii);
};

} // namespace components
