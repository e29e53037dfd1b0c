#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace hope {

class LanguageSetting;
class Scene;

// The scene on show as words, for a screen reader: the card on the table (who asks, what,
// and what each answer moves) and every button a finger could reach now, each named as
// a player would say it, with the rectangle it is drawn in. Two readings of an unchanged
// screen are equal, so a page can tell when there is anything new to say.
struct ScreenReading {
    struct Answer {
        std::string words;
        std::string moves;  // "iron falls, hope rises"; empty when it moves nothing
        friend bool operator==(const Answer&, const Answer&) = default;
    };
    struct Card {
        std::string speaker;
        std::string request;
        std::vector<Answer> answers;
        friend bool operator==(const Card&, const Card&) = default;
    };
    struct Control {
        std::string object;  // the scene object's name, which a press goes to
        std::string name;
        std::string description;
        Rect bounds;  // logical
        friend bool operator==(const Control&, const Control&) = default;
    };

    std::string language;  // "tr" or "en", as a page's lang attribute takes it
    bool hasCard = false;
    Card card;
    std::vector<Control> controls;

    friend bool operator==(const ScreenReading&, const ScreenReading&) = default;

    static ScreenReading Of(Scene& scene, const LanguageSetting& language);
    // What one mark under an answer says ("▼", "▲▲", "◀", "▼20"), in words.
    static std::string MarkInWords(int kind, const std::string& mark, bool turkish);
};

}  // namespace hope
