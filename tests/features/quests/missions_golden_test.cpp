// The mission book's two looks rendered by llvmpipe over art drawn with
// Pillow (tests/features/quests/missions_art.py), compared with reviewed
// images (golden/): no missions, one, and four in the states running,
// reward to collect, collected and time over.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/quests/missions.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/tables/game_tables.h"

namespace missions_golden_test {

class MissionsGolden : public r6test::GoldenTest {
 protected:
  MissionsGolden() {
    width = 700;
    height = 420;
  }
  // The Pillow art and the kit's own pieces, with the classic boards.
  void Art() {
    AddPythonArt(std::string(R6M_TEST_SOURCE_DIR) + "/missions_art.py");
    r6test::AddClassicArt(files);
    r6test::AddKitArt(files);
  }

  // `count` missions (0 to 4) refilled into the view as the frame does.
  r6app::MissionsView View(size_t count) {
    r6m::GameTables tables;
    tables.itemTableLooked = true;
    tables.itemTable.items[50001].icon = "icon/book";
    tables.itemTable.items[27001].icon = "icon/item/27001";
    tables.itemTable.items[27002].icon = "icon/item/27002";
    r6m::WindowContext c;
    c.tables = &tables;
    c.now = 1000;
    r6app::MissionsWindow m;
    m.view.open = true;
    const char* const tokens[] = {
        "11#50001#0#101#5#3#10#90061#x##1000000#3000000#15000#15000#0#2#27001#1#27002#5",
        "12#50001#1#0#3#40#40#60#x#14:05:09-03/00/2024#2500000#2500000#0#0#0#1#27002#12",
        "13#50001#2#0#5#1#1#60#x#9:30:00-21/11/2024#0#0#500#1500#1#1#27001#3",
        "14#50002#0#101#5#7#50#-5#x##1500#1500#0#0#0#0",
    };
    for (size_t k = 0; k < count; ++k) {
      std::istringstream in(tokens[k]);
      r6app::MissionCommand(m, c, "UpdateMissionInfo", in);
    }
    r6app::MissionsInputs in;
    in.itemName = [](uint32_t vnum) {
      return vnum == 50001 ? std::u32string(U"Libro de caza del bosque viejo") : std::u32string();
    };
    in.mobName = [](uint32_t race) { return race == 101 ? std::u32string(U"Lobo") : std::u32string(); };
    in.mobWhere = [](uint32_t race) { return race == 101 ? std::u32string(U"Valle") : std::u32string(); };
    r6app::UpdateMissions(m, c, in, c.now);
    return m.view;
  }
};

TEST_F(MissionsGolden, BothLooksEmptyOneAndFour) {
  Art();
  Create();
  for (bool art : {true, false}) {
    for (size_t count : {0u, 1u, 4u}) {
      const std::string name =
          std::string("missions_") + (art ? "art_" : "kit_") + std::to_string(count);
      SCOPED_TRACE(name);
      r6m::gDesktopPoint = art ? 1 : 0;
      hud.uiScale = 1;
      r6app::MissionsButtons b;
      r6app::DrawMissions(hud, 0, shaders, width, height, View(count), b, 1000);
      EXPECT_GT(b.window.w, 0);
      Compare(name, Render());
    }
  }
}

}  // namespace missions_golden_test
