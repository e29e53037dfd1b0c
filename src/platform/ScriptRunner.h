#pragma once

#include <functional>
#include <string>

#include "platform/Geometry.h"

namespace hope {

class Engine;
class Scene;
class SceneObject;

// Runs a scene from a script, without a window, at 60 frames per second of game time.
//
//   click NAME         clicks the button of the first object of that name active in the
//                      hierarchy, whatever is drawn over it
//   tap NAME           presses it as a finger would: at its centre, where whatever is on
//                      top takes the press; an object covered by another is an error
//   slide NAME VALUE   drags a slider to a value, its listeners included
//   drag NAME DX DY    a finger goes down at the centre of the object as drawn (an object
//                      covered there is an error) and moves DX, DY logical px over a sixth
//                      of a second; it stays down
//   release            the finger lifts where it is
//   swipe NAME DX DY   drag, then release
//   key SPACE|Q|W|ESCAPE
//   wait SECONDS       frames until that much game time has passed
//   frames N
//   dump FILE          the scene as JSON
//   screenshot FILE    the frame as PNG, when a renderer is at hand
//   quit
//
// A tap, drag or key is delivered at the start of one frame, which then runs. A tap or
// click on a button that rests just after coming into view is no error: nothing answers
// it, as for a finger's, and "FILE:LINE: note: ..." on the error stream says so. '#'
// starts a comment; a byte-order mark at the start is skipped. Any error stops the run
// with "FILE:LINE: error: ..." on the error stream.
class ScriptRunner {
  public:
    static constexpr double kFrameTime = 1.0 / 60.0;
    // The most one line may ask for: an hour of game time. More is a slip that would
    // leave the run going for days.
    static constexpr long kMaxFrames = 216000;
    static constexpr double kMaxWait = 3600.0;
    // Far past any slider's range, which clamps; what a float holds with room to spare.
    static constexpr double kMaxSlideValue = 1000000.0;
    // A script is typed by hand or written by a test: a megabyte is thousands of days of
    // play, and more is a file named by mistake.
    static constexpr std::size_t kLargestScript = 1 << 20;
    using Screenshot = std::function<bool(const std::string& file, std::string& error)>;
    // The front end's tap: true when it clicked the object's button, else false and why.
    using Tap = std::function<bool(Scene& scene, SceneObject& object, std::string& error)>;
    // The front end's finger for drags, kept down across lines. reach gives where it goes
    // down on the object, or false and why; down, move and up act at logical points; cancel
    // forgets a press whose scene has gone.
    struct Finger {
        std::function<bool(Scene& scene, SceneObject& object, Vec2& at, std::string& error)> reach;
        std::function<void(Scene& scene, Vec2 at)> down;
        std::function<void(Scene& scene, Vec2 at)> move;
        std::function<void(Scene& scene, Vec2 at)> up;
        std::function<void()> cancel;
    };
    // Frames a drag's moves take, one move a frame.
    static constexpr int kDragFrames = 10;

    explicit ScriptRunner(Engine& engine) : engine_(engine) {}
    void SetScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }
    void SetTap(Tap tap) { tap_ = std::move(tap); }
    void SetFinger(Finger finger) { finger_ = std::move(finger); }
    // Asked before every frame; true ends the run early (a signal, say) as if it quit.
    void SetStopCheck(std::function<bool()> check) { stopCheck_ = std::move(check); }

    // 0 when the script ran to its end or to quit; 2 on an error.
    int RunFile(const std::string& path);
    int RunText(const std::string& text, const std::string& name);

    const std::string& LastError() const { return lastError_; }

    // The game frames that a "wait S" or "frames N" line (trimmed, no comment) stands for;
    // -1 for any other line, or one whose number the runner would refuse.
    static long PauseFrames(const std::string& line);

  private:
    // A note is what the run should know of a line that ran, without stopping it.
    bool RunLine(const std::string& line, std::string& error, std::string& note, bool& quit);
    void Frames(long count);
    bool Drag(const std::string& verb, const std::string& rest, Scene& scene, std::string& error);
    // Lifts the finger held, or forgets it when its scene has gone.
    void Lift();

    Engine& engine_;
    Screenshot screenshot_;
    Tap tap_;
    Finger finger_;
    // The finger held down by a drag: the scene and line it went down in, and where it is.
    Scene* heldScene_ = nullptr;
    double heldSceneTime_ = 0.0;
    int heldLine_ = 0;
    Vec2 heldAt_;
    int line_ = 0;
    std::function<bool()> stopCheck_;
    bool stopped_ = false;
    std::string lastError_;
};

}  // namespace hope
