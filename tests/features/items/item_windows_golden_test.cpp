// The storage, trade and refine windows over generated classic art, drawn by
// OpenGL on a headless context (Mesa llvmpipe) and compared with a reviewed
// image: the storage's page with a tall item and a stack, its page tabs and
// buttons; both sides of a trade with money and one side accepted; a refine
// offer with its materials, chance and cost; the switchbot with a running
// slot, a finished one and the selected item's lines, and its bonus chooser.
// The dragon-soul window with stones on its deck and page, and the sash
// window in combine mode, over art that PIL draws.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/hud/window_context.h"
#include "features/items/dragon_soul.h"
#include "features/items/exchange.h"
#include "features/items/items_state.h"
#include "features/items/refine.h"
#include "features/items/safebox.h"
#include "features/items/sash.h"
#include "features/items/switchbot.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/widget_art.h"

namespace {

// A test fills files with generated pictures, calls Create(), sets the view structs by hand,
// draws, and compares Render() with the named image. Both helpers add pictures to files and lines
// to ui/pc/sprites.txt, so they are called before Create().
class ItemWindowsGolden : public r6test::GoldenTest {
 protected:
  ItemWindowsGolden() {
    width = 720;
    height = 480;
  }
  // Adds one framed picture for each sprite and its line to the sheet, for example
  // public/slot_base items/0.png 0 0 32 32 32 32. Lines already in the sheet stay. The file
  // numbers start at 0 on every call, so a second call would replace the pictures of the first:
  // one call lists all the sprites a test adds this way.
  void Sprites(std::initializer_list<std::tuple<const char*, int, int, uint32_t>> sprites) {
    std::string sheet(files["ui/pc/sprites.txt"].begin(), files["ui/pc/sprites.txt"].end());
    int n = 0;
    for (const auto& [name, w, h, colour] : sprites) {
      const std::string file = "items/" + std::to_string(n++) + ".png";
      files["ui/" + file] = r6test::Framed(w, h, 2, 0xF0E0B0FF, colour).Png();
      sheet += std::string(name) + " " + file + " 0 0 " + std::to_string(w) + " " +
               std::to_string(h) + " " + std::to_string(w) + " " + std::to_string(h) + "\n";
    }
    files["ui/pc/sprites.txt"] = r6test::Bytes(sheet.begin(), sheet.end());
  }
  // Sprites drawn by PIL, each NAME:WxH:RRGGBB; false when PIL is missing.
  bool PilSprites(const std::vector<std::string>& specs) {
    // The script hands its pictures back as hex text on standard output. Exit code 77 is taken as
    // a skip; another nonzero code fails the test, but reading goes on.
    const r6test::ProcessResult art = r6test::RunPython(
        std::string(R6M_TEST_SOURCE_DIR) + "/window_art.py", specs);
    if (art.exitCode == 77) return false;
    EXPECT_EQ(art.exitCode, 0);
    std::string sheet(files["ui/pc/sprites.txt"].begin(), files["ui/pc/sprites.txt"].end());
    std::istringstream lines(art.out);
    std::string name, hex;
    // Each line names its sprite and size, then the picture.
    for (int n = 0; lines >> name >> hex; ++n) {
      r6test::Bytes png;
      // Two hex digits make a byte, so 89 becomes 137; the bound i + 1 leaves out an odd last
      // digit.
      for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        png.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
      }
      // A name such as dragonsoul/deck1_1:40x20 is split at the colon, then the size at its x. The
      // size is taken first because name is cut short in the next step.
      const size_t x = name.find(':');
      const std::string size = name.substr(x + 1);
      name = name.substr(0, x);
      const std::string w = size.substr(0, size.find('x')), h = size.substr(size.find('x') + 1);
      // Icons stand as files of their own, such as icons/stone.png, and get no line in the sheet.
      // n still counts them, which only leaves gaps in the numbers of the pil files.
      if (name.rfind("icons/", 0) == 0) {
        files[name + ".png"] = png;
        continue;
      }
      const std::string file = "pil/" + std::to_string(n) + ".png";
      files["ui/" + file] = png;
      sheet += name + " " + file + " 0 0 " + w + " " + h + " " + w + " " + h + "\n";
    }
    files["ui/pc/sprites.txt"] = r6test::Bytes(sheet.begin(), sheet.end());
    return true;
  }
  r6app::ItemsState items;
};

TEST_F(ItemWindowsGolden, StorageTradeAndRefine) {
  r6test::AddClassicArt(files);
  Sprites({{"public/slot_base", 32, 32, 0x303030FF},
           {"game/windows/tab_button_middle_01", 52, 21, 0x604020FF},
           {"game/windows/tab_button_middle_03", 52, 21, 0xC08030FF},
           {"public/large_button_01", 88, 21, 0x506080FF},
           {"public/small_button_01", 43, 21, 0x508060FF},
           {"public/middle_button_01", 61, 21, 0x605080FF},
           {"public/parameter_slot_02", 61, 18, 0x202830FF},
           {"game/windows/middlebar", 4, 100, 0x806040FF},
           {"game/windows/accept_button_off", 61, 21, 0x404040FF},
           {"game/windows/accept_button_on", 61, 21, 0x40C040FF}});
  // An icon has 32 pixels for each cell of its height: the sword's 64 go with the height of 2 in
  // its cells below.
  for (const auto& [icon, colour, h] : {std::tuple{"sword", 0xD040B0FFu, 64},
                                        std::tuple{"potion", 0x40E0D0FFu, 32},
                                        std::tuple{"ore", 0xA0A0A0FFu, 32}}) {
    files[std::string("icons/") + icon + ".png"] = r6test::Framed(32, h, 2, 0xFFFFFFFF, colour).Png();
  }
  Create();
  // Both scales are fixed at 1 so that the image does not hang on a value from elsewhere;
  // gDesktopPoint is a global, and each test sets it for itself.
  hud.uiScale = 1;
  r6m::gDesktopPoint = 1;

  r6app::SafeboxView& chest = items.safebox.storage.view;
  chest.open = true;
  chest.x = 4;
  chest.y = 4;
  chest.pages = 3;
  chest.page = 1;
  chest.present[0] = chest.present[7] = true;
  chest.cells[0] = {"sword", 2, 1, false, false, false};
  chest.cells[7] = {"potion", 1, 25, false, false, false};
  // The selection counts across pages of 45 cells, with pages counted from 0: 45 + 7 is 52, cell 7
  // of the second page, the stack of 25. The cells array is indexed within the page shown.
  chest.selected = 45 + 7;

  r6app::ExchangeView& trade = items.exchange.view;
  trade.open = true;
  trade.x = 200;
  trade.y = 306;
  trade.title = U"Comercio con Brun";
  trade.mine.present[0] = trade.theirs.present[5] = true;
  trade.mine.slots[0] = {"sword", 2, 1, false, false, false};
  trade.theirs.slots[5] = {"ore", 1, 12, false, false, false};
  trade.mine.money = U"1.500";
  trade.theirs.money = U"0";
  // Only their side has accepted, so one image shows both states of the accept button.
  trade.theirs.accepted = true;

  r6app::RefineView& refine = items.refine.view;
  refine.open = true;
  refine.icon = "sword";
  refine.height = 2;
  refine.materials = {{"ore", U"Mineral x 02", 1}, {"potion", U"Poción x 10", 1}};
  refine.chanceText = U"Probabilidad: 60%";
  refine.costText = U"Coste: 50.000 Yang";

  r6m::WindowContext c;
  c.hud = &hud;
  c.shaders = &shaders;
  c.width = c.windowWidth = float(width);
  c.height = c.windowHeight = float(height);
  r6app::DrawSafebox(items.safebox, c);
  r6app::DrawExchange(items.exchange, items.inventory.view, items.inventory.look, c);
  r6app::DrawRefine(items.refine, c, false);
  // Drawing also fills in the button boxes. A box without width means the button was not laid out,
  // which is told here before the images are compared. Tab 2 is the last of the chest's 3 pages.
  ASSERT_GT(items.safebox.storage.buttons.pageTabs[2].w, 0);
  ASSERT_GT(items.exchange.buttons.accept.w, 0);
  ASSERT_GT(items.refine.buttons.ok.w, 0);
  Compare("item_windows_classic", Render());
}

TEST_F(ItemWindowsGolden, DragonSoulAndSash) {
  r6test::AddClassicArt(files);
  const bool drawn = PilSprites({
      "dragonsoul/dragon_soul_bg:287x525:30405A", "dragonsoul/deck1_1:40x20:605040",
      "dragonsoul/deck1_3:40x20:D0A040", "dragonsoul/deck2_1:40x20:605040",
      "dragonsoul/deck2_3:40x20:D0A040", "dragonsoul/tap01:244x31:405070",
      "dragonsoul/s_button01:41x18:504030", "dragonsoul/s_button03:41x18:C08030",
      "dragonsoul/m_button01:61x21:405040", "dragonsoul/m_button03:61x21:40A050",
      "acce/acce_combine:197x190:503048", "public/middle_button_01:61x21:605080",
      "icons/stone:32x32:E04060", "icons/sash:32x32:40C0E0", "icons/coat:32x32:E0C040"});
  // GTEST_SKIP returns from the function it stands in, so it has to be here and not in PilSprites,
  // which only reports.
  if (!drawn) GTEST_SKIP() << "python3-pil is missing";
  Create();
  hud.uiScale = 1;
  r6m::gDesktopPoint = 1;
  hud.gameStrings = {{"DRAGONSOUL_TITLE", U"Alquimia"}, {"DRAGONSOUL_TAP_TITLE_1", U"Cielo"},
                     {"DRAGONSOUL_PAGE_BUTTON_1", U"Brut"}, {"DRAGONSOUL_PAGE_BUTTON_2", U"Pul"},
                     {"DRAGONSOUL_PAGE_BUTTON_3", U"Rara"}, {"DRAGONSOUL_PAGE_BUTTON_4", U"Anti"},
                     {"DRAGONSOUL_PAGE_BUTTON_5", U"Leg"}, {"DRAGONSOUL_ACTIVATE", U"Activar"},
                     {"SHOP_TITLE", U"Tienda"}, {"SASH_COMBINE", U"Combinar"},
                     {"SASH_MAIN", U"Principal"}, {"SASH_SERVE", U"Material"},
                     {"SASH_RESULT", U"Resultado"}, {"OK", U"Aceptar"}, {"CANCEL", U"Cancelar"}};

  r6app::DragonSoulView& soul = items.dragonSoul.view;
  soul.open = true;
  soul.x = 8;
  soul.y = 8;
  soul.active = true;
  soul.gradePage = 2;
  // Deck slots 1, 3 and 4 stay empty, so the image has filled and empty slots together. Slot 5 is
  // also marked expired below, beside two stones that are not.
  for (const size_t k : {0u, 2u, 5u}) {
    soul.deckPresent[k] = true;
    soul.deckCells[k] = {"stone", 1, 1, false, false, false};
  }
  soul.deckExpired[5] = true;
  for (const size_t j : {0u, 1u, 9u, 18u, 31u}) {
    soul.pagePresent[j] = true;
    soul.pageCells[j] = {"stone", 1, j == 9 ? 3 : 1, false, false, false};
  }
  // Cell 9 is the one with 3 stones, so the selection and the count fall on the same cell.
  soul.selectedPage = 9;

  r6app::SashView& sash = items.sash.view;
  sash.open = true;
  sash.combine = true;
  // At x 400 the window clears the dragon-soul background, which runs from 8 to 8 + 287 = 295.
  sash.x = 400;
  sash.y = 40;
  sash.filled = {true, true, true};
  sash.slots[0] = {"sash", 1, 1, false, false, false};
  sash.slots[1] = {"coat", 1, 1, false, false, false};
  sash.slots[2] = {"sash", 1, 1, false, false, false};
  sash.cost = U"Coste: 500.000";

  r6m::WindowContext c;
  c.hud = &hud;
  c.shaders = &shaders;
  c.width = c.windowWidth = float(width);
  c.height = c.windowHeight = float(height);
  r6app::DrawDragonSoul(items.dragonSoul, items.inventory.look, c, 0, 0);
  r6app::DrawSash(items.sash, items.inventory.look, c, 0);
  ASSERT_GT(items.dragonSoul.buttons.activate.w, 0);
  ASSERT_GT(items.sash.buttons.ok.w, 0);
  Compare("dragon_soul_and_sash_classic", Render());
}

// The switchbot over the same art: slot 1 selected with a tall item, slot 2
// running, slot 3 finished, two wanted rows, start enabled; then the bonus
// chooser over it on its first of two pages.
TEST_F(ItemWindowsGolden, Switchbot) {
  r6test::AddClassicArt(files);
  Sprites({{"public/slot_base", 32, 32, 0x303030FF},
           {"public/large_button_01", 88, 21, 0x506080FF},
           {"public/large_button_03", 88, 21, 0x404040FF}});
  // 64 and 96 pixels match the two and three cells of height given in the entries.
  for (const auto& [icon, colour, h] : {std::tuple{"sword", 0xD040B0FFu, 64},
                                        std::tuple{"armour", 0x40A0E0FFu, 96}}) {
    files[std::string("icons/") + icon + ".png"] = r6test::Framed(32, h, 2, 0xFFFFFFFF, colour).Png();
  }
  Create();
  hud.uiScale = 1;
  r6m::gDesktopPoint = 1;

  r6app::SwitchbotView v;
  v.open = true;
  v.selectedSlot = 0;
  // The flags are present, running and finished, in that order; slots count from 0, so the
  // selected slot 0 is this first entry.
  v.entries[0] = {true, false, false, {"sword", 2, 1, false, false, false}};
  v.entries[1] = {true, true, false, {"armour", 3, 1, false, false, false}};
  v.entries[2] = {true, false, true, {"sword", 2, 1, false, false, false}};
  v.itemName = U"Espada +9";
  v.lines = {{U"Ataque +12%", r6app::kSwitchLit}, {U"Crítico +5%", r6app::kSwitchPlain}};
  v.rows[0] = {U"Ataque +10%", U"10"};
  v.rows[1] = {U"Crítico +10%", U"10"};
  v.canStart = true;
  v.countText = U"Objeto de cambio: 14";
  v.hint = U"Toca 2 veces para sacarlo";
  r6app::SwitchbotButtons b;
  r6app::DrawSwitchbot(hud, 0, shaders, float(width), float(height), v, b);
  ASSERT_GT(b.start.w, 0);
  ASSERT_GT(b.close.w, 0);
  Compare("switchbot_classic", Render());

  // v and b are used again: the window's contents stay, and b must now also report the chooser's
  // boxes.
  v.bonusChooser = 2;
  v.pages = 2;
  // Bonus A to Bonus T, 20 names for the page shown. The number of pages is set apart from them,
  // so the second page needs no choices of its own.
  for (int k = 0; k < 20; ++k) v.choices.push_back(U"Bonus " + std::u32string(1, U'A' + char32_t(k)));
  r6app::DrawSwitchbot(hud, 0, shaders, float(width), float(height), v, b);
  ASSERT_EQ(b.choices.size(), 20u);
  ASSERT_GT(b.next.w, 0);
  Compare("switchbot_chooser", Render());
}

}  // namespace
