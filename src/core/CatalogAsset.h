// Base of the game's editor-made data assets: read-only tuning data loaded once and shared by every reader.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

class CatalogAsset : public engine::Object {
public:
    virtual void Reflect(engine::FieldVisitor&) {}
};
