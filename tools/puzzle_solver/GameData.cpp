/*
 * Reads the game's own prefabs through Resources and reduces them to the plain values the solver
 * computes with. LoadRules finds the catalogs, converts each puzzle enemy with EnemyFrom, then
 * picks one shot per colour through Variant and ShotFrom. LoadTouchView separately turns a camera
 * preset into a mapping from world x to touch coordinates. Failures travel upwards as an empty
 * result with the reason in error, and the first one ends the load.
 */
#include "GameData.h"

#include <cmath>
#include <numbers>

#include "core/ScriptableManager.h"
#include "engine/input/InputTape.h"
#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "field/BaseEnemy.h"
#include "field/DamageOnTouch.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"

namespace puzzle_solver {

namespace {

const ScriptableManager* Catalogs(std::string& error) {
    const auto* catalogs = engine::Resources::Load<ScriptableManager>("prefabs/managers/ScriptableManager");
    if (!catalogs) error = "prefabs/managers/ScriptableManager: the catalog holder does not load";
    return catalogs;
}

// A null enemy, as from an empty catalog slot, is reported the same way as a template with missing
// parts.
std::optional<EnemyKind> EnemyFrom(const engine::GameObject* enemy, std::string& error) {
    const BaseEnemy* base = enemy ? enemy->GetComponent<BaseEnemy>() : nullptr;
    const engine::BoxCollider2D* box = enemy ? enemy->GetComponentInChildren<engine::BoxCollider2D>(true) : nullptr;
    if (!base || !box || base->_Colors.empty()) {
        error = "a puzzle enemy template lacks its enemy component, colours or hit box";
        return std::nullopt;
    }
    // The solver works with half extents: a box of 3 x 2 becomes 1.5 and 1.
    return EnemyKind{enemy->Name(), base->_Colors, base->StartHealth, box->Size().x * 0.5f, box->Size().y * 0.5f};
}

bool ShotFrom(const std::string& path, ShotKind& out, std::string& error) {
    const auto* shot = engine::Resources::Load<engine::GameObject>(path);
    const DamageOnTouch* damage = shot ? shot->GetComponent<DamageOnTouch>() : nullptr;
    const engine::CircleCollider2D* circle = shot ? shot->GetComponentInChildren<engine::CircleCollider2D>(true) : nullptr;
    if (!damage || !circle || damage->_Colors.empty()) {
        error = path + ": a shot template needs its damage part, colours and hit circle";
        return false;
    }
    out = {shot->Name(), damage->_Colors, damage->MixingColorFlag,
           damage->_HitType != DamageOnTouch::HitTypes::One, damage->DefaultDamage, circle->Radius()};
    return true;
}

// The shot of a colour's variant `id` (1-based), as GameManager loads it for a puzzle stage.
bool Variant(const std::vector<BulletData>& list, std::size_t id, const std::string& folder, ShotKind& out,
             std::string& error) {
    // Because ids start at 1, id 2 needs a list of at least two entries and reads list[1].
    if (list.size() < id) {
        error = "the shot catalog lacks a variant the puzzle stages fire";
        return false;
    }
    // Folder and path are joined as they are, so any separator must already be part of one of
    // them.
    return ShotFrom(folder + list[id - 1].ObjResourcesPath, out, error);
}

}  // namespace

float TouchView::CanvasX(float worldX) const {
    // The camera's x lands on the middle of the canvas. With centreX 0 and 240 units per world
    // unit, world x 1 gives 540 + 240 = 780. The result is not clamped, so a point beyond the view
    // falls outside 0 to 1080.
    return static_cast<float>(engine::InputTape::kReferenceWidth / 2) + (worldX - centreX) * unitsPerWorld;
}

std::optional<TouchView> LoadTouchView(int cameraFarId, std::string& error) {
    const auto* cameras = engine::Resources::Load<CameraManager>("prefabs/managers/CameraManager");
    const auto id = static_cast<std::size_t>(cameraFarId);
    // A negative id turns into a huge index in the cast, so the sign is tested on the original
    // value. Both lists are indexed with the same id and must both reach it.
    if (!cameras || cameraFarId < 0 || id >= cameras->CameraFarPositionList.size() ||
        id >= cameras->CameraPositionList.size()) {
        error = "prefabs/managers/CameraManager: no camera preset " + std::to_string(cameraFarId);
        return std::nullopt;
    }
    // The canvas's 1920 units span the camera's vertical field of view at the play plane (z = 0).
    const engine::Vector3 at = cameras->CameraPositionList[id];
    // The preset is a full vertical angle in degrees; dividing by 360 rather than 180 halves it
    // while converting to radians. For 60 degrees and a camera 10 units away, the visible height
    // is 2 * 10 * tan(30°), about 11.55, which gives roughly 166 canvas units per world unit.
    const double halfFov = cameras->CameraFarPositionList[id] * std::numbers::pi / 360.0;
    const double height = 2.0 * std::abs(at.z) * std::tan(halfFov);
    // The scale comes from the vertical extent but serves for x as well, since canvas units are
    // equally long in both directions.
    return TouchView{at.x, static_cast<float>(engine::InputTape::kReferenceHeight / height)};
}

std::optional<Rules> LoadRules(std::string& error) {
    const ScriptableManager* catalogs = Catalogs(error);
    if (!catalogs) return std::nullopt;
    const EnemyObjCatalog* enemies = catalogs->_EnemyObjCatalog.Get();
    const BulletDataCatalog* bullets = catalogs->_BulletDataCatalog.Get();
    const auto* manager = engine::Resources::Load<GameManager>("prefabs/managers/GameManager");
    if (!enemies || !bullets || !manager) {
        error = "the enemy catalog, the shot catalog or the shot manager does not load";
        return std::nullopt;
    }
    Rules rules;
    // Catalog order is kept, so a template's position in the list is also its index in
    // rules.enemies.
    for (const auto& enemy : enemies->_EnemyObjList_Puzzle) {
        auto kind = EnemyFrom(enemy.Get(), error);
        if (!kind) return std::nullopt;
        rules.enemies.push_back(std::move(*kind));
    }
    // Too many templates are refused as well as too few.
    if (rules.enemies.size() != kMarkerKinds) {
        error = "the enemy catalog's puzzle list needs one template per marker kind";
        return std::nullopt;
    }
    // Red, green and blue shots come from the mono folder; purple, yellow and light blue come from
    // the mixing folder.
    const std::string& mono = manager->MonoBulletPath;
    const std::string& mixing = manager->MixingBulletPath;
    // The first variant of every colour but light blue, whose wide second variant puzzle stages fire.
    if (!Variant(bullets->_RedDataList, 1, mono, rules.red, error) ||
        !Variant(bullets->_GreenDataList, 1, mono, rules.green, error) ||
        !Variant(bullets->_BlueDataList, 1, mono, rules.blue, error) ||
        !Variant(bullets->_PurpleDataList, 1, mixing, rules.purple, error) ||
        !Variant(bullets->_YellowDataList, 1, mixing, rules.yellow, error) ||
        !Variant(bullets->_LightBlueDataList, 2, mixing, rules.lightBlue, error))
        return std::nullopt;
    return rules;
}

}  // namespace puzzle_solver
