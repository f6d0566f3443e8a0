#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleRegistry.h"
#include "engine/render/TextureStore.h"

namespace engine {
namespace {

// A cycle shorter than this would make a looping system spin through many cycles in one frame.
constexpr float kMinDuration = 0.01f;
// Reserving more than this is a typing slip in a data file, not an effect.
constexpr std::int32_t kMaxCapacity = 100000;
// The inner corners of a star, as a fraction of its points' radius.
constexpr float kStarInner = 0.45f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Keys stay in time order for lookup; insertion sort keeps equal times in file order and allocates nothing.
template <class Key>
void SortByTime(std::vector<Key>& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i)
        for (std::size_t j = i; j > 0 && keys[j].time < keys[j - 1].time; --j) std::swap(keys[j], keys[j - 1]);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// The piecewise-linear value of time-ordered keys at `t`, held flat before the first and after the last.
template <class Key, class Value, class Get>
Value Evaluate(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t < b.time) {
            const float span = b.time - a.time;
            return Lerp(get(a), get(b), span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return get(keys.back());
}

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

#if defined(__GNUC__)
// Four floats worked on at once, lane by lane as the scalar operations would be.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));
Lanes Load(const float* at) {
    Lanes v;
    std::memcpy(&v, at, sizeof v);
    return v;
}
void Store(float* at, Lanes v) { std::memcpy(at, &v, sizeof v); }
// Bit k set where lane k of a comparison holds.
unsigned LaneBits(LaneMask m) {
#if defined(__SSE__)
    return static_cast<unsigned>(_mm_movemask_ps(std::bit_cast<__m128>(m)));
#else
    return (m[0] != 0) | (m[1] != 0) << 1 | (m[2] != 0) << 2 | (m[3] != 0) << 3;
#endif
}
#endif

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool IsMinusZero(float v) { return v == 0 && std::signbit(v); }

// Whether TransformPoint gives Position for a zero vector whatever the signs of its zeros: a finite
// scale and turn keep the vector zero, and a zero added to a finite coordinate other than -0 leaves it.
bool ZeroOffsetKeepsPosition(const Transform& t) {
    const Vector3 position = t.LocalPosition();
    return Finite(position) && !IsMinusZero(position.x) && !IsMinusZero(position.y) && !IsMinusZero(position.z) &&
           Finite(t.LocalScale()) && Finite(t.LocalRotation());
}

// Whether turning `v` by the plain identity gives `v` to the bit: it adds only zeros to each coordinate,
// which leave a finite one other than zero as it is, and +0 as +0 (a zero's sign could change).
bool KeptByIdentity(Vector3 v) {
    return v.x != 0 && v.y != 0 && std::isfinite(v.x) && std::isfinite(v.y) && std::bit_cast<std::uint32_t>(v.z) == 0;
}

// Rotation, from a walk up the hierarchy when every turn in it is the plain identity (so is their product).
Quaternion WorldRotation(const Transform& t) {
    for (const Transform* at = &t; at; at = at->Parent())
        if (!at->LocalRotation().IsPlainIdentity()) return t.Rotation();
    return {};
}

// Position. Under parents turned by the plain identity alone the local positions are only scaled and
// added up the hierarchy: turning a finite point by the identity changes nothing but the signs of its
// zeros, which the root's position drops unless a coordinate of it is -0.
Vector3 WorldOrigin(const Transform& t) {
    Vector3 point = t.LocalPosition();
    const Transform* root = &t;
    for (const Transform* at = t.Parent(); at; at = at->Parent()) {
        if (!at->LocalRotation().IsPlainIdentity()) return t.Position();
        point = Vector3::Scale(at->LocalScale(), point) + at->LocalPosition();
        root = at;
    }
    const Vector3 rootPosition = root->LocalPosition();
    if (root == &t) return point;
    if (IsMinusZero(rootPosition.x) || IsMinusZero(rootPosition.y) || IsMinusZero(rootPosition.z) || !Finite(point))
        return t.Position();
    return point;
}

// The larger of the object's scales in its plane.
float PlanarScale(const Transform& t) {
    const Vector3 s = t.LossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace

const EnumInfo& EnumTraits<ParticleSpace>::Info() {
    static constexpr EnumValue values[] = {{"Local", 0}, {"World", 1}};
    static const EnumInfo info{"ParticleSpace", values};
    return info;
}

const EnumInfo& EnumTraits<ParticleShape>::Info() {
    static constexpr EnumValue values[] = {{"Circle", 0},   {"Square", 1}, {"Diamond", 2},
                                           {"Triangle", 3}, {"Ring", 4},   {"Star", 5}};
    static const EnumInfo info{"ParticleShape", values};
    return info;
}

float ParticleSystem::Rng::Value() {
    // splitmix64: any state, zero included, gives a full-period stream.
    std::uint64_t z = (state += kStep);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 24 bits, which a float holds exactly: [0, 1).
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

void ParticleBuffer::Reserve(std::size_t count) {
    if (count <= capacity_) return;
    const std::size_t blocks = (count + kLanes - 1) / kLanes;
    auto data = std::make_unique<float[]>(blocks * kBlockFloats);
    std::copy_n(data_.get(), (size_ + kLanes - 1) / kLanes * kBlockFloats, data.get());
    data_ = std::move(data);
    marks_ = std::make_unique<std::uint32_t[]>(count);
    capacity_ = count;
}

void ParticleBuffer::Add(const Particle& p) {
    const float values[kFieldCount] = {p.position.x, p.position.y, p.position.z,  p.velocity.x,
                                       p.velocity.y, p.velocity.z, p.age,         p.lifetime,
                                       p.startSize,  p.rotation,   p.angularVelocity};
    for (std::size_t f = 0; f < kFieldCount; ++f) At(static_cast<Field>(f), size_) = values[f];
    ++size_;
}

void ParticleBuffer::Move(std::size_t from, std::size_t to) {
    for (std::size_t f = 0; f < kFieldCount; ++f) At(static_cast<Field>(f), to) = At(static_cast<Field>(f), from);
}

void ParticleSystem::Awake() {
    if (maxParticles < 0 || maxParticles > kMaxCapacity) {
        Log::Warning("ParticleSystem on \"" + Name() + "\": maxParticles " + std::to_string(maxParticles) +
                     " is outside 0 to " + std::to_string(kMaxCapacity) + "; clamped");
        maxParticles = std::clamp(maxParticles, 0, kMaxCapacity);
    }
    SortByTime(colorOverLife);
    SortByTime(sizeOverLife);
    Reserve();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    ParticleRegistry::Of(GetWorld()).Add(*this);
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    if (run_.registry) run_.registry->Remove(*this);
    run_.emitting = false;
    Clear();
}

void ParticleSystem::OnDestroy() {
    Renderer::OnDestroy();
    if (run_.registry) run_.registry->Remove(*this);
}

void ParticleSystem::Reserve() {
    const auto wanted = static_cast<std::size_t>(std::clamp(maxParticles, 0, kMaxCapacity));
    run_.particles.Reserve(wanted);
}

void ParticleSystem::Reseed() {
    run_.rng.state = seed != 0 ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) : Random::NextUInt();
    run_.seeded = true;
}

void ParticleSystem::Play() {
    if (run_.emitting) return;
    // A capacity raised since load is reserved here, at a play, never in a step.
    Reserve();
    Reseed();
    run_.time = 0;
    run_.rateDebt = 0;
    run_.emitting = true;
    if (run_.registry) run_.registry->Wake(*this);
}

void ParticleSystem::Stop() { run_.emitting = false; }

void ParticleSystem::Clear() { run_.particles.Clear(); }

int ParticleSystem::Emit(int count) {
    if (!IsActiveAndEnabled()) return 0;
    const std::size_t before = run_.particles.Size();
    Spawn(count);
    if (run_.registry && !run_.particles.Empty()) run_.registry->Wake(*this);
    return static_cast<int>(run_.particles.Size() - before);
}

void ParticleSystem::Step(float deltaTime) {
    if (!(deltaTime > 0)) return;
    if (!run_.particles.Empty()) Simulate(deltaTime);
    // New particles start at the end of the step, so a burst is drawn where it was thrown.
    if (run_.emitting) EmitOver(deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    Vector3 g{gravity.x, gravity.y, 0};
    if (simulationSpace == ParticleSpace::Local) g = GetTransform().Rotation().Inverse() * g;
    const float k = std::max(drag, 0.0f);
    // v' = g - k v over one step, solved exactly, so motion does not depend on the frame rate:
    // v(t) = g/k + (v0 - g/k) e^(-kt) and x(t) = x0 + (g/k) t + (v0 - g/k) (1 - e^(-kt)) / k.
    // Both are x += v * travel + drift and v = v * decay + pull, with per-step constants; without
    // drag, travel is dt, decay 1, drift g dt^2 / 2 and pull g dt.
    if (!run_.dragKnown || !SameBits(run_.drag, k) || !SameBits(run_.dt, dt)) {
        run_.decay = k > 0 ? std::exp(-k * dt) : 1.0f;
        run_.travel = k > 0 ? -std::expm1(-k * dt) / k : dt;
        run_.drag = k;
        run_.dt = dt;
        run_.dragKnown = true;
    }
    const float decay = run_.decay, travel = run_.travel;
    const Vector3 terminal = k > 0 ? g / k : Vector3{};
    const Vector3 drift = k > 0 ? terminal * (dt - travel) : g * (0.5f * dt * dt);
    const Vector3 pull = k > 0 ? terminal * (1 - decay) : g * dt;
    // Every particle is stepped, a block of four at a time while four are left, and those that run
    // out are noted by their place; the stepped values of those are then dropped.
    using B = ParticleBuffer;
    B& particles = run_.particles;
    const std::size_t n = particles.Size();
    std::uint32_t* const ranOut = particles.Marks();
    std::size_t ranOutCount = 0;
    std::size_t i = 0;
    float* block = particles.Block(0);
#if defined(__GNUC__)
    // Each lane is worked out as the scalar sums below would be.
    for (; i + B::kLanes <= n; i += B::kLanes, block += B::kBlockFloats) {
        const auto field = [block](B::Field f) { return block + f * B::kLanes; };
        const Lanes x = Load(field(B::kPositionX)), y = Load(field(B::kPositionY)), z = Load(field(B::kPositionZ));
        const Lanes vx = Load(field(B::kVelocityX)), vy = Load(field(B::kVelocityY)), vz = Load(field(B::kVelocityZ));
        const Lanes age = Load(field(B::kAge)) + dt;
        const Lanes rotation = Load(field(B::kRotation)) + Load(field(B::kAngularVelocity)) * dt;
        const unsigned out = LaneBits(age >= Load(field(B::kLifetime)));
        Store(field(B::kPositionX), x + (vx * travel + drift.x));
        Store(field(B::kPositionY), y + (vy * travel + drift.y));
        Store(field(B::kPositionZ), z + (vz * travel + drift.z));
        Store(field(B::kVelocityX), vx * decay + pull.x);
        Store(field(B::kVelocityY), vy * decay + pull.y);
        Store(field(B::kVelocityZ), vz * decay + pull.z);
        Store(field(B::kAge), age);
        Store(field(B::kRotation), rotation);
        for (unsigned bits = out; bits != 0; bits &= bits - 1)
            ranOut[ranOutCount++] = static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(std::countr_zero(bits));
    }
#endif
    // The rest one by one, within the block reached.
    for (std::size_t lane = i % B::kLanes; i < n; ++i, ++lane) {
        if (lane == B::kLanes) {
            block += B::kBlockFloats;
            lane = 0;
        }
        const auto value = [block, lane](B::Field f) -> float& { return block[f * B::kLanes + lane]; };
        const float age = value(B::kAge) + dt;
        if (age >= value(B::kLifetime)) ranOut[ranOutCount++] = static_cast<std::uint32_t>(i);
        const auto step = [&](B::Field position, B::Field velocity, float driftOf, float pullOf) {
            const float v = value(velocity);
            value(position) += v * travel + driftOf;
            value(velocity) = v * decay + pullOf;
        };
        step(B::kPositionX, B::kVelocityX, drift.x, pull.x);
        step(B::kPositionY, B::kVelocityY, drift.y, pull.y);
        step(B::kPositionZ, B::kVelocityZ, drift.z, pull.z);
        value(B::kAge) = age;
        value(B::kRotation) += value(B::kAngularVelocity) * dt;
    }
    // A particle that ran out takes the place of the last one that did not, the order a walk of one
    // particle at a time leaves: it moves the last into a run-out place and looks at that one next.
    std::size_t end = n;
    for (std::size_t k = 0; k < ranOutCount; ++k) {
        const std::size_t place = ranOut[k];
        if (place >= end) break;
        while (--end > place && particles.At(B::kAge, end) >= particles.At(B::kLifetime, end)) {
        }
        if (end > place) particles.Move(end, place);
    }
    particles.Shorten(end);
}

void ParticleSystem::EmitOver(float dt) {
    const float cycle = std::max(duration, kMinDuration);
    float remaining = dt;
    while (remaining > 0 && run_.emitting) {
        const float start = run_.time;
        const float end = std::min(start + remaining, cycle);
        if (!(end > start)) break;

        // Without a rate the debt stays below one, so nothing would come of it.
        if (rateOverTime > 0) {
            run_.rateDebt += rateOverTime * (end - start);
            const float whole = std::floor(run_.rateDebt);
            run_.rateDebt -= whole;
            Spawn(static_cast<int>(std::min(whole, static_cast<float>(kMaxCapacity))));
        }

        // Each burst cycle fires in the one step whose span [start, end) holds its time.
        for (const ParticleBurst& b : bursts) {
            const bool repeats = b.cycles > 1 && b.interval > 0;
            const std::int32_t cycles = repeats ? b.cycles : 1;
            const auto at = [&](std::int32_t k) { return b.time + static_cast<float>(k) * b.interval; };
            std::int32_t k = 0;
            if (repeats && start > b.time)
                k = static_cast<std::int32_t>(std::clamp(std::floor((start - b.time) / b.interval), 0.0f,
                                                         static_cast<float>(cycles)));
            while (k > 0 && at(k - 1) >= start) --k;
            while (k < cycles && at(k) < start) ++k;
            for (; k < cycles && at(k) < end && Room() > 0; ++k) Spawn(b.count);
        }

        remaining -= end - start;
        run_.time = end;
        if (run_.time >= cycle) {
            if (looping) run_.time = 0;
            else run_.emitting = false;
        }
    }
}

float ParticleSystem::AimAngle() {
    // The direction seldom changes; its angle is worked out again when it does.
    if (!run_.aimKnown || !SameBits(direction.x, run_.aimedAt.x) || !SameBits(direction.y, run_.aimedAt.y)) {
        const Vector2 aim = direction.x != 0 || direction.y != 0 ? direction : Vector2{0, 1};
        run_.aimAngle = std::atan2(aim.y, aim.x);
        run_.aimedAt = direction;
        run_.aimKnown = true;
    }
    return run_.aimAngle;
}

std::size_t ParticleSystem::Room() const {
    const ParticleBuffer& particles = run_.particles;
    const std::size_t limit = std::min(particles.Capacity(), static_cast<std::size_t>(std::max(maxParticles, 0)));
    return limit > particles.Size() ? limit - particles.Size() : 0;
}

void ParticleSystem::Spawn(int count) {
    auto& particles = run_.particles;
    // Full means full: the particles that do not fit are dropped, never reallocated for.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), Room());
    if (n == 0) return;
    // Emit before any play draws its seed now.
    if (!run_.seeded) Reseed();
    const Transform& t = GetTransform();
    const float aimAngle = AimAngle();
    const float cone = std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad;
    const bool world = simulationSpace == ParticleSpace::World;
    const Quaternion rotation = world ? WorldRotation(t) : Quaternion{};
    // A disc of no radius offsets a particle by a zero vector, its zeros signed as the cosine and sine
    // come out; in the world that mostly lands on the object's position, and the offset's two numbers
    // are then only passed over.
    const bool atOrigin = world && shapeRadius == 0 && ZeroOffsetKeepsPosition(t);
    const Vector3 origin = atOrigin ? WorldOrigin(t) : Vector3{};
    const bool unturned = world && rotation.IsPlainIdentity();
    Rng& rng = run_.rng;
    for (std::size_t i = 0; i < n; ++i) {
        Particle p;
        p.lifetime = rng.Range(startLifetime);
        const float speed = rng.Range(startSpeed);
        p.startSize = rng.Range(startSize);
        p.rotation = rng.Range(startRotation);
        p.angularVelocity = rng.Range(angularVelocity);
        const float angle = aimAngle + rng.Range(-cone, cone);
        if (atOrigin) {
            rng.Skip(2);
            if (!(p.lifetime > 0)) continue;
            p.position = origin;
        } else {
            // Uniform over the disc's area.
            const float r = shapeRadius * std::sqrt(rng.Value());
            const float around = rng.Range(0.0f, 2 * kPi);
            if (!(p.lifetime > 0)) continue;
            const Vector3 offset{r * std::cos(around), r * std::sin(around), 0};
            p.position = world ? t.TransformPoint(offset) : offset;
        }
        const Vector3 velocity = Vector3{std::cos(angle), std::sin(angle), 0} * speed;
        p.velocity = !world || (unturned && KeptByIdentity(velocity)) ? velocity : rotation * velocity;
        particles.Add(p);
    }
}

float ParticleSystem::SizeOf(const Particle& p) const { return SizeAt(p, LifeOf(p), SizeScale()); }

Color ParticleSystem::ColorOf(const Particle& p) const { return ColorAt(LifeOf(p)); }

float ParticleSystem::LifeOf(const Particle& p) { return p.lifetime > 0 ? p.age / p.lifetime : 1.0f; }

float ParticleSystem::SizeScale() const {
    return simulationSpace == ParticleSpace::Local ? PlanarScale(GetTransform()) : 1.0f;
}

float ParticleSystem::SizeAt(const Particle& p, float life, float scale) const {
    // A world system's scale is 1, which leaves the size as it is.
    return p.startSize * Evaluate(sizeOverLife, life, 1.0f, [](const ParticleSizeKey& k) { return k.value; }) * scale;
}

Color ParticleSystem::ColorAt(float life) const {
    return Multiply(startColor,
                    Evaluate(colorOverLife, life, Color{}, [](const ParticleColorKey& k) { return k.color; }));
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::Local ? GetTransform().TransformPoint(p.position) : p.position;
}

void ParticleSystem::Draw(const WorldView& view, DrawList& out) const {
    if (run_.particles.Empty()) return;
    const Camera& camera = view.camera;
    // The shapes but the star are the store's anti-aliased white shapes, so a system is one batch of quads.
    TextureId texture = kNoTexture;
    UvRect uv;
    if (const Sprite* picture = sprite.Get()) {
        texture = view.textures.Resolve(*picture);
        if (texture == kNoTexture) return;
        uv = view.textures.UvOf(*picture, texture);
    } else if (shape != ParticleShape::Star) {
        static constexpr SpriteShape kShapes[] = {SpriteShape::Circle, SpriteShape::Square, SpriteShape::Diamond,
                                                  SpriteShape::Triangle, SpriteShape::Ring};
        texture = view.textures.Shape(kShapes[static_cast<int>(shape)]);
    }
    const Vector3 right = camera.GetTransform().Rotation() * Vector3{1, 0, 0};
    const bool local = simulationSpace == ParticleSpace::Local;
    const float turn = local ? GetTransform().Rotation().EulerZ() : 0.0f;
    // The object's scale and clip planes are the same for every particle; read them once.
    const float scale = SizeScale();
    const float nearClip = camera.nearClipPlane, farClip = camera.farClipPlane;
    // Quads go straight into the list, with room for every particle; stars are added one by one.
    const bool quads = texture != kNoTexture;
    const std::size_t count = run_.particles.Size();
    Vertex2D* const first = quads ? out.BeginTriangles(6 * count, texture) : nullptr;
    Vertex2D* next = first;
    for (std::size_t i = 0; i < count; ++i) {
        const Particle p = run_.particles.Get(i);
        const float life = LifeOf(p);
        const Color color = ColorAt(life);
        const float size = SizeAt(p, life, scale);
        if (color.a <= 0 || size <= 0) continue;
        const Vector3 world = WorldPosition(p);
        const Vector3 screen = view.ScreenPoint(world);
        if (screen.z < nearClip || screen.z > farClip) continue;
        const Vector2 c = screen.XY();
        const float radius = (view.Project(world + right * (size * 0.5f)) - c).Length();
        if (radius < 0.05f) continue;
        const float angle = (p.rotation + turn) * kDeg2Rad;
        // Unit axes of the particle on the screen, a radius long. Most particles never turn, and
        // the cosine and sine of a zero angle (of either sign) are 1 and that zero.
        const Vector2 turned = angle == 0 ? Vector2{1, angle} : Vector2{std::cos(angle), std::sin(angle)};
        const Vector2 ax = turned * radius;
        const Vector2 ay{-ax.y, ax.x};
        if (quads) {
            next = DrawList::WriteQuad(next, {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay}, color, uv);
            continue;
        }
        // Five points, the first straight up, fanned from the centre: outer and inner corners take turns.
        std::array<Vertex2D, 30> star;
        const auto corner = [&](int i) {
            const float a = kPi / 2 + kPi * static_cast<float>(i) / 5;
            const float r = i % 2 ? kStarInner : 1.0f;
            return c + ax * (r * std::cos(a)) + ay * (r * std::sin(a));
        };
        for (int i = 0; i < 10; ++i) {
            star[static_cast<std::size_t>(3 * i)] = {c, color, {}};
            star[static_cast<std::size_t>(3 * i + 1)] = {corner(i), color, {}};
            star[static_cast<std::size_t>(3 * i + 2)] = {corner(i + 1), color, {}};
        }
        out.AddTriangles(star);
    }
    if (quads) out.EndTriangles(static_cast<std::size_t>(next - first));
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    ENGINE_FIELD(v, duration);
    ENGINE_FIELD(v, looping);
    ENGINE_FIELD(v, playOnEnable);
    ENGINE_FIELD(v, seed);
    ENGINE_FIELD(v, maxParticles);
    ENGINE_FIELD(v, simulationSpace);
    ENGINE_FIELD(v, useUnscaledTime);
    ENGINE_FIELD(v, rateOverTime);
    ENGINE_FIELD(v, bursts);
    ENGINE_FIELD(v, startLifetime);
    ENGINE_FIELD(v, startSpeed);
    ENGINE_FIELD(v, startSize);
    ENGINE_FIELD(v, startRotation);
    ENGINE_FIELD(v, angularVelocity);
    ENGINE_FIELD(v, direction);
    ENGINE_FIELD(v, coneAngle);
    ENGINE_FIELD(v, shapeRadius);
    ENGINE_FIELD(v, startColor);
    ENGINE_FIELD(v, colorOverLife);
    ENGINE_FIELD(v, sizeOverLife);
    ENGINE_FIELD(v, gravity);
    ENGINE_FIELD(v, drag);
    ENGINE_FIELD(v, shape);
    ENGINE_FIELD(v, sortingOrder);
}

}  // namespace engine
