/*
 * Passes the start of an overlap and its continuation to the same hitCol, so the enemy keeps
 * hearing of a contact while it lasts. When the controller's EditFlag is set, enabling also adds a
 * tap listener that leads to editorTap.
 */
#include "field/EnemyHitCol.h"

#include "field/BaseEnemy.h"
#include "field/FieldContext.h"
#include "game/MainManager_Game.h"
#include "ui/UIManager_Game.h"

void EnemyHitCol::OnTriggerEnter2D(engine::Collider2D& c) {
    if (BaseEnemy) BaseEnemy->hitCol(c);
}

void EnemyHitCol::OnTriggerStay2D(engine::Collider2D& c) {
    if (BaseEnemy) BaseEnemy->hitCol(c);
}

void EnemyHitCol::OnEnable() {
    const MainManager_Game* controller = FieldContext::Controller();
    if (!controller || !controller->EditFlag) return;
    // Enabling happens again on reuse; a trigger already present is kept, so listeners don't pile
    // up.
    if (GetComponent<engine::EventTrigger>()) return;
    buttonTrigger = &GetGameObject().AddComponent<engine::EventTrigger>();
    engine::Ref<EnemyHitCol> self = this;
    buttonTrigger->AddListener(engine::EventTriggerType::PointerDown, [self](engine::PointerEventData&) {
        if (self) self->editorTap();
    });
}

void EnemyHitCol::editorTap() {
    // A tap on an enemy already given up stops here.
    if (!BaseEnemy || !BaseEnemy->live) return;
    BaseEnemy->abandonEnemy();
    const MainManager_Game* controller = FieldContext::Controller();
    const bool locked = UIManager_Game::Locked();
    if (!locked && controller && controller->EditTurnFlag) FieldContext::PlaySE(SoundEnum::SE_CreateBullet_Red);
}

void EnemyHitCol::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, BaseEnemy);
    ENGINE_FIELD(v, buttonTrigger);
}
