#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint64_t kLowHalf = 0xffffffffu;
// Extents above this multiple of their layer's mean are kept out of its grid.
constexpr float kOutlierExtent = 4;
// A layer of this many shapes or fewer has no grid: they are tested against every shape they may meet.
constexpr std::uint32_t kFewShapes = 8;
// Cell indices stay within this of a grid's corner, so that far-off coordinates cannot overflow
// them and their differences fit in 32 bits.
constexpr float kCellLimit = 1 << 29;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}
std::uint32_t FirstOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t SecondOf(std::uint64_t key) { return static_cast<std::uint32_t>(key & kLowHalf); }

// Rounded down by hand: the clamp's limits are whole numbers, so clamping first gives what
// std::floor then clamping would, and a whole-number float converts exactly, without a library
// call for each of a step's thousands of bounds. Rounding to the nearest float keeps the order of
// coordinates, so a larger coordinate never lands in a lower cell.
std::int32_t CellOf(float coordinate, float origin, float invCellSize) {
    const float scaled = std::clamp((coordinate - origin) * invCellSize, -kCellLimit, kCellLimit);
    const auto truncated = static_cast<std::int32_t>(scaled);
    return static_cast<float>(truncated) > scaled ? truncated - 1 : truncated;
}

bool BoundsMeet(Vector2 minA, Vector2 maxA, Vector2 minB, Vector2 maxB) {
    return minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y;
}

Vector2 Lower(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 Upper(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

std::uint32_t CellHash(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
}

// A coordinate less itself is zero when finite and NaN when not, so the sum is zero only when all are finite.
bool IsFinite(const Shape2D& s) {
    return (s.min.x - s.min.x) + (s.min.y - s.min.y) + (s.max.x - s.max.x) + (s.max.y - s.max.y) == 0;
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
    p.firstContact = kNoContact;
    p.inStep = false;
    collider.proxyId_ = id;
    collider.physics_ = this;
    ++colliderCount_;
}

void PhysicsWorld::ReserveFor(std::size_t colliders) {
    // Sized while colliders are added, so that steps rarely meet a buffer too small: a shape has
    // one grid entry at most, and a busy field has a contact or two per collider.
    freeIds_.reserve(colliders);
    inStep_.reserve(colliders);
    byLayer_.reserve(colliders);
    entries_.reserve(4 * colliders);
    buckets_.reserve(16 * colliders);
    pairs_.reserve(2 * colliders);
    sortedPairs_.reserve(2 * colliders);
    pairStarts_.reserve(colliders + 1);
    contacts_.reserve(2 * colliders);
    nextContacts_.reserve(2 * colliders);
    events_.reserve(3 * colliders);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    if (collider.physics_ != this) return;
    const std::uint32_t id = collider.proxyId_;
    const std::size_t base = leaveExits_.size();
    const std::uint32_t mine = proxies_[id].firstContact;
    // The exits are heard only where a component of either side has the hook. When none has, no
    // handler runs during these exits, so none can add such a component meanwhile.
    bool heard = false;
    for (std::uint32_t c = mine; c != kNoContact && !heard; c = NextContact(c, id)) {
        const Contact& contact = contacts_[c];
        heard = !contact.gone && contact.announced &&
                EitherHas(FirstOf(contact.key), SecondOf(contact.key), Component::kTriggerExitHook);
    }
    // In key order, and so in contact order.
    for (std::uint32_t c = mine; c != kNoContact; c = NextContact(c, id)) {
        Contact& contact = contacts_[c];
        if (contact.gone) continue;
        contact.gone = true;
        ++goneContacts_;
        if (heard && contact.announced) leaveExits_.push_back(MakeExit(contact.key));
    }
    Proxy& p = proxies_[id];
    p.collider = nullptr;
    p.object = nullptr;
    p.firstContact = kNoContact;
    p.inStep = false;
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
        if (e.kind != EventKind::Exit) {
            Contact& contact = contacts_[e.contact];
            if (contact.gone) continue;
            if (e.kind == EventKind::Enter) contact.announced = true;
        }
        Dispatch(e);
    }
    stepping_ = false;
}

void PhysicsWorld::UpdateShapes() {
    inStep_.resize(proxies_.size());
    std::size_t count = 0;
    layers_.fill(LayerStep{});
    for (std::uint32_t id = 0; id < proxies_.size(); ++id) {
        Proxy& p = proxies_[id];
        if (!p.collider) continue;
        p.shape = p.collider->WorldShape();
        p.layer = p.object->Layer();
        p.inStep = IsFinite(p.shape);
        if (!p.inStep) continue;
        inStep_[count++] = id;
        LayerStep& layer = layers_[static_cast<std::size_t>(p.layer)];
        ++layer.count;
        layer.extentSum += Extent(p.shape);
    }
    inStep_.resize(count);
}

void PhysicsWorld::FindPairs() {
    pairs_.clear();
    const std::uint32_t present = SortByLayer();
    ChooseGrids(present);
    BuildGrids();
    for (std::uint32_t layers = present; layers != 0; layers &= layers - 1) {
        const int a = std::countr_zero(layers);
        const LayerStep& own = layers_[a];
        const std::uint32_t partners = layerMasks_[a] & present;
        if (partners == 0) continue;
        if (own.gridCount < own.count) {
            for (std::uint32_t k = own.first; k < own.first + own.count; ++k) {
                const std::uint32_t id = byLayer_[k];
                if (!proxies_[id].large) continue;
                for (std::uint32_t rest = partners; rest != 0; rest &= rest - 1)
                    TestLarge(id, layers_[std::countr_zero(rest)]);
            }
        }
        if (own.gridCount == 0) continue;
        // Each pair of layers once, from the lower.
        for (std::uint32_t rest = partners & ~((1u << a) - 1); rest != 0; rest &= rest - 1) {
            const int b = std::countr_zero(rest);
            if (layers_[b].gridCount == 0) continue;
            const int side = GridSide(a, b);
            const LayerStep& grid = layers_[side];
            const LayerStep& looking = layers_[side == a ? b : a];
            for (std::uint32_t k = looking.first; k < looking.first + looking.count; ++k) {
                const std::uint32_t id = byLayer_[k];
                const Proxy& p = proxies_[id];
                if (!p.large && BoundsMeet(p.shape.min, p.shape.max, grid.min, grid.max)) QueryGrid(grid, id, a == b);
            }
        }
    }
    SortPairs();
}

std::uint32_t PhysicsWorld::SortByLayer() {
    // UpdateShapes counted each layer's shapes and summed their extents.
    constexpr float kFar = std::numeric_limits<float>::infinity();
    std::array<std::uint32_t, kLayerCount> next{};
    std::array<float, kLayerCount> largeAbove{};
    std::uint32_t present = 0, running = 0;
    for (int l = 0; l < kLayerCount; ++l) {
        LayerStep& layer = layers_[l];
        layer.first = next[l] = running;
        running += layer.count;
        if (layer.count > 0) present |= 1u << l;
        // Extents every shape has (none are negative) when the layer is too small for a grid.
        largeAbove[l] =
            layer.count > kFewShapes ? kOutlierExtent * (layer.extentSum / static_cast<float>(layer.count)) : -1.0f;
        layer.allMin = layer.min = {kFar, kFar};
        layer.allMax = layer.max = {-kFar, -kFar};
    }
    byLayer_.resize(inStep_.size());
    for (std::uint32_t id : inStep_) {
        Proxy& p = proxies_[id];
        const auto l = static_cast<std::size_t>(p.layer);
        LayerStep& layer = layers_[l];
        byLayer_[next[l]++] = id;
        layer.allMin = Lower(layer.allMin, p.shape.min);
        layer.allMax = Upper(layer.allMax, p.shape.max);
        const float extent = Extent(p.shape);
        p.large = extent > largeAbove[l];
        if (p.large) continue;
        ++layer.gridCount;
        layer.min = Lower(layer.min, p.shape.min);
        layer.max = Upper(layer.max, p.shape.max);
        layer.maxExtent = std::max(layer.maxExtent, extent);
    }
    return present;
}

int PhysicsWorld::GridSide(int layerA, int layerB) const {
    return layers_[layerB].gridCount < layers_[layerA].gridCount ? layerB : layerA;
}

void PhysicsWorld::ChooseGrids(std::uint32_t present) {
    gridLayers_ = 0;
    for (std::uint32_t layers = present; layers != 0; layers &= layers - 1) {
        const int a = std::countr_zero(layers);
        if (layers_[a].gridCount == 0) continue;
        for (std::uint32_t rest = layerMasks_[a] & present & ~((1u << a) - 1); rest != 0; rest &= rest - 1) {
            const int b = std::countr_zero(rest);
            if (layers_[b].gridCount > 0) gridLayers_ |= 1u << GridSide(a, b);
        }
    }
}

void PhysicsWorld::SetUpGrid(LayerStep& layer, std::uint32_t bucketBase) {
    // Cells about as wide as half the largest shape, so that a lookup reaches little past its own
    // bounds; wider where the shapes are sparse, so that the grid has about as many cells as shapes,
    // but never more than twice the largest shape (a few far-off shapes then leave the grid hashed
    // rather than coarse).
    const double largest = layer.maxExtent;
    const double width = static_cast<double>(layer.max.x) - layer.min.x;
    const double height = static_cast<double>(layer.max.y) - layer.min.y;
    const double fit = std::sqrt(width * height / layer.gridCount);
    const double cellSize = std::clamp(std::clamp(fit, largest / 2, 2 * largest), 1e-3, 1e30);
    layer.origin = layer.min;
    layer.invCellSize = static_cast<float>(1 / cellSize);
    layer.width = CellOf(layer.max.x, layer.origin.x, layer.invCellSize) + 1;
    layer.height = CellOf(layer.max.y, layer.origin.y, layer.invCellSize) + 1;
    layer.dense = static_cast<double>(layer.width) * layer.height <= 4.0 * layer.gridCount + 64;
    std::uint32_t tableSize = 16;
    if (layer.dense) {
        tableSize = static_cast<std::uint32_t>(layer.width * layer.height);
    } else {
        while (tableSize < 4 * layer.gridCount) tableSize <<= 1;
    }
    layer.tableMask = tableSize - 1;
    layer.bucketBase = bucketBase;
    layer.spanX = layer.spanY = 0;
}

std::uint32_t PhysicsWorld::TableSize(const LayerStep& grid) {
    return grid.dense ? static_cast<std::uint32_t>(grid.width * grid.height) : grid.tableMask + 1;
}

std::int32_t PhysicsWorld::GridCellX(const LayerStep& grid, float x) const {
    const std::int32_t cell = CellOf(x, grid.origin.x, grid.invCellSize);
    return grid.dense ? std::clamp(cell, 0, grid.width - 1) : cell;
}

std::int32_t PhysicsWorld::GridCellY(const LayerStep& grid, float y) const {
    const std::int32_t cell = CellOf(y, grid.origin.y, grid.invCellSize);
    return grid.dense ? std::clamp(cell, 0, grid.height - 1) : cell;
}

std::uint32_t PhysicsWorld::BucketOf(const LayerStep& grid, std::int32_t x, std::int32_t y) const {
    return grid.bucketBase + (grid.dense ? static_cast<std::uint32_t>(y * grid.width + x)
                                         : CellHash(x, y) & grid.tableMask);
}

void PhysicsWorld::BuildGrids() {
    // A counting sort of every grid's shapes into its buckets at once.
    std::uint32_t bucketCount = 0;
    for (std::uint32_t layers = gridLayers_; layers != 0; layers &= layers - 1) {
        LayerStep& grid = layers_[std::countr_zero(layers)];
        SetUpGrid(grid, bucketCount);
        bucketCount += TableSize(grid);
    }
    buckets_.assign(bucketCount + std::size_t{1}, 0);
    std::uint32_t entryCount = 0;
    for (std::uint32_t layers = gridLayers_; layers != 0; layers &= layers - 1) {
        LayerStep& grid = layers_[std::countr_zero(layers)];
        for (std::uint32_t k = grid.first; k < grid.first + grid.count; ++k) {
            Proxy& p = proxies_[byLayer_[k]];
            if (p.large) continue;
            // The grid's bounds hold its shapes, so their cells need no clamping.
            p.cellX = CellOf(p.shape.min.x, grid.origin.x, grid.invCellSize);
            p.cellY = CellOf(p.shape.min.y, grid.origin.y, grid.invCellSize);
            grid.spanX = std::max(grid.spanX, CellOf(p.shape.max.x, grid.origin.x, grid.invCellSize) - p.cellX);
            grid.spanY = std::max(grid.spanY, CellOf(p.shape.max.y, grid.origin.y, grid.invCellSize) - p.cellY);
            p.bucket = BucketOf(grid, p.cellX, p.cellY);
            ++buckets_[p.bucket];
            ++entryCount;
        }
    }
    // Each bucket's count becomes where it ends; filling from the end leaves where it starts, and
    // the last one (counting nothing) where the entries end.
    std::uint32_t running = 0;
    for (std::uint32_t& bucket : buckets_) bucket = running += bucket;
    entries_.resize(entryCount);
    for (std::uint32_t layers = gridLayers_; layers != 0; layers &= layers - 1) {
        const LayerStep& grid = layers_[std::countr_zero(layers)];
        for (std::uint32_t k = grid.first; k < grid.first + grid.count; ++k) {
            const std::uint32_t id = byLayer_[k];
            const Proxy& p = proxies_[id];
            if (p.large) continue;
            entries_[--buckets_[p.bucket]] = {p.shape.min, p.shape.max, id, p.cellX, p.cellY};
        }
    }
}

void PhysicsWorld::QueryGrid(const LayerStep& grid, std::uint32_t id, bool ownLayer) {
    const Shape2D& q = proxies_[id].shape;
    const auto consider = [&](const GridEntry& e) {
        if ((!ownLayer || e.id > id) && BoundsMeet(q.min, q.max, e.min, e.max)) TestPair(id, e.id);
    };
    // A shape that meets q has its lower corner at most a span of cells below q's lower corner's
    // cell, and not above q's upper corner's.
    const std::int32_t x0 = GridCellX(grid, q.min.x) - grid.spanX, x1 = GridCellX(grid, q.max.x);
    const std::int32_t y0 = GridCellY(grid, q.min.y) - grid.spanY, y1 = GridCellY(grid, q.max.y);
    const std::uint32_t* const buckets = buckets_.data();
    if (grid.dense) {
        // A row's cells run on in the buckets, so each row is one run of entries.
        const std::int32_t from = std::max(x0, 0);
        for (std::int32_t y = std::max(y0, 0); y <= y1; ++y) {
            const std::uint32_t* const row = buckets + grid.bucketBase + static_cast<std::uint32_t>(y * grid.width);
            for (std::uint32_t k = row[from]; k < row[x1 + 1]; ++k) consider(entries_[k]);
        }
        return;
    }
    // A lookup reaching over more cells than the grid has shapes tests them all instead.
    if ((std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1) > std::int64_t{grid.gridCount}) {
        for (std::uint32_t k = buckets[grid.bucketBase]; k < buckets[grid.bucketBase + TableSize(grid)]; ++k)
            consider(entries_[k]);
        return;
    }
    // A hashed bucket may hold entries of other cells, passed over here, so that each is met once.
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x) {
            const std::uint32_t bucket = BucketOf(grid, x, y);
            for (std::uint32_t k = buckets[bucket]; k < buckets[bucket + 1]; ++k) {
                const GridEntry& e = entries_[k];
                if (e.cellX == x && e.cellY == y) consider(e);
            }
        }
}

void PhysicsWorld::TestLarge(std::uint32_t id, const LayerStep& layer) {
    const Shape2D& shape = proxies_[id].shape;
    if (!BoundsMeet(shape.min, shape.max, layer.allMin, layer.allMax)) return;
    for (std::uint32_t k = layer.first; k < layer.first + layer.count; ++k) {
        const std::uint32_t other = byLayer_[k];
        const Proxy& p = proxies_[other];
        if (other == id || (p.large && other < id)) continue;
        if (shape.BoundsOverlap(p.shape)) TestPair(id, other);
    }
}

void PhysicsWorld::SortPairs() {
    if (pairs_.empty()) return;
    // Ids are dense: a counting sort by the larger id, then one by the smaller that keeps that order.
    SortByHalf(pairs_, sortedPairs_, 0);
    SortByHalf(sortedPairs_, pairs_, 32);
}

void PhysicsWorld::SortByHalf(const std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& sorted, int shift) {
    pairStarts_.assign(proxies_.size() + 1, 0);
    const auto half = [shift](std::uint64_t key) { return static_cast<std::uint32_t>(key >> shift & kLowHalf); };
    for (std::uint64_t key : keys) ++pairStarts_[half(key) + 1];
    for (std::size_t id = 1; id < pairStarts_.size(); ++id) pairStarts_[id] += pairStarts_[id - 1];
    sorted.resize(keys.size());
    for (std::uint64_t key : keys) sorted[pairStarts_[half(key)]++] = key;
}

void PhysicsWorld::TestPair(std::uint32_t a, std::uint32_t b) {
    const Proxy& pa = proxies_[a];
    const Proxy& pb = proxies_[b];
    // Colliders of one object never report each other.
    if (pa.object == pb.object) return;
    if (Overlaps(pa.shape, pb.shape)) pairs_.push_back(PairKey(a, b));
}

void PhysicsWorld::MergeContacts() {
    // The last step's lists end with its contacts; no other proxy has one.
    for (const Contact& c : contacts_) {
        proxies_[FirstOf(c.key)].firstContact = kNoContact;
        proxies_[SecondOf(c.key)].firstContact = kNoContact;
    }
    nextContacts_.clear();
    events_.clear();
    // Read through their own pointers, which the writes to the other lists cannot move.
    const Contact* const last = contacts_.data();
    const std::size_t lastCount = contacts_.size();
    const std::uint64_t* const found = pairs_.data();
    const std::size_t foundCount = pairs_.size();
    std::size_t i = 0, j = 0;
    while (i < lastCount || j < foundCount) {
        // Its exit went out when its collider left.
        if (i < lastCount && last[i].gone) {
            ++i;
            continue;
        }
        const auto index = static_cast<std::uint32_t>(nextContacts_.size());
        if (j == foundCount || (i < lastCount && last[i].key < found[j])) {
            if (last[i].announced) events_.push_back(MakeExit(last[i].key));
            ++i;
        } else if (i == lastCount || found[j] < last[i].key) {
            nextContacts_.push_back({found[j], false, false});
            events_.push_back(MakeEvent(EventKind::Enter, found[j], index));
            ++j;
        } else {
            nextContacts_.push_back(last[i]);
            events_.push_back(MakeEvent(last[i].announced ? EventKind::Stay : EventKind::Enter, found[j], index));
            ++i;
            ++j;
        }
    }
    contacts_.swap(nextContacts_);
    goneContacts_ = 0;
    LinkContacts();
}

void PhysicsWorld::LinkContacts() {
    // Each contact goes in front of both lists, walked from the last, so that they run in key order.
    for (auto index = static_cast<std::uint32_t>(contacts_.size()); index-- > 0;) {
        Contact& c = contacts_[index];
        Proxy& first = proxies_[FirstOf(c.key)];
        Proxy& second = proxies_[SecondOf(c.key)];
        c.nextOfFirst = std::exchange(first.firstContact, index);
        c.nextOfSecond = std::exchange(second.firstContact, index);
    }
}

std::uint32_t PhysicsWorld::NextContact(std::uint32_t contact, std::uint32_t id) const {
    const Contact& c = contacts_[contact];
    return FirstOf(c.key) == id ? c.nextOfFirst : c.nextOfSecond;
}

PhysicsWorld::Contact* PhysicsWorld::FindContact(std::uint64_t key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, std::uint64_t k) { return c.key < k; });
    return it == contacts_.end() || it->key != key || it->gone ? nullptr : &*it;
}

// Inline: looked up before a report's first handler and after each one.
inline std::pair<Collider2D*, Collider2D*> PhysicsWorld::Colliders(const Event& e, bool toA) const {
    Collider2D *a, *b;
    if (e.kind == EventKind::Exit) {
        a = e.colliderA.Get();
        b = e.colliderB.Get();
        if (!a || !b) return {};
    } else {
        if (contacts_[e.contact].gone) return {};
        a = proxies_[e.a].collider;
        b = proxies_[e.b].collider;
    }
    return toA ? std::pair{a, b} : std::pair{b, a};
}

void PhysicsWorld::Dispatch(const Event& e) {
    DispatchTo(e, true);
    DispatchTo(e, false);
}

void PhysicsWorld::DispatchTo(const Event& e, bool toA) {
    const unsigned hook = e.kind == EventKind::Enter  ? Component::kTriggerEnterHook
                          : e.kind == EventKind::Stay ? Component::kTriggerStayHook
                                                      : Component::kTriggerExitHook;
    auto [self, other] = Colliders(e, toA);
    if (!self) return;
    const GameObject& object = self->GetGameObject();
    if ((object.ComponentHooks() & hook) == 0) return;
    // Components added by a handler wait for the next report.
    const std::size_t count = object.ContactHandlers().size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& handlers = object.ContactHandlers();
        if (i >= handlers.size()) return;
        Component& target = *handlers[i];
        // A handler of the other reports only.
        if ((target.AttachedHooks() & hook) == 0) continue;
        switch (e.kind) {
            case EventKind::Enter: target.OnTriggerEnter2D(*other); break;
            case EventKind::Stay: target.OnTriggerStay2D(*other); break;
            case EventKind::Exit: target.OnTriggerExit2D(*other); break;
        }
        // The handler may have ended the contact or removed either collider: look both up again.
        std::tie(self, other) = Colliders(e, toA);
        if (!self) return;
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
