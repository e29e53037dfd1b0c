/*
 * Shows the colony's state in the scene: lit windows by population, a weather effect for the card
 * on show, and a colour mood of night, blood moon or sunshine. EfectManager winds down earlier
 * effects, reads the card's tag, spawns the matching effect and starts a colour transition when
 * the mood changes. kanlıAy and Sun remember the mood set by a card, lastKind_ the colours last
 * asked for, and the two can differ after EffectMainStory. Removing effects, moving windows and
 * blending colours run on as routines over later frames.
 */
#include "game/scenery/PlatformController.h"

#include <algorithm>

#include "game/ledger/SourceManager.h"
#include "platform/AnimationDriver.h"
#include "platform/ImageView.h"
#include "platform/ParticleEffect.h"
#include "platform/PushButton.h"
#include "platform/RandomSource.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteView.h"
#include "platform/Wiring.h"

namespace hope {

void PlatformController::CheckWiring() const {
    // animator is the window opening or closing, taken from Windows as it does.
    Wiring("PlatformController")
        .Needs("sourceManager", sourceManager)
        .Needs("weatherLayer", weatherLayer)
        .Needs("SelectionPool", SelectionPool)
        .Needs("RaintargetPosition", RaintargetPosition)
        .Needs("BirdtargetPosition", BirdtargetPosition)
        .Needs("SızıntıtargetPosition", SızıntıtargetPosition)
        .Needs("WindtargetPosition", WindtargetPosition)
        .Needs("SnowtargetPosition", SnowtargetPosition)
        .Needs("SkyRender", SkyRender)
        .NeedsAll("Windows", Windows, 1)
        .NeedsAll("Effects", Effects, 1)
        .NeedsAll("FiretargetPositions", FiretargetPositions, 1)
        .NeedsAll("ElectricSparkEffectTargetPos", ElectricSparkEffectTargetPos, 1)
        .NeedsAll("gameSceneSpriteRenderers", gameSceneSpriteRenderers, 1)
        .NeedsAll("PanelsImage", PanelsImage, 1)
        .Check();
}

namespace {

enum Kind { kBloodMoon = 0, kNight = 1, kSunshine = 2 };

// Tells a colour that was never set from a real one. Alpha counts as well, so opaque black is not
// zero.
bool IsZero(const Colour& c) {
    return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
}

}  // namespace

void PlatformController::WindowsActive() {
    for (std::size_t i = 0; i < Windows.size(); ++i) {
        // Window i is lit from (i + 1) * 10 people: a population of 25 lights windows 0 and 1,
        // while window 2 waits for 30.
        const bool lit = sourceManager->Population >= static_cast<float>((i + 1) * 10);
        if (lit) {
            if (!Windows[i]->ActiveSelf()) StartRoutine(WaitAndOpen(i));
        } else {
            if (Windows[i]->ActiveSelf()) StartRoutine(WaitAndClose(i));
        }
    }
}

Routine PlatformController::WaitAndOpen(std::size_t index) {
    animator = Windows[index]->GetComponent<AnimationDriver>();
    // A copy for this routine: animator is shared by all windows, and another one opening or
    // closing during the wait would change it.
    AnimationDriver* driver = animator;
    Windows[index]->SetActive(true);
    co_await WaitForSeconds(1.0);
    if (driver != nullptr) driver->SetEnabled(false);
}

Routine PlatformController::WaitAndClose(std::size_t index) {
    animator = Windows[index]->GetComponent<AnimationDriver>();
    if (animator != nullptr) {
        // WaitAndOpen switched the driver off once the window stood open, so it has to be on again
        // before the trigger.
        animator->SetEnabled(true);
        animator->SetTrigger("Close");
    }
    co_await WaitForSeconds(1.0);
    // Only after the wait, as an inactive window could not show its closing.
    Windows[index]->SetActive(false);
}

void PlatformController::WindDown() {
    // While a blood moon or sunshine holds, spawned effects stay as they are.
    if (spawnedObjects.empty() || kanlıAy || Sun) return;
    for (SceneObject* spawned : spawnedObjects) {
        // Ending the loop lets the particles already in the air run out, and the sound is muted at
        // once; the object itself goes after destroyDelay.
        if (auto* effect = spawned->GetComponentInChildren<ParticleEffect>())
            effect->SetLooping(false);
        if (auto* sound = spawned->GetComponent<SoundPlayer>()) sound->SetMute(true);
    }
    StartRoutine(DestroySpawnedObjectsWithDelay());
}

Routine PlatformController::DestroySpawnedObjectsWithDelay() {
    co_await WaitForSeconds(destroyDelay);
    // Checked again after the wait, since another of these routines may have taken the last object
    // meanwhile.
    if (spawnedObjects.empty()) co_return;
    scene().Destroy(*spawnedObjects.front());
    // Spawn appends, so the front is the oldest. It leaves the list together with its destruction,
    // so that WindDown does not touch a destroyed object.
    spawnedObjects.erase(spawnedObjects.begin());
}

SceneObject* PlatformController::RandomOf(const std::vector<SceneObject*>& targets) {
    if (targets.empty()) return nullptr;
    return targets[static_cast<std::size_t>(
        services().random.Range(0, static_cast<int>(targets.size())))];
}

void PlatformController::Spawn(SceneObject* original, SceneObject* target) {
    if (original == nullptr || target == nullptr) return;
    Vec2 at = target->WorldRect().Centre();
    if (weatherLayer != nullptr) {
        const Rect layer = weatherLayer->WorldRect();
        // From world to layer coordinates: a target centred at (300, 200) on a layer at (100, 50)
        // gives (200, 150).
        at = {at.x - layer.x, at.y - layer.y};
    }
    SceneObject& copy = scene().Instantiate(*original, at, target->Rotation(), weatherLayer);
    copy.SetActive(true);
    spawnedObjects.push_back(&copy);
}

void PlatformController::EfectManager() {
    // Before the spawn below, or the new effect would be muted and wound down with the old ones.
    WindDown();
    SceneObject* card = SelectionPool != nullptr ? SelectionPool->FirstActiveChild() : nullptr;
    // No card on show (a conversation has the screen): nothing to spawn, the mood stays.
    if (card == nullptr) return;
    const std::string& tag = card->Tag();
    // An index past the end gives null, which Spawn ignores, so a shorter Effects list only leaves
    // out the later effects.
    const auto effect = [this](std::size_t i) { return i < Effects.size() ? Effects[i] : nullptr; };
    // The order of Effects is fixed by these indices. A tag not listed here, such as Sun or
    // KanlıAy, spawns nothing and only acts on the colours below.
    if (tag == "Fire")
        Spawn(effect(0), RandomOf(FiretargetPositions));
    else if (tag == "Rain")
        Spawn(effect(1), RaintargetPosition);
    else if (tag == "Bird")
        Spawn(effect(2), BirdtargetPosition);
    else if (tag == "ElectrikSpark")
        Spawn(effect(3), RandomOf(ElectricSparkEffectTargetPos));
    else if (tag == "Çöp")
        Spawn(effect(4), RandomOf(FiretargetPositions));
    else if (tag == "PetrolSızıntısı")
        Spawn(effect(5), SızıntıtargetPosition);
    else if (tag == "Wind")
        Spawn(effect(6), WindtargetPosition);
    else if (tag == "Snow")
        Spawn(effect(7), SnowtargetPosition);

    // If the next card is a Sun card, the night begun here is replaced further down by the
    // sunshine transition, so the last call decides.
    if (kanlıAy && tag != "KanlıAy") {
        StartColorTransition(kNight);
        kanlıAy = false;
    }
    // A blood moon also when the scene shows another mood meanwhile (a conversation
    // brought the night back under it): the card's moon must be seen.
    if (tag == "KanlıAy" && (!kanlıAy || lastKind_ != kBloodMoon)) {
        StartColorTransition(kBloodMoon);
        kanlıAy = true;
    }
    if (Sun && tag != "Sun") {
        // Sunshine ending on a blood-moon card: the moon's transition has begun already.
        if (tag != "KanlıAy") StartColorTransition(kNight);
        Sun = false;
    }
    // As with the blood moon, lastKind_ catches a night that EffectMainStory brought while Sun
    // stayed set.
    if (tag == "Sun" && (!Sun || lastKind_ != kSunshine)) {
        StartColorTransition(kSunshine);
        Sun = true;
    }
}

// Leaves kanlıAy and Sun untouched: the next card still knows which mood it follows, and lastKind_
// shows that the colours have moved to night.
void PlatformController::EffectMainStory() {
    WindDown();
    StartColorTransition(kNight);
}

void PlatformController::Start() {
    // Makes StartColorTransition set the first card's colours at once, without a blend or locked
    // buttons. It has to be cleared afterwards, or later moods would jump too.
    opening_ = true;
    EfectManager();
    opening_ = false;
}

void PlatformController::StartColorTransition(int HangiGeçiş) {
    if (colorTransitionCoroutine.Valid() && !colorTransitionCoroutine.Ended()) {
        StopRoutine(colorTransitionCoroutine);
        // The buttons it locked would stay locked on a card shown later: free them now.
        for (PushButton* button : lockedButtons_) button->SetInteractable(true);
        lockedButtons_.clear();
    }
    lastKind_ = HangiGeçiş;
    if (opening_) {
        std::vector<ImageView*> options;
        for (SceneObject* object : scene().FindObjectsWithTag("seçimbutonu")) {
            options.push_back(object->GetComponent<ImageView>());
        }
        Tint(HangiGeçiş, 1, options);
        return;
    }
    colorTransitionCoroutine = StartRoutine(ColorTransition(HangiGeçiş));
}

// Paints the blend at u, from 0 for the base colours to 1 for the target. The base moves only at
// 1, so a transition stopped halfway leaves the last finished mood as the start of the next one.
void PlatformController::Tint(int HangiGeçiş, float u, const std::vector<ImageView*>& options) {
    // On first use, unset base colours take the night's values, so the blend does not start from
    // transparent black.
    if (IsZero(BaseColor)) BaseColor = nightColors;
    if (IsZero(SkyeBaseColor) && !SkyColors.empty()) SkyeBaseColor = SkyColors[0];
    const Colour target = HangiGeçiş == kBloodMoon  ? bloodMoonColors
                          : HangiGeçiş == kSunshine ? SunColors
                                                    : nightColors;
    // Blood moon and night share sky 0; only sunshine has its own. If that entry is missing, the
    // sky keeps its present colour.
    const std::size_t skyIndex = HangiGeçiş == kSunshine ? 1 : 0;
    const Colour skyTarget = skyIndex < SkyColors.size() ? SkyColors[skyIndex] : SkyeBaseColor;
    const Colour tint = BaseColor.Lerp(target, u);
    for (SpriteView* sprite : gameSceneSpriteRenderers) sprite->SetColour(tint);
    if (SkyRender != nullptr) SkyRender->SetColour(SkyeBaseColor.Lerp(skyTarget, u));
    for (ImageView* image : PanelsImage) image->SetColour(tint);
    for (ImageView* image : options) {
        if (image != nullptr) image->SetColour(tint);
    }
    if (u >= 1) {
        BaseColor = target;
        SkyeBaseColor = skyTarget;
    }
}

Routine PlatformController::ColorTransition(int HangiGeçiş) {
    std::vector<ImageView*> selectionButton;
    std::vector<PushButton*> selecktionbutton;
    for (SceneObject* object : scene().FindObjectsWithTag("seçimbutonu")) {
        selectionButton.push_back(object->GetComponent<ImageView>());
        selecktionbutton.push_back(object->GetComponent<PushButton>());
        if (selecktionbutton.back() != nullptr) selecktionbutton.back()->SetInteractable(false);
    }
    // Kept in the member as well, because a stopped routine never reaches its own unlocking below;
    // StartColorTransition then does it from this list.
    lockedButtons_ = selecktionbutton;
    float t = 0;
    while (t < 1) {
        // The blend lasts 1 / colorTransitionSpeed seconds: a speed of 0.5 takes about two. The
        // speed must be above 0, or the loop never ends and the buttons stay locked.
        t += static_cast<float>(DeltaTime()) * colorTransitionSpeed;
        // The last step usually overshoots, say to 1.03; clamped to 1 it lands exactly on the
        // target and lets Tint store the new base.
        Tint(HangiGeçiş, std::clamp(t, 0.0f, 1.0f), selectionButton);
        co_await NextFrame();
    }
    for (PushButton* button : selecktionbutton) {
        if (button != nullptr) button->SetInteractable(true);
    }
    lockedButtons_.clear();
    colorTransitionCoroutine = Routine();
}

}  // namespace hope
