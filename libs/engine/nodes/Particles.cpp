/*
 * Spawns, moves, ages and draws short-lived particles in the emitter's own space. Going on stage
 * registers a frame timer; it drives `advance`, which has `emit` add the particles that are due,
 * then moves and ages the list and drops the expired ones. `draw` changes no particle: it rebuilds
 * the vertex and index lists from what `advance` left behind. It counts on each particle having
 * some life left, since the fade divides by that life.
 */
#include "engine/nodes/Particles.h"

#include <numbers>

#include <SDL.h>

#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Timers.h"

namespace engine {
namespace {

constexpr char kTimer[] = "particles";
constexpr char kGlow[] = "engine:particle glow";

/// A soft white dot, brighter in the middle, made once.
Texture* glow() {
    // The cache entry is what later calls find, and what the returned raw pointer relies on once
    // the local reference is gone.
    if (Texture* made = textureCache().textureForKey(kGlow)) return made;
    constexpr int kSize = 32;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kSize; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kSize; ++x) {
            // Distance is measured from the pixel's centre, as a share of the radius. Pixel (16,
            // 16) gives about 0.044, so alpha is 255 * 0.956 * 0.956, or 232; the corners lie
            // beyond 1 and clamp to clear.
            const float d = std::hypot(x + 0.5f - kSize / 2.f, y + 0.5f - kSize / 2.f) / (kSize / 2.f);
            const float a = std::clamp(1 - d, 0.f, 1.f);
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 255;
            row[4 * x + 3] = static_cast<uint8_t>(255 * a * a);
        }
    }
    auto texture = make<Texture>(surface);
    textureCache().addTexture(kGlow, texture);
    return texture;
}

}  // namespace

// At a steady frame rate neither limit is reached: stars live at most 1 s at 40 a second, petals
// at most 4 s at 8 a second, about 32. Four vertices and six indices are reserved for each
// particle, so drawing need not grow the lists.
ParticleEmitter::ParticleEmitter(Preset preset)
    : mPreset(preset), mLimit(preset == Preset::Stars ? 60 : 40), mRate(preset == Preset::Stars ? 40 : 8) {
    mParticles.reserve(mLimit);
    mVertices.reserve(4 * mLimit);
    mIndices.reserve(6 * mLimit);
}

// A negative total becomes a limit of 0, and a life of 0 or less gives rate 0 instead of a
// division by zero. The defaults give 200 / 3, about 67 flakes a second.
ParticleEmitter::ParticleEmitter(const Snow& snow)
    : mPreset(Preset::Snow),
      mSnow(snow),
      mLimit(static_cast<size_t>(std::max(snow.total, 0))),
      mRate(snow.life > 0 ? static_cast<float>(snow.total) / snow.life : 0) {
    mParticles.reserve(mLimit);
    mVertices.reserve(4 * mLimit);
    mIndices.reserve(6 * mLimit);
}

void ParticleEmitter::onStageChanged() {
    if (!isOnStage()) return;
    timers().everyFrame(kTimer, [this](float seconds) { advance(seconds); });
}

void ParticleEmitter::emit() {
    // Zeroed first, so age and angle start at 0 and stars, which set no position, all start at the
    // emitter's origin.
    Particle particle{};
    if (mPreset == Preset::Stars) {
        const float angle = randomFloat(0, 2 * std::numbers::pi_v<float>);
        const float speed = randomFloat(40, 120);
        particle.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        particle.life = randomFloat(0.4f, 1.0f);
        particle.size = randomFloat(6, 14);
        particle.spin = randomFloat(-180, 180);
        particle.color = randomInt(0, 2) ? Color{255, 215, 90} : Color{255, 250, 230};
    } else if (mPreset == Preset::Snow) {
        const auto around = [](float mean, float variance) { return randomFloat(mean - variance, mean + variance); };
        // Straight down, give or take five degrees.
        const float angle = around(-90, 5) * std::numbers::pi_v<float> / 180;
        particle.position = {around(0, mSnow.spread), 0};
        // Speed stops at 0, so a variance larger than the mean cannot send a flake upwards.
        particle.velocity =
            Vec2{std::cos(angle), std::sin(angle)} * std::max(0.f, around(mSnow.speed, mSnow.speedVariance));
        // Kept above 0 because `draw` divides by it.
        particle.life = std::max(0.01f, around(mSnow.life, mSnow.lifeVariance));
        particle.size = randomFloat(6, 12);
        particle.spin = randomFloat(-45, 45);
        const auto channel = [&](int i) {
            // Clamped before the cast, since a share pushed past 1 would wrap round in a byte.
            const float share = around(mSnow.startColor[i], mSnow.startColorVariance[i]);
            return static_cast<uint8_t>(std::lround(255 * std::clamp(share, 0.f, 1.f)));
        };
        particle.color = Color{channel(0), channel(1), channel(2), channel(3)};
    } else {
        particle.position = {randomFloat(-60, 60), randomFloat(-10, 10)};
        particle.velocity = {randomFloat(-15, 15), randomFloat(-45, -25)};
        particle.life = randomFloat(2.5f, 4.0f);
        particle.size = randomFloat(8, 16);
        particle.spin = randomFloat(-90, 90);
        particle.color = randomInt(0, 1) ? Color{250, 170, 190} : Color{255, 210, 220};
    }
    mParticles.push_back(particle);
}

void ParticleEmitter::advance(float seconds) {
    mElapsed += seconds;
    if (isActive()) {
        // The fraction carries over between frames. At 8 a second and 60 frames a second each
        // frame adds 0.133, so the eighth frame emits one and keeps 0.067.
        mOwed += mRate * seconds;
        for (; mOwed >= 1; mOwed -= 1) {
            // When the list is full the debt is still paid off, so no burst follows once room
            // appears.
            if (mParticles.size() < mLimit) emit();
        }
    }
    for (auto& particle : mParticles) {
        particle.age += seconds;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        if (mPreset == Preset::Flower) particle.velocity.x += std::sin(particle.age * 3) * 10 * seconds;
        if (mPreset == Preset::Snow) particle.velocity += mSnow.gravity * seconds;
    }
    std::erase_if(mParticles, [](const Particle& particle) { return particle.age >= particle.life; });
    // Kept last, as leaving the parent may release this emitter.
    if (!isActive() && mParticles.empty() && mAutoRemove) removeFromParent();
}

void ParticleEmitter::draw(Renderer& renderer, const DrawState& state) {
    if (mParticles.empty()) return;
    Texture* texture = mTexture ? mTexture.get() : glow();
    mVertices.clear();
    mIndices.clear();
    for (const auto& particle : mParticles) {
        // Runs from 1 at birth towards 0: age 1 of life 4 leaves 0.75, so alpha 255 is drawn as
        // 191 at full opacity.
        const float left = 1 - particle.age / particle.life;
        const float radians = particle.angle * std::numbers::pi_v<float> / 180;
        // Half-size axes of the turned square. At 90 degrees `across` points down and `up` points
        // right, so positive spin is clockwise.
        const Vec2 across = Vec2{std::cos(radians), -std::sin(radians)} * (particle.size / 2);
        const Vec2 up = Vec2{std::sin(radians), std::cos(radians)} * (particle.size / 2);
        Color color = particle.color;
        color.a = static_cast<uint8_t>(std::lround(particle.color.a * left * state.opacity));
        const int first = static_cast<int>(mVertices.size());
        const Vec2 p = particle.position;
        mVertices.push_back({state.toWorld.apply(p - across - up), color, {0, 1}});
        mVertices.push_back({state.toWorld.apply(p + across - up), color, {1, 1}});
        mVertices.push_back({state.toWorld.apply(p + across + up), color, {1, 0}});
        mVertices.push_back({state.toWorld.apply(p - across + up), color, {0, 0}});
        mIndices.insert(mIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    renderer.drawTriangles(texture, mVertices, mIndices, mPreset == Preset::Stars ? Blend::Additive : Blend::Normal);
}

}  // namespace engine
