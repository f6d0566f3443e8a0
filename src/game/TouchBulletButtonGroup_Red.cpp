/*
 * Keeps the magazine in the reload entry's CurrentBulletCount, which AfterShot lowers and
 * UpdateExtra copies to the label.
 */
#include "game/TouchBulletButtonGroup_Red.h"

#include <algorithm>
#include <string>

#include "game/PlayerCoolTimeClass.h"

void TouchBulletButtonGroup_Red::AfterShot(PlayerCoolTimeClass& entry) {
    // From a count of 3, two shots leave the colour Active and the third starts the reload. The
    // floor keeps a count of 0 from going negative.
    entry.CurrentBulletCount = std::max(0, entry.CurrentBulletCount - 1);
    if (entry.CurrentBulletCount == 0) ReloadWithoutPenalty(entry);
}

void TouchBulletButtonGroup_Red::UpdateExtra(const PlayerCoolTimeClass& entry) {
    if (!CountText) return;
    CountText->text = std::to_string(entry.CurrentBulletCount);
    CountText->GetGameObject().SetActive(entry.Active);
}

void TouchBulletButtonGroup_Red::Reflect(engine::FieldVisitor& v) {
    TouchBulletButtonGroup::Reflect(v);
    ENGINE_FIELD(v, CountText);
}
