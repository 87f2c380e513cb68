// The item windows' server words, on the items record.
#include "features/items/items_commands.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/hud/command_args.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "features/items/costume_transfer.h"
#include "features/items/items_state.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace r6app {

namespace {

constexpr uint32_t kRefused = 0xFFC8C8;

void Notice(const r6m::WindowContext& c, const std::u32string& text, uint32_t colour) {
  r6m::PushNotice(c, text, colour, c.now);
}

void Attr67KeepItem(ItemsState& items, std::istream& in) {
  r6net::InventoryItem item;
  item.vnum = items.attr67.item;
  item.count = uint32_t(std::max(r6m::ReadArg(in, 1), 1));
  const int sockets = r6m::ReadArg(in, 0);
  // Further values are read and dropped; a failed stream ends the list, so a
  // huge count costs nothing.
  for (int i = 0; i < sockets && in; ++i) {
    const int32_t value = r6m::ReadArg(in, 0);
    if (in && i < 8) item.sockets[size_t(i)] = value;
  }
  const int pairs = r6m::ReadArg(in, 0);
  for (int i = 0; i < pairs && in; ++i) {
    const int type = r6m::ReadArg(in, 0);
    const int value = r6m::ReadArg(in, 0);
    if (in && i < 15) {
      item.attrType[size_t(i)] = uint8_t(type);
      item.attrValue[size_t(i)] = int16_t(value);
    }
  }
  items.attr67.shown = item;
}

void Transmute(ItemsState& items, const r6m::WindowContext& c, int result) {
  static const char* const kKeys[9] = {nullptr,
                                       "CHANGE_LOOK_OPEN_OTHER_WINDOW",
                                       "CHANGE_LOOK_INSERT_ITEM",
                                       "CHANGE_LOOK_DO_NOT_REGISTER_ITEM",
                                       "CHANGE_LOOK_DO_NOT_REGISTER_ITEM",
                                       "CHANGE_LOOK_DO_NOT_CHANGE_LOOK_ITEM",
                                       "CHANGE_LOOK_NEED_MONEY",
                                       "CHANGE_LOOK_NEED_MONEY",
                                       "CHANGE_LOOK_DO_NOT_CHANGE_LOOK_ITEM"};
  if (result == 0) {
    r6m::UiSound(c, "sarnustone_insert");
    items.transmuteSlots[1] = items.transmuteSlots[2] = -1;
  } else if (result >= 1 && result <= 8) {
    Notice(c, r6m::GameString(c, kKeys[result], 0), kRefused);
  } else if (result == 9) {
    Notice(c, U"Habla con Ossandiren para transfigurar.", kRefused);
  }
}

void ManagerInventoryUnlock(ItemsState& items, const r6m::WindowContext& c,
                            const std::string& text) {
  std::vector<int32_t> fields;
  const int read = r6m::ScanFields(text, "Hide|", fields, 2);
  const int64_t rows = std::max<int64_t>(read >= 1 ? fields[0] : 0, 0);
  const int kind = read >= 2 ? fields[1] : -1;
  // Counted in 64 bits: a huge row count opens everything, never wraps.
  if (read == 2 && kind == 0) {
    if (!c.tables) return;
    auto& layout = c.tables->inventoryLayout;
    layout.openBagCells = int(std::min<int64_t>(90 + 5 * rows, layout.bagCells));
  } else if (kind >= 1 && kind <= 5) {
    items.openStorageCells[size_t(kind - 1)] = int32_t(90 + std::min<int64_t>(5 * rows, 90));
  }
}

void CubeRenewalResult(const ItemsCommandInputs& inputs, const r6m::WindowContext& c,
                       std::istream& in) {
  const uint32_t item = r6m::ReadArg<uint32_t>(in, 0);
  const int count = r6m::ReadArg(in, 0);
  const int successes = r6m::ReadArg(in, 0);
  const int tries = r6m::ReadArg(in, 0);
  const bool made = successes >= 1;
  std::u32string message = r6m::AppText(made ? U"Fabricación completada"
                                             : U"La fabricación ha fallado");
  message += U": " + inputs.names.ItemName(item);
  if (made && count > 1) message += U" x" + r6m::NumberText(count);
  const int64_t failures = std::max<int64_t>(int64_t(tries) - successes, 0);
  const std::u32string statistics = r6m::NumberText(successes) + U" " +
                                    r6m::AppText(U"éxitos") + U", " + r6m::NumberText(failures) +
                                    U" " + r6m::AppText(U"fracasos");
  message += U" (" + statistics + U")";
  r6m::UiSound(c, made ? "make_soket" : "jaeryun_fail");
  Notice(c, message, made ? 0xC6FF8A : kRefused);
  r6m::Ask(inputs.hud.question, c, message, nullptr, true, nullptr);
}

}  // namespace

void ItemsCommand(ItemsState& items, const ItemsCommandInputs& inputs, const r6m::WindowContext& c,
                  const std::string& word, std::istream& in) {
  if (word == "OpenChangeLook") {
    items.sash = r6app::SashView{};
    items.sash.open = items.sash.changeLook = items.sash.combine = true;
    items.sash.title = r6m::GameString(c, "CHANGE_LOOK_TITLE", 0);
    items.transmuteSlots = {-1, -1, -1};
    items.sashOpenX = inputs.playerX;
    items.sashOpenY = inputs.playerY;
    items.inventory.view.open = true;
  } else if (word == "Attr67Keep") {
    const uint32_t item = r6m::ReadArg<uint32_t>(in, 0);
    const int seconds = r6m::ReadArg(in, 0);
    items.attr67.item = item;
    items.attr67.readyTime = c.now + std::max(seconds, 0);
    if (items.attr67.announce && item != 0) {
      Notice(c, Attr67TimeLeft(c, seconds), 0xFFF3C1);
    }
    items.attr67.announce = false;
  } else if (word == "Attr67KeepItem") {
    Attr67KeepItem(items, in);
  } else if (word == "Attr67Info") {
    r6m::SendCommand(c, "/attr67 info");
  } else if (word == "Attr67Take") {
    r6m::SendCommand(c, "/attr67 take");
  } else if (word == "Attr67Result") {
    static const char* const kKeys[4] = {"KAVRUNE_RESULT_OK", "KAVRUNE_RESULT_FAIL",
                                         "KAVRUNE_NO_ROOM", "KAVRUNE_BUSY"};
    const int result = r6m::ReadArg(in, 0);
    if (result >= 1 && result <= 4) {
      Notice(c, r6m::GameString(c, kKeys[result - 1], 0), result == 1 ? 0x8CE08C : kRefused);
      if (result == 1) r6m::UiSound(c, "sarnustone_insert");
    }
  } else if (word == "ItemLook") {
    const int32_t cell = r6m::ReadArg(in, -1);
    items.itemLooks[cell] = r6m::ReadArg<uint32_t>(in, 0);
  } else if (word == "Transmute") {
    Transmute(items, c, r6m::ReadArg(in, 0));
  } else if (word == "CostumeTransfer") {
    const int result = r6m::ReadArg(in, 0);
    if (result == 0) r6m::UiSound(c, "sarnustone_insert");
    if (result >= 1 && result <= 5) Notice(c, Why[result], kRefused);
  } else if (word == "PickUPMode") {
    // The options' pair, whole or not at all: the next switch builds on it.
    int32_t mode = 0, rarities = 0;
    if ((in >> mode) && (in >> rarities) && c.settings) {
      c.settings->options.pickup_mode = mode;
      c.settings->options.pickup_rarities = rarities;
    }
  } else if (word == "ManagerInventoryUnlock") {
    ManagerInventoryUnlock(items, c, r6m::ReadArg<std::string>(in, {}));
  } else if (word == "CubeRenewalResult") {
    CubeRenewalResult(inputs, c, in);
  }
}

}  // namespace r6app
