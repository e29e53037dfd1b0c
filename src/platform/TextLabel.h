#pragma once

#include <cstdint>
#include <string>

#include "platform/Colour.h"
#include "platform/SceneComponent.h"

namespace hope {

enum class TextAlign { Left, Center, Right };

// A text on screen. With a localization key it shows that key's text in the current
// language and follows every change of language; SetText() drops the key.
class TextLabel final : public CopyableComponent<TextLabel> {
  public:
    TextLabel() = default;
    explicit TextLabel(std::string text, float size = 48.0f)
        : text_(std::move(text)), size_(size) {}

    // What is on screen: the localized text when a key is set.
    std::string Text() const;
    void SetText(std::string text);
    // Bumped whenever what it shows may have changed: set text, key.
    std::uint64_t TextRevision() const { return textRevision_; }
    const std::string& LocalizationKey() const { return key_; }
    void SetLocalizationKey(std::string key);

    const Colour& GetColour() const { return colour_; }
    void SetColour(Colour colour);
    float Size() const { return size_; }
    void SetSize(float size);
    TextAlign Align() const { return align_; }
    void SetAlign(TextAlign align);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);

  private:
    std::string text_;
    std::string key_;
    std::uint64_t textRevision_ = 0;
    Colour colour_ = Colour::White();
    float size_ = 48.0f;
    TextAlign align_ = TextAlign::Center;
    bool wrap_ = true;
    bool bold_ = false;
};

}  // namespace hope
