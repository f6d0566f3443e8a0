/*
 * Checks the conversion between local and world placement, and what reparenting does to each of
 * them. A bare world is enough here, since the positions are read straight after they are set and
 * no frame is stepped. The expected values are small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares each component on its own with a small tolerance, as turning by 90 degrees in floating
// point does not give exact zeros.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldAndLocalThroughARotatedScaledParent) {
    engine::World world;
    GameObject& parent = GameObject::Create("p");
    parent.GetTransform().SetPosition({1, 2, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("c");
    // With false the child keeps its local values, so its world placement may change.
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // Local (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then moved
    // by (1, 2, 0) to (1, 4, 0).
    ExpectNear(child.GetTransform().Position(), {1, 4, 0});
    EXPECT_NEAR(child.GetTransform().Rotation().EulerZ(), 90, 1e-3f);
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});

    child.GetTransform().SetPosition({3, 2, 0});
    // The same path backwards: (3, 2, 0) less the parent's position is (2, 0, 0), turned back it
    // is (0, -2, 0), and halved it is (0, -1, 0).
    ExpectNear(child.GetTransform().LocalPosition(), {0, -1, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({1, 4, 0}), {1, 0, 0});
}

TEST(TransformTest, ReparentingKeepsWorldPlacementUnlessAsked) {
    engine::World world;
    GameObject& parent = GameObject::Create("p");
    parent.GetTransform().SetPosition({5, 0, 0});
    GameObject& child = GameObject::Create("c");
    child.GetTransform().SetPosition({1, 1, 0});
    child.GetTransform().SetParent(&parent.GetTransform());
    ExpectNear(child.GetTransform().Position(), {1, 1, 0});
    // The world position stays, so the local one takes up the difference: 1 - 5 = -4.
    ExpectNear(child.GetTransform().LocalPosition(), {-4, 1, 0});
    // Detached with false, the local (-4, 1, 0) is kept and now counts as the world position.
    child.GetTransform().SetParent(nullptr, false);
    ExpectNear(child.GetTransform().Position(), {-4, 1, 0});
    // A parent cannot go under its own child.
    child.GetTransform().SetParent(&parent.GetTransform());
    // This would close a loop in the hierarchy; the call is refused and the parent stays a root.
    parent.GetTransform().SetParent(&child.GetTransform());
    EXPECT_EQ(parent.GetTransform().Parent(), nullptr);
}

}  // namespace
