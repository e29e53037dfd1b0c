/*
 * Plays a script line by line against the engine, stepping game frames as it goes. The text is
 * read whole, within a size limit, then each line is stripped of its comment and blanks and handed
 * to one dispatcher, which finds the object it names, acts on it and runs the frames that let the
 * scene respond. Failures come back as text and end the run with 2, while notes are printed and
 * the run goes on. A finger put down on one line stays down for later ones, so its scene, clock
 * time and position are kept between lines. Once a stop has been asked for, no further frame runs
 * and the script ends after the current line.
 */
#include "platform/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/CompatNumbers.h"
#include "platform/Engine.h"
#include "platform/OneLine.h"
#include "platform/PushButton.h"
#include "platform/SceneDump.h"
#include "platform/ValueSlider.h"

namespace hope {

namespace {

// The carriage return is among the blanks because getline leaves it at the end of each line of a
// file with CRLF endings. Text of nothing but blanks gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string Seconds(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", seconds);
    return buffer;
}

// The whole text must be the number: "12px" fails because parsing stops before the end. Infinities
// and NaN are refused too, since a NaN would slip through the callers' range checks, every
// comparison with it being false.
bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = FloatFromChars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

// Checks only fill in the problem, and the file is opened only while that is empty, so every
// refusal is reported in one place and returns 2 before any line has run.
int ScriptRunner::RunFile(const std::string& path) {
    std::error_code ec;
    std::string problem;
    // The kind of file is asked before it is opened: opening a pipe with no writer waits
    // for ever, and a device such as /dev/zero never ends.
    const std::filesystem::file_status status =
        path.empty() ? std::filesystem::file_status() : std::filesystem::status(path, ec);
    if (path.empty()) {
        problem = "error: no script was named";
    } else if (status.type() == std::filesystem::file_type::not_found) {
        problem = "error: there is no such file";
    } else if (status.type() == std::filesystem::file_type::directory) {
        problem = "error: this is a folder, not a script";
    } else if (status.type() != std::filesystem::file_type::regular) {
        problem = "error: this is not a plain file (a device or a pipe); a script is a text file";
    } else if (const auto size = std::filesystem::file_size(path, ec);
               !ec && size > kLargestScript) {
        problem = "error: the script is " + std::to_string(size) + " bytes, more than the " +
                  std::to_string(kLargestScript) + " a script may have";
    }
    std::string text;
    if (problem.empty()) {
        std::ifstream in(path, std::ios::binary);
        // Read no further than the limit, should the file grow while it is read.
        text.resize(kLargestScript + 1);
        if (in) in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Cut to what was really read. A file of exactly 1048576 bytes passes, while one byte more
        // fills the extra place and is refused below.
        text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
        // A file shorter than the buffer ends the read with the eof and fail bits set, which is
        // the normal case here, so only the bad bit counts as a failed read.
        if (!in.is_open() || in.bad()) {
            problem = "error: cannot read the script";
        } else if (text.size() > kLargestScript) {
            problem = "error: the script grew past the " + std::to_string(kLargestScript) +
                      " bytes a script may have while it was read";
        }
    }
    if (!problem.empty()) {
        lastError_ = EscapedForOneLine(path + ": " + problem);
        std::fprintf(stderr, "%s\n", lastError_.c_str());
        return 2;
    }
    return RunText(text, path);
}

int ScriptRunner::RunText(const std::string& text, const std::string& name) {
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The search is held to position 0, so only a mark at the very start is dropped; its three
    // bytes would otherwise become part of the first verb.
    std::istringstream lines(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Blank and comment lines count too, so the number matches what an editor shows. The
        // member copy lets a drag remember the line it began on.
        line_ = number;
        // A '#' cuts the line wherever it stands, even inside a name, so an object with one in its
        // name cannot be reached from a script.
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        std::string error;
        std::string note;
        bool quit = false;
        const bool ran = RunLine(line, error, note, quit);
        if (!note.empty()) {
            std::fprintf(
                stderr, "%s\n",
                EscapedForOneLine(name + ":" + std::to_string(number) + ": note: " + note).c_str());
        }
        if (!ran) {
            lastError_ =
                EscapedForOneLine(name + ":" + std::to_string(number) + ": error: " + error);
            std::fprintf(stderr, "%s\n", lastError_.c_str());
            return 2;
        }
        // Looked at only after the line has succeeded: an error on the same line still returns 2,
        // while a stop or a quit ends with 0.
        if (quit || stopped_ || engine_.device().QuitRequested()) break;
    }
    return 0;
}

long ScriptRunner::PauseFrames(const std::string& line) {
    const auto space = line.find_first_of(" \t");
    const std::string verb = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    double amount = 0;
    // Out of its range, a pause is no pause here: RunLine says what is wrong with it.
    const double most = verb == "frames" ? static_cast<double>(kMaxFrames) : kMaxWait;
    // The range is checked before any conversion to long, so the casts below cannot overflow.
    if ((verb != "frames" && verb != "wait") || !ParseNumber(rest, amount) || amount < 0 ||
        amount > most) {
        return -1;
    }
    if (verb == "frames") {
        return amount == std::floor(amount) ? static_cast<long>(amount) : -1;
    }
    // Rounds up so that at least the time asked for passes: 0.01 s is 0.6 of a frame and gives 1.
    // The small amount taken off keeps a rounding error from adding a frame: 0.5 s comes to 30,
    // not 31, even if the division lands a hair above 30.
    return static_cast<long>(std::ceil(amount / kFrameTime - 1e-6));
}

void ScriptRunner::Lift() {
    if (heldScene_ == nullptr) return;
    Scene* now = engine_.CurrentScene();
    // The held pointer is compared but never followed, as its scene may be gone. A new scene can
    // be given the same address, so the clock is compared as well: if the finger went down at 12 s
    // and the scene now reads 0.5 s, it is another one and the press is cancelled.
    if (now == heldScene_ && now->TimeSinceStart() >= heldSceneTime_) {
        finger_.up(*now, heldAt_);
    } else if (finger_.cancel) {
        finger_.cancel();
    }
    heldScene_ = nullptr;
}

bool ScriptRunner::Drag(const std::string& verb, const std::string& rest, Scene& scene,
                        std::string& error) {
    if (heldScene_ != nullptr) {
        error =
            "a finger is still down from line " + std::to_string(heldLine_) + ": release it first";
        return false;
    }
    // The numbers are taken from the right, so a name may hold spaces: "Big Card 100 -50" splits
    // into "Big Card 100" and "-50", then into "Big Card" and "100".
    const auto lastSplit = rest.find_last_of(" \t");
    const std::string head = lastSplit == std::string::npos ? "" : Trim(rest.substr(0, lastSplit));
    const auto firstSplit = head.find_last_of(" \t");
    double dx = 0;
    double dy = 0;
    if (lastSplit == std::string::npos || firstSplit == std::string::npos ||
        !ParseNumber(Trim(head.substr(firstSplit)), dx) ||
        !ParseNumber(rest.substr(lastSplit + 1), dy)) {
        error = verb + " needs the name of an object and how far to move, across and down";
        return false;
    }
    if (std::fabs(dx) > kLogicalWidth || std::fabs(dy) > kLogicalHeight) {
        error = verb + " moves at most 1080 across and 1920 down, not \"" +
                Trim(head.substr(firstSplit)) + " " + rest.substr(lastSplit + 1) + "\"";
        return false;
    }
    // Only reach is tested; down, move and up are called without a check, so a finger must be set
    // with all of them.
    if (!finger_.reach) {
        error = verb + " needs the window front end's finger, which this run does not have";
        return false;
    }
    const std::string name = Trim(head.substr(0, firstSplit));
    SceneObject* object = scene.FindActive(name);
    if (object == nullptr) {
        error = "no object named \"" + name + "\" is active in scene \"" + scene.Name() + "\"";
        return false;
    }
    Vec2 start;
    // Nothing is held yet at this point, so a refusal leaves no finger down and a later drag is
    // free to start.
    if (!finger_.reach(scene, *object, start, error)) return false;
    finger_.down(scene, start);
    heldScene_ = &scene;
    heldSceneTime_ = scene.TimeSinceStart();
    heldLine_ = line_;
    heldAt_ = start;
    for (int i = 1; i <= kDragFrames && !stopped_; ++i) {
        // The frame run for the previous move may have changed scenes, and the reference must not
        // be used after that. The finger stays marked as held, so the next lift cancels it.
        if (engine_.CurrentScene() != heldScene_) break;
        // Each point is worked out from the start, not from the last point, so rounding does not
        // add up. With 100 across, the third move is at 30 and the tenth at exactly 100.
        const float part = static_cast<float>(i) / kDragFrames;
        heldAt_ = {start.x + static_cast<float>(dx) * part,
                   start.y + static_cast<float>(dy) * part};
        finger_.move(scene, heldAt_);
        Frames(1);
    }
    if (verb == "swipe") {
        Lift();
        Frames(1);
    }
    return true;
}

// The check comes before each frame, so a long wait can end partway. The flag stays set, and later
// calls run nothing.
void ScriptRunner::Frames(long count) {
    for (long i = 0; i < count && !stopped_; ++i) {
        if (stopCheck_ && stopCheck_()) {
            stopped_ = true;
            return;
        }
        engine_.Frame(kFrameTime);
    }
}

// Returns false with the error filled in when the line cannot be carried out. Verbs that need no
// scene come first, so a script can wait for one to load.
bool ScriptRunner::RunLine(const std::string& line, std::string& error, std::string& note,
                           bool& quit) {
    const auto space = line.find_first_of(" \t");
    const std::string verb = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    Scene* scene = engine_.CurrentScene();

    if (verb == "quit") {
        quit = true;
        return true;
    }
    if (verb == "frames" || verb == "wait") {
        const bool frames = verb == "frames";
        const double most = frames ? static_cast<double>(kMaxFrames) : kMaxWait;
        double amount = 0;
        if (!ParseNumber(rest, amount) || amount < 0 || amount > most ||
            (frames && amount != std::floor(amount))) {
            error = verb + " needs " + (frames ? "a whole number" : "a number of seconds") +
                    " from 0 to " + std::to_string(static_cast<long>(most)) + ", not \"" + rest +
                    "\"";
            return false;
        }
        // The test above refuses the same numbers as PauseFrames, so the count is never -1 here;
        // the two must be changed together.
        Frames(PauseFrames(line));
        return true;
    }
    if (scene == nullptr) {
        error = "no scene is loaded";
        return false;
    }
    if (verb == "drag" || verb == "swipe") return Drag(verb, rest, *scene, error);
    if (verb == "release") {
        if (heldScene_ == nullptr) {
            error = "release needs a finger down: drag first";
            return false;
        }
        Lift();
        Frames(1);
        return true;
    }
    // Only tap is refused while a finger is down. A click calls the button directly and needs no
    // finger.
    if (verb == "tap" && heldScene_ != nullptr) {
        error =
            "a finger is still down from line " + std::to_string(heldLine_) + ": release it first";
        return false;
    }
    if (verb == "click" || verb == "tap") {
        if (rest.empty()) {
            error = verb + " needs the name of an object";
            return false;
        }
        SceneObject* object = scene->FindActive(rest);
        if (object == nullptr) {
            error = "no object named \"" + rest + "\" is active in scene \"" + scene->Name() + "\"";
            return false;
        }
        auto* button = object->GetComponent<PushButton>();
        if (button == nullptr || !button->Interactable() || !button->IsActiveAndEnabled()) {
            error = "\"" + rest + "\" is not clickable";
            return false;
        }
        // Read before the press, so the note describes the moment it landed. With a rest of 0.30 s
        // and 0.20 s left, it says the button came into view 0.10 s ago.
        const double restLeft = button->RestLeft();
        if (verb == "click") {
            // A direct click goes past the front end, so the rest is checked here.
            if (restLeft <= 0.0) button->Click();
        } else if (!tap_) {
            error = "tap needs the window front end's hit test, which this run does not have";
            return false;
        } else if (!tap_(*scene, *object, error)) {
            return false;
        }
        if (restLeft > 0.0) {
            // A player may tap a button that has only just come into view, twice over
            // in a double tap: the tap lands, nothing answers, and the script goes on.
            note = "\"" + rest + "\" came into view " +
                   Seconds(button->RestAfterShown() - restLeft) + " s ago and answers taps from " +
                   Seconds(button->RestAfterShown()) + " s: this " + verb + " is not answered";
        }
        Frames(1);
        return true;
    }
    if (verb == "slide") {
        const auto split = rest.find_last_of(" \t");
        double value = 0;
        if (split == std::string::npos || !ParseNumber(rest.substr(split + 1), value)) {
            error = "slide needs the name of a slider and a value";
            return false;
        }
        // Checked while still a double, before the value is narrowed to float.
        if (std::fabs(value) > kMaxSlideValue) {
            error = "slide takes a value from -" +
                    std::to_string(static_cast<long>(kMaxSlideValue)) + " to " +
                    std::to_string(static_cast<long>(kMaxSlideValue)) + ", not \"" +
                    rest.substr(split + 1) + "\"";
            return false;
        }
        const std::string name = Trim(rest.substr(0, split));
        SceneObject* object = scene->FindActive(name);
        auto* slider = object != nullptr ? object->GetComponent<ValueSlider>() : nullptr;
        if (slider == nullptr) {
            error = "no slider named \"" + name + "\" is active in scene \"" + scene->Name() + "\"";
            return false;
        }
        if (!slider->Interactable() || !slider->IsActiveAndEnabled()) {
            error = "slider \"" + name + "\" cannot be moved";
            return false;
        }
        slider->SetValue(static_cast<float>(value));
        Frames(1);
        return true;
    }
    if (verb == "key") {
        Key key;
        if (!Keyboard::FromName(rest, key)) {
            error = "unknown key \"" + rest + "\" (SPACE, Q, W or ESCAPE)";
            return false;
        }
        // Pressed before the frame runs, so that frame is the one that sees the key.
        engine_.keyboard().Press(key);
        Frames(1);
        return true;
    }
    if (verb == "dump") {
        if (rest.empty()) {
            error = "dump needs a file name";
            return false;
        }
        std::ofstream out(rest, std::ios::binary | std::ios::trunc);
        out << DumpScene(*scene).dump(2) << "\n";
        // A failed open or write leaves the stream in a failed state, so this one test after the
        // flush covers opening, writing and flushing. No frame runs, so the dump shows the scene
        // as the last line left it.
        if (!out.flush()) {
            error = "cannot write \"" + rest + "\"";
            return false;
        }
        return true;
    }
    if (verb == "screenshot") {
        if (rest.empty()) {
            error = "screenshot needs a file name";
            return false;
        }
        if (!screenshot_) {
            error = "screenshots need the window front end, which this run does not have";
            return false;
        }
        return screenshot_(rest, error);
    }
    error = "unknown command \"" + verb + "\"";
    return false;
}

}  // namespace hope
