// A group spawner: each time it is taken from the pool it spawns one enemy template at each of its points.
#pragma once

#include <cstdint>
#include <vector>

#include "field/FieldGameObject.h"

// Not an enemy itself: it is never counted and stays active after spawning.
class EnemyParent : public FieldGameObject {
    ENGINE_COMPONENT(EnemyParent)

    // Spawn points (children of the group); point i takes EnemyList[i].
    std::vector<engine::Ref<engine::Transform>> tsList;
    // Template slot.
    std::vector<std::int32_t> EnemyIdList;
    std::vector<engine::Ref<engine::GameObject>> EnemyList;

    void Set();

    // The enemies the last spawn made, with the use (pool count) each was on; one that died or came
    // back for another use no longer belongs to the group.
    struct Member {
        engine::Ref<FieldGameObject> enemy;
        std::int32_t use = 0;
    };
    const std::vector<Member>& Members() const { return members_; }

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    std::vector<Member> members_;
};
