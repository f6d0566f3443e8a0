/*
 * Looks up a kind's short name in the enum's reflected list, hides the marker's designer picture
 * on waking, and reflects the kind.
 */
#include "puzzle/PuzzleMarker.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

const char* PuzzleMarker::KindName(int kind) {
    const char* name = engine::EnumTraits<BulletType>::Info().NameOf(kind);
    return name ? name : "?";
}

void PuzzleMarker::Awake() {
    if (auto* picture = GetComponent<engine::SpriteRenderer>()) picture->SetEnabled(false);
}

void PuzzleMarker::Reflect(engine::FieldVisitor& v) { ENGINE_FIELD(v, _Type); }
