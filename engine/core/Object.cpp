/*
 * Gives each Object a slot in the handle table and an id while it is constructed, and frees the
 * slot when it is destroyed. Freed slot indices are reused, last freed first, before the table
 * grows.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct SlotTable {
    std::vector<std::uint32_t> free;
    int nextId = 1;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() { RefBase::Acquire(*this); }
Object::Object(const Object&) : Object() {}
Object::~Object() { RefBase::Release(*this); }

void RefBase::Acquire(Object& object) {
    SlotTable& t = Table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = &object;
    object.slot_ = index;
    object.generation_ = slots_[index].generation;
    object.id_ = t.nextId++;
}

void RefBase::Release(Object& object) {
    SlotTable& t = Table();
    Slot& slot = slots_[object.slot_];
    slot.object = nullptr;
    // Outdates existing handles before the slot can be reused: one made at generation 1 no longer
    // matches 2, even once a new object sits there.
    ++slot.generation;
    t.free.push_back(object.slot_);
}

std::size_t RefBase::SlotCount() { return slots_.size(); }

}  // namespace engine
