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

    struct Proxy {
        // Null while the slot is free.
        Collider2D* collider = nullptr;
        const GameObject* object = nullptr;
        // Changes whenever the slot's collider leaves, so stale reports of its contacts can be told apart.
        std::uint32_t serial = 0;
        int layer = 0;
        // The shape is finite and takes part in this step.
        bool inStep = false;
        // Covers too many grid cells; tested against every other proxy instead.
        bool large = false;
        std::int32_t cellMinX = 0, cellMinY = 0, cellMaxX = 0, cellMaxY = 0;
        Shape2D shape;
        // Its contacts of the last step, as indices into contacts_:
        // partners_[firstPartner, firstPartner + partnerCount), in key order (and so by ascending
        // partner), so that leaving walks only its own contacts.
        std::uint32_t firstPartner = 0, partnerCount = 0;
    };
    struct Contact {
        // The two proxy ids, the smaller in the high half.
        std::uint64_t key = 0;
        // Its enter has been reported; until then it ends silently.
        bool announced = false;
        // One of its colliders left since the step; dropped at the next one.
        bool gone = false;
    };
    struct Event {
        EventKind kind = EventKind::Enter;
        std::uint32_t a = 0, b = 0;
        std::uint32_t serialA = 0, serialB = 0;
        // Its place in contacts_ (enter and stay).
        std::uint32_t contact = 0;
        // An exit goes out to colliders that may have left since (enter and stay only go to
        // colliders still registered, which their proxies name).
        Ref<Collider2D> colliderA, colliderB;
    };
    struct CellEntry {
        Vector2 min, max;
        std::uint32_t id = 0;
        // Its layer's bit, and the layers it touches.
        std::uint32_t layerBit = 0, layerMask = 0;
        // The cell this entry stands for, and the first (lowest) cell of its proxy.
        std::int32_t cellX = 0, cellY = 0;
        std::int32_t firstCellX = 0, firstCellY = 0;
    };

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void ReserveFor(std::size_t colliders);

    void UpdateShapes();
    void FindPairs();
    void BuildGrid(float cellSize);
    // Sorts pairs_ by key.
    void SortPairs();
    // Two entries of one bucket: tested when they share a cell, it is the first cell of their
    // overlap, and their bounds meet.
    void TestInCell(const CellEntry& first, const CellEntry& second, bool oneCellABucket);
    void TestPair(std::uint32_t a, std::uint32_t b);
    void MergeContacts();
    void Dispatch(const Event& event);
    void DispatchTo(const Event& event, bool toA);
    bool StillCurrent(const Event& event) const;
    // The event's colliders as they are now, {self, other}; a null self once either has gone.
    std::pair<Collider2D*, Collider2D*> Colliders(const Event& event, bool toA) const;
    Event MakeEvent(EventKind kind, std::uint64_t key, std::uint32_t contact) const;
    Event MakeExit(std::uint64_t key) const;
    // Some component of the two proxies' objects has the hook now.
    bool EitherHas(std::uint32_t a, std::uint32_t b, unsigned hook) const;
    // The live contact of `key`, or null.
    Contact* FindContact(std::uint64_t key);
    void IndexPartners();
    Collider2D* FirstMatch(const Shape2D& query, std::uint32_t layerMask, std::vector<Collider2D*>* all) const;

    std::array<std::uint32_t, kLayerCount> layerMasks_{};
    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> freeIds_;
    std::size_t colliderCount_ = 0;

    // Per-step scratch, kept for its capacity.
    std::vector<std::uint32_t> inStep_;
    // inStep_ ordered by layer.
    std::vector<std::uint32_t> byLayer_;
    std::vector<std::uint32_t> large_;
    std::vector<std::uint32_t> buckets_;
    std::vector<CellEntry> entries_;
    std::vector<std::uint64_t> pairs_, sortedPairs_;
    std::vector<std::uint32_t> pairStarts_;
    std::vector<Contact> nextContacts_;
    std::vector<Event> events_;

    // Contacts of the last step, sorted by key.
    std::vector<Contact> contacts_;
    std::size_t goneContacts_ = 0;
    std::vector<std::uint32_t> partners_;
    // Exits of colliders that left mid-contact; a stack, since a handler may make another collider leave.
    std::vector<Event> leaveExits_;
    bool stepping_ = false;
};

}  // namespace engine
