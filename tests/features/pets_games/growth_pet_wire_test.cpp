// The growth pets' requests through the real network client at the scripted
// game server: each press's slash commands arrive in the order sent, past
// the client's pacing of chat commands; a question answered after its item
// moved sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/question_box.h"
#include "features/pets_games/growth_pet.h"
#include "tests/app/hud/window_wire.h"

namespace growth_pet_wire_test {

constexpr int64_t kNow = 1'700'000'000, kDay = 86400;
constexpr uint32_t kPet = 55701, kEgg = 55401, kBread = 30001;

class GrowthPetWire : public r6test::WindowWire {
 protected:
  void SetUp() override {
    WindowWire::SetUp();
    Create(720);
    hud.uiScale = 1;
    tables.itemTableLooked = true;
    for (const uint32_t vnum : {kPet, kEgg, kBread, r6app::kPetNameScroll}) {
      tables.itemTable.items[vnum].icon = "icon";
      tables.itemTable.items[vnum].size = 1;
    }
    s.systemMode = 2;
    in.petCell = 10;
    in.serverNow = kNow;
    in.question = &question;
    snapshot.inGame = true;
    snapshot.gold = 1000000;
    Put(1, kBread);
    Put(2, kBread);
    Put(7, kEgg);
    Put(12, r6app::kPetNameScroll);
    r6net::InventoryItem& pet = Put(10, kPet);
    // Heroic, a day old, two cells open, skill 10 at level 19 in cell 0.
    pet.sockets = {int32_t(kNow + kDay), 100, 0, 0, int32_t(kNow - kDay), int32_t(2 * kDay),
                   3 | (2 << 9), 0};
    pet.attrType[3] = 10;
    pet.attrValue[3] = 19;
  }
  r6net::InventoryItem& Put(int32_t cell, uint32_t vnum) {
    r6net::InventoryItem& i = snapshot.inventory[cell];
    i = {};
    i.vnum = vnum;
    i.count = 1;
    return i;
  }
  void Draw() {
    r6app::RefillPetOfficial(s, Wired(), in, true, now);
    r6app::DrawPetOfficial(hud, 2, shaders, 1280, 720, s.view, s.buttons);
  }
  void Press(const r6m::Box& box) { r6app::PressPetOfficial(s, Wired(), in, box, now); }
  void Yes() { r6m::PressQuestion(question, Wired(), question.buttons.yes); }

  r6app::PetOfficialState s;
  r6app::PetOfficialInputs in;
  r6m::QuestionBox question;
};

TEST_F(GrowthPetWire, RequestsInOrderPastThePacing) {
  // Evolving: the cells fed, then the word that evolves.
  s.mainOpen = true;
  s.subWindow = 1;
  ASSERT_TRUE(r6app::PetOfficialTake(s, Wired(), in, 1));
  ASSERT_TRUE(r6app::PetOfficialTake(s, Wired(), in, 2));
  Draw();
  Press(s.buttons.subAction);
  Press(s.buttons.determine);
  EndCase();
  // Hatching under a name, after yes.
  s.subWindow = -1;
  ASSERT_TRUE(r6app::PetOfficialTake(s, Wired(), in, 7));
  s.nameText = U"Lobo";
  Draw();
  Press(s.buttons.nameOk);
  Yes();
  EndCase();
  // Renaming; the scroll moves before yes: nothing goes out.
  s.nameOpen = false;
  ASSERT_TRUE(r6app::PetOfficialTake(s, Wired(), in, 12));
  s.nameText = U"ñandú";
  Draw();
  Press(s.buttons.nameOk);
  snapshot.inventory[13] = snapshot.inventory[12];
  snapshot.inventory.erase(12);
  Yes();
  EndCase();
  // Training the skill of cell 0, after yes.
  s.nameOpen = false;
  Draw();
  Press(s.buttons.skills[0]);
  Yes();
  EndCase();
  const std::vector<r6test::WireLines> cases = r6test::WireCases(
      *game, 4, [](const r6test::ClientPacket&) { return std::string(); }, true);
  EXPECT_EQ(cases[0], (r6test::WireLines{"chat /petg_feed 1 1 2", "chat /petg_evolve",
                                         "chat /petg_determine"}));
  EXPECT_EQ(cases[1], r6test::WireLines{"chat /petg_hatch 7 4c6f626f"});
  EXPECT_EQ(cases[2], r6test::WireLines{});
  EXPECT_EQ(cases[3], r6test::WireLines{"chat /petg_train 0"});
}

}  // namespace growth_pet_wire_test
