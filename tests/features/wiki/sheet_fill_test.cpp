// The item sheet's fill on a small world of sources: the header, every
// where-to-get section in its order, the related lists (a chest's contents,
// a material's uses with their families), the list switch and the paging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/wiki/wiki_sheet.h"
#include "tests/features/wiki/sheet_fixture.h"

namespace wiki_sheet_fill_test {

using Row = r6app::WikiView::SheetRow;

// The expected values of one row. A link of 0 means that the row opens no item, and a bestiary of
// -1 that it opens no page.
struct Want {
  std::string icon;
  bool isItem;
  std::u32string title, tag;
  uint32_t kind;
  std::u32string where, level, chance;
  uint32_t tier, link;
  int32_t bestiary;
};

// Uses EXPECT throughout, so one run reports every field that differs, and the trace names the row
// by its expected title.
void ExpectRow(const Row& r, const Want& w) {
  SCOPED_TRACE(r6m::EncodeUtf8(w.title));
  EXPECT_EQ(r.icon, w.icon);
  EXPECT_EQ(r.isItem, w.isItem);
  EXPECT_EQ(r.title, w.title);
  EXPECT_EQ(r.tag, w.tag);
  EXPECT_EQ(r.kind, w.kind);
  EXPECT_EQ(r.where, w.where);
  EXPECT_EQ(r.level, w.level);
  EXPECT_EQ(r.chance, w.chance);
  EXPECT_EQ(r.chanceTier, w.tier);
  EXPECT_EQ(r.linkItem, w.link);
  EXPECT_EQ(r.bestiaryIndex, w.bestiary);
}

// The test framework builds a new fixture for each test, so history, tab and paging set in one
// test never reach another.
class SheetFill : public ::testing::Test {
 protected:
  r6test::WikiSheetWorld world;
};

// shown is set beforehand to prove that the fill clears it when the history is empty, rather than
// leaving it as it was.
TEST_F(SheetFill, NothingWithoutHistory) {
  world.s.view.sheet.shown = true;
  EXPECT_FALSE(world.Fill().shown);
}

// The last history entry is the item shown, and an earlier one is what makes going back possible.
TEST_F(SheetFill, HeaderAndEveryWayToGetInOrder) {
  // The bestiary knows the wolf only.
  for (uint32_t vnum : {999u, 201u}) world.s.bestiaryMobs.emplace_back().vnum = vnum;
  world.s.wikiHistory = {300, 100};
  world.s.buttons.sheetVisibleRows = 20;
  // This refers to the world's own view, so each later Fill changes what it shows. The checks
  // after the second and third fill rely on that.
  const auto& sheet = world.Fill();
  EXPECT_TRUE(sheet.shown);
  EXPECT_TRUE(sheet.canGoBack);
  EXPECT_EQ(sheet.vnum, 100u);
  EXPECT_EQ(sheet.icon, "icon/material");
  EXPECT_EQ(sheet.name, U"Piel de lobo");
  EXPECT_EQ(sheet.description, U"Un material común de los bosques.");
  EXPECT_EQ(sheet.tags, (std::vector<std::u32string>{U"Material", U"Nivel 20+", U"Se acumula"}));
  EXPECT_EQ(sheet.listTitle, U"Dónde conseguirlo");
  EXPECT_TRUE(sheet.relatedTitle.empty());
  EXPECT_FALSE(sheet.showingRelated);
  const std::u32string none = U"\u2014";
  // The wolf's two lines, 2 pieces at 3 % and 4 at 1.5 %, merge into ×4 at 3 %, which no single
  // line states. Monster 204 has neither a name nor a creature record, hence the empty title and
  // the dashes. Where a shop or chest repeats, its first line wins: the merchant's later price of
  // 99 and the item shop's 300 do not appear.
  const Want rows[] = {
      // Equal chances by ascending number; the wolf once, with its highest chance and count.
      {"ui/wiki/icons/boss", false, U"Ogro", U"Jefe", 1, U"Cueva", U"90", U"Raro · 5 %", 2, 0, -1},
      {"ui/wiki/icons/c_dungeon", false, U"Piedra", U"Sarnu", 2, U"bosque", U"50", U"Raro · 5 %", 2,
       0, -1},
      {"ui/wiki/icons/beast_norm", false, U"Lobo ×4", U"Monstruo", 0, U"bosque", U"30",
       U"Raro · 3 %", 2, 0, 1},
      {"ui/wiki/icons/beast_norm", false, U"", U"Monstruo", 0, none, none, U"Muy raro · <0,01 %", 3,
       0, -1},
      // The chest once, from its first line.
      {"icon/chest", true, U"Cofre del bosque", U"Cofre", 0, U"Al abrirlo, ×3", none,
       U"Común · 50 %", 1, 300, -1},
      // Crafting with its recipe; the line naming no recipe gives no row.
      {"ui/wiki/icons/c_alch", false, U"Alquimista", U"Fabricación", 3, U"2 materiales · 2.500 quol",
       none, U"Éxito 80 %", 1, 400, -1},
      {"", true, U"Piel curtida", U"Mejora", 3, U"Herrero · 1.500 quol", none, U"Éxito 60 %", 1, 99,
       -1},
      // Shops once per NPC: a price in a currency item leads to it, one in quol nowhere.
      {"ui/wiki/icons/c_home", false, U"Mercader", U"Tienda", 3, U"En los pueblos", none,
       U"1.500 × Moneda", 4, 27001, -1},
      {"ui/wiki/icons/c_home", false, U"Herrera", U"Tienda", 3, U"En los pueblos", none,
       U"1.500 quol", 4, 0, -1},
      {"ui/wiki/icons/c_drop_gold", false, U"Tienda de objetos", U"Tienda", 3, U"Menú del juego",
       none, U"250 monedas", 4, 0, -1},
      // Common drops by (label, map) in byte order, each with its highest chance.
      {"ui/wiki/icons/beast", false, U"Cualquier monstruo", U"Drop común", 0, U"Todos los mapas",
       U"1\u201310", U"Muy raro · 0,50 %", 3, 0, -1},
      {"ui/wiki/icons/beast", false, U"Cualquier monstruo", U"Drop común", 0, U"Pueblo azul",
       U"15\u201330", U"Raro · 4 %", 2, 0, -1},
  };
  // The twelve rows above plus one for fishing and one for quests. Each of those two has two lines
  // in the world's file and still gives a single row.
  EXPECT_EQ(sheet.rowCount, 14);
  ASSERT_EQ(sheet.rows.size(), 12u) << "at most twelve rows are made";
  for (size_t i = 0; i < std::size(rows); ++i) ExpectRow(sheet.rows[i], rows[i]);

  world.s.view.sheet.firstRow = 12;
  // Lowering the rows that fit is needed for the second page: the last allowed first row is 14 - 2
  // = 12. With the earlier 20 the list would fit whole and the first row would go back to 0.
  world.s.buttons.sheetVisibleRows = 2;
  world.Fill();
  ASSERT_EQ(sheet.rows.size(), 2u);
  ExpectRow(sheet.rows[0], {"ui/wiki/icons/c_kestia", false, U"Pesca", U"Pesca", 3,
                            U"Lagos y mares", none, none, 4, 0, -1});
  ExpectRow(sheet.rows[1], {"ui/wiki/icons/c_start", false, U"Recompensa de misión", U"Misión", 3,
                            none, none, none, 4, 0, -1});

  world.s.sheetTab = 1;
  world.Fill();
  EXPECT_FALSE(sheet.showingRelated) << "no related list: the where-to-get list stays";
  EXPECT_EQ(sheet.rowCount, 14);
}

// A chest's contents are the sources that name it, turned round. They are ordered by falling
// chance and not merged, so item 100 appears twice, at 50 % and at 20 %.
TEST_F(SheetFill, ChestContentsByChance) {
  world.s.wikiHistory = {300};
  world.s.sheetTab = 1;
  const auto& sheet = world.Fill();
  EXPECT_FALSE(sheet.canGoBack);
  EXPECT_EQ(sheet.tags, std::vector<std::u32string>{U"Cofre"});
  EXPECT_TRUE(sheet.showingRelated);
  EXPECT_EQ(sheet.listTitle, U"Contiene");
  EXPECT_EQ(sheet.relatedCount, 3);
  const std::u32string none = U"\u2014";
  ASSERT_EQ(sheet.rows.size(), 3u);
  ExpectRow(sheet.rows[0], {"", true, U"Diente de lobo", U"Contenido", 0, none, none, U"Común · 80 %", 1,
                            101, -1});
  ExpectRow(sheet.rows[1], {"icon/material", true, U"Piel de lobo ×3", U"Contenido", 0, none, none,
                            U"Común · 50 %", 1, 100, -1});
  ExpectRow(sheet.rows[2], {"icon/material", true, U"Piel de lobo", U"Contenido", 0, none, none,
                            U"Común · 20 %", 1, 100, -1});
  ASSERT_EQ(sheet.relatedPreview.size(), 3u);
  EXPECT_EQ(sheet.relatedPreview[1].name, U"Piel de lobo ×3");
  EXPECT_EQ(sheet.relatedPreview[1].vnum, 100);
  // The three pieces are part of the chip's name; the count itself stays 1.
  EXPECT_EQ(sheet.relatedPreview[1].count, 1);
  EXPECT_EQ(sheet.relatedPreview[1].icon, "icon/material");
}

// Items 601 to 610 are named Espada+0 to Espada+9 and are all refined through upgrade 9, which
// takes material 500. They become one row under the name without its plus, linked to 601. The
// shield comes from recipe 10. Upgrade 9 costs 0, so its row shows the smith without a price.
TEST_F(SheetFill, UsesListEachFamilyOnce) {
  world.s.wikiHistory = {500};
  world.s.sheetTab = 1;
  const auto& sheet = world.Fill();
  EXPECT_EQ(sheet.listTitle, U"Se usa para");
  ASSERT_EQ(sheet.rows.size(), 2u);
  const std::u32string none = U"\u2014";
  ExpectRow(sheet.rows[0], {"", true, U"Espada", U"Mejora", 3, U"Herrero", none, U"Éxito 60 %", 1,
                            601, -1});
  ExpectRow(sheet.rows[1], {"", true, U"Escudo", U"Fabricación", 3, U"Armero", none, U"Éxito 35 %",
                            1, 700, -1});
  EXPECT_EQ(sheet.relatedCount, 2);
  // Nothing in the world gives item 500, so the where-to-get list is empty while its uses are
  // still counted.
  world.s.sheetTab = 0;
  world.Fill();
  EXPECT_FALSE(sheet.showingRelated);
  EXPECT_TRUE(sheet.rows.empty());
  EXPECT_EQ(sheet.relatedCount, 2) << "the related list's count stays for the switch";
}

// With 30 rows and 7 fitting, the first row is held between 0 and 23. From there up to twelve rows
// are made: twelve from row 5, but only the 7 that remain from row 23. The sources are items 900
// to 929 in order, so the first link shows which row the page starts on.
TEST_F(SheetFill, PagingAgainstTheRowsThatFit) {
  world.s.wikiHistory = {800};
  world.s.buttons.sheetVisibleRows = 7;
  struct Case {
    int32_t first, want;
  };
  for (const Case& k : {Case{30, 23}, Case{40, 23}, Case{-3, 0}, Case{5, 5}}) {
    // Set anew for each case, because the fill writes the corrected value back into the same view.
    world.s.view.sheet.firstRow = k.first;
    const auto& sheet = world.Fill();
    EXPECT_EQ(sheet.rowCount, 30);
    EXPECT_EQ(sheet.firstRow, k.want) << k.first;
    EXPECT_EQ(sheet.rows.size(), k.want == 23 ? 7u : 12u) << k.first;
    EXPECT_EQ(sheet.rows.front().linkItem, 900u + uint32_t(k.want));
  }
  world.s.buttons.sheetVisibleRows = 0;  // never below one row
  world.s.view.sheet.firstRow = 40;
  // No fitting rows count as one, so the last allowed first row is 30 - 1 = 29.
  EXPECT_EQ(world.Fill().firstRow, 29);
}

}  // namespace wiki_sheet_fill_test
