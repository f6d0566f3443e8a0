/*
 * Swaps the colours of an object's sprites for whitened ones and later puts back the ones it
 * saved. Start asks the world's flash budget for leave, takes the sprites from found_ (refreshed
 * by Look when StillFor finds it stale), saves their colours and writes the white ones; Cancel
 * writes the saved colours back. framesLeft_ ties them together: at zero the sprites wear their
 * own colours, and only then does Start save them.
 */
#include "effects/HitFlash.h"

#include <algorithm>
#include <vector>

#include "effects/FlashBudget.h"

namespace {

// `amount` of the way from `c` to white, its alpha kept.
engine::Color Whiten(engine::Color c, float amount) {
    // Each channel covers a share of its distance to 1: 0.2 with amount 0.5 gives 0.2 + 0.8 * 0.5
    // = 0.6.
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

}  // namespace

bool HitFlash::Found::StillFor(const engine::GameObject& o) const {
    if (object.GetObject() != &o || version != o.ComponentsVersion()) return false;
    // Children are compared by position, so a changed order counts as a change too.
    const std::vector<engine::Transform*>& now = o.GetTransform().Children();
    if (now.size() != childCount) return false;
    for (std::size_t i = 0; i < childCount; ++i) {
        const engine::GameObject& child = now[i]->GetGameObject();
        if (children[i].GetObject() != &child || childVersions[i] != child.ComponentsVersion()) return false;
    }
    return true;
}

void HitFlash::Found::Look(const engine::GameObject& o) {
    count = 0;
    const auto add = [this](engine::SpriteRenderer* sprite) {
        if (sprite && count < kMaxSprites) sprites[count++] = sprite;
    };
    add(o.GetComponent<engine::SpriteRenderer>());
    const std::vector<engine::Transform*>& now = o.GetTransform().Children();
    // Effects hung on an object (trails, rings) keep their own look.
    for (const engine::Transform* child : now) add(child->GetGameObject().GetComponent<engine::SpriteRenderer>());
    // With three or more children the reference stays null, so StillFor fails its first test and
    // the next fresh flash looks again.
    object = engine::RefBase(now.size() <= kMaxKeptChildren ? &o : nullptr);
    version = o.ComponentsVersion();
    childCount = static_cast<std::uint8_t>(std::min(now.size(), kMaxKeptChildren));
    for (std::size_t i = 0; i < childCount; ++i) {
        const engine::GameObject& child = now[i]->GetGameObject();
        children[i] = engine::RefBase(&child);
        childVersions[i] = child.ComponentsVersion();
    }
}

void HitFlash::Start(engine::GameObject& object) {
    FlashBudget& budget = FlashBudget::Of(object.GetWorld());
    const bool reduced = budget.Reduced();
    if (!budget.TryStart(reduced)) return;
    const float white = reduced ? FlashBudget::kDim : 1.0f;
    // A restart in mid-flash skips this: the sprites are white then, and saving them would lose
    // their own colours.
    if (framesLeft_ == 0) {
        if (!found_.StillFor(object)) found_.Look(object);
        count_ = 0;
        for (std::size_t i = 0; i < found_.count; ++i) {
            if (engine::SpriteRenderer* sprite = found_.sprites[i].Get())
                saved_[count_++] = {sprite, sprite->color, sprite->secondColor};
        }
        whiteAmount_ = -1;  // none made yet
    }
    // On a restart this differs only if the reduced-motion answer has changed since; the new white
    // is made from the saved colours, not from those showing.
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
    // With nothing saved, a second Cancel writes no colours.
    count_ = 0;
    framesLeft_ = 0;
}
