/*
 * Runs two sequences that send fusion bursts to the particle manager: a repeating round over
 * random points and a single sweep in list order. Both go through Burst, which drops a burst when
 * its point or the manager is missing. Nothing here clears endFlag, so a stream started after End
 * emits nothing.
 */
#include "effects/ClearEffectEmitter.h"

#include "core/ListExtension.h"
#include "effects/ParticleManager.h"

namespace {

void Burst(EffectKeys key, const engine::Ref<engine::Transform>& point) {
    if (point && ParticleManager::HasInstance()) ParticleManager::Instance().Emit(key, point->Position(), true);
}

}  // namespace

void ClearEffectEmitter::ShowClearEffect() { StartSequence(EmitSec_A()); }

void ClearEffectEmitter::LimitBreakEmit() { StartSequence(LimitBreakEmitCol()); }

// Game time: the stream stands still while the game is paused.
engine::Sequence ClearEffectEmitter::EmitSec_A() {
    // The flag is tested once per round, so End during a wait still lets that round finish. A
    // round has two waits, 1 s at the default interval, and its light-blue burst coincides with
    // the next yellow.
    while (!endFlag) {
        if (EmitPointList_A.empty() || EmitPointList_B.empty() || EmitPointList_C.empty()) co_return;
        Burst(EffectKeys::Fusion_Yellow, ListExtension::GetAtRandom(EmitPointList_A));
        co_await engine::WaitForSeconds{EmitInterval};
        Burst(EffectKeys::Fusion_Purple, ListExtension::GetAtRandom(EmitPointList_B));
        co_await engine::WaitForSeconds{EmitInterval};
        Burst(EffectKeys::Fusion_LightBlue, ListExtension::GetAtRandom(EmitPointList_C));
    }
}

engine::Sequence ClearEffectEmitter::LimitBreakEmitCol() {
    const std::pair<EffectKeys, const std::vector<engine::Ref<engine::Transform>>*> lists[] = {
        {EffectKeys::Fusion_Yellow, &EmitPointList_A},
        {EffectKeys::Fusion_Purple, &EmitPointList_B},
        {EffectKeys::Fusion_LightBlue, &EmitPointList_C},
    };
    for (const auto& [key, points] : lists) {
        for (std::size_t i = 0; i < points->size(); ++i) {
            Burst(key, (*points)[i]);
            co_await engine::WaitForSeconds{0.001f};
        }
    }
}
