// The per-world trigger physics: the registered colliders, the layer collision matrix, and fixed steps that find contacts and then report them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class Collider2D;
class GameObject;

// Reached through World::Service<PhysicsWorld>(); game code uses Physics2D. Colliders register
// themselves while enabled on an active object. A contact is reported as enter at the first step
// in which a pair touches, stay at every further step and exit at the first step it no longer does.
// A collider that is disabled, deactivated or destroyed during a contact reports exit at once, to
// its own object and its partner's. Every buffer is reused, so steady play allocates nothing.
class PhysicsWorld final : public WorldService {
public:
    static constexpr int kLayerCount = 32;

    PhysicsWorld();

    // One fixed step: every contact of the step is found first, then handed to both objects' components.
    void Step();

    // The layer collision matrix; symmetric, every pair of layers touching at first.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // The layers that `layer` touches, bit n for layer n.
    std::uint32_t LayerCollisionMask(int layer) const;
    void ResetLayerMatrix();

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    std::size_t ColliderCount() const { return colliderCount_; }
    std::size_t ContactCount() const { return contacts_.size() - goneContacts_; }

    // Queries over the registered colliders at their current transforms, so that objects moved
    // since the last step are found where they are now. The first match is the earliest registered.
    Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask) const;
    Collider2D* OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) const;
    // Replaces the contents of `results`; returns how many were found.
    std::size_t OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results,
                                 std::uint32_t layerMask) const;

private:
    friend class Collider2D;

    enum class EventKind : std::uint8_t { Enter, Stay, Exit };
    static constexpr std::uint32_t kNoContact = 0xffffffffu;

    struct Proxy {
        // Null while the slot is free.
        Collider2D* collider = nullptr;
        const GameObject* object = nullptr;
        int layer = 0;
        // The shape is finite and takes part in this step.
        bool inStep = false;
        // Kept out of its layer's grid (far larger than its layer's other shapes, or on a layer of a
        // few shapes); tested against every shape of the layers it touches instead.
        bool large = false;
        // The grid cell of its lower corner and that cell's bucket, while its layer has a grid.
        std::int32_t cellX = 0, cellY = 0;
        std::uint32_t bucket = 0;
        Shape2D shape;
        // Its first contact of the last step in contacts_; each contact links on to the next of
        // both its proxies, in key order (and so by ascending partner), so that leaving walks only
        // its own contacts.
        std::uint32_t firstContact = kNoContact;
    };
    struct Contact {
        // The two proxy ids, the smaller in the high half.
        std::uint64_t key = 0;
        // Its enter has been reported; until then it ends silently.
        bool announced = false;
        // One of its colliders left since the step; dropped at the next one.
        bool gone = false;
        // The next contact of its first (smaller) and of its second proxy.
        std::uint32_t nextOfFirst = kNoContact, nextOfSecond = kNoContact;
    };
    struct Event {
        EventKind kind = EventKind::Enter;
        std::uint32_t a = 0, b = 0;
        // Its place in contacts_ (enter and stay). A collider that leaves marks its contacts gone,
        // so while the contact is not, both colliders are still registered and their proxies name them.
        std::uint32_t contact = 0;
        // An exit goes out to colliders that may have left since.
        Ref<Collider2D> colliderA, colliderB;
    };
    // A shape in its layer's grid, filed once, under the cell of its lower corner.
    struct GridEntry {
        Vector2 min, max;
        std::uint32_t id = 0;
        std::int32_t cellX = 0, cellY = 0;
    };
    // One layer's shapes in a step, and its grid when a layer that touches it looks shapes up in it.
    struct LayerStep {
        // Its shapes, byLayer_[first, first + count), by ascending id; gridCount of them are not large.
        std::uint32_t first = 0, count = 0, gridCount = 0;
        float extentSum = 0;
        // Bounds of all its shapes, and bounds and largest extent of those that are not large.
        Vector2 allMin, allMax;
        Vector2 min, max;
        float maxExtent = 0;
        // One bucket per cell, row by row, when the shapes cover a compact block of cells; else hashed.
        bool dense = false;
        Vector2 origin;
        float invCellSize = 1;
        std::int32_t width = 0, height = 0;
        std::uint32_t tableMask = 0;
        // Its buckets start at buckets_[bucketBase].
        std::uint32_t bucketBase = 0;
        // The most cells a shape of the grid reaches past its lower corner's, along each axis.
        std::int32_t spanX = 0, spanY = 0;
    };

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void ReserveFor(std::size_t colliders);

    void UpdateShapes();
    void FindPairs();
    // Orders the step's shapes by layer into byLayer_ and marks the large ones; the layers present, bit n for layer n.
    std::uint32_t SortByLayer();
    // Chooses the layers that get a grid: of two layers that touch, the one with fewer shapes to
    // file, so that the other's shapes (often far from them) look them up.
    void ChooseGrids(std::uint32_t present);
    // Of two layers that touch and both have shapes for a grid, the one whose grid the other's shapes look up.
    int GridSide(int layerA, int layerB) const;
    void BuildGrids();
    void SetUpGrid(LayerStep& layer, std::uint32_t bucketBase);
    static std::uint32_t TableSize(const LayerStep& grid);
    std::int32_t GridCellX(const LayerStep& grid, float x) const;
    std::int32_t GridCellY(const LayerStep& grid, float y) const;
    std::uint32_t BucketOf(const LayerStep& grid, std::int32_t x, std::int32_t y) const;
    // Pairs the shape `id` (not large, within the grid's bounds) with the shapes of `grid` that it
    // meets; on its own layer's grid only with those of larger ids, so that each pair is found once.
    void QueryGrid(const LayerStep& grid, std::uint32_t id, bool ownLayer);
    // Pairs a large shape with every shape of `layer` that it meets, except large ones of smaller
    // ids (which pair with it themselves).
    void TestLarge(std::uint32_t id, const LayerStep& layer);
    // Sorts pairs_ by key.
    void SortPairs();
    // A stable counting sort of `keys` into `sorted` by the id in the half `shift` bits up.
    void SortByHalf(const std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& sorted, int shift);
    // Two proxies whose bounds meet, on layers that touch.
    void TestPair(std::uint32_t a, std::uint32_t b);
    void MergeContacts();
    void Dispatch(const Event& event);
    void DispatchTo(const Event& event, bool toA);
    // The event's colliders as they are now, {self, other}; a null self once either has gone.
    std::pair<Collider2D*, Collider2D*> Colliders(const Event& event, bool toA) const;
    Event MakeEvent(EventKind kind, std::uint64_t key, std::uint32_t contact) const;
    Event MakeExit(std::uint64_t key) const;
    // Some component of the two proxies' objects has the hook now.
    bool EitherHas(std::uint32_t a, std::uint32_t b, unsigned hook) const;
    // The live contact of `key`, or null.
    Contact* FindContact(std::uint64_t key);
    // Links each contact of contacts_ into its proxies' lists.
    void LinkContacts();
    // The contact after `contact` in the list of the proxy `id`, one of its two.
    std::uint32_t NextContact(std::uint32_t contact, std::uint32_t id) const;
    Collider2D* FirstMatch(const Shape2D& query, std::uint32_t layerMask, std::vector<Collider2D*>* all) const;

    std::array<std::uint32_t, kLayerCount> layerMasks_{};
    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> freeIds_;
    std::size_t colliderCount_ = 0;

    // Per-step scratch, kept for its capacity.
    std::vector<std::uint32_t> inStep_;
    // inStep_ ordered by layer.
    std::vector<std::uint32_t> byLayer_;
    std::array<LayerStep, kLayerCount> layers_{};
    // The layers whose grid is built this step, bit n for layer n.
    std::uint32_t gridLayers_ = 0;
    // Every grid's buckets, then one past the last: each holds where its entries start, and the
    // next one where they end.
    std::vector<std::uint32_t> buckets_;
    std::vector<GridEntry> entries_;
    std::vector<std::uint64_t> pairs_, sortedPairs_;
    std::vector<std::uint32_t> pairStarts_;
    std::vector<Contact> nextContacts_;
    std::vector<Event> events_;

    // Contacts of the last step, sorted by key.
    std::vector<Contact> contacts_;
    std::size_t goneContacts_ = 0;
    // Exits of colliders that left mid-contact; a stack, since a handler may make another collider leave.
    std::vector<Event> leaveExits_;
    bool stepping_ = false;
};

}  // namespace engine
