#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A simple emitter of short-lived glowing points, in one of two looks. It emits while on stage, counts its time in
/// frames of the director, and draws its particles in its own space around its position.
class ParticleEmitter : public Node {
public:
    enum class Preset {
        Stars,   // a burst of gold and white sparks that spread out and fade
        Flower,  // pink petals that drift down, turning
    };

    explicit ParticleEmitter(Preset preset);

    Preset preset() const { return mPreset; }
    /// How long it emits, in seconds; below 0 for ever. It removes itself once done and its particles are gone if
    /// asked.
    void setDuration(float seconds) { mDuration = seconds; }
    void setAutoRemoveOnFinish(bool remove) { mAutoRemove = remove; }
    /// Particles a second.
    void setEmissionRate(float rate) { mRate = rate; }
    void setTexture(Texture* texture) { mTexture = texture; }
    void stopSystem() { mDuration = 0; }

    size_t particleCount() const { return mParticles.size(); }
    bool isActive() const { return mDuration < 0 || mElapsed < mDuration; }

protected:
    void onStageChanged() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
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

    void advance(float seconds);
    void emit();

    Preset mPreset;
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
