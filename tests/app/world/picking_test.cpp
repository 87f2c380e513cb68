// The picking against GLM's projection: characters by body and point, the
// depth window behind a hill, ground-item thresholds, characters over items,
// the ground ray over a slope against the analytic intersection, and the
// press kinds on plain records, with the "pick" mark of a ground tap.
#include "app/world/pick_at.h"
#include "app/world/pick_targets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <map>
#include <vector>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/hud/question_box.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/drop_picked.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "tests/app/world/wire_cases.h"
#include "ui/kit/chat_log.h"
#include "ui/tables/game_tables.h"
#include "world/race_assets.h"

namespace {

constexpr float kPickW = 1280, kPickH = 720;
constexpr float kPlayerX = 10000, kPlayerY = 20000;
constexpr uint32_t kPickOwn = 1;

class Picking : public testing::Test {
 protected:
  void SetUp() override {
    // The eye behind and above the player, looking a little ahead of it.
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 800, -1200), glm::vec3(0, 100, 600),
                                       glm::vec3(0, 1, 0));
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), kPickW / kPickH, 10.0f, 50000.0f);
    vp = proj * view;
    w.playerX = kPlayerX;
    w.playerY = kPlayerY;
    r6net::Entity own;
    own.vid = kPickOwn;
    own.type = 6;
    own.position = {kPlayerX, kPlayerY, 0};
    s.mainVid = kPickOwn;
    s.entities.push_back(own);
    touch.desktop = true;
    g.width = uint32_t(kPickW);
    g.height = uint32_t(kPickH);
    w.picking.windows.question = &question;
    w.picking.windows.pickedCell = &picked;
  }

  r6app::PickView View() const { return {glm::value_ptr(vp), kPickW, kPickH}; }
  r6m::WindowContext Context() {
    r6m::WindowContext c;
    c.snapshot = &s;
    c.touch = &touch;
    c.chat = &chat;
    c.tables = &tables;
    c.windowWidth = kPickW;
    c.windowHeight = kPickH;
    c.now = now;
    return c;
  }
  // GLM's screen point (y down) and clip w of a point relative to the player.
  glm::vec3 Screen(float dx, float height, float dz) const {
    const glm::vec3 win = glm::project(glm::vec3(dx, height, dz), glm::mat4(1), vp,
                                       glm::vec4(0, 0, kPickW, kPickH));
    const glm::vec4 clip = vp * glm::vec4(dx, height, dz, 1);
    return {win.x, kPickH - win.y, clip.w};
  }
  r6net::Entity& Put(uint32_t vid, float dx, float dz, uint8_t type = 0) {
    r6net::Entity e;
    e.vid = vid;
    e.type = type;
    e.position = {kPlayerX + dx, kPlayerY + dz, 0};
    s.entities.push_back(e);
    return s.entities.back();
  }
  void Item(uint32_t vid, float dx, float dz) {
    r6net::GroundItem item;
    item.vid = vid;
    item.x = kPlayerX + dx;
    item.y = kPlayerY + dz;
    s.groundItems.push_back(item);
  }
  // One loaded sector over the player, heights by row and column of samples.
  template <class F>
  void Ground(F rawAt) {
    w.terrain.sectors.resize(1);
    w.terrain.sectorsX = w.terrain.sectorsY = 1;
    w.terrain.mapName = "test";
    r6m::Terrain::Sector& sector = w.terrain.sectors[0];
    sector.loaded = true;
    sector.heights.resize(131 * 131);
    for (int row = -1; row <= 129; ++row) {
      for (int col = -1; col <= 129; ++col) {
        sector.heights[size_t(row + 1) * 131 + size_t(col + 1)] = uint16_t(rawAt(row, col));
      }
    }
  }
  void Flat() {
    Ground([](int, int) { return 0; });
  }
  uint32_t PickEntity(float x, float y, bool precise, uint32_t* item = nullptr) {
    uint32_t entity = 0, found = 0;
    r6app::PickAt(w, s, View(), x, y, precise, entity, found);
    if (item) *item = found;
    return entity;
  }
  void Press(float x, float y, bool released, bool first) {
    w.picking.worldPresses.push_back({x, y, released, first});
    Frame();
  }
  void Frame() {
    r6app::PickTargets(w, g, Wired(), glm::value_ptr(vp));
  }
  virtual r6m::WindowContext Wired() { return Context(); }

  glm::mat4 vp;
  r6app::WorldFrame w;
  r6m::NetworkClient::Snapshot s;
  r6m::TouchControls touch;
  r6app::WorldServices g;
  r6m::ChatLog chat;
  r6m::GameTables tables;
  r6m::QuestionBox question;
  int32_t picked = -1;
  double now = 100;
};

// Two characters nearly under the point: within a pixel the nearer to the
// eye wins, beyond it the nearer on screen, whatever the list order.
TEST_F(Picking, NearTiesGoByDepthFarOnesByScreen) {
  struct Case {
    float favourFar;  // the far one is this much nearer on screen
    bool farFirst;
    uint32_t want;
  };
  const Case cases[] = {{0.5f, true, 2}, {0.5f, false, 2}, {1.5f, true, 3}, {1.5f, false, 3},
                        {-1.5f, false, 2}};
  for (const Case& k : cases) {
    s.entities.resize(1);
    if (k.farFirst) Put(3, 12, 960);
    Put(2, 0, 900);
    if (!k.farFirst) Put(3, 12, 960);
    const glm::vec3 a = Screen(0, 100, 900), b = Screen(12, 100, 960);
    ASSERT_LT(a.z, b.z);
    const glm::vec2 pa(a), pb(b);
    const float gap = glm::length(pb - pa);
    ASSERT_GT(gap, 2.0f);
    ASSERT_LT(gap, 20.0f);
    const glm::vec2 p = pa + glm::normalize(pb - pa) * ((gap + k.favourFar) / 2);
    EXPECT_EQ(PickEntity(p.x, p.y, false), k.want) << k.favourFar << " " << k.farFirst;
  }
}

// A body's distance is to its drawn axis less its projected radius.
TEST_F(Picking, BodiesAreSegmentsWithARadius) {
  Put(5, 0, 1000);
  w.entities.pickBodies[5] = {0, 1000, 0, 200, 40};
  const glm::vec3 bottom = Screen(0, 0, 1000), top = Screen(0, 200, 1000);
  const float projectedRadius = 40 * glm::length(glm::vec2(top) - glm::vec2(bottom)) / 200;
  const glm::vec2 middle = (glm::vec2(bottom) + glm::vec2(top)) / 2.0f;
  // Precise picks take 2 pixels beyond the radius.
  EXPECT_EQ(PickEntity(middle.x + projectedRadius + 1.5f, middle.y, true), 5u);
  EXPECT_EQ(PickEntity(middle.x + projectedRadius + 2.5f, middle.y, true), 0u);
  EXPECT_TRUE(r6app::OwnBodyAt(w, s, View(), middle.x, middle.y) == false);
}

// Too near the eye, or deeper than the ground under the point allows.
TEST_F(Picking, DepthWindowHidesCharactersBehindAHill) {
  Flat();
  Put(7, 0, 3000);
  const glm::vec3 far = Screen(0, 100, 3000);
  EXPECT_EQ(PickEntity(far.x, far.y, false), 7u);
  // A ridge 1000 high across the view at 1500 to 1700 ahead.
  Ground([](int row, int) { return row >= 107 && row <= 108 ? 1000 : 0; });
  EXPECT_EQ(PickEntity(far.x, far.y, false), 0u);
  // In front of the ridge the same kind of character is picked.
  Put(8, 0, 700);
  const glm::vec3 near = Screen(0, 100, 700);
  EXPECT_EQ(PickEntity(near.x, near.y, false), 8u);
  // One whose middle lies nearer than 250 to the eye is not.
  s.entities.resize(1);
  Flat();
  Put(9, 0, -1000);
  w.entities.pickBodies[9] = {0, -1000, 700, 60, 25};
  const glm::vec3 close = Screen(0, 730, -1000);
  ASSERT_GT(close.z, 1.0f);
  ASSERT_LT(close.z, 250.0f);
  EXPECT_EQ(PickEntity(close.x, close.y, false), 0u);
}

// Items within 2 % of the height for the pointer, 9 % for a finger; a
// character under the same point wins over an item.
TEST_F(Picking, ItemThresholdsAndCharactersFirst) {
  Item(40, 0, 1000);
  const glm::vec3 at = Screen(0, 20, 1000);
  struct Case {
    float offset;  // of the height
    bool precise;
    uint32_t want;
  };
  for (const Case& k : {Case{0.019f, true, 40}, Case{0.021f, true, 0},
                        Case{0.089f, false, 40}, Case{0.091f, false, 0}}) {
    uint32_t item = 0;
    PickEntity(at.x + k.offset * kPickH, at.y, k.precise, &item);
    EXPECT_EQ(item, k.want) << k.offset;
  }
  Put(41, 0, 1000);
  uint32_t item = 0;
  EXPECT_EQ(PickEntity(at.x, at.y, false, &item), 41u);
  EXPECT_EQ(item, 0u);
}

// Over a slope the ray meets the ground where the plane would, within the
// bisection's reach.
TEST_F(Picking, GroundRayMeetsASlope) {
  // Heights rise 0.015 a unit along x: raw samples every 200 units.
  Ground([](int, int col) { return 3 * col; });
  for (const glm::vec2& p : {glm::vec2(640, 500), glm::vec2(300, 650), glm::vec2(1000, 420)}) {
    const glm::vec3 a = glm::unProject(glm::vec3(p.x, kPickH - p.y, 0), glm::mat4(1), vp,
                                       glm::vec4(0, 0, kPickW, kPickH));
    const glm::vec3 b = glm::unProject(glm::vec3(p.x, kPickH - p.y, 1), glm::mat4(1), vp,
                                       glm::vec4(0, 0, kPickW, kPickH));
    // h(x) = 0.015 x, the map's origin at 0.
    const glm::vec3 d = b - a;
    auto gap = [&](float t) {
      const glm::vec3 q = a + d * t;
      return q.y - 0.015f * (q.x + kPlayerX);
    };
    const float t = gap(0) / (gap(0) - gap(1));
    const glm::vec3 hit = a + d * t;
    float x = 0, y = 0;
    ASSERT_TRUE(r6app::PickGround(w, View(), p.x, p.y, x, y)) << p.x;
    EXPECT_NEAR(x, hit.x + kPlayerX, 1.0f);
    EXPECT_NEAR(y, hit.z + kPlayerY, 1.0f);
  }
}

// The press kinds on plain records, without a server.
TEST_F(Picking, PressKinds) {
  Flat();
  // A press begun on open ground keeps walking over a monster.
  Put(20, 0, 1200);
  const glm::vec3 ground = Screen(300, 0, 1200), monster = Screen(0, 100, 1200);
  Press(ground.x, ground.y, false, true);
  EXPECT_TRUE(w.picking.walkActive);
  Press(monster.x, monster.y, false, false);
  EXPECT_EQ(w.targetVid, 0u);
  EXPECT_TRUE(w.picking.walkActive);
  EXPECT_GT(w.picking.walkDestination[1], kPlayerY + 1200);
  Press(monster.x, monster.y, true, false);
  EXPECT_EQ(w.targetVid, 0u);

  // A release 39 units away does nothing.
  w.picking.walkActive = false;
  const glm::vec3 short39 = Screen(0, 0, 39);
  Press(short39.x, short39.y, true, false);
  EXPECT_FALSE(w.picking.walkActive);

  // Taps: at 30 units nothing walks, at 31 the walk is set.
  for (const auto& [d, walks] : {std::pair{29.95f, false}, std::pair{31.0f, true}}) {
    w.picking.walkActive = false;
    const glm::vec3 p = Screen(0, 0, d);
    touch.taps.push_back({p.x, p.y});
    Frame();
    EXPECT_EQ(w.picking.walkActive, walks) << d;
  }

  // A first press on a monster targets it and fights one blow.
  const glm::vec3 onMonster = Screen(0, 100, 1200);
  Press(onMonster.x, onMonster.y, false, true);
  EXPECT_EQ(w.targetVid, 20u);
  EXPECT_EQ(w.picking.pressStart.entityVid, 20u);
  Press(onMonster.x, onMonster.y, true, false);

  // The own body: a click drops the target; held and let go there, nothing more.
  w.entities.pickBodies[kPickOwn] = {0, 0, 0, 180, 30};
  const glm::vec3 own = Screen(0, 90, 0);
  Press(own.x, own.y, false, true);
  EXPECT_EQ(w.targetVid, 0u);
  EXPECT_TRUE(w.picking.pressStart.ownBody);
  Press(own.x, own.y, true, false);
  EXPECT_FALSE(w.picking.pressStart.ownBody);
}

// A press begun on a monster keeps fighting it when the walk it started
// carries the monster away from under the still pointer: held and let go over
// open ground it neither drops the fight nor walks to the ground there. Held
// over another monster it takes that one.
TEST_F(Picking, APressBegunOnAMonsterKeepsItsAimOffIt) {
  Flat();
  Put(20, 0, 1200);
  Put(21, -300, 1200);
  const glm::vec3 monster = Screen(0, 100, 1200), ground = Screen(300, 0, 900);
  Press(monster.x, monster.y, false, true);
  ASSERT_EQ(w.targetVid, 20u);
  ASSERT_TRUE(w.attackTarget);
  Press(ground.x, ground.y, false, false);
  EXPECT_EQ(w.targetVid, 20u);
  EXPECT_TRUE(w.attackTarget);
  EXPECT_FALSE(w.picking.walkActive);
  EXPECT_EQ(w.picking.pressStart.entityVid, 20u);
  Press(ground.x, ground.y, true, false);
  EXPECT_EQ(w.targetVid, 20u);
  EXPECT_TRUE(w.attackTarget);
  EXPECT_FALSE(w.picking.walkActive);
  EXPECT_EQ(w.picking.pressStart.entityVid, 0u);

  const glm::vec3 other = Screen(-300, 100, 1200);
  Press(monster.x, monster.y, false, true);
  Press(other.x, other.y, false, false);
  EXPECT_EQ(w.targetVid, 21u);
  EXPECT_TRUE(w.attackTarget);
  Press(other.x, other.y, true, false);
  // A later press on open ground walks there and ends the fight.
  Press(ground.x, ground.y, false, true);
  EXPECT_FALSE(w.attackTarget);
  EXPECT_TRUE(w.picking.walkActive);
}

// A held bag item let go over a player 1001 units away is only let go.
TEST_F(Picking, GiveTooFarOnlyLetsGo) {
  Put(30, 0, 1001, 6);
  s.inventory[3].vnum = 19;
  s.inventory[3].count = 1;
  w.picking.windows.inventoryOpen = true;
  picked = 3;
  const glm::vec3 p = Screen(0, 100, 1001);
  touch.taps.push_back({p.x, p.y});
  Frame();
  EXPECT_EQ(picked, -1);
  ASSERT_FALSE(chat.lines.empty());
  EXPECT_FALSE(question.view.open);
}

// A tap on open ground shows the "pick" mark where the walk goes, on the floor.
TEST_F(Picking, AGroundTapShowsThePickMark) {
  Flat();
  r6m::RaceAssets assets;
  const std::map<std::string, std::string> files = {
      {"effects/pick.txt", "fx/mark.mse\n"},
      {"fx/mark.mse",
       "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 1\n}\n"
       "Group ParticleProperty\n{\n}\n}\n"}};
  assets.load = [&](const std::string& path) {
    const auto it = files.find(path);
    return it == files.end() ? std::vector<uint8_t>{}
                             : std::vector<uint8_t>(it->second.begin(), it->second.end());
  };
  assets.effectLibrary.reader = assets.load;
  g.assets = &assets;
  const glm::vec3 p = Screen(300, 0, 1200);
  touch.taps.push_back({p.x, p.y});
  Frame();
  ASSERT_TRUE(w.picking.walkActive);
  ASSERT_EQ(w.flights.bursts.size(), 1u);
  const float* m = w.flights.bursts[0]->matrix;
  EXPECT_FLOAT_EQ(m[12], w.picking.walkDestination[0]);
  EXPECT_NEAR(m[13], 0, 1e-3);
  EXPECT_FLOAT_EQ(m[14], w.picking.walkDestination[1]);
  EXPECT_EQ(w.flights.bursts[0]->followVid, 0u);
  g.assets = nullptr;
}

// The glow's file is read once, found or not.
TEST_F(Picking, TargetGlowReadsItsFileOnce) {
  r6m::RaceAssets assets;
  int reads = 0;
  assets.load = [&](const std::string&) {
    ++reads;
    return std::vector<uint8_t>{};
  };
  g.assets = &assets;
  EXPECT_EQ(r6app::TargetGlow(w, g).effect, nullptr);
  EXPECT_EQ(r6app::TargetGlow(w, g).effect, nullptr);
  EXPECT_EQ(reads, 1);
}

// The same presses with a network client in the game: what a scripted server
// receives, case by case.
class PickingWire : public r6test::WireFixture<Picking> {
 protected:
  std::vector<std::vector<std::string>> Cases(size_t cases) {
    return r6test::WireCases(*game, cases, &Line, true);
  }
  static std::string Line(const r6test::ClientPacket& p) {
    const std::vector<uint8_t>& b = p.bytes;
    const auto n = [](auto v) { return std::to_string(v); };
    const auto cell = [&](size_t at) { return n(b[at + 1] | b[at + 2] << 8); };
    if (p.name == "HEADER_CG_TARGET" && b.size() >= 5) return "target " + n(r6test::WireLe32(b, 1));
    if (p.name == "HEADER_CG_ITEM_GIVE" && b.size() >= 9) {
      return "give " + n(r6test::WireLe32(b, 1)) + " " + cell(5) + " " + n(b[8]);
    }
    if (p.name == "HEADER_CG_ITEM_DROP2" && b.size() >= 9) return "drop " + cell(1) + " " + n(b[8]);
    if (p.name == "HEADER_CG_EXCHANGE" && b.size() >= 10) {
      return "exchange " + n(b[1]) + " " + n(r6test::WireLe32(b, 2)) + " " + cell(7);
    }
    return {};
  }
};

TEST_F(PickingWire, PressesReachTheServer) {
  Flat();
  Put(20, 0, 1200);
  // A right click on the monster targets it.
  const glm::vec3 monster = Screen(0, 100, 1200);
  touch.rightClicks.push_back({monster.x, monster.y});
  Frame();
  EndCase();
  // The own body: Target(0) with a target, nothing without one.
  w.entities.pickBodies[kPickOwn] = {0, 0, 0, 180, 30};
  const glm::vec3 own = Screen(0, 90, 0);
  Press(own.x, own.y, false, true);
  Press(own.x, own.y, true, false);
  EndCase();
  Press(own.x, own.y, false, true);
  Press(own.x, own.y, true, false);
  EndCase();
  // A held stack of count 0 let go over an NPC goes whole, as 1.
  w.entities.pickBodies.clear();
  Put(50, -200, 800, 1);
  s.inventory[3].vnum = 19;
  s.inventory[3].count = 0;
  w.picking.windows.inventoryOpen = true;
  picked = 3;
  const glm::vec3 npc = Screen(-200, 100, 800);
  touch.taps.push_back({npc.x, npc.y});
  Frame();
  EXPECT_EQ(picked, -1);
  EndCase();
  // Over a near player a trade opens and the item goes in.
  Put(60, 200, 800, 6);
  picked = 3;
  const glm::vec3 other = Screen(200, 100, 800);
  touch.taps.push_back({other.x, other.y});
  Frame();
  EndCase();
  const auto got = Cases(5);
  EXPECT_EQ(got[0], (std::vector<std::string>{"target 20"}));
  EXPECT_EQ(got[1], (std::vector<std::string>{"target 0"}));
  EXPECT_TRUE(got[2].empty());
  EXPECT_EQ(got[3], (std::vector<std::string>{"give 50 3 1"}));
  EXPECT_EQ(got[4], (std::vector<std::string>{"exchange 0 60 0", "exchange 1 0 3"}));
}

// The drop question: the whole stack, destroy on the desktop, the worn
// item's refusal, and no answer acts on an item that moved in meanwhile.
TEST_F(PickingWire, DropAndDestroyActOnTheAskedItemOnly) {
  s.inventory[12].vnum = 27;
  s.inventory[12].count = 5;
  s.inventory[95].vnum = 11;
  s.inventory[95].count = 1;
  tables.gameStrings.table["HOW_MANY_ITEM_DO_YOU_DROP2"] = "Drop %d of %s?";
  auto ask = [&](int32_t cell) {
    picked = cell;
    r6app::DropPicked(w, g, Wired());
    EXPECT_EQ(picked, -1);
  };
  ask(12);
  ASSERT_TRUE(question.view.open);
  EXPECT_EQ(question.view.yesLabel, U"Tirar");
  EXPECT_EQ(question.view.thirdLabel, U"Destruir");
  EXPECT_EQ(question.view.text.substr(0, 8), U"Drop 5 o");
  question.onYes();
  EndCase();
  ask(12);
  question.onThird();
  EndCase();
  // A worn item is refused with one button; nothing goes out.
  ask(95);
  EXPECT_TRUE(question.view.noLabel.empty());
  EndCase();
  // Another item moved into the cell before the answer.
  ask(12);
  s.inventory[12].vnum = 28;
  question.onYes();
  question.onThird();
  EndCase();
  // The temple's fallen player: the revive question's yes.
  w.picking.templeFloor = 1;
  r6net::Entity& fallen = Put(31, 0, 900, 6);
  fallen.dead = true;
  fallen.name = "Ana";
  w.picking.windows.inventoryOpen = false;
  question.view.open = false;
  const glm::vec3 p = Screen(0, 30, 900);
  touch.taps.push_back({p.x, p.y});
  Frame();
  ASSERT_TRUE(question.view.open);
  EXPECT_EQ(question.view.text, U"¿Revivir a Ana? Gasta 1 Prisma del despertar.");
  question.onYes();
  EndCase();
  const auto got = Cases(5);
  EXPECT_EQ(got[0], (std::vector<std::string>{"drop 12 5"}));
  EXPECT_EQ(got[1], (std::vector<std::string>{"chat /destroy_item 12"}));
  EXPECT_TRUE(got[2].empty());
  EXPECT_TRUE(got[3].empty());
  EXPECT_EQ(got[4], (std::vector<std::string>{"chat /cz_revive 31"}));
}

}  // namespace
