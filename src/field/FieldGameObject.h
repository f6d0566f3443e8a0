// Base of every pooled field object (shots, enemies, explosions, bombs): liveness and the identity of each use.
#pragma once

#include <cstdint>
#include <string>

#include "core/ObjectPool.h"
#include "core/OstraMaker2D.h"
#include "engine/core/GameObject.h"

class FieldGameObject : public engine::Component {
    ENGINE_COMPONENT(FieldGameObject)

    // True between wakeUp and abandon.
    bool live = false;
    // "<object id>_color_<use>": piercing shots remember targets by it, so a reused object is a new target.
    std::string serial;
    // The same identity as one number (object id above, use below), which hit lists compare;
    // set with `serial` and never 0 once woken.
    std::uint64_t serialKey = 0;
    // Times this object has been woken; only grows.
    std::int32_t poolCount = 0;
    // Guards init in the enable handlers; nothing sets it, so init runs on every enable.
    bool initFlag = false;
    engine::Vector3 defaultScale{};

    virtual void wakeUp();
    // Marks the object dead and hands it back to the scene's pool (which deactivates it).
    virtual void abandon();

    // Set by the pool that made this object: from then on the part tells the pool's list when its
    // object goes inactive, so that the pool need not look through the objects in use.
    void ReportVacancyTo(ObjectPool& pool, ObjectPool::Vacancy& vacancy, std::size_t index);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // A kind that overrides these calls them too.
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ostra::Utility::OstraMaker2D::SerialWriter serialWriter_;
    engine::Ref<ObjectPool> pool_;
    ObjectPool::Vacancy* vacancy_ = nullptr;
    std::size_t poolIndex_ = 0;
};
