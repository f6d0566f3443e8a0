/*
 * Checks that the WorldShape of a box and of a circle matches, in every compared float's bit
 * pattern, a reference worked out from the transform's world getters. Each case builds a chain of
 * objects, puts both colliders on the deepest one and compares the results through Bits. The cases
 * dwell on signed zeros, infinities, NaN and overflow, where a different order of arithmetic shows
 * in the result.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Shape2D;
using engine::Vector2;
using engine::Vector3;

namespace {

// A collider's shape read the long way, through the transform's world getters.
Shape2D ThroughTransform(const engine::BoxCollider2D& box) {
    const engine::Transform& t = box.GetTransform();
    const Vector3 scale = t.LossyScale();
    const Vector3 turned = t.Rotation() * Vector3{1, 0, 0};
    Vector2 axis{turned.x, turned.y};
    const float length = axis.Length();
    // Dropping z can shorten the turned x axis, so it is normalised again; a length of 1e-6 or
    // less, or NaN, fails the comparison and gives the unturned axis.
    axis = length > 1e-6f ? axis / length : Vector2{1, 0};
    return Shape2D::Box(t.TransformPoint(Vector3(box.Offset())).XY(),
                        {box.Size().x * scale.x * 0.5f, box.Size().y * scale.y * 0.5f}, axis);
}

Shape2D ThroughTransform(const engine::CircleCollider2D& circle) {
    const engine::Transform& t = circle.GetTransform();
    // A circle stays a circle under uneven scale: the larger magnitude counts, so a scale of (-2,
    // 1) doubles the radius.
    const Vector3 scale = t.LossyScale();
    return Shape2D::Circle(t.TransformPoint(Vector3(circle.Offset())).XY(),
                           circle.Radius() * std::max(std::abs(scale.x), std::abs(scale.y)));
}

// Integers tell -0 from +0 and let a NaN equal another with the same bits; comparing the floats
// with == would do neither.
std::vector<std::uint32_t> Bits(const Shape2D& s) {
    std::vector<std::uint32_t> bits{static_cast<std::uint32_t>(s.kind)};
    for (float f : {s.center.x, s.center.y, s.axis.x, s.axis.y, s.halfExtents.x, s.halfExtents.y, s.radius, s.min.x,
                    s.min.y, s.max.x, s.max.y})
        bits.push_back(std::bit_cast<std::uint32_t>(f));
    return bits;
}

struct Level {
    Vector3 position;
    Vector3 scale{1, 1, 1};
    // Angle about z handed to Quaternion::Euler.
    float turn = 0;
};

struct Case {
    const char* name;
    // From the root down to the collider's object.
    std::vector<Level> levels;
    // Given to both colliders, in the object's local space.
    Vector2 offset;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Shapes are worked out by scaling and moving alone where nothing is turned; they must be the same,
// bit for bit (zeros' signs included), as through the transform's turns.
TEST(WorldShapeTest, ShapesAreTheSameBitsAsThroughTheTransform) {
    // Adds a parent without moving or scaling anything, yet it can still matter: -0 plus +0 is +0,
    // so a zero's sign may change on the way through it.
    const Level neutralRoot{};
    // Some values are chosen for their result: an offset of -0.5 on a position of 0.5 cancels to
    // zero, and 3e38 times a scale of 10 passes the largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {"a lone object", {{{1.5f, -2, 0}, {2, 0.5f, 1}}}, {0.1f, -0.3f}},
        {"a hit box under a moving object under a plain root",
         {neutralRoot, {{0.7f, 3.1f, 0}, {1.3f, 1.3f, 1}}, {{0, 0, 0}, {1, 1, 1}}},
         {0.02f, 0}},
        {"the offset cancels the position to zero", {neutralRoot, {{0.5f, -0.25f, 0}}}, {-0.5f, 0.25f}},
        {"everything at -0 under a root at +0", {neutralRoot, {{-0.0f, -0.0f, -0.0f}, {-1, -1, -1}}}, {-0.0f, 0}},
        {"a lone object at -0", {{{-0.0f, -0.0f, 0}}}, {0, -0.0f}},
        {"a root at -0 over zeros", {{{-0.0f, -0.0f, 0}}, {{-0.0f, 0, 0}, {-2, 1, 1}}}, {0, 0}},
        {"a moved, scaled root", {{{-4, 2.5f, 1}, {0.5f, -3, 2}}, {{1, 1, 0}, {2, 2, 1}}}, {0.125f, 0.5f}},
        {"negative and zero scales", {neutralRoot, {{0.3f, 0.3f, 0}, {-1.5f, 0, 0}}}, {0.2f, 0.2f}},
        {"a turned parent", {neutralRoot, {{1, 2, 0}, {1, 1, 1}, 30}, {{0.2f, 0, 0}}}, {0.1f, 0}},
        {"a turned object", {neutralRoot, {{1, 2, 0}, {1, 1, 1}, 90}}, {0.1f, 0.2f}},
        {"a step past the largest float", {neutralRoot, {{3e38f, 1, 0}, {10, 1, 1}}}, {3e38f, 0}},
        {"an infinite depth", {neutralRoot, {{1, 1, kInf}}}, {0, 0}},
        {"an infinite depth scale", {neutralRoot, {{1, 1, 0}, {1, 1, kInf}}}, {0, 0}},
        {"a scale that is not a number", {neutralRoot, {{1, 1, 0}, {kNaN, 1, 1}}}, {0, 0}},
        {"scales whose product passes the largest float", {{{0, 0, 0}, {1e30f, 1e30f, 1}}, {{0, 0, 0}, {1e30f, 1, 1}}},
         {0, 0}},
        {"a deep hierarchy",
         std::vector<Level>(12, Level{{0.25f, -0.5f, 0}, {1.1f, 0.9f, 1}}),
         {0.01f, 0.02f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the case's first GameObject::Create, and new for each case.
        engine::HeadlessDriver driver;
        engine::Transform* parent = nullptr;
        GameObject* object = nullptr;
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            object = &GameObject::Create("level" + std::to_string(i));
            engine::Transform& t = object->GetTransform();
            // Parenting comes first, so the local position and scale written below are the ones
            // that remain.
            if (parent) t.SetParent(parent, false);
            t.SetLocalPosition(c.levels[i].position);
            t.SetLocalScale(c.levels[i].scale);
            // An unturned level keeps the rotation it was created with instead of one computed
            // from angles.
            if (c.levels[i].turn != 0) t.SetLocalRotation(Quaternion::Euler(0, 0, c.levels[i].turn));
            parent = &t;
        }
        // The loop leaves object at the deepest level, so a case needs at least one level.
        auto& box = object->AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.34f, 0.2f});
        box.SetOffset(c.offset);
        auto& circle = object->AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(0.09f);
        circle.SetOffset(c.offset);
        EXPECT_EQ(Bits(box.WorldShape()), Bits(ThroughTransform(box))) << "box";
        EXPECT_EQ(Bits(circle.WorldShape()), Bits(ThroughTransform(circle))) << "circle";
    }
}

}  // namespace
