/*
 * Hands the component classes a game scene is built from to the registry its caller passes in, one
 * Register call for each class. The function holds no state of its own; what it adds stays with
 * the registry. The class is a template argument, so a type needs its header among the includes as
 * well as a line in the list.
 */
#include "game/GameSceneTypes.h"

#include "ads/AdsManager.h"
#include "share/ShareButton.h"
#include "audio/SoundManager.h"
#include "effects/ClearEffectEmitter.h"
#include "effects/ClearText.h"
#include "effects/LimitBreakText.h"
#include "effects/PauseButtonGroup.h"
#include "effects/PauseGroup.h"
#include "effects/ResultGroup_Quick.h"
#include "effects/TimerTextGroup.h"
#include "effects/ParticleManager.h"
#include "effects/ParticleSprite.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/CameraController.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletGroup.h"
#include "preview/PreviewEventObject.h"
#include "progress/GetCoinGroup.h"
#include "tutorial/TutorialEventObject.h"
#include "tutorial/TutorialMessageGroup.h"
#include "progress/MedalUnlockGroup.h"
#include "progress/UpgradeButton.h"
#include "progress/UpgradeGroup.h"
#include "script/TypeText_StageMain.h"
#include "script/WideText_StageMain.h"
#include "title/RuleButton_Game.h"
#include "title/RuleGroup_Game.h"

// A component class new to the scene's data has to be added here by hand, since nothing in this
// function finds classes by itself.
void RegisterGameSceneTypes(engine::ComponentRegistry& registry) {
    registry.Register<MainManager_Game>();
    registry.Register<PreviewEventObject>();
    registry.Register<TutorialEventObject>();
    registry.Register<TutorialMessageGroup>();
    registry.Register<GameManager>();
    registry.Register<CameraManager>();
    registry.Register<CameraController>();
    registry.Register<TouchBulletGroup>();
    registry.Register<TouchBulletButtonGroup>();
    // Each Register call names one exact type, so the red, green and blue groups have lines of
    // their own beside TouchBulletButtonGroup.
    registry.Register<TouchBulletButtonGroup_Red>();
    registry.Register<TouchBulletButtonGroup_Green>();
    registry.Register<TouchBulletButtonGroup_Blue>();
    registry.Register<SoundManager>();
    registry.Register<ParticleManager>();
    registry.Register<ClearEffectEmitter>();
    registry.Register<AdsManager>();
    registry.Register<ShareButton>();
    // The game canvas's panels.
    registry.Register<TypeText>();
    registry.Register<TypeText_StageMain>();
    registry.Register<WideText_StageMain>();
    registry.Register<ClearText>();
    registry.Register<LimitBreakText>();
    registry.Register<DigitTimer>();
    registry.Register<TimerTextGroup>();
    registry.Register<TimerResult_Quick>();
    // ResultGroup and ResultGroup_Quick both stay in the list, as a call for one does not name the
    // other.
    registry.Register<ResultGroup>();
    registry.Register<ResultGroup_Quick>();
    registry.Register<PauseButtonGroup>();
    registry.Register<PauseGroup>();
    registry.Register<GetCoinGroup>();
    registry.Register<MedalUnlockGroup>();
    registry.Register<UpgradeGroup>();
    registry.Register<UpgradeButton>();
    registry.Register<RuleButton_Game>();
    registry.Register<RuleGroup_Game>();
    registry.Register<ParticleSprite>();
}
