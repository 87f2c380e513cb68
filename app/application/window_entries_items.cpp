// The item windows' entries in the window table.
#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/application/window_table.h"
#include "app/application/inventory_inputs.h"
#include "app/application/item_mall_inputs.h"
#include "app/application/pets_games_frame.h"
#include "app/hud/command_args.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/game_menu.h"
#include "app/hud/text_input.h"
#include "app/screens/loading_screen.h"
#include "app/screens/studio_screen.h"
#include "app/world/drop_picked.h"
#include "features/items/aura.h"
#include "features/items/use_on_target.h"
#include "features/items/attr67.h"
#include "features/items/cube.h"
#include "features/items/cube_renewal.h"
#include "features/items/dragon_soul.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/exchange.h"
#include "features/items/inventory.h"
#include "features/items/inventory_sort.h"
#include "features/items/item_windows.h"
#include "features/items/menu_shortcuts.h"
#include "features/items/refine.h"
#include "features/items/safebox.h"
#include "features/items/sash.h"
#include "features/items/switchbot.h"
#include "features/shops/shops_hooks.h"
#include "features/shops/storage.h"
#include "features/social/social_hooks.h"
#include "app/hud/hud_state.h"
#include "features/items/items_state.h"
#include "ui/hud/main_hud_state.h"
#include "app/world/world_frame.h"
#include "app/hud/window_context.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// Each window's record, as its entry reaches it.
struct InventoryRecord { static auto& Of(auto& a) { return a.items.inventory; } };
// The auto& parameter and return deduce constness from the argument: a const application yields a
// const record and a mutable one a writable record. One accessor therefore serves both the queries
// and the handlers in the table, and no record is copied.
struct RefineRecord { static auto& Of(auto& a) { return a.items.refine; } };
// Both chests: one finger drag, one tooltip, one press share.
struct ChestsRecord { static auto& Of(auto& a) { return a.items.safebox; } };
// The two chests are sub-objects of the record ChestsRecord names. Clearing one chest's open flag
// through its own accessor leaves the other chest open, while a drag or tooltip that goes through
// ChestsRecord covers the pair.
struct StorageRecord { static auto& Of(auto& a) { return a.items.safebox.storage; } };
struct MallStorageRecord { static auto& Of(auto& a) { return a.items.safebox.mall; } };
struct ExchangeRecord { static auto& Of(auto& a) { return a.items.exchange; } };
struct CubeRecord { static auto& Of(auto& a) { return a.items.cube; } };
struct SashRecord { static auto& Of(auto& a) { return a.items.sash; } };
// The record behind this name is a CubeRenewalState, so the CubeRenewal functions work on it. It
// is separate from the classic cube's record, and the two windows can be open or closed
// independently.
struct CraftingRecord { static auto& Of(auto& a) { return a.items.crafting; } };
struct Attr67Record { static auto& Of(auto& a) { return a.items.attr67; } };
// The soul-refine entry reads this record too: its tooltip area is the dragon-soul window's
// tooltip box, not one of its own.
struct DragonSoulRecord { static auto& Of(auto& a) { return a.items.dragonSoul; } };
struct SoulRefineRecord { static auto& Of(auto& a) { return a.items.soulRefine; } };
struct SwitchbotRecord { static auto& Of(auto& a) { return a.items.switchbot; } };
// The pouch and the bag view are parts of the inventory's record, so a change made through these
// two accessors is seen by code that takes the whole inventory, such as the row drawings and the
// press handlers.
struct BeltPouchRecord { static auto& Of(auto& a) { return a.items.inventory.pouch; } };
// Two entries rest on this view: the bag sort reads its sorting flag as its open state, and the
// dragged item is shown and hidden through it.
struct BagViewRecord { static auto& Of(auto& a) { return a.items.inventory.view; } };

// The chests' password words are the storage's (features/shops).
bool StorageWords(M a, C c, const std::string& word, std::istream& in) {
  // Both password words, the mall's and the safebox's, arrive here and are told apart by the word
  // passed on. The result is true whatever the command did, as it is for the other word handlers
  // in this group.
  StorageCommand(a.items.safebox.mall.open, a.hudState, c, word, in);
  return true;
}

// Five words of the inventory entry share this handler, so the word itself must be forwarded along
// with the stream that holds its arguments.
bool InventoryWords(M a, C c, const std::string& word, std::istream& in) {
  InventoryCommand(a.items.inventory, c, word, in);
  return true;
}

// The answer to the action button's aura growth or evolution.
bool AuraWords(M, C c, const std::string&, std::istream& in) {
  // The text is read in a statement of its own because the stream must give it up before the
  // number. With both reads written as arguments of one call, C++ would leave their order open and
  // the number could be read first.
  const std::string kind = r6m::ReadArg<std::string>(in, {});
  AuraAnswer(c, kind, r6m::ReadArg(in, 0));
  return true;
}

// The cube's words read the player's place for the NPC it stands at.
bool CubeWordsOf(M a, C c, const std::string&, std::istream& in) {
  // The place is that of the player's entity at the moment the word arrives, whereas the cube's
  // row uses the position held by the frame's pass. The whole items state goes along, not just the
  // cube's record.
  const auto& at = a.PlayerEntity().position;
  CubeWords(a.items, c, at[0], at[1], in);
  return true;
}

// Row 32: the bag cell the selected item would be used on, then the
// inventory's drawing that marks it.
void UseOnTargetRow(HudPass& p) {
  // The target is worked out before the drawing, since the inventory's drawing marks the cell
  // found here. Swapped, the mark would trail the pointer by a frame. This row does not refresh
  // the inventory's view: that happens in BeltPouchRow.
  Application& a = p.app;
  // Turns a bag cell's number into the item lying there, looked up in the current snapshot with
  // the item tables. It captures the application by reference, so it must not outlive this row's
  // call.
  const auto cellAt = [&a](int32_t cell) {
    return r6m::ItemCellAt(a.tables, a.snapshot.inventory, cell);
  };
  UpdateUseOnTarget(a.items.inventory, p.desktop, p.px, p.py, cellAt,
                    UseOnRuleOf(a.snapshot.inventory, a.tables, a.nameTags));
  DrawInventoryWindow(a.items.inventory, p.c);
}

// Row 18: the refine window from the server's last offer.
void RefineRow(HudPass& p) {
  // The update takes the frame's context and the tooltip inputs and runs first, so an offer that
  // came this frame is already in the record when the drawing reads it.
  UpdateRefine(p.app.items.refine, p.c, p.app.nameTags, ItemTooltipOf(p.app, p.player));
  DrawRefine(p.app.items.refine, p.c, p.desktop);
}

// A card's look opens in the mall's item preview.
bool OpenLook(M a, uint32_t vnum) {
  // Shared by the refine window's and the chests' presses, which hand it over wrapped in a lambda.
  // Those features can then open a look without knowing the shops' state, and they get back the
  // opener's own result.
  return OpenItemLookOf(a.shops, vnum, ItemMallInputsOf(a), a.clock());
}
// Shared press handlers return a bool, unlike the void handlers that entries give as their press.
// The answer is passed through from PressRefine and has to be kept when this wrapper changes.
bool PressRefineBox(M a, const r6m::Box& box, C c) {
  return PressRefine(a.items.refine, c, a.hudState.question, a.hudState.desktopKeys, box,
                     [&a](uint32_t vnum) { return OpenLook(a, vnum); });
}

// The outcome lies in the word itself, success or failure, so the stream is left unread. The
// refine record is not touched either: the handler works through the question box.
bool RefineWords(M a, C c, const std::string& word, std::istream&) {
  RefineCommand(c, a.hudState.question, word);
  return true;
}

// Row 19: both chests from the snapshot.
void SafeboxRow(HudPass& p) {
  // One pass updates and draws both chests. The mall's entry names the same row but gives no
  // drawing of its own; adding one there would put the chests through this work a second time.
  ItemsState& items = p.app.items;
  r6m::HudState& h = p.app.hudState;
  UpdateSafebox(items.safebox, items.inventory.view, p.c, h.question, h, p.player,
                SafeboxInputsOf(p.app, p.player));
  DrawSafebox(items.safebox, p.c);
}

// The box may belong to either chest, since the shared gather collects from the record that holds
// both. The bag's view goes along because a press here can concern the bag as well as the chest.
bool PressSafeboxBox(M a, const r6m::Box& box, C c) {
  r6m::HudState& h = a.hudState;
  return PressSafebox(a.items.safebox, a.items.inventory.view, c, h.question, h, h.desktopKeys,
                      box, [&a](uint32_t vnum) { return OpenLook(a, vnum); });
}

// Serves the closing words of both chests. The word decides which one is meant, and nothing is
// read from the stream.
bool SafeboxWords(M a, C, const std::string& word, std::istream&) {
  SafeboxCommand(a.items.safebox, word);
  return true;
}

// Row 22: the trade window from the snapshot's trade.
void ExchangeRow(HudPass& p) {
  // The trade works against the bag's view while updating and again while drawing, so it sees the
  // view as the inventory's last refresh left it.
  ItemsState& items = p.app.items;
  UpdateExchange(items.exchange, items.inventory.view, p.c, p.player, p.app.hudState,
                 ItemTooltipOf(p.app, p.player));
  DrawExchange(items.exchange, items.inventory.view, items.inventory.look, p.c);
}

// Row 57: the classic cube beside the inventory.
void CubeRow(HudPass& p) {
  // The player's position goes into the update as two coordinates. The drawing borrows the
  // inventory's look and the main panel style, so a change to either shows in this window as well.
  ItemsState& items = p.app.items;
  UpdateCube(items.cube, p.c, p.player.position[0], p.player.position[1]);
  DrawCube(items.cube, items.inventory.look, p.c, p.app.mainHud.hud.panelStyle);
}

// Row 58: the sash window from this frame's sash events, beside the inventory.
void SashRow(HudPass& p) {
  // Three steps in a fixed order: the update settles the window's state, the anchor places it from
  // the inventory panel's box, and the drawing uses that place. With the anchor last, the window
  // would be drawn where the previous frame left it.
  Application& a = p.app;
  ItemsState& items = a.items;
  UpdateSash(items.sash, items.inventory.view, p.c, a.hudState.question, a.nameTags, a.world.playerX,
             a.world.playerY);
  AnchorSash(items.sash, items.inventory.view, items.inventory.buttons.panel);
  DrawSash(items.sash, items.inventory.look, p.c, a.mainHud.hud.panelStyle);
}
// Uses the world's player coordinates, the same pair SashRow gives to the update, so the word and
// the later frames measure from one source.
bool SashWords(M a, C c, const std::string& word, std::istream& in) {
  SashCommand(a.items.sash, a.items.inventory.view, c, a.world.playerX, a.world.playerY, word, in);
  return true;
}

// Row 59: the crafting window from the frame's recipe packets.
void CubeRenewalRow(HudPass& p) {
  // Update and drawing share this one reference, so what the update takes from the frame's packets
  // is what the drawing shows in the same pass.
  CubeRenewalState& crafting = p.app.items.crafting;
  UpdateCubeRenewal(crafting, p.c, p.app.nameTags, p.player.position[0], p.player.position[1]);
  DrawCubeRenewal(crafting, p.c);
}
// The crafting window's recipe-list drag and the number dialog.
void PressCubeRenewalBox(M a, const r6m::Box& box, const r6net::Entity&,
                         const r6m::WindowContext& c) {
  // The drag is kept in the HUD's table of held lists, under the same id the crafting entry gives
  // in its list field. The two ids must agree, or a press would start a drag in a slot that the
  // entry's list does not follow. The cast is needed because a scoped enum does not convert to an
  // index by itself.
  r6m::ListDrag& recipes = a.hudState.held.lists[size_t(r6m::DragListId::kCraftingRecipes)];
  PressCubeRenewal(a.items.crafting, c, {recipes, r6m::AskAmountOf(a.hudState, c)}, box);
}
// The crafting record stays as it is: the result is read from the stream and handed on with the
// question box and the name tables.
bool CubeRenewalWords(M a, C c, const std::string&, std::istream& in) {
  CubeRenewalResult(c, a.hudState.question, a.nameTags, in);
  return true;
}

// Row 60: the sixth-and-seventh-bonus window beside the inventory.
void Attr67Row(HudPass& p) {
  // The update takes the bag's view by the side of the window's own record, because the item being
  // worked on lies in the bag. The drawing then uses the inventory's look, as the cube's and the
  // sash's do.
  ItemsState& items = p.app.items;
  UpdateAttr67(items.attr67, items.inventory.view, p.c, p.app.nameTags, p.player.position[0],
               p.player.position[1]);
  DrawAttr67(items.attr67, items.inventory.look, p.c, p.app.mainHud.hud.panelStyle);
}
// The question box is passed in so that a press can put a question to the player; the entity that
// every press handler receives is not needed and stays unnamed.
void PressAttr67Box(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressAttr67(a.items.attr67, a.items.inventory.view, c, a.hudState.question, box);
}
// Five words end here, and the word is forwarded so that the command can tell them apart before it
// reads its arguments.
bool Attr67Words(M a, C c, const std::string& word, std::istream& in) {
  Attr67Command(a.items.attr67, c, word, in);
  return true;
}

// Row 61: the dragon-soul window beside the inventory, then the selected
// stone's tooltip beside its panel.
void DragonSoulRow(HudPass& p) {
  // As with the sash, the anchor stands between update and drawing so that the panel follows the
  // inventory in the same frame. The call that draws the stone's tooltip is in SoulRefineRow,
  // though the tooltip's inputs are supplied here.
  Application& a = p.app;
  ItemsState& items = a.items;
  UpdateDragonSoul(items.dragonSoul, p.c, ItemTooltipOf(a, p.player));
  AnchorDragonSoul(items.dragonSoul, items.inventory.view, items.inventory.buttons.panel);
  DrawDragonSoul(items.dragonSoul, items.inventory.look, p.c, a.mainHud.hud.panelStyle,
                 a.mainHud.hud.screenHeight);
}

// Row 62: the dragon-soul refine window beside the dragon-soul panel, then
// the selected stone's tooltip over both.
void SoulRefineRow(HudPass& p) {
  // The refine panel is placed from the dragon-soul panel's box, which DragonSoulRow anchors, so
  // that row has to come first for the two to stay together within a frame.
  Application& a = p.app;
  ItemsState& items = a.items;
  UpdateSoulRefine(items.soulRefine, items.dragonSoul.view, items.inventory.view, p.c);
  DrawDragonSoulRefine(items.soulRefine, p.c, items.dragonSoul.buttons.panel,
                       a.mainHud.hud.panelStyle, a.mainHud.hud.screenHeight);
  // Drawn last so that it lies over both panels. There is no test here of whether the refine
  // window is open: the tooltip belongs to the dragon-soul window, and tying this call to the
  // refine window's state would lose it whenever that window is closed.
  DrawDragonSoulTooltip(items.dragonSoul, p.c);
}

// Row 55: the switchbot from the server's slots.
void SwitchbotRow(HudPass& p) {
  // The update works on the whole record, but the drawing gets just the view and the buttons. A
  // value the drawing needs must therefore reach one of those two during the update.
  UpdateSwitchbot(p.app.items.switchbot, p.app.items.inventory.view, p.c, p.app.nameTags);
  DrawSwitchbot(p.app.hud, kViewHud, p.app.gfx.hud, p.dw, p.dh, p.app.items.switchbot.view,
                p.app.items.switchbot.buttons);
}

// The takers are built anew for each right press from the item windows and the question box, so
// they match what is open at that moment. The press's context is dereferenced without a test, so
// it must be set before this handler is called.
bool RightPressBag(M a, P p) {
  r6m::HudState& h = a.hudState;
  const ItemTakers takers = WindowTakers(TakingWindowsOf(a.items), *p.c, h.question);
  return RightPressInventoryCell(a.items.inventory, *p.c, takers, h, h.desktopKeys, p.x, p.y);
}
// The neighbours are the other item windows a press in the bag may concern. They are gathered at
// the press, not stored, so this handler holds no list that could go stale.
void PressInventoryBox(M a, const r6m::Box& box, const r6net::Entity&,
                       const r6m::WindowContext& c) {
  PressInventory(a.items.inventory, BagNeighboursOf(a.items), c, box, InventoryPressInputsOf(a));
}
// The whole HUD state is passed, not just the question box as the sash and the
// sixth-and-seventh-bonus windows do.
void PressExchangeBox(M a, const r6m::Box& box, const r6net::Entity&,
                      const r6m::WindowContext& c) {
  PressExchange(a.items.exchange, a.items.inventory.view, c, a.hudState, box);
}
// The bag's view is passed with the cube's record, since the cube is filled with items that lie in
// the bag.
void PressCubeBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressCube(a.items.cube, a.items.inventory.view, c, box);
}
void PressSashBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressSash(a.items.sash, a.items.inventory.view, c, a.hudState.question, a.nameTags, box);
}
// The hook is the dragon-soul window's way to the refine window: it is built from the refine
// record, the context and the question box, so PressDragonSoul does not need that record as a
// parameter of its own.
void PressDragonSoulBox(M a, const r6m::Box& box, const r6net::Entity&,
                        const r6m::WindowContext& c) {
  r6m::QuestionBox& question = a.hudState.question;
  PressDragonSoul(a.items.dragonSoul, c, question, box,
                  SoulRefineHookOf(a.items.soulRefine, c, question));
}
// Takes no bag or dragon-soul view, unlike this window's update. A press can change the refine
// record and ask a question; matching the record with the other two windows is left to
// SoulRefineRow.
void PressSoulRefineBox(M a, const r6m::Box& box, const r6net::Entity&,
                        const r6m::WindowContext& c) {
  PressSoulRefine(a.items.soulRefine, c, a.hudState.question, box);
}
// The assignment replaces whatever the vector held, so the caller gets the switchbot's boxes
// alone. A handler of its own is used here because the source function takes the buttons, not the
// whole record.
void GatherSwitchbot(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = SwitchbotPressBoxes(a.items.switchbot.buttons);
}
void PressSwitchbotBox(M a, const r6m::Box& box, const r6net::Entity&,
                       const r6m::WindowContext& c) {
  // The profile's constant is asked for with -1 as its fallback, and SwitchbotWindow turns the
  // answer into the window number used for the press. It is looked up at each press, so a changed
  // profile takes effect at once.
  const int32_t window = SwitchbotWindow(a.profile.Const("SWITCHBOT", -1));
  PressSwitchbot(a.items.switchbot, a.items.inventory.view, c, r6m::AskAmountOf(a.hudState, c),
                 box, c.now, window);
}

// Row 11: a shortcut of the inventory whose menu key is off disappears.
void MenuShortcutsRow(HudPass& p) {
  ClearSwitchedOffShortcuts(p.app.items.inventory.menuShortcuts);
}
// Row 31: the inventory's refresh and the hidden belt pouch.
void BeltPouchRow(HudPass& p) {
  // The inventory's refresh hangs on the belt pouch's entry, not on the inventory's. Removing or
  // skipping this row would stop UpdateInventoryView along with the pouch, and the inventory's own
  // row would then draw an old view. The refresh comes first because the pouch's update works on
  // the same record.
  Application& a = p.app;
  UpdateInventoryView(a.items.inventory, p.c, InventoryInputsOf(a, p.player, p.c), p.player);
  UpdateBeltPouch(a.items.inventory, p.c);
  DrawBeltPouch(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.items.inventory.pouch,
                a.items.inventory.pouchButtons);
}
// Row 87: the item a finger drags, a bag cell wide.
void DraggedItemRow(HudPass& p) { DrawDraggedItem(p.app.items.inventory, p.c); }

// The selected item's sell and split buttons, by the cell's decimal text.
void InventoryCellRequest(M a, C c, const std::string& cell,
                          void (*run)(InventoryWindow&, const r6m::WindowContext&,
                                      const InventoryPressInputs&, int32_t)) {
  // The text "12" gives cell 12. Text that does not begin with a number gives 0, which is a cell
  // number like any other, so the sender of the request must supply a valid decimal number.
  // Selling and splitting share this path because their functions have the same signature.
  run(a.items.inventory, c, InventoryPressInputsOf(a), std::atoi(cell.c_str()));
}

// The held item let go over no receiver.
void DropPickedRequest(M a, C c, const std::string&) {
  // Must come before the drop. DropPicked gets the world, the services and the context, so it can
  // reach the bag's view and the question box only through what is lent to the world's picking
  // state here.
  LendDropWindows(a.world.picking.windows, a.items.inventory.view, a.hudState.question);
  DropPicked(a.world, a.Services(), c);
}

// The crafting window's result or material on a touch screen: the item's
// card, as a linked chat line shows it, at the pressed box.
void ShowCraftItemRequest(M a, C, const std::string& argument) {
  // Both start at zero, so they hold a defined value even if parsing leaves one unset. The card is
  // then placed at the anchor kept in the crafting record, which has to be set by the time the
  // request runs.
  uint32_t vnum = 0, count = 0;
  CraftItemOf(argument, vnum, count);
  ShowChatItemCard(a.social, vnum, count, a.items.crafting.popupAnchor);
}

}  // namespace

// Row 63's item windows' tooltips, after the character window's.
void DrawItemWindowTooltips(HudPass& p) {
  // The dragon-soul tooltip is missing from this group because row 62 draws it. The inventory's
  // tooltip takes the item action inputs, while the chests' and the trade's take the desktop
  // state.
  Application& a = p.app;
  DrawInventoryTooltip(a.items.inventory, p.c, ItemActionInputsOf(a));
  DrawSafeboxTooltip(a.items.safebox, p.c, p.desktop);
  DrawExchangeTooltip(a.items.exchange, p.c, p.desktop);
}

// The items folder's requests for windows not built yet.
const FolderRequests& ItemsRequests() {
  // Both lists are empty. The object is static, so the returned reference stays valid for the rest
  // of the program and each call gives the same one.
  static const FolderRequests requests = {{}, {}};
  return requests;
}

// Builds a new vector at each call, so callers that want a lasting table must keep the result. The
// short aliases below stand for the records that recur as template arguments.
std::vector<WindowEntry> ItemWindowEntries() {
  using Arg = const std::string&;
  using I = InventoryRecord;
  using St = StorageRecord;
  using Ms = MallStorageRecord;
  using E = ExchangeRecord;
  using Ds = DragonSoulRecord;
  using Sr = SoulRefineRecord;
  // Designated initializers must follow the order in which WindowEntry declares its members, so a
  // new field goes in its declared place, not at the end. Fields left out keep their defaults,
  // which is how an entry says it has no drawing, grip or words. Two entries may name the same
  // row, as the two chests do with 19; just one of them then carries the drawing. The row number
  // in an entry should agree with the one in its drawing function's comment.
  return {
      {.key = kWindowInventory,
       .isOpen = ViewOpen<I>,
       .close = CallOn<I, CloseInventory>,
       .open = OpenView<I>,
       .hudRow = 32,
       .pressRow = PressRow::kInventory,
       .draw = {"UseOnTarget", UseOnTargetRow},
       .gather = Gather<I, InventoryPressBoxes>,
       .press = PressInventoryBox,
       .routeOrder = 30,
       .areas = {{{2, ButtonBox<I, &InventoryButtons::panel>, Covers::kInOrder},
                  {3, ButtonBox<I, &InventoryButtons::costumePanel>, Covers::kInOrder},
                  {4, ButtonBox<I, &InventoryButtons::beltPanel>, Covers::kInOrder},
                  {5, ButtonBox<I, &InventoryButtons::sideColumn>, Covers::kNo},
                  {16, RecordBox<I, &InventoryWindow::tooltip>, Covers::kAtEnd, 1}}},
       .escape = {{{28, ButtonBox<I, &InventoryButtons::costumeClose>},
                   {29, ButtonBox<I, &InventoryButtons::beltClose>},
                   {30, ButtonBox<I, &InventoryButtons::close>}}},
       .fixedOrder = 2,
       .fingerOrder = 1,
       .grip = CornerGrip<I, &InventoryButtons::header, &InventoryButtons::panel>,
       .rightPressOrder = 8,
       .rightPress = RightPressBag,
       .tooltips = {{{1, "inventory", RecordBox<I, &InventoryWindow::tooltip>,
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kInventory); }}}},
       .words = {{3, "COSTUME_HIDE_CLEAR", false, InventoryWords},
                 {4, "COSTUME_HIDE_LIST", false, InventoryWords},
                 {19, "ItemDestroy", false, InventoryWords},
                 {20, "sCantDestroyItemDialog", false, InventoryWords},
                 {22, "AuraResult", false, AuraWords},
                 {25, "ChangeEquipPage", false, InventoryWords}},
       .rows = {{11, "MenuShortcuts", MenuShortcutsRow}},
       .requests = {{r6m::kRequestClearItemLooks, [](M a, C, Arg) { ClearItemLooks(a.items); }},
                    {r6m::kRequestToggleInventory, [](M a, C, Arg) { CallOn<I, ToggleInventory>(a); }},
                    {r6app::kRequestSellItem,
                     [](M a, C c, Arg cell) { InventoryCellRequest(a, c, cell, SellItem); }},
                    {r6app::kRequestSplitStack,
                     [](M a, C c, Arg cell) { InventoryCellRequest(a, c, cell, SplitStack); }},
                    {r6app::kRequestLinkInventoryItem,
                     [](M a, C c, Arg cell) {
                       // Linking does not fit InventoryCellRequest, because its function takes the
                       // context first and no inventory record. The cell's text is converted in
                       // the same way, so text without a number again means cell 0.
                       LinkInventoryItem(c, InventoryPressInputsOf(a), std::atoi(cell.c_str()));
                     }},
                    {r6app::kRequestAuraGrowOrEvolve,
                     [](M a, C c, Arg cell) {
                       // Sends the player's choice on its way; the reply comes back later as the
                       // AuraResult word and is handled by AuraWords.
                       AuraGrowOrEvolve(c, a.hudState.question, a.nameTags, std::atoi(cell.c_str()));
                     }}}},
      {.key = kWindowBeltPouch,
       .isOpen = FlagOpen<BeltPouchRecord, &BeltPouchView::open>,
       .close = ClearFlag<BeltPouchRecord, &BeltPouchView::open>,
       .hudRow = 31,
       .pressRow = PressRow::kBeltPouch,
       .draw = {"DrawBeltPouch", BeltPouchRow}},
      {.key = kWindowBagSort,
       .isOpen = FlagOpen<BagViewRecord, &InventoryView::sorting>,
       .close = CallOn<I, CancelSort>,
       // Its step runs inside the fishing game's row (BagSortStep).
       .hudRow = 80},
      {.key = kWindowDraggedItem,
       .isOpen = [](A a) { return DraggedItemShown(BagViewRecord::Of(a)); },
       .close = CallOn<BagViewRecord, HideDraggedItem>,
       .hudRow = 87,
       .pressRow = PressRow::kInventory,
       .draw = {"DrawDraggedItem", DraggedItemRow},
       .requests = {{r6app::kRequestDropPicked, DropPickedRequest}}},
      {.key = kWindowRefine,
       .isOpen = ViewOpen<RefineRecord>,
       .close = CloseView<RefineRecord>,
       .hudRow = 18,
       .pressRow = PressRow::kStorageGroup,
       .draw = {"DrawRefine", RefineRow},
       .share = {3, Gather<RefineRecord, RefinePressBoxes>, PressRefineBox},
       .areas = {{{33, ButtonBox<RefineRecord, &RefineButtons::panel>, Covers::kInOrder}}},
       .escape = {{{4, ButtonBox<RefineRecord, &RefineButtons::titleClose>}}},
       .keyedOrder = 20,
       .grip = PanelGrip<RefineRecord, &RefineButtons::panel>,
       .words = {{85, "RefineSuceeded", false, RefineWords},
                 {85, "RefineFailed", false, RefineWords}}},
      {.key = kWindowMallStorage,
       .isOpen = FlagOpen<Ms, &SafeboxChest::open>,
       .close = ClearFlag<Ms, &SafeboxChest::open>,
       .hudRow = 19,
       .pressRow = PressRow::kStorageGroup,
       .areas = {{{31, ButtonBox<Ms, &SafeboxButtons::panel>, Covers::kInOrder}}},
       .escape = {{{5, ButtonBox<Ms, &SafeboxButtons::titleClose>}}},
       .menuKey = r6m::kMenuItemShop,
       .menuCommand = "/click_mall",
       .words = {{83, "ShowMeMallPassword", false, StorageWords},
                 {84, "CloseMall", false, SafeboxWords}}},
      {.key = r6m::kMenuSafebox,
       .isOpen = FlagOpen<St, &SafeboxChest::open>,
       .close = ClearFlag<St, &SafeboxChest::open>,
       .hudRow = 19,
       .pressRow = PressRow::kStorageGroup,
       .draw = {"DrawSafebox", SafeboxRow},
       // Both chests' boxes.
       .share = {4, Gather<ChestsRecord, SafeboxPressBoxes>, PressSafeboxBox},
       .areas = {{{30, ButtonBox<St, &SafeboxButtons::panel>, Covers::kInOrder}}},
       .escape = {{{6, ButtonBox<St, &SafeboxButtons::titleClose>}}},
       .fixedOrder = 6,
       .fingerOrder = 5,
       .grip = CornerGrip<St, nullptr, &SafeboxButtons::panel>,
       .fingerDrag = FingerDragOf<ChestsRecord, DragSafebox>,
       .menuKey = r6m::kMenuSafebox,
       .menuCommand = "/click_safebox",
       .fixedButton = r6m::FixedButton::kSafebox,
       // One card for both chests.
       .tooltips = {{{3, "storage", RecordBox<ChestsRecord, &SafeboxWindow::tooltip>,
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kStorage); }}}},
       .words = {{6, "CloseSafebox", false, SafeboxWords},
                 {82, "ShowMeSafeboxPassword", false, StorageWords}},
       // A chest's item carried on the desktop.
       .dragStart = [](M a, const r6m::Box* held, C c) {
         // Goes through the record of both chests because the held box may belong to either. The
         // box comes as a pointer and is passed on untested, so the null case is left to
         // StartChestDrag.
         return StartChestDrag(ChestsRecord::Of(a), c, held, a.Picks());
       }},
      {.key = kWindowExchange,
       .isOpen = FlagOpen<E, &ExchangeWindow::active>,
       .close = ClearFlag<E, &ExchangeWindow::active>,
       .hudRow = 22,
       .pressRow = PressRow::kExchange,
       .draw = {"DrawExchange", ExchangeRow},
       .gather = Gather<E, ExchangePressBoxes>,
       .press = PressExchangeBox,
       .routeOrder = 35,
       .areas = {{{28, ButtonBox<E, &ExchangeButtons::panel>, Covers::kInOrder},
                  {29, RecordBox<E, &ExchangeWindow::tooltip>, Covers::kAtEnd, 4}}},
       .escape = {{{7, ButtonBox<E, &ExchangeButtons::close>}}},
       .fixedOrder = 7,
       .fingerOrder = 6,
       .grip = CornerGrip<E, nullptr, &ExchangeButtons::panel>,
       .fingerDrag = FingerDragOf<E, DragExchange>,
       .tooltips = {{{5, "exchange", RecordBox<E, &ExchangeWindow::tooltip>,
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kExchange); }}}}},
      {.key = kWindowCube,
       .isOpen = ViewOpen<CubeRecord>,
       .close = CloseView<CubeRecord>,
       .hudRow = 57,
       .pressRow = PressRow::kCube,
       .draw = {"DrawCube", CubeRow},
       .gather = Gather<CubeRecord, CubePressBoxes>,
       .press = PressCubeBox,
       .routeOrder = 44,
       .areas = {{{41, ButtonBox<CubeRecord, &CubeButtons::panel>, Covers::kInOrder}}},
       .escape = {{{9, ButtonBox<CubeRecord, &CubeButtons::close>}}},
       .words = {{86, "cube", false, CubeWordsOf}}},
      {.key = kWindowSash,
       .isOpen = ViewOpen<SashRecord>,
       .close = CloseView<SashRecord>,
       .hudRow = 58,
       .pressRow = PressRow::kSash,
       .draw = {"DrawSash", SashRow},
       .gather = Gather<SashRecord, SashPressBoxes>,
       .press = PressSashBox,
       .routeOrder = 45,
       .areas = {{{42, ButtonBox<SashRecord, &SashButtons::panel>, Covers::kInOrder}}},
       .escape = {{{10, ButtonBox<SashRecord, &SashButtons::close>}}},
       .fixedOrder = 13,
       .fingerOrder = 11,
       .grip = CornerGrip<SashRecord, nullptr, &SashButtons::panel>,
       .fingerDrag = FingerDragOf<SashRecord, DragSash>,
       .words = {{11, "OpenChangeLook", false, SashWords}, {18, "Transmute", false, SashWords}}},
      {.key = kWindowCrafting,
       .isOpen = ViewOpen<CraftingRecord>,
       .close = CloseView<CraftingRecord>,
       .hudRow = 59,
       .pressRow = PressRow::kCubeRenewal,
       .draw = {"DrawCubeRenewal", CubeRenewalRow},
       .gather = Gather<CraftingRecord, CubeRenewalPressBoxes>,
       .press = PressCubeRenewalBox,
       .routeOrder = 46,
       .areas = {{{43, ButtonBox<CraftingRecord, &CubeRenewalButtons::panel>, Covers::kInOrder}}},
       .list = {r6m::DragListId::kCraftingRecipes,
                [](M a, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
                  // The last parameter is a reference to a pointer, so the callee can point the
                  // caller at the list's first-row number and let the scroll be written there
                  // directly. The scroll description is filled through a reference too.
                  return CraftingListDrag(CraftingRecord::Of(a), held, s, first);
                }},
       .words = {{87, "CubeRenewalResult", false, CubeRenewalWords}},
       .requests = {{r6app::kRequestShowCraftItem, ShowCraftItemRequest}},
       .wheel = {10, [](M a, const WheelPoint& p) { return WheelCraftingOf(a.items, p.over, *p.carry, p.delta); }}},
      {.key = kWindowAttr67,
       .isOpen = ViewOpen<Attr67Record>,
       .close = CloseView<Attr67Record>,
       .hudRow = 60,
       .pressRow = PressRow::kAttr67,
       .draw = {"DrawAttr67", Attr67Row},
       .gather = Gather<Attr67Record, Attr67PressBoxes>,
       .press = PressAttr67Box,
       .routeOrder = 47,
       .areas = {{{44, ButtonBox<Attr67Record, &Attr67Buttons::panel>, Covers::kInOrder}}},
       .keyedOrder = 21,
       .grip = PanelGrip<Attr67Record, &Attr67Buttons::panel>,
       .words = {{12, "Attr67Keep", false, Attr67Words},
                 {13, "Attr67KeepItem", false, Attr67Words},
                 {14, "Attr67Info", false, Attr67Words},
                 {15, "Attr67Take", false, Attr67Words},
                 {16, "Attr67Result", false, Attr67Words}}},
      {.key = kWindowDragonSoul,
       .isOpen = ViewOpen<Ds>,
       .close = CloseView<Ds>,
       .open = [](M a) {
         // An open handler receives just the application, so the context is built here for the
         // HUD's view at the current clock. The toggle request below is given a context by its
         // caller and uses that instead.
         OpenDragonSoul(Ds::Of(a), a.Context(kViewHud, a.clock()), a.hudState.question);
       },
       .hudRow = 61,
       .pressRow = PressRow::kDragonSoul,
       .draw = {"DrawDragonSoul", DragonSoulRow},
       .gather = Gather<Ds, DragonSoulPressBoxes>,
       .press = PressDragonSoulBox,
       .routeOrder = 48,
       .areas = {{{47, ButtonBox<Ds, &DragonSoulButtons::panel>, Covers::kInOrder}}},
       .fixedOrder = 11,
       .fingerOrder = 9,
       .grip = CornerGrip<Ds, nullptr, &DragonSoulButtons::panel>,
       .fingerDrag = FingerDragOf<Ds, DragDragonSoul>,
       .menuKey = r6m::kMenuAlchemy,
       .menuRequest = r6m::kRequestToggleDragonSoul,
       .tooltips = {{{6, "dragon soul", RecordBox<Ds, &DragonSoulWindow::tooltip>,
                      [](M a) { CloseItemTooltip(a.items, ItemTooltip::kDragonSoul); }}}},
       .requests = {{r6m::kRequestToggleDragonSoul,
                     [](M a, C c, Arg) { ToggleDragonSoul(Ds::Of(a), c, a.hudState.question); }}}},
      {.key = kWindowSoulRefine,
       .isOpen = ViewOpen<Sr>,
       .close = CloseView<Sr>,
       .hudRow = 62,
       .pressRow = PressRow::kSoulRefine,
       .draw = {"DrawDragonSoulRefine", SoulRefineRow},
       .gather = Gather<Sr, SoulRefinePressBoxes>,
       .press = PressSoulRefineBox,
       .routeOrder = 49,
       .areas = {{{48, RecordBox<Ds, &DragonSoulWindow::tooltip>, Covers::kAtEnd, 5},
                  {49, ButtonBox<Sr, &DragonSoulRefineButtons::panel>, Covers::kInOrder}}},
       .fixedOrder = 10,
       .fingerOrder = 10,
       .grip = CornerGrip<Sr, nullptr, &DragonSoulRefineButtons::panel>,
       .fingerDrag = FingerDragOf<Sr, DragSoulRefine>},
      {.key = r6m::kMenuSwitchbot,
       .isOpen = ViewOpen<SwitchbotRecord>,
       .close = CloseView<SwitchbotRecord>,
       .open = CallOn<SwitchbotRecord, OpenSwitchbot>,
       .hudRow = 55,
       .pressRow = PressRow::kSwitchbot,
       .draw = {"DrawSwitchbot", SwitchbotRow},
       .gather = GatherSwitchbot,
       .press = PressSwitchbotBox,
       .routeOrder = 20,
       .areas = {{{54, ButtonBox<SwitchbotRecord, &SwitchbotButtons::panel>, Covers::kInOrder}}},
       .keyedOrder = 11,
       .grip = PanelGrip<SwitchbotRecord, &SwitchbotButtons::panel>,
       .menuKey = r6m::kMenuSwitchbot,
       .menuRequest = kRequestOpenSwitchbot,
       .desktopKey = r6m::KeyEvent::Physical::F9,
       .fixedButton = r6m::FixedButton::kSwitchbot,
       .requests = {{r6m::kRequestDrawStudioSwitchbot,
                     [](M a, C c, Arg) {
                       // The studio's drawing takes the live switchbot record and the bag's view,
                       // not copies, so what it changes in the record remains for the ordinary row
                       // to see.
                       DrawStudioSwitchbot(SwitchbotRecord::Of(a), a.items.inventory.view, c,
                                           a.nameTags);
                     }},
                    {kRequestOpenSwitchbot, [](M a, C, Arg) { CallOn<SwitchbotRecord, OpenSwitchbot>(a); }}}},
  };
}

// Row 80's bag sort, between the fishing game's step and its drawing.
void BagSortStep(HudPass& p) {
  // The bag sort's entry claims row 80 but has no drawing, so the sort moves forward only when
  // this function is called. It stands outside the unnamed namespace to be reachable from the
  // fishing game's row. The frame's time is passed in, and CancelSort is what the entry uses to
  // end a sort early.
  UpdateSort(p.app.items.inventory, p.c, SortNeighboursOf(p.app), p.now);
}

}  // namespace r6app
