// The enemy templates: six for the random levels and one per puzzle marker kind.
#pragma once

#include <vector>

#include "core/CatalogAsset.h"
#include "engine/core/GameObject.h"

class EnemyObjCatalog : public CatalogAsset {
public:
    // Entries 0 to 2 are the single-colour enemies, 3 to 5 the mixed-colour ones.
    std::vector<engine::Ref<engine::GameObject>> _EnemyObjList;
    // Indexed by the puzzle marker kind (R, B, G, RB, BG, RG, W, P, LB, Y, EXR, EXB, EXG).
    std::vector<engine::Ref<engine::GameObject>> _EnemyObjList_Puzzle;

    void Reflect(engine::FieldVisitor& v) override {
        ENGINE_FIELD(v, _EnemyObjList);
        ENGINE_FIELD(v, _EnemyObjList_Puzzle);
    }
};
