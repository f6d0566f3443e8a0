#include "field/FieldGameObject.h"

#include "core/ObjectPool.h"
#include "core/OstraMaker2D.h"

void FieldGameObject::wakeUp() {
    live = true;
    const std::int32_t id = GetGameObject().GetInstanceID();
    serialWriter_.Write(serial, id, poolCount);
    serialKey = std::uint64_t{static_cast<std::uint32_t>(id)} << 32 | static_cast<std::uint32_t>(poolCount);
    poolCount += 1;
}

void FieldGameObject::abandon() {
    live = false;
    ObjectPool::instance().ReleaseGameObject(GetGameObject());
}

void FieldGameObject::ReportVacancyTo(ObjectPool& pool, ObjectPool::Vacancy& vacancy, std::size_t index) {
    pool_ = &pool;
    vacancy_ = &vacancy;
    poolIndex_ = index;
}

void FieldGameObject::OnDisable() {
    // The list lives as long as its pool. A part disabled on its own cannot report its object's
    // going any more: its list goes back to being searched whole.
    if (!vacancy_ || !pool_) return;
    if (Enabled()) vacancy_->Freed(poolIndex_);
    else vacancy_->tracked = false;
}

void FieldGameObject::OnDestroy() {
    // Removed from an object that stays: the same.
    if (vacancy_ && pool_ && !GetGameObject().IsDestroyPending()) vacancy_->tracked = false;
}

void FieldGameObject::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, live);
    ENGINE_FIELD(v, serial);
    ENGINE_FIELD(v, poolCount);
    ENGINE_FIELD(v, initFlag);
    ENGINE_FIELD(v, defaultScale);
}
