#pragma once

#include <functional>

#include "platform/Geometry.h"

namespace hope {

class ContentErrors;
class TextLabel;
struct Content;

// The phone rules every screen keeps, in layout px of the 1080-wide screen: at a 390-px-wide
// phone one layout px is 0.361 CSS px, so a thumb's 44 CSS px are 122, the 8 CSS px between
// two targets 22, and the smallest text of 12 CSS px 33.
inline constexpr float kMinTarget = 122.0f;
inline constexpr float kMinTargetGap = 22.0f;
inline constexpr float kMinTextSize = 33.0f;
// A text's lines may reach a little past its frame, into the margin every frame leaves.
inline constexpr float kTextOverflow = 1.15f;
// How tall a text a larger text setting grows may be drawn in a frame: into that margin,
// but never more than a line's leading past it, so a grown paragraph keeps off what stands
// around it.
inline float GrownTextRoom(float frameHeight) {
    constexpr float kMostPast = 10.0f;
    const float margin = frameHeight * (kTextOverflow - 1.0f);
    return frameHeight + (margin < kMostPast ? margin : kMostPast);
}

struct LayoutCheckOptions {
    // The size a label is drawn at in its frame: less than its own size where a line too
    // wide for the frame is set smaller. Without one, a label is taken at its own size.
    std::function<float(const TextLabel& label, const Rect& frame, float size)> drawnSize;
    // How tall the label's lines are drawn at that size, wrapped to its frame; without one,
    // no text is measured for running out of its frame.
    std::function<float(const TextLabel& label, const Rect& frame, float size)> drawnHeight;
    // Every label's size is multiplied by this before it is measured (a larger text setting).
    float textScale = 1.0f;
    // Only the texts are measured: a larger text setting moves no target, so a check at
    // another size reports no target's fault a second time.
    bool textsOnly = false;
};

// Builds every scene of the game in both languages, opens every panel, slip and page that
// can be opened without playing (the workers, building, law and ship panels, the
// explanations, the university, the dialogue, the pause and how to play, game over, the end
// screen, every card, the menu's pages and questions, the gallery, the notices) and checks
// each at 9:16 and at 19.5:9: every object on screen, every target at least kMinTarget
// square and kMinTargetGap from the next, no two targets of one name, no text on show under
// kMinTextSize nor running out of its frame, and the overlaps a player met kept apart (option 2
// inside its card, the conversation clear of the row of buttons, the explanations clear of the
// task). Each fault is reported once, at the layout line that placed the object.
void CheckLayouts(const Content& content, ContentErrors& errors,
                  const LayoutCheckOptions& options = {});

}  // namespace hope
