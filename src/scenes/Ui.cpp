/*
 * Creates child objects under a given parent, sets their rectangles and attaches the one or two
 * components that make them a panel, text, picture, button or slider. Each builder returns a
 * reference to something the scene tree holds, so callers can adjust it further but do not own it.
 * Both button builders share BareButton and differ only in the label they add. Interactable
 * controls have their height raised to the touch minimum before the rectangle is set.
 */
#include "scenes/Ui.h"

#include <algorithm>
#include <utility>

namespace hope::ui {

SceneObject& Panel(SceneObject& parent, std::string name, Rect rect, std::string picture,
                   Colour colour) {
    SceneObject& panel = parent.AddChild(std::move(name));
    panel.SetRect(rect);
    // With an empty picture name the panel is a bare container for its children, and the colour
    // goes unused.
    if (!picture.empty()) panel.AddComponent<ImageView>(Picture{std::move(picture)}, colour);
    return panel;
}

SceneObject& Dimmer(SceneObject& parent, const std::string& name, float opacity) {
    SceneObject& dimmer = parent.AddChild(name);
    // The rectangle is in the parent's coordinates, so it covers the screen only under a parent
    // whose origin is the screen's corner.
    dimmer.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    // No picture: the front end fills the rectangle with the colour.
    dimmer.AddComponent<ImageView>(Picture{}, Colour{kNight.r, kNight.g, kNight.b, opacity});
    return dimmer;
}

TextLabel& Text(SceneObject& parent, std::string name, Rect rect, std::string text, float size,
                Colour colour, TextAlign align) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.SetRect(rect);
    auto& label = object.AddComponent<TextLabel>(std::move(text), size);
    label.SetColour(colour);
    label.SetAlign(align);
    return label;
}

TextLabel& LocalText(SceneObject& parent, std::string name, Rect rect, std::string key, float size,
                     Colour colour, TextAlign align) {
    // Built with empty text first; the key set next is what ties the label to the texts table.
    TextLabel& label = Text(parent, std::move(name), rect, "", size, colour, align);
    label.SetLocalizationKey(std::move(key));
    return label;
}

ImageView& Image(SceneObject& parent, std::string name, Rect rect, std::string picture,
                 Colour colour) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.SetRect(rect);
    auto& image = object.AddComponent<ImageView>(Picture{std::move(picture)}, colour);
    // Panel does not set this: a picture made here keeps its proportions inside the rectangle.
    image.SetPreserveAspect(true);
    return image;
}

namespace {

PushButton& BareButton(SceneObject& parent, const std::string& name, Rect rect,
                       std::function<void()> onClick) {
    // Only the height grows, downwards from the same top edge: 60 becomes 96 while 120 stays. A
    // layout that asks for less must leave room below.
    rect.h = std::max(rect.h, kMinTouchHeight);
    SceneObject& object = parent.AddChild(name);
    object.SetRect(rect);
    object.AddComponent<ImageView>(Picture{"art/ui/button.svg"});
    auto& button = object.AddComponent<PushButton>();
    button.SetPressedPicture(Picture{"art/ui/button_pressed.svg"});
    // An empty std::function throws when it is called, so a null callback is never registered.
    if (onClick) button.AddListener(std::move(onClick));
    return button;
}

}  // namespace

PushButton& Button(SceneObject& parent, const std::string& name, Rect rect, const std::string& text,
                   std::function<void()> onClick, float textSize) {
    PushButton& button = BareButton(parent, name, rect, std::move(onClick));
    // Read back from the object because BareButton may have raised the height; with the caller's
    // rectangle the label would sit too high.
    const Rect r = button.owner().LocalRect();
    Text(button.owner(), name + "Text", {16, 0, r.w - 32, r.h}, text, textSize, kParchment);
    return button;
}

PushButton& LocalButton(SceneObject& parent, const std::string& name, Rect rect,
                        const std::string& key, std::function<void()> onClick, float textSize) {
    PushButton& button = BareButton(parent, name, rect, std::move(onClick));
    const Rect r = button.owner().LocalRect();
    // The label keeps 16 free on either side: a button 480 wide gives it 448.
    LocalText(button.owner(), name + "Text", {16, 0, r.w - 32, r.h}, key, textSize, kParchment);
    return button;
}

ValueSlider& Slider(SceneObject& parent, const std::string& name, Rect rect, float min, float max,
                    float value, bool wholeNumbers, bool interactable) {
    // A slider that only displays a value may be thinner than a finger needs.
    if (interactable) rect.h = std::max(rect.h, kMinTouchHeight);
    SceneObject& object = parent.AddChild(name);
    object.SetRect(rect);
    auto& slider = object.AddComponent<ValueSlider>(min, max, value, wholeNumbers);
    slider.SetInteractable(interactable);
    return slider;
}

}  // namespace hope::ui
