// Growth pets: their tables, the pet read from its item, the server's two
// words and the text helpers of their windows.
#include "features/pets_games/growth_pet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/hud/window_context.h"
#include "net/client/client_snapshot.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/item_table.h"

namespace r6app {

// Decodes a growth pet from its item and applies the server's answers to the state behind the pet
// windows. ReadPet turns sockets and attributes into a PetData, taking the EXP need from the table
// below. PetOfficialWord parses "petsys" and "petg_done", changes PetOfficialState and returns a
// PetDoneResult, which PetOfficialCommand turns into a chat notice and a sound. The open and close
// functions work on the same state flags, so a window closed by an answer or by the player also
// changes where the next message goes. The remaining functions look up items or build display
// text.
const std::array<int64_t, 106> kHuntExp = {
    0,         135,        360,       675,       1125,      1935,      3240,      4950,
    7650,      10800,      14850,     19350,     26100,     34200,     45000,     58000,
    76050,     98550,      127350,    164250,    212400,    274500,    317250,    365850,
    421650,    484650,     556650,    638100,    730800,    835650,    954900,    1089450,
    1242450,   1413226,    1611000,   1833000,   2084400,   2337300,   2572650,   2818800,
    3076350,   3420000,    3723300,   4045500,   4388850,   4752000,   5134500,   5544000,
    5971500,   6426000,    6903000,   7591500,   8532000,   8991000,   9639000,   10318500,
    11061000,  11790000,   12582000,  13410000,  14751000,  16227000,  17851500,  19638000,
    21600000,  23760000,   26136000,  28750500,  31626000,  34789500,  38268000,  42093000,
    46305000,  50940000,   54450000,  61650000,  67815000,  74565000,  106645500, 117292500,
    129051000, 141921000,  156136500, 171756000, 188896500, 207792000, 228618000, 251433000,
    276588000, 304258500,  334408500, 468549900, 515404890, 566945379, 623639916, 686003908,
    754604299, 830064729,  913071202, 922500000, 967500000, 994500000, 1012500000, 1026000000,
    1039500000, 1057500000};

const std::array<const char32_t*, 4> kStages = {U"Joven", U"Salvaje", U"Valeroso", U"Heroico"};

// The row number is the skill number, so the blank row 0 has to stay and new skills go at the end.
// kSkillTexts runs parallel to this table: row 10 here, with its 480-second recharge, is described
// by entry 10 there. The number 99 that marks a locked cell lies outside both tables and must be
// ruled out before indexing.
const std::array<GrowthSkill, 24> kSkills = {{
    {U"", "", 0},
    {U"Resistencia (Guerrero)", "jijoong", 0},
    {U"Resistencia (Vael)", "jijoong", 0},
    {U"Resistencia (Ninja)", "jijoong", 0},
    {U"Resistencia (Chamán)", "jijoong", 0},
    {U"Resistencia (Lícano)", "jijoong", 0},
    {U"Bersérker", "pacheon", 0},
    {U"Rompemagia", "cheonryeong", 0},
    {U"Aceleración", "banya", 0},
    {U"Perforación", "choehoenbimu", 0},
    {U"Recuperación", "heal", 480},
    {U"Vampirismo", "stealhp", 0},
    {U"Espiritismo", "stealmp", 0},
    {U"Bloqueo", "block", 0},
    {U"Reflejo", "reflect_melee", 0},
    {U"Recogida de Quol", "gold_drop", 0},
    {U"Alcance", "bow_distance", 0},
    {U"Invencibilidad", "invincibility", 600},
    {U"Curación", "removal", 480},
    {U"Brebaje", "potion", 0},
    {U"Cazamonstruos", "mob_bonus", 0},
    {U"Perspicacia", "exp", 0},
    {U"Extracción", "hp_recover", 0},
    {U"Ligereza", "feather", 180},
}};

const std::array<const char32_t*, 24> kSkillTexts = {
    U"",
    U"Resistencia contra ataques de Guerreros (pasiva)",
    U"Resistencia contra ataques de Vaels (pasiva)",
    U"Resistencia contra ataques de Ninjas (pasiva)",
    U"Resistencia contra ataques de Chamanes (pasiva)",
    U"Resistencia contra ataques de Lícanos (pasiva)",
    U"Aumenta el valor de ataque (pasiva)",
    U"Debilita la resistencia a la magia del enemigo (pasiva)",
    U"Disminuye el tiempo de carga de habilidades (pasiva)",
    U"Aumenta la probabilidad de impacto crítico (pasiva)",
    U"Restaura HP si caen por debajo de 20%",
    U"Absorbe HP del enemigo (pasiva)",
    U"Absorbe SP del enemigo (pasiva)",
    U"Bloquea daño físico (pasiva)",
    U"Refleja el daño recibido hacia el enemigo (pasiva)",
    U"Aumenta la probabilidad de obtener botín de Quol (pasiva)",
    U"Aumenta el alcance (pasiva)",
    U"Aumenta la probabilidad de disfrutar de un efecto de invencibilidad temporal",
    U"Probabilidad de eliminar efectos de veneno, retardo o sangrado",
    U"Aumenta la regeneración con pociones (pasiva)",
    U"Aumenta el efecto de fuerza contra monstruos (pasiva)",
    U"Aumenta la EXP acumulada (pasiva)",
    U"Absorbe HP de monstruos derrotados (pasiva)",
    U"Activa Camino pluma durante tiempo limitado"};

// DrawInfoPage puts entry k beside bonus text k, so this order has to match the order of the
// view's bonuses.
const std::array<const char32_t*, 3> kBonus = {U"HP", U"Defensa", U"SP"};

// Type t takes entries 2(t - 1) and 2(t - 1) + 1: type 3 reads entries 4 and 5. Adding or dropping
// a single line shifts the types after it.
const std::array<const char32_t*, 16> kTypes = {
    U"Tipo 1: torpe. No es muy fuerte.",
    U"Con el tiempo podrás entrenar sus habilidades.",
    U"Tipo 2: curiosa. No es muy fuerte.",
    U"Es fiel y mejorará sus habilidades con el tiempo.",
    U"Tipo 3: audaz. Bastante fuerte.",
    U"Con el tiempo podrás entrenar sus habilidades.",
    U"Tipo 4: valiente. Bastante fuerte.",
    U"Es fiel y mejorará aún más sus habilidades con el tiempo.",
    U"Tipo 5: osada. Fuerte.",
    U"Con el tiempo podrás entrenar más sus habilidades.",
    U"Tipo 6: legendaria. Fuerte.",
    U"Es fiel y mejorará aún más sus habilidades con el tiempo.",
    U"Tipo 7: mítica. Muy fuerte.",
    U"Con el tiempo podrás desarrollar todo su potencial.",
    U"Tipo 8: prismática. Extremadamente fuerte.",
    U"Es muy fiel y puedes confiar totalmente en ella."};

const std::array<const char32_t*, 3> kTitles = {U"Alimentar", U"Evolucionar", U"EXP de objeto"};

const std::array<const char32_t*, 6> kHelp = {
    U"Puedes revivir a tu mascota fallecida si combinas a dicha",
    U"mascota con un Complemento proteico divino.",
    U"La cantidad de objetos necesarios depende de la edad de tu",
    U"mascota.",
    U"La mascota fallecida revivirá con un 80 % de su edad",
    U"original."};

namespace {

constexpr int64_t kPetDay = 86400;

// Gives 0 to 15 for a digit of either case and -1 for any other character, which PetHexText uses
// as its stop sign.
int PetHexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// The window an answer belongs to: 2 the name window, 1 the sub-window, 0 the main one.
int32_t PetAnswerWindow(const PetOfficialState& s, const std::string& action) {
  if (action == "hatch" || action == "rename") return 2;
  // An evolve or feed answer falls back to the main window once the sub-window has been closed.
  if ((action == "feed" || action == "evolve") && s.subWindow >= 0) return 1;
  return 0;
}

// Runs only for a successful answer. The used cells are emptied, but the pet stays in
// attrCells[0], so another enchant item can follow without placing the pet again.
void PetApplyDone(PetOfficialState& s, const std::string& action) {
  if (action == "feed" || action == "evolve") s.subCells.fill(-1);
  if (action == "hatch" || action == "rename") s.nameOpen = false;
  if (action == "attr") s.attrCells[1] = -1;
  if (action == "revive") {
    s.reviveCell = -1;
    s.reviveCells.fill(-1);
  }
}

bool PetWindowShown(const PetOfficialState& s, int32_t window) {
  if (window == 2) return s.nameOpen;
  if (window == 1) return s.subWindow >= 0;
  return s.mainOpen;
}

}  // namespace

PetData ReadPet(const r6net::InventoryItem& item, int64_t now) {
  PetData d;
  const auto& k = item.sockets;
  // Levels up to 135 are kept, while the EXP table ends at 105. The lookup below therefore clamps
  // separately: a level 120 pet uses entry 105, and level 0 uses entry 1.
  d.level = std::clamp(k[1], 0, 135);
  // One socket packs four values: bits 0-3 stage, 4-7 type, 8 type known, 9-10 open skill slots.
  // For example 0x352 gives stage 2, type 5, a known type and one open slot. Going through
  // unsigned keeps the shifts free of sign bits.
  const uint32_t bits = uint32_t(k[6]);
  d.stage = int32_t(bits & 0xF);
  d.type = int32_t((bits >> 4) & 0xF);
  d.typeKnown = (bits >> 8) & 1;
  d.openSkillSlots = int32_t((bits >> 9) & 3);
  d.exp = uint32_t(k[2]);
  d.itemExp = uint32_t(k[3]);
  d.expNeeded = kHuntExp[size_t(std::clamp(k[1], 1, 105))];
  // Item EXP needs a ninth of the level's EXP, rounded down: 135 at level 1 gives 15.
  d.itemExpNeeded = d.expNeeded / 9;
  d.secondsTotal = std::max(k[5], 0);
  // The first three attributes hold the bonuses and the next three the skills, with the skill
  // number as attribute type and its level as value.
  for (size_t i = 0; i < 3; ++i) {
    d.bonusValues[i] = item.attrValue[i];
    d.skillTypes[i] = item.attrType[3 + i];
    d.skillLevels[i] = item.attrValue[3 + i];
  }
  // In 64 bits: a server clock past 2038 or a far end does not wrap.
  const int64_t end = k[0];
  int64_t until = now;
  // No end time but a stored duration means the life time has not begun, so that whole duration is
  // shown as left. No end time and no duration counts as expired.
  d.notStarted = end == 0 && k[7] > 0;
  if (d.notStarted) {
    d.secondsLeft = double(uint32_t(k[7]));
  } else {
    d.secondsLeft = std::max(double(end) - double(now), 0.0);
    d.expired = end == 0 || now >= end;
    // A dead pet stops ageing.
    if (end > 0 && now >= end) until = end;
  }
  const int64_t born = k[4];
  // Whatever the clock says, the days fit and never go below 0.
  const int64_t lived = born >= 1 && until > born ? (until - born) / kPetDay : 0;
  // Only whole days count: 200000 seconds after birth is 2 days. A missing birth time, or one
  // after the end point, gives 0.
  d.ageDays = int32_t(std::min<int64_t>(lived, INT32_MAX));
  return d;
}

// Positions below 0x10000 are bag cells, checked against bagCells. Higher ones carry the window in
// the upper half: 0x50003 is window 5, cell 3. The result points into the snapshot's own map, so
// it must not be kept beyond that entry's life.
const r6net::InventoryItem* BagItem(const r6m::ClientSnapshot& snapshot, int32_t position,
                                    int32_t bagCells) {
  const r6net::InventoryItem* item = nullptr;
  if (position < 0x10000) {
    if (position < 0 || position >= bagCells) return nullptr;
    const auto it = snapshot.inventory.find(position);
    if (it != snapshot.inventory.end()) item = &it->second;
  } else {
    const int32_t window = position >> 16, cell = position & 0xFFFF;
    const std::map<int32_t, r6net::InventoryItem>* items = nullptr;
    if (window == 5) items = &snapshot.dragonSoulInventory;
    // A special storage listed under the same number takes precedence, even over the dragon soul
    // inventory chosen for window 5.
    const auto s = snapshot.specialStorages.find(window);
    if (s != snapshot.specialStorages.end()) items = &s->second;
    if (items) {
      const auto it = items->find(cell);
      if (it != items->end()) item = &it->second;
    }
  }
  return item && item->vnum != 0 ? item : nullptr;
}

// "c3b1" becomes the bytes C3 B1, which decode to "ñ". A lone last digit is ignored, and decoding
// waits until the bytes are joined because one character can span several pairs.
std::u32string PetHexText(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int hi = PetHexDigit(hex[i]), lo = PetHexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) break;
    bytes += char(hi * 16 + lo);
  }
  return r6m::DecodeUtf8(bytes);
}

PetDoneResult PetOfficialWord(PetOfficialState& s, bool& petOpen, const std::string& word,
                              std::istream& args, double now) {
  PetDoneResult r;
  if (word == "petsys") {
    int mode = 0;
    // Anything but a readable 2, including a missing argument, selects mode 1.
    s.systemMode = (args >> mode) && mode == 2 ? 2 : 1;
    if (s.systemMode == 2) {
      petOpen = false;
    } else {
      s.nameOpen = s.mainOpen = false;
      s.subWindow = -1;
    }
    return r;
  }
  if (word != "petg_done") return r;
  std::string action;
  long long ok = 0;
  // Without both an action and a number the result keeps read = false, and PetOfficialCommand then
  // shows and plays nothing. The hexadecimal text is optional, and an empty one gets a default
  // sentence below.
  if (!(args >> action >> ok)) return r;
  std::string hex;
  args >> hex;
  r.read = true;
  r.text = PetHexText(hex);
  if (r.text.empty()) {
    r.text = r6m::AppText(ok != 0 ? U"Hecho." : U"No se pudo realizar la acción.");
  }
  // The window is chosen before the success is applied, but its visibility is tested afterwards. A
  // successful hatch closes the name window first, so its text goes to chat, while a failed one
  // leaves the window open and shows the text there.
  const int32_t window = PetAnswerWindow(s, action);
  if (ok != 0) PetApplyDone(s, action);
  if (PetWindowShown(s, window)) {
    s.message = r.text;
    s.messageOk = ok != 0;
    s.messageWindow = window;
    s.messageTime = now;
  } else {
    r.toChat = true;
    r.colour = ok != 0 ? 0xC8FFC8 : 0xFFC8C8;
  }
  r.sound = ok != 0 ? "drop" : "click";
  return r;
}

void PetOfficialCommand(PetOfficialState& s, bool& petOpen, const r6m::WindowContext& c,
                        const std::string& word, std::istream& args) {
  const PetDoneResult r = PetOfficialWord(s, petOpen, word, args, c.now);
  if (!r.read) return;
  if (r.toChat) r6m::PushNotice(c, r.text, r.colour, c.now);
  r6m::UiSound(c, r.sound);
}

void OpenPetOfficial(PetOfficialState& s) {
  if (s.mainOpen) {
    s.mainOpen = false;
    s.subWindow = -1;
    return;
  }
  s.page = 0;
  s.mainOpen = true;
}

// Each call closes one window, in the order name, sub-window, main, and returns true so the caller
// knows that the key was used.
bool ClosePetOfficial(PetOfficialState& s) {
  if (s.systemMode != 2) return false;
  if (s.nameOpen) {
    s.nameOpen = false;
  } else if (s.subWindow >= 0) {
    s.subWindow = -1;
  } else if (s.mainOpen) {
    s.mainOpen = false;
  } else {
    return false;
  }
  return true;
}

std::u32string Number(long long n) { return r6m::DecimalText(int64_t(n)); }

std::u32string DaysText(int n) {
  return Number(n) + r6m::AppText(n == 1 ? U" día" : U" días");
}

std::u32string Percent(int n) {
  // The sign comes from the value: a small loss reads "-0.1 %", not "+-0.1 %".
  char text[48];
  // "%+" writes the sign for gains too: 1250 becomes "+12.5 %" and 0 becomes "+0.0 %".
  std::snprintf(text, sizeof text, "%+.1f %%", double(n) / 100.0);
  return r6m::DecodeUtf8(text);
}

// Each pair replaces the first occurrence of its key only. Pairs run in order on the changed text,
// so a value that contains a later key would itself be altered.
std::u32string Fill(const char32_t* text, FillPairs pairs) {
  std::u32string out = r6m::AppText(text);
  for (const auto& [key, value] : pairs) {
    const size_t at = out.find(key);
    if (at != std::u32string::npos && !key.empty()) out.replace(at, key.size(), value);
  }
  return out;
}

std::u32string Dots(long long n) {
  const std::u32string digits = Number(std::max(n, 0LL));
  std::u32string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A dot goes in wherever the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 and one before the 5, giving "1.234.567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += U'.';
    out += digits[i];
  }
  return out;
}

}  // namespace r6app
