#include "components/KeyPressFilter.h"

#include <QChar>

namespace components {

bool KeyPressFilter::DigitKey(int keyAscii)
{
    return keyAscii >= '0' && keyAscii <= '9';
}

int KeyPressFilter::UpperKey(int keyAscii)
{
    // Control codes and codes beyond one UTF-16 unit are not characters to upper-case.
    if (keyAscii < 32 || keyAscii > 0xFFFF)
        return keyAscii;
    const QChar upper = QChar(static_cast<char16_t>(keyAscii)).toUpper();
    return upper.unicode();
}

} // namespace components
