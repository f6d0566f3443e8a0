/*
 * Hands the registry the shop's button, panel and skin-node component types in a single call.
 */
#include "shop/ShopTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "shop/EffectButton.h"
#include "shop/EffectGroup.h"
#include "shop/EffectNode.h"

void RegisterShopTypes(engine::ComponentRegistry& registry) {
    registry.Register<EffectButton>();
    registry.Register<EffectGroup>();
    registry.Register<EffectNode>();
}
