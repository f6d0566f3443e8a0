// One shot variant of a colour: its template path and reload.
#pragma once

#include <cstdint>
#include <string>

#include "field/BulletColors.h"

struct BulletData {
    std::int32_t BulletId = 0;
    BulletColors Color = BulletColors::Red;
    // The shot template's path below the shot folder prefix.
    std::string ObjResourcesPath;
    // Seconds.
    float ReloadTime = 0;
    std::int32_t ReloadCount = 0;

    void Reflect(engine::FieldVisitor& v) {
        ENGINE_FIELD(v, BulletId);
        ENGINE_FIELD(v, Color);
        ENGINE_FIELD(v, ObjResourcesPath);
        ENGINE_FIELD(v, ReloadTime);
        ENGINE_FIELD(v, ReloadCount);
    }
};
