/*
 * Lists the component types of the title scene for the registry, one call per type, with the
 * shop's types added by their own function. The calls only name types; no component is created or
 * set up here.
 */
#include "title/TitleSceneTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "progress/GetMedalCoinGroup.h"
#include "progress/MedalButton.h"
#include "progress/MedalGroup.h"
#include "progress/MedalNode.h"
#include "ranking/RankingButton.h"
#include "ranking/RankingGroup.h"
#include "ranking/RankingNode.h"
#include "ranking/SetRankingNameGroup.h"
#include "share/ShareButton_Medal.h"
#include "share/ShareButton_Ranking.h"
#include "share/ShareButton_PS.h"
#include "shop/ShopTypes.h"
#include "title/BackdropDrift.h"
#include "title/BlinkingText_TapToStart.h"
#include "title/ChangeNameGroup.h"
#include "title/ComingSoonButton.h"
#include "title/ConfigButton.h"
#include "title/ConfigGroup.h"
#include "title/CreditGroup.h"
#include "title/EndGameGroup.h"
#include "title/HPButton.h"
#include "title/MainManager_Title.h"
#include "title/PuzzleGroup.h"
#include "title/PuzzleNode.h"
#include "title/RuleButton.h"
#include "title/RuleGroup.h"
#include "title/StartLogoGroup.h"
#include "title/TitleCoinText.h"
#include "title/TitleMenuButton.h"
#include "title/TitleMenuGroup.h"
#include "title/TitleNoticeGroup.h"

// A component type newly used by the title scene needs its own line here. Being referenced by a
// registered type is not enough: TitleMenuGroup holds TitleMenuButton references, yet both are
// listed. RuleButton_Game and RuleGroup_Game are left out, as they belong to the game scene.
void RegisterTitleSceneTypes(engine::ComponentRegistry& registry) {
    registry.Register<MainManager_Title>();
    registry.Register<BackdropDrift>();
    registry.Register<StartLogoGroup>();
    registry.Register<BlinkingText_TapToStart>();
    registry.Register<TitleMenuGroup>();
    registry.Register<TitleMenuButton>();
    registry.Register<TitleCoinText>();
    registry.Register<EndGameGroup>();
    registry.Register<TitleNoticeGroup>();
    registry.Register<ComingSoonButton>();
    registry.Register<ConfigButton>();
    registry.Register<ConfigGroup>();
    registry.Register<ChangeNameGroup>();
    registry.Register<CreditGroup>();
    registry.Register<RuleButton>();
    registry.Register<RuleGroup>();
    registry.Register<HPButton>();
    registry.Register<MedalButton>();
    registry.Register<MedalGroup>();
    registry.Register<MedalNode>();
    registry.Register<GetMedalCoinGroup>();
    registry.Register<ShareButton_Medal>();
    registry.Register<PuzzleGroup>();
    registry.Register<PuzzleNode>();
    registry.Register<ShareButton_PS>();
    // Shop components are added inside this call, so a new one needs no line in this list.
    RegisterShopTypes(registry);
    registry.Register<RankingButton>();
    registry.Register<RankingGroup>();
    // Listed beside RankingGroup because each call covers exactly the type it names.
    registry.Register<RankingGroup_Quick>();
    registry.Register<RankingNode>();
    registry.Register<SetRankingNameGroup>();
    registry.Register<ShareButton_Ranking>();
}
