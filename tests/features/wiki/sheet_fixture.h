/*
 * Supplies a ready-made wiki state for the sheet tests without reading any game file. A text in
 * the format of the sources file goes through the real reader into the state, while item data,
 * descriptions and names are entered by hand. A test then sets the history, the tab, the first row
 * and the number of rows that fit, and calls Fill. That runs the real fill and hands back the
 * sheet inside the state, which the drawing tests pass on to the renderer.
 */
#pragma once
// A small world of sources for the item sheet: item 100 got nine ways, chest
// 300 holding three entries and got from two monsters, a shop and a refine
// of itself, material 500 used by a family of ten refined
// swords and a shield, item 800 refined from thirty items. Names come from
// two small tables; the item table knows a few items.
#include <map>
#include <string>

#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_sources.h"
#include "features/wiki/wiki_state.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace r6test {

// Fields are separated by tabs. An S line gives the item, the way to get it, the source, an extra
// field, the count and the chance, with "-" for no chance. Repeated lines are there on purpose, to
// exercise merging, and cube 8 has no R line so that one source names a missing recipe. Tests
// depend on the exact numbers and on the order of the lines.
inline std::string WikiSheetSourcesFile() {
  std::string file =
      "# creatures and maps\n"
      "N\t201\t30\tPAWN\tMONSTER\tMAP_A1,bosque\n"
      "N\t202\t90\tBOSS\tMONSTER\tcueva!\n"
      "N\t203\t50\tPAWN\tSTONE\tbosque\n"
      "M\tcueva!\tCueva\n"
      "M\tMAP_B1\tPueblo azul\n"
      "S\t100\tmob\t203\tx\t1\t5\n"
      "S\t100\tmob\t201\tx\t2\t3\n"
      "S\t100\tmob\t202\tx\t1\t5\n"
      "S\t100\tmob\t201\tx\t4\t1.5\n"
      "S\t100\tmob\t204\tx\t1\t0.004\n"
      "S\t100\tchest\t300\tx\t3\t50\n"
      "S\t100\tchest\t300\tx\t1\t20\n"
      "S\t101\tchest\t300\tx\t1\t80\n"
      "S\t100\tcube\t7\tx\t1\t-\n"
      "S\t100\tcube\t8\tx\t1\t-\n"
      "R\t7\t205\t80\t2500\tfree\t100:1\t400:2,401:1\n"
      "S\t100\trefine\t99\t4\t1\t-\n"
      "F\t4\t1500\t60\n"
      "S\t100\tshop\t206\t27001\t1\t1500\n"
      "S\t100\tshop\t207\tx\t1\t1500\n"
      "S\t100\tshop\t206\tx\t1\t99\n"
      "S\t100\titemshop\t0\tx\t1\t250\n"
      "S\t100\titemshop\t0\tx\t1\t300\n"
      "S\t100\tcommon\t15-30\tMAP_B1\t1\t2\n"
      "S\t100\tcommon\t15-30\tMAP_B1\t1\t4\n"
      "S\t100\tcommon\t1-10\ttexto\t1\t0.5\n"
      "S\t100\tfish\t0\tx\t1\t-\n"
      "S\t100\tfish\t0\tx\t1\t-\n"
      "S\t100\tquest\tLa cueva\tx\t1\t-\n"
      "S\t100\tquest\tOtra\tx\t1\t-\n"
      "S\t300\tmob\t201\tx\t1\t0.5\n"
      "S\t300\trefine\t300\t4\t1\t-\n"
      "S\t300\tmob\t202\tx\t1\t5\n"
      "S\t300\tshop\t206\t27001\t1\t1500\n"
      "F\t9\t0\t60\t500:1\n"
      "R\t10\t208\t35\t0\tfree\t700:1\t500:3\n";
  // Ten swords, 601 to 610, each refined from item 500 through upgrade 9.
  for (int i = 0; i < 10; ++i) file += "S\t" + std::to_string(601 + i) + "\trefine\t500\t9\t1\t-\n";
  for (int i = 0; i < 30; ++i) file += "S\t800\trefine\t" + std::to_string(900 + i) + "\t4\t1\t-\n";
  return file;
}

struct WikiSheetWorld {
  WikiSheetWorld() {
    r6app::ReadWikiSources(WikiSheetSourcesFile(), s.sources);
    // The text is parsed directly, so the flag that LoadWikiSources keeps after its single read is
    // set by hand.
    s.sources.wikiSourcesLoaded = true;
    tables.itemTableLooked = true;
    r6m::ItemInfo material;
    material.icon = "icon/material";
    material.type = "ITEM_MATERIAL";
    material.levelLimit = 20;
    material.flags = "ITEM_STACKABLE";
    tables.itemTable.items[100] = material;
    r6m::ItemInfo chest;
    chest.icon = "icon/chest";
    chest.type = "ITEM_GIFTBOX";
    tables.itemTable.items[300] = chest;
    tables.itemDescriptions.table[0] = {};
    tables.itemDescriptions.table[100] = {U"Un material común de los bosques.", U""};
    c.tables = &tables;
    items = {{100, U"Piel de lobo"}, {101, U"Diente de lobo"},   {300, U"Cofre del bosque"},
             {99, U"Piel curtida"},  {27001, U"Moneda"}, {400, U"Hilo"},
             {700, U"Escudo"},       {800, U"Hacha+5"}};
    for (int i = 0; i < 10; ++i) items[601 + uint32_t(i)] = U"Espada+" + r6m::DecodeUtf8(std::to_string(i));
    mobs = {{201, U"Lobo"}, {202, U"Ogro"},     {203, U"Piedra"},  {205, U"Alquimista"},
            {206, U"Mercader"}, {207, U"Herrera"}, {208, U"Armero"}};
    // An unknown number gives an empty name instead of failing; the nameless monster 204 relies on
    // the same rule in mobName.
    in.itemName = [this](uint32_t v) {
      const auto it = items.find(v);
      return it == items.end() ? std::u32string() : it->second;
    };
    in.mobName = [this](uint32_t v) {
      const auto it = mobs.find(v);
      return it == mobs.end() ? std::u32string() : it->second;
    };
  }
  // The context points at this object's tables and the name functions capture this, so a copy
  // would keep using the world it was copied from.
  WikiSheetWorld(const WikiSheetWorld&) = delete;

  // Returns a reference into the state, so a result kept by a test follows every later call.
  const r6app::WikiView::ItemSheet& Fill() {
    r6app::FillWikiSheet(s, c, in);
    return s.view.sheet;
  }

  r6app::WikiState s;
  r6m::GameTables tables;
  r6m::WindowContext c;
  r6app::WikiInputs in;
  std::map<uint32_t, std::u32string> items, mobs;
};

}  // namespace r6test
