/*
 * Turns a key's name into a Key by upper-casing a copy; an unknown name leaves out untouched.
 */
#include "platform/Keyboard.h"

#include <cctype>
#include <string>

namespace hope {

bool Keyboard::FromName(const std::string_view name, Key& out) {
    std::string upper(name);
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "SPACE")
        out = Key::Space;
    else if (upper == "Q")
        out = Key::Q;
    else if (upper == "W")
        out = Key::W;
    else if (upper == "ESCAPE")
        out = Key::Escape;
    else
        return false;
    return true;
}

}  // namespace hope
