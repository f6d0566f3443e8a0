#include "effects/HitFlash.h"

namespace {

engine::Color White(engine::Color c) { return {1, 1, 1, c.a}; }

void Collect(engine::GameObject& object, auto& add) {
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) add(*sprite);
    for (engine::Transform* child : object.GetTransform().Children()) {
        // Effects hung on an object (trails, rings) keep their own look.
        if (auto* sprite = child->GetGameObject().GetComponent<engine::SpriteRenderer>()) add(*sprite);
    }
}

}  // namespace

void HitFlash::Start(engine::GameObject& object) {
    if (framesLeft_ == 0) {
        count_ = 0;
        auto add = [this](engine::SpriteRenderer& sprite) {
            if (count_ == kMaxSprites) return;
            saved_[count_++] = {&sprite, sprite.color, sprite.secondColor};
        };
        Collect(object, add);
    }
    for (std::size_t i = 0; i < count_; ++i) {
        if (engine::SpriteRenderer* sprite = saved_[i].sprite.Get()) {
            sprite->color = White(saved_[i].color);
            sprite->secondColor = White(saved_[i].secondColor);
        }
    }
    framesLeft_ = kFrames;
}

void HitFlash::Step() {
    if (framesLeft_ > 0 && --framesLeft_ == 0) Cancel();
}

void HitFlash::Cancel() {
    for (std::size_t i = 0; i < count_; ++i) {
        if (engine::SpriteRenderer* sprite = saved_[i].sprite.Get()) {
            sprite->color = saved_[i].color;
            sprite->secondColor = saved_[i].secondColor;
        }
    }
    count_ = 0;
    framesLeft_ = 0;
}
