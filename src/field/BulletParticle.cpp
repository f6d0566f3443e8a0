#include "field/BulletParticle.h"

#include <string>

#include "engine/core/Log.h"
#include "save/SaveManager.h"

void BulletParticle::OnEnable() {
    const SaveManager* save = SaveManager::Find();
    if (!save) return;
    if (const std::shared_ptr<PlayerData>& record = save->TmpPlayerData) SetSkin(record->OnSkinArray);
}

void BulletParticle::SetSkin(const std::vector<std::int32_t>& OnSkinArray) {
    // A record with more skins than this template has variants (an older template) shows the ones it has.
    if (OnSkinArray.size() > ParticleArray.size())
        engine::Log::Warning("弾のスキン表示が足りません: " + Name() + " (" + std::to_string(ParticleArray.size()) +
                             " / " + std::to_string(OnSkinArray.size()) + ")");
    for (std::size_t i = 0; i < OnSkinArray.size() && i < ParticleArray.size(); ++i)
        if (ParticleArray[i]) ParticleArray[i]->SetActive(OnSkinArray[i] != 0);
}

void BulletParticle::Reflect(engine::FieldVisitor& v) { ENGINE_FIELD(v, ParticleArray); }
