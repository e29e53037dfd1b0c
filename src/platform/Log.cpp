/*
 * Both public calls go through Write, which offers a line to three independently switched outputs:
 * standard error, the sink and the captured list.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace hope {

void Log::Message(const std::string& text) {
    Write(false, text);
}
void Log::Warning(const std::string& text) {
    Write(true, text);
}

void Log::Write(bool warning, const std::string& text) {
    if (echo_ && (warning || echoMessages_))
        std::fprintf(stderr, "%s%s\n", warning ? "warning: " : "", text.c_str());
    if (sink_) sink_(warning ? "warning: " + text : text);
    if (capture_) captured_.push_back({warning, text});
}

// Compares whole lines without the "warning: " prefix, and sees only what was written while
// capture was on.
bool Log::Contains(const std::string& text) const {
    return std::any_of(captured_.begin(), captured_.end(),
                       [&](const Line& line) { return line.text == text; });
}

}  // namespace hope
