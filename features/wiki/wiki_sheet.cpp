// The item sheet's fill: every frame the shown item's header, its
// where-to-get list and its related list (a chest's contents or the item's
// uses) from the source tables. Only the rows that show get their texts.
#include "features/wiki/wiki_sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <tuple>

#include "app/hud/window_context.h"
#include "features/wiki/wiki_maps.h"
#include "features/wiki/wiki_sources.h"
#include "features/wiki/wiki_state.h"
#include "net/client/network_client.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {

namespace {

// Turns the last item of the wiki history into the view's sheet, anew on each call. FillWikiSheet
// loads the source tables, then Filler gathers light Pending entries for the two lists, merged and
// ordered; only the entries in the scrolled window and up to three preview chips go through Make,
// which builds their texts. Pending entries point into the source tables, so loading comes first
// and the tables must stay unchanged until the rows are made. The scroll limit depends on the
// visible row count that the drawing code records.
constexpr char32_t kNone[] = U"\u2014";
// Indexed by the tier that SetChance works out. Entry 0 stands alone and so has no separator; the
// others are followed by the number, as in "Común · 25 %".
constexpr const char32_t* kWords[] = {U"Seguro", U"Común · ", U"Raro · ", U"Muy raro · "};
// More than the card can hold: at its full height of 340 units DrawWikiSheet has at most 222 units
// left for rows of 23, so 9 fit.
constexpr size_t kShownRows = 12;

struct KindName {
  const char* word;
  const char32_t* text;
};
// Matched by the whole word in ItemKindName. The texts are still untranslated here, so a caller
// passes them through Tr before showing them.
constexpr KindName kItemKindNames[] = {
    {"ITEM_WEAPON", U"Arma"},
    {"ITEM_ARMOR", U"Armadura"},
    {"ITEM_COSTUME", U"Atuendo"},
    {"ITEM_USE", U"Consumible"},
    {"ITEM_MATERIAL", U"Material"},
    {"ITEM_GIFTBOX", U"Cofre"},
    {"ITEM_QUEST", U"Objeto de misión"},
    {"ITEM_BELT", U"Cinturón"},
    {"ITEM_DS", U"Alquimia"},
    {"ITEM_SARNU", U"Piedra espiritual"},
    {"ITEM_UNIQUE", U"Especial"},
    {"ITEM_SKILLBOOK", U"Libro de habilidad"},
    {"ITEM_PET", U"Mascota"},
    {"ITEM_FISH", U"Pez"},
    {"ITEM_ROD", U"Caña de pescar"},
    {"ITEM_PICK", U"Pico"},
    {"ITEM_TREASURE_BOX", U"Cofre"},
    {"ITEM_TREASURE_KEY", U"Llave"},
    {"ITEM_BLEND", U"Elixir"},
    {"ITEM_RESOURCE", U"Recurso"},
    {"ITEM_POLYMORPH", U"Transformación"},
    {"ITEM_NEW_RINGS", U"Anillo"},
    {"ITEM_SPECIAL", U"Especial"},
    {"ITEM_SHINING", U"Brillo"},
};

std::u32string SheetDecimal(int64_t n) { return r6m::DecodeUtf8(std::to_string(n)); }

// A row still without its texts: enough to order it and to make it.
struct Pending {
  char kind = 0;  // the source letter; 'C' a chest's content, 'U' a use
  // What it numbers depends on `kind`: a creature for 'm' and 's', an item for 'c', 'r', 'C' and
  // 'U', a recipe for 'u'.
  uint32_t id = 0;
  int32_t count = 1;
  // In percent, where a negative value is shown as a dash. For the shop kinds 's' and 'i' it holds
  // a price instead.
  float chance = -1;
  // Not owned: points into the source tables. Null for a 'U' entry, which Make handles before
  // MakeSource could read it.
  const WikiSource* source = nullptr;
  // Views into the strings of the WikiSource, valid only while the source tables stay unchanged.
  std::string_view label, map;  // a common-drop group
  // Negative for an upgrade's number, otherwise a recipe's number; Make tells them apart by the
  // sign.
  int32_t reference = 0;         // a use's recipe
  std::u32string title;          // a use's family name
};

// A null `src` keeps the defaults, count 1 and chance -1, so the entry has no count mark and no
// known chance.
Pending PendingOf(char kind, uint32_t id, const WikiSource* src) {
  Pending p;
  p.kind = kind;
  p.id = id;
  if (src) {
    p.count = src->count;
    p.chance = src->chance;
    p.source = src;
  }
  return p;
}

// Holds references, so it must not outlive the arguments of FillWikiSheet. The methods are const
// and hand their results back through return values and out parameters.
struct Filler {
  WikiState& s;
  const r6m::WindowContext& c;
  const WikiInputs& in;
  const WikiSources& w;
  // Stays 0, no kingdom, when there is no snapshot to read it from.
  int32_t kingdom = 0;

  std::u32string Tr(const std::u32string& text) const { return r6m::Tr(c, text); }
  const r6m::ItemInfo* Info(uint32_t vnum) const {
    return c.tables ? r6m::FindItemInfo(*c.tables, vnum) : nullptr;
  }
  std::string Icon(uint32_t vnum) const {
    const r6m::ItemInfo* info = Info(vnum);
    return info ? info->icon : std::string();
  }
  std::u32string ItemName(uint32_t vnum) const { return in.itemName ? in.itemName(vnum) : U""; }
  std::u32string MobName(uint32_t vnum) const { return in.mobName ? in.mobName(vnum) : U""; }
  // The position in the bestiary list, found by a linear search. Position 0 is a real entry, so a
  // missing creature has to be -1; the drawing code tests for >= 0.
  int32_t BestiaryIndex(uint32_t mob) const {
    const auto& mobs = s.bestiaryMobs;
    const auto at = std::find_if(mobs.begin(), mobs.end(),
                                 [mob](const BestiaryMob& m) { return m.vnum == mob; });
    return at == mobs.end() ? -1 : int32_t(at - mobs.begin());
  }
  const WikiRecipe* Recipe(int32_t id) const {
    const auto it = w.wikiRecipes.find(id);
    return it == w.wikiRecipes.end() ? nullptr : &it->second;
  }
  // The recipe a crafting line names by its source number.
  const WikiRecipe* RecipeOf(uint32_t source) const {
    // A number above INT32_MAX would change its value in the cast and might find another recipe,
    // so it counts as no recipe.
    return source > uint32_t(INT32_MAX) ? nullptr : Recipe(int32_t(source));
  }
  // The pair is the cost in `first` and the success chance in percent in `second`; null when the
  // number is not in the table.
  const std::pair<int64_t, int32_t>* Upgrade(int32_t id) const {
    const auto it = w.wikiUpgrades.find(id);
    return it == w.wikiUpgrades.end() ? nullptr : &it->second;
  }
  std::u32string Price(int64_t amount, const char32_t* unit) const {
    return formatCount(amount) + Tr(unit);
  }

  void WhereToGet(const std::vector<WikiSource>& sources, std::vector<Pending>& out) const;
  void Related(uint32_t vnum, std::vector<Pending>& out, std::u32string& title) const;
  WikiView::SheetRow Make(const Pending& p) const;
  WikiView::SheetRow MakeSource(const Pending& p) const;
};

// The id of an item named by a source's text; 0 when it names none.
uint32_t VnumIn(const std::string& text) {
  // Clamping before the cast keeps a negative number from wrapping to a huge id: "-5" gives 0, and
  // a number too large for 32 bits gives the largest id.
  return uint32_t(std::clamp<int64_t>(r6m::ReadLeadingInteger(text), 0,
                                      std::numeric_limits<uint32_t>::max()));
}

// Appends the kinds in a fixed order, which is the order on screen: monsters, chests, crafting,
// upgrades, shops, item shop, common drops, fishing, quests. `sources` must outlive `out`, whose
// entries point into it.
void Filler::WhereToGet(const std::vector<WikiSource>& sources, std::vector<Pending>& out) const {
  // Monsters: each once, with its highest chance and count; highest chance
  // first, equal chances by ascending number.
  std::vector<Pending> mobs;
  for (const WikiSource& src : sources) {
    if (src.kind == 'm') mobs.push_back(PendingOf('m', src.sourceId, &src));
  }
  // Sorting by number puts the lines of one creature side by side, so the merge below need only
  // look at the last merged entry.
  std::stable_sort(mobs.begin(), mobs.end(),
                   [](const Pending& a, const Pending& b) { return a.id < b.id; });
  std::vector<Pending> merged;
  for (const Pending& p : mobs) {
    if (!merged.empty() && merged.back().id == p.id) {
      // Chance and count are raised separately, so they may come from different lines: 2 % with
      // count 5 and 4 % with count 1 become 4 % with count 5.
      merged.back().chance = std::max(merged.back().chance, p.chance);
      merged.back().count = std::max(merged.back().count, p.count);
    } else {
      merged.push_back(p);
    }
  }
  // The sort must be stable: it keeps the ascending numbers of the pass above among equal chances.
  std::stable_sort(merged.begin(), merged.end(),
                   [](const Pending& a, const Pending& b) { return a.chance > b.chance; });
  out.insert(out.end(), merged.begin(), merged.end());

  // Chests and shops once each, from their first line.
  const auto firstOnly = [&](char kind) {
    // The search for duplicates starts at this kind's own rows. Without it creature 101 would hide
    // chest 101, as both share `id`.
    const size_t from = out.size();
    for (const WikiSource& src : sources) {
      if (src.kind != kind) continue;
      const bool seen = std::any_of(out.begin() + std::ptrdiff_t(from), out.end(),
                                    [&](const Pending& p) { return p.id == src.sourceId; });
      if (!seen) out.push_back(PendingOf(kind, src.sourceId, &src));
    }
  };
  firstOnly('c');
  for (const WikiSource& src : sources) {
    // Lines without a known recipe are dropped here because MakeSource dereferences the result of
    // RecipeOf unchecked.
    if (src.kind == 'u' && RecipeOf(src.sourceId)) {
      out.push_back(PendingOf('u', src.sourceId, &src));
    }
  }
  for (const WikiSource& src : sources) {
    if (src.kind == 'r') out.push_back(PendingOf('r', src.sourceId, &src));
  }
  firstOnly('s');
  // For kinds that get one general row however many lines they have: the first line is taken and
  // the others are ignored.
  const auto oneRow = [&](char kind) {
    for (const WikiSource& src : sources) {
      if (src.kind == kind) {
        out.push_back(PendingOf(kind, src.sourceId, &src));
        return;
      }
    }
  };
  oneRow('i');
  // Common drops by (label, map), the highest chance of each, in byte order.
  std::vector<Pending> groups;
  for (const WikiSource& src : sources) {
    if (src.kind != 'o') continue;
    Pending p = PendingOf('o', src.sourceId, &src);
    p.label = src.name;
    // Only a text that begins with "MAP_" names a map. Any other leaves `map` empty, which
    // MakeSource shows as all maps.
    p.map = src.text.compare(0, 4, "MAP_") == 0 ? std::string_view(src.text) : std::string_view();
    groups.push_back(p);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const Pending& a, const Pending& b) {
    return std::tie(a.label, a.map) < std::tie(b.label, b.map);
  });
  for (const Pending& p : groups) {
    // Groups are sorted, so equal ones are neighbours. The test of `kind` matters: a row of
    // another kind has an empty label and map and would otherwise swallow a group whose own are
    // empty.
    if (!out.empty() && out.back().kind == 'o' && out.back().label == p.label &&
        out.back().map == p.map) {
      out.back().chance = std::max(out.back().chance, p.chance);
    } else {
      out.push_back(p);
    }
  }
  oneRow('f');
  oneRow('q');
}

// An item in the chest table shows its contents and its uses are not looked up. For an item in
// neither table `title` and `out` stay as they came. `out` must come in empty, since the sort and
// the search for duplicates cover all of it.
void Filler::Related(uint32_t vnum, std::vector<Pending>& out, std::u32string& title) const {
  if (const auto chest = w.wikiChests.find(vnum); chest != w.wikiChests.end()) {
    title = Tr(U"Contiene");
    for (const auto& [item, src] : chest->second) {
      out.push_back(PendingOf('C', item, &src));
    }
    // Highest chance first; equal chances keep the order of the table.
    std::stable_sort(out.begin(), out.end(),
                     [](const Pending& a, const Pending& b) { return a.chance > b.chance; });
    return;
  }
  const auto uses = w.wikiUsedIn.find(vnum);
  if (uses == w.wikiUsedIn.end()) return;
  title = Tr(U"Se usa para");
  for (const auto& [product, reference] : uses->second) {
    if (product == 0) continue;
    std::u32string name = ItemName(product);
    // A refine mark ("+" and a digit) ends the family name.
    const size_t plus = name.rfind(U'+');
    // With "Espada+3" the name is cut to "Espada"; a "+" at the end or before anything but a digit
    // stays part of the name.
    if (plus != std::u32string::npos && plus + 1 < name.size() && name[plus + 1] >= U'0' &&
        name[plus + 1] <= U'9') {
      name.resize(plus);
    }
    // One row per family: the first product stands for it, and its id and reference are the ones
    // the row will use.
    if (std::any_of(out.begin(), out.end(), [&](const Pending& p) { return p.title == name; })) {
      continue;
    }
    Pending p = PendingOf('U', product, nullptr);
    p.reference = reference;
    p.title = std::move(name);
    out.push_back(std::move(p));
  }
}

// Needs a non-null `p.source`. Every kind that WhereToGet queues has a case here, with 'q' falling
// to the default.
WikiView::SheetRow Filler::MakeSource(const Pending& p) const {
  WikiView::SheetRow row;
  const WikiSource& src = *p.source;
  // The dash is the default; only creatures with a level and common drops replace it.
  row.level = kNone;
  switch (p.kind) {
    case 'm': {
      row.title = CountedName(MobName(p.id), p.count);
      const auto npc = w.wikiNpcs.find(p.id);
      const WikiNpc* n = npc == w.wikiNpcs.end() ? nullptr : &npc->second;
      // The type is tested before the rank, so a STONE keeps its own icon and tag whatever its
      // rank says.
      if (n && n->type == "STONE") {
        row.icon = "ui/wiki/icons/c_dungeon";
        row.tag = Tr(U"Sarnu");
        row.kind = 2;
      } else if (n && (n->rank == "BOSS" || n->rank == "KING")) {
        row.icon = "ui/wiki/icons/boss";
        row.tag = Tr(U"Jefe");
        row.kind = 1;
      } else {
        row.icon = "ui/wiki/icons/beast_norm";
        row.tag = Tr(U"Monstruo");
      }
      row.where = n ? PlacesText(c, w, kingdom, n->maps) : std::u32string(kNone);
      if (n && n->level > 0) row.level = SheetDecimal(n->level);
      SetChance(c, p.chance, row, U"");
      // A creature row carries a bestiary position instead of an item link; either one is enough
      // for the drawing code to make the row lead somewhere.
      row.bestiaryIndex = BestiaryIndex(p.id);
      break;
    }
    case 'c':
      row.icon = Icon(p.id);
      row.isItem = true;
      row.title = ItemName(p.id);
      row.tag = Tr(U"Cofre");
      row.where = p.count < 2 ? Tr(U"Al abrirlo") : Tr(U"Al abrirlo, ×") + SheetDecimal(p.count);
      SetChance(c, p.chance, row, U"");
      row.linkItem = p.id;
      break;
    case 'u': {
      const WikiRecipe& r = *RecipeOf(p.id);
      row.icon = "ui/wiki/icons/c_alch";
      row.title = MobName(r.npc);
      row.tag = Tr(U"Fabricación");
      row.kind = 3;
      // Builds texts such as "3 materiales · 5.000 quol"; the cost is left out when it is not
      // above 0.
      row.where = SheetDecimal(int64_t(r.materials.size())) +
                  Tr(r.materials.size() == 1 ? U" material" : U" materiales");
      if (r.cost > 0) row.where += U" · " + Price(r.cost, U" quol");
      SetChance(c, float(r.chance), row, Tr(U"Éxito "));
      // The row opens the first material; 0 means that it links to no item.
      row.linkItem = r.materials.empty() ? 0 : r.materials.front().first;
      break;
    }
    case 'r': {
      row.icon = Icon(p.id);
      row.isItem = true;
      row.title = ItemName(p.id);
      row.tag = Tr(U"Mejora");
      row.kind = 3;
      row.where = Tr(U"Herrero");
      // The text of an 'r' line begins with the upgrade's number. If the table lacks it, the price
      // is left out and -1 makes the chance a dash.
      const auto* upgrade = Upgrade(r6m::ReadLeadingInt32(src.text));
      if (upgrade) row.where += U" · " + Price(upgrade->first, U" quol");
      SetChance(c, upgrade ? float(upgrade->second) : -1.0f, row, Tr(U"Éxito "));
      row.linkItem = p.id;
      break;
    }
    case 's': {
      row.icon = "ui/wiki/icons/c_home";
      row.title = MobName(p.id);
      row.tag = Tr(U"Tienda");
      row.kind = 3;
      const auto npc = w.wikiNpcs.find(p.id);
      row.where = npc == w.wikiNpcs.end() ? Tr(U"En los pueblos")
                                          : PlacesText(c, w, kingdom, npc->second.maps);
      // The price travels in the chance column; cut to a whole number, saturated.
      const int64_t price = r6m::TruncateToInt64(double(p.chance));
      // A currency item in the text means the price is counted in that item, which the row then
      // links to; 0 means plain quol.
      if (const uint32_t currency = VnumIn(src.text); currency != 0) {
        row.chance = formatCount(price) + U" × " + ItemName(currency);
        row.linkItem = currency;
      } else {
        row.chance = Price(price, U" quol");
      }
      // Tier 4 lies outside the four chance tiers and gives prices their own pill colour.
      row.chanceTier = 4;
      break;
    }
    case 'i':
      row.icon = "ui/wiki/icons/c_drop_gold";
      row.title = Tr(U"Tienda de objetos");
      row.tag = Tr(U"Tienda");
      row.kind = 3;
      row.where = Tr(U"Menú del juego");
      row.chance = Price(r6m::TruncateToInt64(double(p.chance)), U" monedas");
      row.chanceTier = 4;
      break;
    case 'o': {
      row.icon = "ui/wiki/icons/beast";
      row.title = Tr(U"Cualquier monstruo");
      row.tag = Tr(U"Drop común");
      row.where = p.map.empty() ? Tr(U"Todos los mapas") : WikiMapName(w, c, std::string(p.map));
      row.level = r6m::DecodeUtf8(std::string(p.label));
      // The label fills the level column, with its hyphens as en dashes: "1-15" becomes "1–15".
      std::replace(row.level.begin(), row.level.end(), U'-', U'\u2013');
      SetChance(c, p.chance, row, U"");
      break;
    }
    case 'f':
      row.icon = "ui/wiki/icons/c_kestia";
      row.title = row.tag = Tr(U"Pesca");
      row.kind = 3;
      row.where = Tr(U"Lagos y mares");
      row.chance = kNone;
      row.chanceTier = 4;
      break;
    default:  // 'q'
      row.icon = "ui/wiki/icons/c_start";
      row.title = Tr(U"Recompensa de misión");
      row.tag = Tr(U"Misión");
      row.kind = 3;
      row.where = row.chance = kNone;
      row.chanceTier = 4;
      break;
  }
  return row;
}

// Handles the two related kinds itself and passes the rest to MakeSource, which needs a source
// line that a 'U' entry lacks.
WikiView::SheetRow Filler::Make(const Pending& p) const {
  if (p.kind == 'C') {
    WikiView::SheetRow row;
    row.icon = Icon(p.id);
    row.isItem = true;
    row.title = CountedName(ItemName(p.id), p.count);
    row.tag = Tr(U"Contenido");
    row.where = row.level = kNone;
    SetChance(c, p.chance, row, U"");
    row.linkItem = p.id;
    return row;
  }
  if (p.kind == 'U') {
    WikiView::SheetRow row;
    row.icon = Icon(p.id);
    row.isItem = true;
    row.title = p.title;
    row.kind = 3;
    row.level = kNone;
    row.linkItem = p.id;
    if (p.reference < 0) {
      // The number is negated in 64 bits because INT32_MIN has no positive twin in 32; the cap
      // then makes the cast fit. A reference of -12 looks up upgrade 12.
      const auto* upgrade =
          Upgrade(int32_t(std::min<int64_t>(-int64_t(p.reference), INT32_MAX)));
      row.tag = Tr(U"Mejora");
      row.where = Tr(U"Herrero");
      SetChance(c, upgrade ? float(upgrade->second) : -1.0f, row, Tr(U"Éxito "));
    } else {
      const WikiRecipe* r = Recipe(p.reference);
      row.tag = Tr(U"Fabricación");
      row.where = r ? MobName(r->npc) : std::u32string(kNone);
      SetChance(c, r ? float(r->chance) : -1.0f, row, Tr(U"Éxito "));
    }
    return row;
  }
  return MakeSource(p);
}

}  // namespace

std::u32string CountedName(const std::u32string& text, int64_t count) {
  if (count < 2) return text;
  return text + U" ×" + SheetDecimal(count);
}

// The sign is dropped: both 1234567 and -1234567 give "1.234.567".
std::u32string formatCount(int64_t value) {
  // The magnitude in unsigned arithmetic: the smallest value has no positive twin.
  const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  return r6m::DecodeUtf8(r6m::GroupedDigits(magnitude));
}

std::u32string ChanceNumber(double chance) {
  // NaN and infinities never come from the tables; read them as 0. Adding 0
  // turns a negative zero into 0, which "%.0f" would write "-0".
  const double x = std::isfinite(chance) ? chance + 0.0 : 0.0;
  // The size decides the decimals: 12.7 gives "13", 3 gives "3", 2.5 gives "2,5" and 0.25 gives
  // "0,25".
  const int precision = x >= 10 || x == std::floor(x) ? 0 : x >= 1 ? 1 : 2;
  // Every digit of the largest double (309 of them), where the printf-like
  // formatter would cut the text at its buffer and show a wrong number.
  std::string number(320, '\0');
  // to_chars ignores the locale, so the decimal mark is a point on every system and the
  // replacement below can rely on it.
  const auto done = std::to_chars(number.data(), number.data() + number.size(), x,
                                  std::chars_format::fixed, precision);
  number.resize(done.ec == std::errc() ? size_t(done.ptr - number.data()) : 0);
  std::replace(number.begin(), number.end(), '.', ',');
  return r6m::DecodeUtf8(number);
}

void SetChance(const r6m::WindowContext& c, float chance, WikiView::SheetRow& row,
               const std::u32string& prefix) {
  // A negative chance means unknown. NaN fails this test and is read as 0 further down.
  if (chance < 0) {
    row.chance = kNone;
    row.chanceTier = 4;
    return;
  }
  const double x = std::isfinite(chance) ? double(chance) + 0.0 : 0.0;
  // Two decimals would turn a tiny chance into "0,00", so it gets a "less than" text; a true 0
  // still reads "0".
  std::u32string number = x >= 0.01 || x == 0 ? ChanceNumber(x) : U"<0,01";
  const std::u32string text = number + U" %";
  // The tier picks both the word and the pill colour: 100 gives 0, 25 gives 1, 2.5 gives 2 and 0.5
  // gives 3.
  const uint32_t tier = x >= 100 ? 0 : x >= 10 ? 1 : x >= 1 ? 2 : 3;
  // A prefix replaces the rarity word, and the number stays even at 100: "Éxito 100 %" rather than
  // "Seguro". The tier still sets the colour.
  if (!prefix.empty()) {
    row.chance = prefix + text;
  } else if (tier == 0) {
    row.chance = r6m::Tr(c, kWords[0]);
  } else {
    row.chance = r6m::Tr(c, kWords[tier]) + text;
  }
  row.chanceTier = tier;
}

std::u32string PlacesText(const r6m::WindowContext& c, const WikiSources& w, int32_t kingdom,
                          const std::vector<std::string>& maps) {
  if (kingdom < 1 || kingdom > 3) kingdom = 0;
  // A first pass is needed because the filter below applies only if some map matches the player's
  // kingdom, or is neutral when the player has none. Without such a map the other kingdoms' maps
  // stay, so the text does not end up empty.
  bool own = false;
  for (const std::string& key : maps) {
    const int32_t k = WikiVillageKingdom(key);
    own = own || (kingdom != 0 && k == kingdom) || (kingdom == 0 && k == 0);
  }
  std::vector<const std::string*> kept;
  for (const std::string& key : maps) {
    if (key.compare(0, 7, "MAP_WL_") == 0) continue;
    const int32_t k = WikiVillageKingdom(key);
    // Neutral maps, kingdom 0, pass in any case. For a player of kingdom 1, maps of kingdoms 1, 2,
    // 3 and 0 leave two, shown as the first name and " y 1 más".
    if (own && k != 0 && k != kingdom) continue;
    if (std::any_of(kept.begin(), kept.end(), [&](const std::string* p) { return *p == key; })) {
      continue;
    }
    kept.push_back(&key);
  }
  if (kept.empty()) return kNone;
  std::u32string text = WikiMapName(w, c, *kept.front());
  if (kept.size() > 1) {
    text += r6m::Tr(c, U" y ") + SheetDecimal(int64_t(kept.size() - 1)) + r6m::Tr(c, U" más");
  }
  return text;
}

const char32_t* ItemKindName(const std::string& typeWord) {
  for (const KindName& k : kItemKindNames) {
    if (typeWord == k.word) return k.text;
  }
  return nullptr;
}

void FillWikiSheet(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in) {
  WikiView::ItemSheet& sheet = s.view.sheet;
  // Only `shown` changes here; the other fields keep their last values, and DrawWikiSheet returns
  // before reading them.
  if (s.wikiHistory.empty()) {
    sheet.shown = false;
    return;
  }
  LoadWikiSources(s.sources, c.tables ? c.tables->load : r6m::AssetLoader());
  LoadBestiary(s, c);
  // The scroll position is the one field that survives the reset. All else is rebuilt, so tags,
  // chips and rows do not pile up from frame to frame.
  const int32_t firstRow = sheet.firstRow;
  sheet = WikiView::ItemSheet{};
  sheet.firstRow = firstRow;
  sheet.shown = true;
  // The last entry is the item on show, so going back needs at least one more before it.
  sheet.canGoBack = s.wikiHistory.size() > 1;
  const uint32_t vnum = s.wikiHistory.back();
  sheet.vnum = vnum;

  Filler f{s, c, in, s.sources};
  if (c.snapshot) f.kingdom = c.snapshot->empire;
  const r6m::ItemInfo* info = f.Info(vnum);
  sheet.name = f.ItemName(vnum);
  if (c.tables) sheet.description = r6m::ItemDescription(c.tables->itemDescriptions, vnum).first;
  if (info) {
    sheet.icon = info->icon;
    // A type word outside the table gives null and simply adds no tag.
    if (const char32_t* kind = ItemKindName(info->type)) sheet.tags.push_back(f.Tr(kind));
    if (info->levelLimit > 0) {
      sheet.tags.push_back(f.Tr(U"Nivel ") + SheetDecimal(info->levelLimit) + U"+");
    }
    if (info->flags.find("ITEM_STACKABLE") != std::string::npos) {
      sheet.tags.push_back(f.Tr(U"Se acumula"));
    }
  }

  std::vector<Pending> where, related;
  if (const auto it = s.sources.wikiSources.find(vnum); it != s.sources.wikiSources.end()) {
    f.WhereToGet(it->second, where);
  }
  f.Related(vnum, related, sheet.relatedTitle);
  sheet.relatedCount = int32_t(std::min<size_t>(related.size(), INT32_MAX));
  // The chips are built whichever list is on show, from the first three entries in the related
  // list's order.
  for (size_t i = 0; i < related.size() && i < 3; ++i) {
    const WikiView::SheetRow row = f.Make(related[i]);
    sheet.relatedPreview.push_back({row.icon, row.title, int32_t(row.linkItem), 1, U""});
  }
  // With an empty related list the sheet falls back to the sources, even if the tab still says 1.
  sheet.showingRelated = s.sheetTab == 1 && !related.empty();
  sheet.listTitle = sheet.showingRelated ? sheet.relatedTitle : f.Tr(U"Dónde conseguirlo");
  const std::vector<Pending>& list = sheet.showingRelated ? related : where;

  sheet.rowCount = int32_t(std::min<size_t>(list.size(), INT32_MAX));
  // Taken from the record in which DrawWikiSheet notes how many rows fit; the floor of 1 covers a
  // record not yet filled.
  const int32_t visible = std::max(s.buttons.sheetVisibleRows, 1);
  // Stops the scroll where the last row touches the bottom: 20 rows with 8 visible allow 12 at
  // most, and 5 rows allow only 0. This also repairs a position left over from a longer list.
  sheet.firstRow = sheet.firstRow < 0 ? 0
                                      : std::min(sheet.firstRow, std::max(0, sheet.rowCount - visible));
  for (size_t i = size_t(sheet.firstRow); i < list.size() && sheet.rows.size() < kShownRows; ++i) {
    sheet.rows.push_back(f.Make(list[i]));
  }
}

}  // namespace r6app
