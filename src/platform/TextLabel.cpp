/*
 * Holds a label's text and style; Text() gives the stored string or, once a key is set and the
 * label is in a scene, looks the key up on each call, and setters finish with Touch().
 */
#include "platform/TextLabel.h"

#include "platform/LanguageSetting.h"
#include "platform/Scene.h"

namespace hope {

std::string TextLabel::Text() const {
    if (key_.empty() || !Attached() || owner().GetScene() == nullptr) return text_;
    return services().language.Text(key_);
}

void TextLabel::SetText(std::string text) {
    // Equal text is no reason to stop while a key is set, since the key would still win.
    if (text == text_ && key_.empty()) return;
    text_ = std::move(text);
    key_.clear();
    ++textRevision_;
    Touch();
}

void TextLabel::SetLocalizationKey(std::string key) {
    key_ = std::move(key);
    ++textRevision_;
    Touch();
}

void TextLabel::SetColour(Colour colour) {
    if (colour == colour_) return;
    colour_ = colour;
    Touch();
}

void TextLabel::SetSize(float size) {
    size_ = size;
    Touch();
}

void TextLabel::SetAlign(TextAlign align) {
    align_ = align;
    Touch();
}

void TextLabel::SetWrap(bool wrap) {
    wrap_ = wrap;
    Touch();
}

void TextLabel::SetBold(bool bold) {
    bold_ = bold;
    Touch();
}

}  // namespace hope
