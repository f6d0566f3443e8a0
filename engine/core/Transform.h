// Position, rotation and scale of a game object, local to its parent, and the parent-child hierarchy.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
    ENGINE_COMPONENT(Transform)

    Transform() = default;
    // A copied transform keeps its local values but no hierarchy; the copier rebuilds that.
    Transform(const Transform& other)
        : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}
    ~Transform() override;

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    // The world-space getters are read many times a frame by every moving object; they stay inline.
    Vector3 Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
    Quaternion Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }
    // World scale, ignoring any skew that rotated parents would add.
    Vector3 LossyScale() const { return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_; }
    void SetPosition(Vector3 p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }

    // Through this transform and then each parent's in turn.
    Vector3 TransformPoint(Vector3 local) const {
        Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
        for (const Transform* t = parent_; t; t = t->parent_)
            p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
        return p;
    }
    // Through each parent's inverse from the root down, then this one's.
    Vector3 InverseTransformPoint(Vector3 world) const {
        Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
        p = localRotation_.Inverse() * (p - localPosition_);
        return {DivideOrZero(p.x, localScale_.x), DivideOrZero(p.y, localScale_.y), DivideOrZero(p.z, localScale_.z)};
    }

    Transform* Parent() const { return parent_; }
    Transform& Root();
    // Re-parents; with worldPositionStays the object keeps its world position, rotation and scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_[static_cast<std::size_t>(index)]; }
    const std::vector<Transform*>& Children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    void Reflect(FieldVisitor& v) override;

private:
    friend class GameObject;
    friend class World;
    // A zero scale maps every point to 0 on its axis.
    static float DivideOrZero(float a, float b) { return b == 0 ? 0.0f : a / b; }

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
