#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

// One key of an animation: at a time, a scale and an alpha for the animated object.
struct AnimationKey {
    float time = 0.0f;
    float scale = 1.0f;
    float alpha = 1.0f;
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationKey> keys;  // by time
    bool loop = false;

    float Length() const { return keys.empty() ? 0.0f : keys.back().time; }
    // Scale and alpha at a time, interpolated between keys.
    AnimationKey Sample(float time) const;
};

// Plays named clips on its object. A named trigger starts the clip bound to it; a
// trigger set while the driver is disabled waits until it is enabled again. Whenever its
// object comes back into the scene (shown again, or the driver enabled again), it starts
// over from its default clip, as a window that lights up plays its opening.
class AnimationDriver : public CopyableComponent<AnimationDriver> {
  public:
    void AddClip(AnimationClip clip);
    void BindTrigger(const std::string& trigger, const std::string& clipName);
    // The clip played when the driver starts and no trigger is pending.
    void SetDefaultClip(const std::string& clipName) { defaultClip_ = clipName; }

    void SetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const;
    void Play(const std::string& clipName);

    bool IsPlaying() const { return playing_; }

    void Start() override;
    void Update() override;
    bool IsAnimating() const override { return playing_; }

  private:
    void Apply();

    std::map<std::string, AnimationClip> clips_;
    std::map<std::string, std::string> triggers_;
    std::vector<std::string> pending_;
    std::string defaultClip_;
    std::string current_;
    float time_ = 0.0f;
    bool playing_ = false;
    std::uint64_t lastFrame_ = 0;
};

}  // namespace hope
