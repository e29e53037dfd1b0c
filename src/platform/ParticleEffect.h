#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/Colour.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "platform/SceneComponent.h"

namespace hope {

// How an effect emits: authored data.
struct ParticleSettings {
    float rate = 20.0f;     // particles per second while looping
    int burst = 0;          // particles emitted at once when the effect starts
    float lifetime = 2.0f;  // seconds
    float lifetimeSpread = 0.0f;
    float speed = 100.0f;  // logical units per second
    float speedSpread = 0.0f;
    float direction = 90.0f;   // degrees: 0 right, 90 down
    float spread = 30.0f;      // degrees either side of the direction
    Vec2 gravity{0.0f, 0.0f};  // units per second squared
    Vec2 area{0.0f, 0.0f};     // emission box around the object's centre
    float startSize = 16.0f;
    float endSize = 16.0f;
    Colour startColour = Colour::White();
    Colour endColour = {1, 1, 1, 0};
    float spin = 0.0f;              // degrees per second
    float rotation = 0.0f;          // degrees at birth: a streak laid along its fall
    float rotationSpread = 180.0f;  // either side of the rotation; any way up by default
    Picture picture;                // empty: a soft round dot
};

struct Particle {
    Vec2 position;  // relative to the effect's centre
    Vec2 velocity;
    float age = 0.0f;
    float life = 1.0f;
    float rotation = 0.0f;

    float Progress() const { return life > 0.0f ? age / life : 1.0f; }
};

// A particle effect of our own. While looping it emits; once the looping flag is cleared
// it emits no more and the living particles finish their lives. It draws nothing itself:
// the front end draws Particles() at the object's place.
class ParticleEffect : public CopyableComponent<ParticleEffect> {
  public:
    // No effect keeps more alive at once: what the checker allows, and a phone can draw.
    static constexpr int kMaxParticles = 4000;
    // With calm motion asked for: the pace particles live at, and the share of them born.
    static constexpr float kCalmPace = 0.45f;
    static constexpr float kCalmShare = 0.35f;

    ParticleEffect() = default;
    explicit ParticleEffect(ParticleSettings settings) : settings_(std::move(settings)) {}

    const ParticleSettings& Settings() const { return settings_; }
    void SetSettings(ParticleSettings settings) { settings_ = std::move(settings); }

    bool Looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }

    const std::vector<Particle>& Particles() const { return particles_; }
    bool Alive() const { return looping_ || !particles_.empty(); }

    // Advances the particles by a time step; Update() calls it with the frame time, calm
    // when the scene is shown with calm motion.
    void Simulate(float seconds);
    bool Calm() const { return calm_; }
    void SetCalm(bool calm) { calm_ = calm; }

    void Start() override;
    void Update() override;
    bool IsAnimating() const override { return Alive(); }

  private:
    void Emit(int count);
    float Spread(float base, float spread);

    ParticleSettings settings_;
    bool looping_ = true;
    bool burstDone_ = false;
    bool calm_ = false;
    float carry_ = 0.0f;
    std::vector<Particle> particles_;
    // Its own generator: effects must not move the game's random sequence.
    std::minstd_rand random_{12345u};
};

}  // namespace hope
