// The wiki's special pages rendered by llvmpipe over art drawn with Pillow
// (pages_art.py), on one canvas compared with a reviewed image
// (golden/wiki_pages.png): a guide (banner, contents, section, steps with
// their line, chips of every kind, a note, a recipe and a table), the events
// page (a running card opened, the later grid, the day strip and rows), a
// boss's monster page and a map page with its range tabs and stone card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/wiki/wiki.h"
#include "tests/ui/kit/golden_fixture.h"

namespace wiki_pages_golden_test {

using r6app::WikiButtons;
using r6app::WikiView;
using Chip = WikiView::GuideChip;
using Block = WikiView::GuideBlock;

// Only kinds 0 and 1 get linkKind 1; kinds 2 to 5 get 0. linkValue is left alone, so a caller that
// needs one sets it afterwards, as the contents chips do.
Chip MakeChip(int kind, std::u32string label, std::string picture = "", std::u32string value = U"") {
  Chip c;
  c.kind = kind;
  c.label = std::move(label);
  c.picture = std::move(picture);
  c.value = std::move(value);
  c.linkKind = kind <= 1 ? 1 : 0;
  return c;
}

WikiView Guide() {
  WikiView v;
  v.guideShown = true;
  Block h;
  h.kind = 'H';
  h.style = 1;
  h.title = U"Primeros pasos";
  h.body = U"Todo lo que necesitas para empezar.";
  h.chips = {MakeChip(2, U"Nivel", "", U"1-30")};
  Block c;
  c.kind = 'C';
  // The two contents entries carry linkValue 1 and 2. They are kind 5, so their linkKind stays 0.
  for (int i = 1; i <= 2; ++i) {
    Chip chip = MakeChip(5, i == 1 ? U"El pueblo" : U"El taller");
    chip.linkValue = i;
    c.chips.push_back(chip);
  }
  Block s;
  s.kind = 'S';
  s.number = 1;
  s.title = U"El pueblo";
  Block p;
  p.kind = 'P';
  p.number = 1;
  p.title = U"Habla con el mercader";
  // The step, its text and its chips all set stepContinues, and the second step clears it, so the
  // run of joined blocks ends there.
  p.indented = p.stepContinues = true;
  Block t;
  t.kind = 'T';
  t.body = U"El mercader vende pociones y te da tu primera misión.";
  t.indented = t.stepContinues = true;
  Block k;
  k.kind = 'K';
  k.indented = k.stepContinues = true;
  // One row holds every chip kind from 0 to 5. Kinds 3 and 4 have neither label nor picture, and
  // kind 0 appears both with and without a value.
  k.chips = {MakeChip(1, U"Mercader", "ui/wiki/icons/c_home", U"NPC"), MakeChip(0, U"Poción", "icon/potion", U"\u00D710"),
             MakeChip(3, U""), MakeChip(0, U"Espada", "icon/sword"), MakeChip(4, U""), MakeChip(2, U"+5"),
             MakeChip(5, U"texto")};
  // The copy keeps the kind and the indent of the first step, so only the number, the title and
  // the end of the run differ.
  Block p2 = p;
  p2.number = 2;
  p2.title = U"Abre el cofre";
  p2.stepContinues = false;
  Block n;
  n.kind = 'N';
  n.style = 1;
  n.title = U"Importante:";
  n.body = U"guarda las pociones para los jefes.";
  Block r;
  r.kind = 'R';
  r.title = U"150.000 quol";
  r.extra = U"60 %";
  r.style = 1;
  r.chips = {MakeChip(0, U"Piel", "icon/sword", U"\u00D72"), MakeChip(0, U"Poción", "icon/potion", U"\u00D71")};
  r.rows = {{MakeChip(0, U"Cofre del rey", "icon/potion"), MakeChip(1, U"Mercader", "ui/wiki/icons/c_home", U"NPC")}};
  Block x;
  x.kind = 'X';
  x.rows = {{MakeChip(5, U"Nivel"), MakeChip(5, U"Objeto")}, {MakeChip(5, U"10"), MakeChip(0, U"Poción", "icon/potion")}};
  v.guide = {h, c, s, p, t, k, p2, n, r, x};
  // The list holds copies, so a change to n would no longer reach the view. Index 7 is the note,
  // counting h as 0; a block added or moved before it shifts this index.
  v.guide[7].indented = false;
  return v;
}

WikiView Events() {
  WikiView v;
  v.eventsShown = true;
  // Every card shares its texts and picture, so cards differ only by id, live and expanded.
  auto card = [](int32_t id, bool live, bool expanded) {
    WikiView::EventCard e;
    e.id = id;
    e.title = U"Doble experiencia";
    e.about = U"Todos los monstruos dan el doble de experiencia durante el evento.";
    e.infoA = U"Canal 1";
    e.infoB = U"Todos los reinos";
    e.highlight = U"x2";
    e.time = U"18:00";
    e.timeNote = U"en 2 h";
    e.live = live;
    e.expanded = expanded;
    e.picture = "ui/wiki/icons/c_event_gold";
    return e;
  };
  v.events.note = U"Hoy, lunes";
  v.events.liveCount = 1;
  v.events.liveText = U"1 activo ahora";
  v.events.now = {card(1, true, true)};
  v.events.later = {card(2, false, false), card(3, false, true), card(4, false, false)};
  // Seven days with one text, apart from index 3, which has no events and sets the last flag. The
  // flag before it is set for index 0 only, while the chosen day below is 1.
  for (int i = 0; i < 7; ++i) v.events.days.push_back({U"Lun", i == 3 ? U"Sin eventos" : U"2 eventos", i == 0, i == 3});
  v.events.day = 1;
  v.events.coming = {card(5, false, false), card(6, true, false)};
  return v;
}

WikiView Monster() {
  WikiView v;
  v.bestiaryShown = v.detailShown = true;
  WikiView::Page& m = v.monster;
  m.card.image = "cards/wolf";
  m.card.name = U"Rey de los lobos";
  m.card.level = 45;
  m.card.boss = true;
  m.tags = U"Jefe · Bestia · Fuego";
  m.description = U"El lobo más viejo del bosque. Sale de noche y llama a su manada.";
  m.position = U"3 / 18";
  m.places = {U"Bosque viejo", U"También en los otros reinos"};
  m.stats = {{U"Vida", U"12.000"}, {U"Ataque", U"340"}};
  // Even drops show the potion and odd ones the sword, all under one name. dropCount is set to 30
  // although the list holds 12, so the two numbers differ on purpose in the drawn page.
  for (int i = 0; i < 12; ++i) m.drops.push_back({i % 2 ? "icon/sword" : "icon/potion", U"Poción roja", 1, 1, U""});
  m.dropCount = 30;
  return v;
}

WikiView Map() {
  WikiView v;
  v.mapsShown = true;
  WikiView::AtlasPage& m = v.map;
  m.name = U"Bosque viejo";
  m.description = U"Un bosque frío al norte del reino, con lobos, osos y una piedra negra.";
  m.chips = {U"Nv 10–30", U"Reino rojo"};
  m.ranges = {U"1–10", U"11–20", U"21–30", U"31–40"};
  // Index 1 is the range 11–20, and the levels below fit it: 11, 12 and 13 for the monsters, 14
  // for the stone.
  m.range = 1;
  for (int i = 0; i < 3; ++i) {
    WikiView::AtlasMob mob;
    mob.icon = "ui/wiki/icons/beast_norm";
    mob.name = i ? U"Oso pardo" : U"Lobo";
    mob.level = 11 + i;
    // The indexes run -1, 0, 1, so the first row has a negative one.
    mob.index = i - 1;
    // The rows get one, two and three drops, which draws lists of different lengths.
    for (int d = 0; d < i + 1; ++d) mob.drops.push_back({"icon/potion", U"Poción roja", 27001, 1, U"5 %"});
    m.monsters.push_back(mob);
  }
  WikiView::AtlasMob stone;
  stone.icon = "ui/wiki/icons/boss";
  stone.name = U"Piedra negra";
  stone.kind = 2;
  stone.level = 14;
  stone.note = U"Cada 15 minutos";
  stone.drops = {{"icon/sword", U"Espada", 3, 1, U"1 %"}};
  m.bosses = {stone};
  // The counts are separate from the lists and set by hand, so they must change together with
  // them.
  m.monsterCount = 3;
  m.bossCount = 1;
  return v;
}

class PagesGolden : public r6test::GoldenTest {
 protected:
  PagesGolden() {
    // Two columns of 560 by two rows of 520 and 380 fill the canvas exactly.
    width = 1120;
    height = 900;
  }
  // The button record is local and dropped after drawing, since only pixels are compared. Text is
  // flushed for each page before the next one is drawn.
  void Page(const WikiView& v, float x, float y, float h) {
    WikiButtons b;
    r6app::DrawWikiBestiary(hud, 0, shaders, v, b, x, y, 560, h);
    hud.FlushText(0, shaders);
  }
};

TEST_F(PagesGolden, GuideEventsMonsterAndMap) {
  AddPythonArt(std::string(R6M_TEST_SOURCE_DIR) + "/pages_art.py");
  Create();
  hud.uiScale = 1;
  Page(Guide(), 0, 0, 520);
  Page(Events(), 560, 0, 520);
  Page(Monster(), 0, 520, 380);
  Page(Map(), 560, 520, 380);
  // All four pages share one image, so a change to any view above, even a single word, can alter
  // the comparison for the whole test.
  Compare("wiki_pages", Render());
}

}  // namespace wiki_pages_golden_test
