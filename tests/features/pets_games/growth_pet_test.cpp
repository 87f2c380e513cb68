// Growth pets without an application: the pet read from its item, the item
// at a position, the two server words with their routing of results, the
// opening and Escape, and the text helpers against printf and Python.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "features/pets_games/growth_pet.h"
#include "features/pets_games/pets_games_state.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/item_rules.h"

namespace growth_pet_test {

using r6app::PetData;
using r6app::PetOfficialState;

// Runs the growth pets' rules against one fixed moment in Unix seconds, so that ages and time left
// come out as exact numbers. An item is built with chosen sockets, read into a PetData at kNow,
// and its fields are compared. The server words run on a state kept by the fixture, which each
// line changes in place. kNow lies below 2^31, which lets it and dates some days around it be
// stored in the sockets' signed 32 bits.
constexpr int64_t kNow = 1'700'000'000, kDay = 86400;

// The number 55701 alone marks the item as a growth pet, so no item record is needed. Attributes
// are left as a new item has them; tests that need bonuses or skills write attrValue and attrType
// afterwards.
r6net::InventoryItem Pet(std::array<int32_t, 8> sockets) {
  r6net::InventoryItem p;
  p.vnum = 55701;
  p.count = 1;
  p.sockets = sockets;
  return p;
}

TEST(GrowthPetItems, ByNumberOrByRecord) {
  r6m::ItemInfo levelling, other;
  levelling.type = other.type = "ITEM_PET";
  levelling.subtype = "PET_LEVELABLE";
  other.subtype = "PET_EGG";
  struct Case {
    uint32_t vnum;
    const r6m::ItemInfo* info;
    bool growth;
  };
  // 55701 and 55799 pass without a record while their neighbours 55700 and 55800 fail, which pins
  // both ends of the range. Outside it the record decides, and by its subtype: both records have
  // the type ITEM_PET, yet only PET_LEVELABLE passes.
  const Case cases[] = {{55701, nullptr, true},  {55799, nullptr, true}, {55700, nullptr, false},
                        {55800, nullptr, false}, {1234, &levelling, true}, {1234, &other, false}};
  for (const Case& c : cases) EXPECT_EQ(r6m::IsGrowthPet(c.vnum, c.info), c.growth) << c.vnum;
}

// The life time: not started (socket 0 at 0, socket 7 left), running,
// expired; a dead pet's age stops where it died.
TEST(GrowthPetRead, LifeTimeAndAge) {
  struct Case {
    const char* what;
    std::array<int32_t, 8> sockets;
    bool notStarted, expired;
    double left;
    int32_t age;
  };
  const int32_t now = int32_t(kNow), born = int32_t(kNow - 10 * kDay);
  // Socket 0 is the moment the life ends, socket 4 the birth, and socket 7 the seconds left while
  // the life has not started. A running pet has now + 7200 − now = 7200 s left. The pet dead for
  // two days was born ten days ago, so its age is 10 − 2 = 8. A birth of 0 or in the future gives
  // age 0, and a socket 7 of −1 counts as no time left.
  const Case cases[] = {
      {"not started", {0, 5, 0, 0, born, 0, 0, 3600}, true, false, 3600, 10},
      {"sockets 0 and 7 at 0", {0, 5, 0, 0, born, 0, 0, 0}, false, true, 0, 10},
      {"running", {now + 7200, 5, 0, 0, born, 0, 0, 0}, false, false, 7200, 10},
      {"dead two days", {now - int32_t(2 * kDay), 5, 0, 0, born, 0, 0, 0}, false, true, 0, 8},
      {"no birth", {now + 60, 5, 0, 0, 0, 0, 0, 0}, false, false, 60, 0},
      {"born in the future", {now + 60, 5, 0, 0, now + int32_t(kDay), 0, 0, 0}, false, false, 60, 0},
      {"socket 7 past 31 bits", {0, 5, 0, 0, born, 0, 0, -1}, false, true, 0, 10},
  };
  for (const Case& c : cases) {
    // Names the row in a failure, since the expectations below are the same lines for every case.
    SCOPED_TRACE(c.what);
    const PetData d = r6app::ReadPet(Pet(c.sockets), kNow);
    EXPECT_EQ(d.notStarted, c.notStarted);
    EXPECT_EQ(d.expired, c.expired);
    EXPECT_DOUBLE_EQ(d.secondsLeft, c.left);
    EXPECT_EQ(d.ageDays, c.age);
  }
  // A day later the dead pet is no older.
  const std::array<int32_t, 8> dead = {now - int32_t(2 * kDay), 5, 0, 0, born, 0, 0, 0};
  // Read with a clock five days further on, the age still runs from the birth to socket 0: 10 − 2
  // = 8 days. Counting up to the clock would give 15.
  EXPECT_EQ(r6app::ReadPet(Pet(dead), kNow + 5 * kDay).ageDays, 8);
}

TEST(GrowthPetRead, LevelBitsAndAttributes) {
  // Socket 6: stage 2, type 7, type known, two skill cells open.
  const int32_t bits = 2 | (7 << 4) | (1 << 8) | (2 << 9);
  // The bits add up to 2 + 112 + 256 + 1024 = 1394: the stage in bits 0 to 3, the type in 4 to 7,
  // the known mark in bit 8 and the open cells in 9 and 10. Socket 1 is the level, 2 the EXP, 3
  // the item EXP and 5 the whole life time.
  r6net::InventoryItem p = Pet({0, 120, -1, 900, 0, -50, bits, 0});
  // Entries 0 to 2 hold the three bonuses. Entries 3 to 5 hold the skills, with the skill's number
  // in attrType and its level in attrValue, so 10 with 3 is skill 10 at level 3. The unknown
  // number 99 is handed on as it is.
  p.attrValue = {1250, -10, 5, 3, 20, 0};
  p.attrType = {0, 0, 0, 10, 99, 0};
  const PetData d = r6app::ReadPet(p, kNow);
  EXPECT_EQ(d.level, 120);
  EXPECT_EQ(d.stage, 2);
  EXPECT_EQ(d.type, 7);
  EXPECT_TRUE(d.typeKnown);
  EXPECT_EQ(d.openSkillSlots, 2);
  EXPECT_EQ(d.exp, 0xFFFFFFFFu) << "unsigned 32 bits";
  EXPECT_EQ(d.itemExp, 900u);
  EXPECT_EQ(d.expNeeded, 1057500000) << "levels past 105 use entry 105";
  // The item EXP needed is a ninth of the EXP needed: 1057500000 / 9 = 117500000 here, and 135 / 9
  // = 15 at level 1.
  EXPECT_EQ(d.itemExpNeeded, 1057500000 / 9);
  EXPECT_EQ(d.secondsTotal, 0) << "negative as 0";
  EXPECT_EQ(d.bonusValues, (std::array<int32_t, 3>{1250, -10, 5}));
  EXPECT_EQ(d.skillTypes, (std::array<int32_t, 3>{10, 99, 0}));
  EXPECT_EQ(d.skillLevels, (std::array<int32_t, 3>{3, 20, 0}));
  struct Clamp {
    int32_t socket, level;
    int64_t need;
  };
  // Levels are held between 0 and 135, so −4 reads as 0 and 200 as 135. Level 0 needs the same 135
  // EXP as level 1, which keeps the need above 0 for whoever divides by it.
  for (const Clamp& c : {Clamp{0, 0, 135}, Clamp{-4, 0, 135}, Clamp{1, 1, 135}, Clamp{105, 105, 1057500000},
                         Clamp{200, 135, 1057500000}, Clamp{2, 2, 360}}) {
    const PetData e = r6app::ReadPet(Pet({0, c.socket, 0, 0, 0, 0, 0, 0}), kNow);
    EXPECT_EQ(e.level, c.level) << c.socket;
    EXPECT_EQ(e.expNeeded, c.need) << c.socket;
  }
}

TEST(GrowthPetBagItem, PositionsAndRanges) {
  r6m::NetworkClient::Snapshot s;
  s.inventory[3].vnum = 55701;
  // Leaves an entry in the map with no item in it; the lookup has to answer none for it, as it
  // does for a cell without an entry.
  s.inventory[4].vnum = 0;
  s.inventory[95].vnum = 1;  // a worn cell, past the bag
  s.specialStorages[7][12].vnum = 55100;
  struct Case {
    int32_t position;
    uint32_t vnum;  // 0: none
  };
  // A position below 65536 is a bag cell and must be under the size passed in: with 90, cell 89 is
  // the last, so 95 is refused although an item lies there. Above that the high 16 bits name the
  // special storage and the low 16 the cell: (7 << 16) | 12 = 458764 is cell 12 of storage 7.
  const Case cases[] = {{3, 55701},           {4, 0},         {-1, 0}, {95, 0}, {90, 0},
                        {(7 << 16) | 12, 55100}, {(7 << 16) | 13, 0}, {(6 << 16) | 12, 0}};
  for (const Case& c : cases) {
    const r6net::InventoryItem* item = r6app::BagItem(s, c.position, 90);
    EXPECT_EQ(item ? item->vnum : 0u, c.vnum) << c.position;
  }
}

// Feeds whole server lines to the words' handler and keeps what it changes: the growth pets'
// state, the level-up window's flag and the rig's chat log. Tests that loop over cases have to
// reset these by hand, since the fixture is new for each test but not for each case.
class GrowthPetWords : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    // A fresh state has growth pets off, so mode 2 is set here and again in the loops that assign
    // s = {}.
    s.systemMode = 2;
  }
  // Takes only the first word off the stream; the handler reads the arguments from what is left,
  // so a missing or malformed one shows up there as a failed read.
  void Word(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    r6app::PetOfficialCommand(s, petOpen, Context(), word, in);
  }
  // Answers an empty text when nothing was written, so that a test can expect "no line" by
  // comparing with an empty string.
  std::u32string LastChat() const {
    return chatLog.lines.empty() ? std::u32string{} : chatLog.lines.back().second.text;
  }

  PetOfficialState s;
  bool petOpen = false;
};

TEST_F(GrowthPetWords, SystemSwitch) {
  petOpen = true;
  s.systemMode = 1;
  Word("petsys 2");
  EXPECT_EQ(s.systemMode, 2);
  EXPECT_FALSE(petOpen) << "the level-up window closes";
  s.mainOpen = s.nameOpen = true;
  s.subWindow = 1;
  Word("petsys 1");
  EXPECT_EQ(s.systemMode, 1);
  EXPECT_FALSE(s.mainOpen);
  EXPECT_FALSE(s.nameOpen);
  EXPECT_EQ(s.subWindow, -1);
  for (const char* line : {"petsys", "petsys x", "petsys 3"}) {
    // Back to 2 before each line, or the first line's fall to 1 would hide that the next ones
    // change nothing. A missing number, a word and an unknown mode all end in mode 1.
    s.systemMode = 2;
    Word(line);
    EXPECT_EQ(s.systemMode, 1) << line;
  }
}

// Where a result goes: to its open window for 8 s, else to the chat in the
// result's colour; a success empties what it used.
TEST_F(GrowthPetWords, ResultRouting) {
  struct Case {
    const char* what;
    std::string line;
    bool mainOpen, nameOpen;
    int32_t subWindow;
    int32_t window;  // −1: the chat
    std::u32string text;
    uint32_t colour;
  };
  // A line is an action, a result and, at will, a text in hexadecimal; with "-", no text or no
  // readable pair the standard text of that result is used. The odd last digit of 4f4 is dropped,
  // which leaves "O". Windows are 0 main, 1 sub-window, 2 name. A finished hatch goes to the chat
  // even with the main window open, because the success has just closed the name window it
  // belonged to.
  const Case cases[] = {
      {"feed in the sub-window", "petg_done feed 1", true, false, 0, 1, U"Hecho.", 0},
      {"feed without it", "petg_done feed 1", true, false, -1, 0, U"Hecho.", 0},
      {"rename done: its window closed", "petg_done rename 1 -", false, true, -1, -1, U"Hecho.",
       0xC8FFC8},
      {"rename refused", "petg_done rename 0", false, true, -1, 2,
       U"No se pudo realizar la acción.", 0},
      {"hatch done with a text", "petg_done hatch 1 4f4b", true, true, -1, -1, U"OK", 0xC8FFC8},
      {"refused, nothing open", "petg_done revive 0 4f4", false, false, -1, -1, U"O", 0xFFC8C8},
      {"a bad pair", "petg_done attr 1 zz", true, false, -1, 0, U"Hecho.", 0},
      {"UTF-8 text", "petg_done attr 1 c3b1616e64c3ba", true, false, -1, 0, U"ñandú", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = {};
    s.systemMode = 2;
    s.mainOpen = c.mainOpen;
    s.nameOpen = c.nameOpen;
    s.subWindow = c.subWindow;
    s.subCells.fill(4);
    s.attrCells = {1, 2};
    s.reviveCell = 3;
    s.reviveCells.fill(5);
    chatLog = {};
    // A message is stamped with the rig's clock, which the window later uses to take it down; 250
    // is checked below.
    now = 250;
    Word(c.line);
    if (c.window < 0) {
      EXPECT_EQ(LastChat(), c.text);
      ASSERT_FALSE(chatLog.lines.empty());
      EXPECT_EQ(chatLog.lines.back().second.colour, c.colour);
      EXPECT_EQ(s.messageWindow, -1);
    } else {
      EXPECT_TRUE(chatLog.lines.empty());
      EXPECT_EQ(s.message, c.text);
      EXPECT_EQ(s.messageWindow, c.window);
      EXPECT_DOUBLE_EQ(s.messageTime, 250);
    }
  }
  // What a success empties.
  struct Effect {
    const char* action;
    bool sub, attr, revive, name;
  };
  // Each success empties only what its own action used up: feeding and evolving the grid, "attr"
  // the enchant item, reviving the pet and its materials. "type" touches none of them.
  for (const Effect& e : {Effect{"feed", true, false, false, false},
                          Effect{"evolve", true, false, false, false},
                          Effect{"attr", false, true, false, false},
                          Effect{"revive", false, false, true, false},
                          Effect{"hatch", false, false, false, true},
                          Effect{"type", false, false, false, false}}) {
    // The same start is run with both results, since a refusal must leave every cell filled for
    // another try.
    for (int ok : {0, 1}) {
      SCOPED_TRACE(std::string(e.action) + " " + std::to_string(ok));
      s = {};
      s.systemMode = 2;
      s.nameOpen = true;
      s.subCells.fill(4);
      s.attrCells = {1, 2};
      s.reviveCell = 3;
      s.reviveCells.fill(5);
      Word(std::string("petg_done ") + e.action + " " + std::to_string(ok));
      const bool done = ok != 0;
      // The grid was filled with 4 throughout, so its last cell shows whether the whole of it was
      // emptied.
      EXPECT_EQ(s.subCells[8], done && e.sub ? -1 : 4);
      EXPECT_EQ(s.attrCells[0], 1) << "the pet stays";
      EXPECT_EQ(s.attrCells[1], done && e.attr ? -1 : 2);
      EXPECT_EQ(s.reviveCell, done && e.revive ? -1 : 3);
      EXPECT_EQ(s.reviveCells[0], done && e.revive ? -1 : 5);
      EXPECT_EQ(s.nameOpen, !(done && e.name));
    }
  }
  // A line without an action and a result is dropped whole.
  s = {};
  s.mainOpen = true;
  chatLog = {};
  // The main window is open, so a message taken by mistake would have a place to appear. In the
  // last line the result is no number, and the readable text after it must not be shown either.
  for (const char* line : {"petg_done", "petg_done feed", "petg_done feed x 4f4b"}) Word(line);
  EXPECT_TRUE(s.message.empty());
  EXPECT_TRUE(chatLog.lines.empty());
}

TEST(GrowthPetWindows, OpeningAndEscape) {
  PetOfficialState s;
  s.page = 2;
  r6app::OpenPetOfficial(s);
  EXPECT_TRUE(s.mainOpen);
  EXPECT_EQ(s.page, 0) << "the page is not remembered";
  s.subWindow = 1;
  // Opening works as a switch: with the main window open the same call closes it, and the
  // sub-window goes with it.
  r6app::OpenPetOfficial(s);
  EXPECT_FALSE(s.mainOpen);
  EXPECT_EQ(s.subWindow, -1);

  s = {};
  s.mainOpen = s.nameOpen = true;
  s.subWindow = 0;
  // With growth pets off the call answers false and leaves the flags as they are. With mode 2 each
  // call closes one layer, first the name window, then the sub-window, then the main window, and
  // answers false once none is open.
  EXPECT_FALSE(r6app::ClosePetOfficial(s)) << "growth pets off";
  s.systemMode = 2;
  EXPECT_TRUE(r6app::ClosePetOfficial(s));
  EXPECT_FALSE(s.nameOpen);
  EXPECT_EQ(s.subWindow, 0);
  EXPECT_TRUE(r6app::ClosePetOfficial(s));
  EXPECT_EQ(s.subWindow, -1);
  EXPECT_TRUE(s.mainOpen);
  EXPECT_TRUE(r6app::ClosePetOfficial(s));
  EXPECT_FALSE(s.mainOpen);
  EXPECT_FALSE(r6app::ClosePetOfficial(s));

  // The menu key "pet" closes the level-up window first, then the main window.
  r6app::PetsGamesState p;
  p.petView.open = true;
  p.petOfficial.mainOpen = true;
  p.petOfficial.subWindow = 2;
  EXPECT_TRUE(r6app::ClosePetsGamesWindowByKey(p, "pet"));
  EXPECT_FALSE(p.petView.open);
  EXPECT_TRUE(p.petOfficial.mainOpen);
  // The key closes the main window and its sub-window in one press, unlike Escape above. It also
  // does so with the mode of a fresh state, which ClosePetOfficial would refuse.
  EXPECT_TRUE(r6app::ClosePetsGamesWindowByKey(p, "pet"));
  EXPECT_FALSE(p.petOfficial.mainOpen);
  EXPECT_EQ(p.petOfficial.subWindow, -1);
  EXPECT_FALSE(r6app::ClosePetsGamesWindowByKey(p, "pet"));
}

TEST(GrowthPetTexts, SmallHelpers) {
  EXPECT_EQ(r6app::Number(-42), U"-42");
  EXPECT_EQ(r6app::DaysText(1), U"1 día");
  EXPECT_EQ(r6app::DaysText(0), U"0 días");
  // Bonuses are stored in hundredths of a percent: 1250 is 12.5. One decimal is shown, so 5, which
  // is 0.05, becomes 0.1.
  EXPECT_EQ(r6app::Percent(1250), U"+12.5 %");
  EXPECT_EQ(r6app::Percent(5), U"+0.1 %");
  EXPECT_EQ(r6app::Percent(-10), U"-0.1 %") << "no \"+-\"";
  EXPECT_EQ(r6app::Dots(-5), U"0");
  EXPECT_EQ(r6app::Dots(1234), U"1.234");
  EXPECT_EQ(r6app::Fill(U"Nivel {N} de {M}", {{U"{N}", U"3"}, {U"{X}", U"9"}, {U"{M}", U"5"}}),
            U"Nivel 3 de 5");
  EXPECT_EQ(r6app::Fill(U"{N}{N}", {{U"{N}", U"1"}}), U"1{N}") << "the first only";
}

// The oracle's hexadecimal answer as bytes.
std::string FromHex(const std::string& hex) {
  // Steps by whole pairs, so an odd last digit is ignored and an empty answer gives empty bytes. A
  // pair that does not start with a hexadecimal digit makes std::stoi throw, which fails the test.
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// Percent against printf, Dots against Python's grouping and the
// hexadecimal text against bytes.fromhex, over many values in one run.
TEST(GrowthPetTexts, AgainstPython) {
  // The two lists grow together: the oracle's line i must answer inputs[i] and is compared with
  // ours[i]. Gathering all the values first needs one Python process instead of one for each.
  std::vector<std::string> inputs;
  std::vector<std::u32string> ours;
  // Holds both ends of a signed 16-bit attribute, and roundings that are easy to get wrong: 0.25
  // is an exact tie in binary, while 0.15 lies just below one.
  for (long long n : {0LL, 1LL, -1LL, 5LL, -5LL, 15LL, 25LL, 1250LL, -1250LL, 32767LL, -32768LL}) {
    inputs.push_back("percent " + std::to_string(n));
    ours.push_back(r6app::Percent(int(n)));
  }
  // The steps 3, 34, 251, 1770 and so on up to 1459455451 cover every length from one to ten
  // digits, and so every place of the first dot.
  for (long long m = 3; m < 3000000000LL; m = m * 7 + 13) {
    for (const long long n : {m, -m}) {
      inputs.push_back("dots " + std::to_string(n));
      ours.push_back(r6app::Dots(n));
    }
  }
  for (const char* hex : {"", "4f4b", "4f4", "zz", "4fzz4b", "c3b16164c3ba", "C3B1", "e282ac41",
                          "41 42", "f09f9883"}) {
    inputs.push_back(std::string("hex ") + hex);
    ours.push_back(r6app::PetHexText(hex));
  }
  std::string input;
  for (const std::string& line : inputs) input += line + "\n";
  const r6test::ProcessResult oracle = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/growth_pet_oracle.py", {}, input);
  ASSERT_EQ(oracle.exitCode, 0);
  std::istringstream lines(oracle.out);
  std::string hex;
  for (size_t i = 0; i < inputs.size(); ++i) {
    ASSERT_TRUE(std::getline(lines, hex)) << inputs[i];
    // The oracle answers in hexadecimal, which keeps letters outside ASCII intact on their way
    // through its output.
    EXPECT_EQ(r6m::EncodeUtf8(ours[i]), FromHex(hex)) << inputs[i];
  }
}

}  // namespace growth_pet_test

namespace growth_pet_test {

// The tooltip's lines: none while growth pets are off or for another item;
// each group's first line written gets the space above it.
TEST(GrowthPetTooltip, LinesByGroup) {
  struct Line {
    std::u32string text;
    uint32_t colour;
    float gap;
  };
  struct Case {
    const char* what;
    int32_t mode;
    uint32_t vnum;
    std::array<int32_t, 8> sockets;
    std::array<int16_t, 6> values;
    std::array<uint8_t, 6> types;
    std::vector<Line> lines;
  };
  const int32_t now = int32_t(kNow), born = int32_t(kNow - 3 * kDay);
  // 1 + 48 + 256 = 305: stage 1, type 3, type known. The bits of the open cells stay 0, and the
  // learned skill is still written.
  const int32_t known3 = 1 | (3 << 4) | (1 << 8);
  // The hours are the time left over the whole life: 7200 s and 86400 s give "2 / 24". The expired
  // pet lived from now − 86420 to now − 10, which is 86410 s or one full day. Its type 3 is not
  // written because bit 8 is clear, and of the bonuses 0, 250 and −10 only the one above 0 gets a
  // line.
  const Case cases[] = {
      {"growth pets off", 1, 55701, {now + 7200, 5, 0, 0, born, 0, 0, 0}, {}, {}, {}},
      {"another item", 2, 27001, {now + 7200, 5, 0, 0, born, 0, 0, 0}, {}, {}, {}},
      {"in its carrier",
       2,
       55701,
       {0, 5, 0, 0, born, 86400, 0, 7200},
       {},
       {},
       {{U"Nivel 5 (Joven)", 0xF2E7C1, 5},
        {U"Edad: 3 días", 0xC2C2C2, 0},
        {U"En el Trasportín: se puede comerciar (30 días como máximo)", 0xFFC800, 0},
        {U"Duración: 2 / 24 Horas", 0xC2C2C2, 0}}},
      {"expired, type unknown, one bonus above 0",
       2,
       55701,
       {now - 10, 1, 0, 0, now - int32_t(kDay) - 20, 0, 2 | (3 << 4), 0},
       {0, 250, -10, 0, 0, 0},
       {},
       {{U"Nivel 1 (Valeroso)", 0xF2E7C1, 5},
        {U"Edad: 1 día", 0xC2C2C2, 0},
        {U"Ha expirado", 0xFF6B5A, 0},
        {U"Defensa +2.5 %", 0x8FE07A, 5}}},
      {"type known, skills free, locked and learned",
       2,
       55701,
       {now + 3600, 30, 0, 0, 0, 7200, known3, 0},
       {0, 0, 0, 3, 20, 7},
       {0, 0, 0, 0, 99, 10},
       {{U"Nivel 30 (Salvaje)", 0xF2E7C1, 5},
        {U"Edad: 0 días", 0xC2C2C2, 0},
        {U"Duración: 1 / 2 Horas", 0xC2C2C2, 0},
        {U"Tipo 3: audaz. Bastante fuerte.", 0xFFC800, 5},
        {U"Recuperación (etapa 7)", 0xC2C2C2, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PetOfficialState s;
    s.systemMode = c.mode;
    r6net::InventoryItem item = Pet(c.sockets);
    item.vnum = c.vnum;
    for (size_t i = 0; i < 6; ++i) {
      item.attrValue[i] = c.values[i];
      item.attrType[i] = c.types[i];
    }
    r6m::TooltipLines lines;
    r6app::PetOfficialTooltip(s, item, nullptr, kNow, lines);
    // Stops the case on a wrong count, because the loop below uses the same index in the expected
    // lines.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i].text) << i;
      EXPECT_EQ(lines[i].colour, c.lines[i].colour) << i;
      EXPECT_EQ(lines[i].gapAbove, c.lines[i].gap) << i;
    }
  }
}

}  // namespace growth_pet_test
