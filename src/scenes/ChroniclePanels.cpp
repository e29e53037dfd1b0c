#include "scenes/ChroniclePanels.h"

#include "content/LayoutContent.h"
#include "platform/SceneObject.h"
#include "scenes/LayoutPlace.h"
#include "scenes/Ui.h"
#include "story/Chronicle.h"

namespace hope {

namespace {

// One colour a line, the same in the legend: hope's lantern, then iron, water, oil, food.
constexpr Colour kLineColours[5] = {{1.0f, 0.72f, 0.28f, 1.0f},
                                    {0.70f, 0.72f, 0.78f, 1.0f},
                                    {0.35f, 0.65f, 0.95f, 1.0f},
                                    {0.55f, 0.40f, 0.75f, 1.0f},
                                    {0.45f, 0.80f, 0.40f, 1.0f}};
constexpr const char* kLegend[5] = {"legend.hope", "legend.iron", "legend.water", "legend.oil",
                                    "legend.food"};
constexpr int kDotsPerLine = 48;

}  // namespace

void BuildChart(SceneObject& parent, const LayoutItem& item, const LayoutItem& legendItem,
                const LayoutItem& markItem, Chronicle& chronicle, bool endScreen) {
    const std::string& name = item.name;
    const Rect rect = item.rect;
    SceneObject& chart = ui::Image(parent, item, Colour{0.02f, 0.04f, 0.09f, 0.9f}).owner();
    Chronicle::Chart& wired = endScreen ? chronicle.EndChart : chronicle.GameOverChart;
    wired.area = {30, 24, rect.w - 60, rect.h - 48};
    wired.dots.assign(5, {});
    for (int line = 0; line < 5; ++line) {
        for (int k = 0; k < kDotsPerLine; ++k) {
            ImageView& dot =
                ui::Image(chart, name + "Dot" + std::to_string(line) + "_" + std::to_string(k),
                          {0, 0, 10, 10}, "", kLineColours[line]);
            wired.dots[static_cast<std::size_t>(line)].push_back(&dot.owner());
        }
        const std::string legend = name + "Legend" + std::to_string(line);
        ui::Image(parent, legend + "Mark", markItem.RectOf(line), "", kLineColours[line])
            .owner()
            .AddComponent<LayoutPlace>(markItem, line);
        TextLabel& words = ui::Text(parent, legend, legendItem.RectOf(line), "", legendItem.size,
                                    ui::kFrost, TextAlign::Left);
        words.SetLocalizationKey(kLegend[line]);
        words.owner().AddComponent<LayoutPlace>(legendItem, line);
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
    BuildChart(screen, L["Chart"], L["ChartLegend"], L["ChartLegendMark"], chronicle, true);

    ui::Button(screen, L["PlayOnButton"], [&chronicle] { chronicle.PlayOn(); });
    ui::Button(screen, L["BeginAnewButton"],
               [&chronicle, gameScene] { chronicle.BeginAnew(gameScene); });
    screen.SetActive(false);
    chronicle.EndScreen = &screen;
    return screen;
}

}  // namespace hope
