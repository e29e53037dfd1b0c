#include "scenes/SceneWorld.h"

#include <string>

#include "platform/AnimationDriver.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneObject.h"
#include "platform/SpriteView.h"
#include "story/PlatformController.h"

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

SceneObject& Template(SceneObject& parent, const char* name, ParticleSettings settings) {
    SceneObject& effect = parent.AddChild(name);
    effect.SetRect(0, 0, 10, 10);
    effect.AddComponent<ParticleEffect>(std::move(settings));
    return effect;
}

void EffectTemplates(SceneObject& world, PlatformController& effects) {
    // Parked under a hidden parent: the copies, placed at the top of the scene, show.
    SceneObject& templates = world.AddChild("EffectTemplates");
    templates.SetActive(false);
    ParticleSettings fire;
    fire.rate = 60;
    fire.lifetime = 1.2f;
    fire.lifetimeSpread = 0.4f;
    fire.speed = 140;
    fire.speedSpread = 60;
    fire.direction = 270;
    fire.spread = 18;
    fire.gravity = {0, -40};
    fire.area = {140, 20};
    fire.startSize = 36;
    fire.endSize = 8;
    fire.startColour = {1.0f, 0.78f, 0.3f, 0.9f};
    fire.endColour = {0.9f, 0.2f, 0.05f, 0.0f};
    ParticleSettings rain;
    rain.rate = 220;
    rain.lifetime = 1.4f;
    rain.speed = 1500;
    rain.speedSpread = 200;
    rain.direction = 100;
    rain.spread = 2;
    rain.area = {1500, 10};
    rain.startSize = 7;
    rain.endSize = 6;
    rain.startColour = {0.72f, 0.82f, 1.0f, 0.55f};
    rain.endColour = {0.72f, 0.82f, 1.0f, 0.3f};
    ParticleSettings birds;
    birds.rate = 2.5f;
    birds.burst = 3;
    birds.lifetime = 9;
    birds.speed = 150;
    birds.speedSpread = 30;
    birds.direction = 0;
    birds.spread = 6;
    birds.area = {20, 160};
    birds.startSize = 40;
    birds.endSize = 40;
    birds.startColour = {0.12f, 0.12f, 0.18f, 0.95f};
    birds.endColour = {0.12f, 0.12f, 0.18f, 0.95f};
    birds.picture = Picture{"art/scene/bird.svg"};
    ParticleSettings sparks;
    sparks.rate = 45;
    sparks.burst = 24;
    sparks.lifetime = 0.5f;
    sparks.lifetimeSpread = 0.2f;
    sparks.speed = 420;
    sparks.speedSpread = 200;
    sparks.direction = 270;
    sparks.spread = 80;
    sparks.gravity = {0, 900};
    sparks.area = {20, 20};
    sparks.startSize = 10;
    sparks.endSize = 2;
    sparks.startColour = {1.0f, 1.0f, 0.75f, 1.0f};
    sparks.endColour = {0.6f, 0.8f, 1.0f, 0.0f};
    ParticleSettings flies;
    flies.rate = 14;
    flies.lifetime = 2.5f;
    flies.speed = 45;
    flies.speedSpread = 30;
    flies.direction = 270;
    flies.spread = 180;
    flies.area = {180, 60};
    flies.startSize = 9;
    flies.endSize = 9;
    flies.startColour = {0.12f, 0.1f, 0.08f, 0.95f};
    flies.endColour = {0.12f, 0.1f, 0.08f, 0.0f};
    ParticleSettings slick;
    slick.rate = 10;
    slick.lifetime = 5;
    slick.speed = 25;
    slick.speedSpread = 10;
    slick.direction = 0;
    slick.spread = 180;
    slick.area = {220, 30};
    slick.startSize = 60;
    slick.endSize = 150;
    slick.startColour = {0.04f, 0.04f, 0.07f, 0.75f};
    slick.endColour = {0.12f, 0.08f, 0.18f, 0.0f};
    ParticleSettings wind;
    wind.rate = 55;
    wind.lifetime = 1.3f;
    wind.speed = 1100;
    wind.speedSpread = 200;
    wind.direction = 0;
    wind.spread = 3;
    wind.area = {10, 1900};
    wind.startSize = 6;
    wind.endSize = 5;
    wind.startColour = {1, 1, 1, 0.4f};
    wind.endColour = {1, 1, 1, 0.0f};
    ParticleSettings snow;
    snow.rate = 70;
    snow.lifetime = 9;
    snow.speed = 120;
    snow.speedSpread = 40;
    snow.direction = 95;
    snow.spread = 25;
    snow.gravity = {10, 10};
    snow.area = {1500, 10};
    snow.startSize = 14;
    snow.endSize = 10;
    snow.startColour = {1, 1, 1, 0.9f};
    snow.endColour = {1, 1, 1, 0.5f};
    snow.spin = 40;
    effects.Effects = {
        &Template(templates, "FireEffect", fire),     &Template(templates, "RainEffect", rain),
        &Template(templates, "BirdEffect", birds),    &Template(templates, "SparkEffect", sparks),
        &Template(templates, "RubbishEffect", flies), &Template(templates, "LeakEffect", slick),
        &Template(templates, "WindEffect", wind),     &Template(templates, "SnowEffect", snow)};
}

}  // namespace

void BuildWorld(SceneObject& world, PlatformController& effects) {
    world.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    effects.SkyRender = &Sprite(world, "Sky", {0, 0, kLogicalWidth, kLogicalHeight},
                                "art/scene/sky_night.svg", kNightSky);
    effects.gameSceneSpriteRenderers = {
        &Sprite(world, "Mountains", {0, 1000, 1080, 600}, "art/scene/mountains.svg", kNightTint),
        &Sprite(world, "Ground", {0, 1660, 1080, 700}, "art/scene/ground.svg", kNightTint),
        &Sprite(world, "Houses", {kHousesAt.x, kHousesAt.y, 1080, 600}, "art/scene/houses.svg",
                kNightTint)};
    for (int i = 0; i < 10; ++i) Window(world, effects, i);
    EffectTemplates(world, effects);

    SceneObject& points = world.AddChild("EffectPoints");
    effects.FiretargetPositions = {&Point(points, "FiretargetPositions[0]", {200, 1720}),
                                   &Point(points, "FiretargetPositions[1]", {560, 1700}),
                                   &Point(points, "FiretargetPositions[2]", {880, 1720})};
    effects.RaintargetPosition = &Point(points, "RaintargetPosition", {540, -30});
    effects.BirdtargetPosition = &Point(points, "BirdtargetPosition", {-60, 570});
    effects.ElectricSparkEffectTargetPos = {
        &Point(points, "ElectricSparkEffectTargetPos[0]", {930, 570}),
        &Point(points, "ElectricSparkEffectTargetPos[1]", {150, 570})};
    effects.SızıntıtargetPosition = &Point(points, "SızıntıtargetPosition", {300, 1860});
    effects.WindtargetPosition = &Point(points, "WindtargetPosition", {-80, 960});
    effects.SnowtargetPosition = &Point(points, "SnowtargetPosition", {540, -30});

    effects.nightColors = kNightTint;
    effects.bloodMoonColors = kBloodMoonTint;
    effects.SunColors = kSunTint;
    effects.SkyColors = {kNightSky, kSunSky};
}

}  // namespace hope
