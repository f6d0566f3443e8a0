#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"

using engine::Component;
using engine::ComponentCast;
using engine::GameObject;

namespace {

// An interface a component carries beside Component, so the component sits past its start.
struct Marked {
    virtual ~Marked() = default;
    int mark = 7;
};

class Shape : public Component {
    ENGINE_COMPONENT(Shape)
};
class Circle : public Shape {
    ENGINE_COMPONENT(Circle)
};
class Ring : public Circle {
    ENGINE_COMPONENT(Ring)
};
class MarkedShape : public Marked, public Shape {
    ENGINE_COMPONENT(MarkedShape)
};
class Other : public Component {
    ENGINE_COMPONENT(Other)
};

template <int N>
class Plain : public Component {
    ENGINE_COMPONENT(Plain)
};
template <int N>
class Carrying : public Marked, public Component {
    ENGINE_COMPONENT(Carrying)
};

template <int... N>
void AddMany(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<Plain<N>>()), ...);
    (out.push_back(std::make_unique<Carrying<N>>()), ...);
}

// Every answer, asked twice (the first cast of a type and a remembered one), is dynamic_cast's.
template <class T>
void ExpectSameAsDynamicCast(const std::vector<std::unique_ptr<Component>>& components, const char* target) {
    for (int round = 0; round < 2; ++round)
        for (const auto& c : components) {
            const Component* constC = c.get();
            EXPECT_EQ(ComponentCast<T>(c.get()), dynamic_cast<T*>(c.get()))
                << target << " from " << c->TypeName() << ", round " << round;
            EXPECT_EQ(ComponentCast<const T>(constC), dynamic_cast<const T*>(constC))
                << target << " from const " << c->TypeName() << ", round " << round;
        }
}

TEST(ComponentCastTest, AnswersAsDynamicCastForBasesInterfacesAndMoreTypesThanItRemembers) {
    std::vector<std::unique_ptr<Component>> components;
    components.push_back(std::make_unique<Shape>());
    components.push_back(std::make_unique<Circle>());
    components.push_back(std::make_unique<Ring>());
    components.push_back(std::make_unique<MarkedShape>());
    components.push_back(std::make_unique<Other>());
    // Far more component types than a target keeps answers for: the search wraps and then gives up
    // remembering, and must stay right throughout.
    AddMany(components, std::make_integer_sequence<int, 100>{});
    components.push_back(std::make_unique<Ring>());
    components.push_back(std::make_unique<MarkedShape>());

    ExpectSameAsDynamicCast<Shape>(components, "Shape");
    ExpectSameAsDynamicCast<Circle>(components, "Circle");
    ExpectSameAsDynamicCast<Ring>(components, "Ring");
    ExpectSameAsDynamicCast<MarkedShape>(components, "MarkedShape");
    ExpectSameAsDynamicCast<Marked>(components, "Marked");
    ExpectSameAsDynamicCast<Plain<3>>(components, "Plain<3>");
    ExpectSameAsDynamicCast<Carrying<99>>(components, "Carrying<99>");

    // The interface found through the cast is the object's own, not a shifted neighbour.
    auto* marked = ComponentCast<Marked>(components[3].get());
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->mark, 7);
    EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCastTest, GetComponentFindsTheFirstLiveOneOfATypeOrItsDerivedTypes) {
    engine::HeadlessDriver driver;
    GameObject& go = GameObject::Create("holder");
    auto& other = go.AddComponent<Other>();
    auto& circle = go.AddComponent<Circle>();
    auto& ring = go.AddComponent<Ring>();
    auto& marked = go.AddComponent<MarkedShape>();

    EXPECT_EQ(go.GetComponent<Other>(), &other);
    EXPECT_EQ(go.GetComponent<Shape>(), &circle);
    EXPECT_EQ(go.GetComponent<Circle>(), &circle);
    EXPECT_EQ(go.GetComponent<Ring>(), &ring);
    EXPECT_EQ(go.GetComponent<Marked>(), static_cast<Marked*>(&marked));
    EXPECT_EQ(circle.GetComponent<MarkedShape>(), &marked);

    // A component waiting for the end of the frame to go is no longer found.
    engine::Destroy(&circle);
    EXPECT_EQ(go.GetComponent<Shape>(), &ring);
    EXPECT_EQ(go.GetComponent<Circle>(), &ring);
    std::vector<Shape*> shapes;
    go.GetComponents(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{&ring, &marked}));
    engine::Destroy(&ring);
    EXPECT_EQ(go.GetComponent<Circle>(), nullptr);
    EXPECT_EQ(go.GetComponent<Shape>(), &marked);
}

}  // namespace
