// The shops folder's share of the application's own stages: the requests its
// windows post that the application carries out, and its HUD rows that no
// one entry runs.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/application/application.h"
#include "app/application/hud_rows.h"
#include "app/application/item_mall_inputs.h"
#include "app/application/request_routes.h"
#include "app/hud/hud_state.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/game_menu.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "app/screens/loading_screen.h"
#include "app/screens/studio_screen.h"
#include "features/shops/shops_state.h"
#include "world/dressed_model_draw.h"

namespace r6app {

namespace {

// The studio's shop-search sample with its open list number.
void DrawStudioShopSearchRequest(Application& a, const r6m::WindowContext& c, const std::string& argument) {
  const int32_t combo = int32_t(std::strtol(argument.c_str(), nullptr, 10));
  DrawStudioShopSearch(a.shops.search, c, combo);
}

void OpenItemMallRequest(Application& a, const r6m::WindowContext& c, const std::string&) {
  const double now = a.clock();
  OpenItemMall(a.shops.mall, c, now);
}

// A model drawn into a HUD box on its own view (the shop's and the look
// preview's).
WindowModelDraw WindowModelDrawOf(Application& a) {
  const uint32_t w = a.gfx.hudWidth, h = a.gfx.hudHeight;
  return [&a, w, h](int model, const float* box, r6m::Actor& actor, double now,
                    const r6net::Entity* entity, float angle) {
    r6m::DrawWindowModel(a.raceAssets, a.gfx.models, model, box, w, h, actor, now, entity,
                         angle);
  };
}
// Row 56: the offline shop's model in its preview box.
void ShopModelRow(HudPass& p) {
  ShopsState& shops = p.app.shops;
  DrawShopModel(shops.shop, shops.preview.view.open, p.app.hudState.question.view.open, p.c.now,
                WindowModelDrawOf(p.app));
}
// Row 75: the mall's selected card with its item tooltip.
void ItemMallTooltipRow(HudPass& p) {
  Application& a = p.app;
  UpdateItemMallTip(a.shops.mall, p.c, ItemMallInputsOf(a));
  DrawItemMallTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.shops.mall);
}
// Row 76: the look preview, closed with the mall unless opened elsewhere,
// then its window and the model turning in its picture.
void ItemPreviewRow(HudPass& p) {
  Application& a = p.app;
  DrawItemPreviewFrame(a.shops.preview, p.c, a.shops.mall.view.open, WindowModelDrawOf(a));
}

}  // namespace

std::vector<HudRow> ShopsHudRows() {
  return {
      {56, "DrawWindowModel", ShopModelRow},
      {75, "ItemShopTooltip", ItemMallTooltipRow},
      {76, "DrawItemPreview", ItemPreviewRow},
  };
}

const FolderRequests& ShopsRequests() {
  using A = Application&;
  using Arg = const std::string&;
  using C = const r6m::WindowContext&;
  static const FolderRequests requests = {
      {
          {r6m::kRequestDrawStudioShopSearch, DrawStudioShopSearchRequest},
          {r6m::kRequestOpenShopSearch, [](A a, C, Arg) { OpenShopSearch(a.shops.search); }},
          {r6m::kRequestOpenItemMall, OpenItemMallRequest},
          {r6m::kRequestOpenSpecialStorage,
           [](A a, C, Arg) {
             a.shops.specialStorage.view.open = true, a.shops.specialStorage.view.selected = -1;
           }},
          {r6m::kRequestToggleSpecialStorage,
           [](A a, C, Arg) { ToggleSpecialStorage(a.shops.specialStorage); }},
          {r6m::kRequestClearGemOffers, [](A a, C, Arg) { ClearGemOffers(a.shops.gem); }},
      },
      {},
  };
  return requests;
}

}  // namespace r6app
