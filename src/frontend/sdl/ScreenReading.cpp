#include "frontend/sdl/ScreenReading.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>

#include "frontend/sdl/PointerInput.h"
#include "platform/ImageView.h"
#include "platform/LanguageSetting.h"
#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace hope {

namespace {

struct Words {
    const char* english;
    const char* turkish;
    const char* Of(bool turkish) const { return turkish ? this->turkish : english; }
};

// What the marks under an answer stand for, numbered as the card numbers them in the
// marks' names (Option1Preview4 is hope's). Stocks and hope rise and fall; people come
// and go; the balance leans to one side.
constexpr Words kKinds[] = {
    {"iron", "demir"}, {"water", "su"},          {"oil", "petrol"},      {"food", "gıda"},
    {"hope", "umut"},  {"the balance", "denge"}, {"adults", "yetişkin"}, {"children", "çocuk"},
};
constexpr int kBalance = 5;
constexpr int kFirstPeople = 6;

// The buttons that show a picture and no word, named as their panels are.
const std::map<std::string, std::string>& IconKeys() {
    static const std::map<std::string, std::string> keys = {
        {"Buttons[0]", "workers.title"},
        {"Buttons[1]", "build.title"},
        {"Buttons[2]", "laws.title"},
        {"Buttons[3]", "ships.title"},
        {"AçılacakBuildingsButtons[1]", "build.university"},
    };
    return keys;
}
constexpr Words kMenu{"Menu", "Menü"};
constexpr Words kClose{"Close", "Kapat"};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

void Join(std::string& into, const std::string& part, const char* between) {
    if (part.empty()) return;
    if (!into.empty()) into += between;
    into += part;
}

const TextLabel* ShownText(const SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.Alpha() <= 0.0f) return nullptr;
    return object.GetComponent<TextLabel>();
}

// Sentences one after another, each closed, as a screen reader should pause between them.
void JoinSentence(std::string& into, const std::string& part) {
    if (part.empty()) return;
    if (!into.empty()) {
        const char last = into.back();
        if (last != '.' && last != '!' && last != '?' && last != ':') into += '.';
        into += ' ';
    }
    into += part;
}

// What a button shows: its label (the text named after it), what its marks say (a mark is
// a text named after it with "Preview" and the number of what it moves), and any other
// words drawn on it, in drawing order.
struct ButtonWords {
    std::string label;
    std::string moves;
    std::string other;
};

void ReadButton(const SceneObject& object, const std::string& button, bool turkish,
                ButtonWords& words) {
    if (!object.ActiveSelf() || object.Alpha() <= 0.0f) return;
    if (const TextLabel* text = ShownText(object)) {
        const std::string stem = button + "Preview";
        const std::string shown = Trimmed(text->Text());
        const std::string& name = object.Name();
        if (name.rfind(stem, 0) == 0 && name.size() == stem.size() + 1 &&
            std::isdigit(static_cast<unsigned char>(name.back()))) {
            Join(words.moves, ScreenReading::MarkInWords(name.back() - '0', shown, turkish), ", ");
        } else if (name == button + "Text") {
            Join(words.label, shown, " ");
        } else {
            JoinSentence(words.other, shown);
        }
    }
    for (const auto& child : object.Children()) ReadButton(*child, button, turkish, words);
}

// The button's name and what else it says: its label, else whatever words it shows.
void NameButton(const SceneObject& object, bool turkish, std::string& name,
                std::string& description) {
    ButtonWords words;
    ReadButton(object, object.Name(), turkish, words);
    if (words.label.empty()) {
        name = words.other;
        description = words.moves;
    } else {
        name = words.label;
        description = words.moves;
        JoinSentence(description, words.other);
    }
}

bool Within(const SceneObject* object, const SceneObject& ancestor) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

void ShownTexts(const SceneObject& object, const SceneObject& leaveOut, std::string& into) {
    if (&object == &leaveOut || !object.ActiveSelf() || object.Alpha() <= 0.0f) return;
    if (const TextLabel* text = ShownText(object)) JoinSentence(into, Trimmed(text->Text()));
    for (const auto& child : object.Children()) ShownTexts(*child, leaveOut, into);
}

// Over a dimmer: an ancestor whose picture covers the whole screen and so takes every tap
// around the slip, as an explanation's does.
bool OverDimmer(const SceneObject& slip) {
    for (const SceneObject* up = slip.Parent(); up != nullptr; up = up->Parent()) {
        const Rect& r = up->LocalRect();
        if (up->GetComponent<ImageView>() != nullptr && r.w >= kLogicalWidth &&
            r.h >= kLogicalHeight) {
            return true;
        }
    }
    return false;
}

// A button alone on a slip over a dimmer (an explanation's "Got it") is described by the
// slip's words, which a sighted player reads before pressing it. Where a slip holds
// several buttons, or stands among the rest of the screen, its words belong to none.
std::string SlipWords(const SceneObject& button, const std::vector<const SceneObject*>& reached) {
    for (const SceneObject* up = button.Parent(); up != nullptr && up->Parent() != nullptr;
         up = up->Parent()) {
        if (up->GetComponent<ImageView>() == nullptr) continue;
        const auto inside = std::count_if(reached.begin(), reached.end(),
                                          [up](const SceneObject* o) { return Within(o, *up); });
        if (inside != 1 || !OverDimmer(*up)) return {};
        std::string words;
        ShownTexts(*up, button, words);
        return words;
    }
    return {};
}

std::string IconName(const std::string& object, const LanguageSetting& language) {
    const auto key = IconKeys().find(object);
    if (key != IconKeys().end() && language.Has(key->second)) return language.Text(key->second);
    if (object == "MenuButton") return kMenu.Of(language.IsTurkish());
    if (EndsWith(object, "Close")) return kClose.Of(language.IsTurkish());
    return object;
}

void FindControls(Scene& scene, SceneObject& object, const LanguageSetting& language,
                  std::vector<ScreenReading::Control>& controls,
                  std::vector<const SceneObject*>& reached) {
    if (!object.ActiveSelf() || object.Alpha() <= 0.0f) return;
    auto* button = object.GetComponent<PushButton>();
    Rect bounds;
    std::string unreached;
    if (button != nullptr && button->Interactable() &&
        PointerInput::Reaches(scene, object, bounds, unreached)) {
        ScreenReading::Control control;
        control.object = object.Name();
        control.bounds = bounds;
        NameButton(object, language.IsTurkish(), control.name, control.description);
        if (control.name.empty()) control.name = IconName(object.Name(), language);
        controls.push_back(std::move(control));
        reached.push_back(&object);
    }
    for (const auto& child : object.Children()) {
        FindControls(scene, *child, language, controls, reached);
    }
}

std::string ShownTextOf(Scene& scene, const std::string& name) {
    SceneObject* object = scene.FindActive(name);
    const TextLabel* text = object != nullptr ? ShownText(*object) : nullptr;
    return text != nullptr ? Trimmed(text->Text()) : std::string();
}

}  // namespace

std::string ScreenReading::MarkInWords(int kind, const std::string& mark, bool turkish) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return mark;
    const std::string what = kKinds[kind].Of(turkish);
    const auto has = [&mark](const char* sign) { return mark.find(sign) != std::string::npos; };
    std::string amount;
    for (char c : mark) {
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && !amount.empty())) {
            amount += c;
        }
    }
    if (kind == kBalance) {
        if (!has("◀") && !has("▶")) return mark;
        const bool settlers = has("◀");
        std::string side = turkish ? (settlers ? "İlk Gelenlere" : "Finansörlere")
                                   : (settlers ? "the first settlers" : "the financiers");
        if (!amount.empty()) side = turkish ? side + " " + amount : amount + " toward " + side;
        return turkish ? what + " " + side + " kayar"
                       : what + " leans " + (amount.empty() ? "toward " + side : side);
    }
    const bool up = has("▲");
    if (!up && !has("▼")) return mark;
    const bool twice = mark.find(up ? "▲▲" : "▼▼") != std::string::npos;
    if (kind >= kFirstPeople) {
        if (turkish) {
            return what + " sayısı " + (amount.empty() ? "" : amount + " ") +
                   (up ? "artar" : "azalır");
        }
        return (amount.empty() ? "" : amount + " ") + (up ? "more " : "fewer ") + what;
    }
    if (turkish) {
        return what + " " + (amount.empty() ? (twice ? "iki kat " : "") : amount + " ") +
               (up ? "artar" : "azalır");
    }
    return what + (up ? " rises" : " falls") +
           (amount.empty() ? (twice ? " twice over" : "") : " by " + amount);
}

ScreenReading ScreenReading::Of(Scene& scene, const LanguageSetting& language) {
    ScreenReading reading;
    reading.language = language.IsTurkish() ? "tr" : "en";
    const bool turkish = language.IsTurkish();
    reading.card.request = ShownTextOf(scene, "Request");
    if (!reading.card.request.empty()) {
        reading.hasCard = true;
        reading.card.speaker = ShownTextOf(scene, "Speaker");
        for (const char* option : {"Option1", "Option2"}) {
            SceneObject* button = scene.FindActive(option);
            if (button == nullptr) continue;
            Answer answer;
            NameButton(*button, turkish, answer.words, answer.moves);
            reading.card.answers.push_back(std::move(answer));
        }
    }
    std::vector<const SceneObject*> reached;
    FindControls(scene, scene.Root(), language, reading.controls, reached);
    for (std::size_t i = 0; i < reached.size(); ++i) {
        if (reading.controls[i].description.empty()) {
            reading.controls[i].description = SlipWords(*reached[i], reached);
        }
    }
    return reading;
}

}  // namespace hope
