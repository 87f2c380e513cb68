// The level-up pet window's tables, refill and presses.
#include "features/pets_games/pet.h"

#include "features/pets_games/growth_pet.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {

// Turns the summoned pet item's sockets and attributes into the texts, bar fills and slots of a
// PetView, and turns presses on the window into commands, questions or notices. OpenPet raises the
// open flag, UpdatePet refills the view from the snapshot, and PressPet finds what was pressed by
// comparing box addresses. The caller keeps the view and the selected skill index and passes both
// in. PressPet reads canEvolve and evolveText as the last UpdatePet left them, so a refill has to
// come before a press. Questions are answered later, so their answers check the cells again before
// sending.
const std::array<std::array<std::pair<uint32_t, int32_t>, 7>, 3> kEvolveNeeds = {{
    {{{55004, 10}, {30058, 10}, {30073, 10}, {30041, 10}, {30017, 10}, {30074, 5}, {30088, 5}}},
    {{{55005, 10}, {27994, 2}, {30035, 10}, {30089, 10}, {30031, 10}, {30011, 10}, {30080, 5}}},
    {{{55006, 10}, {27992, 2}, {27993, 2}, {30083, 10}, {30086, 10}, {30077, 10}, {30550, 5}}},
}};

// Indexed by level. Entry 0 is zero, so PetExpFraction must turn away levels below 1 before it
// divides. The later entries exceed a signed 32-bit number, hence int64_t.
const std::array<int64_t, 121> kPetExp = {
    0,          300,        800,        1500,       2500,       4300,       7200,
    11000,      17000,      24000,      33000,      43000,      58000,      76000,
    100000,     130000,     169000,     219000,     283000,     365000,     472000,
    610000,     705000,     813000,     937000,     1077000,    1237000,    1418000,
    1624000,    1857000,    2122000,    2421000,    2761000,    3145000,    3580000,
    4073000,    4632000,    5194000,    5717000,    6264000,    6837000,    7600000,
    8274000,    8990000,    9753000,    10560000,   11410000,   12320000,   13270000,
    14280000,   15340000,   16870000,   18960000,   19980000,   21420000,   22930000,
    24530000,   26200000,   27960000,   29800000,   32780000,   36060000,   39670000,
    43640000,   48000000,   52800000,   58080000,   63890000,   70280000,   77310000,
    85040000,   93540000,   102900000,  113200000,  124500000,  137000000,  150700000,
    165700000,  236990000,  260650000,  286780000,  315380000,  346970000,  381680000,
    419770000,  461760000,  508040000,  558740000,  614640000,  676130000,  743730000,
    1041222000, 1145344200, 1259878620, 1385866482, 1524453130, 1676898443, 1844588288,
    2029047116, 2050000000, 2150000000, 2210000000, 2250000000, 2280000000, 2310000000,
    2330000000, 2930000000, 3370000000, 3790000000, 4000000000, 4190000000, 2420000000,
    2430000000, 2440000000, 2450000000, 2460000000, 2470000000, 2480000000, 2490000000,
    2490000000, 2500000000};

// The order is tied to the item: UpdatePet reads the level of row i from socket 5 + i, so moving a
// row would pair a bonus with another one's level.
const std::array<PetBonusRow, 3> kPetBonuses = {{
    {"APPLY_MAX_HP", 3000}, {"APPLY_ATTBONUS_MONSTER", 10}, {"APPLY_CRITICAL_PCT", 10}}};

// The row index is the skill number held in the item's attrType, so rows can't be reordered.
// IsPetSkill's upper bound of 29 is the last row and must change with the table.
const std::array<PetBonusRow, 30> kPetSkills = {{
    {"", 0},
    {"APPLY_ATTBONUS_STONE", 10},
    {"APPLY_ATTBONUS_MONSTER", 10},
    {"APPLY_ATTBONUS_BOSS", 10},
    {"APPLY_STR", 10},
    {"APPLY_INT", 10},
    {"APPLY_DEX", 10},
    {"APPLY_CON", 10},
    {"APPLY_ATTBONUS_ANIMAL", 15},
    {"APPLY_ATTBONUS_ORC", 15},
    {"APPLY_ATTBONUS_MILGYO", 15},
    {"APPLY_ATTBONUS_UNDEAD", 15},
    {"APPLY_ATTBONUS_DEVIL", 15},
    {"APPLY_EXP_DOUBLE_BONUS", 10},
    {"APPLY_ITEM_DROP_BONUS", 10},
    {"APPLY_GOLD_DOUBLE_BONUS", 20},
    {"APPLY_ATTBONUS_HUMAN", 5},
    {"APPLY_RESIST_HUMAN", 5},
    {"APPLY_SKILL_DAMAGE_BONUS", 5},
    {"APPLY_SKILL_DEFEND_BONUS", 5},
    {"APPLY_NORMAL_HIT_DAMAGE_BONUS", 10},
    {"APPLY_NORMAL_HIT_DEFEND_BONUS", 10},
    {"APPLY_ANTI_CRITICAL_PCT", 10},
    {"APPLY_ANTI_PENETRATE_PCT", 10},
    {"APPLY_CAST_SPEED", 15},
    {"APPLY_BLOCK", 10},
    {"APPLY_POISON_REDUCE", 10},
    {"APPLY_RESIST_ICE", 10},
    {"APPLY_RESIST_EARTH", 10},
    {"APPLY_RESIST_DARK", 10},
}};

// One entry more than kEvolveNeeds has rows: stage 3 still has an age but nothing further to
// evolve into.
const std::array<const char*, 4> kAges = {"PET_GUI_YOUNG", "PET_GUI_WILD", "PET_GUI_BRAVE",
                                          "PET_GUI_HERO"};

namespace {

// Equal to the last entry of kPetExp; PetExpFraction uses it from level 120 on, so higher levels
// don't index past the table.
constexpr int64_t kPetLastLevelExp = 2500000000LL;
constexpr double kPetFullLife = 1209600;  // 14 days
// Offsets counted from the end of the bag: both are added to PetBagCells before a lookup, and
// neither is an inventory cell by itself.
constexpr int32_t kPetWornCell = 31, kCostumePetWornCell = 30;
constexpr uint32_t kPetRefused = 0xFFC8C8;

// Guards the index into kPetSkills: 0 and 99, which also occur as cell values, are not skills and
// have no usable row.
bool IsPetSkill(int32_t k) { return k >= 1 && k <= 29; }

const r6m::ItemInfo* PetInfoOf(const r6m::WindowContext& c, uint32_t vnum) {
  return c.tables ? r6m::FindItemInfo(*c.tables, vnum) : nullptr;
}

// Yields an item only when the cell is filled and the item table types it ITEM_PET, so without
// tables no pet is found. The pointer leads into the snapshot's inventory and must not be kept
// beyond it.
const r6net::InventoryItem* PetAt(const r6m::WindowContext& c, int32_t cell) {
  if (!c.snapshot || cell < 0) return nullptr;
  const auto it = c.snapshot->inventory.find(cell);
  if (it == c.snapshot->inventory.end() || it->second.vnum == 0) return nullptr;
  const r6m::ItemInfo* info = PetInfoOf(c, it->second.vnum);
  return info && info->type == "ITEM_PET" ? &it->second : nullptr;
}

InventoryView::Slot PetSlotOf(const r6m::WindowContext& c, uint32_t vnum, int32_t count) {
  InventoryView::Slot s;
  s.count = count;
  // An item the tables don't know keeps its count but gets no icon; the slot is still returned, so
  // the list keeps its length.
  if (const r6m::ItemInfo* info = PetInfoOf(c, vnum)) {
    s.icon = info->icon;
    s.height = std::clamp(info->size, 1, 3);
  }
  return s;
}

std::u32string PetGameString(const r6m::WindowContext& c, const std::string& key) {
  return r6m::GameString(c, key, 0);
}

// The game string of `key` with its "%d" and "%s" places filled by the
// arguments in turn.
std::u32string PetFormat(const r6m::WindowContext& c, const std::string& key,
                         const std::vector<std::u32string>& args) {
  // When the string is missing the key itself is shown, which leaves a readable trace in the
  // window instead of an empty text.
  const std::string* raw = c.tables ? r6m::RawGameString(c.tables->gameStrings, key) : nullptr;
  const std::u32string text = r6m::DecodeUtf8(raw ? *raw : key);
  std::u32string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the pairs "%d" and "%s" are places, and both take the next argument as it is: "Lv %d"
    // with {"115"} gives "Lv 115". A place with no argument left disappears, and a lone '%' is
    // copied.
    if (text[i] == U'%' && i + 1 < text.size() && (text[i + 1] == U'd' || text[i + 1] == U's')) {
      if (next < args.size()) out += args[next++];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::u32string PetAffectOf(const r6m::WindowContext& c, const char* bonus, int32_t value) {
  return c.tables ? r6m::AffectString(c.tables->gameStrings, bonus, value) : std::u32string{};
}

bool IsPetTrimmed(char32_t ch) { return ch == U' ' || ch == U':' || ch == U'\t'; }

// Explains an empty window. A pet in the costume cell is the likely mix-up, so it gets its own
// hint with the item's name; otherwise the text tells how to summon one. DrawPet splits the result
// at '\n'.
void NoPetMessage(PetView& v, const r6m::WindowContext& c, const PetInputs& in) {
  const int32_t costume = PetBagCells(c) + kCostumePetWornCell;
  const r6net::InventoryItem* worn = nullptr;
  if (c.snapshot) {
    const auto it = c.snapshot->inventory.find(costume);
    if (it != c.snapshot->inventory.end() && it->second.vnum != 0) worn = &it->second;
  }
  if (worn) {
    // Each line is a piece of its own, so each finds its translation.
    v.message = (in.itemName ? in.itemName(worn->vnum) : std::u32string{}) +
                r6m::AppText(U" es una mascota de disfraz: está en la ventana de") + U"\n" +
                r6m::AppText(U"Disfraces (casilla de mascota antigua). Esta ventana es la de las mascotas") +
                U"\n" +
                r6m::AppText(U"que suben de nivel (Rovezedi, Ruvodedire...), invocadas desde el inventario.");
  } else {
    v.message = r6m::AppText(U"No tienes una mascota que sube de nivel invocada.") + U"\n" +
                r6m::AppText(
                    U"Úsala desde el inventario (Rovezedi, Ruvodedire...) y vuelve a abrir esta ventana.");
  }
}

// Sends only while every cell the question was asked about still holds the
// item it held then; else says so.
struct PetHeldItem {
  int32_t cell;
  uint32_t vnum;
};
// Compares each cell's present vnum with the one noted when the question was asked. A missing
// snapshot or an emptied cell counts as moved, so nothing is sent then.
bool PetStillHeld(const r6m::NetworkClient::Snapshot* snapshot, const std::vector<PetHeldItem>& held) {
  if (!snapshot) return false;
  for (const PetHeldItem& h : held) {
    const auto it = snapshot->inventory.find(h.cell);
    if (it == snapshot->inventory.end() || it->second.vnum != h.vnum) return false;
  }
  return true;
}

void PetSayMoved(const r6m::WindowContext& k) {
  r6m::PushNotice(k, r6m::AppText(U"El objeto se ha movido: no se ha enviado nada."), kPetRefused,
                  k.now);
}

}  // namespace

// Lambdas given to Ask outlive the press, so they capture this reduced copy instead of a reference
// to the caller's context. The snapshot is copied as a pointer: the later check reads what it
// holds at that time, and it must still exist.
r6m::WindowContext PetAnswerContext(const r6m::WindowContext& c) {
  r6m::WindowContext k;
  k.snapshot = c.snapshot;
  k.send = c.send;
  k.network = c.network;
  k.chat = c.chat;
  k.chatInfoType = c.chatInfoType;
  k.tables = c.tables;
  k.now = c.now;
  return k;
}

// A petCell of -1 is fine: PetAt rejects negative cells and the worn cell is tried next. `cell` is
// written only when a pet is found, so callers should preset it.
const r6net::InventoryItem* PetItem(const r6m::WindowContext& c, int32_t petCell, int32_t* cell) {
  int32_t at = petCell;
  const r6net::InventoryItem* item = PetAt(c, petCell);
  if (!item) {
    at = PetBagCells(c) + kPetWornCell;
    item = PetAt(c, at);
  }
  if (item && cell) *cell = at;
  return item;
}

int32_t PetBonusValue(int32_t full, int32_t level) {
  if (level > 19) return full;
  // Worked in float and cut toward zero. Full 5 at level 7 is 0.25 * 7 = 1.75, shown as 1;
  // whole-number division would make each full value below 20 come out as 0.
  return int32_t(float(full) / 20.0f * float(level));
}

float PetExpFraction(int32_t level, uint32_t exp) {
  // Level 0 needs 0 experience, so going on would divide by zero.
  if (level < 1) return 0;
  const int64_t need = level >= 120 ? kPetLastLevelExp : kPetExp[size_t(level)];
  // Capped at the need, so surplus experience shows a full bar: level 2 needs 800, 400 gathered
  // gives 0.5 and 900 gives 1.
  return float(double(std::min<int64_t>(exp, need)) / double(need));
}

// "Max HP: +1500" becomes "Max HP" and "+1500". Text with neither sign is all name, and the value
// stays empty.
std::pair<std::u32string, std::u32string> SplitAffect(const std::u32string& text) {
  size_t at = text.find(U'+');
  if (at == std::u32string::npos) at = text.find(U'%');
  std::u32string name = at == std::u32string::npos ? text : text.substr(0, at);
  while (!name.empty() && IsPetTrimmed(name.back())) name.pop_back();
  return {name, at == std::u32string::npos ? std::u32string{} : text.substr(at)};
}

// Texts and slots keep what the last refill left until UpdatePet runs again.
void OpenPet(PetView& v, int32_t& selectedSkill) {
  v.open = true;
  selectedSkill = -1;
}

void UpdatePet(PetView& v, const r6m::WindowContext& c, const PetInputs& in, int32_t petCell,
               int32_t selectedSkill) {
  if (!v.open) return;
  // Labels are filled before the pet is looked up, because the title is drawn even when there is
  // no pet.
  v.title = PetGameString(c, "PET_GUI_TITLE");
  v.levelLabel = U"Nivel";
  v.expLabel = PetGameString(c, "PET_GUI_EXPERIENCE");
  v.ageLabel = PetGameString(c, "PET_GUI_AGE");
  v.durationLabel = PetGameString(c, "PET_GUI_DURATION");
  v.evolveLabel = PetGameString(c, "PET_GUI_EVOLVE_BTN");
  v.bonusesLabel = PetGameString(c, "PET_GUI_BONUSES");
  v.skillsLabel = PetGameString(c, "PET_GUI_PETSKILL");
  const r6net::InventoryItem* pet = PetItem(c, petCell);
  v.hasPet = pet != nullptr;
  // The previous pet's fields stay in the view here; hasPet being false is what keeps DrawPet from
  // showing them.
  if (!pet) {
    NoPetMessage(v, c, in);
    return;
  }
  v.message.clear();
  v.petSlot = PetSlotOf(c, pet->vnum, 1);
  // A name stored on the item wins over the item table's name, and the kind line below is looked
  // up separately.
  v.name = !pet->name.empty() ? r6m::DecodeServerText(pet->name)
           : in.itemName      ? in.itemName(pet->vnum)
                              : std::u32string{};
  // Socket layout used here: 0 is the end of life in server seconds, 1 the level, 2 the
  // experience, 3 the stage, and 5 to 7 the bonus levels.
  const int32_t level = pet->sockets[1], stage = pet->sockets[3];
  // Only the clamped copy may index the tables; the raw stage decides further down whether another
  // evolution exists.
  const int32_t sc = std::clamp(stage, 0, 3);
  v.kind.clear();
  if (const r6m::ItemInfo* info = PetInfoOf(c, pet->vnum); info && in.mobName) {
    // The item's values hold two mob numbers, the first shown from level 80 on and the second
    // below it.
    v.kind = in.mobName(uint32_t(info->values[level >= 80 ? 0 : 1]));
  }
  v.level = r6m::DecimalText(level);
  // Read as unsigned because the needs pass 2147483647: level 110 takes 4190000000, which fits 32
  // bits only without a sign.
  v.expFill = PetExpFraction(level, uint32_t(pet->sockets[2]));
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.2f%%", double(v.expFill) * 100.0);
  v.exp = r6m::AsciiToUtf32(percent);
  v.age = PetGameString(c, kAges[size_t(sc)]);
  // 64 bits: the server clock and an end far off do not wrap.
  const int64_t left = std::max<int64_t>(int64_t(pet->sockets[0]) - in.serverNow, 0);
  v.duration = c.tables ? r6m::SecondToDHM(c.tables->gameStrings, double(left)) : std::u32string{};
  // With 604800 seconds left the bar is half full; a longer life than kPetFullLife stays at 1.
  v.durationFill = float(std::min(double(left) / kPetFullLife, 1.0));
  v.bonuses.clear();
  for (size_t i = 0; i < kPetBonuses.size(); ++i) {
    const int32_t b = pet->sockets[5 + i];
    const auto [name, value] =
        SplitAffect(PetAffectOf(c, kPetBonuses[i].bonus, PetBonusValue(kPetBonuses[i].full, b)));
    v.bonuses.push_back({name, r6m::AppText(U"Lv ") + r6m::DecimalText(b) + U"  -  " + value});
  }
  // Raw numbers are kept, including 0 and 99, since DrawPet tells learned, purchasable and empty
  // cells apart by them.
  for (size_t i = 0; i < v.skills.size(); ++i) {
    v.skills[i] = {int32_t(pet->attrType[i]), int32_t(pet->attrValue[i])};
  }
  v.evolveItems.clear();
  // Stage 3 and above must not reach kEvolveAt and kEvolveNeeds, which have rows for stages 0 to 2
  // only.
  if (stage < 3) {
    const int32_t at = kEvolveAt[size_t(sc)];
    v.evolveText = r6m::AppText(U"Para evolucionar (nivel ") + r6m::DecimalText(at) + U"):";
    for (const auto& [vnum, count] : kEvolveNeeds[size_t(sc)]) {
      v.evolveItems.push_back(PetSlotOf(c, vnum, count));
    }
    // Only the exact level qualifies: at stage 0 that is 40, not 39 or 41. The needed items are
    // listed but not counted against the bag here.
    v.canEvolve = level == at;
  } else {
    v.evolveText = U"Evolución máxima alcanzada";
    v.canEvolve = false;
  }
  // Rebuilt on each refill, so deselecting a cell or losing its skill also removes the text.
  v.skillText.clear();
  if (selectedSkill >= 0 && selectedSkill < 15) {
    const PetView::Skill& s = v.skills[size_t(selectedSkill)];
    if (IsPetSkill(s.skill)) {
      const PetBonusRow& row = kPetSkills[size_t(s.skill)];
      v.skillText = PetGameString(c, "PET_SKIL_" + std::to_string(s.skill)) + U": " +
                    PetAffectOf(c, row.bonus, PetBonusValue(row.full, s.level));
    }
  }
}

// `box` must refer to a member of `b` itself, since controls are told apart by address; a copy
// would match none.
void PressPet(PetView& v, const PetButtons& b, const r6m::WindowContext& c, const PetInputs& in,
              int32_t petCell, int32_t& selectedSkill, const r6m::Box& box) {
  if (&box == &b.panel) return;
  r6m::UiSound(c, "click");
  if (&box == &b.close) {
    v.open = false;
    // Closing is handled before the pet lookup so that the window can also be closed without a
    // pet.
    return;
  }
  int32_t cell = -1;
  const r6net::InventoryItem* pet = PetItem(c, petCell, &cell);
  if (!pet) return;
  if (&box == &b.evolve) {
    if (v.canEvolve) {
      r6m::SendCommand(c, "/pet_evolve");
    } else {
      r6m::PushNotice(c, v.evolveText, kPetRefused, c.now);
    }
    return;
  }
  size_t index = b.skills.size();
  for (size_t i = 0; i < b.skills.size(); ++i) {
    if (&box == &b.skills[i]) index = i;
  }
  if (index == b.skills.size()) return;
  const int32_t at = int32_t(index);
  // Taken from the item as it is now, not from the view's copy made at the last refill.
  const int32_t k = pet->attrType[index];
  const int32_t carried = in.carried ? *in.carried : -1;
  // A carried item matters only over a learned skill. Anything but a deletion book falls through,
  // and the press then selects the cell as usual.
  if (carried >= 0 && IsPetSkill(k) && c.snapshot) {
    const auto it = c.snapshot->inventory.find(carried);
    const r6m::ItemInfo* info =
        it != c.snapshot->inventory.end() && it->second.vnum ? PetInfoOf(c, it->second.vnum)
                                                             : nullptr;
    if (info && info->type == "ITEM_PET" && info->subtype == "PET_SKILL_DEL_BOOK") {
      // Cells and vnums are copied because the item pointers may be stale by the time of the
      // answer. The book comes first: the answer uses held[0] as the item to use.
      const std::vector<PetHeldItem> held = {{carried, it->second.vnum}, {cell, pet->vnum}};
      const r6m::WindowContext k2 = PetAnswerContext(c);
      if (in.question) {
        r6m::Ask(*in.question, c,
                 PetFormat(c, "PET_REMOVE_SLOT_QUESTION",
                           {PetGameString(c, "PET_SKIL_" + std::to_string(k))}),
                 [k2, held, at] {
                   if (!PetStillHeld(k2.snapshot, held)) return PetSayMoved(k2);
                   if (k2.network) k2.network->UseItemOn(held[0].cell, at);
                 },
                 false, {});
      }
      *in.carried = -1;
      return;
    }
  }
  if (k == 99) {
    // Above 114 means from level 115 on, the number the refusal below puts into its text; change
    // both together.
    if (pet->sockets[1] > 114) {
      const std::vector<PetHeldItem> held = {{cell, pet->vnum}};
      const r6m::WindowContext k2 = PetAnswerContext(c);
      if (in.question) {
        r6m::Ask(*in.question, c, PetGameString(c, "PET_ADD_SLOT_QUESTION"),
                 [k2, held, at] {
                   if (!PetStillHeld(k2.snapshot, held)) return PetSayMoved(k2);
                   r6m::SendCommand(k2, "/pet_add_slot " + std::to_string(at));
                 },
                 false, {});
      }
    } else {
      r6m::PushNotice(c, PetFormat(c, "PET_DIALOG", {U"115"}), kPetRefused, c.now);
    }
    return;
  }
  // Pressing the selected cell again deselects it; empty cells can be selected too but give no
  // text.
  selectedSkill = selectedSkill == at ? -1 : at;
}

// The panel goes last because it lies under the other boxes, and a search for the first hit would
// otherwise stop at it. The pointers lead into `b`, so the list is good only as long as `b` is.
std::vector<const r6m::Box*> PetPressList(const PetButtons& b) {
  std::vector<const r6m::Box*> boxes = {&b.close, &b.evolve};
  for (const r6m::Box& s : b.skills) boxes.push_back(&s);
  boxes.push_back(&b.panel);
  std::erase_if(boxes, [](const r6m::Box* x) { return x->w <= 0; });
  return boxes;
}

}  // namespace r6app
