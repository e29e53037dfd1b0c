/*
 * Builds a fixed page of samples out of the ui builders, so a change to a palette colour, a
 * picture or a builder can be seen here. The sky object is created first and the page second, and
 * the samples hang from the page directly or through a panel on it. A child of a panel is placed
 * in that panel's coordinates, not the page's. The buttons get null callbacks, so a tap on them
 * runs nothing.
 */
#include "scenes/StyleSheetScene.h"

#include "content/Content.h"
#include "platform/Scene.h"
#include "platform/SpriteView.h"
#include "scenes/Ui.h"

namespace hope {

// The content is left unread, hence the unnamed parameter. The caller owns the returned scene, and
// the references used below point into it.
std::unique_ptr<Scene> BuildStyleSheetScene(const Content& /*content*/, Services& services) {
    auto scene = std::make_unique<Scene>("Style", services);
    SceneObject& sky = scene->CreateObject("Sky");
    sky.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    sky.AddComponent<SpriteView>(Picture{"art/scene/sky_night.svg"},
                                 Colour{0.55f, 0.62f, 0.85f, 1});
    SceneObject& page = scene->CreateObject("Page");
    page.SetRect(0, 0, kLogicalWidth, kLogicalHeight);

    ui::Text(page, "Title", {40, 40, 1000, 100}, "Hope Colony · Umut Kolonisi", 60, ui::kBrass)
        .SetBold(true);
    ui::Text(page, "Subtitle", {40, 140, 1000, 60}, "style sheet · stil sayfası", 40, ui::kFrost);

    // The palette.
    const std::pair<const char*, Colour> palette[] = {
        {"ink", ui::kInk},     {"parchment", ui::kParchment}, {"frost", ui::kFrost},
        {"night", ui::kNight}, {"brass", ui::kBrass},         {"loss", ui::kLoss},
        {"gain", ui::kGain}};
    // The count must match the palette array. Swatches step by 145: the last, i = 6, starts at 40
    // + 870 = 910 and ends at 1030.
    for (int i = 0; i < 7; ++i) {
        const float x = 40 + i * 145.0f;
        ui::Image(page, std::string("Swatch_") + palette[i].first, {x, 230, 120, 120},
                  "art/ui/swatch.svg", palette[i].second);
        // The name box is 20 wider than the swatch and starts 10 to its left, so the two share a
        // centre line.
        ui::Text(page, std::string("SwatchName_") + palette[i].first, {x - 10, 352, 140, 40},
                 palette[i].first, 24, ui::kFrost);
    }

    // The icons.
    const char* icons[] = {"iron",    "water",      "oil",     "food",    "hope",
                           "balance", "population", "adult",   "child",   "labour",
                           "working", "day",        "payout",  "harbour", "university",
                           "ship",    "law_child",  "law_time"};
    // Rows of nine, by remainder and whole-number division: i = 10 is column 1 of row 1, at x 152
    // and y 570. The count must match the icons array, and each entry doubles as the stem of a
    // picture's file name.
    for (int i = 0; i < 18; ++i) {
        const float x = 40 + (i % 9) * 112.0f;
        const float y = 420 + (i / 9) * 150.0f;
        ui::Image(page, std::string("Icon_") + icons[i], {x, y, 96, 96},
                  std::string("art/icons/") + icons[i] + ".svg");
        ui::Text(page, std::string("IconName_") + icons[i], {x - 10, y + 98, 116, 36}, icons[i], 22,
                 Colour{0.75f, 0.8f, 0.9f, 1.0f});
    }

    // Type sizes, on a panel, with every Turkish letter.
    SceneObject& panel = ui::Panel(page, "SamplePanel", {40, 740, 1000, 520}, "art/ui/panel.svg");
    // Measured from the panel's corner: {40, 30} in a panel at {40, 740} lies at {80, 770} on the
    // page.
    ui::Text(panel, "Heading", {40, 30, 920, 80}, "Başlık 56 · Heading", 56, ui::kBrass)
        .SetBold(true);
    ui::Text(panel, "Body", {40, 120, 920, 180},
             "Gövde 40: Işıklar söndü, İğneada'dan gelen gemi buzda çöğürünü çalıyor; ölü üşür mü?",
             40, ui::kFrost, TextAlign::Left);
    ui::Text(panel, "Small", {40, 310, 920, 60}, "Küçük 30: ı İ ğ Ğ ş Ş ç Ç ö Ö ü Ü", 30,
             ui::kFrost, TextAlign::Left);
    ui::Text(panel, "Changes", {40, 380, 920, 60}, "10   1.50k", 40, ui::kLoss, TextAlign::Left);
    // Not interactable, so the builder leaves the height at 40 instead of raising it to the touch
    // minimum.
    ui::Slider(panel, "SampleBar", {40, 450, 600, 40}, 0, 100, 64, false, false)
        .SetFillColour({1.0f, 0.72f, 0.28f, 1.0f});

    // Buttons: as it stands, and unable to be tapped.
    ui::Button(page, "SampleButton", {40, 1290, 480, 120}, "Evet, yardım et", nullptr, 40);
    // The builder has no argument for a disabled button, so the returned reference is kept to
    // switch it off afterwards.
    PushButton& off =
        ui::Button(page, "DisabledButton", {560, 1290, 480, 120}, "Kapalı · Locked", nullptr, 40);
    off.SetInteractable(false);
    // Interactable, and already exactly kMinTouchHeight tall, so the height asked for is the
    // height drawn.
    ui::Slider(page, "SampleSlider", {40, 1440, 1000, 96}, 0, 80, 30, true, true)
        .SetFillColour(ui::kBrass);

    // The card frame and the notice slip.
    SceneObject& card = ui::Panel(page, "SampleCard", {40, 1560, 480, 330}, "art/ui/card.svg");
    ui::Text(card, "CardText", {30, 40, 420, 250}, "Nazım Usta: “Ocak söndü, demir lazım.”", 32,
             ui::kInk);
    SceneObject& notice =
        ui::Panel(page, "SampleNotice", {560, 1640, 480, 140}, "art/ui/notice.svg");
    ui::Text(notice, "NoticeText", {20, 20, 440, 100}, "Yeterli kaynak yok!", 36, ui::kLoss);
    return scene;
}

}  // namespace hope
