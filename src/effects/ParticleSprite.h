// The game's own particle pictures (hearts, snowflakes, leaves ...), drawn in code once per world, and the component that gives one to a particle system.
#pragma once

#include <array>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"

// White shapes on transparency, tinted by each particle's colour.
enum class EffectPicture {
    Glow,
    Sparkle,
    Heart,
    Snowflake,
    Leaf,
    Pinwheel,
    Pumpkin,
    Bat,
    Moon,
    Bubble,
    Shard,
};

template <>
struct engine::EnumTraits<EffectPicture> {
    static const EnumInfo& Info();
};

// Draws each picture the first time it is asked for, into the world's texture store.
class EffectPictures final : public engine::WorldService {
public:
    static constexpr int kSize = 64;
    static constexpr int kCount = static_cast<int>(EffectPicture::Shard) + 1;

    static EffectPictures& Of(engine::World& world) { return world.Service<EffectPictures>(); }
    explicit EffectPictures(engine::World& world) : world_(world) {}
    engine::Sprite& Get(EffectPicture picture);
    // How much of the picture covers the point (x, y) of its square, both -1 to 1 with y up: 0 to 1.
    static float Coverage(EffectPicture picture, float x, float y);

private:
    engine::World& world_;
    std::array<std::unique_ptr<engine::Sprite>, kCount> sprites_;
};

// Sets the particle system on its object to draw `picture` instead of its shape.
class ParticleSprite : public engine::Component {
    ENGINE_COMPONENT(ParticleSprite)

    EffectPicture picture = EffectPicture::Glow;

    void Reflect(engine::FieldVisitor& v) override { ENGINE_FIELD(v, picture); }

protected:
    void Awake() override;
};
