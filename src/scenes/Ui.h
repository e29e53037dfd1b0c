#pragma once

#include <functional>
#include <string>

#include "platform/Colour.h"
#include "platform/Geometry.h"
#include "platform/ImageView.h"
#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"

namespace hope {
struct LayoutItem;
}

namespace hope::ui {

// Small builders for the scenes' layouts: every control made the same way, so the
// look stays one. Rectangles are in the parent's coordinates.

// The game's palette.
inline constexpr Colour kInk{0.13f, 0.11f, 0.10f, 1.0f};
inline constexpr Colour kParchment{0.96f, 0.91f, 0.80f, 1.0f};
inline constexpr Colour kFrost{0.88f, 0.93f, 0.98f, 1.0f};
inline constexpr Colour kNight{0.05f, 0.08f, 0.16f, 1.0f};
inline constexpr Colour kBrass{0.85f, 0.66f, 0.33f, 1.0f};
inline constexpr Colour kLoss{0.86f, 0.22f, 0.18f, 1.0f};
inline constexpr Colour kGain{0.30f, 0.78f, 0.36f, 1.0f};

// The names and texts are taken by value: most are made for the call, and move in whole.
SceneObject& Panel(SceneObject& parent, std::string name, Rect rect, std::string picture,
                   Colour colour = Colour::White());
// The whole screen under a see-through night: it dims what lies behind a modal panel and
// takes the taps meant for it.
SceneObject& Dimmer(SceneObject& parent, const std::string& name, float opacity);
TextLabel& Text(SceneObject& parent, std::string name, Rect rect, std::string text, float size,
                Colour colour = kFrost, TextAlign align = TextAlign::Center);
// A text that follows the language: the key of the texts table.
TextLabel& LocalText(SceneObject& parent, std::string name, Rect rect, std::string key, float size,
                     Colour colour = kFrost, TextAlign align = TextAlign::Center);
ImageView& Image(SceneObject& parent, std::string name, Rect rect, std::string picture,
                 Colour colour = Colour::White());
// A button with its picture and a label child named "<name>Text".
PushButton& Button(SceneObject& parent, const std::string& name, Rect rect, const std::string& text,
                   std::function<void()> onClick, float textSize = 48.0f);
// The same, with a localized label.
PushButton& LocalButton(SceneObject& parent, const std::string& name, Rect rect,
                        const std::string& key, std::function<void()> onClick,
                        float textSize = 48.0f);
ValueSlider& Slider(SceneObject& parent, const std::string& name, Rect rect, float min, float max,
                    float value, bool wholeNumbers, bool interactable);

// The same, placed by a layout item: its name and rectangle, and where the item gives them,
// its picture, text key and text size. A family's member is asked for by its index.
SceneObject& Panel(SceneObject& parent, const LayoutItem& item, Colour colour = Colour::White());
TextLabel& Text(SceneObject& parent, const LayoutItem& item, std::string text,
                Colour colour = kFrost, TextAlign align = TextAlign::Center, int index = -1);
TextLabel& LocalText(SceneObject& parent, const LayoutItem& item, Colour colour = kFrost,
                     TextAlign align = TextAlign::Center, int index = -1);
ImageView& Image(SceneObject& parent, const LayoutItem& item, Colour colour = Colour::White(),
                 int index = -1);
PushButton& Button(SceneObject& parent, const LayoutItem& item, std::function<void()> onClick,
                   int index = -1);
ValueSlider& Slider(SceneObject& parent, const LayoutItem& item, float min, float max, float value,
                    bool wholeNumbers, bool interactable, int index = -1);
// A family member's name, "Buttons[2]", or the item's own name when index is -1.
std::string NameOf(const LayoutItem& item, int index);
Rect RectOf(const LayoutItem& item, int index);

}  // namespace hope::ui
