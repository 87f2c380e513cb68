// The frame's name tags on the recording renderer: tag points and shop
// signs land where GLM projects them and nothing behind the camera shows,
// what shows of a monster, an NPC, a mount and a guild member, the options
// and colours handed to the renderer, the guild
// marks rebuilt only on a new generation, shop signs by range, and the
// bubbles over characters for five seconds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/files/settings.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/name_tags_pass.h"
#include "app/world/world_frame.h"
#include "app/world/world_services.h"
#include "gfx/math.h"
#include "tests/world/name_tags_test_support.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace {

namespace rec = r6gfx::rec;

// Draws whole frames of tags and checks what the renderer recorded. Place turns a list into the
// snapshot's entities and their head heights; Draw rebuilds the anchors from both, runs
// DrawNameTags and closes the frame; the tests then read the result from the tag renderer, the
// WorldFrame and the recorded draws. Options, snapshot, marks, touch controls and clock are
// fixture fields that Draw passes on anew, so a test changes a field and draws again.
constexpr float kTagPlayerX = 40000, kTagPlayerY = 30000;
constexpr uint32_t kTagOwn = 5, kTarget = 7;

class NameTagFrame : public r6test::NameTagsFixture {
 protected:
  void SetUp() override {
    NameTagsFixture::SetUp();
    // Returning here does not skip the test body, so each test repeats this check before it
    // touches w or the tags, which are not set up in that case.
    if (!running_) return;
    files["text/mob_names.txt"] = r6test::Text(
        "101\tStone Golem\n20300\tHerald\n20110\tSteed\n");
    Create(600);
    // The unit of the tag layout, which grows with the font: a font of 24 pixels gives 2.
    u = tags.font.pixels / 12;
    w = std::make_unique<r6app::WorldFrame>();
    w->playerX = kTagPlayerX;
    w->playerY = kTagPlayerY;
    g.views = {0, 1, 5, 8};
    g.nameTags = &tags;
    g.hudShaders = &shaders;
    g.width = uint32_t(width);
    g.height = uint32_t(height);
    // The camera stands above and behind the player on +z and looks toward -z, so entities placed
    // at a negative dy are in front of it.
    view = glm::lookAt(glm::vec3(0, 800, 1200), glm::vec3(0, 100, 0), glm::vec3(0, 1, 0));
    proj = glm::perspective(glm::radians(50.0f), width / height, 10.0f, 30000.0f);
    settings.options.always_show_name = true;
    // A costume mount whose rider turns into race 20110.
    r6m::ItemInfo& mount = tables.itemTable.items[71000];
    mount.type = "ITEM_COSTUME";
    mount.subtype = "COSTUME_MOUNT";
    mount.values[0] = 20110;
  }

  // Built anew for each draw because it copies now and the raw touch pointer; one kept across a
  // touch.reset would point at a deleted object. A null touch stands for no overlay.
  r6m::WindowContext Context() {
    r6m::WindowContext c;
    c.settings = &settings;
    c.snapshot = &snapshot;
    c.tables = &tables;
    c.network = &network;
    c.touch = touch.get();
    c.now = now;
    return c;
  }
  // The entity at (dx, dy) from the player, anchored `head` above the floor.
  struct Placed {
    r6net::Entity e;
    float head = 150;
  };
  // Sets the snapshot's entities (ascending vid) and the frame's anchors.
  void Place(std::vector<Placed> list) {
    // The list is a copy, so the caller's order is left alone. The sort must come before both
    // loops below, since heads[k] is matched to entities[k] by index alone.
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.e.vid < b.e.vid; });
    snapshot.entities.clear();
    for (const Placed& p : list) snapshot.entities.push_back(p.e);
    heads.clear();
    for (const Placed& p : list) heads.push_back(p.head);
  }
  const rec::Frame& Draw() {
    // The anchors point into snapshot.entities, which Place refills, so anchors left from an
    // earlier draw could dangle.
    w->entities.tagAnchors.clear();
    for (size_t k = 0; k < snapshot.entities.size(); ++k) {
      const r6net::Entity& e = snapshot.entities[k];
      // An anchor is relative to the player and has its height in the middle: the world's y
      // becomes the view's z, so dy -600 lands at z -600.
      w->entities.tagAnchors.push_back(
          {&e, e.position[0] - kTagPlayerX, heads[k], e.position[1] - kTagPlayerY});
    }
    r6app::DrawNameTags(*w, g, Context(), glm::value_ptr(view), glm::value_ptr(proj), own);
    // The frame has to be closed before lastFrame is read, or the draws just made would not be in
    // it.
    r6gfx::frame();
    return *rec::lastFrame();
  }
  // GLM's window point of a point relative to the player, y turned down.
  glm::vec3 Glm(float x, float y, float z) const {
    const glm::vec3 p = glm::project(glm::vec3(x, y, z), view, proj,
                                     glm::vec4(0, 0, width, height));
    // GLM counts window y from the bottom and the tags count from the top: in a window 600 high,
    // 450 becomes 150.
    return {p.x, height - p.y, p.z};
  }
  static r6net::Entity Entity(uint32_t vid, uint8_t type, uint16_t race, float dx, float dy) {
    r6net::Entity e;
    e.vid = vid;
    e.type = type;
    e.race = race;
    e.position = {kTagPlayerX + dx, kTagPlayerY + dy, 0};
    return e;
  }
  // Tests whether the renderer kept a screen point for this vid, which holds for drawn tags alone.
  bool Shown(uint32_t vid) const { return tags.anchors.count(vid) != 0; }
  static std::vector<const rec::Draw*> With(const rec::Frame& f, const std::string& program) {
    std::vector<const rec::Draw*> out;
    // The tags are drawn in view 1; the program name then tells text draws from the quads of the
    // marks.
    for (const rec::Draw* d : f.drawsIn(1)) {
      if (rec::programName(d->program) == program) out.push_back(d);
    }
    return out;
  }
  // The one tag drawn, as its name's glyphs in the tag's colour.
  void ExpectOneName(const rec::Frame& f, uint32_t vid, const std::u32string& name,
                     uint32_t colour) {
    // Asserted first because at() below throws for a missing vid.
    ASSERT_TRUE(Shown(vid));
    const auto [sx, sy] = tags.anchors.at(vid);
    const auto texts = With(f, "vs_text + fs_text");
    ASSERT_EQ(texts.size(), 1u);
    // The name is centred on the anchor and then moved 4 units right: with a width of 40 and u = 1
    // it starts at sx - 16. All glyphs of the draw are compared, so a stray level or star would
    // fail as well.
    EXPECT_EQ(DrawnGlyphs(*texts[0]),
              Glyphs({{name, sx - tags.font.Width(name) / 2 + 4 * u, sy, colour}}));
  }

  float u = 0;
  std::unique_ptr<r6app::WorldFrame> w;
  r6app::WorldServices g;
  r6app::Settings settings;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::GameTables tables;
  r6m::NetworkClient network;
  std::unique_ptr<r6m::TouchControls> touch;
  std::vector<float> heads;
  // The player as handed to DrawNameTags. It is separate from the snapshot's entities, so the own
  // tag needs own in the list given to Place.
  r6net::Entity own = Entity(kTagOwn, 6, 0, 0, 0);
  glm::mat4 view{1}, proj{1};
  // Tests give bubble times relative to this clock and move it by hand, so no real time passes.
  double now = 100;
};

TEST_F(NameTagFrame, TagPointsAndSignsLandWhereGlmProjects) {
  if (!running_) return;
  // On the screen and within the tags' reach.
  const glm::vec3 tagged[] = {{0, 150, -400},    {-900, 300, -2500}, {700, 120, -300},
                              {-300, 90, 200},   {400, 150, 600},    {-1200, 150, -1500}};
  // Off the screen, yet in front.
  const glm::vec3 aside[] = {{120, 180, 900}, {2000, 150, -6000}, {0, 150, 1300}};
  float vp[16];
  // View comes first and projection second, which is GLM's proj * view written for row vectors.
  r6gfx::mtxMul(vp, glm::value_ptr(view), glm::value_ptr(proj));
  std::vector<glm::vec3> points(std::begin(tagged), std::end(tagged));
  points.insert(points.end(), std::begin(aside), std::end(aside));
  for (const glm::vec3& p : points) {
    float sx = 0, sy = 0;
    // Points off the screen must project too; being outside the window is no reason to return
    // false.
    ASSERT_TRUE(r6app::ProjectToScreen(vp, p.x, p.y, p.z, width, height, sx, sy));
    const glm::vec3 want = Glm(p.x, p.y, p.z);
    EXPECT_NEAR(sx, want.x, 0.01) << p.x << " " << p.y << " " << p.z;
    EXPECT_NEAR(sy, want.y, 0.01) << p.x << " " << p.y << " " << p.z;
  }
  float sx = 0, sy = 0;
  // At height 150 the plane through the camera crosses the ground axis near z = 1579, so 1800 is
  // behind it while 1300 above is still in front.
  EXPECT_FALSE(r6app::ProjectToScreen(vp, 300, 150, 1800, width, height, sx, sy));

  // The tags and the signs the frame draws, against the same oracle.
  std::vector<Placed> list;
  uint32_t vid = 100;
  // Vids rise in list order, so the sort in Place changes nothing and list[k] can be matched with
  // vids[k] further down.
  for (const glm::vec3& p : tagged) list.push_back({Entity(vid++, 6, 0, p.x, p.z), p.y});
  // The six tagged points take 100 to 105, so this is 106 and the two entities from here on are
  // behind the camera.
  const uint32_t behind = vid;
  list.push_back({Entity(vid++, 6, 0, 300, 1800), 150});
  list.push_back({Entity(vid++, 6, 0, 0, 2500), 150});
  // Those behind the camera get a title too, so a sign missing there is due to the projection and
  // not to a lack of text.
  for (const Placed& p : list) snapshot.shopSigns[p.e.vid] = "sign";
  Place(list);
  Draw();
  for (const Placed& p : list) {
    SCOPED_TRACE(p.e.vid);
    if (p.e.vid >= behind) {
      EXPECT_FALSE(Shown(p.e.vid)) << "behind the camera";
      continue;
    }
    const glm::vec3 want = Glm(p.e.position[0] - kTagPlayerX, p.head, p.e.position[1] - kTagPlayerY);
    ASSERT_TRUE(Shown(p.e.vid));
    EXPECT_NEAR(tags.anchors.at(p.e.vid).first, want.x, 0.01);
    EXPECT_NEAR(tags.anchors.at(p.e.vid).second, want.y, 0.01);
  }
  // Signs hang 220 above the floor (no terrain: 0); none behind the camera.
  const auto& signs = w->nameTags.shopSigns;
  const auto& vids = w->nameTags.shopSignVids;
  ASSERT_EQ(signs.size(), vids.size());
  EXPECT_EQ(vids, (std::vector<uint32_t>{100, 101, 102, 103, 104, 105}));
  for (size_t k = 0; k < vids.size(); ++k) {
    // The height is the fixed 220 and not the entity's head, so a sign hung from the tag's anchor
    // would fail for these heads.
    const glm::vec3 want = Glm(list[k].e.position[0] - kTagPlayerX, 220,
                               list[k].e.position[1] - kTagPlayerY);
    EXPECT_NEAR(signs[k].x, want.x, 0.01) << vids[k];
    EXPECT_NEAR(signs[k].y, want.y, 0.01) << vids[k];
  }
}

TEST_F(NameTagFrame, MonsterNpcAndMountTags) {
  if (!running_) return;
  settings.options.npc_names = false;
  // Each entity is drawn alone in the loop below, so a row's verdict cannot come from another tag
  // in the frame.
  const r6net::Entity golem = Entity(101, 0, 101, 0, -600);
  const r6net::Entity herald = Entity(102, 1, 20300, 100, -600);
  r6net::Entity guard = Entity(103, 1, 30005, -100, -600);
  guard.name = "Guard";  // these races carry the server's name
  const r6net::Entity steed = Entity(104, 0, 20110, 200, -600);
  const struct {
    const char* what;
    const r6net::Entity& e;
    bool shown;
    std::u32string name;
    uint32_t colour;
  } cases[] = {
      {"a monster, in its colour without level or mark", golem, true, U"Stone Golem", 0xEB1609},
      {"an NPC without npc_names", herald, false, U"", 0},
      {"a guard race keeps its tag", guard, true, U"Guard", 0x7AE75D},
      {"a costume mount's race never", steed, false, U"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Place({{c.e, 150}});
    const rec::Frame& f = Draw();
    ASSERT_EQ(Shown(c.e.vid), c.shown);
    if (c.shown) ExpectOneName(f, c.e.vid, c.name, c.colour);
  }
  settings.options.mob_level = settings.options.mob_aggressive = false;
  Place({{golem, 150}});
  Draw();
  // With both options off the renderer gets no lookup at all, rather than one that answers level 0
  // and calm.
  EXPECT_FALSE(tags.mobInfo);
}

// The monster table's level and the details table's aggressive column reach
// the tags, each by its own option; unknown monsters are level 0 and calm.
TEST_F(NameTagFrame, MonsterLevelAndAggressionComeFromTheTables) {
  if (!running_) return;
  files["text/mob_table.txt"] = r6test::Text("101 27 1\n102 9 0\n103 40 2\n");
  // The number and 20 columns make 21 fields, so the mark is the 22nd. Row 101 gets a 1 there, 102
  // ends before it, and 103 has a 1 followed by a CR, which does not equal "1".
  std::string row = "101";
  for (int k = 1; k < 21; ++k) row += "\t" + std::to_string(k);
  files["text/mob_info.txt"] =
      r6test::Text(row + "\t1\n" + "102" + row.substr(3) + "\n" + "103" + row.substr(3) + "\t1\r\n");
  // The loader is set once the files above are in place, so the lookups in the loop find both
  // tables.
  tables.load = Reader();
  // The pair is what mobInfo answers: the level, then the mark. An option that is off turns its
  // half into 0 or false and leaves the other half alone.
  const struct {
    const char* what;
    bool level, aggressive;
    int race;
    std::pair<int, bool> shown;
  } cases[] = {
      {"both: level and mark", true, true, 101, {27, true}},
      {"only the level", true, false, 101, {27, false}},
      {"only the mark", false, true, 101, {0, true}},
      {"a row of 21 fields has no mark", true, true, 102, {9, false}},
      {"a CR after the 1 is no mark", true, true, 103, {40, false}},
      {"missing from both tables", true, true, 999, {0, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    settings.options.mob_level = c.level;
    settings.options.mob_aggressive = c.aggressive;
    Place({{Entity(50, 0, uint16_t(c.race), 0, -600), 150}});
    Draw();
    // An empty function cannot be called, so the test stops here if the lookup was not set.
    ASSERT_TRUE(tags.mobInfo);
    EXPECT_EQ(tags.mobInfo(c.race), c.shown);
  }
  // What the frame draws of the golem: its starred name and its level.
  settings.options.mob_level = settings.options.mob_aggressive = true;
  Place({{Entity(50, 0, 101, 0, -600), 150}});
  const rec::Frame& f = Draw();
  ASSERT_TRUE(Shown(50));
  const auto [sx, sy] = tags.anchors.at(50);
  const std::u32string name = U"Stone Golem*";
  // The left edge of the centred name, star included. The level ends at this edge and the name
  // starts 4 units after it: with sx 200, widths 60 and 24 and u = 1, the level starts at 146 and
  // the name at 174.
  const float x = sx - tags.font.Width(name) / 2;
  const auto texts = With(f, "vs_text + fs_text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(DrawnGlyphs(*texts[0]), Glyphs({{name, x + 4 * u, sy, 0xEB1609},
                                            {U"Lv 27", x - tags.font.Width(U"Lv 27"), sy, 0x98FF33}}));
}

TEST_F(NameTagFrame, RendererSettingsFollowTheOptions) {
  if (!running_) return;
  const struct {
    const char* what;
    int nameColor, country;
    bool flags, outline, mobile;
  } cases[] = {
      {"empire colours", 1, 0, true, true, true},
      {"name_color 2 is not the empire mode", 2, 0, true, true, true},
      {"flags, outline and phone marks off", 0, 3, false, false, false},
  };
  // Placed once for all rows, so what changes between the draws comes from the options alone.
  Place({{own, 180}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r6app::OptionsView& o = settings.options;
    o.name_color = c.nameColor;
    o.country = c.country;
    o.country_flag = c.flags;
    o.outline = c.outline;
    o.mobile_mark = c.mobile;
    Draw();
    // The colour option is a mode number, not a switch: 1 alone of the values tried turns empire
    // colours on.
    EXPECT_EQ(tags.empireColours, c.nameColor == 1);
    EXPECT_EQ(tags.countryFlags, c.flags);
    EXPECT_EQ(tags.outline, c.outline);
    EXPECT_EQ(tags.mobileMarks, c.mobile);
    EXPECT_EQ(tags.ownVid, kTagOwn);
    EXPECT_EQ(tags.ownCountry, c.country);
  }
}

// A party member fighting the player is drawn in the fight's colour.
TEST_F(NameTagFrame, ADuelingPartyMemberInTheFightsColour) {
  if (!running_) return;
  r6net::Entity rival = Entity(31, 6, 0, 0, -600), friend_ = Entity(32, 6, 0, 0, -600);
  rival.name = "Rival";
  friend_.name = "Friend";
  snapshot.party.resize(2);
  snapshot.party[0].vid = 31;
  snapshot.party[1].vid = 32;
  // The rival is in both the party and a fight, the friend in the party alone, so the two expected
  // colours show which rule wins.
  snapshot.pvp[31].state = 4;
  for (const auto& [e, colour] : {std::pair{rival, 0xEE36DFu}, std::pair{friend_, 0x80C0FFu}}) {
    SCOPED_TRACE(e.name);
    Place({{e, 150}});
    ExpectOneName(Draw(), e.vid, r6m::DecodeCp1252(e.name), colour);
  }
  // With both sources emptied, colours left from the draw before would show up in the overrides.
  snapshot.party.clear();
  snapshot.pvp.clear();
  Draw();
  EXPECT_TRUE(tags.colourOverrides.empty()) << "rebuilt every frame";
}

TEST_F(NameTagFrame, WhoseTagsShowWithoutAlwaysShowName) {
  if (!running_) return;
  settings.options.always_show_name = false;
  // The target reaches the tag rules through the WorldFrame, not through the snapshot. Vid 9 is
  // neither target nor player, so it shows which rows turn all names on.
  w->targetVid = kTarget;
  Place({{own, 180}, {Entity(kTarget, 0, 101, 0, -500), 150}, {Entity(9, 0, 101, 90, -500), 150}});
  const struct {
    const char* what;
    bool touch, desktop, option;
    std::set<uint32_t> shown;
  } cases[] = {
      {"no overlay", false, false, false, {kTagOwn, kTarget}},
      {"on a touch screen", true, false, false, {kTagOwn, kTarget}},
      {"Option held without the desktop", true, false, true, {kTagOwn, kTarget}},
      {"the desktop without Option", true, true, false, {kTagOwn, kTarget}},
      {"the desktop with Option held", true, true, true, {kTagOwn, kTarget, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The controls are replaced before Draw takes their pointer. The key counts just when the
    // overlay exists and is in desktop mode, as the last row shows.
    touch.reset(c.touch ? new r6m::TouchControls : nullptr);
    if (touch) touch->desktop = c.desktop;
    w->groundItems.optionHeld = c.option;
    Draw();
    std::set<uint32_t> shown;
    for (const auto& [vid, at] : tags.anchors) shown.insert(vid);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(NameTagFrame, GuildMarksRebuiltOnANewGeneration) {
  if (!running_) return;
  r6net::Entity lion = Entity(20, 6, 0, 0, -600);
  lion.name = "Lion";
  lion.guild = 77;
  snapshot.guildNames[77] = "Pride";
  Place({{lion, 150}});
  // The pixels are there from the start, so the first draw shows that the generation, not the
  // presence of a mark, starts the build.
  network.marks[77].pixels.fill(0xFF00FF00);
  auto markQuads = [&](const rec::Frame& f) {
    size_t n = 0;
    for (const rec::Draw* d : With(f, "vs_ui + fs_ui")) {
      // A mark is a quad of six vertices that samples the mark atlas; the texture check leaves out
      // other interface quads drawn with the same program.
      if (d->texture(0)->texture == tags.markAtlas) n += d->numVertices / 6;
    }
    return n;
  };
  EXPECT_EQ(markQuads(Draw()), 0u) << "no marks before the first download";
  snapshot.marksGeneration = 3;
  EXPECT_EQ(markQuads(Draw()), 1u);
  // The generation last built is remembered here and compared on later draws.
  EXPECT_EQ(w->nameTags.markRevision, 3);
  EXPECT_EQ(tags.markCells.size(), 1u);
  // The client's marks change only with their generation: no rebuild before.
  network.marks[78].pixels.fill(0xFFFF0000);
  Draw();
  EXPECT_EQ(tags.markCells.size(), 1u);
  snapshot.marksGeneration = 4;
  // The atlas now holds both marks, yet one quad is drawn, since no entity in view belongs to
  // guild 78.
  EXPECT_EQ(markQuads(Draw()), 1u);
  EXPECT_EQ(tags.markCells.size(), 2u);
}

TEST_F(NameTagFrame, ShopSignsAt2000WithShopRange3) {
  if (!running_) return;
  settings.options.shop_range = 3;
  const struct {
    r6net::Entity e;
    bool shown;
  } shops[] = {
      {Entity(kTagOwn, 6, 30002, 0, -2500), true},   // the own, beyond the range
      {Entity(11, 6, 30002, 0, -1999), true},
      {Entity(12, 6, 30002, 0, -2001), false},
      {Entity(13, 6, 0, 900, -6000), true},       // a player's shop of another race
      {Entity(14, 6, 0, 0, 2500), false},         // behind the camera
      {Entity(15, 6, 0, 0, -800), false},         // no title
  };
  std::vector<Placed> list;
  for (const auto& s : shops) {
    list.push_back({s.e, 150});
    // Titles come as Windows-1252 bytes: E9 must turn into U+00E9. Vid 15 gets no title, so being
    // near and in front is not enough for a sign.
    if (s.e.vid != 15) snapshot.shopSigns[s.e.vid] = "Caf\xE9";
  }
  snapshot.shopSignStyles[11] = 3;
  Place(list);
  Draw();
  // Signs follow the ascending vids, so index 1 below is vid 11, the one shop given a style; the
  // others fall back to 0.
  EXPECT_EQ(w->nameTags.shopSignVids, (std::vector<uint32_t>{kTagOwn, 11, 13}));
  ASSERT_EQ(w->nameTags.shopSigns.size(), 3u);
  EXPECT_EQ(w->nameTags.shopSigns[0].text, U"Caf\u00E9");
  EXPECT_EQ(w->nameTags.shopSigns[0].style, 0);
  EXPECT_EQ(w->nameTags.shopSigns[1].style, 3);

  settings.options.sales_text = false;
  Draw();
  EXPECT_EQ(w->nameTags.shopSignVids, (std::vector<uint32_t>{kTagOwn}));
  snapshot.shopSigns.clear();
  Draw();
  EXPECT_TRUE(w->nameTags.shopSigns.empty()) << "refilled every frame";
}

TEST_F(NameTagFrame, BubblesShowForFiveSeconds) {
  if (!running_) return;
  constexpr uint32_t kBubbleColour = 0x3366CC;
  Place({{own, 180}});
  auto bubbleVertices = [&](const rec::Frame& f) {
    size_t n = 0;
    for (const rec::Draw* d : With(f, "vs_text + fs_text")) {
      // The vertex colour is opaque with red and blue swapped: 0x3366CC is drawn as 0xFFCC6633.
      // Counting that value separates the bubble from the name in the same text draw.
      for (const auto& v : DrawnGlyphs(*d)) n += uint32_t(v[2]) == 0xFFCC6633u;
    }
    return n;
  };
  w->bubbles[kTagOwn] = {now - 4.9, kTagOwn, U"Not yet", kBubbleColour};
  // The target has no entity in this frame, yet its bubble must still be erased, so ageing does
  // not depend on a tag being drawn.
  w->bubbles[kTarget] = {now - 5.1, kTarget, U"Old", kBubbleColour};
  EXPECT_GT(bubbleVertices(Draw()), 0u) << "over the own tag";
  EXPECT_EQ(w->bubbles.size(), 1u) << "the one older than 5 s is gone";
  // The own bubble goes from 4.9 to 5.1 seconds old and must now leave both the frame and the map.
  now += 0.2;
  EXPECT_EQ(bubbleVertices(Draw()), 0u);
  EXPECT_TRUE(w->bubbles.empty());

  r6app::Bubbles bubbles;
  bubbles[30] = {now, 30, U"b", 1};
  // Exactly five seconds old, which is still inside the limit. It is added after vid 30 but must
  // come out first, as the result is in order of vid.
  bubbles[4] = {now - 5, 4, U"a", 2};
  const std::vector<r6m::ChatText> shown = r6app::ShownBubbles(bubbles, now);
  ASSERT_EQ(shown.size(), 2u) << "five seconds still show";
  EXPECT_EQ(shown[0].vid, 4u);
  EXPECT_EQ(shown[0].text, U"a");
  EXPECT_EQ(shown[0].colour, 2u);
  EXPECT_EQ(shown[1].vid, 30u);
}

}  // namespace
