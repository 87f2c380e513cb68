// The character window's update on the window rig: the attack, magic and
// dodge numbers and the skill formulas' values against a Python reference,
// points by profile name, skill rows with their pictures and cool times, the
// horse group, selection and hover, quests with their clocks, alignment
// titles, names in the server's code page, and when the update runs at all.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "net/profile.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/png_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/utf8_text.h"
#include "tests/ui/tables/tooltip_lines_text.h"
#include "ui/hud/character.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/skill_text.h"

namespace {

using r6test::Utf8;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Where the profile puts each point in the list.
const std::pair<const char*, int32_t> kPointIndices[] = {
    {"POINT_HT", 10},          {"POINT_IQ", 11},
    {"POINT_ST", 12},          {"POINT_DX", 13},
    {"POINT_STAT", 14},        {"POINT_SKILL", 15},
    {"POINT_SUB_SKILL", 16},   {"POINT_HORSE_SKILL", 17},
    {"POINT_DEF_GRADE", 18},   {"POINT_MAGIC_ATT_GRADE", 19},
    {"POINT_MAGIC_DEF_GRADE", 20}, {"POINT_ATT_SPEED", 21},
    {"POINT_CASTING_SPEED", 22},   {"POINT_ATT_GRADE_BONUS", 23},
    {"POINT_CONQUEROR_LEVEL", 24}, {"POINT_CONQUEROR_EXP", 25},
    {"POINT_CONQUEROR_NEXT_EXP", 26}, {"POINT_CONQUEROR_POINT", 27},
    {"POINT_BRAVIK_STR", 28},  {"POINT_BRAVIK_HP", 29},
    {"POINT_BRAVIK_MOVE", 30}, {"POINT_BRAVIK_INMUNE", 31},
    {"POINT_PARTY_ATTACKER_BONUS", 92},
};

// Feeds the window update from three sources the tests edit in place: the profile, which turns a
// point's name into an index, the snapshot, which holds the words at those indices, and the player
// entity. A test calls Create first, or its derived fixture does so in SetUp, then changes the
// inputs and runs Update, which refills w from them. The window w keeps its state between updates,
// and several tests rely on that.
class CharacterUpdate : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    tables.load = Loader();
    for (const auto& [name, index] : kPointIndices) {
      // Constants sit in the profile under the prefix "const ", while Const takes the bare name.
      profile.values[std::string("const ") + name] = index;
    }
    // Long enough for the largest index in the table above, 92, and for the passive skills up to
    // 240 that the tests learn.
    snapshot.points.assign(120, 0);
    snapshot.skillLevels.assign(260, {});
    player.vid = 1;
    player.type = 6;
    // These are pointers, so later changes to player and profile reach the next update without
    // setting them again.
    in.player = &player;
    in.profile = &profile;
    w.view.open = true;
  }

  // The name has to be in the profile: a missing one yields -1, which as size_t is far outside the
  // list. Negative values are stored as their two's complement word, so -4 becomes 0xFFFFFFFC.
  void SetPoint(const char* name, int64_t value) {
    snapshot.points[size_t(profile.Const(name, -1))] = uint32_t(int32_t(value));
  }
  void Update(float windowWidth = 1280, float windowHeight = 720) {
    r6m::WindowContext c = Context();
    c.windowWidth = windowWidth;
    c.windowHeight = windowHeight;
    r6m::UpdateCharacterView(w, c, in);
  }
  r6m::SkillInfo& AddSkill(uint32_t vnum, int job, int motion, const char* animation) {
    r6m::SkillInfo& s = tables.skillBook.skills[vnum];
    s.vnum = vnum;
    s.job = job;
    s.motion = motion;
    s.animation = animation;
    return s;
  }
  uint16_t Picture(const std::string& name) { return hud.Icon(name).texture; }

  r6net::Profile profile;
  r6net::Entity player;
  r6m::CharacterInputs in;
  r6m::CharacterWindow w;
};

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// One case of the attack reference: the player, the worn weapon and the
// sash's absorbed item ("-" for no item).
struct AttackCase {
  const char* what;
  int32_t race, level, st, dx, iq;
  const char* weaponType;
  std::array<int32_t, 5> weapon;
  int32_t share;
  const char* absorbedType;
  const char* absorbedSub;
  std::array<int32_t, 5> absorbed;
  int32_t partyBonus, gradeBonus, magicGrade;
};

// Runs in two passes over the same cases: the first writes one question line per case and hands
// them all to a single Python process, the second sets each case up, updates the window and
// compares it with the next answer line. Both passes have to keep the order of the table, since
// nothing in an answer names its case.
TEST_F(CharacterUpdate, AttackMagicDodgeAndSkillValuesMatchTheReference) {
  Create(720);
  const std::array<int32_t, 5> none{};
  const std::array<int32_t, 5> huge{kMax, kMax, kMax, kMax, kMax};
  const std::array<int32_t, 5> tiny{kMin, kMin, kMin, kMin, kMin};
  // The dodge rows sit on both sides of dexterity -95. In the costume weapon row a share of 25,
  // read as hundredths, puts 2 and 6 at 0.5 and 1.5, the halves its label speaks of. The last
  // three rows push kMax and kMin through the sums, where plain int32 arithmetic would overflow.
  const AttackCase cases[] = {
      {"no weapon: one number", 0, 10, 20, 15, 5, "-", none, 0, "-", "-", none, 0, 0, 0},
      {"a weapon, the assassin by dexterity", 1, 50, 30, 60, 10, "ITEM_WEAPON",
       {10, 15, 30, 40, 5}, 0, "-", "-", none, 3, 7, 4},
      {"equal weapon ends: one number", 0, 20, 40, 30, 9, "ITEM_WEAPON", {7, 7, 25, 25, 3}, 0,
       "-", "-", none, 0, 0, 0},
      {"a costume weapon absorbed, shares round half up", 4, 75, 80, 40, 12, "ITEM_WEAPON",
       {20, 25, 60, 80, 8}, 25, "ITEM_COSTUME", "COSTUME_WEAPON", {2, 6, 12, 19, 2}, 1, 2, 3},
      {"a weapon absorbed, the shaman by intelligence, armour in the hand", 3, 90, 10, 20, 95,
       "ITEM_ARMOR", {5, 5, 5, 5, 5}, 19, "ITEM_WEAPON", "WEAPON_BELL", {33, 47, 101, 139, 17},
       0, 0, 11},
      {"a body costume absorbed adds nothing", 2, 30, 25, 25, 25, "ITEM_WEAPON",
       {1, 2, 3, 4, 5}, 30, "ITEM_COSTUME", "COSTUME_BODY", {50, 60, 70, 80, 90}, 0, 0, 0},
      {"an armour absorbed adds nothing", 6, 30, 25, 25, 25, "-", none, 30, "ITEM_ARMOR",
       "ARMOR_BODY", {50, 60, 70, 80, 90}, 0, 0, 0},
      {"dexterity -95: no dodge", 0, 1, 5, -95, 0, "-", none, 0, "-", "-", none, 0, 0, 0},
      {"dexterity -94", 0, 1, 5, -94, 0, "-", none, 0, "-", "-", none, 0, 0, 0},
      {"dexterity far below zero", 5, 3, 5, -1000, 7, "-", none, 0, "-", "-", none, 0, 0, 0},
      {"huge points saturate", 1, kMax, kMax, kMax, kMax, "ITEM_WEAPON", huge, kMax,
       "ITEM_WEAPON", "-", huge, kMax, kMax, kMax},
      {"huge negative points saturate", 3, kMin, kMin, kMin, kMin, "ITEM_WEAPON", tiny, kMin,
       "ITEM_COSTUME", "COSTUME_WEAPON", tiny, kMin, kMin, kMin},
      {"huge strength against a level of 1", 0, 1, kMax, 1, 0, "ITEM_WEAPON", huge, 100,
       "ITEM_WEAPON", "-", huge, 0, 0, 0},
  };
  std::string questions;
  for (const AttackCase& k : cases) {
    std::ostringstream q;
    // Fields are separated by blanks, so an absent item is written as a dash: an empty field would
    // vanish and move the later ones forward.
    q << k.race << ' ' << k.level << ' ' << k.st << ' ' << k.dx << ' ' << k.iq << ' '
      << k.weaponType;
    for (int32_t v : k.weapon) q << ' ' << v;
    q << ' ' << k.share << ' ' << k.absorbedType << ' ' << k.absorbedSub;
    for (int32_t v : k.absorbed) q << ' ' << v;
    q << ' ' << k.partyBonus << ' ' << k.gradeBonus << ' ' << k.magicGrade << '\n';
    questions += q.str();
  }
  const r6test::ProcessResult r = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/character_attack_oracle.py", {}, questions);
  ASSERT_EQ(r.exitCode, 0);
  std::istringstream answers(r.out);

  // Worn items follow the bag in one numbering: the weapon is at bag + 4 and the sash at bag + 22.
  const int bag = tables.inventoryLayout.bagCells;
  for (const AttackCase& k : cases) {
    SCOPED_TRACE(k.what);
    std::string line;
    // A missing answer stops the test, because from there on cases and lines would no longer pair
    // up.
    ASSERT_TRUE(std::getline(answers, line));
    const std::vector<std::string> want = Words(line);
    // Eleven words: attack, magic attack and dodge as the window shows them, then the eight
    // formula values in the order of names below.
    ASSERT_EQ(want.size(), 11u) << line;

    player.race = uint16_t(k.race);
    snapshot.level = k.level;
    SetPoint("POINT_ST", k.st);
    SetPoint("POINT_DX", k.dx);
    SetPoint("POINT_IQ", k.iq);
    SetPoint("POINT_PARTY_ATTACKER_BONUS", k.partyBonus);
    SetPoint("POINT_ATT_GRADE_BONUS", k.gradeBonus);
    SetPoint("POINT_MAGIC_ATT_GRADE", k.magicGrade);
    // The last round's items have to go, or a case without a weapon would still carry the one
    // before it.
    tables.itemTable.items.clear();
    snapshot.inventory.clear();
    const auto item = [&](uint32_t vnum, const char* type, const char* sub,
                          const std::array<int32_t, 5>& values) {
      r6m::ItemInfo& info = tables.itemTable.items[vnum];
      info.type = type;
      info.subtype = sub;
      // Value 0 stays at its default; the case's five numbers fill 1 to 5.
      for (size_t i = 0; i < 5; ++i) info.values[i + 1] = values[i];
    };
    item(1, "ITEM_ARMOR", "-", none);  // the table is never empty
    if (std::string(k.weaponType) != "-") {
      item(100, k.weaponType, "-", k.weapon);
      snapshot.inventory[bag + 4].vnum = 100;
    }
    r6net::InventoryItem sash;
    sash.vnum = 300;
    // The share goes into the first socket and the absorbed item's number into the second. The
    // sash is worn in each case; without an absorbed item the second socket keeps its default.
    // Item 300 has no entry in the item table, so it brings no values of its own into the result.
    sash.sockets[0] = k.share;
    if (std::string(k.absorbedType) != "-") {
      item(200, k.absorbedType, k.absorbedSub, k.absorbed);
      sash.sockets[1] = 200;
    }
    snapshot.inventory[bag + 22] = sash;
    Update();

    const r6m::CharacterView& v = w.view;
    EXPECT_EQ(Utf8(v.attack), want[0]);
    EXPECT_EQ(Utf8(v.magicAttack), want[1]);
    EXPECT_EQ(Utf8(v.arrowDodge), want[2]);
    const auto& vars = w.state.skillVariables;
    const char* const names[] = {"minatk", "maxatk", "minwep", "maxwep", "minmwep",
                                 "maxmwep", "ar", "HR"};
    for (size_t i = 0; i < std::size(names); ++i) {
      ASSERT_EQ(vars.count(names[i]), 1u) << names[i];
      // The answer is narrowed to float, as the variable is: large integers such as 2147483647
      // have no exact float, so the comparison is made after the same rounding.
      EXPECT_FLOAT_EQ(vars.at(names[i]), float(std::stod(want[3 + i]))) << names[i];
    }
    // Every spelling of a value holds the same number.
    EXPECT_EQ(vars.at("AttackPower"), vars.at("minatk"));
    EXPECT_EQ(vars.at("MaxWEP"), vars.at("maxwep"));
    // minmtk repeats minwep here, not minmwep, which the spelling might suggest.
    EXPECT_EQ(vars.at("minmtk"), vars.at("minwep"));
    EXPECT_EQ(vars.at("STR"), float(k.st));
    EXPECT_EQ(vars.at("Level"), float(k.level));
  }
}

TEST_F(CharacterUpdate, PointsByProfileNameMissingOrBeyondTheListReadZero) {
  Create(720);
  struct Case {
    const char* what;
    int32_t index;  // -1: the profile lacks the name
    bool reads;
  };
  // The profile turns the name into an index, which then reads the list. With 120 points the last
  // usable index is 119; both 500 and a missing name have to read 0.
  const Case cases[] = {
      {"a known index", 40, true},
      {"the profile lacks the name", -1, false},
      {"an index beyond the list", 500, false},
      {"the last index of the list", 119, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    profile.values.erase("const POINT_DEF_GRADE");
    if (k.index >= 0) profile.values["const POINT_DEF_GRADE"] = k.index;
    snapshot.points.assign(120, 0);
    // Index 500 is left unwritten, as the store would fall outside the vector.
    if (k.index >= 0 && k.index < 120) snapshot.points[size_t(k.index)] = 321;
    Update();
    EXPECT_EQ(Utf8(w.view.defence), k.reads ? "321" : "0");
    EXPECT_EQ(w.state.skillVariables.at("DEF"), k.reads ? 321.0f : 0.0f);
  }
  // Without the party bonus's name the point at 91 is the bonus.
  profile.values.erase("const POINT_PARTY_ATTACKER_BONUS");
  snapshot.points.assign(120, 0);
  snapshot.level = 10;
  Update();
  // A copy, because the next update overwrites the view. No weapon is worn, so the attack is a
  // single number that stoll reads whole; with a range it would stop after the first.
  const std::u32string plain = w.view.attack;
  // The fallback is 91, one below the 92 that the profile gives under the name.
  snapshot.points[91] = 1000;
  Update();
  EXPECT_EQ(std::stoll(Utf8(w.view.attack)), std::stoll(Utf8(plain)) + 1000);
}

TEST_F(CharacterUpdate, DetailSumsShowClampedToTheInt32Range) {
  Create(720);
  w.view.detailsOpen = true;
  // The fixture's 120 points stop short of 176 and 182.
  snapshot.points.assign(260, 0);
  struct Case {
    const char* what;
    uint32_t first, second;  // the words of points 176 and 182
    const char* shown;
  };
  // Both words are read as signed and added before clamping: 0xFFFFFFFB is -5, so with 2 it shows
  // -3, while twice 2147483647 stays at 2147483647. The last row reaches that limit exactly,
  // without needing the clamp.
  const Case cases[] = {
      {"in range", 40, 2, "42"},
      {"a negative bonus", 0xFFFFFFFB, 2, "-3"},
      {"two highest words", 0x7FFFFFFF, 0x7FFFFFFF, "2147483647"},
      {"two lowest words", 0x80000000, 0x80000000, "-2147483648"},
      {"just at the top", 0x7FFFFFFE, 1, "2147483647"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    snapshot.points[176] = k.first;
    snapshot.points[182] = k.second;
    Update();
    // The lightning power row: its label, then its value.
    size_t at = 0;
    while (at < w.view.details.size() && w.view.details[at].text != U"Poder del relámpago") ++at;
    ASSERT_LT(at + 1, w.view.details.size());
    EXPECT_EQ(Utf8(w.view.details[at + 1].text), k.shown);
  }
}

TEST_F(CharacterUpdate, SheetTakesThePointsLevelsAndSpeeds) {
  Create(720);
  player.race = 5;
  player.level = 33;
  snapshot.level = 0;  // not known yet: the entity's level
  snapshot.exp = 500;
  snapshot.nextExp = 200;  // below the experience: nothing still needed
  snapshot.hp = 70;
  snapshot.maxHp = 90;
  snapshot.sp = 5;
  snapshot.maxSp = 40;
  snapshot.moveSpeed = 150;
  snapshot.bravikAttrs = {1, 2, 3, 255};
  SetPoint("POINT_HT", 4);
  SetPoint("POINT_STAT", 6);
  SetPoint("POINT_SUB_SKILL", -4);
  SetPoint("POINT_CONQUEROR_LEVEL", 0);
  SetPoint("POINT_CONQUEROR_EXP", -1);  // an unsigned word
  SetPoint("POINT_BRAVIK_MOVE", 12);
  SetPoint("POINT_ATT_SPEED", 110);
  SetPoint("POINT_CASTING_SPEED", 95);
  // A wish that the update withdraws while the conqueror level is 0. It stays withdrawn, so it is
  // set again below once the level is 1.
  w.view.showConqueror = true;
  Update();
  const r6m::CharacterView& v = w.view;
  EXPECT_EQ(v.face, "ui/faces/assassin_m");
  EXPECT_EQ(v.level, 33);
  EXPECT_EQ(v.exp, 500);
  // Held at 0 from below: 200 - 500 shows as 0. Once nextExp is 800, the same experience leaves
  // 800 - 500 = 300.
  EXPECT_EQ(v.restExp, 0);
  EXPECT_EQ(v.ht, 4);
  EXPECT_EQ(v.statPoints, 6);
  EXPECT_EQ(v.supportPoints, 0);
  EXPECT_FALSE(v.showConqueror);  // no conqueror level
  EXPECT_EQ(v.conquerorExp, 4294967295LL);
  EXPECT_EQ(v.conquerorStats[2], 12);
  EXPECT_EQ(v.conquerorSteps[3], 255);
  EXPECT_EQ(Utf8(v.hp), "70/90");
  EXPECT_EQ(Utf8(v.sp), "5/40");
  EXPECT_EQ(Utf8(v.moveSpeed), "150");
  EXPECT_EQ(Utf8(v.attackSpeed), "110");
  EXPECT_EQ(Utf8(v.castSpeed), "95");
  snapshot.level = 40;
  snapshot.nextExp = 800;
  SetPoint("POINT_CONQUEROR_LEVEL", 1);
  w.view.showConqueror = true;
  Update();
  EXPECT_EQ(v.level, 40);
  EXPECT_EQ(v.restExp, 300);
  EXPECT_TRUE(v.showConqueror);
}

TEST_F(CharacterUpdate, NamesAreDecodedInTheServerCodePage) {
  Create(720);
  // The literal is split because a hex escape takes all the hex digits that follow: joined, the e
  // would become part of it.
  player.name = "Ay\xFD" "e";
  player.guild = 7;
  snapshot.guildNames[7] = "\xD0" "uman";
  struct Case {
    const char* language;
    std::u32string name, guild;
  };
  const Case cases[] = {
      {"tr", U"Ayıe", U"Ğuman"},  // code page 1254
      {"es", U"Ayýe", U"Ðuman"},  // code page 1252
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.language);
    // This setting belongs to the process, not to the window, so the test replaces the last
    // language before it ends.
    r6m::SetServerCodePage(k.language);
    Update();
    EXPECT_EQ(w.view.name, k.name);
    EXPECT_EQ(w.view.guild, k.guild);
  }
  r6m::SetServerCodePage("");
  player.guild = 8;  // no name known
  // Guild 8 has no entry, and the name decoded for guild 7 must not linger.
  Update();
  EXPECT_TRUE(w.view.guild.empty());
}

TEST_F(CharacterUpdate, AlignmentTitlesAreReadOnceAndRetriedWhileMissing) {
  Create(720);
  player.alignment = -4000;  // rank 6
  Update();
  EXPECT_TRUE(w.view.alignmentTitle.empty());
  EXPECT_EQ(w.view.alignmentColour, 0xEB5300u);
  EXPECT_EQ(w.view.alignment, -4000);
  // reads counts the requests for the file. The absent and the empty file are each asked for again
  // at the next update; once titles have come in, the count stays at 3.
  EXPECT_EQ(reads["text/titles.txt"], 1);
  files["text/titles.txt"] = r6test::Text("");
  Update();
  EXPECT_EQ(reads["text/titles.txt"], 2);  // empty: asked again
  // Empty lines are skipped; nothing is trimmed.
  files["text/titles.txt"] =
      r6test::Text("Caballeroso\n\nNoble\nBueno\nAmable \nNeutral\nAgresivo\nMalo\r\n");
  Update();
  // Rank 6 takes the seventh line that is not empty, counting from rank 0. Were the blank line
  // counted, it would be Agresivo. The carriage return stays because lines are split at the
  // newline and left untrimmed.
  EXPECT_EQ(w.view.alignmentTitle, U"Malo\r");
  player.alignment = 1000;  // rank 3
  Update();
  EXPECT_EQ(w.view.alignmentTitle, U"Amable ");
  EXPECT_EQ(reads["text/titles.txt"], 3);
  player.alignment = -12000;  // rank 8: beyond the seven titles
  Update();
  // Rank 8 has a colour but no title, and the lack of one must not set off another read.
  EXPECT_TRUE(w.view.alignmentTitle.empty());
  EXPECT_EQ(reads["text/titles.txt"], 3);
}

// A warrior of group 1 with three skills: an atlas for all, large pictures
// for the first, classic sprites for the second, a perfect third.
class CharacterSkillRows : public CharacterUpdate {
 protected:
  void SetUp() override {
    CharacterUpdate::SetUp();
    files["skills/warrior.png"] = r6test::SolidPng(64, 32);
    // The number at the end is the grade plus one: 01 for grade 0, 04 for perfect. The sets are
    // left with gaps so that the fallback to the atlas shows.
    for (const char* name : {"ui/skill_hd/warrior/sword_01", "ui/skill_hd/warrior/sword_02",
                             "ui/skill_hd_v2/warrior/sword_02", "ui/skill_hd_v2/warrior/spin_04",
                             "ui/skill_hd_v2/warrior/aura_01"}) {
      files[std::string(name) + ".png"] = r6test::SolidPng(8, 8);
    }
    files["ui/client/skills.png"] = r6test::SolidPng(64, 64);
    // Each line gives a sprite's name, its sheet, the left, top, right and bottom edges in pixels,
    // then the sheet's size. The second sprite starts at 32 of 64, hence uMin 0.5 in the test.
    files["ui/pc/sprites.txt"] = r6test::Text(
        "skill/warrior/aura_01 skills.png 0 0 32 32 64 64\n"
        "skill/warrior/aura_02 skills.png 32 0 64 32 64 64\n"
        "skill/warrior/aura_03 skills.png 0 32 32 64 64 64\n");
    Create(720);
    // Edges in pixels of the 64 by 32 atlas, one row for each of three grades. The third becomes
    // 32/64, 16/32, 64/64 and 32/32, that is 0.5, 0.5, 1 and 1.
    const float cuts[3][4] = {{0, 0, 16, 16}, {16, 0, 32, 16}, {32, 16, 64, 32}};
    for (uint32_t vnum : {1u, 2u, 3u}) {
      r6m::SkillInfo& s = AddSkill(vnum, 0, int(vnum), vnum == 1 ? "SWORD"
                                                      : vnum == 2 ? "AURA"
                                                                  : "SPIN");
      s.atlas = "warrior.png";
      // Copies all twelve floats as one block, so cuts has to match the layout of icons: three
      // rows of four.
      std::memcpy(s.icons, cuts, sizeof cuts);
    }
    tables.skillBook.skills[2].toggle = true;
    snapshot.skillGroup = 1;
    snapshot.skillLevels[1] = {20, 1};
    snapshot.skillLevels[2] = {5, 0};
    snapshot.skillLevels[3] = {40, 7};
  }
};

TEST_F(CharacterSkillRows, PicturesGradesAndLevels) {
  in.desktop = true;  // classic sprites only on the desktop
  Update();
  const r6m::CharacterView& v = w.view;
  ASSERT_EQ(v.skills.size(), 3u);
  EXPECT_EQ(w.state.skillNumbers, (std::vector<uint32_t>{1, 2, 3}));
  uint16_t aw = 0, ah = 0;
  const uint16_t atlas = r6m::SkillAtlas(tables, "warrior.png", aw, ah);
  ASSERT_NE(atlas, r6m::kNoPicture);

  // Row 0: large pictures over the atlas for grades 0 and 1; the third keeps
  // the atlas cut-out; the current icon is the grade-1 picture of the new set.
  const r6m::CharacterView::Skill& sword = v.skills[0];
  EXPECT_EQ(sword.grade, 1);
  EXPECT_EQ(sword.level, U"M1");
  EXPECT_EQ(sword.grades[0].texture, Picture("ui/skill_hd/warrior/sword_01"));
  EXPECT_EQ(sword.grades[1].texture, Picture("ui/skill_hd/warrior/sword_02"));
  EXPECT_EQ(sword.grades[2].texture, atlas);
  EXPECT_FLOAT_EQ(sword.grades[2].uMin, 0.5f);
  EXPECT_FLOAT_EQ(sword.grades[2].vMin, 0.5f);
  EXPECT_FLOAT_EQ(sword.grades[2].uMax, 1.0f);
  EXPECT_FLOAT_EQ(sword.grades[2].vMax, 1.0f);
  // The icon comes from skill_hd_v2 and the grade pictures from skill_hd, so the same sword_02
  // names two different files.
  EXPECT_EQ(sword.icon.texture, Picture("ui/skill_hd_v2/warrior/sword_02"));

  // Row 1: the classic sprites win over the new picture.
  const r6m::CharacterView::Skill& aura = v.skills[1];
  const r6m::Hud::Sprite* sprite = hud.FindSprite("skill/warrior/aura_02");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(aura.icon.texture, hud.PictureOf(*sprite).texture);
  // All three sprites share one sheet, so the texture alone cannot tell them apart; a left edge of
  // 0 rules out aura_02, which starts at 0.5.
  EXPECT_FLOAT_EQ(aura.icon.uMin, 0.0f);
  EXPECT_FLOAT_EQ(aura.grades[1].uMin, 0.5f);
  EXPECT_FLOAT_EQ(aura.grades[2].vMin, 0.5f);

  // Row 2: grade 7 counts as perfect; its picture is the fourth.
  const r6m::CharacterView::Skill& spin = v.skills[2];
  // Grade 7 is brought down to 3; left alone it would ask for picture 08.
  EXPECT_EQ(spin.grade, 3);
  EXPECT_EQ(spin.level, U"P");
  EXPECT_EQ(spin.icon.texture, Picture("ui/skill_hd_v2/warrior/spin_04"));
  EXPECT_EQ(spin.grades[0].texture, atlas);
  EXPECT_FLOAT_EQ(spin.grades[0].uMax, 0.25f);
  EXPECT_FLOAT_EQ(spin.grades[0].vMax, 0.5f);

  // Off the desktop the classic sprites stay away.
  in.desktop = false;
  Update();
  // Level 5 at grade 0 asks for 01, which the new set has. The grade row falls back to the atlas,
  // as skill_hd has no aura pictures.
  EXPECT_EQ(v.skills[1].icon.texture, Picture("ui/skill_hd_v2/warrior/aura_01"));
  EXPECT_EQ(v.skills[1].grades[1].texture, atlas);
}

TEST_F(CharacterSkillRows, CoolTimesStaysOnAndRaising) {
  // The first map holds end times on the rig's clock, the second lengths in seconds. Skill 1 has 3
  // of 12 left, so 0.25; skill 2 ended a second ago, so 0; skill 3 has no length, and 5 over the
  // assumed 0.1 is 50, held at 1.
  const std::map<uint32_t, double> until = {{1, now + 3}, {2, now - 1}, {3, now + 5}};
  const std::map<uint32_t, double> length = {{1, 12}, {2, 10}};
  in.coolUntil = &until;
  in.coolLength = &length;
  // Both are switched on, but only skill 2 is a toggle, so only its row is active.
  in.switchedOn = {1, 2};
  SetPoint("POINT_SKILL", 2);
  snapshot.skillLevels[1] = {16, 0};
  snapshot.skillLevels[2] = {17, 0};
  struct Row {
    float cooldown, left;
    bool active, canRaise;
  };
  const Row want[] = {
      {0.25f, 3, false, true},  // not a stays-on skill though its effect is on
      {0, 0, true, false},      // ready; level 17 is past raising with points
      {1, 5, false, false},     // no length: a tenth of a second; perfect
  };
  Update();
  ASSERT_EQ(w.view.skills.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const r6m::CharacterView::Skill& row = w.view.skills[i];
    EXPECT_FLOAT_EQ(row.cooldown, want[i].cooldown);
    EXPECT_FLOAT_EQ(row.cooldownLeft, want[i].left);
    EXPECT_EQ(row.active, want[i].active);
    EXPECT_EQ(row.canRaise, want[i].canRaise);
  }
  // No cool-time tables: everything ready.
  in.coolUntil = nullptr;
  in.coolLength = nullptr;
  Update();
  EXPECT_EQ(w.view.skills[0].cooldown, 0.0f);
  EXPECT_EQ(w.view.skills[2].cooldownLeft, 0.0f);
}

TEST_F(CharacterUpdate, SkillGroupNameFromTheStoredOrTheDetectedGroup) {
  Create(720);
  for (uint32_t v : {1u, 16u}) AddSkill(v, 0, int(v), "A");
  for (uint32_t v : {31u, 46u}) AddSkill(v, 1, int(v) - 30, "B");
  for (uint32_t v : {91u, 106u}) AddSkill(v, 3, int(v) - 90, "C");
  struct Case {
    const char* what;
    int32_t race, stored;
    std::vector<uint32_t> learned;
    std::u32string name;
  };
  // Without a usable stored group the learned skills decide: 31 points to the assassin's first
  // group and 46, fifteen numbers on, to the second. The race picks the class, and 0 and 4 are
  // both warriors. The expected texts are the string keys themselves.
  const Case cases[] = {
      {"nothing learned, no group", 0, 0, {}, U""},
      {"a stored group wins", 0, 2, {1}, U"SKILL_GROUP_WARRIOR_2"},
      {"the first group's number", 1, 0, {31}, U"SKILL_GROUP_ASSASSIN_1"},
      {"16 past the class's first", 1, 0, {46}, U"SKILL_GROUP_ASSASSIN_2"},
      {"the last listed decides", 7, 0, {91, 106}, U"SKILL_GROUP_SHAMAN_2"},
      {"a stored group out of range is ignored", 4, 3, {1}, U"SKILL_GROUP_WARRIOR_1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Unlearns the last case's skills, which would otherwise take part in the detection.
    snapshot.skillLevels.assign(260, {});
    for (uint32_t v : k.learned) snapshot.skillLevels[v] = {3, 0};
    player.race = uint16_t(k.race);
    snapshot.skillGroup = k.stored;
    Update();
    EXPECT_EQ(w.view.skillGroupName, k.name);
  }
}

TEST_F(CharacterUpdate, HorseGroupListsTheRidingSkillsWithTheirPoints) {
  files["ui/skill_hd_v2/common/137.png"] = r6test::SolidPng(8, 8);
  files["ui/skill_hd_v2/common/138_02.png"] = r6test::SolidPng(8, 8);
  Create(720);
  for (uint32_t v : {137u, 138u, 139u, 140u}) {
    r6m::SkillInfo& s = AddSkill(v, -1, 100 + int(v), "RIDE");
    s.horse = true;
  }
  AddSkill(46, 1, 16, "B");
  // The assassin's learned skill 46 is what the list falls back to when the horse group is not
  // shown, and it still names the class's second group while it is.
  snapshot.skillLevels[46] = {3, 0};
  snapshot.skillLevels[137] = {19, 0};
  snapshot.skillLevels[138] = {20, 1};
  SetPoint("POINT_SKILL", 9);
  struct Case {
    const char* what;
    int32_t race;
    r6net::SkillLevel riding;  // skill 130
    int32_t horsePoints;
    bool chosen;
    std::vector<uint32_t> numbers;
    bool horseGroup;
    int32_t points;
  };
  // The tab needs skill 130 learned with a grade of at least 1: level 10 at grade 0 and level 0 at
  // grade 2 both fail, and the choice is then cleared. The points shown switch from the 9 skill
  // points to the horse points along with the list.
  const Case cases[] = {
      {"the assassin rides with 140", 1, {10, 1}, 3, true, {137, 138, 139, 140}, true, 3},
      {"others ride without it", 0, {10, 1}, 3, true, {137, 138, 139}, true, 3},
      {"negative horse points show 0", 0, {10, 1}, -2, true, {137, 138, 139}, true, 0},
      {"the class group while not chosen", 1, {10, 1}, 3, false, {46}, false, 9},
      {"a normal riding skill offers no tab", 1, {10, 0}, 3, true, {46}, false, 9},
      {"riding not learned offers no tab", 1, {0, 2}, 3, true, {46}, false, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    player.race = uint16_t(k.race);
    snapshot.skillLevels[130] = k.riding;
    SetPoint("POINT_HORSE_SKILL", k.horsePoints);
    // Set anew in each round because the update clears the choice when the tab is not offered.
    w.view.horseGroup = k.chosen;
    Update();
    EXPECT_EQ(w.state.skillNumbers, k.numbers);
    EXPECT_EQ(w.view.horseGroup, k.horseGroup);
    EXPECT_EQ(w.view.skillPoints, k.points);
    EXPECT_EQ(w.view.horseGroupName, U"SKILL_GROUP_HORSE");
    // The checks below index the horse rows, and the class list has a single row.
    if (!k.horseGroup) continue;
    EXPECT_TRUE(w.view.hasHorseGroup);
    // The class's own skills still tell the group.
    EXPECT_EQ(w.view.skillGroupName, k.race == 1 ? U"SKILL_GROUP_ASSASSIN_2" : U"");
    const auto& rows = w.view.skills;
    EXPECT_EQ(rows[0].canRaise, k.horsePoints > 0);  // level 19
    EXPECT_FALSE(rows[1].canRaise);                  // level 20
    // Grade 0 takes the bare number without 01; grade 1 adds 02. Skill 139 has no file and shows
    // no picture.
    EXPECT_EQ(rows[0].icon.texture, Picture("ui/skill_hd_v2/common/137"));
    EXPECT_EQ(rows[1].icon.texture, Picture("ui/skill_hd_v2/common/138_02"));
    EXPECT_EQ(rows[2].icon.texture, r6m::kNoPicture);
  }
}

TEST_F(CharacterUpdate, SupportsAndPassivesTakeTheComboSetting) {
  Create(720);
  snapshot.skillLevels[122] = {2, 0};
  snapshot.skillLevels[142] = {1, 0};
  snapshot.skillLevels[224] = {5, 0};
  snapshot.skillLevels[240] = {20, 1};
  for (int32_t combo : {0, 2}) {
    SCOPED_TRACE(combo);
    in.comboSetting = combo;
    Update();
    const auto& cells = w.view.supports;
    // Six fixed cells, the learned 142 and one skill from each passive range: 6 + 1 + 2 = 9.
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(w.state.supportNumbers,
              (std::vector<uint32_t>{122, 123, 121, 124, 129, 142, 131, 224, 240}));
    EXPECT_EQ(cells[0].active, combo > 0);
    EXPECT_EQ(cells[0].level, U"2");
    EXPECT_TRUE(cells[1].level.empty());
    EXPECT_EQ(cells[7].slot, 7);
    EXPECT_EQ(cells[7].icon, "skill/passive/p_yongpa");
    EXPECT_EQ(cells[8].slot, 4);
    EXPECT_EQ(cells[8].icon, "skill/passive/pp_gigongcham");
    EXPECT_EQ(cells[8].level, U"M1");
  }
}

// Three skill rows and the support grid of an unlearned character.
class CharacterSelection : public CharacterUpdate {
 protected:
  void SetUp() override {
    CharacterUpdate::SetUp();
    Create(720);
    for (uint32_t v : {1u, 2u, 3u}) AddSkill(v, 0, int(v), "A");
    snapshot.skillGroup = 1;
    // Only skill 2 gets a text. Its fields are parted by tabs, and the last one is the formula
    // that fills the %d; the 0*k term drops out, leaving minatk alone as the expected number.
    r6m::ParseSkillTexts("2\tTajo\t\t\t\t\t\tDaño %d\tminatk+0*k\n", tables.skillTexts.table);
    snapshot.skillLevels[2] = {10, 0};
  }
};

TEST_F(CharacterSelection, SelectionStaysOnWhatIsShown) {
  struct Case {
    int32_t page, selected, kept;
  };
  // Three rows and six support cells.
  const Case cases[] = {
      {1, 2, 2},    {1, 3, -1},  {1, 99, -1},  {1, 100, 100}, {1, 105, 105},
      {1, 106, -1}, {0, 1, -1},  {2, 100, -1}, {1, -1, -1},
  };
  // One number covers both lists: 0 and up are rows, 100 and up support cells. With three rows and
  // six cells, 2 and 105 are the last valid ones, 3 and 106 the first refused. On pages 0 and 2 a
  // number that page 1 would keep is dropped too.
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "page " << k.page << " selected " << k.selected);
    w.view.page = k.page;
    w.view.selectedSkill = k.selected;
    Update();
    ASSERT_EQ(w.view.skills.size(), 3u);
    ASSERT_EQ(w.view.supports.size(), 6u);
    EXPECT_EQ(w.view.selectedSkill, k.kept);
  }
  // Off the desktop the selected skill's tooltip shows, filled from the
  // same values the formulas read.
  snapshot.level = 10;
  w.view.page = 1;
  // Row 1 holds skill 2, as rows count from 0.
  w.view.selectedSkill = 1;
  Update();
  const std::string text = r6test::Describe(w.view.skillTooltip);
  EXPECT_NE(text.find("Tajo"), std::string::npos) << text;
  const int minatk = int(w.state.skillVariables.at("minatk"));
  EXPECT_NE(text.find("Daño " + std::to_string(minatk)), std::string::npos) << text;
  w.view.selectedSkill = 0;  // a skill without a text
  Update();
  EXPECT_TRUE(w.view.skillTooltip.empty());
}

TEST_F(CharacterSelection, HoverMapsWindowPointsToRenderPixels) {
  // The window is half the render size: a point counts twice.
  w.buttons.skillSlots = {{100, 100, 50, 50}, {0, 0, 0, 0}, {300, 100, 50, 50},
                          {400, 100, 50, 50}};  // one box more than rows
  // The boxes are inputs here: the update reads them and leaves them as they are, so they are set
  // once for the whole table.
  w.buttons.supportSlots = {{100, 200, 40, 40}, {100, 100, 50, 50}};
  struct Case {
    const char* what;
    bool desktop;
    int32_t page;
    float x, y;
    int32_t hovered;
  };
  // Points double to pixels: 50 becomes 100, the left edge, which counts; 75 becomes 150, the
  // right edge of a box 50 wide from 100, which does not. 60, 60 becomes 120, 120, inside both the
  // first row and the second support box, and the row wins.
  const Case cases[] = {
      {"left and top edges count", true, 1, 50, 50, 0},
      {"right edge does not", true, 1, 75, 60, -1},
      {"inside the third row", true, 1, 160, 60, 2},
      {"a box beyond the rows", true, 1, 210, 60, -1},
      {"a support cell", true, 1, 60, 110, 100},
      {"the row before an overlapping cell", true, 1, 60, 60, 0},
      {"a zero box", true, 1, 0, 0, -1},
      {"not on the desktop", false, 1, 60, 60, -1},
      {"another page", true, 0, 60, 60, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    in.desktop = k.desktop;
    in.pointerX = k.x;
    in.pointerY = k.y;
    w.view.page = k.page;
    Update(640, 360);
    EXPECT_EQ(w.state.hoveredSkill, k.hovered);
    // The expected box is the one the number points to, with 100 taken off for support cells, or
    // an empty one when nothing is hovered.
    const r6m::Box want = k.hovered < 0      ? r6m::Box{}
                          : k.hovered < 100 ? w.buttons.skillSlots[size_t(k.hovered)]
                                            : w.buttons.supportSlots[size_t(k.hovered - 100)];
    EXPECT_EQ(w.state.hoveredBox.x, want.x);
    EXPECT_EQ(w.state.hoveredBox.w, want.w);
  }
  // On the desktop the hovered skill's tooltip shows, not the selected one's.
  in.desktop = true;
  w.view.page = 1;
  // Row 1 has the text, so a tooltip taken from the selection would show here. With the pointer on
  // nothing it has to stay empty, while the selection itself survives.
  w.view.selectedSkill = 1;
  in.pointerX = 0;
  in.pointerY = 0;
  Update(640, 360);
  EXPECT_TRUE(w.view.skillTooltip.empty());
  EXPECT_EQ(w.view.selectedSkill, 1);
  in.pointerX = 160;
  in.pointerY = 60;
  // The pointer at 160, 60 is 320, 120 in pixels. Row 1 takes over the box of row 2 there, since
  // row 2's skill has no text and could not show a tooltip.
  w.buttons.skillSlots[1] = {300, 100, 50, 50};
  w.buttons.skillSlots[2] = {0, 0, 0, 0};
  Update(640, 360);
  EXPECT_EQ(w.state.hoveredSkill, 1);
  EXPECT_FALSE(w.view.skillTooltip.empty());
}

class CharacterQuests : public CharacterUpdate {
 protected:
  void SetUp() override {
    CharacterUpdate::SetUp();
    files["ui/client/quest.png"] = r6test::SolidPng(16, 16);
    // nosheet.png is never created, so the sprite lost is listed but has no picture, unlike a name
    // that is not listed at all.
    files["ui/pc/sprites.txt"] = r6test::Text(
        "game/quest/questicon/scroll_red quest.png 0 0 16 16 16 16\n"
        "game/quest/questicon/lost nosheet.png 0 0 16 16 16 16\n");
    Create(720);
    tables.gameStrings.table = {{"QUEST_MIN", "min"},
                                {"QUEST_SEC", "s"},
                                {"QUEST_TIMEOVER", "Tiempo agotado"},
                                {"QUEST_UNLIMITED_TIME", "Sin límite"}};
  }
  void Quest(uint16_t slot, const char* clock, int32_t seconds, const char* icon) {
    r6net::QuestState& q = snapshot.quests[slot];
    q.title = "Misi\xF3n";
    q.clockName = clock;
    q.clockValue = seconds;
    q.iconFile = icon;
  }
  // The clock is moved before the update, which measures quest time against it.
  void At(double time) {
    now = time;
    Update();
  }
};

TEST_F(CharacterQuests, ClocksCountFromTheLastValueTheServerSent) {
  Quest(4, "Reloj", 60, "");
  struct Step {
    double at;
    int32_t sent;  // the server's value in this frame
    const char* time;
  };
  // The steps build on one another, because the window remembers when the last different value
  // arrived. At 159.5 the elapsed 59.5 counts as 59, leaving 1s. At 503 the 60 is compared with
  // the 125 before it, not with the 60 that already ran out, so it starts afresh.
  const Step steps[] = {
      {100.0, 60, "Reloj : 1min"},    // a whole minute: no blank, no seconds
      {100.9, 60, "Reloj : 1min"},    // whole seconds only
      {101.0, 60, "Reloj : 59s"},
      {159.5, 60, "Reloj : 1s"},
      {160.0, 60, "Tiempo agotado"},
      {500.0, 60, "Tiempo agotado"},  // until a new value comes
      {501.0, 125, "Reloj : 2min 5s"},
      {502.0, 125, "Reloj : 2min 4s"},
      {503.0, 60, "Reloj : 1min"},    // any different value restarts the clock
      {504.0, 0, "Tiempo agotado"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    snapshot.quests[4].clockValue = s.sent;
    At(s.at);
    ASSERT_EQ(w.view.quests.size(), 1u);
    EXPECT_EQ(Utf8(w.view.quests[0].time), s.time);
  }
}

TEST_F(CharacterQuests, EntriesInSlotOrderWithCountersIconsAndRows) {
  // The slots are added out of order, so sorted output cannot come from insertion. The icon name
  // loses its extension, goes to lower case and gets the folder in front: Scroll_Red.TGA becomes
  // game/quest/questicon/scroll_red.
  Quest(9, "", 0, "Scroll_Red.TGA");
  Quest(2, "Reloj", 30, "lost.png");
  Quest(5, "", 0, "missing.dds");
  Quest(7, "", 0, "");
  snapshot.quests[9].counterName = "Lobos";
  snapshot.quests[9].counterValue = -3;
  At(100);
  const auto& q = w.view.quests;
  ASSERT_EQ(q.size(), 4u);
  struct Want {
    int32_t index;
    const char* time;
    const char* counter;
    const char* icon;
  };
  const Want want[] = {
      {2, "Reloj : 30s", "", "season1/icon/scroll_open"},  // its sheet has no picture
      {5, "Sin límite", "", "season1/icon/scroll_open"},   // no such sprite
      {7, "Sin límite", "", "season1/icon/scroll_open"},   // no icon named
      {9, "Sin límite", "Lobos : -3", "game/quest/questicon/scroll_red"},
  };
  for (size_t i = 0; i < q.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(q[i].index, want[i].index);
    EXPECT_EQ(Utf8(q[i].time), want[i].time);
    EXPECT_EQ(Utf8(q[i].counter), want[i].counter);
    EXPECT_EQ(q[i].icon, want[i].icon);
    EXPECT_EQ(q[i].title, U"Misión");
    EXPECT_EQ(q[i].category, 5);
    EXPECT_TRUE(q[i].unread);  // none opened yet
  }
  // The row builder ran: the eight headers, category 5 counting the four.
  ASSERT_EQ(w.view.questRows.size(), 8u);
  // No category is open, so the rows are headers alone and header 5 is at index 5.
  EXPECT_TRUE(w.view.questRows[5].header);
  EXPECT_EQ(w.view.questRows[5].count, 4);
  // A quest gone leaves its timer: a clock is never restarted by absence.
  snapshot.quests.erase(2);
  At(110);
  EXPECT_EQ(w.view.quests.size(), 3u);
  // The slot comes back with the same value 30 that it had at 100, so at 111 eleven seconds have
  // gone and 19 are left; a fresh start would show 30.
  snapshot.quests[2].clockName = "Reloj";
  snapshot.quests[2].clockValue = 30;
  At(111);
  EXPECT_EQ(Utf8(w.view.quests[0].time), "Reloj : 19s");
}

TEST_F(CharacterUpdate, RunsWhileOpenOrWhileTheHoverTipsWantTheValues) {
  Create(720);
  SetPoint("POINT_ST", 50);
  snapshot.level = 5;
  struct Case {
    const char* what;
    bool open, tipsWant, refilled;
  };
  const Case cases[] = {
      {"open", true, false, true},
      {"closed, the tips want the values", false, true, true},
      {"closed, nobody asks", false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh window in each round, so that values filled by one case cannot pass for a refill in
    // the next.
    w = r6m::CharacterWindow{};
    w.view.open = k.open;
    w.view.detailsOpen = true;
    w.view.detailsScroll = 1000;
    // Tells a rebuilt map from one merely added to: a refill has to drop this name.
    w.state.skillVariables["stale"] = 1;
    in.tipsWantSkills = k.tipsWant;
    Update();
    EXPECT_EQ(w.view.st, k.refilled ? 50 : 0);
    EXPECT_EQ(w.view.details.size(), k.refilled ? 162u : 0u);
    // A refill pulls 1000 back to 149, so a skipped update shows as the untouched 1000. The table
    // gets its 162 entries even with the window closed and a list of just 120 points.
    EXPECT_EQ(w.view.detailsScroll, k.refilled ? 149 : 1000);
    EXPECT_EQ(w.state.skillVariables.count("stale"), k.refilled ? 0u : 1u);
    EXPECT_EQ(w.state.skillVariables.count("STR"), k.refilled ? 1u : 0u);
    EXPECT_EQ(w.view.open, k.open);
  }
}

}  // namespace
