#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hope {

// The diagnostic log: message and warning lines, nothing more. Lines go to standard
// error unless quiet; tests capture them.
class Log {
  public:
    struct Line {
        bool warning = false;
        std::string text;
    };

    void Message(const std::string& text);
    void Warning(const std::string& text);

    void SetEcho(bool echo) { echo_ = echo; }
    void SetCapture(bool capture) { capture_ = capture; }
    const std::vector<Line>& Captured() const { return captured_; }
    bool Contains(const std::string& text) const;

  private:
    void Write(bool warning, const std::string& text);

    bool echo_ = true;
    bool capture_ = false;
    std::vector<Line> captured_;
};

}  // namespace hope
