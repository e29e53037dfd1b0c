/*
 * Loads the placement of each screen's objects from YAML files in the ui folder and holds them to
 * a built-in table of names. LoadLayouts goes through the table and has LoadScreen read one file
 * per screen; LoadScreen matches the objects by name and passes each to ReadItem, which checks and
 * stores its fields. Faults in the content are collected in ContentErrors and reading goes on, so
 * one run can show many of them. After loading, scene code looks up a screen with LayoutBook::Of
 * and an object with ScreenLayout's operator[], and there an unknown name throws.
 */
#include "content/LayoutContent.h"

#include <yaml-cpp/yaml.h>

#include <stdexcept>

#include "content/Content.h"
#include "content/ContentReader.h"

namespace hope {

// LoadScreen fills in even the objects a file leaves out, so after a readable file a throw means
// that the caller's name is not in the table. When the file could not be read or was not a map,
// items is empty and each lookup throws.
const LayoutItem& ScreenLayout::operator[](const std::string& name) const {
    const auto it = items.find(name);
    if (it == items.end()) throw std::logic_error("no layout item \"" + name + "\" in " + file);
    return it->second;
}

// Gives "file:line:column", as in "ui/menu.yaml:12:3" with the folder's path in front. An object
// missing from its file carries 1:1.
std::string ScreenLayout::Where(const LayoutItem& item) const {
    return file + ":" + std::to_string(item.line) + ":" + std::to_string(item.column);
}

// LoadLayouts makes an entry for each screen in the table before reading it, so even a file that
// failed to load is found here, only without items. A throw means a name the table does not have,
// or a book not yet loaded.
const ScreenLayout& LayoutBook::Of(const std::string& screen) const {
    const auto it = screens.find(screen);
    if (it == screens.end()) throw std::logic_error("no layout file \"" + screen + "\"");
    return it->second;
}

namespace {

// The bound for each number of a rect or step, in both directions. The message in Numbers spells
// the limit out as 7680, so a change here needs the same change there.
constexpr float kMaxCoordinate = 4 * kLogicalHeight;

// The names every layout file must place: the objects the scene builders make, named
// as scripts, tests and saves address them. "Name*4" is a family of four.
const std::map<std::string, std::vector<std::string>> kLayoutSchema = {
    {"building",
     {"panels[1]",
      "BuildingBacking",
      "BuildingFrame",
      "BuildingTitle",
      "BuildingCaption",
      "BuildingClose",
      "BuildingIcon*2",
      "BuildingName*2",
      "BuildingAbout*2",
      "PriceIcon*4",
      "Price*4",
      "DaysIcon*2",
      "Days*2",
      "İnşaEtButtons*2",
      "BuildWarning*2",
      "BuildingTimeTextCaption",
      "BuildingTimeText",
      "İnşaattakiBinaTextCaption",
      "İnşaattakiBinaText",
      "MaxİnşaTextCaption",
      "MaxİnşaText"}},
    {"chronicle",
     {"EndScreen", "EndFrame", "EndTitle", "EndingName", "EndText", "ChartTitle", "Chart",
      "ChartPlot", "ChartAxisLeft", "ChartAxisBottom", "ChartScaleLeft*3", "ChartScaleRight*3",
      "ChartScaleIconsLeft*2", "ChartScaleIconsRight*4", "ChartDays*2", "ChartLegend*6",
      "PlayOnButton", "BeginAnewButton"}},
    {"dialogue",
     {"DialoguePanel", "DialogueSlip", "DialoguePerson", "DialogueSpeaker", "DialogueWords",
      "DialogueText", "DialogueContinue", "DialogueChoices*4"}},
    {"explanations",
     {"panelsBilgilendirme", "ExplanationSlip", "ExplanationTitle", "ExplanationText",
      "ExplanationClose", "İpanels[0]", "UniversityPicture", "UniversityTitle", "UniversityText",
      "UniversityClose"}},
    {"gallery",
     {"GalleryPanel", "GallerySlip", "GalleryTitle", "GalleryCount", "EndingsCaption",
      "GalleryEnding*4", "LossesCaption", "GalleryLoss*3", "GalleryClose"}},
    {"game",
     {"PanelsImage[0]",
      "ironText",
      "WaterText",
      "OilText",
      "FoodText",
      "previousironText",
      "previousWaterText",
      "previousOilText",
      "previousFoodText",
      "PopulationText",
      "previousPopulationText",
      "AdultPopulationText",
      "ChildPopulationText",
      "LaborPopulationText",
      "WorkingPopulationText",
      "TimeText",
      "DayCaption",
      "TimeGerisayımText",
      "PayoutCaption",
      "LawImages[0]",
      "LawImages[1]",
      "MenuButton",
      "HopeIcon",
      "HopeBar",
      "HopeText",
      "RichAndPoorBar",
      "BalanceIcon",
      "BalanceCentre",
      "BalanceEnds*2",
      "BalanceSides*2",
      "PanelsImage[1]",
      "TaskText",
      "SelectionPool",
      "Card",
      "Person",
      "Speaker",
      "Request",
      "Option1",
      "Option2",
      "OptionWords",
      "OptionPreview",
      "OptionShort",
      "WaitADay",
      "WaitADayNotice",
      "WaitADayText",
      "PanelButtons",
      "Buttons*4",
      "AçılacakBuildingsButtons[1]",
      "ShipArrivedButton",
      "ShipArrivedButtonText",
      "ShipArrivedIcon",
      "NotEnoughSourceText",
      "GameOverPnl",
      "GameOverFrame",
      "GameOverTitle",
      "GameOverCause",
      "Ölümtext",
      "GameOverChronicle",
      "GameOverChart",
      "GameOverChartPlot",
      "GameOverChartAxisLeft",
      "GameOverChartAxisBottom",
      "GameOverChartScaleLeft*3",
      "GameOverChartScaleRight*3",
      "GameOverChartScaleIconsLeft*2",
      "GameOverChartScaleIconsRight*4",
      "GameOverChartDays*2",
      "GameOverChartLegend*6",
      "RestoreButton",
      "LeaveButton"}},
    {"howto", {"HowToSlip",         "HowToClose",         "HowToPage*8",     "HowToTitle*8",
               "HowToPicture*8",    "HowToText*8",        "HowToBack",       "HowToCount",
               "HowToNext",         "BarsStore*4",        "BarsHopeIcon",    "BarsHope",
               "BarsHopeText",      "BarsBalanceIcon",    "BarsBalance",     "BarsBalanceCentre",
               "BarsBalanceEnds*2", "BarsBalanceSides*2", "MarksOption*2",   "MarksWords*2",
               "MarksCell*3",       "MarksShort",         "PaydayCount",     "PaydayCaption",
               "PaydayStore*4",     "PaydayPeople",       "PaydayBread",     "PaydayBreadCaption",
               "WorkersLabour",     "WorkersWorking",     "WorkersIdle",     "WorkersLine*4",
               "WorkersSlider*4",   "WorkersCount*4",     "LawsIcon*2",      "LawsName*2",
               "LawsPrice",         "BuildIcon*2",        "BuildName*2",     "BuildPrice*2",
               "BuildDays*2",       "ShipsIcon",          "ShipsPrice",      "ShipsCity*4",
               "ShipsDays*4",       "StoryDay",           "StoryDayCaption", "StoryDays*7",
               "StoryTask"}},
    {"intro",
     {"PictureFrame", "imageComponent", "displayText", "nextButton", "skipButton",
      "skipStoryButton"}},
    {"laws",
     {"panels[2]", "LawsBacking", "LawsFrame", "LawsTitle", "LawsCaption", "LawsClose",
      "LawSymbol*2", "LawName*2", "LawAbout*2", "LawWarning*2", "LawButtons*2", "LawButtonWords",
      "LawPriceIcon", "LawPrice", "LawState*2", "CountdownCaption", "countdownText"}},
    {"loading", {"LoadingPanel", "LoadingLantern", "LoadingText"}},
    {"menu",
     {"Lantern",         "Title",          "TitleTurkish",     "Subtitle",      "ContinueButton",
      "NewGameButton",   "AboutButton",    "DeleteDataButton", "QuitButton",    "TurkishButton",
      "EnglishButton",   "LinksCaption",   "TikTokButton",     "YouTubeButton", "InstagramButton",
      "XButton",         "FacebookButton", "DiscordButton",    "GalleryButton", "AçıklamaPanel",
      "NewGamePanel",    "ConfirmSlip",    "ConfirmTitle",     "ConfirmText",   "NewGameYesButton",
      "NewGameNoButton", "DeletePanel",    "DeleteSlip",       "DeleteTitle",   "DeleteText",
      "DeleteYesButton", "DeleteNoButton"}},
    {"notices",
     {"SaveFailedNotice", "SaveFailedText", "SaveMovedNotice", "SaveMovedSlip", "SaveMovedText",
      "SaveMovedClose"}},
    {"pause",
     {"PausePanel", "PauseSlip", "PauseTitle", "MusicCaption", "MusicSlider", "EffectsCaption",
      "EffectsSlider", "LanguageCaption", "TurkishButton", "EnglishButton", "HowToPlayButton",
      "MainMenuButton", "ResumeButton", "HowToPlayPanel"}},
    {"ships", {"panels[3]",        "ShipyardBacking",      "ShipyardFrame",
               "ShipyardTitle",    "ShipyardCaption",      "ShipyardClose",
               "ShipsBackCaption", "ShipIcon*4",           "CityName*4",
               "CityAbout*4",      "DaysIcon*4",           "CityDays*4",
               "CityPrice*4",      "SendButtons*4",        "ShipReturnTimeText*4",
               "ShipsWarning",     "GörevdekiShipCaption", "GörevdekiShipText",
               "MaxShipCaption",   "MaxShipText"}},
    {"workers", {"panels[0]",      "WorkersBacking", "WorkersFrame",        "WorkersTitle",
                 "LaborGücüText",  "WorkersClose",   "LineIcon*4",          "LineName*4",
                 "sliderText*4",   "slider*4",       "UpgradeButtons*4",    "UpgradeButtonsText",
                 "PriceIcon",      "PricesText",     "ProductionCaption*4", "ÜretimText*4",
                 "LevelCaption*4", "SeviyeText*4",   "MultiplierSign*4",    "ÇarpanText*4"}},
};

// A family's name and size from the schema's "Name*4".
std::pair<std::string, int> SchemaName(const std::string& entry) {
    // "Price*4" gives {"Price", 4}, and "Title" gives {"Title", 0}. A count of 0 marks a single
    // object, which is how ReadItem decides whether a step is allowed. Brackets are part of the
    // name: "panels[1]" stays whole. What follows the star must be a number, or std::stoi throws.
    const auto star = entry.find('*');
    if (star == std::string::npos) return {entry, 0};
    return {entry.substr(0, star), std::stoi(entry.substr(star + 1))};
}

// Reads exactly count numbers into out, which must have room for them. It stops at the first bad
// one with an error at that element, so after false out may be partly written; callers copy from
// it only after true.
bool Numbers(const ContentReader& reader, const YAML::Node& node, std::size_t count,
             const std::string& what, float* out) {
    if (!node.IsSequence() || node.size() != count) {
        reader.Error(node, what + " must be a list of " + std::to_string(count) + " numbers");
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const YAML::Node n = node[i];
        // The order of the tests matters: out[i] holds a value to compare only once ParseNumber
        // has succeeded.
        if (!n.IsScalar() || !ContentReader::ParseNumber(n.Scalar(), out[i]) ||
            out[i] < -kMaxCoordinate || out[i] > kMaxCoordinate) {
            reader.Error(n, what + " must be a list of " + std::to_string(count) +
                                " numbers between -7680 and 7680");
            return false;
        }
    }
    return true;
}

// Fills item from one entry of the file. item.name must be set beforehand, as each message quotes
// it. A fault in one field is reported and the next field is still read, so a wrong rect does not
// hide a wrong anchor.
void ReadItem(const ContentReader& reader, const std::filesystem::path& dir,
              const LocalizationTable& texts, const YAML::Node& key, const YAML::Node& value,
              int count, LayoutItem& item) {
    const std::string where = ContentReader::Quoted(item.name);
    // yaml-cpp counts lines and columns from 0 and editors count from 1. Position and count are
    // stored before the first return, so Where works for an item whose value turns out not to be a
    // map.
    item.line = key.Mark().line + 1;
    item.column = key.Mark().column + 1;
    item.count = count;
    if (!value.IsMap()) {
        reader.Error(key, where + " must be a map with at least a rect");
        return;
    }
    // step is accepted only for a family, since a single object has no next member to be set apart
    // from.
    std::vector<std::string_view> allowed{"rect", "anchor", "picture", "text", "size"};
    if (count > 0) allowed.push_back("step");
    const ContentReader::Fields fields = reader.Keys(value, allowed, where);
    if (const auto f = fields.find("rect"); f != fields.end()) {
        float r[4];
        if (Numbers(reader, f->second.value, 4, "the rect of " + where, r)) {
            // A negative size is reported, but the rect is stored all the same. Negative positions
            // are allowed, so only the last two numbers are tested.
            if (r[2] < 0 || r[3] < 0) {
                reader.Error(f->second.value,
                             "the rect of " + where + " has a negative width or height");
            }
            item.rect = {r[0], r[1], r[2], r[3]};
        }
    } else {
        // There is no value to point at when the field is absent, so the error goes to the
        // object's name.
        reader.Error(key, where + " has no rect");
    }
    if (const auto f = fields.find("step"); f != fields.end()) {
        float s[2];
        if (Numbers(reader, f->second.value, 2, "the step of " + where, s))
            item.step = {s[0], s[1]};
    } else if (count > 0) {
        // A family of 4 has one rect in the file, and without a step nothing there would say how
        // its members lie apart.
        reader.Error(key, where + " is a family of " + std::to_string(count) +
                              " and needs a step between them");
    }
    // Without this field the item keeps the anchor it was created with. A value that is not a
    // plain scalar is read as an empty string and so ends in the same error as an unknown word.
    if (const auto f = fields.find("anchor"); f != fields.end()) {
        const std::string anchor = f->second.value.IsScalar() ? f->second.value.Scalar() : "";
        if (anchor == "top") {
            item.anchor = LayoutAnchor::Top;
        } else if (anchor == "centre") {
            item.anchor = LayoutAnchor::Centre;
        } else if (anchor == "bottom") {
            item.anchor = LayoutAnchor::Bottom;
        } else {
            reader.Error(f->second.Place(),
                         "the anchor of " + where + " must be top, centre or bottom");
        }
    }
    if (const auto f = fields.find("picture"); f != fields.end()) {
        // Only that it is there: what is in it is checked once for every scene that draws it.
        if (reader.Text(f->second, "the picture of " + where, 0, item.picture)) {
            const std::filesystem::path path(item.picture);
            // Passing an error code keeps is_regular_file from throwing. A path that cannot be
            // examined then gives false and is reported as missing.
            std::error_code ec;
            // Any ".." in the text is refused, not only one that stands as a folder: "a/../b.svg"
            // fails, and so does "a..b.svg". Absolute paths fail as well.
            const bool inside = path.is_relative() && item.picture.find("..") == std::string::npos;
            const std::string ext = path.extension().string();
            // The extension is compared exactly as written, so ".PNG" is refused. The disk is
            // consulted only for paths that pass this test.
            if (!inside || (ext != ".svg" && ext != ".png")) {
                reader.Error(f->second.Place(), "the picture of " + where +
                                                    " must be an .svg or .png file inside the "
                                                    "content folder");
            } else if (!std::filesystem::is_regular_file(dir / path, ec)) {
                reader.Error(f->second.Place(), "the picture " +
                                                    ContentReader::Quoted(item.picture) + " of " +
                                                    where + " is missing");
            }
        }
    }
    if (const auto f = fields.find("text"); f != fields.end()) {
        // The lookup runs only after Text has succeeded, so a value it refused does not also bring
        // an error about a missing key.
        if (reader.Text(f->second, "the text key of " + where, 0, item.text) &&
            texts.entries.count(item.text) == 0) {
            reader.Error(f->second.Place(), "the text key " + ContentReader::Quoted(item.text) +
                                                " of " + where + " is not in texts.yaml");
        }
    }
    if (const auto f = fields.find("size"); f != fields.end()) {
        const YAML::Node& n = f->second.value;
        // ParseNumber writes straight into item.size, so the range tests after it see the new
        // value.
        if (!n.IsScalar() || !ContentReader::ParseNumber(n.Scalar(), item.size) || item.size <= 0 ||
            item.size > 400) {
            reader.Error(f->second.Place(),
                         "the text size of " + where + " must be a number from 1 to 400");
            // Undoes what ParseNumber may have stored, so that a refused size such as 500 does not
            // reach the item.
            item.size = 0;
        }
    }
}

// Reads one screen in two steps: first the objects in the file, each looked up among the names
// wanted, then the wanted names the file did not have. If the file is readable and a map,
// out.items ends up with exactly the names of the schema.
void LoadScreen(const std::filesystem::path& dir, const std::string& stem,
                const std::vector<std::string>& names, const LocalizationTable& texts,
                ContentErrors& errors, ScreenLayout& out) {
    // Set before anything can fail, because error messages and the exception in operator[] name
    // the file.
    out.file = (dir / "ui" / (stem + ".yaml")).string();
    YAML::Node root;
    if (!LoadYamlFile(dir / "ui" / (stem + ".yaml"), out.file, errors, root)) return;
    const ContentReader reader(out.file, errors, {"", true, ContentReader::PairNaming::TextOf});
    // An empty file yields a null node, which is not a map, and stops here with this one error
    // instead of one for each missing object.
    if (!root.IsMap()) {
        reader.Error(root, "expected a map of the screen's objects by name");
        return;
    }
    // Name to family count, with the star already cut off: the file writes "Price", not "Price*4".
    std::map<std::string, int> wanted;
    std::vector<std::string_view> known;
    for (const std::string& entry : names) {
        const auto [name, count] = SchemaName(entry);
        wanted[name] = count;
    }
    // known holds views of the keys in wanted, so it is filled once wanted is complete, and wanted
    // must keep its entries while known is used.
    for (const auto& [name, count] : wanted) known.push_back(name);
    for (const auto& pair : root) {
        // A key that is not a scalar becomes an empty name, which is not among those wanted, and
        // is reported as unknown.
        const std::string name = pair.first.IsScalar() ? pair.first.Scalar() : "";
        const auto it = wanted.find(name);
        if (it == wanted.end()) {
            const std::string near = ContentReader::Nearest(name, known);
            reader.Error(
                pair.first,
                "unknown object " + ContentReader::Quoted(name) + " in this screen" +
                    (near.empty() ? std::string()
                                  : " (did you mean " + ContentReader::Quoted(near) + "?)"));
            continue;
        }
        // The first placement stands and the second is not read, so an item never mixes fields
        // from both.
        if (out.items.count(name) != 0) {
            reader.Error(pair.first, "the object " + ContentReader::Quoted(name) +
                                         " is placed twice; names are unique in a screen");
            continue;
        }
        // The entry is made before its fields are read. An object with faulty fields therefore
        // counts as placed and is not also reported as missing below.
        LayoutItem& item = out.items[name];
        item.name = name;
        ReadItem(reader, dir, texts, pair.first, pair.second, it->second, item);
    }
    for (const auto& [name, count] : wanted) {
        if (out.items.count(name) == 0) {
            reader.Error(root, "the object " + ContentReader::Quoted(name) +
                                   " that the game places is missing");
            // The scene is still built for the checker: the missing object stands nowhere.
            out.items[name] =
                LayoutItem{name, {}, LayoutAnchor::Centre, {}, {}, 0, {}, count, 1, 1};
        }
    }
}

}  // namespace

// Lets code outside this file walk the same names the loader demands. The map is built during
// static initialisation, so this must not be called from another file's static initialisers, which
// may run earlier.
const std::map<std::string, std::vector<std::string>>& LayoutSchema() {
    return kLayoutSchema;
}

// One unreadable screen does not stop the rest: its error is added and the loop moves on. Screens
// load in the sorted order of their names, which is also the order of their errors. out should
// start empty, because an object left from an earlier load would be reported as placed twice.
void LoadLayouts(const std::filesystem::path& dir, const LocalizationTable& texts,
                 ContentErrors& errors, LayoutBook& out) {
    for (const auto& [stem, names] : LayoutSchema()) {
        LoadScreen(dir, stem, names, texts, errors, out.screens[stem]);
    }
}

}  // namespace hope
