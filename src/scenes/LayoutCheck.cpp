/*
 * Loads each scene without a player, puts it into one state after another and measures what is on
 * show against the phone limits of the header. CheckLayouts gives scene names and State lists to a
 * single Checker, whose Scene method goes through the languages and screen shapes. For each state,
 * Open switches objects on and off, runs a measuring callback and puts the active flags back;
 * Check and Overlaps look for faults, and Report turns each into a content error. The anchors have
 * to be applied before measuring, because Check compares world rectangles with a safe area of the
 * same room.
 */
#include "scenes/LayoutCheck.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "colony/SaveKeys.h"
#include "content/Content.h"
#include "content/LayoutContent.h"
#include "game/deck/PanelManager.h"
#include "game/ledger/selectioneffects.h"
#include "game/menus/PanelController.h"
#include "game/story/TaskManager.h"
#include "platform/Engine.h"
#include "platform/ImageView.h"
#include "platform/MemorySaveStore.h"
#include "platform/PushButton.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"
#include "scenes/LayoutAnchors.h"
#include "scenes/LayoutPlace.h"
#include "scenes/SceneRegistry.h"

namespace hope {

namespace {

// The two shapes of phone a layout must fit, by the room its safe area has above and below
// the 9:16 screen. A 19.5:9 phone is 390 × 844 CSS px with 47 px of notch and 34 of gesture
// bar: 1080 layout px wide it is 2337 tall and its safe area 2113, 96 more at each end.
struct Aspect {
    const char* name;
    // Given to both ends, so the safe area starts at -room and is taller by twice the room.
    float room;
};
constexpr Aspect kAspects[] = {{"9:16", 0.0f}, {"19.5:9", 96.0f}};

// What the frame of a card leaves inside: its inked border stands 36 px in.
constexpr float kCardFrame = 36.0f;
// Overlaps knows a card by this picture on a button's parent; a parent with another picture gets
// no frame check.
constexpr const char* kCardPicture = "art/ui/card.svg";
// A rounding error of the layout's own numbers is no fault.
constexpr float kSlack = 0.5f;

// What a state opens on the scene as built and started, and what it closes.
struct State {
    std::string what;
    // Each name is looked up with Find and skipped if the scene has no such object. Opening an
    // object does not open what stands around it, so a page is listed together with its panels.
    std::vector<std::string> open;
    // Applied before the open list, so a name in both lists ends up open.
    std::vector<std::string> close;
    // Words the state shows that the scene only gets in play: the longest the content has.
    bool longestWords = false;
};

// One active object, kept in the order the visit reached it. Check takes a later entry as drawn
// over an earlier one.
struct Drawn {
    SceneObject* object;
    Rect rect;
    bool target = false;
    bool covers = false;
};

// Numbers for the messages: 96.04 prints as "96", and -0.04 rounds to -0, which adding 0 turns
// into "0".
std::string Number(float v) {
    char text[32];
    // Rounded to a tenth, and never "-0".
    std::snprintf(text, sizeof text, "%g", std::round(v * 10.0f) / 10.0f + 0.0f);
    return text;
}

std::string Size(const Rect& r) {
    return Number(r.w) + " × " + Number(r.h);
}

// Lets the inner rectangle stand out by up to half a pixel on each side, so two equal rectangles
// are each inside the other.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// True only when the two share more than half a pixel on both axes; rectangles that merely touch
// do not meet.
bool Meet(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w - kSlack && b.x < a.x + a.w - kSlack && a.y < b.y + b.h - kSlack &&
           b.y < a.y + a.h - kSlack;
}

// The distance between two rectangles that do not meet: along the axis they are apart on,
// or the larger of the two when they are apart on both.
float Gap(const Rect& a, const Rect& b) {
    // With a ending at x = 100 and b starting at 130 this is 30; it is negative where the two
    // overlap along the axis.
    const float dx = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
    const float dy = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
    // Apart by 30 across and 40 down gives 40, not the diagonal 50. With 30 across and an overlap
    // down, the negative value loses and the gap is 30.
    return std::max(dx, dy);
}

// Starts at the parent, so an object is not its own ancestor.
bool IsAncestor(const SceneObject& ancestor, const SceneObject& object) {
    for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (p == &ancestor) return true;
    }
    return false;
}

// The first object of that name in visit order, or null. Whether it is active is not asked, so a
// closed panel can be found and opened.
SceneObject* Find(SceneObject& root, const std::string& name) {
    SceneObject* found = nullptr;
    root.Visit([&](SceneObject& o) {
        if (found == nullptr && o.Name() == name) found = &o;
    });
    return found;
}

std::string Indexed(const std::string& name, int i) {
    return name + "[" + std::to_string(i) + "]";
}

// Keeps references to the content, errors and options, so all three must outlive it. Scene sets
// language_, which Open reads later to choose the words.
class Checker {
  public:
    Checker(const Content& content, ContentErrors& errors, const LayoutCheckOptions& options)
        : content_(content), errors_(errors), options_(options) {}

    // With play, the states are checked again after the card on show is answered, when the
    // changes it made are on show beside the stores.
    void Scene(const std::string& name, const std::vector<State>& states, bool everyCard,
               bool play = false) {
        // A new store and engine for each language, so that a choice made in one run leaves
        // nothing behind for the next.
        for (const char* language : {"Turkish", "English"}) {
            language_ = language;
            MemorySaveStore store;
            Engine engine(store, 1);
            engine.log().SetEcho(false);
            engine.device().SetHeadless(true);
            engine.language().Load(content_.texts);
            // As the game keeps the player's choice: the scenes read it at their start.
            store.SetString(keys::LocalizationSetting, language);
            engine.language().SetLanguage(language);
            RegisterScenes(engine.loader(), content_);
            // A scene that does not load is passed over for this language, and no fault is added
            // here.
            if (!engine.LoadScene(name)) continue;
            // One frame runs before anything is measured, as the states are described on a scene
            // that has started.
            engine.Frame(1.0 / 60.0);
            // The namespace is needed: inside this class, plain Scene is the method.
            hope::Scene& scene = *engine.CurrentScene();
            scene.SetTextScale(options_.textScale);
            for (const Aspect& aspect : kAspects) {
                ApplyAnchors(scene, aspect.room, aspect.room);
                // With a room of 96 the area starts at y = -96 and is 192 taller than the 9:16
                // screen, matching where ApplyAnchors has just moved the objects.
                const Rect safe{0, -aspect.room, kLogicalWidth, kLogicalHeight + 2 * aspect.room};
                const std::string where =
                    name + " at " + aspect.name + " in " + std::string(language) + TextSizeNote();
                for (const State& state : states) {
                    Open(scene, state,
                         [&] { Check(scene.Root(), safe, where + ", " + state.what); });
                }
                if (everyCard) Cards(scene, safe, where);
            }
            // Back to the 9:16 places before the card is answered.
            ApplyAnchors(scene, 0, 0);
            if (!play) continue;
            // Without a card to answer there is nothing new to see, so the second round is skipped
            // for this language.
            if (!Answer(engine, scene)) continue;
            for (const Aspect& aspect : kAspects) {
                ApplyAnchors(scene, aspect.room, aspect.room);
                const Rect safe{0, -aspect.room, kLogicalWidth, kLogicalHeight + 2 * aspect.room};
                const std::string where = name + " at " + aspect.name + " in " +
                                          std::string(language) + TextSizeNote() +
                                          " after a choice";
                // The same states again, but not the single cards: those were measured before the
                // choice.
                for (const State& state : states) {
                    Open(scene, state,
                         [&] { Check(scene.Root(), safe, where + ", " + state.what); });
                }
            }
            ApplyAnchors(scene, 0, 0);
        }
    }

  private:
    // The text size a fault shows at, when it is not the normal one.
    std::string TextSizeNote() const {
        if (options_.textScale == 1.0f) return {};
        return " with text × " + Number(options_.textScale);
    }

    // The first option of the card on show, and half a second: the changes it made stand
    // beside the stores for a second.
    static bool Answer(Engine& engine, hope::Scene& scene) {
        // Each step may come back null, and then the answer is false and no frame is run.
        SceneObject* systems = Find(scene.Root(), "Systems");
        auto* deck = systems != nullptr ? systems->GetComponent<PanelManager>() : nullptr;
        SceneObject* card = deck != nullptr ? deck->CardOnShow() : nullptr;
        auto* options = card != nullptr ? card->GetComponent<selectioneffects>() : nullptr;
        if (options == nullptr) return false;
        options->Choose(1);
        for (int frame = 0; frame < 30; ++frame) engine.Frame(1.0 / 60.0);
        return true;
    }

    // Each card alone on the table, as it shows when drawn.
    void Cards(hope::Scene& scene, const Rect& safe, const std::string& where) {
        SceneObject* table = Find(scene.Root(), "SelectionPool");
        if (table == nullptr) return;
        // Opens nothing and only closes the explanations, which could otherwise lie over the card.
        // The labels keep the words they have.
        State closed{"", {}, Explanations()};
        Open(scene, closed, [&] {
            // The flags of all the cards are noted before the loop below changes any of them.
            std::vector<std::pair<SceneObject*, bool>> was;
            for (const auto& card : table->Children())
                was.emplace_back(card.get(), card->ActiveSelf());
            for (const auto& card : table->Children()) {
                for (const auto& other : table->Children()) other->SetActive(other == card);
                // Only the card's own objects are visited, so nothing elsewhere in the scene can
                // count as hiding them.
                Check(*card, safe, where + ", the card \"" + card->Name() + "\"");
            }
            for (auto& [card, active] : was) card->SetActive(active);
        });
    }

    static std::vector<std::string> Explanations() {
        std::vector<std::string> names;
        for (int i = 0; i < PanelController::kExplanations; ++i)
            names.push_back(Indexed("panelsBilgilendirme", i));
        return names;
    }

    // The longest speaker, words and answer of any conversation in the language, into the
    // dialogue: what must fit its slip.
    void LongestWords(SceneObject& root, bool turkish) {
        std::string speaker;
        std::string words;
        std::string answer;
        // Length is counted in bytes, so a Turkish letter that takes two in UTF-8 counts twice. Of
        // two equally long texts the first is kept.
        const auto longer = [](std::string& kept, const std::string& text) {
            if (text.size() > kept.size()) kept = text;
        };
        // Speaker, words and answer are each the longest on their own and may come from different
        // conversations, which makes the slip fuller than any one of them would.
        for (const auto& [id, pair] : content_.conversations.byId) {
            for (const ConversationNode& node : (turkish ? pair.turkish : pair.english).nodes) {
                longer(speaker, node.speaker);
                longer(words, node.text);
                for (const ConversationChoice& choice : node.choices) longer(answer, choice.text);
            }
        }
        // A scene without the object, or an object without a label, is left as it is: the same
        // method serves scenes that have only some of these names.
        const auto set = [&](const std::string& name, const std::string& text) {
            if (SceneObject* o = Find(root, name))
                if (auto* label = o->GetComponent<TextLabel>()) label->SetText(text);
        };
        set("DialogueSpeaker", speaker);
        set("DialogueText", words);
        // All four answers get the same longest text, under names such as
        // "DialogueChoices[2]Text".
        for (int i = 0; i < 4; ++i) set(Indexed("DialogueChoices", i) + "Text", answer);
        // The other words that come in play: the task, the closing sentence, the story.
        const auto longest = [](std::initializer_list<const std::vector<std::string>*> lists) {
            std::string kept;
            for (const auto* list : lists)
                for (const std::string& text : *list)
                    if (text.size() > kept.size()) kept = text;
            return kept;
        };
        const CardDeckContent& d = content_.deck;
        // A deed shows with its tick before it for a moment.
        std::vector<std::string> deeds;
        // Built as a list of its own, because the tick makes each deed longer than its text in the
        // content, and that is the length to fit.
        for (const Content::Deed& deed : content_.tasks.deeds)
            deeds.push_back(TaskManager::kTick + (turkish ? deed.turkish : deed.english));
        set("TaskText",
            longest({turkish ? &content_.tasks.turkish : &content_.tasks.english, &deeds}));
        set("Ölümtext", longest({turkish ? &d.settlersTr : &d.settlersEn,
                                 turkish ? &d.financiersTr : &d.financiersEn,
                                 turkish ? &d.hopeTr : &d.hopeEn}));
        std::vector<std::string> causes;
        // A cause with no entry in the texts is left out; if none is found, the longest is an
        // empty string.
        for (int cause = 1; cause <= 3; ++cause) {
            const auto it = content_.texts.entries.find("gameover.cause." + std::to_string(cause));
            if (it != content_.texts.entries.end())
                causes.push_back(turkish ? it->second.turkish : it->second.english);
        }
        set("GameOverCause", longest({&causes}));
        set("displayText", longest({turkish ? &content_.intro.turkish : &content_.intro.english}));
    }

    template <class Then>
    void Open(hope::Scene& scene, const State& state, Then then) {
        std::vector<std::pair<SceneObject*, bool>> was;
        // Every object's own flag is noted, not only the named ones, so whatever the callback
        // switches is put back too. The objects must stay alive until then, since plain pointers
        // are kept.
        scene.Root().Visit([&](SceneObject& o) { was.emplace_back(&o, o.ActiveSelf()); });
        if (state.longestWords) LongestWords(scene.Root(), language_ == "Turkish");
        // Closing comes first: a state can close every explanation and still open one of them.
        for (const std::string& name : state.close)
            if (SceneObject* o = Find(scene.Root(), name)) o->SetActive(false);
        for (const std::string& name : state.open)
            if (SceneObject* o = Find(scene.Root(), name)) o->SetActive(true);
        then();
        // Only the active flags are restored. Words set by LongestWords stay in their labels for
        // the states that follow.
        for (auto& [object, active] : was) object->SetActive(active);
    }

    void Check(SceneObject& root, const Rect& safe, const std::string& where) {
        std::vector<Drawn> drawn;
        root.Visit([&](SceneObject& o) {
            // An object whose own flag is on still does not show under a closed parent, so the
            // whole chain is asked.
            if (!o.ActiveInHierarchy()) return;
            Drawn d{&o, o.WorldRect()};
            const auto* slider = o.GetComponent<ValueSlider>();
            // A button counts as a target whatever its state; a slider counts only while it can be
            // moved.
            d.target = o.GetComponent<PushButton>() != nullptr ||
                       (slider != nullptr && slider->Interactable());
            // An image at least half opaque hides what is under it, judged by its whole rectangle
            // and not by the shape of the picture.
            if (const auto* image = o.GetComponent<ImageView>())
                d.covers = image->GetColour().a >= 0.5f;
            drawn.push_back(d);
        });
        // What is drawn over a thing whole hides it: a panel over the card, a dimmer over all.
        const auto covered = [&](std::size_t i) {
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                // An object's own descendants do not hide it: a picture that fills a button is
                // part of the button. What is only partly covered is still checked.
                if (drawn[j].covers && !IsAncestor(*drawn[i].object, *drawn[j].object) &&
                    Inside(drawn[i].rect, drawn[j].rect)) {
                    return true;
                }
            }
            return false;
        };
        std::vector<const Drawn*> targets;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& d = drawn[i];
            const auto* label = d.object->GetComponent<TextLabel>();
            const bool text =
                label != nullptr && label->GetColour().a > 0.0f && !label->Text().empty();
            const bool placed = d.object->GetComponent<LayoutPlace>() != nullptr;
            // Plain groups that no layout item placed are passed over. Something hidden whole is
            // skipped as well, so a button under an open panel is neither measured nor compared
            // with the panel's own.
            if (!d.target && !text && !placed) continue;
            if (covered(i)) continue;
            if (!options_.textsOnly && !Inside(d.rect, safe)) {
                Report(*d.object, "off screen",
                       "stands off screen at [" + Number(d.rect.x) + ", " + Number(d.rect.y) +
                           ", " + Number(d.rect.w) + ", " + Number(d.rect.h) + "] (" + where +
                           "); the screen's safe area is [0, " + Number(safe.y) + ", " +
                           Number(safe.w) + ", " + Number(safe.h) + "]");
            }
            if (d.target && !options_.textsOnly) {
                // Pointers into drawn stay valid because nothing is added to it after the visit.
                targets.push_back(&d);
                // Both sides count: 300 × 121.5 passes, 300 × 121 does not.
                if (d.rect.w < kMinTarget - kSlack || d.rect.h < kMinTarget - kSlack) {
                    Report(*d.object, "small",
                           "is a target of " + Size(d.rect) + " (" + where +
                               "); a thumb needs at least 122 × 122");
                }
            }
            if (text) {
                // A label of 30 px at a text scale of 1.2 is measured as 36. The option may then
                // give a smaller size, where a wide line is shrunk to its frame.
                const float size = label->Size() * options_.textScale;
                const float shown =
                    options_.drawnSize ? options_.drawnSize(*label, d.rect, size) : size;
                // Stays 0 without a measuring function, so the overflow rule cannot fire.
                const float tall =
                    options_.drawnHeight ? options_.drawnHeight(*label, d.rect, shown) : 0.0f;
                // A frame 100 tall takes text up to 115 tall.
                if (tall > d.rect.h * kTextOverflow) {
                    Report(*d.object, "overflow",
                           "shows \"" + label->Text() + "\" " + Number(tall) +
                               " px tall in a frame " + Number(d.rect.h) + " tall (" + where +
                               "); it runs out of its frame");
                }
                if (shown < kMinTextSize - kSlack) {
                    Report(*d.object, "tiny",
                           "shows \"" + label->Text() + "\" at " + Number(shown) + " px (" + where +
                               "); no text may be under 33");
                }
            }
        }
        // Compares each pair once. When only texts are measured the list is empty and both loops
        // do nothing.
        for (std::size_t i = 0; i < targets.size(); ++i) {
            for (std::size_t j = i + 1; j < targets.size(); ++j) {
                const Drawn& a = *targets[i];
                const Drawn& b = *targets[j];
                // Asked before nested targets are let through, so two of one name are reported
                // even when one stands inside the other.
                if (a.object->Name() == b.object->Name()) {
                    Report(*b.object, "twice",
                           "is the name of two targets on show (" + where +
                               "); a script's tap could not tell them apart");
                }
                // A target wholly within another is taken as meant, and neither overlap nor
                // distance is judged.
                if (Inside(a.rect, b.rect) || Inside(b.rect, a.rect)) continue;
                if (Meet(a.rect, b.rect)) {
                    // The other target's name is part of the rule, so an object that overlaps two
                    // targets is reported for each.
                    Report(*b.object, "overlap " + a.object->Name(),
                           "overlaps the target \"" + a.object->Name() + "\" (" + where + ")");
                } else if (Gap(a.rect, b.rect) < kMinTargetGap - kSlack) {
                    Report(*b.object, "close " + a.object->Name(),
                           "is " + Number(Gap(a.rect, b.rect)) + " px from the target \"" +
                               a.object->Name() + "\" (" + where + "); targets keep 22 apart");
                }
            }
        }
        if (!options_.textsOnly) Overlaps(root, where);
    }

    // The places where one thing once covered another that a player needs.
    void Overlaps(SceneObject& root, const std::string& where) {
        root.Visit([&](SceneObject& o) {
            if (!o.ActiveInHierarchy()) return;
            const std::string& name = o.Name();
            // A card's options, a slip's answers and buttons: within the card's inked frame.
            const auto* card =
                o.Parent() != nullptr ? o.Parent()->GetComponent<ImageView>() : nullptr;
            // Looks only at the direct parent; a button deeper inside the card is not held to the
            // frame.
            if (card != nullptr && card->GetPicture().name == kCardPicture &&
                o.GetComponent<PushButton>() != nullptr) {
                Rect inner = o.Parent()->WorldRect();
                // A card of 900 × 1200 at the origin leaves 828 × 1128 starting at 36, 36.
                inner = {inner.x + kCardFrame, inner.y + kCardFrame, inner.w - 2 * kCardFrame,
                         inner.h - 2 * kCardFrame};
                if (!Inside(o.WorldRect(), inner)) {
                    Report(o, "frame",
                           "runs over its card's frame (" + where +
                               "); a button stays 36 inside the card");
                }
            }
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test that takes in indexed names too.
            if (name.rfind("ExplanationSlip", 0) == 0)
                Clear(root, o, "PanelsImage[1]", "the task strip", where);
            if (name == "DialogueSlip") {
                if (SceneObject* row = Find(root, "PanelButtons")) {
                    for (const auto& button : row->Children()) {
                        // Buttons of the row that are not on show cannot be covered, so they are
                        // passed over.
                        if (button->ActiveInHierarchy() &&
                            Meet(o.WorldRect(), button->WorldRect())) {
                            Report(o, "row",
                                   "covers the row's button \"" + button->Name() + "\" (" + where +
                                       ")");
                        }
                    }
                }
            }
        });
    }

    void Clear(SceneObject& root, SceneObject& o, const std::string& other, const std::string& what,
               const std::string& where) {
        SceneObject* found = Find(root, other);
        // The task strip stands outside the slip's own panel: look for it on the scene.
        for (SceneObject* p = &o; found == nullptr && p != nullptr; p = p->Parent()) {
            // Only the topmost object has no parent, so the climb makes one further search, over
            // the whole scene. It is needed when the root given is a single card.
            if (p->Parent() == nullptr) found = Find(*p, other);
        }
        if (found != nullptr && Meet(o.WorldRect(), found->WorldRect())) {
            Report(o, "clear " + other, "covers " + what + " (" + where + ")");
        }
    }

    // At the line that placed the object, or else the nearest placed one around it.
    void Report(SceneObject& object, const std::string& rule, const std::string& message) {
        const LayoutPlace* place = nullptr;
        for (SceneObject* p = &object; place == nullptr && p != nullptr; p = p->Parent()) {
            place = p->GetComponent<LayoutPlace>();
        }
        std::string file = content_.dir.string() + "/ui";
        int line = 1;
        int column = 1;
        if (place != nullptr) {
            for (const auto& [stem, screen] : content_.layouts.screens) {
                // Several screens may have an item of the same name, so the addresses are compared
                // as well. This works because a LayoutPlace points at the item inside the content
                // itself.
                const auto it = screen.items.find(place->Item().name);
                if (it != screen.items.end() && &it->second == &place->Item()) file = screen.file;
            }
            line = place->Item().line;
            column = place->Item().column;
        }
        // Once for every object and rule, whichever state and shape showed it first.
        const std::string key = file + ":" + std::to_string(line) + ":" + std::to_string(column) +
                                "|" + object.Name() + "|" + rule;
        // The key holds no language, shape or state, so the message tells of the first showing
        // only and later ones are dropped.
        if (!reported_.insert(key).second) return;
        errors_.Add(file, line, column, "\"" + object.Name() + "\" " + message);
    }

    const Content& content_;
    ContentErrors& errors_;
    const LayoutCheckOptions& options_;
    // Lives as long as the checker, across all the scenes it is given.
    std::set<std::string> reported_;
    std::string language_;
};

// Every page of how to play, each alone in its panel.
constexpr int kHowToPages = 8;

// For page 2 this gives pages 0, 1 and 3 to 7, to be closed while that one is open.
std::vector<std::string> OtherPages(int page) {
    std::vector<std::string> others;
    for (int other = 0; other < kHowToPages; ++other)
        if (other != page) others.push_back(Indexed("HowToPage", other));
    return others;
}

// The settings over what opens them, the vibration's switches shown as a phone shows them.
std::vector<std::string> SettingsOpen(std::vector<std::string> under) {
    for (const char* name :
         {"SettingsPanel", "HapticsCaption", "HapticsButtons[0]", "HapticsButtons[1]"})
        under.emplace_back(name);
    return under;
}

std::vector<State> GameStates() {
    std::vector<State> states;
    const std::vector<std::string> explanations = [] {
        std::vector<std::string> names;
        for (int i = 0; i < PanelController::kExplanations; ++i)
            names.push_back(Indexed("panelsBilgilendirme", i));
        return names;
    }();
    // Each state added here closes all the explanations and, unless told otherwise, fills in the
    // longest words.
    const auto add = [&](std::string what, std::vector<std::string> open, bool words = true) {
        states.push_back({std::move(what), std::move(open), explanations, words});
    };
    add("the card", {});
    add("the whole row of buttons",
        {"Buttons[3]", "AçılacakBuildingsButtons[1]", "ShipArrivedButton"});
    add("the workers' panel", {"panels[0]"});
    add("the construction panel", {"panels[1]"});
    add("the laws' panel", {"panels[2]"});
    add("the shipyard", {"panels[3]"});
    add("the university", {"İpanels[0]"});
    // Its own name is also in the list to close; it shows because Open opens after closing.
    for (int i = 0; i < PanelController::kExplanations; ++i) {
        add("explanation " + std::to_string(i), {Indexed("panelsBilgilendirme", i)});
    }
    // The hint to go on shows only where there are no answers.
    std::vector<std::string> noAnswers = explanations;
    for (int i = 0; i < 4; ++i) noAnswers.push_back(Indexed("DialogueChoices", i));
    states.push_back(
        {"a conversation going on", {"DialoguePanel", "DialogueContinue"}, noAnswers, true});
    // The extra buttons are opened too, so that the dialogue's slip is held against a fuller row.
    add("a conversation with four answers",
        {"DialoguePanel", "DialogueChoices[0]", "DialogueChoices[1]", "DialogueChoices[2]",
         "DialogueChoices[3]", "Buttons[3]", "AçılacakBuildingsButtons[1]", "ShipArrivedButton"},
        true);
    add("waiting a day", {"WaitADay"});
    add("the not-enough notice", {"NotEnoughSourceText"});
    add("the pause", {"PausePanel"});
    for (int page = 0; page < kHowToPages; ++page) {
        std::vector<std::string> close = explanations;
        for (const std::string& other : OtherPages(page)) close.push_back(other);
        // Messages count from 1 while the objects count from 0: "page 1" is HowToPage[0].
        states.push_back({"how to play, page " + std::to_string(page + 1),
                          {"PausePanel", "HowToPlayPanel", Indexed("HowToPage", page)},
                          close,
                          true});
    }
    add("the settings", SettingsOpen({"PausePanel"}));
    add("turn your phone", {"TurnPhonePanel"});
    add("game over", {"GameOverPnl"});
    add("the end screen", {"EndScreen"});
    add("the save notices", {"SaveFailedNotice"});
    add("the moved save", {"SaveMovedNotice"});
    add("loading", {"loadingScreen"});
    return states;
}

}  // namespace

void CheckLayouts(const Content& content, ContentErrors& errors,
                  const LayoutCheckOptions& options) {
    // One checker for every scene, so the record of what was reported is shared between them.
    Checker checker(content, errors, options);
    checker.Scene("Loading",
                  {{"loading", {"LoadingPanel"}, {}}, {"turn your phone", {"TurnPhonePanel"}, {}}},
                  false);
    std::vector<State> menu = {{"the menu", {}, {}},
                               {"the new-game question", {"NewGamePanel"}, {}},
                               {"the erase question", {"DeletePanel"}, {}},
                               {"the gallery", {"GalleryPanel"}, {}},
                               {"the settings", SettingsOpen({}), {}},
                               {"turn your phone", {"TurnPhonePanel"}, {}},
                               {"the save notices", {"SaveFailedNotice"}, {}},
                               {"the moved save", {"SaveMovedNotice"}, {}},
                               {"loading", {"LoadingPanel"}, {}}};
    for (int page = 0; page < kHowToPages; ++page) {
        menu.push_back({"how to play, page " + std::to_string(page + 1),
                        {"AçıklamaPanel", Indexed("HowToPage", page)},
                        OtherPages(page)});
    }
    checker.Scene("MainMenu", menu, false);
    checker.Scene("Intro", {{"the story", {}, {}, true}, {"loading", {"loadingScreen"}, {}}},
                  false);
    // Only this scene has its cards checked one by one and is measured again after a choice.
    checker.Scene("Game", GameStates(), true, true);
}

}  // namespace hope
