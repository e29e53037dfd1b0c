#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hope {

// The diagnostic log: message and warning lines, nothing more. Lines go to standard
// error unless quiet (messages can be kept off the terminal while warnings still reach
// it), to a file when one is given, and tests capture them.
class Log {
  public:
    struct Line {
        bool warning = false;
        std::string text;
    };

    void Message(const std::string& text);
    void Warning(const std::string& text);

    void SetEcho(bool echo) { echo_ = echo; }
    // Whether messages, not only warnings, reach the terminal while echoing.
    void SetEchoMessages(bool echo) { echoMessages_ = echo; }
    // Every line also goes here, as it would be echoed ("warning: " before a warning).
    using Sink = std::function<void(const std::string& line)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    void SetCapture(bool capture) { capture_ = capture; }
    const std::vector<Line>& Captured() const { return captured_; }
    bool Contains(const std::string& text) const;

  private:
    void Write(bool warning, const std::string& text);

    bool echo_ = true;
    bool echoMessages_ = true;
    Sink sink_;
    bool capture_ = false;
    std::vector<Line> captured_;
};

}  // namespace hope
