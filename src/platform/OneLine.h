#pragma once

#include <string>
#include <string_view>

namespace hope {

// The text with every control character written out (\n, \t, \r, \x1b and so on), every
// byte that is no UTF-8 as \xNN, and the characters that break a line or turn text around
// (U+2028, U+202E and their kind) as \uNNNN, so that a message quoting what a file or a
// command line holds prints as one line, as it reads, and changes nothing on a terminal.
std::string EscapedForOneLine(std::string_view text);

}  // namespace hope
