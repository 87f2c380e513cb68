// The press gathering: after the drawing, every window's drawn boxes become
// the frame's press rectangles in one fixed order, which is the press
// priority (an earlier rectangle wins where they overlap). Every row records
// where it starts, open or not, so the dispatch finds each window's range.
// The rows keep pointers into the windows' buttons records: only the drawing
// rewrites those, so they hold for this frame's whole dispatch.
#include <array>
#include <utility>
#include <vector>

#include "app/application/application.h"
#include "app/application/character_wiring.h"
#include "app/application/press_tables.h"
#include "app/hud/game_menu.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/screens/options_window.h"
#include "features/atlas/calendar_press.h"
#include "features/items/attr67.h"
#include "features/items/cube.h"
#include "features/items/cube_renewal.h"
#include "features/items/dragon_soul.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/exchange.h"
#include "features/items/refine.h"
#include "features/items/safebox.h"
#include "features/items/sash.h"
#include "features/items/switchbot.h"
#include "features/items/inventory.h"

namespace r6app {
namespace {

using r6m::Box;
using r6m::PressRow;
using Boxes = std::vector<const Box*>;
using Collect = void (*)(const Application& a, Boxes& boxes);

void Keyboard(const Application& a, Boxes& boxes) {
  if (!a.hudState.typing.keyboard.visible) return;
  for (const Box& key : a.mainHud.keyboard.keys) boxes.push_back(&key);
}

void GameMenuGroup(const Application& a, Boxes& boxes) {
  boxes = r6m::GameMenuPressBoxes(a.hudState.gameMenu);
}

void Question(const Application& a, Boxes& boxes) {
  boxes = r6m::QuestionPressBoxes(a.hudState.question);
}

// The password box leads the storage group; the report, refine, storage and
// mall-storage windows follow it once they exist.
void StorageGroup(const Application& a, Boxes& boxes) {
  boxes = r6m::InputPressBoxes(a.hudState);
  for (const r6m::Box* box : RefinePressBoxes(a.items)) boxes.push_back(box);
  for (const r6m::Box* box : SafeboxPressBoxes(a.items)) boxes.push_back(box);
}

// The minimap's buttons in press order, then its side buttons, which only
// the minimap's drawing places.
void MinimapGroup(const Application& a, Boxes& boxes) {
  const r6m::MinimapButtons& b = a.mainHud.minimap.buttons;
  boxes = {&b.zoomIn, &b.zoomOut, &b.close, &b.open, &b.atlas, &b.channelArea,
           &b.dial, &b.biologist, &b.daily};
  for (const Box& channel : b.channels) boxes.push_back(&channel);
  for (size_t i = 0; i < kMinimapSideButtons; ++i) {
    boxes.push_back(&a.mainHud.minimapSideButtons[i]);
  }
}

void ItemMallGroup(const Application& a, Boxes& boxes) { boxes = ItemShopPressList(a.shops); }

void ShopSearchGroup(const Application& a, Boxes& boxes) {
  boxes = ShopSearchPressList(a.shops.search);
}

void CalendarGroup(const Application& a, Boxes& boxes) {
  boxes = CalendarPressList(a.atlas.calendarButtons);
}

void GemShopGroup(const Application& a, Boxes& boxes) { boxes = GemShopPressList(a.shops); }

void SpecialStorageGroup(const Application& a, Boxes& boxes) {
  boxes = SpecialStoragePressList(a.shops.specialStorage, a.shops.specialStorageTooltip);
}

void InventoryGroup(const Application& a, Boxes& boxes) {
  boxes = InventoryPressBoxes(a.items);
}

void ExchangeGroup(const Application& a, Boxes& boxes) { boxes = ExchangePressBoxes(a.items); }
void CubeGroup(const Application& a, Boxes& boxes) { boxes = CubePressBoxes(a.items); }
void CubeRenewalGroup(const Application& a, Boxes& boxes) {
  boxes = CubeRenewalPressBoxes(a.items);
}
void Attr67Group(const Application& a, Boxes& boxes) { boxes = Attr67PressBoxes(a.items); }
void SwitchbotGroup(const Application& a, Boxes& boxes) {
  boxes = SwitchbotPressBoxes(a.items.switchbot.buttons);
}
void SashGroup(const Application& a, Boxes& boxes) { boxes = SashPressBoxes(a.items); }
void DragonSoulGroup(const Application& a, Boxes& boxes) { boxes = DragonSoulPressBoxes(a.items); }
void SoulRefineGroup(const Application& a, Boxes& boxes) { boxes = SoulRefinePressBoxes(a.items); }

void TargetBoardGroup(const Application& a, Boxes& boxes) {
  const r6m::TargetBoard& board = a.mainHud.targetBoard;
  boxes = r6m::TargetBoardPressList(board.buttons, board.view);
}

// One box per sign drawn this frame, in the world's sign order.
void ShopSigns(const Application& a, Boxes& boxes) {
  for (const Box& sign : a.mainHud.shopSignBoxes) boxes.push_back(&sign);
}

void Character(const Application& a, Boxes& boxes) {
  boxes = CharacterPressList(a.mainHud.character.buttons);
}

void Chat(const Application& a, Boxes& boxes) { boxes = ChatPressList(a.social.chatPanel); }
void Whisper(const Application& a, Boxes& boxes) { boxes = WhisperPressList(a.social.whisper); }
void Messenger(const Application& a, Boxes& boxes) {
  boxes = MessengerPressList(a.social.community);
}
void Party(const Application& a, Boxes& boxes) { boxes = PartyPressList(a.social.party); }
void Guild(const Application& a, Boxes& boxes) { boxes = GuildPressList(a.social.guild); }
void MarkPickerGroup(const Application& a, Boxes& boxes) {
  boxes = MarkPickerPressList(a.social.markPicker);
}
void Build(const Application& a, Boxes& boxes) { boxes = BuildPressList(a.social.build); }
void BuildPlacer(const Application& a, Boxes& boxes) {
  boxes = BuildPlacerPressList(a.social.build);
}
void GuildWar(const Application& a, Boxes& boxes) {
  boxes = GuildWarPressList(a.social.guildWar);
}
void ChatLog(const Application& a, Boxes& boxes) {
  boxes = ChatLogPressList(a.social.chatLogWindow);
}

// One box per affect icon drawn this frame, in the row's order.
void AffectIcons(const Application& a, Boxes& boxes) {
  for (const Box& icon : a.mainHud.affects.boxes) boxes.push_back(&icon);
}

// One box per alert icon drawn this frame, in the list's order.
void AlertIcons(const Application& a, Boxes& boxes) {
  for (const Box& icon : a.hudFrame.alertBoxes) boxes.push_back(&icon);
}

struct GatherRow {
  PressRow row;
  const char* window;
  Collect collect;  // null: not built yet, its range stays empty
};

// The rows in append order. The shop's list is collected right after the
// item shop and the options list right after the target board (below).
constexpr std::array<GatherRow, r6m::kPressRows> kRows = {{
    {PressRow::kQuestion, "question box", Question},
    {PressRow::kMercMenu, "mercenary menu", nullptr},
    {PressRow::kFishGame, "fish game", nullptr},
    {PressRow::kOkey, "card game", nullptr},
    {PressRow::kCatchKing, "catch game", nullptr},
    {PressRow::kAutoHunt, "automatic hunt", nullptr},
    {PressRow::kBeltPouch, "belt pouch", nullptr},
    {PressRow::kTooltipButtons, "tooltip buttons", nullptr},
    {PressRow::kKeyboard, "on-screen keyboard", Keyboard},
    {PressRow::kPet, "pet", nullptr},
    {PressRow::kItemShop, "item preview and item mall", ItemMallGroup},
    {PressRow::kGameMenu, "game menu", GameMenuGroup},
    {PressRow::kCalendar, "calendar", CalendarGroup},
    {PressRow::kMissions, "missions", nullptr},
    {PressRow::kBattlePassEx, "second battle pass", nullptr},
    {PressRow::kTrack, "tracker", nullptr},
    {PressRow::kWiki, "wiki", nullptr},
    {PressRow::kZodiac, "zodiac", nullptr},
    {PressRow::kRanking, "ranking", nullptr},
    {PressRow::kBattlePass, "battle pass", nullptr},
    {PressRow::kBiologist, "biologist", nullptr},
    {PressRow::kDungeons, "dungeons", nullptr},
    {PressRow::kGemShop, "gem shop", GemShopGroup},
    {PressRow::kDailyReward, "daily reward", nullptr},
    {PressRow::kPetOfficial, "official pet", nullptr},
    {PressRow::kMercGuild, "mercenary guild", nullptr},
    {PressRow::kBotAdmin, "bot administration", nullptr},
    {PressRow::kShopSearch, "shop search", ShopSearchGroup},
    {PressRow::kSpecialStorage, "special storage", SpecialStorageGroup},
    {PressRow::kSwitchbot, "switchbot", SwitchbotGroup},
    {PressRow::kShop, "shop", nullptr},
    {PressRow::kQuestDialog, "quest dialog", nullptr},
    {PressRow::kTargetBoard, "target board", TargetBoardGroup},
    {PressRow::kCube, "cube", CubeGroup},
    {PressRow::kSash, "sash", SashGroup},
    {PressRow::kCubeRenewal, "crafting renewal", CubeRenewalGroup},
    {PressRow::kAttr67, "sixth and seventh bonus", Attr67Group},
    {PressRow::kDragonSoul, "dragon soul", DragonSoulGroup},
    {PressRow::kSoulRefine, "dragon-soul refine", SoulRefineGroup},
    {PressRow::kChat, "chat", Chat},
    {PressRow::kChatLog, "chat log", ChatLog},
    {PressRow::kAutoSkill, "automatic skills", nullptr},  // and its full-screen box
    {PressRow::kMusicList, "music list", nullptr},
    {PressRow::kOptions, "options", nullptr},
    {PressRow::kGuildWar, "guild war", GuildWar},
    {PressRow::kItemActions, "item actions", nullptr},  // by position, below
    {PressRow::kInventory, "inventory", InventoryGroup},
    {PressRow::kCharacter, "character", Character},
    {PressRow::kMinimap, "minimap buttons", MinimapGroup},
    {PressRow::kAlertIcons, "alert icons", AlertIcons},
    {PressRow::kQuestNotices, "quest notices", nullptr},
    {PressRow::kMessenger, "messenger", Messenger},
    {PressRow::kStorageGroup, "password box, report, refine, storage", StorageGroup},
    {PressRow::kParty, "party", Party},
    {PressRow::kExchange, "exchange", ExchangeGroup},
    {PressRow::kBuildPlacer, "build placer", BuildPlacer},
    {PressRow::kBuild, "build", Build},
    {PressRow::kMarkPicker, "mark picker", MarkPickerGroup},
    {PressRow::kGuild, "guild", Guild},
    {PressRow::kWhisper, "whisper", Whisper},
    {PressRow::kAtlas, "atlas", nullptr},
    {PressRow::kAffectIcons, "affect icons", AffectIcons},
    {PressRow::kShopSigns, "shop signs", ShopSigns},
}};

constexpr bool RowsInOrder() {
  for (size_t i = 0; i < kRows.size(); ++i) {
    if (size_t(kRows[i].row) != i) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "one entry per press row, in append order");

// Where a window-area candidate also covers HUD buttons: in order, not at
// all, or at the end (the tooltip-table boxes, in their own order).
enum class Covers : uint8_t { kInOrder, kNo, kAtEnd };
struct AreaCandidate {
  const char* name;
  const Box* box;  // null: the window is not built yet
  Covers covers;
  int endRank;  // the place among the boxes moved to the end
};

std::vector<AreaCandidate> AreaCandidates(const Application& a) {
  const auto& act = a.items.actions;
  const r6m::CharacterWindow& character = a.mainHud.character;
  const Covers in = Covers::kInOrder, no = Covers::kNo, end = Covers::kAtEnd;
  return {
      {"options panel", &a.screens.optionsButtons.window, in, 0},
      {"inventory panel", &a.items.inventoryButtons.panel, in, 0},
      {"inventory box a", &a.items.inventoryButtons.costumePanel, in, 0},
      {"inventory box b", &a.items.inventoryButtons.beltPanel, in, 0},
      {"inventory box c", &a.items.inventoryButtons.sideColumn, no, 0},
      // The details board and its toggle lie beside the window's panel.
      {"character panel", &character.buttons.window, in, 0},
      {"character details board", &character.buttons.detailsBoard, in, 0},
      {"character details toggle", &character.buttons.detailsToggle, in, 0},
      {"minimap panel", &a.mainHud.minimap.buttons.frame, no, 0},
      {"quest dialog panel", nullptr, no, 0},
      {"shop panel", &a.shops.shop.buttons.window, in, 0},
      {"question box panel", &a.hudState.question.buttons.window, in, 0},
      {"target board panel", &a.mainHud.targetBoard.buttons.board, no, 0},
      {"target board box 4", &a.mainHud.targetBoard.buttons.panel, no, 0},
      {"atlas panel", nullptr, in, 0},
      {"inventory tooltip", &a.items.inventoryTooltip, end, 1},
      {"item action use", &act[0], no, 0},
      {"item action drop", &act[1], no, 0},
      {"item action sell", &act[2], no, 0},
      {"item action link", &act[3], no, 0},
      {"item action split", &act[4], no, 0},
      {"chat item tooltip", &a.social.chatItemTooltipBox, no, 0},
      {"shop tooltip", &a.shops.shopTooltip, end, 2},
      {"character tooltip", &character.skillTipButton, end, 6},
      {"messenger panel", &a.social.community.buttons.window, in, 0},
      {"whisper panel", &a.social.whisper.buttons.window, in, 0},
      {"guild panel", &a.social.guild.buttons.panel, in, 0},
      {"exchange panel", &a.items.exchangeButtons.panel, in, 0},
      {"exchange tooltip", &a.items.exchangeTooltip, end, 4},
      {"storage panel", &a.items.safeboxButtons.panel, in, 0},
      {"mall storage panel", &a.items.mallButtons.panel, in, 0},
      {"password box panel", &a.hudState.textInput.buttons.panel, in, 0},
      {"refine panel", &a.items.refineButtons.panel, in, 0},
      {"password box tooltip", &a.items.storageTooltip, end, 3},
      {"guild tooltip", &a.social.guildTooltipBox, end, 7},
      {"mark picker panel", &a.social.markPicker.buttons.window, in, 0},
      {"build panel", &a.social.build.buttons.window, in, 0},
      {"build placer panel", &a.social.build.placerButtons.bar, in, 0},
      {"music list panel", nullptr, in, 0},
      {"automatic skills panel", nullptr, in, 0},
      {"cube panel", &a.items.cube.buttons.panel, in, 0},
      {"sash panel", &a.items.sashButtons.panel, in, 0},
      {"crafting renewal panel", &a.items.crafting.buttons.panel, in, 0},
      {"sixth and seventh bonus panel", &a.items.attr67.buttons.panel, in, 0},
      {"chat log panel", &a.social.chatLogWindow.buttons.window, no, 0},
      {"chat panel", &a.social.chatPanel.buttons.panel, no, 0},
      {"dragon soul panel", &a.items.dragonSoulButtons.panel, in, 0},
      {"dragon-soul refine tooltip", &a.items.dragonSoulTooltip, end, 5},
      {"dragon-soul refine panel", &a.items.soulRefineButtons.panel, in, 0},
      {"guild war panel", nullptr, in, 0},
      {"game menu panel", &a.hudState.gameMenu.buttons.window, in, 0},
      {"calendar panel", &a.atlas.calendarButtons.panel, in, 0},
      {"missions panel", nullptr, in, 0},
      {"switchbot panel", &a.items.switchbot.buttons.panel, in, 0},
      {"special storage panel", &a.shops.specialStorage.buttons.panel, in, 0},
      {"special storage tooltip", &a.shops.specialStorageTooltip, in, 0},
      {"shop search panel", &a.shops.search.buttons.board, in, 0},
      {"shop search tooltip", &a.shops.shopSearchTooltipBox, in, 0},
      {"gem shop panel", &a.shops.gem.buttons.panel, in, 0},
      {"gem shop tooltip", &a.shops.gemShopTooltipBox, in, 0},
      {"item mall panel", nullptr, in, 0},
      {"dungeons panel", nullptr, in, 0},
      {"biologist panel", nullptr, in, 0},
      {"battle pass panel", nullptr, in, 0},
      {"battle pass tooltip", &a.progression.battlePassTooltip, in, 0},
      {"zodiac panel", nullptr, in, 0},
      {"ranking panel", nullptr, in, 0},
      {"pet panel", nullptr, in, 0},
      {"wiki panel", nullptr, in, 0},
      {"tracker panel", nullptr, in, 0},
      {"second battle pass panel", nullptr, in, 0},
      {"second battle pass tooltip", &a.progression.battlePassExTooltipBox, in, 0},
      {"daily reward panel", nullptr, in, 0},
      {"daily reward tooltip", &a.progression.dailyRewardTooltip, in, 0},
  };
}

// The tooltip buttons: 16 rectangles always, all zeros on a desktop screen
// (a pointer never takes them by index there), else each entry's box.
void AppendTooltips(const Application& a, r6m::PressFrame& frame) {
  if (a.hudState.touchControls.desktop) {
    return r6m::AppendZeros(frame, PressRow::kTooltipButtons, kTooltipButtons);
  }
  Boxes boxes;
  for (const TooltipEntry& e : TooltipTable(a)) boxes.push_back(e.box);
  r6m::AppendGroup(frame, PressRow::kTooltipButtons, std::move(boxes));
}

}  // namespace

void Application::GatherPresses(r6m::PressFrame& frame) {
  Boxes shop, options;
  for (const GatherRow& r : kRows) {
    Boxes boxes;
    if (r.row == PressRow::kShop) {
      boxes = std::move(shop);
    } else if (r.row == PressRow::kOptions) {
      boxes = std::move(options);
    } else if (r.collect) {
      r.collect(*this, boxes);
    }
    if (r.row == PressRow::kTooltipButtons) {
      AppendTooltips(*this, frame);
    } else if (r.row == PressRow::kItemActions) {
      // Always nine, by position: the picked item's tooltip draws them.
      const auto& actions = items.actions;
      r6m::AppendDirect(frame, r.row, actions.data(), actions.size());
    } else {
      r6m::AppendGroup(frame, r.row, std::move(boxes));
    }
    if (r.row == PressRow::kItemShop) shop = ShopPressList(shops.shop);
    // Collected early, appended at their own rows: the shop's rows lose to
    // the windows between (the game menu among them). The shop's list is
    // collected here once the shop exists.
    if (r.row == PressRow::kTargetBoard) options = r6m::OptionButtons(screens);
  }

  // The window areas keep the joystick off the windows; the covering areas
  // blank the HUD's buttons that lie under an open window.
  const std::vector<AreaCandidate> candidates = AreaCandidates(*this);
  std::vector<r6m::TouchControls::Area> covering;
  std::array<const Box*, 8> atEnd{};
  for (const AreaCandidate& candidate : candidates) {
    if (!candidate.box || !(candidate.box->w > 0)) continue;
    const r6m::TouchControls::Area area = r6m::PressRect(frame, *candidate.box);
    frame.windows.push_back(area);
    if (candidate.covers == Covers::kInOrder) covering.push_back(area);
    if (candidate.covers == Covers::kAtEnd) atEnd[size_t(candidate.endRank)] = candidate.box;
  }
  for (const Box* box : atEnd) {
    if (box) covering.push_back(r6m::PressRect(frame, *box));
  }
  const r6m::PressGroup& question = frame.groups[size_t(PressRow::kQuestion)];
  const r6m::PressGroup& minimap = frame.groups[size_t(PressRow::kMinimap)];
  const r6m::PressGroup& target = frame.groups[size_t(PressRow::kTargetBoard)];
  const auto cover = [&] {
    r6m::CoverRects(frame.rects, frame.first.fixed, question.start, covering);
    r6m::CoverRects(frame.rects, minimap.start, minimap.start + minimap.count, covering);
  };
  cover();
  r6m::CoverRects(frame.rects, target.start, target.start + target.count, covering);
  // The target board's expanded panel alone covers the fixed buttons and the
  // minimap's once more.
  const r6m::TargetBoard& board = mainHud.targetBoard;
  if (board.view.open && board.view.detailsOpen && board.buttons.panel.w > 0) {
    covering.assign(1, r6m::PressRect(frame, board.buttons.panel));
    cover();
  }
  // An alert icon under an open window's panel takes no press; the report,
  // shop, atlas, quest-dialog, messenger and whisper panels join once drawn.
  std::vector<r6m::TouchControls::Area> panels;
  for (const Box* panel : {&hudState.textInput.buttons.panel, &screens.optionsButtons.window,
                           &mainHud.character.buttons.window}) {
    if (panel->w > 0) panels.push_back(r6m::PressRect(frame, *panel));
  }
  const r6m::PressGroup& alerts = frame.groups[size_t(PressRow::kAlertIcons)];
  r6m::CoverRects(frame.rects, alerts.start, alerts.start + alerts.count, panels);
  // The on-screen keyboard's panel keeps the joystick off it too.
  if (mainHud.keyboardOpen == 1 && mainHud.keyboardPanel.w > 0) {
    frame.windows.push_back(r6m::PressRect(frame, mainHud.keyboardPanel));
  }
}

}  // namespace r6app
