#include "platform/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Scene.h"

namespace hope {

float ParticleEffect::Spread(float base, float spread) {
    if (spread == 0.0f) return base;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return base + spread * unit(random_);
}

void ParticleEffect::Emit(int count) {
    const auto& s = settings_;
    count = std::min(count, kMaxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = {Spread(0.0f, s.area.x * 0.5f), Spread(0.0f, s.area.y * 0.5f)};
        const float angle = Spread(s.direction, s.spread) * std::numbers::pi_v<float> / 180.0f;
        const float speed = std::max(0.0f, Spread(s.speed, s.speedSpread));
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.life = std::max(0.05f, Spread(s.lifetime, s.lifetimeSpread));
        p.rotation = Spread(s.rotation, s.rotationSpread);
        particles_.push_back(p);
    }
}

void ParticleEffect::Start() {
    // Copies of one template must not rain in step, yet a run must look the same each time:
    // the count is the scene's own, so neither earlier scenes of the process nor games
    // played side by side on other threads change it.
    random_.seed(12345u + 7919u * scene().CountEffectStarted());
}

void ParticleEffect::Simulate(float seconds) {
    // Calm, every particle lives its life at a slower pace (the same path, taken slowly)
    // and fewer are born: what an effect is and when it starts stay as they are.
    const float pace = calm_ ? kCalmPace : 1.0f;
    const float share = calm_ ? kCalmShare : 1.0f;
    if (!burstDone_) {
        burstDone_ = true;
        Emit(static_cast<int>(std::ceil(static_cast<float>(settings_.burst) * share)));
    }
    const float lived = seconds * pace;
    for (Particle& p : particles_) {
        p.age += lived;
        p.velocity = p.velocity + settings_.gravity * lived;
        p.position = p.position + p.velocity * lived;
        p.rotation += settings_.spin * lived;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (looping_) {
        // Settings come checked from content, but a rate no screen can show must not
        // become a count no int can hold.
        const float rate = settings_.rate * share;
        const float due = rate * seconds;
        if (std::isfinite(due) && due > 0.0f) {
            carry_ = std::min(carry_ + due, static_cast<float>(kMaxParticles));
        }
        const int count = static_cast<int>(carry_);
        carry_ -= static_cast<float>(count);
        // A long step (a hitch, or time passed at once) emits no more than the effect
        // could ever have alive together.
        const float longest = (settings_.lifetime + std::abs(settings_.lifetimeSpread)) / pace;
        const int most = static_cast<int>(std::ceil(rate * std::max(longest, 0.05f)));
        Emit(std::min(count, most));
    }
}

void ParticleEffect::Update() {
    // Particles are only ever drawn.
    if (scene().Unseen()) return;
    calm_ = scene().ReducedMotion();
    const bool before = Alive();
    Simulate(static_cast<float>(DeltaTime()));
    if (before || Alive()) Touch();
}

}  // namespace hope
