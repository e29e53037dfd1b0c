/*
 * Builds a how-to-play panel of eight pages, each a title, a drawn picture and a text.
 * BuildHowToPlayPages attaches a HowToPlay component to the given panel, lays out a slip with the
 * pages on it, and calls one picture function per page, from Bars to Story. Those functions share
 * small helpers that set an icon beside a number, with places and sizes read from the layout. The
 * amounts are samples written here or constants taken from the game's own classes. The buttons,
 * the counter and the swipe are wired after the pages, and the first page is shown last.
 */
#include "scenes/HowToPlayPages.h"

#include <string>

#include "colony/EpisodeDays.h"
#include "content/LayoutContent.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/LawButtonsFunctions.h"
#include "game/economy/ShipYard.h"
#include "game/ledger/ChoicePreview.h"
#include "game/menus/HowToPlay.h"
#include "game/story/TaskManager.h"
#include "platform/CardSwipe.h"
#include "platform/SceneObject.h"
#include "scenes/LayoutPlace.h"
#include "scenes/Ui.h"

namespace hope {

namespace {

constexpr int kPages = 8;
constexpr Colour kDim{0.75f, 0.8f, 0.9f, 1.0f};
constexpr Colour kUp{0.50f, 0.92f, 0.55f, 1.0f};
constexpr Colour kDown{1.0f, 0.50f, 0.44f, 1.0f};
constexpr Colour kLantern{1.0f, 0.72f, 0.28f, 1.0f};
constexpr const char* kStores[4] = {"art/icons/iron.svg", "art/icons/water.svg",
                                    "art/icons/oil.svg", "art/icons/food.svg"};

// Indexed("MarksCell", 4) gives "MarksCell[4]".
std::string Indexed(const std::string& name, int i) {
    return name + "[" + std::to_string(i) + "]";
}

// An object that only holds others where the layout puts them.
SceneObject& Group(SceneObject& parent, const LayoutItem& item, int index) {
    SceneObject& group = parent.AddChild(ui::NameOf(item, index));
    group.SetRect(ui::RectOf(item, index));
    group.AddComponent<LayoutPlace>(item, index);
    return group;
}

// An icon as tall as the rectangle and a number beside it, as the game's top bar shows them.
TextLabel& Stat(SceneObject& parent, const std::string& name, Rect rect, const std::string& picture,
                const std::string& text, float size, Colour colour = ui::kFrost) {
    // The icon is a square with the rectangle's height as its side, and the number gets what is
    // left after a gap of 8. In a rectangle 200 by 40 the icon takes 40, and the text starts at 48
    // and is 152 wide.
    ui::Image(parent, name + "Icon", {rect.x, rect.y, rect.h, rect.h}, picture);
    TextLabel& label =
        ui::Text(parent, name, {rect.x + rect.h + 8, rect.y, rect.w - rect.h - 8, rect.h}, text,
                 size, colour, TextAlign::Left);
    label.SetWrap(false);
    return label;
}

TextLabel& Stat(SceneObject& parent, const LayoutItem& item, int index, const std::string& picture,
                const std::string& text, Colour colour = ui::kFrost) {
    // An empty picture means the layout item's own one. Callers pass a path when one item is
    // repeated with a different icon at each index, as for the four stores.
    TextLabel& label = Stat(parent, ui::NameOf(item, index), ui::RectOf(item, index),
                            picture.empty() ? item.picture : picture, text, item.size, colour);
    label.owner().AddComponent<LayoutPlace>(item, index);
    return label;
}

// The four stores' icons in a row, and the amount after them: what a purchase takes of each.
void Price(SceneObject& parent, const LayoutItem& item, int index, int amount) {
    // Icons stand edge to edge, each as wide as the row is high, and the number follows after 8.
    // In a row 300 by 30 they start at 0, 30, 60 and 90, and the number at 128 with 172 left. One
    // amount stands for all four stores, so this suits prices that are equal in each.
    const Rect r = ui::RectOf(item, index);
    const std::string name = ui::NameOf(item, index);
    for (int k = 0; k < 4; ++k) {
        ui::Image(parent, name + "Icon" + std::to_string(k), {r.x + r.h * k, r.y, r.h, r.h},
                  kStores[k]);
    }
    TextLabel& label = ui::Text(parent, name, {r.x + r.h * 4 + 8, r.y, r.w - r.h * 4 - 8, r.h},
                                "▼" + std::to_string(amount), item.size, kDown, TextAlign::Left);
    label.SetWrap(false);
    label.owner().AddComponent<LayoutPlace>(item, index);
}

void Bars(SceneObject& picture, const ScreenLayout& L) {
    for (int k = 0; k < 4; ++k) Stat(picture, L["BarsStore"], k, kStores[k], "100");
    ui::Image(picture, L["BarsHopeIcon"]);
    ValueSlider& hope = ui::Slider(picture, L["BarsHope"], 0, 100, 50, false, false);
    hope.SetFillColour(kLantern);
    // Written by hand to agree with the slider's 50; nothing links the two, so change them
    // together.
    TextLabel& number = ui::Text(picture, L["BarsHopeText"], "50", kLantern, TextAlign::Left);
    number.SetWrap(false);
    number.SetBold(true);
    ui::Image(picture, L["BarsBalanceIcon"]);
    ValueSlider& scales = ui::Slider(picture, L["BarsBalance"], 0, 100, 50, false, false);
    scales.SetFillColour(ui::kBrass);
    SceneObject& balance = scales.owner();
    // The centre mark, the ends and the side words are children of the slider's own object, not of
    // the picture, so their layout places are relative to the bar.
    ui::Image(balance, L["BarsBalanceCentre"], ui::kFrost);
    for (int end = 0; end < 2; ++end) ui::Image(balance, L["BarsBalanceEnds"], ui::kLoss, end);
    constexpr const char* kSides[2] = {"balance.settlers", "balance.financiers"};
    for (int side = 0; side < 2; ++side) {
        TextLabel& words = ui::LocalText(balance, L["BarsBalanceSides"], kDim,
                                         side == 0 ? TextAlign::Left : TextAlign::Right, side);
        words.SetLocalizationKey(kSides[side]);
        words.SetWrap(false);
    }
}

// Two answers as a card shows them: one the stores can pay, one they cannot.
void Marks(SceneObject& picture, const ScreenLayout& L) {
    struct Cell {
        const char* icon;
        const char* mark;
        Colour colour;
    };
    // Each answer has up to three cells, and an empty one is marked by a null icon. The refused
    // answer asks for 150 iron in the colour of a shortage, while its other cell and its bar are
    // greyed.
    const struct {
        const char* words;
        Cell cells[3];
        bool refused;
    } answers[2] = {
        {"howto.answer.0",
         {{"art/icons/food.svg", "▼20", kDown},
          {"art/icons/hope.svg", "▲", kUp},
          {"art/icons/balance.svg", "◀", ui::kBrass}},
         false},
        {"howto.answer.1",
         {{"art/icons/iron.svg", "▼150", ChoicePreview::kShort},
          {"art/icons/hope.svg", "▲", ChoicePreview::kGreyed},
          {nullptr, nullptr, {}}},
         true},
    };
    const LayoutItem& cells = L["MarksCell"];
    for (int o = 0; o < 2; ++o) {
        const auto& answer = answers[o];
        // A picture of a button, not a button: nothing here answers a tap.
        ImageView& bar = ui::Image(picture, L["MarksOption"], Colour::White(), o);
        bar.SetPicture(Picture{"art/ui/button.svg"});
        if (answer.refused) bar.SetColour(ChoicePreview::kGreyed);
        SceneObject& option = bar.owner();
        TextLabel& words =
            ui::LocalText(option, L["MarksWords"], ui::kParchment, TextAlign::Center, o);
        words.SetLocalizationKey(answer.words);
        for (int k = 0; k < 3; ++k) {
            const Cell& cell = answer.cells[k];
            // The second answer fills two cells of three. Skipping the third keeps its null
            // strings from reaching the calls below.
            if (cell.icon == nullptr) continue;
            const Rect r = cells.RectOf(k);
            // The place depends on the column k alone, since each cell is a child of its own
            // answer, but the name counts across both answers to stay unique: answer 1, column 1
            // is MarksCell[4].
            const std::string name = Indexed("MarksCell", o * 3 + k);
            // The icon takes nine tenths of the cell's height. At a height of 40 it is 36 wide,
            // the mark starts 38 in, and 2 are left free at the right edge.
            const float icon = r.h * 0.9f;
            ui::Image(option, name + "Icon", {r.x, r.y + 2, icon, icon}, cell.icon);
            TextLabel& mark = ui::Text(option, name, {r.x + icon + 2, r.y, r.w - icon - 4, r.h},
                                       cell.mark, cells.size, cell.colour, TextAlign::Left);
            mark.SetWrap(false);
            mark.owner().AddComponent<LayoutPlace>(cells, k);
        }
        if (answer.refused) ui::Image(option, L["MarksShort"]);
    }
}

void Payday(SceneObject& picture, const ScreenLayout& L) {
    // The empty string lets Stat take the picture from the layout, and -1 is the index passed for
    // an item that is not repeated.
    Stat(picture, L["PaydayCount"], -1, "", "7");
    ui::LocalText(picture, L["PaydayCaption"], kDim, TextAlign::Left);
    for (int k = 0; k < 4; ++k) Stat(picture, L["PaydayStore"], k, kStores[k], "▲20", ui::kGain);
    Stat(picture, L["PaydayPeople"], -1, "", "100");
    Stat(picture, L["PaydayBread"], -1, "", "▼29", kDown);
    ui::LocalText(picture, L["PaydayBreadCaption"], kDim, TextAlign::Left);
}

void Workers(SceneObject& picture, const ScreenLayout& L) {
    Stat(picture, L["WorkersLabour"], -1, "", "80");
    Stat(picture, L["WorkersWorking"], -1, "", "60");
    ui::LocalText(picture, L["WorkersIdle"], ui::kLoss, TextAlign::Left);
    // These must add up to the 60 shown as working above: 20 + 20 + 20 + 0. Out of the 80 in all,
    // which is also the top of each slider, 20 are left idle.
    const float onLine[4] = {20, 20, 20, 0};
    const LayoutItem& line = L["WorkersLine"];
    for (int k = 0; k < 4; ++k) {
        SceneObject& row = Group(picture, line, k);
        const Rect r = line.RectOf(k);
        // Placed from 0, 0 because the row's group already stands at the line's rectangle; adding
        // r.x and r.y here would shift the icon twice.
        ui::Image(row, Indexed("WorkersLineIcon", k), {0, 0, r.h, r.h}, kStores[k]);
        ValueSlider& slider = ui::Slider(row, L["WorkersSlider"], 0, 80, onLine[k], true, false, k);
        slider.SetFillColour(ui::kBrass);
        // The cast to int matters: std::to_string on a float would write 20.000000.
        ui::Text(row, L["WorkersCount"], std::to_string(static_cast<int>(onLine[k])), ui::kFrost,
                 TextAlign::Left, k)
            .SetWrap(false);
    }
}

void Laws(SceneObject& picture, const ScreenLayout& L) {
    constexpr const char* kSymbols[2] = {"art/icons/law_child.svg", "art/icons/law_time.svg"};
    constexpr const char* kNames[2] = {"laws.child", "laws.time"};
    for (int k = 0; k < 2; ++k) {
        ui::Image(picture, L["LawsIcon"], Colour::White(), k).SetPicture(Picture{kSymbols[k]});
        ui::LocalText(picture, L["LawsName"], ui::kFrost, TextAlign::Center, k)
            .SetLocalizationKey(kNames[k]);
    }
    // Read from the law buttons' own constant, so the page follows when the cost changes. The cast
    // drops any fraction.
    Stat(picture, L["LawsPrice"], -1, "",
         "▼" + std::to_string(static_cast<int>(LawButtonsFunctions::kHopeCost)), kDown);
}

void Buildings(SceneObject& picture, const ScreenLayout& L) {
    // The order must match BuildingPanel's, as the same k picks the picture and name here and the
    // price and days there: 0 is the harbour, 1 the university.
    constexpr const char* kPictures[2] = {"art/icons/harbour.svg", "art/icons/university.svg"};
    constexpr const char* kNames[2] = {"build.harbour", "build.university"};
    for (int k = 0; k < 2; ++k) {
        ui::Image(picture, L["BuildIcon"], Colour::White(), k).SetPicture(Picture{kPictures[k]});
        ui::LocalText(picture, L["BuildName"], ui::kFrost, TextAlign::Center, k)
            .SetLocalizationKey(kNames[k]);
        Price(picture, L["BuildPrice"], k, static_cast<int>(BuildingPanel::kPrices[k]));
        Stat(picture, L["BuildDays"], k, "", std::to_string(BuildingPanel::kBuildDays[k]));
    }
}

void Ships(SceneObject& picture, const ScreenLayout& L) {
    ui::Image(picture, L["ShipsIcon"]);
    Price(picture, L["ShipsPrice"], -1, static_cast<int>(ShipYard::kPrice));
    // In the order of ShipYard::kDaysAway, which is read with the same index; moving a city here
    // alone would show it with another's days.
    constexpr const char* kCities[4] = {"ships.london", "ships.newyork", "ships.paris",
                                        "ships.istanbul"};
    const LayoutItem& city = L["ShipsCity"];
    for (int k = 0; k < 4; ++k) {
        TextLabel& name = ui::LocalText(picture, city, ui::kFrost, TextAlign::Left, k);
        name.SetLocalizationKey(kCities[k]);
        // The days hang on the city's name label, so ShipsDays is placed relative to that label
        // and not to the picture.
        Stat(name.owner(), L["ShipsDays"], k, "", std::to_string(ShipYard::kDaysAway[k]));
    }
}

void Story(SceneObject& picture, const ScreenLayout& L) {
    Stat(picture, L["StoryDay"], -1, "", "0");
    ui::LocalText(picture, L["StoryDayCaption"], kDim, TextAlign::Left);
    // Reads the first seven entries of kEpisodeDays, so the table may not become shorter than
    // that.
    for (int k = 0; k < 7; ++k) {
        ui::Text(picture, L["StoryDays"], std::to_string(static_cast<int>(kEpisodeDays[k])),
                 ui::kBrass, TextAlign::Center, k)
            .SetBold(true);
    }
    // In the colour the task line takes while a deed is ticked.
    ui::LocalText(picture, L["StoryTask"], TaskManager::kDoneColour, TextAlign::Left);
}

}  // namespace

HowToPlay& BuildHowToPlayPages(SceneObject& panel, const ScreenLayout& L,
                               std::function<void()> onClose) {
    auto& howto = panel.AddComponent<HowToPlay>();
    howto.onClose = std::move(onClose);
    SceneObject& slip = ui::Panel(panel, L["HowToSlip"]);
    // The position is the page number: entry p is drawn between howto.p.title and howto.p.text. A
    // new page needs its function here, a larger kPages, and its texts and layout places. Raising
    // kPages alone would leave a null pointer that the loop then calls.
    void (*const pictures[kPages])(SceneObject&, const ScreenLayout&) = {
        &Bars, &Marks, &Payday, &Workers, &Laws, &Buildings, &Ships, &Story};
    for (int p = 0; p < kPages; ++p) {
        const std::string stem = "howto." + std::to_string(p);
        SceneObject& page = Group(slip, L["HowToPage"], p);
        TextLabel& title = ui::LocalText(page, L["HowToTitle"], ui::kInk, TextAlign::Left, p);
        title.SetLocalizationKey(stem + ".title");
        title.SetBold(true);
        SceneObject& picture = ui::Image(page, L["HowToPicture"], Colour::White(), p).owner();
        pictures[p](picture, L);
        ui::LocalText(page, L["HowToText"], ui::kInk, TextAlign::Left, p)
            .SetLocalizationKey(stem + ".text");
        // Plain pointers in page order; the page objects themselves are children of the slip.
        howto.pages.push_back(&page);
    }
    // Capturing the reference is sound after this function returns, because it names the component
    // on the panel, not a local. The slip and its buttons sit under that same panel.
    ui::Button(slip, L["HowToClose"], [&howto] { howto.Close(); });
    howto.back = &ui::Button(slip, L["HowToBack"], [&howto] { howto.Back(); });
    howto.next = &ui::Button(slip, L["HowToNext"], [&howto] { howto.Next(); });
    // The words are found by name inside the button and used without a check, so renaming
    // HowToNext in the layout must keep this name in step.
    howto.nextWords = howto.next->owner().FindByName("HowToNextText")->GetComponent<TextLabel>();
    howto.count = &ui::Text(slip, L["HowToCount"], "", ui::kInk);
    howto.count->SetWrap(false);
    // The page turns under the finger as a card does: drawn to the left the next comes,
    // to the right the one before.
    howto.swipe = &slip.AddComponent<CardSwipe>();
    // Comes last, once the pages, buttons, labels and swipe are all set, so the first page is
    // shown on a fully wired component.
    howto.ShowPage(0);
    return howto;
}

}  // namespace hope
