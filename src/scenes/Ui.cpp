/*
 * Builds the scenes' controls as children of a given parent: each builder adds a child object,
 * gives it a rectangle and attaches the component that shows it or answers taps. There are two
 * layers. The overloads that take a name and a rectangle do the building, and those that take a
 * LayoutItem work these out from the item, call the first layer and attach a LayoutPlace. The
 * returned reference lets the caller go on adjusting what was made.
 */
#include "scenes/Ui.h"

#include <utility>

#include "content/LayoutContent.h"
#include "scenes/LayoutPlace.h"

namespace hope::ui {

// An empty picture name adds no ImageView: the panel then only groups its children, and the colour
// goes unused.
SceneObject& Panel(SceneObject& parent, std::string name, Rect rect, std::string picture,
                   Colour colour) {
    SceneObject& panel = parent.AddChild(std::move(name));
    panel.SetRect(rect);
    if (!picture.empty()) panel.AddComponent<ImageView>(Picture{std::move(picture)}, colour);
    return panel;
}

// Takes only red, green and blue from kNight and puts opacity in place of its alpha, so 1.0 hides
// what lies behind. The rectangle starts at the parent's corner, so the parent has to start at the
// screen's corner for the cover to fit.
SceneObject& Dimmer(SceneObject& parent, const std::string& name, float opacity) {
    SceneObject& dimmer = parent.AddChild(name);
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
    // The label starts empty because its words are to come from the key, not from a literal.
    TextLabel& label = Text(parent, std::move(name), rect, "", size, colour, align);
    label.SetLocalizationKey(std::move(key));
    return label;
}

ImageView& Image(SceneObject& parent, std::string name, Rect rect, std::string picture,
                 Colour colour) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.SetRect(rect);
    auto& image = object.AddComponent<ImageView>(Picture{std::move(picture)}, colour);
    image.SetPreserveAspect(true);
    return image;
}

namespace {

PushButton& BareButton(SceneObject& parent, const std::string& name, Rect rect,
                       std::function<void()> onClick) {
    SceneObject& object = parent.AddChild(name);
    object.SetRect(rect);
    object.AddComponent<ImageView>(Picture{"art/ui/button.svg"});
    auto& button = object.AddComponent<PushButton>();
    button.SetPressedPicture(Picture{"art/ui/button_pressed.svg"});
    // An empty function adds no listener, so a caller may pass nullptr and add its own to the
    // returned button.
    if (onClick) button.AddListener(std::move(onClick));
    return button;
}

}  // namespace

PushButton& Button(SceneObject& parent, const std::string& name, Rect rect, const std::string& text,
                   std::function<void()> onClick, float textSize) {
    PushButton& button = BareButton(parent, name, rect, std::move(onClick));
    const Rect r = button.owner().LocalRect();
    // The label is a child, so its rectangle counts from the button's corner: 16 units are left
    // free on each side. A button 300 wide gets a label 268 wide, which means the button must be
    // wider than 32.
    Text(button.owner(), name + "Text", {16, 0, r.w - 32, r.h}, text, textSize, kParchment);
    return button;
}

PushButton& LocalButton(SceneObject& parent, const std::string& name, Rect rect,
                        const std::string& key, std::function<void()> onClick, float textSize) {
    PushButton& button = BareButton(parent, name, rect, std::move(onClick));
    const Rect r = button.owner().LocalRect();
    LocalText(button.owner(), name + "Text", {16, 0, r.w - 32, r.h}, key, textSize, kParchment);
    return button;
}

ValueSlider& Slider(SceneObject& parent, const std::string& name, Rect rect, float min, float max,
                    float value, bool wholeNumbers, bool interactable) {
    SceneObject& object = parent.AddChild(name);
    object.SetRect(rect);
    auto& slider = object.AddComponent<ValueSlider>(min, max, value, wholeNumbers);
    slider.SetInteractable(interactable);
    return slider;
}

// Any negative index stands for an item outside a family. Indexed in GameSimulator.cpp spells
// names in the same form when it looks controls up.
std::string NameOf(const LayoutItem& item, int index) {
    return index < 0 ? item.name : item.name + "[" + std::to_string(index) + "]";
}

// A negative index asks for rectangle 0, the item's own.
Rect RectOf(const LayoutItem& item, int index) {
    return item.RectOf(index < 0 ? 0 : index);
}

namespace {

// Every placed object remembers its item: the checker names the line that placed it, and
// a taller screen moves it with its anchor.
template <class T>
T& Placed(T& made, const LayoutItem& item, int index) {
    // The template keyword is needed because the type of made.owner() depends on T; without it the
    // < would be read as less-than.
    made.owner().template AddComponent<LayoutPlace>(item, index);
    return made;
}

// A size of zero or below counts as not given.
float SizeOr(const LayoutItem& item, float fallback) {
    return item.size > 0 ? item.size : fallback;
}

}  // namespace

SceneObject& Panel(SceneObject& parent, const LayoutItem& item, Colour colour) {
    SceneObject& panel = Panel(parent, item.name, item.rect, item.picture, colour);
    panel.AddComponent<LayoutPlace>(item, -1);
    return panel;
}

TextLabel& Text(SceneObject& parent, const LayoutItem& item, std::string text, Colour colour,
                TextAlign align, int index) {
    return Placed(Text(parent, NameOf(item, index), RectOf(item, index), std::move(text),
                       SizeOr(item, 48.0f), colour, align),
                  item, index);
}

TextLabel& LocalText(SceneObject& parent, const LayoutItem& item, Colour colour, TextAlign align,
                     int index) {
    // The Text overload called here has already attached the LayoutPlace, so a call to Placed
    // would add a second one.
    TextLabel& label = Text(parent, item, "", colour, align, index);
    label.SetLocalizationKey(item.text);
    return label;
}

ImageView& Image(SceneObject& parent, const LayoutItem& item, Colour colour, int index) {
    return Placed(Image(parent, NameOf(item, index), RectOf(item, index), item.picture, colour),
                  item, index);
}

PushButton& Button(SceneObject& parent, const LayoutItem& item, std::function<void()> onClick,
                   int index) {
    const std::string name = NameOf(item, index);
    // Without a text key the button still gets its label child, only empty, so a caller can find
    // it under the usual name.
    PushButton& button =
        item.text.empty()
            ? Button(parent, name, RectOf(item, index), "", std::move(onClick), SizeOr(item, 48))
            : LocalButton(parent, name, RectOf(item, index), item.text, std::move(onClick),
                          SizeOr(item, 48));
    // BareButton has already set the common picture, so the item's own replaces it afterwards. The
    // pressed picture stays the common one.
    if (!item.picture.empty()) button.Image()->SetPicture(Picture{item.picture});
    return Placed(button, item, index);
}

ValueSlider& Slider(SceneObject& parent, const LayoutItem& item, float min, float max, float value,
                    bool wholeNumbers, bool interactable, int index) {
    return Placed(Slider(parent, NameOf(item, index), RectOf(item, index), min, max, value,
                         wholeNumbers, interactable),
                  item, index);
}

}  // namespace hope::ui
