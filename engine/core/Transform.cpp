/*
 * Keeps a tree of transforms whose stored values are local, so world values are worked out through
 * the parent chain on each read. Each link is held twice, as the child's parent_ and an entry in
 * the parent's children_, and edits here must change both together. Re-parenting also updates the
 * object's active state and scene, then lets the world run enable or disable hooks.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// The world tears hierarchies down as a whole; a transform never unlinks itself here.
Transform::~Transform() = default;

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(Quaternion q) { localRotation_ = parent_ ? parent_->Rotation().Inverse() * q : q; }

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as its own child, which also stops SetParent from making it its own parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    GameObject& self = GetGameObject();
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("cannot parent \"" + self.Name() + "\" under its own descendant");
        return;
    }
    if (parent && parent->GetGameObject().IsTemplate() != self.IsTemplate()) {
        Log::Error("templates and scene objects cannot be parented to each other (\"" + self.Name() + "\")");
        return;
    }
    // Read before relinking, since all four depend on the old parent.
    const bool wasActive = self.ActiveInHierarchy();
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    self.RefreshActiveInHierarchy();
    if (!self.IsTemplate()) {
        World& world = self.GetWorld();
        // Without a parent the object joins the active scene, whichever scene it was in before.
        world.SetSceneRecursive(self, parent ? parent->GetGameObject().GetScene() : &world.ActiveScene());
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent of scale 2 gives local 3; a zero parent axis gives 0, so
        // that axis loses its scale.
        localScale_ = {DivideOrZero(worldScale.x, ps.x), DivideOrZero(worldScale.y, ps.y), DivideOrZero(worldScale.z, ps.z)};
    }
    // Hooks come last, so they see the final links, scene and placement.
    if (self.IsTemplate()) return;
    const bool isActive = self.ActiveInHierarchy();
    // Moving under an inactive parent disables as deactivation would, and the other way round.
    if (wasActive && !isActive) {
        self.GetWorld().BecameInactive(self);
    } else if (!wasActive && isActive) {
        self.GetWorld().BecameActive(self);
    }
}

// Takes the first match at each level and never backtracks to a namesake. An empty path returns
// this transform, and "a/" the same as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_)
            if (child->GetGameObject().Name() == name) { next = child; break; }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::Reflect(FieldVisitor& v) {
    Visit(v, "localPosition", localPosition_);
    Visit(v, "localRotation", localRotation_);
    Visit(v, "localScale", localScale_);
}

}  // namespace engine
