#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Vector2;

namespace {

// The contacts of a step, however the broad phase finds them, are every pair of registered
// colliders on different objects, on layers that touch, whose shapes overlap.
struct Scene {
    const char* name;
    int colliders;
    // The field the colliders move over, from the origin.
    Vector2 field;
    // Colliders this far off, which spread the cells over a wide area.
    float outlierDistance;
    // Boxes as long as a field edge, far larger than the shapes of their layer.
    int edges;
    // Every so many objects go on a layer of their own that touches every other, too few for a grid.
    int fewEvery = 0;
    // Shapes on layer 3 are this much larger, so that they look up cells far smaller than themselves.
    float layer3Scale = 1;
};

class Dice {
public:
    float Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<float>((state_ * 0x2545F4914F6CDD1Dull) >> 40) * (1.0f / 16777216.0f);
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }

private:
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

TEST(PairsTest, ContactsAreExactlyTheOverlappingPairsTheMatrixAllows) {
    const std::vector<Scene> scenes = {
        {"a crowded field", 500, {3, 5}, 0, 0},
        {"a field with far-off colliders", 300, {4, 4}, 1e5f, 0},
        {"a field with long edges across it", 300, {4, 4}, 0, 3},
        {"a layer of a few colliders among crowded ones", 400, {3, 4}, 0, 2, 60},
        {"large and small colliders, some far off", 300, {4, 4}, 1e5f, 0, 0, 10},
        {"colliders at the far end of the float range", 300, {4, 4}, 1e30f, 0, 40},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        engine::HeadlessDriver driver;
        auto& physics = driver.GetWorld().Service<engine::PhysicsWorld>();
        Physics2D::IgnoreLayerCollision(1, 1);
        Physics2D::IgnoreLayerCollision(2, 3);
        Dice dice;
        std::vector<Collider2D*> colliders;
        std::vector<Vector2> velocities;
        for (int i = 0; i < scene.colliders; ++i) {
            // Every fifth object carries a second collider, which never reports its sibling.
            GameObject& go = i % 5 == 1 ? colliders.back()->GetGameObject() : GameObject::Create("c" + std::to_string(i));
            if (i % 5 != 1) {
                go.SetLayer(scene.fewEvery > 0 && i % scene.fewEvery == 0 ? 4 : static_cast<int>(dice.Next() * 4));
                Vector2 at{dice.Between(0, scene.field.x), dice.Between(0, scene.field.y)};
                if (scene.outlierDistance > 0 && i % 25 == 0) at = at + Vector2{scene.outlierDistance, -scene.outlierDistance};
                go.GetTransform().SetPosition(at);
                go.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, i % 3 == 0 ? dice.Between(0, 90) : 0));
            }
            const float scale = go.Layer() == 3 ? scene.layer3Scale : 1.0f;
            const float size = dice.Between(0.05f, 0.4f) * (i % 17 == 0 ? 6.0f : 1.0f) * scale;
            if (i % 2) {
                auto& circle = go.AddComponent<engine::CircleCollider2D>();
                circle.SetRadius(size / 2);
                circle.SetOffset({dice.Between(-0.1f, 0.1f), 0});
                colliders.push_back(&circle);
            } else {
                auto& box = go.AddComponent<engine::BoxCollider2D>();
                box.SetSize({size, dice.Between(0.05f, 0.4f) * scale});
                colliders.push_back(&box);
            }
            velocities.push_back({dice.Between(-0.05f, 0.05f), dice.Between(-0.05f, 0.05f)});
        }
        for (int e = 0; e < scene.edges; ++e) {
            GameObject& edge = GameObject::Create("edge" + std::to_string(e));
            edge.GetTransform().SetPosition({scene.field.x / 2, scene.field.y * static_cast<float>(e + 1) / 4});
            edge.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, e == 1 ? 90.0f : 0));
            edge.AddComponent<engine::BoxCollider2D>().SetSize({scene.field.x * 2, 0.1f});
            colliders.push_back(edge.GetComponent<engine::BoxCollider2D>());
            velocities.push_back({});
        }

        for (int step = 0; step < 8; ++step) {
            for (std::size_t i = 0; i < colliders.size(); ++i) {
                colliders[i]->GetTransform().Translate({velocities[i].x, velocities[i].y, 0});
                // Some leave and come back, so that ids are freed and taken again.
                if ((i + static_cast<std::size_t>(step)) % 11 == 0) colliders[i]->SetEnabled(!colliders[i]->Enabled());
            }
            physics.Step();
            std::size_t expected = 0, mismatches = 0;
            for (std::size_t i = 0; i < colliders.size(); ++i) {
                for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                    const Collider2D& a = *colliders[i];
                    const Collider2D& b = *colliders[j];
                    const bool touching = a.Enabled() && b.Enabled() && &a.GetGameObject() != &b.GetGameObject() &&
                                          !Physics2D::GetIgnoreLayerCollision(a.GetGameObject().Layer(),
                                                                              b.GetGameObject().Layer()) &&
                                          engine::Overlaps(a.WorldShape(), b.WorldShape());
                    expected += touching ? 1 : 0;
                    if (a.IsTouching(b) != touching && ++mismatches <= 5)
                        ADD_FAILURE() << "step " << step << ": " << a.Name() << " and " << b.Name() << " should "
                                      << (touching ? "" : "not ") << "touch";
                }
            }
            EXPECT_EQ(mismatches, 0u) << "step " << step;
            EXPECT_EQ(physics.ContactCount(), expected) << "step " << step;
            EXPECT_GT(expected, static_cast<std::size_t>(scene.colliders) / 10) << "the scene has contacts to find";
        }
    }
}

}  // namespace
