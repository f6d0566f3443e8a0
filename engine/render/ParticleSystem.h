// A particle emitter component: bursts and a steady rate, motion under gravity and drag, size and colour over each particle's life, in a fixed-capacity flat buffer that play never grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ParticleRegistry;

// Local: particles live in the object's space and move, turn and scale with it after they start.
// World: they start at the object's position and axes, then keep to the world.
enum class ParticleSpace { Local, World };

enum class ParticleShape { Circle, Square, Diamond, Triangle, Ring, Star };

template <>
struct EnumTraits<ParticleSpace> {
    static const EnumInfo& Info();
};
template <>
struct EnumTraits<ParticleShape> {
    static const EnumInfo& Info();
};

// A value drawn uniformly between min and max for each particle; equal ends give a constant.
struct ParticleRange {
    float min = 0;
    float max = 0;
    void Reflect(FieldVisitor& v) {
        ENGINE_FIELD(v, min);
        ENGINE_FIELD(v, max);
    }
};

// `count` particles at `time` seconds into each cycle of the system, `cycles` times, `interval` seconds apart.
struct ParticleBurst {
    float time = 0;
    std::int32_t count = 10;
    std::int32_t cycles = 1;
    float interval = 0;
    void Reflect(FieldVisitor& v) {
        ENGINE_FIELD(v, time);
        ENGINE_FIELD(v, count);
        ENGINE_FIELD(v, cycles);
        ENGINE_FIELD(v, interval);
    }
};

// Keys over a particle's life: `time` runs from 0 (born) to 1 (gone); values between keys are linear.
struct ParticleColorKey {
    float time = 0;
    Color color;
    void Reflect(FieldVisitor& v) {
        ENGINE_FIELD(v, time);
        ENGINE_FIELD(v, color);
    }
};
struct ParticleSizeKey {
    float time = 0;
    float value = 1;
    void Reflect(FieldVisitor& v) {
        ENGINE_FIELD(v, time);
        ENGINE_FIELD(v, value);
    }
};

// One live particle. Position and velocity are in the system's space (see ParticleSpace).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    // Seconds since it started, and the seconds it lives.
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    // Degrees about the view axis, and degrees per second.
    float rotation = 0;
    float angularVelocity = 0;
};

// The live particles of a system in blocks of four: a block holds its four particles' values field
// by field, so that a step works on four particles at a time from one place. Room is made only by
// Reserve, never by adding a particle.
class ParticleBuffer {
public:
    enum Field : std::size_t {
        kPositionX,
        kPositionY,
        kPositionZ,
        kVelocityX,
        kVelocityY,
        kVelocityZ,
        kAge,
        kLifetime,
        kStartSize,
        kRotation,
        kAngularVelocity,
        kFieldCount
    };
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kBlockFloats = kFieldCount * kLanes;

    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return capacity_; }
    bool Empty() const { return size_ == 0; }
    void Clear() { size_ = 0; }
    // Room for `count` particles, keeping those there are; allocates only to grow.
    void Reserve(std::size_t count);
    // Within the room reserved.
    void Add(const Particle& p);
    Particle Get(std::size_t i) const {
        Particle p;
        p.position = {At(kPositionX, i), At(kPositionY, i), At(kPositionZ, i)};
        p.velocity = {At(kVelocityX, i), At(kVelocityY, i), At(kVelocityZ, i)};
        p.age = At(kAge, i);
        p.lifetime = At(kLifetime, i);
        p.startSize = At(kStartSize, i);
        p.rotation = At(kRotation, i);
        p.angularVelocity = At(kAngularVelocity, i);
        return p;
    }
    // The particle at `from` takes the place of the one at `to`.
    void Move(std::size_t from, std::size_t to);
    // Drops the particles from `count` on.
    void Shorten(std::size_t count) { size_ = count < size_ ? count : size_; }
    // The block of particles 4b to 4b + 3; a field's four values start kLanes times the field in.
    float* Block(std::size_t b) { return data_.get() + b * kBlockFloats; }
    float& At(Field f, std::size_t i) { return data_[Index(f, i)]; }
    float At(Field f, std::size_t i) const { return data_[Index(f, i)]; }
    // Scratch room for one number per particle, which a step uses to note those that ran out.
    std::uint32_t* Marks() { return marks_.get(); }

private:
    static std::size_t Index(Field f, std::size_t i) { return i / kLanes * kBlockFloats + f * kLanes + i % kLanes; }

    std::unique_ptr<float[]> data_;
    std::unique_ptr<std::uint32_t[]> marks_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// The live particles in their order, each put together from the buffer's fields as it is read.
class ParticleView {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Particle;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Particle;
        Iterator() = default;
        Iterator(const ParticleBuffer* buffer, std::size_t i) : buffer_(buffer), i_(i) {}
        Particle operator*() const { return buffer_->Get(i_); }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++i_;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }

    private:
        const ParticleBuffer* buffer_ = nullptr;
        std::size_t i_ = 0;
    };

    explicit ParticleView(const ParticleBuffer& buffer) : buffer_(&buffer) {}
    std::size_t size() const { return buffer_->Size(); }
    bool empty() const { return buffer_->Empty(); }
    Particle operator[](std::size_t i) const { return buffer_->Get(i); }
    Iterator begin() const { return {buffer_, 0}; }
    Iterator end() const { return {buffer_, buffer_->Size()}; }

private:
    const ParticleBuffer* buffer_;
};

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)

    // Seconds of one emission cycle; a looping system starts the next cycle at once.
    float duration = 1;
    bool looping = false;
    // Plays from the start each time the component is enabled on an active object.
    bool playOnEnable = true;
    // 0 takes each play's seed from the engine's Random; any other value gives every play the same pattern.
    std::int32_t seed = 0;
    // The most particles alive at once, reserved when the component wakes; more are dropped while it is full.
    std::int32_t maxParticles = 200;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    // Real time, so the effect runs on while the game is paused.
    bool useUnscaledTime = false;

    // Particles per second while emitting, and bursts at set times of each cycle.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    // Seconds.
    ParticleRange startLifetime{1, 1};
    // World units per second along the start direction.
    ParticleRange startSpeed{2, 2};
    // Width of a particle in world units; in local space, times the object's scale.
    ParticleRange startSize{0.2f, 0.2f};
    // Degrees, and degrees per second.
    ParticleRange startRotation{0, 0};
    ParticleRange angularVelocity{0, 0};
    // Particles leave along `direction` (the object's own axes), turned by up to `coneAngle` degrees
    // either way: 0 is a beam, 180 every direction.
    Vector2 direction{0, 1};
    float coneAngle = 25;
    // Particles start at a random point of a disc of this radius around the object's origin.
    float shapeRadius = 0;

    // The start colour times the colour over life; no keys keep the start colour.
    Color startColor;
    std::vector<ParticleColorKey> colorOverLife;
    // The start size times the size over life; no keys keep the start size.
    std::vector<ParticleSizeKey> sizeOverLife;

    // World units per second squared, in world axes.
    Vector2 gravity{0, 0};
    // How fast velocity decays, per second: v' = gravity - drag * v, solved exactly each step.
    float drag = 0;

    ParticleShape shape = ParticleShape::Circle;
    // Drawn instead of the shape when set, tinted by the particle's colour.
    Ref<Sprite> sprite;

    // Starts emitting from the beginning of a cycle; live particles stay. Nothing when already emitting.
    void Play();
    // Stops emitting; live particles run out their lives.
    void Stop();
    // Removes every live particle; emission goes on as before.
    void Clear();
    // Adds up to `count` particles at once, whether or not the system emits; returns how many fitted.
    // Nothing while the component is not active and enabled.
    int Emit(int count);

    bool IsEmitting() const { return run_.emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return run_.emitting || !run_.particles.Empty(); }
    int ParticleCount() const { return static_cast<int>(run_.particles.Size()); }
    int Capacity() const { return static_cast<int>(run_.particles.Capacity()); }
    ParticleView Particles() const { return ParticleView(run_.particles); }
    // Seconds into the current cycle.
    float CycleTime() const { return run_.time; }

    // A particle's size in world units and its colour at its current age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    // Where a particle is in the world now.
    Vector3 WorldPosition(const Particle& p) const;

    // Advances the live particles and the emission by `deltaTime` seconds; the particles phase calls it.
    void Step(float deltaTime);
    // Every particle faces the camera: a flat shape or sprite around its projected centre.
    void Draw(const WorldView& view, DrawList& out) const override;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ParticleRegistry;

    // A small generator of our own, seeded from the engine's Random at each play, so the number of
    // particles an effect throws never shifts the game's own random sequence.
    struct Rng {
        static constexpr std::uint64_t kStep = 0x9e3779b97f4a7c15ull;
        std::uint64_t state = 0;
        float Value();
        // Moves on past `count` numbers without working them out.
        void Skip(std::uint64_t count) { state += count * kStep; }
        // Equal finite ends leave a zero span, and a zero times any number drawn (one in [0, 1)) is
        // that same zero: the number is then only passed over.
        float Range(float min, float max) {
            const float span = max - min;
            if (span == 0) {
                Skip(1);
                return min + span * 0.0f;
            }
            return min + span * Value();
        }
        float Range(const ParticleRange& r) { return Range(r.min, r.max); }
    };

    // A particle's age as a fraction of its life, and its size (times `scale`, SizeScale's figure)
    // and colour at that point.
    static float LifeOf(const Particle& p);
    float SizeScale() const;
    float SizeAt(const Particle& p, float life, float scale) const;
    Color ColorAt(float life) const;

    void Reserve();
    void Reseed();
    void Simulate(float deltaTime);
    void EmitOver(float deltaTime);
    void Spawn(int count);
    // The angle of `direction` (straight up when it is zero), in radians.
    float AimAngle();
    // How many more particles fit: the capacity, or less when maxParticles was lowered since.
    std::size_t Room() const;

    // The state of a play; a copied component (or a copy made with the copy constructor) starts without it.
    struct Runtime {
        ParticleBuffer particles;
        Rng rng;
        bool seeded = false;
        float time = 0;
        // Fractional particles the rate owes to the next step.
        float rateDebt = 0;
        bool emitting = false;
        // The drag's factors for a step of `dt` seconds (see Simulate), worked out again when the
        // drag or the step's length changes.
        bool dragKnown = false;
        float drag = 0, dt = 0, decay = 1, travel = 0;
        // The direction AimAngle last worked out, and its angle.
        bool aimKnown = false;
        Vector2 aimedAt;
        float aimAngle = 0;
        ParticleRegistry* registry = nullptr;
        std::size_t registryIndex = 0;
        // In the registry's list of systems to step.
        bool awake = false;
        std::size_t awakeIndex = 0;

        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
    };
    Runtime run_;
};

}  // namespace engine
