#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/SceneComponent.h"

namespace hope {

class SourceManager;
class BuildingPanel;
class ShipYard;
class MainStoryManager;
class ConversationPlayer;
class ConversationProgress;
struct ConversationAsset;
class SceneObject;
class TextLabel;
class ImageView;

// The account of one run, kept day by day in the store beside the saved game: the numbers
// of each day, the laws passed, and how the run closed. It is told on the game-over panel
// and on the end screen after the day-300 episode; the endings and deaths met go to the
// player's gallery.
class Chronicle : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    struct Day {
        float day = 0, hope = 0, iron = 0, water = 0, oil = 0, food = 0;
        // Accounts saved before the balance was kept have none; the chart leaves it out.
        std::optional<float> balance;
        friend bool operator==(const Day&, const Day&) = default;
    };

    SourceManager* sourceManager = nullptr;
    BuildingPanel* buildingPanel = nullptr;
    ShipYard* shipYard = nullptr;
    MainStoryManager* mainStoryManager = nullptr;
    ConversationPlayer* conversationPlayer = nullptr;
    ConversationProgress* conversationProgress = nullptr;

    // The account under the closing sentence.
    TextLabel* GameOverText = nullptr;
    // The end screen and what it shows.
    SceneObject* EndScreen = nullptr;
    TextLabel* EndingNameText = nullptr;
    TextLabel* EndText = nullptr;
    // A chart of the days: its plot (in the chart's frame) and one row of dots per line, in
    // the order hope, iron, water, oil, food, balance; the stocks' scale from its top, the
    // first and the last day, and each line's name, set beside the line's end. One on the
    // end screen, one on the game-over panel.
    struct Chart {
        Rect area;
        std::vector<std::vector<SceneObject*>> dots;
        std::vector<Vec2> dotSizes;
        std::vector<TextLabel*> stockScale;
        TextLabel* firstDay = nullptr;
        TextLabel* lastDay = nullptr;
        std::vector<SceneObject*> names;
    };
    Chart EndChart;
    Chart GameOverChart;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Begins the account anew from the state on screen (a restore, a new game).
    void Restart();
    // The end screen's two ways on.
    void PlayOn();
    void BeginAnew(const std::string& gameScene);
    // Shows the end screen of ending 1–4 and marks it met.
    void ShowEnding(int ending);

    const std::vector<Day>& Days() const { return days_; }
    float LowestHope() const;
    int LawsPassed() const { return lawsPassed_; }
    int ShipsSent() const;
    std::vector<int> CitiesVisited() const;
    // The account as lines in the current language.
    std::string Tell() const;

  private:
    Day Now() const;
    void Note();
    void Save();
    void Load();
    void FillChart(const Chart& chart) const;
    void MarkLoss();
    // Ending 1–4 that this last episode tells, or 0.
    int EndingOf(const ConversationAsset* asset) const;
    // An ending whose last episode ran to its end today but whose end screen never showed.
    int EndingOwed() const;

    std::vector<Day> days_;
    // The days before the last, as written to the store, and how many they are.
    std::string closedText_;
    std::size_t closedDays_ = 0;
    int lawsPassed_ = 0;
    float lastChildLaw_ = 0;
    float lastTimeLaw_ = 0;
    bool gameOverShown_ = false;
    // The ending that the conversation on show tells, or 0.
    int endingPlaying_ = 0;
};

// The account's days as one text, and back; an unreadable entry is skipped.
std::string EncodeDays(const std::vector<Chronicle::Day>& days);
std::vector<Chronicle::Day> DecodeDays(const std::string& text);

}  // namespace hope
