#pragma once

#include <string>
#include <string_view>

namespace hope {

// The text with every control character written out (\n, \t, \r, \x1b and so on), so that
// a message quoting what a file or a command line holds prints as one line and changes
// nothing on a terminal.
std::string EscapedForOneLine(std::string_view text);

}  // namespace hope
