// The press dispatch: the frame's first stretch of rectangles, the gathering,
// then the held presses, the presses taken (the 1 % rule), the drags ended,
// and each press routed to the one window whose range holds it, in a fixed
// order of tests: a window's step comes from its entry in the window
// table; a window not built yet keeps its place and calls nothing.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

#include "app/application/application.h"
#include "app/application/character_wiring.h"
#include "app/application/inventory_inputs.h"
#include "app/application/keyboard_input.h"
#include "app/application/press_tables.h"
#include "app/application/quick_slot_inputs.h"
#include "app/application/window_table.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/fixed_buttons.h"
#include "app/hud/game_menu.h"
#include "app/hud/item_sound.h"
#include "app/hud/question_box.h"
#include "app/hud/quick_slots.h"
#include "app/hud/skill_arrangement.h"
#include "app/hud/text_input.h"
#include "app/hud/window_requests.h"
#include "app/screens/options_window.h"
#include "app/screens/studio_screen.h"
#include "app/world/auto_hunt.h"
#include "app/world/mobile_buttons.h"
#include "app/world/skill_use.h"
#include "features/atlas/atlas_hooks.h"
#include "features/pets_games/skill_group_hooks.h"
#include "features/progression/progression_hooks.h"
#include "features/social/social_hooks.h"
#include "ui/hud/main_hud_state.h"
#include "ui/hud/skill_bar.h"
#include "ui/kit/box_position.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "features/items/items_hooks.h"
#include "features/shops/shops_hooks.h"
#include "app/application/hud_frame_state.h"
#include "app/world/world_frame.h"
#include "app/hud/window_context.h"

namespace r6app {
namespace {

using r6m::Box;
using r6m::PressRow;

constexpr size_t kActionButtons = 8;

void NotAvailable(const r6m::WindowContext& c) {
  r6m::PushNotice(c, U"Esta ventana aún no está disponible.", r6m::kNoticeColour, c.now);
}

// A side button goes to the HUD's own handling, any other box to the minimap.
void PressMinimapRow(Application& a, const r6m::Box& box, const r6m::WindowContext& c) {
  constexpr std::array<r6m::MinimapSideButton, kMinimapSideButtons> kSide = {
      r6m::MinimapSideButton::kSystem, r6m::MinimapSideButton::kCharacter,
      r6m::MinimapSideButton::kCommunity, r6m::MinimapSideButton::kBuild};
  for (size_t k = 0; k < kSide.size(); ++k) {
    if (&box == &a.mainHud.minimapSideButtons[k]) return r6m::PressMinimapSide(c, kSide[k]);
  }
  r6m::PressMinimap(a.mainHud.minimap, c, box);
}

// An alert icon leads to what it announces and stops announcing it. The
// event banner's alert waits for the banner.
void PressAlert(Application& a, int32_t code, const r6m::WindowContext& c) {
  r6m::UiSound(c, "click");
  if (code == kAtlasAlert) {
    a.hudFrame.atlasAlert = false;
    OpenAtlasOf(a.atlas);
  } else if (code == kSkillGroupAlert) {
    a.hudFrame.skillGroupAlert = false;
    OpenAutoSkillOf(a.petsGames, c);
  } else if (code == kEventBannerAlert) {
    PressEventBannerOf(a.progression, c);
  }
}


// What a press on one of the HUD's own rows does: `box` is the row's box at
// the press (null on a row read by position), `at` the press's place in it.
using OwnPress = void (*)(Application& a, const Box* box, size_t at, const r6m::WindowContext& c);

// The tooltip buttons close their tooltip.
void PressTooltipRow(Application& a, const Box*, size_t at, const r6m::WindowContext& c) {
  r6m::UiSound(c, "click");
  TooltipTable(a)[at].close(a);
}

// 11. The alert icons, by the code listed with each.
void PressAlertRow(Application& a, const Box*, size_t at, const r6m::WindowContext& c) {
  const HudFrameState& f = a.hudFrame;
  if (at < f.alertBoxes.size()) {
    if (at < f.alertCodes.size()) PressAlert(a, f.alertCodes[at], c);
  } else {
    PressAlert(a, kEventBannerAlert, c);
  }
}
// 14. The item-action buttons of the picked item's tooltip.
void PressItemActionRow(Application& a, const Box*, size_t at, const r6m::WindowContext& c) {
  PressItemActionOf(a.items, a.hudState, c, a.nameTags, at);
}
void PressMinimapGroup(Application& a, const Box* box, size_t, const r6m::WindowContext& c) {
  if (box) PressMinimapRow(a, *box, c);
}
// 17. The storage group's share past the password box goes to the windows
// that share it, in their order, until one takes it.
void PressStorageRow(Application& a, const Box* box, size_t, const r6m::WindowContext& c) {
  if (!box) return;
  for (const WindowEntry* e : RowShares(PressRow::kStorageGroup)) {
    if (e->share.press && e->share.press(a, *box, c)) return;
  }
}
// 22. The affect icons: the multi-farm icon asks, once its wait is over.
void PressAffectRow(Application& a, const Box*, size_t at, const r6m::WindowContext& c) {
  r6m::UiSound(c, "click");
  if (r6m::PressAffect(a.mainHud.affects, at, a.hudState.touchControls.desktop) &&
      c.now >= MultiFarmWait(a.progression)) {
    a.AskMultiFarm(c);
  }
}
// 23. A shop sign opens its shop; its box and vid share the frame's order.
void PressShopSignRow(Application& a, const Box*, size_t at, const r6m::WindowContext& c) {
  const std::vector<uint32_t>& vids = a.world.nameTags.shopSignVids;
  if (at >= vids.size()) return;
  r6m::UiSound(c, "click");
  a.network.ClickNpc(vids[at]);
}

// A step of the dispatch after the item mall: a window's press from its
// entry, else the HUD's own, else none (a window not built yet).
struct RouteStep {
  int order;
  PressRow row;
  OwnPress own = nullptr;
  WindowPress window = nullptr;
};

// The HUD's own rows and the places of windows not built yet, by their
// place in the dispatch; a window's entry brings its own step and place.
constexpr RouteStep kOwnSteps[] = {
    {2, PressRow::kMissions},          {3, PressRow::kBattlePassEx},
    {4, PressRow::kTrack},
    {6, PressRow::kPet},               {7, PressRow::kRanking},
    {8, PressRow::kZodiac},            {9, PressRow::kBattlePass},
    {10, PressRow::kBiologist},        {11, PressRow::kDungeons},
    {14, PressRow::kPetOfficial},
    {16, PressRow::kDailyReward},      {23, PressRow::kQuestDialog},
    {24, PressRow::kAlertIcons, PressAlertRow},
    {25, PressRow::kQuestNotices},
    {29, PressRow::kItemActions, PressItemActionRow},
    {32, PressRow::kMinimap, PressMinimapGroup},
    {33, PressRow::kStorageGroup, PressStorageRow},
    {50, PressRow::kAutoSkill},        {51, PressRow::kMusicList},
    {52, PressRow::kAffectIcons, PressAffectRow},
    {53, PressRow::kShopSigns, PressShopSignRow},
    {54, PressRow::kAtlas},
};

// A step ahead of the dispatch: a window's lead press from its entry, else
// the stage's own or a window not built yet, by its place.
struct LeadStep {
  int order;
  PressRow row;
  OwnPress own = nullptr;
  const WindowEntry* window = nullptr;
};

constexpr LeadStep kOwnLeadSteps[] = {
    // The windows over every other, not built yet.
    {2, PressRow::kFishGame},
    {3, PressRow::kOkey},
    {4, PressRow::kCatchKing},
    {5, PressRow::kAutoHunt},
    {6, PressRow::kBeltPouch},
    // A row of many windows' cards, each closing its own.
    {7, PressRow::kTooltipButtons, PressTooltipRow},
};

const std::vector<LeadStep>& LeadSteps() {
  static const std::vector<LeadStep> steps = [] {
    std::map<int, LeadStep> byOrder;
    for (const LeadStep& step : kOwnLeadSteps) byOrder[step.order] = step;
    for (const WindowEntry& e : WindowTable()) {
      if (e.lead.order > 0 && e.lead.press) {
        byOrder[e.lead.order] = {e.lead.order, e.pressRow, nullptr, &e};
      }
    }
    std::vector<LeadStep> list;
    for (const auto& [order, step] : byOrder) list.push_back(step);
    return list;
  }();
  return steps;
}

// Whether press `i` is the window's lead press, its box and place in `box`, `at`.
bool InLead(const Application& a, const r6m::PressFrame& frame, const LeadStep& step, size_t i,
            const Box** box, size_t* at) {
  const size_t leading = step.window->lead.leading;
  if (leading == 0) return r6m::PressIn(frame, step.row, i, box, at);
  const r6m::PressGroup& group = frame.groups[size_t(step.row)];
  return step.window->isOpen(a) && r6m::PressIn(frame, step.row, i, box, at) &&
         *at < std::min(leading, group.count);
}

const std::vector<RouteStep>& RouteSteps() {
  static const std::vector<RouteStep> steps = [] {
    std::map<int, RouteStep> byOrder;
    for (const RouteStep& step : kOwnSteps) byOrder[step.order] = step;
    for (const WindowEntry& e : WindowTable()) {
      if (e.routeOrder > 0 && e.press) {
        byOrder[e.routeOrder] = {e.routeOrder, e.pressRow, nullptr, e.press};
      }
    }
    std::vector<RouteStep> list;
    for (const auto& [order, step] : byOrder) list.push_back(step);
    return list;
  }();
  return steps;
}

}  // namespace

std::vector<PressRow> LeadOrder() {
  std::vector<PressRow> rows;
  for (const LeadStep& step : LeadSteps()) rows.push_back(step.row);
  return rows;
}

std::vector<PressRow> DispatchOrder() {
  std::vector<PressRow> rows;
  for (const RouteStep& step : RouteSteps()) rows.push_back(step.row);
  return rows;
}

void Application::UpdateSkillButtons(const r6net::Entity& player, const r6m::WindowContext& c) {
  r6m::PressFrame& frame = presses;
  r6m::ResetPressFrame(frame);
  r6m::SetPressScale(frame, c.width, c.height, c.windowWidth, c.windowHeight);
  std::vector<r6m::TouchControls::Area>& rects = frame.rects;
  // The first stretch: every index keeps its place whether drawn or not.
  r6m::PressStretch& first = frame.first;
  const r6m::MainHudState& hud = mainHud;
  if (hud.death.shown) {
    first.restart = int64_t(rects.size());
    rects.push_back(r6m::PressRect(frame, hud.death.restartHere));
    rects.push_back(r6m::PressRect(frame, hud.death.restartTown));
  }
  first.ring = rects.size();
  r6m::SkillBarInput bar;
  bar.sx = frame.sx;
  bar.sy = frame.sy;
  bar.coolUntil = &world.skills.coolUntil;
  bar.coolLength = &world.skills.coolLength;
  bar.pendingSkill = world.skills.pendingSkill;
  bar.swinging = world.swing.swinging;
  bar.swingSkill = world.swing.swingSkill;
  bar.autoHunting = hudState.autoHunt.view.hunting;
  bar.ownHorseOut = c.snapshot && OwnHorseOut(world, *c.snapshot, player);
  // The inventory's panel box stays empty until the inventory window draws.
  bar.inventoryOpen = InventoryOpen(items);
  bar.inventoryPicked = InventorySelection(items);
  r6m::UpdateSkillBar(mainHud.skillBar, hudState.skillArrangement, c, player, bar, rects);
  first.ringCount = mainHud.skillBar.ringCount;
  r6m::QuickCellsInput cells;
  cells.sx = frame.sx;
  cells.sy = frame.sy;
  cells.quickPage = hudState.desktopKeys.quickPage;
  cells.start = first.ring;
  cells.coolUntil = &world.skills.coolUntil;
  cells.coolLength = &world.skills.coolLength;
  cells.chatOpen = hudState.typing.open;
  cells.chatBadge = ChatBadgeCount(social);
  cells.markTexture = nameTags.markAtlas.idx;
  cells.markUv = [this](uint32_t guild, float uv[4]) { return nameTags.MarkUv(guild, uv); };
  cells.guild = player.guild;
  r6m::UpdateQuickCells(hudState.quickSlots, mainHud.skillBar, c, player, cells, rects);
  first.chat = first.ring + first.ringCount;
  first.actions = first.chat + 1;
  first.fixed = hudState.quickSlots.fixedStart;
  hudState.held.fixedStart = int32_t(first.fixed);

  GatherPresses(frame);

  r6m::TouchControls& touch = hudState.touchControls;
  // 1. The window areas, also for the next frame's layout.
  touch.windows = frame.windows;
  touch.chainPresses = hud.keyboardOpen == 1;
  // 2. The skill-editing panel, last.
  if (hudState.skillArrangement.editing && hud.editingPanel.w > 0) {
    first.editing = int64_t(rects.size());
    rects.push_back(r6m::PressRect(frame, hud.editingPanel));
  }
  // 3. The on-screen keyboard's held key.
  HoldKeyboard(*this, frame, c.now);
  // 4. What a held press does, before the presses are taken; the inventory
  // hands the cells a finger holds as this frame drew them.
  HandHeldCells(*this);
  HoldPresses(frame, player, c.now);
  // 5. Only presses whose rectangle is still where it was touched.
  std::vector<int> taken = touch.TakePresses(rects);
  // 6. The releases end the drags.
  EndDrags(frame, taken, c.now);
  touch.releases.clear();
  // 7. Each press to its one owner; any press dismisses the chat item popup.
  if (!taken.empty()) CloseSocialTooltip(social, SocialTooltip::kChatItem);
  r6m::PressTurn turn;
  for (int index : taken) {
    if (index >= 0) RoutePress(frame, size_t(index), player, c, turn);
  }
  touch.buttons = rects;

  // The options' boxes by press index, for the slider drags of the next frame.
  screens.optionPressBoxes.assign(rects.size(), Box{});
  const r6m::PressGroup& options = frame.groups[size_t(PressRow::kOptions)];
  for (size_t i = 0; i < options.boxes.size(); ++i) {
    screens.optionPressBoxes[options.start + i] = *options.boxes[i];
  }
  // A finished slider drag is saved once, unless its release press saved it.
  const bool held = touch.pressFinger >= 0 && touch.pressIndex >= 0;
  if (!held && screens.settingsDirty) SaveSettings(screens, c);
}

void Application::RoutePress(const r6m::PressFrame& frame, size_t i, const r6net::Entity& player,
                             const r6m::WindowContext& c, r6m::PressTurn& turn) {
  const r6m::PressStretch& first = frame.first;
  const Box* box = nullptr;
  size_t at = 0;
  // 1. - 3. Not windows: the HUD's first stretch of rectangles.
  // 1. The death screen's restart buttons.
  if (first.restart >= 0 && (i == size_t(first.restart) || i == size_t(first.restart) + 1)) {
    network.Chat(i == size_t(first.restart) ? "/restart_here" : "/restart_town", 0);
    return;
  }
  // 2. The skill-editing panel ends the editing.
  if (first.editing >= 0 && i == size_t(first.editing)) {
    return r6m::PressEditingPanel(hudState.skillArrangement, c);
  }
  // 3. On-screen keys: typed on release, once.
  if (PressKeyboard(*this, frame, i, c.now)) return;
  // 4. - 9. The question box (modal), the windows over every other, the
  // tooltip buttons, the password box leading the storage group and the
  // item mall, which takes every press while it or its preview is open.
  for (const LeadStep& step : LeadSteps()) {
    if (!step.window) {
      if (!r6m::PressIn(frame, step.row, i, &box, &at)) continue;
      if (step.own) step.own(*this, box, at, c);
      return;
    }
    const LeadPress& lead = step.window->lead;
    if (InLead(*this, frame, step, i, &box, &at)) {
      if (box && !(lead.once && std::exchange(turn.*lead.once, true))) {
        lead.press(*this, *box, player, c);
      }
      return;
    }
    if (lead.holds && lead.holds(*this)) return;
  }
  // 10. - 24. The windows and the HUD's own rows, in the dispatch's order;
  // a row of a window not built yet takes its presses and does nothing.
  for (const RouteStep& step : RouteSteps()) {
    if (!r6m::PressIn(frame, step.row, i, &box, &at)) continue;
    if (hudFrame.pressSeen) hudFrame.pressSeen(step.row);
    if (step.window) {
      if (box) step.window(*this, *box, player, c);
    } else if (step.own) {
      step.own(*this, box, at, c);
    }
    return;
  }
  // 25. The skill ring: a tap uses the slot's skill, unless it is the tap
  // that ended the long press which toggled editing.
  if (i >= first.ring && i < first.ring + first.ringCount) {
    r6m::SkillArrangement& arrangement = hudState.skillArrangement;
    const int32_t slot = int32_t(i - first.ring);
    const bool marked = std::exchange(arrangement.longPressedSkill, -1) == slot;
    const std::vector<const r6m::SkillInfo*>& skills = mainHud.skillBar.skills;
    if (arrangement.editing || marked || size_t(slot) >= skills.size() || !skills[size_t(slot)]) {
      return;
    }
    return UseSkill(world, &raceAssets, c, player, *skills[size_t(slot)], c.now);
  }
  // 26. The chat button.
  if (i == first.chat) return hudState.typing.open ? CloseChat() : OpenChat();
  // 27. The action buttons.
  if (i >= first.actions && i < first.actions + kActionButtons) {
    return r6m::Request(c, r6m::kRequestPressMobileButton, std::to_string(i - first.actions));
  }
  // 28. The fixed HUD buttons: the quick slots, then the table.
  if (i >= first.fixed && i < first.fixed + r6m::kFixedButtons) {
    const int k = int(i - first.fixed);
    if (r6m::PlaceInRun(k, r6m::FixedButton::kQuickSlot, r6m::kQuickSlotButtons) < 0) {
      return PressFixedButton(k, player, c);
    }
    const int32_t position = hudState.desktopKeys.quickPage * r6m::kQuickSlotButtons + k;
    return r6m::PressQuickSlot(c, PlayerEntity(), hudState.held, QuickPicksOf(*this),
                          hudState.touchControls.desktop, position);
  }
}

void Application::PressFixedButton(int k, const r6net::Entity& player,
                                   const r6m::WindowContext& c) {
  using B = r6m::FixedButton;
  if (k == r6m::FixedIndex(B::kChat)) return hudState.typing.open ? CloseChat() : OpenChat();
  if (const int32_t cell = r6m::PlaceInRun(k, B::kBarCell, r6m::kBarCellButtons); cell >= 0) {
    return r6m::Request(c, r6m::kRequestPlaceOnQuickSlot,
                        std::to_string(r6m::BarCellPosition(hudState.quickSlots, cell)));
  }
  r6m::UiSound(c, "click");
  // A window's fixed button closes it, else opens it as its menu row does.
  for (const WindowEntry& e : WindowTable()) {
    if (!e.fixedButton || k != r6m::FixedIndex(*e.fixedButton)) continue;
    if (CloseIfOpen(e.key) || OpenWindowWithoutMenu(*this, e.key)) return;
    r6m::OpenMenuByKey(hudState.gameMenu, c, e.menuKey ? e.menuKey : e.key, c.now);
    return;
  }
  if (const int32_t choice = r6m::PlaceInRun(k, B::kMouseChoice, r6m::kMouseChoiceButtons); choice >= 0) {
    return r6m::ChooseMouseButton(mainHud.mousePopup, screens, c, choice);
  }
  if (const int32_t row = r6m::PlaceInRun(k, B::kRowPage, r6m::kRowPageButtons); row >= 0) {
    return r6m::ShowRowPage(hudState.desktopKeys, hudState.quickSlots, row);
  }
  switch (B(k)) {
    case B::kSystem: return r6m::FlipOptionsMenu(settings.options);
    case B::kCharacter:
    case B::kCharacterSecond: return ToggleCharacterWindow(mainHud.character.view);
    case B::kQuickPageBack: return r6m::TurnQuickPage(hudState.desktopKeys, 3);
    case B::kQuickPageOn: return r6m::TurnQuickPage(hudState.desktopKeys, 1);
    case B::kGuild: return ToggleSocialWindow(social, SocialWindow::kGuild, c);
    case B::kGameMenu: return r6m::FlipGameMenu(hudState.gameMenu);
    case B::kBuilding: return ToggleSocialWindow(social, SocialWindow::kBuildShop, c);
    case B::kExperienceSwitch: return network.Chat("/anti_exp", 0);
    case B::kMallCoin: return r6m::OpenMenuByKey(hudState.gameMenu, c, r6m::kMenuItemShopCatalog, c.now);
    case B::kSecondDisplay: return r6m::FlipDisplayFlag(mainHud, r6m::DisplayFlag::kSecond);
    case B::kCalendar: return r6m::OpenMenuByKey(hudState.gameMenu, c, r6m::kMenuCalendar, c.now);
    case B::kFirstDisplay: return r6m::FlipDisplayFlag(mainHud, r6m::DisplayFlag::kFirst);
    case B::kMouseLeftPopup: return r6m::FlipMousePopup(mainHud.mousePopup, 1);
    case B::kMouseRightPopup: return r6m::FlipMousePopup(mainHud.mousePopup, 2);
    case B::kThirdDisplay: return r6m::FlipDisplayFlag(mainHud, r6m::DisplayFlag::kThird);
    case B::kOfflineShop: return network.OfflineShopRequest("BUTTON", 0);
    case B::kAutoHunt:
      return SwitchAutoHunt(world, hudState.autoHunt, player, !hudState.autoHunt.view.hunting);
    // The mercenary guild window, once built, closes here before the menu opens it.
    case B::kMercGuild: return r6m::OpenMenuByKey(hudState.gameMenu, c, r6m::kMenuMercs, c.now);
    case B::kInventory: return ToggleInventoryOf(items);
    case B::kMessenger: return ToggleSocialWindow(social, SocialWindow::kMessenger, c);
    case B::kDragonSoul: return ToggleDragonSoulOf(items, c, hudState.question);
    case B::kSpecialStorage: return ToggleSpecialStorageOf(shops);
    default: break;
  }
  // Every button without a window.
  NotAvailable(c);
}

}  // namespace r6app
