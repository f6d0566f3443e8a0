// The puzzle stages; entry i is stage i.
#pragma once

#include <vector>

#include "core/CatalogAsset.h"
#include "core/PuzzleData.h"

class PuzzleDataCatalog : public CatalogAsset {
public:
    std::vector<PuzzleData> _PuzzleDataList;

    // The lookup is by position, not by PuzzleId. A negative saveNum converts to a huge size_t, so
    // at() throws std::out_of_range for it too.
    const PuzzleData& GetPuzzleData(int saveNum) const {
        return _PuzzleDataList.at(static_cast<std::size_t>(saveNum));
    }

    void Reflect(engine::FieldVisitor& v) override { ENGINE_FIELD(v, _PuzzleDataList); }
};
