// The collider side of an enemy: hands every contact to the enemy and, in the puzzle editor, lets a tap remove the enemy.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventTrigger.h"

class BaseEnemy;

class EnemyHitCol : public engine::Component {
    ENGINE_COMPONENT(EnemyHitCol)

    // The enemy this collider belongs to (named after the class, as the templates name it).
    engine::Ref<::BaseEnemy> BaseEnemy;
    // Added at run time inside the puzzle editor only.
    engine::Ref<engine::EventTrigger> buttonTrigger;

    void OnTriggerEnter2D(engine::Collider2D& c) override;
    void OnTriggerStay2D(engine::Collider2D& c) override;

    // The editor's tap on this enemy: removes it (counted down once) and, while editing with the UI unlocked, plays the tap sound.
    void editorTap();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
};
