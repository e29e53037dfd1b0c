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
    if (!burstDone_) {
        burstDone_ = true;
        Emit(settings_.burst);
    }
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity = p.velocity + settings_.gravity * seconds;
        p.position = p.position + p.velocity * seconds;
        p.rotation += settings_.spin * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (looping_) {
        // Settings come checked from content, but a rate no screen can show must not
        // become a count no int can hold.
        const float due = settings_.rate * seconds;
        if (std::isfinite(due) && due > 0.0f) {
            carry_ = std::min(carry_ + due, static_cast<float>(kMaxParticles));
        }
        const int count = static_cast<int>(carry_);
        carry_ -= static_cast<float>(count);
        // A long step (a hitch, or time passed at once) emits no more than the effect
        // could ever have alive together.
        const float longest = settings_.lifetime + std::abs(settings_.lifetimeSpread);
        const int most = static_cast<int>(std::ceil(settings_.rate * std::max(longest, 0.05f)));
        Emit(std::min(count, most));
    }
}

void ParticleEffect::Update() {
    // Particles are only ever drawn.
    if (scene().Unseen()) return;
    const bool before = Alive();
    Simulate(static_cast<float>(DeltaTime()));
    if (before || Alive()) Touch();
}

}  // namespace hope
