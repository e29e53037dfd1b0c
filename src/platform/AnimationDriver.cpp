/*
 * Turns named clips into a scale and an alpha set on the owning object. SetTrigger only queues a
 * name; Update takes at most one bound trigger per call and hands its clip to Play, otherwise it
 * advances the running clip. Both finish in Apply, which samples current_ at time_. The frame
 * number in lastFrame_ is how Update notices that it was not called for a while.
 */
#include "platform/AnimationDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace hope {

AnimationKey AnimationClip::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            const float span = b.time - a.time;
            // Keys at 1 s with scale 1 and at 3 s with scale 2, asked at 1.5 s, give t = 0.25 and
            // scale 1.25.
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return {time, a.scale + (b.scale - a.scale) * t, a.alpha + (b.alpha - a.alpha) * t};
        }
    }
    return keys.back();
}

void AnimationDriver::AddClip(AnimationClip clip) {
    // Sample and Length both rely on ascending times, the latter taking the last key as the end.
    std::sort(clip.keys.begin(), clip.keys.end(),
              [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    const std::string name = clip.name;
    clips_[name] = std::move(clip);
}

void AnimationDriver::BindTrigger(const std::string& trigger, const std::string& clipName) {
    triggers_[trigger] = clipName;
}

void AnimationDriver::SetTrigger(const std::string& trigger) {
    if (!IsTriggerSet(trigger)) pending_.push_back(trigger);
}

bool AnimationDriver::IsTriggerSet(const std::string& trigger) const {
    return std::find(pending_.begin(), pending_.end(), trigger) != pending_.end();
}

void AnimationDriver::Play(const std::string& clipName) {
    // An unknown name leaves the running clip alone, so current_ names a stored clip whenever
    // playing_ is true.
    if (clips_.count(clipName) == 0) return;
    current_ = clipName;
    time_ = 0.0f;
    playing_ = true;
    Apply();
}

void AnimationDriver::Start() {
    lastFrame_ = scene().Routines().Frame();
    // Any pending trigger, even an unbound one, holds the default clip back.
    if (!defaultClip_.empty() && pending_.empty()) Play(defaultClip_);
}

void AnimationDriver::Update() {
    // A frame skipped means the object was hidden or the driver off: begin again.
    const std::uint64_t frame = scene().Routines().Frame();
    // With 5 as the last frame, 6 carries on and 7 starts over.
    if (frame > lastFrame_ + 1 && !defaultClip_.empty()) Play(defaultClip_);
    lastFrame_ = frame;
    // Triggers are taken in the order they were set; an unbound one is kept, as a state
    // machine keeps a trigger no transition uses yet.
    while (!pending_.empty()) {
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const std::string& t) { return triggers_.count(t) != 0; });
        if (it == pending_.end()) break;
        const std::string clip = triggers_[*it];
        pending_.erase(it);
        Play(clip);
        // The new clip shows its pose at time 0 this frame; further triggers wait for later
        // updates.
        return;
    }
    if (!playing_) return;
    const AnimationClip& clip = clips_[current_];
    time_ += static_cast<float>(DeltaTime());
    if (time_ >= clip.Length()) {
        if (clip.loop && clip.Length() > 0.0f) {
            // Keeps the overshoot: 2.3 s into a 2 s loop becomes 0.3 s. A zero length must not get
            // here, as fmod would give NaN.
            time_ = std::fmod(time_, clip.Length());
        } else {
            time_ = clip.Length();
            playing_ = false;
        }
    }
    Apply();
}

void AnimationDriver::Apply() {
    const AnimationKey key = clips_[current_].Sample(time_);
    owner().SetScale(key.scale);
    owner().SetAlpha(key.alpha);
}

}  // namespace hope
