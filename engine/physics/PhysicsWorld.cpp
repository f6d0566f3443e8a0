#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint64_t kLowHalf = 0xffffffffu;
// A proxy spanning more grid cells than this (a field edge, a long line) is tested against every
// other proxy instead, so it cannot flood the grid.
constexpr float kMaxCellsPerProxy = 64;
// Extents above this multiple of the mean are left out when the cell size is chosen.
constexpr float kOutlierExtent = 4;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}
std::uint32_t FirstOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t SecondOf(std::uint64_t key) { return static_cast<std::uint32_t>(key & kLowHalf); }

// Clamped so that far-off coordinates cannot overflow the cell index. Rounded down by hand: the
// bounds are whole numbers, so clamping first gives what std::floor then clamping would, and a
// whole-number float converts exactly, without a library call for each of a step's thousands of bounds.
std::int32_t CellOf(float coordinate, float invCellSize) {
    const float scaled = std::clamp(coordinate * invCellSize, -1e9f, 1e9f);
    const auto truncated = static_cast<std::int32_t>(scaled);
    return static_cast<float>(truncated) > scaled ? truncated - 1 : truncated;
}

std::uint32_t CellHash(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
}

bool IsFinite(const Shape2D& s) {
    return std::isfinite(s.min.x) && std::isfinite(s.min.y) && std::isfinite(s.max.x) && std::isfinite(s.max.y);
}

float Extent(const Shape2D& s) { return std::max(s.max.x - s.min.x, s.max.y - s.min.y); }

bool IsLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

}  // namespace

PhysicsWorld::PhysicsWorld() {
    ResetLayerMatrix();
    // Room for a busy field up front, so colliders coming and going in play seldom grow a list.
    constexpr std::size_t kTypicalColliders = 512;
    proxies_.reserve(kTypicalColliders);
    ReserveFor(kTypicalColliders);
    leaveExits_.reserve(64);
}

void PhysicsWorld::ResetLayerMatrix() { layerMasks_.fill(kAllLayers); }

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        Log::Error("layer collision between " + std::to_string(layerA) + " and " + std::to_string(layerB) +
                   ": layers run from 0 to 31");
        return;
    }
    const std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (collide) {
        layerMasks_[layerA] |= bitB;
        layerMasks_[layerB] |= bitA;
    } else {
        layerMasks_[layerA] &= ~bitB;
        layerMasks_[layerB] &= ~bitA;
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return IsLayer(layerA) && IsLayer(layerB) && (layerMasks_[layerA] >> layerB & 1u) != 0;
}

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const { return IsLayer(layer) ? layerMasks_[layer] : 0; }

void PhysicsWorld::Register(Collider2D& collider) {
    if (collider.physics_) return;
    std::uint32_t id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
        if (proxies_.size() > inStep_.capacity()) ReserveFor(2 * proxies_.size());
    }
    Proxy& p = proxies_[id];
    p.collider = &collider;
    p.object = &collider.GetGameObject();
    p.partnerCount = 0;
    p.inStep = false;
    collider.proxyId_ = id;
    collider.physics_ = this;
    ++colliderCount_;
}

void PhysicsWorld::ReserveFor(std::size_t colliders) {
    // Sized while colliders are added, so that steps rarely meet a buffer too small: a shape
    // covers up to four grid cells, and a busy field has a contact or two per collider.
    freeIds_.reserve(colliders);
    inStep_.reserve(colliders);
    byLayer_.reserve(colliders);
    large_.reserve(colliders);
    entries_.reserve(4 * colliders);
    buckets_.reserve(16 * colliders);
    pairs_.reserve(2 * colliders);
    sortedPairs_.reserve(2 * colliders);
    pairStarts_.reserve(colliders + 1);
    contacts_.reserve(2 * colliders);
    nextContacts_.reserve(2 * colliders);
    partners_.reserve(4 * colliders);
    events_.reserve(3 * colliders);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    if (collider.physics_ != this) return;
    const std::uint32_t id = collider.proxyId_;
    const std::size_t base = leaveExits_.size();
    const Proxy& leaving = proxies_[id];
    const std::uint32_t* const mine = partners_.data() + leaving.firstPartner;
    // The exits are heard only where a component of either side has the hook. When none has, no
    // handler runs during these exits, so none can add such a component meanwhile.
    bool heard = false;
    for (std::uint32_t k = 0; k < leaving.partnerCount && !heard; ++k) {
        const Contact& contact = contacts_[mine[k]];
        heard = !contact.gone && contact.announced &&
                EitherHas(FirstOf(contact.key), SecondOf(contact.key), Component::kTriggerExitHook);
    }
    // In key order, and so in contact order.
    for (std::uint32_t k = 0; k < leaving.partnerCount; ++k) {
        Contact& contact = contacts_[mine[k]];
        if (contact.gone) continue;
        contact.gone = true;
        ++goneContacts_;
        if (heard && contact.announced) leaveExits_.push_back(MakeExit(contact.key));
    }
    Proxy& p = proxies_[id];
    p.collider = nullptr;
    p.object = nullptr;
    p.partnerCount = 0;
    p.inStep = false;
    ++p.serial;
    freeIds_.push_back(id);
    collider.proxyId_ = Collider2D::kUnregistered;
    collider.physics_ = nullptr;
    --colliderCount_;
    // Copied out: a handler may make another collider leave, which pushes onto the same stack.
    for (std::size_t k = base; k < leaveExits_.size(); ++k) {
        const Event exit = leaveExits_[k];
        Dispatch(exit);
    }
    leaveExits_.resize(base);
}

PhysicsWorld::Event PhysicsWorld::MakeEvent(EventKind kind, std::uint64_t key, std::uint32_t contact) const {
    Event e;
    e.kind = kind;
    e.a = FirstOf(key);
    e.b = SecondOf(key);
    e.serialA = proxies_[e.a].serial;
    e.serialB = proxies_[e.b].serial;
    e.contact = contact;
    return e;
}

PhysicsWorld::Event PhysicsWorld::MakeExit(std::uint64_t key) const {
    Event e = MakeEvent(EventKind::Exit, key, 0);
    e.colliderA = proxies_[e.a].collider;
    e.colliderB = proxies_[e.b].collider;
    return e;
}

bool PhysicsWorld::EitherHas(std::uint32_t a, std::uint32_t b, unsigned hook) const {
    return ((proxies_[a].object->ComponentHooks() | proxies_[b].object->ComponentHooks()) & hook) != 0;
}

void PhysicsWorld::Step() {
    if (stepping_) {
        Log::Error("a physics step was asked for from inside a trigger handler; ignored");
        return;
    }
    stepping_ = true;
    UpdateShapes();
    FindPairs();
    MergeContacts();
    // Handlers cannot start a step, but they can add colliders (which may grow these buffers) and
    // remove them (which marks their contacts gone): each event is copied out and its contact checked again.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        if (e.kind != EventKind::Exit && !StillCurrent(e)) continue;
        if (e.kind == EventKind::Enter) {
            Contact& contact = contacts_[e.contact];
            if (contact.gone) continue;
            contact.announced = true;
        }
        Dispatch(e);
    }
    stepping_ = false;
}

void PhysicsWorld::UpdateShapes() {
    inStep_.clear();
    for (std::uint32_t id = 0; id < proxies_.size(); ++id) {
        Proxy& p = proxies_[id];
        if (!p.collider) continue;
        p.shape = p.collider->WorldShape();
        p.layer = p.object->Layer();
        p.inStep = IsFinite(p.shape);
        if (p.inStep) inStep_.push_back(id);
    }
}

void PhysicsWorld::FindPairs() {
    pairs_.clear();
    large_.clear();
    if (inStep_.size() >= 2) {
        // Cells about as wide as a typical shape keep both the cells per shape and the shapes per cell small.
        float sum = 0;
        for (std::uint32_t id : inStep_) sum += Extent(proxies_[id].shape);
        const float mean = sum / static_cast<float>(inStep_.size());
        float typicalSum = 0;
        std::size_t typicalCount = 0;
        for (std::uint32_t id : inStep_) {
            const float extent = Extent(proxies_[id].shape);
            if (extent <= kOutlierExtent * mean) {
                typicalSum += extent;
                ++typicalCount;
            }
        }
        const float cellSize = typicalCount > 0 ? typicalSum / static_cast<float>(typicalCount) : mean;
        BuildGrid(std::max(cellSize, 1e-3f));
    }
    SortPairs();
}

void PhysicsWorld::SortPairs() {
    // Ids are dense: a counting sort by the smaller id, then each proxy's few pairs by the larger.
    pairStarts_.assign(proxies_.size() + 1, 0);
    for (std::uint64_t key : pairs_) ++pairStarts_[FirstOf(key) + 1];
    for (std::size_t id = 1; id < pairStarts_.size(); ++id) pairStarts_[id] += pairStarts_[id - 1];
    sortedPairs_.resize(pairs_.size());
    for (std::uint64_t key : pairs_) sortedPairs_[pairStarts_[FirstOf(key)]++] = key;
    // Each start has moved on to the next one's.
    std::uint32_t begin = 0;
    for (std::size_t id = 0; id + 1 < pairStarts_.size(); ++id) {
        const std::uint32_t end = pairStarts_[id];
        std::uint64_t* const first = sortedPairs_.data() + begin;
        const std::uint32_t count = end - begin;
        if (count > 32) {
            std::sort(first, first + count);
        } else {
            for (std::uint32_t k = 1; k < count; ++k) {
                const std::uint64_t key = first[k];
                std::uint32_t at = k;
                for (; at > 0 && first[at - 1] > key; --at) first[at] = first[at - 1];
                first[at] = key;
            }
        }
        begin = end;
    }
    pairs_.swap(sortedPairs_);
}

void PhysicsWorld::BuildGrid(float cellSize) {
    const float invCellSize = 1.0f / cellSize;
    std::size_t entryCount = 0;
    std::int32_t minX = 0, minY = 0, maxX = -1, maxY = -1;
    for (std::uint32_t id : inStep_) {
        Proxy& p = proxies_[id];
        p.cellMinX = CellOf(p.shape.min.x, invCellSize);
        p.cellMinY = CellOf(p.shape.min.y, invCellSize);
        p.cellMaxX = CellOf(p.shape.max.x, invCellSize);
        p.cellMaxY = CellOf(p.shape.max.y, invCellSize);
        const float cells = (static_cast<float>(p.cellMaxX) - static_cast<float>(p.cellMinX) + 1) *
                            (static_cast<float>(p.cellMaxY) - static_cast<float>(p.cellMinY) + 1);
        p.large = cells > kMaxCellsPerProxy;
        if (p.large) {
            large_.push_back(id);
            continue;
        }
        if (entryCount == 0) {
            minX = p.cellMinX, minY = p.cellMinY, maxX = p.cellMaxX, maxY = p.cellMaxY;
        } else {
            minX = std::min(minX, p.cellMinX), minY = std::min(minY, p.cellMinY);
            maxX = std::max(maxX, p.cellMaxX), maxY = std::max(maxY, p.cellMaxY);
        }
        entryCount += static_cast<std::size_t>(cells);
    }

    // Counting sort of the (cell, proxy) entries into buckets: one per cell, row by row, when the
    // small proxies cover a compact block of cells (a field), else hashed ones.
    const double width = static_cast<double>(maxX) - minX + 1, height = static_cast<double>(maxY) - minY + 1;
    const bool dense = width * height <= static_cast<double>(4 * entryCount + 64);
    std::size_t tableSize = 16;
    if (dense) {
        tableSize = static_cast<std::size_t>(width * height);
    } else {
        while (tableSize < 2 * entryCount) tableSize <<= 1;
    }
    const auto rowLength = static_cast<std::uint32_t>(width);
    const std::uint32_t tableMask = static_cast<std::uint32_t>(tableSize - 1);
    const auto bucketOf = [&](std::int32_t x, std::int32_t y) {
        return dense ? static_cast<std::uint32_t>(y - minY) * rowLength + static_cast<std::uint32_t>(x - minX)
                     : CellHash(x, y) & tableMask;
    };
    buckets_.assign(tableSize, 0);
    entries_.resize(entryCount);
    for (std::uint32_t id : inStep_) {
        const Proxy& p = proxies_[id];
        if (p.large) continue;
        for (std::int32_t y = p.cellMinY; y <= p.cellMaxY; ++y)
            for (std::int32_t x = p.cellMinX; x <= p.cellMaxX; ++x) ++buckets_[bucketOf(x, y)];
    }
    std::uint32_t running = 0;
    for (std::uint32_t& bucket : buckets_) bucket = running += bucket;
    // Filled layer by layer, so that each bucket holds its shapes in runs of one layer: a run on a
    // layer that does not touch itself (shots among shots) is passed over as a whole.
    std::array<std::uint32_t, kLayerCount + 1> layerStarts{};
    for (std::uint32_t id : inStep_) ++layerStarts[static_cast<std::size_t>(proxies_[id].layer) + 1];
    for (std::size_t layer = 1; layer <= kLayerCount; ++layer) layerStarts[layer] += layerStarts[layer - 1];
    byLayer_.resize(inStep_.size());
    for (std::uint32_t id : inStep_) byLayer_[layerStarts[static_cast<std::size_t>(proxies_[id].layer)]++] = id;
    for (std::uint32_t id : byLayer_) {
        const Proxy& p = proxies_[id];
        if (p.large) continue;
        const CellEntry entry{p.shape.min, p.shape.max, id, 1u << p.layer, layerMasks_[p.layer], 0, 0,
                              p.cellMinX, p.cellMinY};
        for (std::int32_t y = p.cellMinY; y <= p.cellMaxY; ++y)
            for (std::int32_t x = p.cellMinX; x <= p.cellMaxX; ++x) {
                CellEntry& e = entries_[--buckets_[bucketOf(x, y)]];
                e = entry;
                e.cellX = x;
                e.cellY = y;
            }
    }

    // Each bucket now starts at its own slot and ends where the next one starts.
    for (std::size_t bucket = 0; bucket < tableSize; ++bucket) {
        const std::size_t end = bucket + 1 < tableSize ? buckets_[bucket + 1] : entryCount;
        // A cell of shapes on layers that touch none of its layers (shots among shots) has no pair.
        std::uint32_t layers = 0, touched = 0;
        for (std::size_t i = buckets_[bucket]; i < end; ++i) {
            layers |= entries_[i].layerBit;
            touched |= entries_[i].layerMask;
        }
        if ((layers & touched) == 0) continue;
        // The bucket's runs of one layer; each run is paired with itself and the runs after it
        // where their layers touch.
        std::array<std::uint32_t, kLayerCount + 1> runs;
        std::size_t runCount = 0;
        for (std::size_t i = buckets_[bucket]; i < end; ++i)
            if (i == buckets_[bucket] || entries_[i].layerBit != entries_[i - 1].layerBit)
                runs[runCount++] = static_cast<std::uint32_t>(i);
        runs[runCount] = static_cast<std::uint32_t>(end);
        for (std::size_t r = 0; r < runCount; ++r) {
            const std::uint32_t mask = entries_[runs[r]].layerMask;
            for (std::size_t s = r; s < runCount; ++s) {
                if ((mask & entries_[runs[s]].layerBit) == 0) continue;
                for (std::size_t i = runs[r]; i < runs[r + 1]; ++i)
                    for (std::size_t j = s == r ? i + 1 : runs[s]; j < runs[s + 1]; ++j)
                        TestInCell(entries_[i], entries_[j], dense);
            }
        }
    }

    for (std::uint32_t big : large_) {
        const Shape2D& bigShape = proxies_[big].shape;
        for (std::uint32_t id : inStep_) {
            // Two large proxies meet once, from the one with the smaller id.
            if (id == big || (proxies_[id].large && id < big)) continue;
            if (bigShape.BoundsOverlap(proxies_[id].shape)) TestPair(big, id);
        }
    }
}

void PhysicsWorld::TestInCell(const CellEntry& first, const CellEntry& second, bool oneCellABucket) {
    // Hashed buckets may mix cells.
    if (!oneCellABucket && (first.cellX != second.cellX || first.cellY != second.cellY)) return;
    // A pair sharing several cells is tested only in the cell of its overlap's lower corner,
    // which is where the later of their first cells meet.
    if (std::max(first.firstCellX, second.firstCellX) != first.cellX ||
        std::max(first.firstCellY, second.firstCellY) != first.cellY)
        return;
    if (first.min.x > second.max.x || second.min.x > first.max.x || first.min.y > second.max.y ||
        second.min.y > first.max.y)
        return;
    TestPair(first.id, second.id);
}

void PhysicsWorld::TestPair(std::uint32_t a, std::uint32_t b) {
    const Proxy& pa = proxies_[a];
    const Proxy& pb = proxies_[b];
    // Colliders of one object never report each other.
    if (pa.object == pb.object) return;
    if ((layerMasks_[pa.layer] >> pb.layer & 1u) == 0) return;
    if (Overlaps(pa.shape, pb.shape)) pairs_.push_back(PairKey(a, b));
}

void PhysicsWorld::MergeContacts() {
    nextContacts_.clear();
    events_.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < pairs_.size()) {
        // Its exit went out when its collider left.
        if (i < contacts_.size() && contacts_[i].gone) {
            ++i;
            continue;
        }
        const auto index = static_cast<std::uint32_t>(nextContacts_.size());
        if (j == pairs_.size() || (i < contacts_.size() && contacts_[i].key < pairs_[j])) {
            if (contacts_[i].announced) events_.push_back(MakeExit(contacts_[i].key));
            ++i;
        } else if (i == contacts_.size() || pairs_[j] < contacts_[i].key) {
            nextContacts_.push_back({pairs_[j], false});
            events_.push_back(MakeEvent(EventKind::Enter, pairs_[j], index));
            ++j;
        } else {
            nextContacts_.push_back(contacts_[i]);
            events_.push_back(
                MakeEvent(contacts_[i].announced ? EventKind::Stay : EventKind::Enter, pairs_[j], index));
            ++i;
            ++j;
        }
    }
    contacts_.swap(nextContacts_);
    goneContacts_ = 0;
    IndexPartners();
}

void PhysicsWorld::IndexPartners() {
    for (Proxy& p : proxies_) p.partnerCount = 0;
    for (const Contact& c : contacts_) {
        ++proxies_[FirstOf(c.key)].partnerCount;
        ++proxies_[SecondOf(c.key)].partnerCount;
    }
    std::uint32_t running = 0;
    for (Proxy& p : proxies_) {
        p.firstPartner = running;
        running += p.partnerCount;
        p.partnerCount = 0;
    }
    partners_.resize(running);
    // Walked in key order, each proxy's contacts come out in key order.
    for (std::uint32_t index = 0; index < contacts_.size(); ++index) {
        const std::uint64_t key = contacts_[index].key;
        Proxy& first = proxies_[FirstOf(key)];
        Proxy& second = proxies_[SecondOf(key)];
        partners_[first.firstPartner + first.partnerCount++] = index;
        partners_[second.firstPartner + second.partnerCount++] = index;
    }
}

PhysicsWorld::Contact* PhysicsWorld::FindContact(std::uint64_t key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, std::uint64_t k) { return c.key < k; });
    return it == contacts_.end() || it->key != key || it->gone ? nullptr : &*it;
}

bool PhysicsWorld::StillCurrent(const Event& e) const {
    return proxies_[e.a].serial == e.serialA && proxies_[e.b].serial == e.serialB;
}

void PhysicsWorld::Dispatch(const Event& e) {
    DispatchTo(e, true);
    DispatchTo(e, false);
}

std::pair<Collider2D*, Collider2D*> PhysicsWorld::Colliders(const Event& e, bool toA) const {
    Collider2D *a, *b;
    if (e.kind == EventKind::Exit) {
        a = e.colliderA.Get();
        b = e.colliderB.Get();
        if (!a || !b) return {};
    } else {
        // A collider that leaves changes its proxy's serial, so these still name the event's colliders.
        if (!StillCurrent(e)) return {};
        a = proxies_[e.a].collider;
        b = proxies_[e.b].collider;
    }
    return toA ? std::pair{a, b} : std::pair{b, a};
}

void PhysicsWorld::DispatchTo(const Event& e, bool toA) {
    const unsigned hook = e.kind == EventKind::Enter  ? Component::kTriggerEnterHook
                          : e.kind == EventKind::Stay ? Component::kTriggerStayHook
                                                      : Component::kTriggerExitHook;
    const Collider2D* first = Colliders(e, toA).first;
    if (!first || (first->GetGameObject().ComponentHooks() & hook) == 0) return;
    // Components added by a handler wait for the next report.
    const std::size_t count = first->GetGameObject().ContactHandlers().size();
    for (std::size_t i = 0; i < count; ++i) {
        // Any handler may have ended the contact or removed either collider: look both up again.
        const auto [self, other] = Colliders(e, toA);
        if (!self) return;
        const auto& handlers = self->GetGameObject().ContactHandlers();
        if (i >= handlers.size()) return;
        Component& target = *handlers[i];
        // A handler of the other reports only.
        if ((target.AttachedHooks() & hook) == 0) continue;
        switch (e.kind) {
            case EventKind::Enter: target.OnTriggerEnter2D(*other); break;
            case EventKind::Stay: target.OnTriggerStay2D(*other); break;
            case EventKind::Exit: target.OnTriggerExit2D(*other); break;
        }
    }
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (a.physics_ != this || b.physics_ != this) return false;
    return const_cast<PhysicsWorld*>(this)->FindContact(PairKey(a.proxyId_, b.proxyId_)) != nullptr;
}

Collider2D* PhysicsWorld::FirstMatch(const Shape2D& query, std::uint32_t layerMask,
                                     std::vector<Collider2D*>* all) const {
    Collider2D* first = nullptr;
    for (const Proxy& p : proxies_) {
        if (!p.collider || (layerMask >> p.object->Layer() & 1u) == 0) continue;
        if (!Overlaps(query, p.collider->WorldShape())) continue;
        if (!first) first = p.collider;
        if (!all) break;
        all->push_back(p.collider);
    }
    return first;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask) const {
    return FirstMatch(Shape2D::Circle(point, 0), layerMask, nullptr);
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) const {
    return FirstMatch(Shape2D::Circle(center, radius), layerMask, nullptr);
}

std::size_t PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results,
                                           std::uint32_t layerMask) const {
    results.clear();
    FirstMatch(Shape2D::Circle(center, radius), layerMask, &results);
    return results.size();
}

}  // namespace engine
