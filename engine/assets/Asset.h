// Base for engine-side data assets: read-only records loaded once per path from data/ and kept for the application.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {

// Any Object type with a Reflect function can be registered as an asset type; this base only
// saves new engine types from declaring the function themselves.
class Asset : public Object {
public:
    virtual void Reflect(FieldVisitor&) {}
};

}  // namespace engine
