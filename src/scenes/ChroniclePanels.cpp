#include "scenes/ChroniclePanels.h"

#include <iterator>

#include "content/LayoutContent.h"
#include "game/story/Chronicle.h"
#include "platform/SceneObject.h"
#include "scenes/LayoutPlace.h"
#include "scenes/Ui.h"

namespace hope {

namespace {

// One colour and one dot a line, so that the lines part without their colours too: hope's
// lantern in large squares, iron in small ones, water in upright strokes, oil in flat
// dashes, food in mid squares, the scales in long dashes. Each is named at its end.
constexpr Colour kLineColours[6] = {{1.0f, 0.72f, 0.28f, 1.0f},  {0.70f, 0.72f, 0.78f, 1.0f},
                                    {0.35f, 0.65f, 0.95f, 1.0f}, {0.78f, 0.45f, 0.95f, 1.0f},
                                    {0.45f, 0.80f, 0.40f, 1.0f}, {0.96f, 0.91f, 0.80f, 1.0f}};
constexpr Vec2 kDotSizes[6] = {{14, 14}, {7, 7}, {5, 16}, {14, 5}, {10, 10}, {22, 4}};
constexpr const char* kLegend[6] = {"legend.hope", "legend.iron", "legend.water",
                                    "legend.oil",  "legend.food", "legend.balance"};
constexpr int kDotsPerLine = 48;

}  // namespace

void BuildChart(SceneObject& parent, const ScreenLayout& L, const std::string& name,
                Chronicle& chronicle, bool endScreen) {
    SceneObject& chart = ui::Image(parent, L[name], Colour{0.02f, 0.04f, 0.09f, 0.9f}).owner();
    Chronicle::Chart& wired = endScreen ? chronicle.EndChart : chronicle.GameOverChart;
    wired.area = L[name + "Plot"].rect;
    constexpr Colour kAxis{0.75f, 0.8f, 0.9f, 1.0f};
    ui::Image(chart, L[name + "AxisLeft"], kAxis);
    ui::Image(chart, L[name + "AxisBottom"], kAxis);
    // Hope and the scales run from 0 to 100 on the left; the stocks' scale on the right is
    // written when the chart is filled, from their peak.
    constexpr const char* kPercent[3] = {"100", "50", "0"};
    wired.stockScale.clear();
    for (int k = 0; k < 3; ++k) {
        ui::Text(chart, L[name + "ScaleLeft"], kPercent[k], kAxis, TextAlign::Right, k)
            .SetWrap(false);
        TextLabel& stock = ui::Text(chart, L[name + "ScaleRight"], "", kAxis, TextAlign::Left, k);
        stock.SetWrap(false);
        wired.stockScale.push_back(&stock);
    }
    // Which lines each scale measures, by the icons the colony's own bars and stores wear.
    constexpr const char* kLeftIcons[2] = {"art/icons/hope.svg", "art/icons/balance.svg"};
    constexpr const char* kRightIcons[4] = {"art/icons/iron.svg", "art/icons/water.svg",
                                            "art/icons/oil.svg", "art/icons/food.svg"};
    for (int k = 0; k < 2; ++k)
        ui::Image(chart, L[name + "ScaleIconsLeft"], Colour::White(), k)
            .SetPicture(Picture{kLeftIcons[k]});
    for (int k = 0; k < 4; ++k)
        ui::Image(chart, L[name + "ScaleIconsRight"], Colour::White(), k)
            .SetPicture(Picture{kRightIcons[k]});
    wired.firstDay = &ui::Text(chart, L[name + "Days"], "", kAxis, TextAlign::Left, 0);
    wired.lastDay = &ui::Text(chart, L[name + "Days"], "", kAxis, TextAlign::Right, 1);
    wired.dots.assign(6, {});
    wired.names.clear();
    wired.dotSizes.assign(std::begin(kDotSizes), std::end(kDotSizes));
    for (int line = 0; line < 6; ++line) {
        const Vec2 size = kDotSizes[line];
        for (int k = 0; k < kDotsPerLine; ++k) {
            ImageView& dot =
                ui::Image(chart, name + "Dot" + std::to_string(line) + "_" + std::to_string(k),
                          {0, 0, size.x, size.y}, "", kLineColours[line]);
            wired.dots[static_cast<std::size_t>(line)].push_back(&dot.owner());
        }
        TextLabel& words =
            ui::Text(chart, L[name + "Legend"], "", kLineColours[line], TextAlign::Left, line);
        words.SetLocalizationKey(kLegend[line]);
        words.SetWrap(false);
        wired.names.push_back(&words.owner());
    }
}

SceneObject& BuildEndScreen(SceneObject& canvas, Chronicle& chronicle, const std::string& gameScene,
                            const ScreenLayout& L) {
    SceneObject& screen = ui::Dimmer(canvas, "EndScreen", 1.0f);
    screen.SetRect(L["EndScreen"].rect);
    screen.AddComponent<LayoutPlace>(L["EndScreen"], -1);
    ui::Panel(screen, L["EndFrame"]);
    ui::LocalText(screen, L["EndTitle"], ui::kFrost);
    chronicle.EndingNameText = &ui::Text(screen, L["EndingName"], "", ui::kBrass);
    chronicle.EndingNameText->SetBold(true);
    chronicle.EndText = &ui::Text(screen, L["EndText"], "", ui::kParchment, TextAlign::Left);

    ui::LocalText(screen, L["ChartTitle"], ui::kFrost);
    BuildChart(screen, L, "Chart", chronicle, true);

    ui::Button(screen, L["PlayOnButton"], [&chronicle] { chronicle.PlayOn(); });
    ui::Button(screen, L["BeginAnewButton"],
               [&chronicle, gameScene] { chronicle.BeginAnew(gameScene); });
    screen.SetActive(false);
    chronicle.EndScreen = &screen;
    return screen;
}

}  // namespace hope
