#include "scenes/SceneWorld.h"

#include <string>

#include "content/EffectsContent.h"
#include "game/scenery/PlatformController.h"
#include "game/scenery/SkyMoods.h"
#include "platform/AnimationDriver.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneObject.h"
#include "platform/SpriteView.h"

namespace hope {

namespace {

// The moods: one tint for the whole settlement, and the sky's own colours.
constexpr Colour kNightTint{0.62f, 0.66f, 0.84f, 1.0f};
constexpr Colour kBloodMoonTint{0.95f, 0.42f, 0.38f, 1.0f};
constexpr Colour kSunTint{1.0f, 0.96f, 0.88f, 1.0f};
constexpr Colour kNightSky{0.55f, 0.62f, 0.85f, 1.0f};
constexpr Colour kSunSky{0.95f, 0.92f, 1.0f, 1.0f};

// The lit panes of houses.svg, top-left corners in its 1080 × 600 frame.
constexpr Vec2 kPanes[10] = {{34, 410},  {214, 336}, {306, 336}, {214, 460}, {420, 440},
                             {582, 360}, {698, 360}, {698, 480}, {804, 416}, {950, 390}};
constexpr Vec2 kHousesAt{0, 1300};  // their base on the quay of the ground picture

SpriteView& Sprite(SceneObject& parent, const char* name, Rect rect, const char* picture,
                   Colour colour) {
    SceneObject& o = parent.AddChild(name);
    o.SetRect(rect);
    return o.AddComponent<SpriteView>(Picture{picture}, colour);
}

SceneObject& Point(SceneObject& parent, const std::string& name, Vec2 at) {
    SceneObject& o = parent.AddChild(name);
    o.SetRect(at.x, at.y, 0, 0);
    return o;
}

void Window(SceneObject& world, PlatformController& effects, int i) {
    SceneObject& window = world.AddChild("Windows[" + std::to_string(i) + "]");
    window.SetRect(kHousesAt.x + kPanes[i].x, kHousesAt.y + kPanes[i].y, 60, 80);
    window.AddComponent<SpriteView>(Picture{"art/scene/window_lit.svg"});
    auto& driver = window.AddComponent<AnimationDriver>();
    driver.AddClip({"Open", {{0.0f, 0.6f, 0.0f}, {1.0f, 1.0f, 1.0f}}, false});
    driver.AddClip({"Close", {{0.0f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.0f}}, false});
    driver.SetDefaultClip("Open");
    driver.BindTrigger("Close", "Close");
    window.SetActive(false);
    effects.Windows.push_back(&window);
}

void EffectTemplates(SceneObject& world, PlatformController& effects,
                     const std::map<std::string, ParticleSettings>& settings) {
    // Parked under a hidden parent: the copies, placed at the top of the scene, show.
    SceneObject& templates = world.AddChild("EffectTemplates");
    templates.SetActive(false);
    for (const char* name : kEffectNames) {
        SceneObject& effect =
            templates.AddChild("Effects[" + std::to_string(effects.Effects.size()) + "]");
        effect.SetRect(0, 0, 10, 10);
        auto it = settings.find(name);
        effect.AddComponent<ParticleEffect>(it != settings.end() ? it->second : ParticleSettings{});
        effects.Effects.push_back(&effect);
    }
}

}  // namespace

Scenery BuildScenery(SceneObject& world) {
    world.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    Scenery scenery;
    scenery.sky = &Sprite(world, "SkyRender", {0, 0, kLogicalWidth, kLogicalHeight},
                          "art/scene/sky_night.svg", kNightSky);
    // Over the night sky and its moon, behind the mountains; unseen until their mood comes.
    scenery.daySky = &Sprite(world, "DaySky", {0, 0, kLogicalWidth, kLogicalHeight},
                             "art/scene/sky_day.svg", {1, 1, 1, 0});
    scenery.bloodMoon =
        &Sprite(world, "BloodMoon", {670, 170, 320, 320}, "art/scene/blood_moon.svg", {1, 1, 1, 0});
    scenery.land = {
        &Sprite(world, "gameSceneSpriteRenderers[0]", {0, 1000, 1080, 600},
                "art/scene/mountains.svg", kNightTint),
        &Sprite(world, "gameSceneSpriteRenderers[1]", {0, 1660, 1080, 700}, "art/scene/ground.svg",
                kNightTint),
        &Sprite(world, "gameSceneSpriteRenderers[2]", {kHousesAt.x, kHousesAt.y, 1080, 600},
                "art/scene/houses.svg", kNightTint)};
    return scenery;
}

void BuildWorld(SceneObject& world, PlatformController& effects,
                const std::map<std::string, ParticleSettings>& effectSettings) {
    const Scenery scenery = BuildScenery(world);
    effects.SkyRender = scenery.sky;
    effects.gameSceneSpriteRenderers = scenery.land;
    auto& moods = world.AddComponent<SkyMoods>();
    moods.platformController = &effects;
    moods.DaySky = scenery.daySky;
    moods.BloodMoon = scenery.bloodMoon;
    for (int i = 0; i < 10; ++i) Window(world, effects, i);
    EffectTemplates(world, effects, effectSettings);

    SceneObject& points = world.AddChild("EffectPoints");
    // The card covers the middle of the screen and the panels its top and bottom: what
    // happens on the ground is set where the quay stays in sight, at its right end and in
    // the strip between the card and the row of buttons.
    effects.FiretargetPositions = {&Point(points, "FiretargetPositions[0]", {800, 1890}),
                                   &Point(points, "FiretargetPositions[1]", {910, 1890}),
                                   &Point(points, "FiretargetPositions[2]", {1020, 1890})};
    effects.RaintargetPosition = &Point(points, "RaintargetPosition", {540, -30});
    effects.BirdtargetPosition = &Point(points, "BirdtargetPosition", {-60, 1740});
    effects.ElectricSparkEffectTargetPos = {
        &Point(points, "ElectricSparkEffectTargetPos[0]", {1010, 1780}),
        &Point(points, "ElectricSparkEffectTargetPos[1]", {830, 1800})};
    effects.SızıntıtargetPosition = &Point(points, "SızıntıtargetPosition", {900, 1900});
    effects.WindtargetPosition = &Point(points, "WindtargetPosition", {-80, 960});
    effects.SnowtargetPosition = &Point(points, "SnowtargetPosition", {540, -30});

    effects.nightColors = kNightTint;
    effects.bloodMoonColors = kBloodMoonTint;
    effects.SunColors = kSunTint;
    effects.SkyColors = {kNightSky, kSunSky};
}

}  // namespace hope
