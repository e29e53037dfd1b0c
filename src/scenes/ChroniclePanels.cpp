/*
 * Lays out the chart and the end screen and hands the chronicle pointers to the parts it has to
 * reach later. BuildEndScreen creates the texts and buttons and calls BuildChart for the plot;
 * BuildChart creates the dots and legend and records the plot area, but places no values. The
 * button callbacks hold the chronicle by reference, so it must outlive the screen.
 */
#include "scenes/ChroniclePanels.h"

#include "platform/SceneObject.h"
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
// An index here, in kLineColours and in the chart's dots means the same line, so the three must
// keep one order.
constexpr const char* kLegend[5] = {"legend.hope", "legend.iron", "legend.water", "legend.oil",
                                    "legend.food"};
constexpr int kDotsPerLine = 48;

}  // namespace

void BuildChart(SceneObject& parent, const std::string& name, Rect rect, Chronicle& chronicle,
                bool endScreen) {
    SceneObject& chart =
        ui::Image(parent, name, rect, "", Colour{0.02f, 0.04f, 0.09f, 0.9f}).owner();
    Chronicle::Chart& wired = endScreen ? chronicle.EndChart : chronicle.GameOverChart;
    // The plot area is in the chart's own frame, inset 30 at the sides and 24 above and below: a
    // 900 by 460 chart leaves 840 by 412.
    wired.area = {30, 24, rect.w - 60, rect.h - 48};
    // Assigning drops the pointers of an earlier build before the five lists are filled.
    wired.dots.assign(5, {});
    for (int line = 0; line < 5; ++line) {
        for (int k = 0; k < kDotsPerLine; ++k) {
            ImageView& dot =
                ui::Image(chart, name + "Dot" + std::to_string(line) + "_" + std::to_string(k),
                          {0, 0, 10, 10}, "", kLineColours[line]);
            wired.dots[static_cast<std::size_t>(line)].push_back(&dot.owner());
        }
        // The legend hangs on the parent, not the chart, hence the added rect.x; at 180 a step,
        // five entries span a chart 900 wide.
        const float x = rect.x + line * 180.0f;
        const std::string legend = name + "Legend" + std::to_string(line);
        ui::Image(parent, legend + "Mark", {x, rect.y + rect.h + 22, 28, 28}, "",
                  kLineColours[line]);
        ui::LocalText(parent, legend, {x + 36, rect.y + rect.h + 10, 140, 52}, kLegend[line], 32,
                      ui::kFrost, TextAlign::Left);
    }
}

SceneObject& BuildEndScreen(SceneObject& canvas, Chronicle& chronicle,
                            const std::string& gameScene) {
    SceneObject& screen = ui::Dimmer(canvas, "EndScreen", 1.0f);
    ui::Panel(screen, "EndFrame", {0, 0, 1080, 1920}, "art/ui/panel.svg");
    ui::LocalText(screen, "EndTitle", {60, 90, 960, 80}, "end.title", 48, ui::kFrost);
    chronicle.EndingNameText =
        &ui::Text(screen, "EndingName", {60, 180, 960, 110}, "", 76, ui::kBrass);
    chronicle.EndingNameText->SetBold(true);
    chronicle.EndText =
        &ui::Text(screen, "EndText", {90, 320, 900, 420}, "", 40, ui::kParchment, TextAlign::Left);

    ui::LocalText(screen, "ChartTitle", {90, 770, 900, 56}, "end.chart", 36, ui::kFrost);
    BuildChart(screen, "Chart", {90, 840, 900, 460}, chronicle, true);

    ui::LocalButton(
        screen, "PlayOnButton", {240, 1460, 600, 130}, "end.playOn",
        [&chronicle] { chronicle.PlayOn(); }, 44);
    // The scene name is copied, because the callback can run long after the argument is gone.
    ui::LocalButton(
        screen, "BeginAnewButton", {240, 1620, 600, 130}, "end.anew",
        [&chronicle, gameScene] { chronicle.BeginAnew(gameScene); }, 44);
    screen.SetActive(false);
    chronicle.EndScreen = &screen;
    return screen;
}

}  // namespace hope
