// The HUD frame's rows in their order, each named for what it runs: here the
// rows of no window, a window folder's rows that no one entry runs from the
// folder's entries unit, a window's row from its entry in the window table.
// A row that runs only a step before the window's drawing is named for
// that step.
#include "app/application/hud_rows.h"

#include <algorithm>
#include <utility>

#include "app/application/application.h"
#include "app/application/character_inputs.h"
#include "app/application/character_wiring.h"
#include "app/application/hud_rules.h"
#include "app/application/minimap_input.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "app/hud/item_cells.h"
#include "app/hud/text_input.h"
#include "app/hud/typing_line.h"
#include "app/screens/options_window.h"
#include "app/world/point_events.h"
#include "base/monotonic_clock.h"
#include "base/platform.h"
#include "net/connection.h"
#include "ui/hud/affects.h"
#include "ui/hud/alert_icons.h"
#include "ui/hud/minimap.h"
#include "ui/hud/shop_signs.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "features/atlas/atlas_hooks.h"
#include "features/pets_games/skill_group_hooks.h"
#include "features/gm/gm_hooks.h"
#include "app/application/hud_frame_state.h"
#include "ui/hud/main_hud_state.h"
#include "app/world/world_frame.h"

namespace r6app {
namespace {

// Row 4: the main HUD from last frame's skill bar, quick cells and chat
// button; what it drew becomes this frame's fixed boxes, the taskbar's
// height and the rows' pages for the press stage.
void MainHudRow(HudPass& p) {
  Application& a = p.app;
  r6m::MainHudState& main = a.mainHud;
  r6m::MainHud& m = main.hud;
  const r6m::QuickSlots& quick = a.hudState.quickSlots;
  m.editingSkills = a.hudState.skillArrangement.editing;
  m.chatBox = quick.chatBox;
  m.chatOpen = quick.chatOpen;
  m.chatPressed = quick.chatPressed;
  m.chatUnread = quick.chatBadge;
  r6m::MainHudFrame frame;
  frame.skillSlots = &a.mainHud.skillBar.slots;
  frame.pageCells = &quick.pageCells;
  frame.allCells = &quick.allCells;
  r6m::TaskbarSwitches& t = frame.switches;
  t.quickPage = a.hudState.desktopKeys.quickPage;
  t.mouseLeft = a.settings.mouse_left;
  t.mouseRight = a.settings.mouse_right;
  t.mouseChooser = main.mousePopup;
  t.quickExpanded = main.displayThird;
  t.walletOpen = main.displaySecond;
  t.autoHuntOn = a.hudState.autoHunt.view.hunting;
  frame.pointerX = p.px;
  frame.pointerY = p.py;
  if (r6gfx::isValid(a.nameTags.markAtlas)) frame.markTexture = a.nameTags.markAtlas.idx;
  frame.guildMark = p.data.guildId != 0 && a.nameTags.MarkUv(p.data.guildId, frame.markUv.data());
  r6m::DrawMainHud(m, a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, p.data, frame, p.now);
  r6m::QuickSlots& out = a.hudState.quickSlots;
  out.fixedBoxes = r6m::FixedHudBoxes(m);
  out.taskbarHeight = m.taskbarHeight;
  out.quickRowPages = m.quickRowPages;
  // The death screen's buttons lead the press list while it shows them; the
  // first frame alive again takes them away.
  const bool wasDead = std::exchange(main.death.drawn, p.data.dead);
  if (p.data.dead || wasDead) {
    main.death.shown = p.data.dead && m.restartHereBox.w > 0;
    main.death.restartHere = m.restartHereBox;
    main.death.restartTown = m.restartTownBox;
  }
  main.editingPanel = m.doneBox;
}

// Row 5: the signs the world's name-tag pass placed this frame.
void ShopSignsRow(HudPass& p) {
  Application& a = p.app;
  r6m::DrawShopSigns(a.hud, kViewHud, a.gfx.hud, a.world.nameTags.shopSigns,
                     a.mainHud.shopSignBoxes);
}

// Rows 10, 12, 15, 72 and 86: the windows beside the main HUD.
void UpdateMinimapRow(HudPass& p) {
  Application& a = p.app;
  r6m::UpdateMinimap(a.mainHud.minimap, p.c, MinimapInputOf(a), p.player);
}
// The six buttons beside the minimap lead with its four side buttons.
void DrawMinimapRow(HudPass& p) {
  Application& a = p.app;
  r6m::MainHudState& main = a.mainHud;
  r6m::MinimapSide side;
  r6m::MinimapState& minimap = a.mainHud.minimap;
  r6m::DrawMinimap(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, minimap.view, minimap.buttons,
                   r6m::MinimapLook{main.hud.panelStyle, main.hud.onOwnLand, p.now}, side);
  main.minimapPanel = minimap.buttons.frame;
  main.minimapSideButtons = {side.system, side.character, side.community, side.build,
                             r6m::Box{}, r6m::Box{}};
}
void DrawNoticesRow(HudPass& p) {
  r6m::DrawNotices(p.app.hud, kViewHud, p.app.gfx.hud, p.dw, p.app.mainHud.notices);
}
void DrawKeyboardRow(HudPass& p) {
  r6m::MainHudState& s = p.app.mainHud;
  const r6m::OnScreenKeyboard& k = p.app.hudState.typing.keyboard;
  r6m::DrawKeyboard(p.app.hud, kViewHud, p.app.gfx.hud, p.dw, p.dh, k, s.keyboard);
  s.keyboardOpen = k.visible ? 1 : 0;
  s.keyboardPanel = s.keyboard.panel;
}

// Row 27: the point changes since the last frame (the whispers come later).
void PointEventsRow(HudPass& p) {
  Application& a = p.app;
  const r6app::PointKinds kinds{a.profile.Const("POINT_LEVEL", -1),
                                a.profile.Const("POINT_GOLD", -1)};
  r6app::UpdatePointEvents(a.world, a.Services(), p.c, kinds, p.now);
}

// Row 6: the affect row is rebuilt every frame; the times left are taken on
// the clock the end times were stamped with, not the frame clock.
void AffectsRow(HudPass& p) {
  Application& a = p.app;
  r6m::AffectState& state = a.mainHud.affects;
  r6m::AffectInputs in;
  in.affectFlags = p.player.affectFlags;
  in.timedAffects = &a.snapshot.timedAffects;
  in.inventory = &a.snapshot.inventory;
  in.profile = &a.profile;
  in.tables = p.c.tables;
  in.hud = &a.hud;
  in.now = double(r6m::MonotonicMs()) / 1000;
  if (!in.tables) return;
  r6m::UpdateAffects(state, a.settings.options, in);
  r6m::DrawAffectRow(a.hud, kViewHud, a.gfx.hud, p.dh, a.mainHud.hud.panelStyle, state,
                     a.settings.options.affect_icons, p.desktop, p.px, p.py);
}

// Row 8: the alert pictures left of the minimap, anchored on the frame the
// minimap drew last frame (it draws in row 12).
void Alerts(HudPass& p) {
  Application& a = p.app;
  HudFrameState& f = a.hudFrame;
  AlertInputs in;
  in.atlasOpen = AtlasShown(a.atlas);
  in.minimapOpen = a.mainHud.minimap.view.open;
  in.hasSkillGroup = a.snapshot.skillGroup != 0;
  in.skillChoiceOpen = AutoSkillOpen(a.petsGames);
  ListAlerts(in, f.atlasAlert, f.skillGroupAlert, f.alertNames, f.alertCodes);
  r6m::DrawAlertIcons(a.hud, kViewHud, a.gfx.hud, p.dh, a.mainHud.minimap.buttons.frame,
                      f.alertNames, f.alertBoxes, p.now);
}

// Row 13: the minimap's area, widened over the buttons beside it; it anchors
// the next frame's event banner and keeps taps there off the world.
void MinimapAreaRow(HudPass& p) {
  p.app.hudFrame.minimapArea =
      MinimapArea(p.app.mainHud.minimapPanel, p.app.mainHud.minimapSideButtons);
}

// Row 20: the typing line edits, the text-input dialog shows its text.
void TextInputMirror(HudPass& p) { r6m::MirrorTypedText(p.app.hudState); }

// Row 34: servers without offline shops keep the game menu closed.
void OfflineShopSwitch(HudPass& p) {
  if (!p.app.tables.inventoryLayout.offlineShops) r6m::CloseGameMenu(p.app.hudState.gameMenu);
}

// Row 35: the menu's entries, built in the first frame in the world.
void GameMenuEntries(HudPass& p) {
  r6m::FillGameMenu(p.app.hudState.gameMenu, p.c, MercenariesOffered(p.app.gm));
}

// Row 64: the chosen country's name for the options window.
void CountryName(HudPass& p) {
  r6m::UpdateCountryName(p.app.screens, p.app.settings.options, p.c);
}

// Row 88: the tips under the desktop pointer, above every window.
void HoverTips(HudPass& p) { p.app.DrawDesktopHoverTips(p.player, p.c, p.px, p.py); }

// Row 63: the tooltips over the item windows, of those built: the character
// window, the inventory with its action buttons, the chests and the trade.
void WindowTooltips(HudPass& p) {
  Application& a = p.app;
  r6m::DrawCharacterTooltips(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.mainHud.character,
                             p.desktop, p.px, p.py);
  DrawItemWindowTooltips(p);
}

// Row 89: what the desktop pointer carries, glued to it.
void DesktopAttached(HudPass& p) { p.app.DrawDesktopAttached(p.player); }

// The rows of no window (the tutorial's runs nothing: it has no window
// yet); a window's entry in the window table brings its own row.
constexpr HudRow kOwnRows[] = {
    // Player panel and overlays.
    {4, "Hud::Draw", MainHudRow},
    {5, "DrawShopSigns", ShopSignsRow},
    {6, "DrawAffects", AffectsRow},
    {8, "DrawAlertIcons", Alerts},
    {10, "UpdateMinimap", UpdateMinimapRow},
    {12, "DrawMinimap", DrawMinimapRow},
    {13, "MinimapArea", MinimapAreaRow},
    {15, "DrawNotices", DrawNoticesRow},
    // Social, storage and item windows.
    {20, "TextInputMirror", TextInputMirror},
    {27, "UpdatePointEvents", PointEventsRow},
    {34, "OfflineShopSwitch", OfflineShopSwitch},
    {35, "FillGameMenu", GameMenuEntries},
    // Item tooltips.
    {63, "DrawTooltipButtons", WindowTooltips},
    {64, "CountryName", CountryName},
    // The top of the stack.
    {86, "DrawKeyboard", DrawKeyboardRow},
    {88, "DrawDesktopHoverTips", HoverTips},
    {89, "DrawDesktopAttached", DesktopAttached},
    {91, "DrawTutorial", nullptr},
};

std::array<HudRow, kHudRowCount> MergedRows() {
  std::array<HudRow, kHudRowCount> rows{};
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = {int(i) + 4, "", nullptr};
  for (const HudRow& row : kOwnRows) rows[size_t(row.number - 4)] = row;
  for (const auto& folder : {SocialHudRows(), AtlasHudRows(), ProgressionHudRows()}) {
    for (const HudRow& row : folder) rows[size_t(row.number - 4)] = row;
  }
  for (const WindowEntry& e : WindowTable()) {
    for (const HudRow& row : e.rows) {
      if (row.number >= 4 && size_t(row.number - 4) < rows.size()) rows[size_t(row.number - 4)] = row;
    }
    if (!e.draw.run || e.hudRow < 4 || size_t(e.hudRow - 4) >= rows.size()) continue;
    rows[size_t(e.hudRow - 4)] = {e.hudRow, e.draw.name, e.draw.run};
  }
  return rows;
}

}  // namespace

const std::array<HudRow, kHudRowCount> kHudRows = MergedRows();

void RunHudRows(HudPass& pass) {
  const auto& seen = pass.app.hudFrame.rowSeen;
  for (const HudRow& row : kHudRows) {
    if (row.run) row.run(pass);
    if (seen) seen(row.number);
  }
}

}  // namespace r6app
