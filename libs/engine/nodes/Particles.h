#pragma once

#include <array>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A simple emitter of short-lived glowing points, in one of three looks. It emits while on stage, counts its time in
/// frames of the director, and draws its particles in its own space around its position.
class ParticleEmitter : public Node {
public:
    enum class Preset {
        Stars,   // a burst of gold and white sparks that spread out and fade
        Flower,  // pink petals that drift down, turning
        Snow,    // flakes that fall from a line across the top, as `Snow` says
    };

    /// The snow look: each value lies within its variance either side of its mean. Colours are shares of 1.
    struct Snow {
        float life = 3;
        float lifeVariance = 1;
        float speed = 130;
        float speedVariance = 30;
        /// Points a second, each second.
        Vec2 gravity;
        std::array<float, 4> startColor{1, 1, 1, 1};
        std::array<float, 4> startColorVariance{0, 0, 0, 0};
        /// At most this many at once; it emits total / life a second.
        int total = 200;
        /// Half the width of the line the flakes start on.
        float spread = 160;
    };

    /// One particle, for tests that look at what was emitted.
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float life;
        float age;
        float size;
        float spin;
        float angle;
        Color color;
    };

    explicit ParticleEmitter(Preset preset);
    explicit ParticleEmitter(const Snow& snow);

    Preset preset() const { return mPreset; }
    /// How long it emits, in seconds; below 0 for ever. It removes itself once done and its particles are gone if
    /// asked.
    void setDuration(float seconds) { mDuration = seconds; }
    void setAutoRemoveOnFinish(bool remove) { mAutoRemove = remove; }
    /// Particles a second.
    void setEmissionRate(float rate) { mRate = rate; }
    /// At most this many at once.
    void setTotalParticles(size_t total) {
        mLimit = total;
        mParticles.reserve(mLimit);
        mVertices.reserve(4 * mLimit);
        mIndices.reserve(6 * mLimit);
    }
    size_t totalParticles() const { return mLimit; }
    void setTexture(Texture* texture) { mTexture = texture; }
    void stopSystem() { mDuration = 0; }

    size_t particleCount() const { return mParticles.size(); }
    const std::vector<Particle>& particles() const { return mParticles; }
    float emissionRate() const { return mRate; }
    bool isActive() const { return mDuration < 0 || mElapsed < mDuration; }

protected:
    void onStageChanged() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void advance(float seconds);
    void emit();

    Preset mPreset;
    Snow mSnow;
    Ref<Texture> mTexture;
    std::vector<Particle> mParticles;
    std::vector<Vertex> mVertices;
    std::vector<int> mIndices;
    size_t mLimit;
    float mRate;
    float mDuration = -1;
    float mElapsed = 0;
    float mOwed = 0;
    bool mAutoRemove = false;
};

}  // namespace engine
