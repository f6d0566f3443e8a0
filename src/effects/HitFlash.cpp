#include "effects/HitFlash.h"

#include "effects/FlashBudget.h"

namespace {

// `amount` of the way from `c` to white, its alpha kept.
engine::Color Whiten(engine::Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

void Collect(engine::GameObject& object, auto& add) {
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) add(*sprite);
    for (engine::Transform* child : object.GetTransform().Children()) {
        // Effects hung on an object (trails, rings) keep their own look.
        if (auto* sprite = child->GetGameObject().GetComponent<engine::SpriteRenderer>()) add(*sprite);
    }
}

}  // namespace

void HitFlash::Start(engine::GameObject& object) {
    FlashBudget& budget = FlashBudget::Of(object.GetWorld());
    const bool reduced = budget.Reduced();
    if (!budget.TryStart(reduced)) return;
    const float white = reduced ? FlashBudget::kDim : 1.0f;
    if (framesLeft_ == 0) {
        count_ = 0;
        auto add = [this](engine::SpriteRenderer& sprite) {
            if (count_ == kMaxSprites) return;
            saved_[count_++] = {&sprite, sprite.color, sprite.secondColor};
        };
        Collect(object, add);
        whiteAmount_ = -1;  // none made yet
    }
    if (whiteAmount_ != white) {
        for (std::size_t i = 0; i < count_; ++i) {
            saved_[i].white = Whiten(saved_[i].color, white);
            saved_[i].secondWhite = Whiten(saved_[i].secondColor, white);
        }
        whiteAmount_ = white;
    }
    for (std::size_t i = 0; i < count_; ++i) {
        if (engine::SpriteRenderer* sprite = saved_[i].sprite.Get()) {
            sprite->color = saved_[i].white;
            sprite->secondColor = saved_[i].secondWhite;
        }
    }
    framesLeft_ = reduced ? kReducedFrames : kFrames;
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
