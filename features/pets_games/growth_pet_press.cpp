// The growth-pet windows' presses: items put into their cells, the checks
// made before asking, the questions and the slash commands of the requests.
#include <algorithm>
#include <string>
#include <vector>

#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/pets_games/growth_pet.h"
#include "features/pets_games/pet.h"
#include "net/client/client_snapshot.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_rules.h"

namespace r6app {

namespace {

constexpr uint32_t kRefused = 0xFFC8C8;

// Both overloads pass the same colour to the notice; this one first runs its literal through
// AppText, while the u32string one shows text that is already built, such as a Fill result with a
// number in it.
void Report(const r6m::WindowContext& c, const char32_t* text, double now) {
  r6m::PushNotice(c, r6m::AppText(text), kRefused, now);
}
void Report(const r6m::WindowContext& c, const std::u32string& text, double now) {
  r6m::PushNotice(c, text, kRefused, now);
}

// The item the press carries: the bag's picked cell, else the special
// storage's selected item as window 6 + kind.
int32_t HeldPosition(const r6m::WindowContext& c, const PetOfficialInputs& in) {
  // A carried cell counts only if an item can still be found there, so a stale pick falls through
  // to the storage selection instead of ending the search.
  if (in.carried && *in.carried >= 0 && PetItemAt(c, *in.carried)) return *in.carried;
  if (in.storageSelected && *in.storageSelected >= 0) {
    // The window goes in the high 16 bits and the cell in the low ones: kind 1 with cell 5 gives
    // (7 << 16) | 5 = 458757. The clamp keeps the window between 6 and 10, so such a position is
    // always at least 0x10000, which PetOfficialPut uses to tell storage from the bag.
    const int32_t at = ((6 + std::clamp(in.storageKind, 0, 4)) << 16) | *in.storageSelected;
    if (PetItemAt(c, at)) return at;
  }
  return -1;
}

// Clears both sources that HeldPosition reads, so the next press starts with an empty hand. Either
// pointer may be null.
void Release(const PetOfficialInputs& in) {
  if (in.carried) *in.carried = -1;
  if (in.storageSelected) *in.storageSelected = -1;
}

// A cell asked about with the item it held then.
struct Captured {
  int32_t cell;
  uint32_t vnum;
};

// Asks, and on yes sends `line` only while every captured cell still holds
// its item: an item moved meanwhile would make the request name another one.
void AskThenSend(const r6m::WindowContext& c, const PetOfficialInputs& in,
                 const std::u32string& question, std::vector<Captured> cells,
                 std::string line) {
  // Without a question box nothing is asked and nothing is sent; the command never goes out
  // unconfirmed.
  if (!in.question) return;
  // The answer arrives after this press has returned, so the callback keeps its own context, cells
  // and command line instead of references to the caller's.
  const r6m::WindowContext k = PetAnswerContext(c);
  r6m::Ask(*in.question, c, question,
           [k, cells = std::move(cells), line = std::move(line)] {
             // One mismatch drops the whole command. The number is compared as well as the
             // presence, since a different item may have landed in the same cell.
             for (const Captured& at : cells) {
               const r6net::InventoryItem* item = PetItemAt(k, at.cell);
               if (!item || item->vnum != at.vnum) {
                 return Report(k, U"El objeto se ha movido: no se ha enviado nada.", k.now);
               }
             }
             r6m::SendCommand(k, line);
           },
           false, {});
}

// An empty cell is captured with number 0. If it is still empty when the answer comes, the missing
// item makes AskThenSend refuse, so a capture of nothing does not let the command through.
Captured CaptureAt(const r6m::WindowContext& c, int32_t cell) {
  const r6net::InventoryItem* item = PetItemAt(c, cell);
  return {cell, item ? item->vnum : 0};
}

// Looks through the feeding, attribute and revival cells together, because one bag position may
// stand in only one of them at a time.
bool Remembered(const PetOfficialState& s, int32_t position) {
  const auto in = [position](const auto& cells) {
    return std::find(cells.begin(), cells.end(), position) != cells.end();
  };
  return in(s.subCells) || in(s.attrCells) || s.reviveCell == position || in(s.reviveCells);
}

// Writes a space before each filled cell and skips the -1 ones: {-1, 12, -1, 40} becomes " 12 40".
// The result can be appended straight to a command, and an empty string means that no cell is
// filled.
template <typename Cells>
std::string CellList(const Cells& cells) {
  std::string out;
  for (const int32_t cell : cells) {
    if (cell >= 0) out += " " + std::to_string(cell);
  }
  return out;
}

// Matches by address, not by value, so the box has to be the very element of the array. Returns -1
// when it belongs elsewhere.
template <size_t N>
int32_t IndexOf(const std::array<r6m::Box, N>& boxes, const r6m::Box& box) {
  for (size_t i = 0; i < N; ++i) {
    if (&boxes[i] == &box) return int32_t(i);
  }
  return -1;
}

// With an item in hand, a free cell is tried first, while a covered one passes -1 so that
// PetOfficialPut picks any place that fits. With an empty hand, pressing any part of a tall item
// removes it, since FeedOwner leads back to the cell where it starts.
void PressSubCell(PetOfficialState& s, const r6m::WindowContext& c, const PetOfficialInputs& in,
                  int32_t i, double now) {
  const int32_t owner = FeedOwner(s, c, i);
  const int32_t held = HeldPosition(c, in);
  if (held >= 0) {
    PetOfficialPut(s, c, in, 0, owner < 0 ? i : -1, held, now);
    Release(in);
  } else if (owner >= 0) {
    s.subCells[size_t(owner)] = -1;
    r6m::UiSound(c, "click");
  } else {
    Release(in);
  }
}

// A cell of a page: the held item goes in, else a filled cell empties.
void PressPageCell(PetOfficialState& s, const r6m::WindowContext& c, const PetOfficialInputs& in,
                   int32_t target, int32_t index, int32_t& cell, double now) {
  const int32_t held = HeldPosition(c, in);
  if (held >= 0) {
    PetOfficialPut(s, c, in, target, index, held, now);
    Release(in);
  } else if (cell >= 0) {
    cell = -1;
    r6m::UiSound(c, "click");
  } else {
    Release(in);
  }
}

// The held item decides the action: a book learns, a reset item forgets every skill, a forget item
// clears this slot, and an empty hand offers training. Each path ends in a question that also
// captures the pet, so swapping the pet before answering cancels the command.
void PressSkill(const r6m::WindowContext& c, const PetOfficialInputs& in, int32_t k,
                double now) {
  r6m::UiSound(c, "click");
  const int32_t held = HeldPosition(c, in);
  // The carried item is let go before any check, so a refused press also leaves the hand empty.
  // `held` was read first for that reason.
  if (in.carried) *in.carried = -1;
  int32_t petCell = -1;
  const r6net::InventoryItem* pet = PetOfficialSummoned(c, in.petCell, &petCell);
  if (!pet) return Report(c, U"Primero debes invocar a tu mascota.", now);
  const PetData d = ReadPet(*pet, in.serverNow);
  const int32_t t = d.skillTypes[size_t(k)];
  // Only types 1 to 23 count as a learned skill; this range also guards the kSkills lookup by `t`
  // further down.
  const bool free = t < 1 || t > 23;
  const Captured petAt{petCell, pet->vnum};
  const r6net::InventoryItem* item = PetItemAt(c, held);
  if (item) {
    const Captured heldAt{held, item->vnum};
    // A result of 0 means that the item is not a skill book, and the checks for the other items
    // follow.
    if (const int32_t book = PetBookSkill(item->vnum)) {
      if (d.stage <= 2) {
        return Report(c, U"Tu mascota no tiene el nivel suficiente. Solamente las mascotas heroicas pueden aprender habilidades.", now);
      }
      // Type 99 lies outside 1 to 23 and so counts as free above; it needs its own test to keep a
      // book out of that slot. The slot must also be below the pet's count of open ones: with 2
      // open, only k = 0 and k = 1 pass.
      if (t == 99 || k >= d.openSkillSlots || !free) {
        return Report(c, U"Arrastra el libro a una casilla de habilidad libre.", now);
      }
      return AskThenSend(
          c, in,
          Fill(U"¿Quieres comenzar el entrenamiento heroico de \"{N}\"?",
               {{U"{N}", r6m::AppText(kSkills[size_t(book)].name)}}),
          {heldAt, petAt}, "/petg_learn " + std::to_string(held) + " " + std::to_string(k));
    }
    if (item->vnum == kPetResetSkills) {
      return AskThenSend(c, in,
                         r6m::AppText(U"La restauración de la(s) habilidad(es) de tu mascota es irreversible. ¿Deseas continuar?"),
                         {heldAt, petAt}, "/petg_forget all");
    }
    if (item->vnum == kPetForgetSkill) {
      if (free) return Report(c, U"La mascota no tiene habilidades que restablecer.", now);
      return AskThenSend(c, in,
                         Fill(U"¿Quieres olvidar la habilidad \"{N}\"? La restauración es irreversible.",
                              {{U"{N}", r6m::AppText(kSkills[size_t(t)].name)}}),
                         {heldAt, petAt}, "/petg_forget " + std::to_string(k));
    }
    return Report(c, U"Ese objeto no se puede usar en una casilla de habilidad.", now);
  }
  // From here on the hand is empty. A slot without a skill has nothing to train, so the press ends
  // with no notice.
  if (free) return;
  if (d.skillLevels[size_t(k)] >= 20) {
    return Report(c, U"Esta habilidad ya está en el nivel máximo.", now);
  }
  AskThenSend(c, in,
              r6m::AppText(U"¿Siguiente fase del entrenamiento heroico?") + U" " +
                  Fill(U"Coste: {N} Quol", {{U"{N}", Dots(kPetTrainPrice)}}),
              {petAt}, "/petg_train " + std::to_string(k));
}

// Serves both hatching and renaming, told apart by nameRename. Hatching accepts an empty name or
// one of at least 4 characters, renaming only the latter; what is left over reaches the last line
// as too short. "Ana" is refused, "Luna" passes and is sent as 4c756e61.
void PressNameOk(PetOfficialState& s, const r6m::WindowContext& c, const PetOfficialInputs& in,
                 double now) {
  const std::u32string& name = s.nameText;
  // Checked before the mode and the length, so a name with a space is refused both for hatching
  // and for renaming.
  if (name.find(U' ') != std::u32string::npos) {
    return Report(c, U"El nombre no puede tener espacios.", now);
  }
  const Captured nameAt = CaptureAt(c, s.nameCell);
  if (!s.nameRename && (name.empty() || name.size() >= 4)) {
    // A missing snapshot counts as no gold. The price is checked only for hatching.
    const uint64_t money = c.snapshot ? c.snapshot->gold : 0;
    if (money < uint64_t(kPetHatchPrice)) return Report(c, U"No tienes suficiente Quol.", now);
    const std::string line = "/petg_hatch " + std::to_string(s.nameCell);
    // Hatching without a name sends the command at once; only a chosen name is put to the user for
    // confirmation.
    if (name.empty()) return r6m::SendCommand(c, line);
    return AskThenSend(c, in, Fill(U"¿Quieres llamar a tu mascota \"{N}\"?", {{U"{N}", name}}),
                       {nameAt}, line + " " + ToHex(name));
  }
  if (s.nameRename && name.size() >= 4) {
    // Both the scroll and the pet are captured, as the command names each by its cell and either
    // could be moved while the question is open.
    return AskThenSend(
        c, in, Fill(U"¿Quieres cambiar el nombre de tu mascota a \"{N}\"?", {{U"{N}", name}}),
        {CaptureAt(c, s.scrollCell), nameAt},
        "/petg_rename " + std::to_string(s.scrollCell) + " " + std::to_string(s.nameCell) + " " +
            ToHex(name));
  }
  Report(c, U"El nombre introducido es demasiado corto.", now);
}

// Adds up the materials in the revival cells and compares them with what the pet's age demands.
// The command goes out without a question, so the cells are looked up and sent in the same press.
void PressRevive(PetOfficialState& s, const r6m::WindowContext& c, double now,
                 const PetOfficialInputs& in) {
  const r6net::InventoryItem* dead = s.reviveCell >= 0 ? PetItemAt(c, s.reviveCell) : nullptr;
  if (!dead) return Report(c, U"No hay mascota para revivir.", now);
  const int32_t needed = PetReviveNeeds(ReadPet(*dead, in.serverNow).ageDays);
  int32_t put = 0;
  for (const int32_t cell : s.reviveCells) {
    if (const r6net::InventoryItem* item = cell >= 0 ? PetItemAt(c, cell) : nullptr) {
      // A stack counts with its full size, and one that reports 0 still counts as one: stacks of 5
      // and 0 make 6.
      put += std::max<int32_t>(int32_t(item->count), 1);
    }
  }
  if (put < needed) return Report(c, U"No tienes suficientes materiales.", now);
  r6m::SendCommand(c, "/petg_revive " + std::to_string(s.reviveCell) + CellList(s.reviveCells));
}

void PressAttrModify(PetOfficialState& s, const r6m::WindowContext& c,
                     const PetOfficialInputs& in, double now) {
  // Both cells must be filled, as the command names the pet first and the enchanting item second.
  if (s.attrCells[0] < 0 || s.attrCells[1] < 0) {
    return Report(c, U"Pon tu mascota y un Hechizar mascota en sus casillas.", now);
  }
  AskThenSend(c, in,
              r6m::AppText(U"¿Quieres cambiar los atributos de tu mascota? Se utilizará el objeto Hechizar mascota. El proceso puede fallar."),
              {CaptureAt(c, s.attrCells[0]), CaptureAt(c, s.attrCells[1])},
              "/petg_attr " + std::to_string(s.attrCells[0]) + " " +
                  std::to_string(s.attrCells[1]));
}

void PressSubAction(PetOfficialState& s, const r6m::WindowContext& c, double now) {
  const std::string cells = CellList(s.subCells);
  // CellList returns an empty string only when no cell is filled, so this is the test for an empty
  // window.
  if (cells.empty()) {
    return Report(c, U"Pon en la ventana los objetos con los que quieres alimentar a tu mascota.", now);
  }
  r6m::SendCommand(c, "/petg_feed " + std::to_string(s.subWindow) + cells);
  // Window 1 is the evolution window: its items are fed first and the evolve request follows. The
  // other windows stop after feeding.
  if (s.subWindow == 1) r6m::SendCommand(c, "/petg_evolve");
}

// The level a stage must reach before it evolves.
int32_t EvolveLevel(int32_t stage) { return stage == 0 ? 40 : stage == 1 ? 80 : 81; }

}  // namespace

// The cells form a 3 by 3 grid numbered by rows, and an item takes `height` cells straight down.
// Height 2 at cell 4 covers 4 and 7; at cell 7 it would need a fourth row and is refused. Only the
// top cell of an item is stored in subCells.
bool FeedFit(const PetOfficialState& s, const r6m::WindowContext& c, int32_t height,
             int32_t cell) {
  if (cell < 0 || cell >= 9 || cell / 3 + height > 3) return false;
  if (height <= 0) return true;
  for (int32_t i = cell; i < cell + 3 * height; i += 3) {
    if (s.subCells[size_t(i)] >= 0) return false;
    // Each wanted cell may be covered from above: by an item one row up that is taller than 1, or
    // two rows up that is taller than 2. An item of height 3 at cell 1 therefore blocks cells 4
    // and 7, though both hold -1.
    if (i >= 3 && s.subCells[size_t(i - 3)] >= 0 && PetItemHeight(c, s.subCells[size_t(i - 3)]) > 1) {
      return false;
    }
    if (i >= 6 && s.subCells[size_t(i - 6)] >= 0 && PetItemHeight(c, s.subCells[size_t(i - 6)]) > 2) {
      return false;
    }
  }
  return true;
}

// Finds the top cell of the item covering `cell`, with the same height rules as FeedFit, or -1 if
// the cell is uncovered. An item of height 2 at cell 2 owns cells 2 and 5, but not 8.
int32_t FeedOwner(const PetOfficialState& s, const r6m::WindowContext& c, int32_t cell) {
  if (cell < 0 || cell >= 9) return -1;
  if (s.subCells[size_t(cell)] >= 0) return cell;
  if (cell >= 3 && s.subCells[size_t(cell - 3)] >= 0 &&
      PetItemHeight(c, s.subCells[size_t(cell - 3)]) > 1) {
    return cell - 3;
  }
  if (cell >= 6 && s.subCells[size_t(cell - 6)] >= 0 &&
      PetItemHeight(c, s.subCells[size_t(cell - 6)]) > 2) {
    return cell - 6;
  }
  return -1;
}

// Turns the UTF-8 bytes into two lowercase digits each, so "é" (C3 A9) becomes "c3a9" and the
// command carries only plain ASCII. The byte must be unsigned: a negative one would shift to a
// negative index into kDigits.
std::string ToHex(const std::u32string& text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char byte : r6m::EncodeUtf8(text)) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

// Collects pointers into the state's own buttons, which is what lets PressPetOfficial compare
// addresses; they hold only as long as the state does. Within each window the panel comes after
// its buttons, so a search that takes the first hit finds the button before the background.
std::vector<const r6m::Box*> PetOfficialAreas(const PetOfficialState& s) {
  std::vector<const r6m::Box*> boxes;
  if (s.systemMode != 2) return boxes;
  const PetOfficialButtons& b = s.buttons;
  const auto add = [&boxes](const r6m::Box& box) { boxes.push_back(&box); };
  const auto all = [&add](const auto& many) {
    for (const r6m::Box& box : many) add(box);
  };
  for (const r6m::Box* box : {&b.nameClose, &b.nameItem, &b.nameField, &b.nameOk, &b.namePanel,
                              &b.subClose}) {
    add(*box);
  }
  all(b.subSlots);
  add(b.subAction);
  add(b.subPanel);
  add(b.close);
  all(b.tabs);
  add(b.petSlot);
  add(b.determine);
  add(b.name);
  all(b.subButtons);
  all(b.skills);
  all(b.attrSlots);
  add(b.attrModify);
  add(b.attrClose);
  all(b.reviveSlots);
  for (const r6m::Box* box : {&b.revive, &b.reviveCancel, &b.helpPrev, &b.helpNext}) add(*box);
  all(b.reviveItems);
  add(b.panel);
  all(b.miniSkills);
  add(b.miniPet);
  add(b.miniPanel);
  // Boxes without a width are dropped, so they cannot be hit.
  std::erase_if(boxes, [](const r6m::Box* box) { return box->w <= 0; });
  return boxes;
}

// Finds the pressed control by comparing addresses with the state's buttons, so `box` must refer
// to one of those; a copy with the same values matches nothing. Cell and skill presses are handed
// on without a click here, because their handlers choose the sound.
void PressPetOfficial(PetOfficialState& s, const r6m::WindowContext& c,
                      const PetOfficialInputs& in, const r6m::Box& box, double now) {
  const PetOfficialButtons& b = s.buttons;
  const auto click = [&c] { r6m::UiSound(c, "click"); };
  // Backgrounds and the slots that take no input end here silently.
  if (&box == &b.panel || &box == &b.subPanel || &box == &b.namePanel || &box == &b.petSlot ||
      &box == &b.attrSlots[2] || &box == &b.reviveSlots[1] || &box == &b.nameItem) {
    return;
  }
  if (&box == &b.miniPanel || &box == &b.miniPet || IndexOf(b.miniSkills, box) >= 0) {
    click();
    return OpenPetOfficial(s);
  }
  if (&box == &b.nameClose) {
    click();
    s.nameOpen = false;
    return;
  }
  if (&box == &b.nameField) {
    click();
    if (!in.askName) return;
    // The callback writes through this pointer once the name is entered, so the state must still
    // exist, at the same address, at that time.
    PetOfficialState* state = &s;
    in.askName(r6m::AppText(U"Nombre de la mascota"), s.nameText,
               [state](const std::u32string& text) { state->nameText = text; });
    return;
  }
  if (&box == &b.nameOk) {
    click();
    return PressNameOk(s, c, in, now);
  }
  if (&box == &b.subClose) {
    click();
    // -1 means that no feeding window is open; PetOfficialTake relies on this to decide whether
    // items go to feeding.
    s.subWindow = -1;
    return;
  }
  if (const int32_t i = IndexOf(b.subSlots, box); i >= 0) return PressSubCell(s, c, in, i, now);
  if (&box == &b.subAction) {
    click();
    return PressSubAction(s, c, now);
  }
  // The attribute page's close button shuts the whole main window, and the feeding window goes
  // with it.
  if (&box == &b.close || &box == &b.attrClose) {
    click();
    s.mainOpen = false;
    s.subWindow = -1;
    return;
  }
  if (const int32_t k = IndexOf(b.tabs, box); k >= 0) {
    click();
    // The tab's index is the page number; PetOfficialTake routes items by it, with 1 for
    // attributes and 2 for revival.
    s.page = k;
    return;
  }
  if (const int32_t k = IndexOf(b.subButtons, box); k >= 0) {
    click();
    return PetOfficialFeed(s, c, in, k, now);
  }
  if (&box == &b.name) {
    click();
    if (PetOfficialSummoned(c, in.petCell)) PetOfficialOpenRename(s, c, in, now);
    return;
  }
  if (&box == &b.determine) {
    click();
    if (PetOfficialSummoned(c, in.petCell)) return r6m::SendCommand(c, "/petg_determine");
    return Report(c, U"Primero debes invocar a tu mascota.", now);
  }
  if (const int32_t k = IndexOf(b.skills, box); k >= 0) return PressSkill(c, in, k, now);
  if (&box == &b.attrSlots[0] || &box == &b.attrSlots[1]) {
    const int32_t k = &box == &b.attrSlots[0] ? 0 : 1;
    return PressPageCell(s, c, in, 1, k, s.attrCells[size_t(k)], now);
  }
  if (&box == &b.attrModify) {
    click();
    return PressAttrModify(s, c, in, now);
  }
  // Index -2 names the slot of the dead pet, to keep it apart from the material cells, which count
  // from 0, and from -1, which means any suitable place.
  if (&box == &b.reviveSlots[0]) return PressPageCell(s, c, in, 2, -2, s.reviveCell, now);
  if (const int32_t k = IndexOf(b.reviveItems, box); k >= 0) {
    return PressPageCell(s, c, in, 2, k, s.reviveCells[size_t(k)], now);
  }
  if (&box == &b.helpPrev) {
    click();
    s.helpPage = std::max(s.helpPage - 1, 0);
    return;
  }
  if (&box == &b.helpNext) {
    click();
    ++s.helpPage;
    return;
  }
  if (&box == &b.reviveCancel) {
    click();
    // Cancelling only forgets the noted positions; the page stays open and no command is sent.
    s.reviveCell = -1;
    s.reviveCells.fill(-1);
    return;
  }
  if (&box == &b.revive) {
    click();
    PressRevive(s, c, now, in);
  }
}

// Pressing the button of the open window closes it, and another button switches to its window.
// Window 1 must also pass the evolution checks, so a pet that is not ready never gets it opened by
// this route.
void PetOfficialFeed(PetOfficialState& s, const r6m::WindowContext& c,
                     const PetOfficialInputs& in, int32_t window, double now) {
  if (window == s.subWindow) {
    s.subWindow = -1;
    return;
  }
  const r6net::InventoryItem* pet = PetOfficialSummoned(c, in.petCell);
  if (!pet) return Report(c, U"Primero debes invocar a tu mascota.", now);
  if (window == 1) {
    const PetData d = ReadPet(*pet, in.serverNow);
    if (d.stage >= 3) return Report(c, U"Tu mascota ya está en la última etapa de desarrollo.", now);
    const int32_t at = EvolveLevel(d.stage);
    if (d.level < at) {
      // clang-format off
      return Report(c, Fill(U"Si quieres entrenar a tu mascota para que pase a la siguiente etapa de desarrollo, tiene que haber alcanzado el nivel {N}.", {{U"{N}", Number(at)}}), now);
    }
    // A negative need is raised to 0 before the cast; otherwise -1 would turn into the largest
    // 64-bit value and no experience could ever reach it. Both the ordinary and the item
    // experience must be full.
    if (d.stage <= 1 && (d.exp < uint64_t(std::max<int64_t>(d.expNeeded, 0)) ||
                         d.itemExp < uint64_t(std::max<int64_t>(d.itemExpNeeded, 0)))) {
      return Report(c, U"Si quieres entrenar a tu mascota para que pase a la siguiente etapa de desarrollo, tiene que tener un 100% de experiencia.", now);
    }
    if (d.stage == 2 && d.ageDays < 30) {
      return Report(c, U"Si quieres entrenar a tu mascota para que pase a la siguiente etapa de desarrollo, tiene que tener al menos 30 días.", now);
      // clang-format on
    }
  }
  s.subWindow = window;
  // Every opening or switch starts with empty cells, which also frees their positions for other
  // windows, as Remembered no longer finds them.
  s.subCells.fill(-1);
}

// Notes the item's position in a cell of target 0 (feeding), 1 (attributes) or, for any other
// value, revival. An index of -1 lets the function choose the cell. True means that the item was
// dealt with, even if it was refused with a notice; false only that there is no item at the
// position.
bool PetOfficialPut(PetOfficialState& s, const r6m::WindowContext& c,
                    const PetOfficialInputs& in, int32_t target, int32_t index, int32_t position,
                    double now) {
  const r6net::InventoryItem* item = PetItemAt(c, position);
  if (!item) return false;
  // A position already noted in some cell is left as it is; a second entry would name the same
  // item twice.
  if (Remembered(s, position)) return true;
  // Positions from 0x10000 up lie outside the bag; only the evolution window takes them.
  if (position >= 0x10000 && !(target == 0 && s.subWindow == 1)) {
    Report(c, U"Saca primero el objeto del almacén especial al inventario.", now);
    return true;
  }
  const uint32_t vnum = item->vnum;
  const auto keep = [&](int32_t& cell, uint32_t& number) {
    cell = position;
    number = vnum;
    r6m::UiSound(c, "drop");
  };
  if (target == 0) {
    int32_t summoned = -1;
    if (PetOfficialSummoned(c, in.petCell, &summoned) && summoned == position) {
      Report(c, U"No puedes alimentar a tu mascota con ella misma.", now);
      return true;
    }
    const int32_t h = PetItemHeight(c, position);
    // The wanted cell is tried first, then all nine in order. With an item of height 3 at cell 0,
    // one of height 2 and no wanted cell lands at cell 1 and covers 1 and 4. If nothing fits, the
    // item is not noted and no notice appears.
    int32_t cell = FeedFit(s, c, h, index) ? index : -1;
    for (int32_t i = 0; cell < 0 && i < 9; ++i) {
      if (FeedFit(s, c, h, i)) cell = i;
    }
    if (cell >= 0) keep(s.subCells[size_t(cell)], s.subNumbers[size_t(cell)]);
    return true;
  }
  if (target == 1) {
    // Without a given cell, the enchanting item goes to cell 1 and anything else to cell 0, where
    // the pet check below decides.
    const int32_t cell = index >= 0 ? index : vnum == kPetEnchant ? 1 : 0;
    if (cell == 1 && vnum != kPetEnchant) {
      Report(c, U"En esta casilla solo puedes poner Hechizar mascota.", now);
    } else if (cell == 0 && !IsGrowthPetItem(c, vnum)) {
      Report(c, U"En esta casilla solo puedes poner una mascota de crecimiento.", now);
    } else {
      keep(s.attrCells[size_t(cell)], s.attrNumbers[size_t(cell)]);
    }
    return true;
  }
  // Reached by pressing the pet slot (-2), or with a growth pet that came without a chosen cell.
  // Only an expired pet is accepted.
  if (index == -2 || (index == -1 && IsGrowthPetItem(c, vnum))) {
    if (!IsGrowthPetItem(c, vnum)) {
      Report(c, U"En esta casilla solo puedes poner una mascota de crecimiento.", now);
    } else if (!ReadPet(*item, in.serverNow).expired) {
      Report(c, U"Esta mascota no ha fallecido.", now);
    } else {
      keep(s.reviveCell, s.reviveNumber);
    }
    return true;
  }
  if (vnum != kPetRevive) {
    Report(c, U"En esta casilla solo puedes poner Complemento proteico divino.", now);
    return true;
  }
  int32_t cell = index;
  if (cell < 0) {
    // Takes the first free material cell; when all are filled, the item counts as handled and
    // nothing changes.
    const auto empty = std::find(s.reviveCells.begin(), s.reviveCells.end(), -1);
    if (empty == s.reviveCells.end()) return true;
    cell = int32_t(empty - s.reviveCells.begin());
  }
  if (cell < 10) keep(s.reviveCells[size_t(cell)], s.reviveNumbers[size_t(cell)]);
  return true;
}

// Offers a used item to the pet windows and returns false if none wants it, so that the caller can
// treat it otherwise. The order matters: an open feeding window claims every item, even an egg or
// a name scroll, before the pages and the naming window get their turn.
bool PetOfficialTake(PetOfficialState& s, const r6m::WindowContext& c,
                     const PetOfficialInputs& in, int32_t position) {
  if (s.systemMode != 2) return false;
  const r6net::InventoryItem* item = PetItemAt(c, position);
  if (!item) return false;
  const double now = c.now;
  const uint32_t vnum = item->vnum;
  if (s.subWindow >= 0) return PetOfficialPut(s, c, in, 0, -1, position, now);
  if (s.mainOpen && s.page == 1 && (vnum == kPetEnchant || IsGrowthPetItem(c, vnum))) {
    return PetOfficialPut(s, c, in, 1, -1, position, now);
  }
  if (s.mainOpen && s.page == 2 && (vnum == kPetRevive || IsGrowthPetItem(c, vnum))) {
    return PetOfficialPut(s, c, in, 2, -1, position, now);
  }
  if (IsPetEgg(vnum)) {
    s.nameOpen = true;
    // Sets PressNameOk to hatching, with nameCell pointing at the egg instead of a pet.
    s.nameRename = false;
    s.nameCell = position;
    s.nameText.clear();
    if (s.messageWindow == 2) s.message.clear();
    r6m::UiSound(c, "click");
    return true;
  }
  if (vnum == kPetNameScroll) {
    PetOfficialOpenRename(s, c, in, now);
    return true;
  }
  return false;
}

void PetOfficialOpenRename(PetOfficialState& s, const r6m::WindowContext& c,
                           const PetOfficialInputs& in, double now) {
  int32_t petCell = -1;
  const r6net::InventoryItem* pet = PetOfficialSummoned(c, in.petCell, &petCell);
  const int32_t bagCells = PetBagCells(c);
  int32_t scroll = -1;
  // Stops at the first scroll in the bag, so with scrolls in cells 3 and 9 the one in cell 3 is
  // used.
  for (int32_t i = 0; i < bagCells && scroll < 0; ++i) {
    const r6net::InventoryItem* item = PetItemAt(c, i);
    if (item && item->vnum == kPetNameScroll) scroll = i;
  }
  if (!pet) return Report(c, U"Primero debes invocar a tu mascota.", now);
  if (scroll < 0) return Report(c, U"Necesitas un Pergamino de nombre de mascota.", now);
  // The summoned pet may be found at a position beyond the bag cells; renaming requires it to lie
  // in the bag.
  if (petCell >= bagCells) return Report(c, U"Tu mascota debe estar en el inventario.", now);
  // Both cells are stored together with the mode, as PressNameOk builds the rename command from
  // them later.
  s.nameOpen = s.nameRename = true;
  s.nameCell = petCell;
  s.scrollCell = scroll;
  s.nameText.clear();
}

}  // namespace r6app
