/*
 * Turns a live scene into JSON without changing it. DumpScene visits the tree from the root,
 * parents before children and hidden objects included, and appends one entry per object to a flat
 * list; the nesting survives only in each path. The component kinds looked for share some keys
 * under "controls", so the order of the lookups in ObjectJson decides which value stays.
 */
#include "platform/SceneDump.h"

#include "platform/ImageView.h"
#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/SpriteView.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"

namespace hope {

namespace {

nlohmann::json ColourJson(const Colour& c) {
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}

nlohmann::json ObjectJson(const SceneObject& o, float textScale) {
    nlohmann::json j;
    j["path"] = o.Path();
    j["name"] = o.Name();
    j["tag"] = o.Tag();
    j["active"] = o.ActiveSelf();
    j["activeInHierarchy"] = o.ActiveInHierarchy();
    // Layout position summed over the ancestors; rotation and scale are not worked into it.
    const Rect r = o.WorldRect();
    j["rect"] = {r.x, r.y, r.w, r.h};
    nlohmann::json controls = nlohmann::json::object();
    if (const auto* label = o.GetComponent<TextLabel>()) {
        controls["text"] = label->Text();
        // In layout px, at the player's text size: what a reader measures against the
        // smallest text a phone shows.
        controls["fontSize"] = label->Size() * textScale;
        controls["colour"] = ColourJson(label->GetColour());
    }
    if (const auto* slider = o.GetComponent<ValueSlider>()) {
        controls["value"] = slider->Value();
        controls["min"] = slider->MinValue();
        controls["max"] = slider->MaxValue();
        controls["interactable"] = slider->Interactable();
    }
    if (const auto* button = o.GetComponent<PushButton>()) {
        // On an object that has a slider too, this replaces the slider's flag.
        controls["interactable"] = button->Interactable();
        controls["dimmed"] = button->Dimmed();
    }
    if (const auto* image = o.GetComponent<ImageView>()) {
        controls["picture"] = image->GetPicture().name;
        // A label's colour, if there is one, stays.
        if (!controls.contains("colour")) controls["colour"] = ColourJson(image->GetColour());
    }
    if (const auto* sprite = o.GetComponent<SpriteView>()) {
        controls["picture"] = sprite->GetPicture().name;
        // With an image on the same object the sprite's picture name wins, but the earlier colour
        // stays.
        if (!controls.contains("colour")) controls["colour"] = ColourJson(sprite->GetColour());
    }
    if (!controls.empty()) j["controls"] = controls;
    return j;
}

}  // namespace

nlohmann::json DumpScene(const Scene& scene) {
    nlohmann::json objects = nlohmann::json::array();
    scene.Root().Visit(
        [&](const SceneObject& o) { objects.push_back(ObjectJson(o, scene.TextScale())); });
    return {{"scene", scene.Name()}, {"objects", objects}};
}

}  // namespace hope
