/*
 * Turns constant text tables into an in-memory source for building item tooltips. The TooltipWorld
 * constructor parses the item table at once, while strings, descriptions and limits get a loader
 * over the same file map. Context() points a TooltipContext at the world's members, and Build()
 * hands that context and an item to ItemTooltip and returns the lines. TooltipItems() supplies the
 * items, whose vnums, sockets and cell refer to rows, names and looks held by the world, so a
 * change on one side usually needs a matching one on the other.
 */
#pragma once
// A small game world for item tooltips: game strings, an item table with one
// item of every tooltip branch, descriptions, limits, names and a skill, all
// served from memory, and the items themselves on a fixed server clock.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/tables/item_tooltip.h"
#include "ui/tables/skill_book.h"
#include "tests/support/counting_loader.h"

namespace r6test {

// End times below are sums on this value and are cast to int32_t, so it has to leave room: plus
// 7200 it is 1712352878, under the limit of 2147483647.
inline constexpr int64_t kTooltipNow = 1712345678;  // the server clock of these tests

// A row is a key, a tab and the text. The number and kind of % arguments in a text have to match
// what the builder formats into it, and %% prints one percent sign. Accented letters are spelled
// as UTF-8 bytes, such as \xC3\xA1 for á.
inline const char* const kTooltipStrings =
    "TOOLTIP_ANTI_SELL\tNo se puede vender\n"
    "TOOLTIP_SELLPRICE\tPrecio de venta: %s\n"
    "MONETARY_UNIT0\tYang\n"
    "TOOLTIP_SKILLBOOK_NAME\tLibro de habilidad\n"
    "TOOLTIP_SKILL_FORGET_BOOK_NAME\tLibro del olvido\n"
    "CHARACTER_CREATE_MALE\tHombre\n"
    "CHARACTER_CREATE_FEMALE\tMujer\n"
    "TOOLTIP_ITEM_LIMIT_LEVEL\tDesde el nivel %d\n"
    "TOOLTIP_ITEM_ATT_POWER\tValor de ataque %d - %d\n"
    "TOOLTIP_ITEM_ATT_POWER_ONE_ARG\tValor de ataque %d\n"
    "TOOLTIP_ITEM_MAGIC_ATT_POWER\tAtaque m\xC3\xA1gico %d - %d\n"
    "TOOLTIP_ITEM_MAGIC_ATT_POWER_ONE_ARG\tAtaque m\xC3\xA1gico %d\n"
    "ATTR_6TH_7TH_POSSIBILITY\tPuede recibir un 6.\xC2\xBA y 7.\xC2\xBA bonus\n"
    "CHANGE_LOOK_TITLE\tApariencia\n"
    "CHANGE_LOOK_TITLE_AURA\tAspecto del aura\n"
    "TOOLTIP_ITEM_WEARABLE_JOB\tPueden usarlo:\n"
    "TOOLTIP_WARRIOR\tGuerrero\n"
    "TOOLTIP_ASSASSIN\tNinja\n"
    "TOOLTIP_VAEL\tSura\n"
    "TOOLTIP_SHAMAN\tCham\xC3\xA1n\n"
    "FOR_FEMALE\tS\xC3\xB3lo mujeres\n"
    "FOR_MALE\tS\xC3\xB3lo hombres\n"
    "TOOLTIP_SOCKET_EMPTY\tHueco libre\n"
    "LEFT_TIME\tTiempo restante\n"
    "DAY\t d\n"
    "HOUR\t h\n"
    "MINUTE\t min\n"
    "TOOLTIP_ITEM_DEF_GRADE\tDefensa %d\n"
    "TOOLTIP_ITEM_MAGIC_DEF_POWER\tDefensa m\xC3\xA1gica %d\n"
    "SASH_ABSORB_CHANCE\tAbsorbe %d%%\n"
    "AURA_TOOLTIP_LEVEL\tNivel %d (grado %d), absorbe %.1f%%\n"
    "AURA_TOOLTIP_EXP\tExperiencia %d%%\n"
    "DRAGON_SOUL_STEP_LEVEL4\tGrado excelente\n"
    "DRAGON_SOUL_STRENGTH\tfuerza %d\n"
    "CANNOT_USE\tSin usar\n"
    "TOOLTIP_POTION_PLUS_HP_POINT\tRecupera %d PV\n"
    "TOOLTIP_AUTO_POTION_USING\ten uso\n"
    "TOOLTIP_AUTO_POTION_REST\tQueda el %.1f%%\n"
    "EXCHANGE_CANNOT_GIVE\tNo se puede comerciar\n"
    "TOOLTIP_RENDER_TARGET\t|Eemoji/key_shift|e + |Eemoji/key_x|e o |Eemoji/key_lclick|e: vista "
    "previa\n"
    "TOOLTIP_MAX_HP\tPV m\xC3\xA1ximos +%d\n"
    "TOOLTIP_MAX_SP\tPM m\xC3\xA1ximos +%d\n"
    "TOOLTIP_STR\tFuerza %d\n"
    "TOOLTIP_DEX\tDestreza %d\n"
    "TOOLTIP_INT\tInteligencia +%d\n"
    "TOOLTIP_CON\tVitalidad +%d\n"
    "TOOLTIP_ATT_SPEED\tVelocidad de ataque +%d%%\n"
    "TOOLTIP_MOV_SPEED\tVelocidad de movimiento +%d%%\n"
    "TOOLTIP_APPLY_CRITICAL_PCT\tGolpe cr\xC3\xADtico %d%%\n"
    "TOOLTIP_APPLY_ATTBONUS_HUMAN\tFuerte contra humanos +%d%%\n";

// Fields: vnum icon size type subtype flags - level v0..v5 priceA price
// anti-flags bonuses last lastVnum.
inline const char* const kTooltipItems =
    "11 sword 1 ITEM_WEAPON WEAPON_SWORD NONE x 30 0 0 0 20 30 7 0 4000 ANTI_MUDANG "
    "APPLY_STR:5,APPLY_RANDOM:1,APPLY_DEX:-2\n"
    "7010 fan 1 ITEM_WEAPON WEAPON_FAN NONE x 40 0 15 25 10 20 5 0 9000 ANTI_MUSA|ANTI_VAEL -\n"
    "12010 plate 2 ITEM_ARMOR ARMOR_BODY NONE x 45 12 40 0 0 0 3 0 5000 ANTI_MALE "
    "APPLY_MAX_HP:120\n"
    "14420 bracelet 1 ITEM_ARMOR ARMOR_WRIST NONE x 20 0 0 0 0 0 0 0 700 - "
    "APPLY_MAX_HP:100,APPLY_STR:5,APPLY_DEX:3,APPLY_INT:9\n"
    "70010 ring 1 ITEM_RING NONE NONE x 0 0 0 0 0 0 0 0 300 - APPLY_CRITICAL_PCT:10\n"
    "18000 belt 1 ITEM_BELT NONE NONE x 25 3 15 0 0 0 2 0 800 - APPLY_CON:4\n"
    "85001 sash 1 ITEM_COSTUME COSTUME_SASH NONE x 60 0 0 0 0 0 0 0 0 ANTI_SELL|ANTI_GIVE -\n"
    "49001 aura 1 ITEM_COSTUME COSTUME_AURA NONE x 70 0 0 0 0 0 0 0 0 ANTI_GIVE -\n"
    "49011 aura_shade 1 ITEM_COSTUME COSTUME_AURA NONE x 70\n"
    "49981 booster 1 ITEM_USE NONE NONE x 0 5 0 0 0 0 0\n"
    "71136 ticket 1 ITEM_UNIQUE NONE NONE x 0 0 0 1 0 0 0 0 0 - APPLY_MOV_SPEED:10\n"
    "110340 soulstone 1 ITEM_DS DS_SLOT1 NONE x 0\n"
    "72723 elixir 1 ITEM_USE USE_ABILITY_UP NONE x 0 0 0 0 0 0 0 0 10\n"
    "50300 book 1 ITEM_SKILLBOOK NONE NONE x 0 0 0 0 0 0 0 0 50\n"
    "73001 hairdo 1 ITEM_COSTUME COSTUME_HAIR NONE x 0\n"
    "27001 potion 1 ITEM_USE USE_POTION NONE x 0 100 0 0 0 0 0 0 1000000\n"
    "28030 stone_crit 1 ITEM_METIN SARNU_SILVER NONE x 0 0 0 0 0 0 0 0 0 - APPLY_CRITICAL_PCT:5\n"
    "28441 stone_human 1 ITEM_METIN SARNU_GOLD NONE x 0 0 0 0 0 0 0 0 0 - "
    "APPLY_ATTBONUS_HUMAN:8\n"
    "50634 ruby 1 ITEM_MATERIAL NONE NONE x 0\n"
    "18900 pearl 1 ITEM_MATERIAL NONE NONE x 0\n";

// Columns are vnum, text and a second text that may be empty, as the trailing tab of 73001 shows.
// 99999 has a row here but none in the item table. The literal of 50300 is split after \xB1
// because a hex escape swallows the hex digits after it, so a joined \xB1a would no longer be the
// byte B1.
inline const char* const kTooltipDescriptions =
    "11\tUna espada corta de hierro.\tForjada en el norte\n"
    "73001\tUn peinado elegante|para ocasiones especiales y bailes\t\n"
    "99999\tUn objeto que no figura en la tabla\tRaro\n"
    "50300\tEnse\xC3\xB1"
    "a una habilidad.\t\n";

inline const char* const kTooltipLimits =
    "73001 REAL_TIME 0\n"
    "12010 TIMER_BASED_ON_WEAR 0\n";

// Has to stay at its address while a context made from it is in use, since Context() stores
// pointers to members and lambdas that capture this.
struct TooltipWorld {
  TooltipWorld() {
    files["ui/locale_game.txt"] = kTooltipStrings;
    files["text/item_table.txt"] = kTooltipItems;
    files["text/item_desc.txt"] = kTooltipDescriptions;
    files["text/item_limits.txt"] = kTooltipLimits;
    // The three tables get copies of one loader, built over the same files and the same read
    // counts.
    auto loader = r6test::CountingLoader(files, reads);
    strings.load = loader;
    descriptions.load = loader;
    limits.load = loader;
    // Parsed directly from the map, not through the loader. Row 11, for example, has level 30, v3
    // 20, v4 30, v5 7 and price 4000.
    r6m::ReadItemTable(files["text/item_table.txt"], items);
    // One name for each of the twenty table rows; a new row without an entry here gets an empty
    // name, as 99999 does.
    names = {{11, U"Espada"},         {7010, U"Abanico"},         {12010, U"Coraza"},
             {14420, U"Brazalete"},   {70010, U"Anillo"},         {18000, U"Cintur\u00f3n"},
             {85001, U"Fajín"},       {49001, U"Aura"},           {49011, U"Aura sombría"},
             {49981, U"Potenciador"}, {71136, U"Billete"},        {110340, U"Piedra del alma"},
             {72723, U"Elixir"},      {50300, U"Libro"},          {73001, U"Peinado"},
             {27001, U"Poción roja"}, {28030, U"Piedra crítica"}, {28441, U"Piedra humana"},
             {50634, U"Rubí"},        {18900, U"Perla"}};
    // 7 is the first socket of the skill_book item, so the two numbers have to stay equal.
    skills.skills[7].name = U"Golpe triple";
    // These numbers lie 1000 and 2000 above the hair item 73001; hair/73001 itself does not load.
    pictures = {"hair/74001", "hair/75001"};
    // Cell 4 is the one sword_look names, so that sword (11) has the look of the fan (7010).
    looks[4] = 7010;
  }

  // The callbacks search the maps when called, so monsters or previews added after this call are
  // still found. The context is returned by value, and a test can replace a field of its copy
  // without changing the world.
  r6m::TooltipContext Context() {
    r6m::TooltipContext c;
    c.strings = &strings;
    c.items = &items;
    c.descriptions = &descriptions;
    c.limits = &limits;
    c.skills = &skills;
    c.itemName = [this](uint32_t vnum) {
      // Uses find because operator[] would insert an empty name for an unknown vnum.
      auto it = names.find(vnum);
      return it == names.end() ? std::u32string() : it->second;
    };
    c.monsterName = [this](int32_t race) {
      auto it = monsters.find(race);
      return it == monsters.end() ? std::u32string() : it->second;
    };
    c.pictureLoads = [this](const std::string& name) { return pictures.count(name) > 0; };
    c.hasItemLook = [this](uint32_t vnum) { return previews.count(vnum) > 0; };
    c.now = kTooltipNow;
    c.looks = &looks;
    return c;
  }

  // The default level 50 lies above the sword's limit of 30 and below the sash's 60 and the aura's
  // 70, so both sides of the limit occur.
  r6m::TooltipLines Build(const r6net::InventoryItem& item, const r6m::TooltipContext& context,
                          int32_t level = 50, uint64_t affectFlags = 0, bool withPrice = false,
                          float* widthOut = nullptr) {
    r6m::TooltipLines lines;
    // Goes into the call as 190; what it holds afterwards is handed out through widthOut, which
    // may be null.
    float width = 190;
    r6m::ItemTooltip(context, item, level, affectFlags, lines, width, withPrice);
    if (widthOut) *widthOut = width;
    return lines;
  }
  r6m::TooltipLines Build(const r6net::InventoryItem& item) { return Build(item, Context()); }

  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  r6m::GameStrings strings;
  r6m::ItemTable items;
  r6m::ItemDescriptions descriptions;
  r6m::ItemLimits limits;
  r6m::SkillBook skills;
  std::map<uint32_t, std::u32string> names;
  std::map<int32_t, std::u32string> monsters;
  std::set<std::string> pictures;
  std::set<uint32_t> previews;
  std::map<int32_t, uint32_t> looks;
};

inline r6net::InventoryItem Item(uint32_t vnum) {
  r6net::InventoryItem item;
  item.vnum = vnum;
  item.count = 1;
  return item;
}

// One item of every branch of the builder, by a short name.
struct NamedItem {
  std::string name;
  r6net::InventoryItem item;
  int32_t cell = -1;  // with a transmuted look at that cell
};

inline std::vector<NamedItem> TooltipItems() {
  std::vector<NamedItem> all;
  // The returned reference points into the vector and may dangle after the next add, which can
  // move the storage. Finish one item before adding another.
  auto add = [&](const std::string& name, uint32_t vnum) -> r6net::InventoryItem& {
    all.push_back({name, Item(vnum)});
    return all.back().item;
  };
  {  // five attributes and no sixth: the hint; one stone among empty sockets
    r6net::InventoryItem& i = add("sword", 11);
    // Types and values pair up by index: type 5 has the value 8 here.
    i.attrType = {1, 5, 7, 15, 17};
    i.attrValue = {500, 8, 4, 6, 10};
    i.randomType = {5};
    i.randomValue = {3};
    i.sockets = {28030, 2, 1, 0, 0};
    // 90061 is 86400 + 3600 + 60 + 1: one day, one hour, one minute and a second left.
    i.bind = int32_t(kTooltipNow + 90061);
  }
  add("fan", 7010);
  {
    r6net::InventoryItem& i = add("armour", 12010);
    i.sockets = {28030, 28441, 1, 0, 0};
    // Seven attributes, so the sixth and seventh that the sword lacks are present; type 5 carries
    // the negative value -2.
    i.attrType = {1, 2, 3, 4, 5, 6, 7};
    i.attrValue = {300, 50, 8, 8, -2, 4, 3};
  }
  {
    r6net::InventoryItem& i = add("wrist", 14420);
    i.sockets = {2, 3, 5400};
  }
  add("ring", 70010).sockets = {1, 2};
  add("belt", 18000).bind = 1;
  {
    r6net::InventoryItem& i = add("sash_weapon", 85001);
    // The second socket is the vnum of a weapon row, the fan; sash_armour puts the body armour
    // 12010 there instead.
    i.sockets = {25, 7010};
    i.attrType = {1, 5};
    i.attrValue = {400, -3};
  }
  {
    r6net::InventoryItem& i = add("sash_armour", 85001);
    i.sockets = {5, 12010};
  }
  {
    r6net::InventoryItem& i = add("aura", 49001);
    // The third socket keeps the clock's low eight digits behind a leading 1: 12345678 + 100000000
    // + 7200 = 112352878, two hours ahead.
    i.sockets = {12010, 112512345, int32_t(100000000 + kTooltipNow % 100000000 + 7200), 49010};
    i.attrType = {1};
    i.attrValue = {1000};
  }
  add("unique", 71136).sockets = {0, 0, int32_t(kTooltipNow + 7200)};
  // A plain duration of 90000 seconds, 25 hours, unlike the unique item above, whose socket is a
  // point in time on the fixed clock.
  add("dragon_soul", 110340).sockets = {86400 + 3600};
  add("auto_potion", 72723).sockets = {1, 300, 1000};
  add("skill_book", 50300).sockets = {7};
  add("hair", 73001).sockets = {int32_t(kTooltipNow + 3 * 86400 + 5 * 3600)};
  add("no_record", 99999);
  // Relies on the sword being added first. The braced value copies all[0] before push_back can
  // move the storage.
  all.push_back({"sword_look", all[0].item, 4});
  return all;
}

}  // namespace r6test
