// The action buttons around the attack button: what each code asks of the
// server (through the real network client to a scripted game server, where
// the bytes show it), the windows' state it changes, the notices and sounds.
#include "app/world/mobile_buttons.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/hud/quick_slots.h"
#include "app/world/world_frame.h"
#include "tests/app/hud/window_rig.h"
#include "tests/app/world/wire_cases.h"
#include "tests/net/client/client_rig.h"

namespace {

// A swing playing `skill` at `target`, its use sent or not.
r6app::SkillSwing Swing(uint32_t skill, uint32_t target, bool sent) {
  r6app::SkillSwing swing;
  swing.swinging = true;
  swing.swingSkill = skill;
  swing.swingTarget = target;
  swing.useSent = sent;
  return swing;
}

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using r6test::WireLe32;

// Press runs one button code against the state held here, and the tests then read the windows'
// flags, w, the sounds and what was sent. Derived fixtures change only Wired to send the same
// presses elsewhere.
class MobileButtons : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    player.vid = 500;
    player.type = 6;
    player.name = "Alda";
    snapshot.mainVid = 500;
    // The snapshot gets a copy. Tests that later change player.mount or player.name change only
    // the entity handed to the button code, not this entry.
    snapshot.entities.push_back(player);
    w.playerX = 10000;
    w.playerY = 20000;
    // Every sound plays its file name, so the test hears which one it was.
    settings.options.sound = 1;
    tables.interfaceSounds.load = [](const std::string& path) {
      return Bytes(path.begin(), path.end());
    };
    tables.interfaceSounds.decode = [](const Bytes& b) {
      return std::make_shared<const std::vector<int16_t>>(b.begin(), b.end());
    };
    // Load and decode carry the path through as samples, one per character, and this turns them
    // back into text. "ui/sounds/click.mp3" has 19 characters: skipping 10 and taking 19 - 14 = 5
    // leaves "click".
    tables.interfaceSounds.play = [this](const r6m::SoundSamples& s, float) {
      const std::string path(s->begin(), s->end());
      sounds.push_back(path.substr(10, path.size() - 14));  // "ui/sounds/" name ".mp3"
    };
    tables.gameStrings.table["GAME_CANNOT_PICK_ITEM"] = "No puedes recoger eso.";
  }

  // Virtual so that Press, written once here, picks up the context of the fixture that runs it.
  virtual r6m::WindowContext Wired() { return Context(); }
  // The button code writes through this to the fixture's own members: a press can open the bag, or
  // set selectedCell and pickedSkill back to -1.
  r6app::MobileWindows Windows() {
    return {inventoryOpen, selectedCell, character.open, character.skills,
            character.supportSkills, pickedSkill, autoHunt};
  }
  void Press(unsigned long code) {
    r6app::PressMobileButton(w, Windows(), Wired(), code, player, now);
  }
  // A ground item `d` units east of the player.
  void Ground(uint32_t vid, float d, const std::string& owner = "") {
    r6net::GroundItem item;
    item.vid = vid;
    item.x = w.playerX + d;
    item.y = w.playerY;
    item.ownerName = owner;
    snapshot.groundItems.push_back(item);
  }
  void Bag(int32_t cell, uint32_t vnum) { snapshot.inventory[cell].vnum = vnum; }
  // An NPC `d` units north of the player.
  void Npc(const std::string& name, float d, uint8_t type = 1, bool dead = false) {
    r6net::Entity e;
    // The number grows with the list, so entities of one test differ; with only the player present
    // the first is 601.
    e.vid = uint32_t(600 + snapshot.entities.size());
    e.type = type;
    e.name = name;
    e.dead = dead;
    e.position = {w.playerX, w.playerY + d, 0};
    snapshot.entities.push_back(e);
  }
  r6app::WorldFrame w;
  r6net::Entity player;
  bool inventoryOpen = false;
  // An inventory cell, -1 for none. Cells from 90 on hold worn items and do not count as a pick
  // from the bag.
  int32_t selectedCell = -1;
  // The character window's open flag and the skill numbers of its rows and
  // support cells.
  struct {
    bool open = false;
    // Skill numbers by row, where 0 marks an empty row.
    std::vector<uint32_t> skills, supportSkills;
  } character;
  // An index, not a skill number: below 100 it points into character.skills, from 100 on into
  // supportSkills, so 101 is supportSkills[1]. -1 means nothing is picked.
  int32_t pickedSkill = -1;
  Lines sounds;
};

// The same buttons with a network client in the game: each case's packets
// are told apart by a marker line sent after it.
class MobileButtonsWire : public r6test::WireFixture<MobileButtons> {
 protected:
  r6m::WindowContext Wired() override {
    r6m::WindowContext c = WireFixture::Wired();
    // Text commands go out through the client as well, so they reach the server in order with the
    // packets and fall into the right case.
    c.send = [this](const std::string& line) { net->client.Chat(line, 0); };
    return c;
  }
  // What the server got, case by case, once `cases` markers arrived: each
  // packet of interest as a short line.
  std::vector<Lines> Cases(size_t cases) {
    // Packets arrive after the press has returned, so this is called once, after the last case has
    // been ended, and tests compare the results in a loop of their own.
    return r6test::WireCases(*game, cases, &Line, true);
  }
  // Byte 0 is the header and the fields start at 1. Each size check covers the last byte read in
  // its branch, such as byte 11 for a move. Packets not named here give an empty line.
  static std::string Line(const r6test::ClientPacket& p) {
    const Bytes& b = p.bytes;
    // Taking auto lets single bytes through too: std::to_string prints them as numbers, not as
    // characters.
    const auto n = [](auto v) { return std::to_string(v); };
    if (p.name == "HEADER_CG_MOVE" && b.size() >= 12) {
      const int32_t x = int32_t(WireLe32(b, 4)), y = int32_t(WireLe32(b, 8));
      return "move " + n(b[1]) + " " + n(x) + " " + n(y);
    }
    if (p.name == "HEADER_CG_ITEM_PICKUP" && b.size() >= 5) return "pick " + n(WireLe32(b, 1));
    // The cell is two bytes, low byte first: 44 and 1 would give 44 + 256 = 300.
    if (p.name == "HEADER_CG_ITEM_USE" && b.size() >= 4) return "use " + n(b[2] | b[3] << 8);
    if (p.name == "HEADER_CG_QUICKSLOT_ADD" && b.size() >= 4) {
      return "quick " + n(b[1]) + " " + n(b[2]) + " " + n(b[3]);
    }
    if (p.name == "HEADER_CG_USE_SKILL" && b.size() >= 9) {
      return "skill " + n(WireLe32(b, 1)) + " " + n(WireLe32(b, 5));
    }
    return {};
  }

};

// The rows close in on the limits: 279 is picked from where the player stands, 281 sets a walking
// goal and 1501 is ignored. Another's item is refused at 200 but passed over at 300, and the
// refusal stays away when an own item can be walked to.
TEST_F(MobileButtonsWire, PickUpTakesWhatLiesNearAndWalksToWhatLiesFar) {
  struct Item {
    uint32_t vid;
    float d;
    const char* owner;
  };
  struct Row {
    const char* label;
    std::vector<Item> items;
    bool moving;
    Lines sent;
    // The item left in w.pickupVid as the walking goal, 0 for none.
    uint32_t walkTo;
    bool refused;  // the refusal bubble over the player
  } rows[] = {
      {"own item at 279: picked at once", {{11, 279, "Alda"}}, false, {"pick 11"}, 0, false},
      {"own item at 281: walked to", {{12, 281, "Alda"}}, false, {}, 12, false},
      {"own item at 1501: out of sight", {{13, 1501, "Alda"}}, false, {}, 0, false},
      {"two items: the nearer first",
       {{14, 200, ""}, {15, 100, ""}}, false, {"pick 15", "pick 14"}, 0, false},
      {"moving: the position goes first",
       {{16, 200, ""}, {17, 100, ""}},
       true,
       {"move 1 10000 20000", "pick 17", "move 1 10000 20000", "pick 16"},
       0,
       false},
      {"a party member's item", {{18, 150, "Berin"}}, false, {"pick 18"}, 0, false},
      {"a stranger's item at 200: refused", {{19, 200, "Corvo"}}, false, {}, 0, true},
      {"a stranger's item at 300: nothing", {{20, 300, "Corvo"}}, false, {}, 0, false},
      {"a stranger's near, an own one far",
       {{21, 100, "Corvo"}, {22, 600, "Alda"}}, false, {}, 22, false},
      {"nothing at all", {}, false, {}, 0, false},
  };
  // The party stays for all rows. Berin is in it and Corvo is not, which is the whole difference
  // between their items at 150 and 200.
  snapshot.party.push_back({});
  snapshot.party.back().name = "Berin";
  for (const Row& row : rows) {
    snapshot.groundItems.clear();
    for (const Item& item : row.items) Ground(item.vid, item.d, item.owner);
    w.moving = row.moving;
    // Each row needs these cleared, or a goal, report time or bubble left by the row before would
    // pass for its own result.
    w.pickupVid = 0;
    w.lastReport = 0;
    w.bubbles.clear();
    sounds.clear();
    Press(2);
    // The marker must follow the press directly; packets sent after it would be counted in the
    // next row.
    EndCase();
    SCOPED_TRACE(row.label);
    EXPECT_EQ(w.pickupVid, row.walkTo);
    EXPECT_EQ(sounds, Lines{"click"});
    // The time is set only when a position report went out, which takes both a moving player and
    // something to pick.
    EXPECT_EQ(w.lastReport, row.moving && !row.sent.empty() ? now : 0);
    if (row.refused) {
      ASSERT_EQ(w.bubbles.count(500), 1u);
      EXPECT_EQ(w.bubbles[500].text, U"No puedes recoger eso.");
      EXPECT_EQ(w.bubbles[500].colour, 0xFFFFFFu);
      EXPECT_EQ(w.bubbles[500].time, now);
    } else {
      EXPECT_TRUE(w.bubbles.empty());
    }
  }
  const auto cases = Cases(std::size(rows));
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i], rows[i].sent) << rows[i].label;
  }
  EXPECT_TRUE(Sent().empty());
}

// The order of choice is 50053, 50052, 50051, each by its lowest cell, then a mount costume, then
// "/ride". A horse that is out or a mount already worn skips the calling and goes straight to
// "/ride".
TEST_F(MobileButtonsWire, RideCallsTheBestHorseThenACostumeElseRides) {
  tables.itemTable.items[41001].type = "ITEM_COSTUME";
  tables.itemTable.items[41001].subtype = "COSTUME_MOUNT";
  tables.itemTable.items[41002].type = "ITEM_COSTUME";
  // A costume of another kind, so that the type alone cannot make an item count as a mount.
  tables.itemTable.items[41002].subtype = "COSTUME_BODY";
  struct Row {
    const char* label;
    std::vector<std::pair<int32_t, uint32_t>> bag;  // cell, item
    bool horseOut;
    Lines sent;
    // Seconds added to now for the time by which the called mount is awaited; 0 means that nothing
    // was called.
    double horseWait, costumeWait;
  } rows[] = {
      {"50053 in a later cell wins over 50051",
       {{3, 50051}, {40, 50053}, {7, 50052}}, false, {"use 40"}, 5, 0},
      {"50052 before 50051", {{3, 50051}, {9, 50052}}, false, {"use 9"}, 5, 0},
      {"the lowest cell of one kind", {{30, 50051}, {4, 50051}}, false, {"use 4"}, 5, 0},
      {"no horse: the mount costume", {{2, 41002}, {6, 41001}}, false, {"use 6"}, 0, 5},
      {"nothing to call: rides", {{2, 41002}}, false, {"chat /ride"}, 0, 0},
      {"a summon item past the bag counts not", {{95, 50053}}, false, {"chat /ride"}, 0, 0},
      {"the horse is out: rides", {{3, 50053}}, true, {"chat /ride"}, 0, 0},
      {"a worn mount: rides", {{3, 50053}, {90 + 21, 41001}}, false, {"chat /ride"}, 0, 0},
  };
  for (const Row& row : rows) {
    snapshot.inventory.clear();
    for (const auto& [cell, vnum] : row.bag) Bag(cell, vnum);
    // Drops the horse of an earlier row and keeps the player, who is the first entity.
    snapshot.entities.resize(1);
    if (row.horseOut) Npc("Alda's horse", 300);
    w.remount = {};
    sounds.clear();
    Press(3);
    EndCase();
    SCOPED_TRACE(row.label);
    EXPECT_EQ(w.remount.rideHorseUntil, row.horseWait ? now + row.horseWait : 0);
    EXPECT_EQ(w.remount.rideCostumeUntil, row.costumeWait ? now + row.costumeWait : 0);
    EXPECT_FALSE(w.remount.rideAfterSkill);
    EXPECT_EQ(sounds, Lines{"click"});
  }
  const auto cases = Cases(std::size(rows));
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i], rows[i].sent) << rows[i].label;
  }
}

TEST_F(MobileButtonsWire, RidingGetsOffAndASkillThatPlaysPutsTheRideOff) {
  // On the mount: a stop report, a hold of 1.5 s, "/ride", and no remount left.
  player.mount = 20001;
  w.playerRotation = 90;
  // Everything is set beforehand, so the zeros below show that getting off clears a pending ride
  // and does not merely leave it alone.
  w.remount = {now + 4, now + 4, true, now + 2};
  Press(3);
  EndCase();
  EXPECT_EQ(w.correctionUntil, now + 1.5);
  EXPECT_FALSE(w.remount.rideAfterSkill);
  EXPECT_EQ(w.remount.rideAfterSkillUntil, 0);
  EXPECT_EQ(w.remount.rideHorseUntil, 0);
  EXPECT_EQ(w.remount.rideCostumeUntil, 0);

  // On foot with the horse out while a skill plays: only the notice.
  player.mount = 0;
  w.correctionUntil = 0;
  // The bare player name counts as the own horse. With it out, this press would send "/ride" at
  // once if no skill were playing.
  Npc("Alda", 100);
  // The use is still unsent, so the ride has to wait: the request is remembered until now + 3 and
  // nothing goes to the server.
  w.swing = Swing(35, 900, false);
  Press(3);
  EndCase();
  EXPECT_TRUE(w.remount.rideAfterSkill);
  EXPECT_EQ(w.remount.rideAfterSkillUntil, now + 3);
  ASSERT_EQ(chatLog.lines.size(), 1u);
  EXPECT_EQ(chatLog.lines[0].second.text, U"Montarás al terminar la habilidad.");
  EXPECT_EQ(chatLog.lines[0].second.colour, 0xFFC8C8u);

  // A plain swing prepares no skill: the request is dropped and the ride sent.
  w.swing = Swing(0, 900, false);
  Press(3);
  EndCase();
  EXPECT_FALSE(w.remount.rideAfterSkill);
  EXPECT_EQ(w.correctionUntil, 0);

  const auto cases = Cases(3);
  // The stop report has to come before "/ride". The third case has no such report, since the
  // player is on foot there.
  EXPECT_EQ(cases[0], (Lines{"move 0 10000 20000", "chat /ride"}));
  EXPECT_EQ(cases[1], Lines{});
  EXPECT_EQ(cases[2], Lines{"chat /ride"});
  // The third press rode at once and so added no second notice.
  EXPECT_EQ(chatLog.lines.size(), 1u);
}

// A pick in an open window wins over using the slot, and the bag's pick wins over the character
// window's: the first row has both and leaves the skill picked. A pick that cannot be assigned
// still plays "drop" and is cleared, and the slot's old content is not used.
TEST_F(MobileButtonsWire, QuickUseAssignsWhatIsPickedElseUsesTheSlot) {
  player.race = 5;  // race 1 of the slot table
  snapshot.skillGroup = 2;
  // Levels are indexed by skill number, so the list must reach past 122, the highest number used
  // here.
  snapshot.skillLevels.resize(200);
  snapshot.skillLevels[47].level = 3;
  tables.skillBook.skills[47].vnum = 47;
  // Skill 46 is the first of its group and gets slot number 1, so picking row 0 for slot 1 sends
  // "quick 1 2 1": slot, kind 2 for skill, number.
  character.skills = {46, 0, 48};
  character.supportSkills = {121, 122};
  Bag(5, 27001);
  tables.itemTable.items[27001].type = "ITEM_USE";
  tables.itemTable.items[27001].subtype = "USE_TALISMAN";
  // A worn item in cell 93. Selecting it with the bag open must neither assign it nor clear the
  // selection.
  Bag(90 + 3, 11209);
  struct Row {
    const char* label;
    unsigned long code;
    bool bagOpen;
    int32_t selected;
    bool characterOpen;
    int32_t picked;
    int supportLevel;  // of skill 122
    // Kind and position: {1, 5} is the item in cell 5, {2, 2} the skill with slot number 2, which
    // is 47 here. An empty pair is an empty slot.
    r6net::World::QuickSlot slot;
    Lines sent;
    Lines requests;  // skill uses asked of the application
    Lines sounds;
    int32_t selectedAfter, pickedAfter;
  } rows[] = {
      {"open bag, selected cell: assigned", 0, true, 5, true, 0, 0, {1, 9},
       {"quick 0 1 5"}, {}, {"drop"}, -1, 0},
      {"code 6 is slot 2", 6, true, 17, false, -1, 0, {}, {"quick 2 1 17"}, {}, {"drop"}, -1, -1},
      {"a selected cell past the bag is no pick", 1, true, 93, false, -1, 0, {1, 5},
       {"use 5"}, {}, {"potal_scroll"}, 93, -1},
      {"closed bag: its selection is no pick", 1, false, 5, false, -1, 0, {1, 5}, {"use 5"},
       {}, {"potal_scroll"}, 5, -1},
      {"picked own skill: its slot number", 1, false, -1, true, 0, 0, {}, {"quick 1 2 1"}, {},
       {"drop"}, -1, -1},
      {"picked empty skill: nothing assigned", 0, false, -1, true, 1, 0, {1, 5}, {}, {},
       {"drop"}, -1, -1},
      {"picked support 122 once learned", 0, false, -1, true, 101, 1, {}, {"quick 0 2 111"},
       {}, {"drop"}, -1, -1},
      {"picked support 122 unlearned", 0, false, -1, true, 101, 0, {}, {}, {}, {"drop"}, -1,
       -1},
      {"picked another support skill", 0, false, -1, true, 100, 1, {}, {}, {}, {"drop"}, -1,
       -1},
      {"closed character window: the slot is used", 0, false, -1, false, 2, 0, {2, 2}, {},
       {"47"}, {}, -1, 2},
      {"a skill slot not learned", 0, false, -1, false, -1, 0, {2, 1}, {}, {}, {}, -1, -1},
      {"an item slot on an empty cell", 0, false, -1, false, -1, 0, {1, 8}, {}, {}, {}, -1,
       -1},
      {"an empty slot", 0, false, -1, false, -1, 0, {}, {}, {}, {}, -1, -1},
  };
  for (const Row& row : rows) {
    inventoryOpen = row.bagOpen;
    selectedCell = row.selected;
    character.open = row.characterOpen;
    pickedSkill = row.picked;
    snapshot.skillLevels[122].level = row.supportLevel;
    snapshot.quickSlots = {};
    // Codes 0 and 1 are their own slot numbers, and code 6 stands for slot 2.
    snapshot.quickSlots[row.code == 6 ? 2 : row.code] = row.slot;
    sounds.clear();
    requests.clear();
    Press(row.code);
    EndCase();
    SCOPED_TRACE(row.label);
    Lines asked;
    // Using a skill slot sends no packet from here. It asks the application with the skill number
    // as text, so slot {2, 2} gives "47".
    for (const auto& r : requests) {
      EXPECT_EQ(r.name, "UseSkill");
      asked.push_back(r.argument);
    }
    EXPECT_EQ(asked, row.requests);
    EXPECT_EQ(sounds, row.sounds);
    EXPECT_EQ(selectedCell, row.selectedAfter);
    EXPECT_EQ(pickedSkill, row.pickedAfter);
    EXPECT_EQ(inventoryOpen, row.bagOpen);
  }
  const auto cases = Cases(std::size(rows));
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i], rows[i].sent) << rows[i].label;
  }
}

// A use goes out only while a swing plays a skill other than 0 and useSent is still false. Sending
// sets the flag, so the second call in the middle case adds nothing.
TEST_F(MobileButtonsWire, CommitSkillUseSendsAPreparedUseOnce) {
  const r6m::WindowContext c = Wired();
  r6app::CommitSkillUse(w, c);  // nothing plays
  w.swing = Swing(0, 900, false);
  r6app::CommitSkillUse(w, c);  // a plain swing
  EndCase();
  w.swing = Swing(35, 900, false);
  r6app::CommitSkillUse(w, c);
  r6app::CommitSkillUse(w, c);
  EXPECT_TRUE(w.swing.useSent);
  EndCase();
  w.swing = Swing(36, 0, true);  // already sent
  r6app::CommitSkillUse(w, c);
  EndCase();
  const auto cases = Cases(3);
  EXPECT_EQ(cases[0], Lines{});
  EXPECT_EQ(cases[1], Lines{"skill 35 900"});
  EXPECT_EQ(cases[2], Lines{});
}

TEST_F(MobileButtons, BagHuntAndHorseBackButtons) {
  // The rows depend on their order: the bag and the hunt are switches that carry over from row to
  // row. Four bag presses go open, closed, open, closed, and the second 5 ends the hunt begun by
  // the first.
  struct Row {
    unsigned long code;
    bool bag, hunting;
    Lines sent;
  } rows[] = {
      {4, true, false, {}},
      {4, false, false, {}},
      {8, true, false, {}},  // unknown codes act like the bag
      {1000, false, false, {}},
      {5, false, true, {}},  // on: from the player's place, as this character
      {5, false, false, {}},  // off: the goal and the automatic attack go too
      {7, false, false, {"/user_horse_back"}},
  };
  // Set once before the loop; the press that ends the hunt has to clear it.
  w.combat.autoAttack = true;
  for (const Row& row : rows) {
    selectedCell = 12;
    // Set again for each row, since only the end of the hunt may take the target away.
    w.attackTarget = true;
    sounds.clear();
    Press(row.code);
    SCOPED_TRACE(row.code);
    EXPECT_EQ(inventoryOpen, row.bag);
    EXPECT_EQ(autoHunt.view.hunting, row.hunting);
    if (row.code == 5 && !row.hunting) {
      EXPECT_FALSE(w.combat.autoAttack);
    }
    if (row.hunting) {
      EXPECT_EQ(autoHunt.startId, 500u);
      EXPECT_EQ(autoHunt.startY, 20000);
    }
    EXPECT_EQ(w.attackTarget, !(row.code == 5 && !row.hunting));
    // The codes that switch the bag drop the selection, while the hunt and horse-back buttons
    // leave cell 12 selected.
    EXPECT_EQ(selectedCell, row.code == 5 || row.code == 7 ? 12 : -1);
    EXPECT_EQ(Sent(), row.sent);
    EXPECT_EQ(sounds, Lines{"click"});
  }
}

// The horse is known by a name that begins with the player's. An empty player name would begin
// every name, so it has to give false. The distance limit is strict: 4999 counts and 5000 does
// not.
TEST_F(MobileButtons, OwnHorseOutByNamePrefixDistanceLifeAndKind) {
  struct Row {
    const char* label;
    std::string name;
    float d;
    uint8_t type;
    bool dead;
    std::string playerName;
    uint32_t mount;
    bool out;
  } rows[] = {
      {"named after the player", "Alda's horse", 300, 1, false, "Alda", 0, true},
      {"the player's own name", "Alda", 300, 1, false, "Alda", 0, true},
      {"shorter than the name", "Ald", 300, 1, false, "Alda", 0, false},
      {"another's", "Berin's horse", 300, 1, false, "Alda", 0, false},
      {"at 4999", "Alda", 4999, 1, false, "Alda", 0, true},
      {"at 5000", "Alda", 5000, 1, false, "Alda", 0, false},
      {"dead", "Alda", 300, 1, true, "Alda", 0, false},
      {"a monster", "Alda", 300, 0, false, "Alda", 0, false},
      {"a player", "Alda", 300, 6, false, "Alda", 0, false},
      {"riding", "Alda", 300, 1, false, "Alda", 20001, false},
      {"no player name", "", 300, 1, false, "", 0, false},
  };
  for (const Row& row : rows) {
    snapshot.entities.resize(1);
    // The offset lies along one axis, so the distance is exactly the row's number, with no
    // rounding at the limit.
    Npc(row.name, row.d, row.type, row.dead);
    player.name = row.playerName;
    player.mount = row.mount;
    EXPECT_EQ(r6app::OwnHorseOut(w, snapshot, player), row.out) << row.label;
  }
}

TEST(QuickSlots, SlotNumbersOfSkills) {
  r6m::WindowContext c;
  r6m::NetworkClient::Snapshot snapshot;
  // The context only points to the snapshot, so the group set in the loop is seen by the next
  // call.
  c.snapshot = &snapshot;
  r6net::Entity player;
  struct Row {
    int race;
    int32_t group;
    uint32_t skill;
    int32_t position;
  } rows[] = {
      {0, 1, 1, 1},     {0, 2, 16, 1},   {4, 1, 6, 6},      {1, 2, 51, 6},
      {3, 2, 182, 9},   {3, 1, 137, 10}, {1, 1, 140, 16},   {2, 1, 140, 0},
      {0, 1, 0, 101},   {0, 1, 121, 103}, {0, 1, 246, 113}, {0, 1, 16, 0},
      {7, 0, 91, 1},    {5, 2, 47, 2},
  };
  for (const Row& row : rows) {
    player.race = uint16_t(row.race);
    snapshot.skillGroup = row.group;
    const int32_t p = r6m::QuickSlotPosition(c, player, row.skill);
    EXPECT_EQ(p, row.position) << row.race << " " << row.group << " " << row.skill;
    // The way back must give the same skill, also for races above 3. Position 101 leads back to
    // skill 0.
    if (p > 0) {
      EXPECT_EQ(r6m::QuickSlotVnum(row.race, row.group, p), row.skill);
    }
  }
  // Positions that hold no skill for race 0 in group 1, with 100 and 114 lying just outside the
  // support skills at 101 to 113.
  for (int32_t s : {0, 7, 8, 11, 13, 15, 17, 100, 114}) {
    EXPECT_EQ(r6m::QuickSlotVnum(0, 1, s), 0u) << s;
  }
}

}  // namespace
