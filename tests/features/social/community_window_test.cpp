// The community window as a player meets it: the lists filled from the
// snapshot and the community state, the presses and the commands they send,
// the settings with their save, and both looks on the recording renderer.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "features/social/social_state.h"
#include "base/local_file.h"
#include "tests/app/hud/hostile_wheel.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/hud/character_desktop_layout.h"
#include "tests/gfx/draw_test_support.h"
#include "ui/kit/font_check.h"
#include "ui/kit/hud.h"

namespace {

using r6app::MessengerView;

// Fixture that drives the window the way a frame does: Update fills the view from snapshot and
// state, Draw lays out the boxes, and Press acts on a box from the last Draw. A test that changes
// the lists therefore needs a Frame before it presses a row. Commands are collected by the rig,
// and Sent returns those since its last call.
class CommunityWindowTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
    snapshot.mainVid = 1;
    r6net::Entity self;
    self.vid = 1;
    self.type = 6;
    self.name = "Yo";
    snapshot.entities = {self};
    // Only the map table has contents here; other paths give no bytes. Its two lines end
    // differently, so the names must come out right with and without a carriage return.
    in.readAsset = [](const std::string& path) {
      const std::string table = "1 Pueblo Rojo\r\n21 Desierto\n";
      return path == "text/map_index.txt" ? std::vector<uint8_t>(table.begin(), table.end())
                                          : std::vector<uint8_t>();
    };
    in.guildWindowOpen = &social.guild.open;
    v().open = true;
    // The first update with a character reports the automatic state. Reading that command here
    // lets each test start with nothing sent.
    Update();
    EXPECT_EQ(Sent(), std::vector<std::string>{"/community_auto 0"}) << "the first frame's report";
  }
  MessengerView& v() { return social.community.view; }
  r6app::MessengerButtons& b() { return social.community.buttons; }
  void Update() { r6app::UpdateMessenger(social.community, Context(), in); }
  void Press(const r6m::Box& box) {
    r6app::PressMessenger(social.community, social.whisper, h.question, h, Context(), in, box);
  }
  void Draw(float W = 1280, float H = 720) {
    r6app::DrawMessenger(hud, 2, shaders, W, H, v(), b());
  }
  void Frame() {
    Update();
    Draw();
  }
  std::vector<std::u32string> Names() {
    std::vector<std::u32string> out;
    for (const auto& m : v().members) out.push_back(m.name);
    return out;
  }
  // Answers the open question. The callback is moved out before it runs, so it may close the box
  // or ask another question without destroying the function being executed.
  void Yes() {
    ASSERT_TRUE(h.question.onYes);
    auto yes = std::move(h.question.onYes);
    yes();
  }
  // The first drawn row's box of `list` whose member is `name`.
  const r6m::Box* RowBox(const std::vector<r6m::Box>& list, const std::u32string& name) {
    for (size_t i = 0; i < b().rowMembers.size() && i < list.size(); ++i) {
      if (v().members[size_t(b().rowMembers[i])].name == name) return &list[i];
    }
    return nullptr;
  }

  r6app::SocialState social;
  r6m::HudState h;
  r6app::CommunityInputs in;
};

TEST_F(CommunityWindowTest, FriendsOnlineFavouritesFirstWithTheirDetails) {
  // The wanted order is online before offline, favourites first within each group, then by name: c
  // and b, then a, d and e. Although e is flagged online, its reported state 4 puts it with the
  // offline ones.
  snapshot.friendsOnline = {{"b", true}, {"a", false}, {"c", true}, {"d", false}, {"e", true}};
  social.community.favourites = {"a", "c"};
  // Marking the favourites as loaded keeps the update from reading the file, so the set given here
  // stands.
  social.community.favouritesLoaded = true;
  r6net::World::FriendDetail b, e;
  b.online = true;
  b.state = 1;
  b.info1 = 30;
  b.info2 = 2;
  b.channel = 3;
  b.mapIndex = 210000;  // 21 after the division
  b.message = "de caza";
  e.online = true;
  e.state = 4;  // online, yet reported offline
  snapshot.friendDetails = {{"b", b}, {"e", e}};
  Update();
  EXPECT_EQ(Names(), (std::vector<std::u32string>{U"c", U"b", U"a", U"d", U"e"}));
  const MessengerView::Member& row = v().members[1];
  EXPECT_EQ(row.state, 1);
  EXPECT_EQ(row.level, U"Nv. 30 (2)");
  EXPECT_EQ(row.message, U"de caza");
  EXPECT_EQ(row.channel, U"Canal: 3");
  EXPECT_EQ(row.place, U"Ubicación: Desierto");
  EXPECT_EQ(v().members[4].state, 4);
  EXPECT_TRUE(v().members[4].channel.empty());
  EXPECT_TRUE(v().members[0].favourite);
  // communityRows runs parallel to the members and keeps the raw name bytes, while the view holds
  // the converted text.
  EXPECT_EQ(social.community.communityRows[0], (std::pair<uint32_t, std::string>{0, "c"}));
  // A map the table does not list shows its number.
  EXPECT_EQ(r6app::CommunityMapName(social.community, in, 77), U"77");
  // The large index is divided by 10000, which gives 1, the table's first entry. The language test
  // below passes a plain 1 and reaches the same entry.
  EXPECT_EQ(r6app::CommunityMapName(social.community, in, 10000), U"Pueblo Rojo");
}

// The map names are read in the asset language: another language reads its
// own table, and coming back reads the first one again.
TEST_F(CommunityWindowTest, MapNamesFollowTheAssetLanguage) {
  int reads = 0;
  in.readAsset = [&reads](const std::string& path) {
    ++reads;
    const std::string table = r6app::gAssetLanguage == "en" ? "1 Red Village\n" : "1 Pueblo Rojo\n";
    return path == "text/map_index.txt" ? std::vector<uint8_t>(table.begin(), table.end())
                                        : std::vector<uint8_t>();
  };
  const std::string before = r6app::gAssetLanguage;
  // Each step gives the language, the name wanted and the reads made so far. Only one table is
  // kept at a time: staying in a language costs nothing, but es, en, es takes three reads.
  const struct {
    const char* language;
    const char32_t* name;
    int reads;
  } steps[] = {{"es", U"Pueblo Rojo", 1}, {"es", U"Pueblo Rojo", 1}, {"en", U"Red Village", 2},
               {"en", U"Red Village", 2}, {"es", U"Pueblo Rojo", 3}};
  // The fixture's update has already run, so the flag is cleared to make the first step read
  // through this reader and count as 1.
  social.community.mapNamesRead = false;
  for (const auto& step : steps) {
    r6app::gAssetLanguage = step.language;
    EXPECT_EQ(r6app::CommunityMapName(social.community, in, 1), step.name) << step.language;
    EXPECT_EQ(reads, step.reads) << step.language;
  }
  // The language is a global, so it must be put back for the tests that follow. The loop uses
  // EXPECT and not ASSERT, so a failed step still reaches this line.
  r6app::gAssetLanguage = before;
}

// An online friend is nearby while another player of that name is in view:
// not a monster of the name, not the own character, never while offline.
// The rows agree with the whisper press's look-up of the same names.
TEST_F(CommunityWindowTest, OnlineFriendsAndTheLoverAreNearbyWhileAPlayerOfTheNameIsInView) {
  const auto entity = [](uint32_t vid, uint8_t type, const char* name) {
    r6net::Entity e;
    e.vid = vid;
    e.type = type;
    e.name = name;
    return e;
  };
  // Each entry covers one case. Ana is in view; Lobo is there only as a type 0 entity; Bo is in
  // view but offline; Dan is not in view; Yo is the own character, vid 1; Cid is the lover as well
  // as a friend.
  snapshot.entities = {entity(1, 6, "Yo"), entity(5, 6, "Ana"), entity(6, 0, "Lobo"),
                       entity(7, 6, "Bo"), entity(8, 6, "Cid")};
  snapshot.friendsOnline = {{"Ana", true}, {"Lobo", true}, {"Bo", false}, {"Dan", true},
                            {"Yo", true}, {"Cid", true}};
  snapshot.loverKnown = true;
  snapshot.loverName = "Cid";
  social.community.loverLoggedIn = true;
  Update();
  const std::map<std::u32string, bool> expected = {{U"Ana", true}, {U"Lobo", false},
                                                   {U"Bo", false},  {U"Dan", false},
                                                   {U"Yo", false},  {U"Cid", true}};
  ASSERT_EQ(v().members.size(), expected.size());
  for (const MessengerView::Member& row : v().members) {
    EXPECT_EQ(row.nearby, expected.at(row.name)) << std::string(row.name.begin(), row.name.end());
    const std::string raw(row.name.begin(), row.name.end());
    // Offline rows, state 4, are left out of the comparison: being offline turns nearby off
    // whoever is in view, as with Bo.
    if (row.state != 4) {
      EXPECT_EQ(row.nearby, r6app::CommunityVisibleVid(snapshot, raw) != 0) << raw;
    }
  }
  EXPECT_TRUE(v().loverNearby);
  // The last entity is Cid, so this takes the lover out of view.
  snapshot.entities.pop_back();
  Update();
  EXPECT_FALSE(v().loverNearby);
}

TEST_F(CommunityWindowTest, ScrollIsClampedToTheLastSevenRows) {
  struct Case {
    int members, scroll, expected;
  };
  // Seven rows fit, so the last scroll is the member count less 7 and not below 0: with 10 members
  // 8 becomes 3, with 5 members 3 becomes 0, and -2 becomes 0.
  for (const Case& k : {Case{10, 8, 3}, Case{5, 3, 0}, Case{10, -2, 0}, Case{10, 2, 2}}) {
    SCOPED_TRACE(k.members * 100 + k.scroll);
    snapshot.friendsOnline.clear();
    // Numbering from 10 gives every name two digits, so sorting by name keeps the order in which
    // they were made.
    for (int i = 0; i < k.members; ++i) snapshot.friendsOnline["f" + std::to_string(10 + i)] = true;
    v().scroll = k.scroll;
    Update();
    EXPECT_EQ(v().scroll, k.expected);
  }
}

// The wheel over the list: whole notches with the fraction kept, bounded by
// the refill; hostile turns neither jump the list nor leave it dead.
TEST_F(CommunityWindowTest, TheWheelOverTheListTurnsWholeRows) {
  // Twelve friends less the seven rows shown leave 5 as the last scroll, the second number passed
  // to the hostile turns below.
  for (int i = 0; i < 12; ++i) snapshot.friendsOnline["f" + std::to_string(10 + i)] = true;
  // Nothing is drawn in this test, so the area that the wheel is checked against is set by hand.
  b().listArea = {100, 100, 200, 200};
  const auto wheel = [&](float delta) {
    const bool taken = r6app::WheelMessenger(social.community, 150, 150, delta);
    // The wheel alone does not settle the position; the update that follows bounds it.
    Update();
    return taken;
  };
  EXPECT_FALSE(r6app::WheelMessenger(social.community, 50, 150, -1)) << "off the list";
  // Half a notch is taken, as the pointer is over the list, but moves nothing yet. The fraction is
  // carried, and the second half completes a row.
  EXPECT_TRUE(wheel(-0.5f));
  EXPECT_EQ(v().scroll, 0);
  EXPECT_TRUE(wheel(-0.5f));
  EXPECT_EQ(v().scroll, 1) << "two halves make a row";
  // Putting the scroll back also clears the carried fraction, or what one turn left over would
  // count towards the next.
  r6test::CheckHostileTurns(
      2, 5, [&](int32_t first) { v().scroll = first, social.community.wheelCarry = 0; }, wheel,
      [&] { return v().scroll; });
}

TEST_F(CommunityWindowTest, BlockedRequestsAndGuildLists) {
  social.community.blockedNames = {"zed", "abe"};
  social.community.friendRequests = {"Ana"};
  v().subTab = 1;
  Update();
  EXPECT_EQ(Names(), (std::vector<std::u32string>{U"abe", U"zed"}));
  // Blocked names form a list of their own kind, 3, and show as offline.
  EXPECT_EQ(v().members[0].kind, 3);
  EXPECT_EQ(v().members[0].state, 4);
  v().subTab = 2;
  Update();
  EXPECT_EQ(Names(), std::vector<std::u32string>{U"Ana"});
  EXPECT_TRUE(v().hasRequests);
  // The guild tab without a guild: empty, nothing asked.
  v().tab = 1;
  Update();
  EXPECT_TRUE(v().members.empty());
  EXPECT_TRUE(Sent().empty());
  snapshot.guild.loaded = true;
  snapshot.guild.name = "Lobos";
  r6net::World::GuildMember off, on, self;
  off.name = "Off";
  on.name = "On";
  on.online = true;
  on.level = 40;
  self.name = "Yo";
  self.online = true;
  // The own character, Yo, is in the guild but gets no row, and the online member comes before the
  // offline one.
  snapshot.guildMembers = {{1, off}, {2, on}, {3, self}};
  // The second number of the pair is the map: 1 gives "Pueblo Rojo". The entry also shows that
  // asking anew drops old places.
  social.community.guildPlaces["On"] = {2, 1};
  r6net::Entity near;
  near.vid = 9;
  near.type = 6;
  near.name = "On";
  snapshot.entities.push_back(near);
  Update();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_guild_where"});
  EXPECT_TRUE(social.community.guildPlaces.empty()) << "emptied as it is asked again";
  // Filled in again by hand, in place of the server's answer to the request just sent.
  social.community.guildPlaces["On"] = {2, 1};
  now += 5;
  Update();
  EXPECT_TRUE(Sent().empty()) << "at most every 10 s";
  EXPECT_EQ(Names(), (std::vector<std::u32string>{U"On", U"Off"}));
  EXPECT_EQ(v().members[0].level, U"Nv. 40");
  EXPECT_EQ(v().members[0].place, U"Ubicación: Pueblo Rojo");
  EXPECT_TRUE(v().members[0].nearby);
  EXPECT_EQ(v().guildName, U"Lobos");
  // Eleven seconds after the first request, so the interval of 10 has passed and a new one goes
  // out.
  now += 6;
  Update();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_guild_where"});
}

TEST_F(CommunityWindowTest, SettingsShowThePendingBitsAndSaveInOrder) {
  // Nine is bits 0 and 3 of the block word, trade and whispers. The 4 below is a bit of the other
  // word, alarm_friend. The two words are saved by different commands.
  in.blockMode = 9;
  social.community.communityConfig = 4;
  v().tab = 2;
  Frame();
  ASSERT_EQ(v().settings.size(), 15u);
  EXPECT_TRUE(v().settings[0].header);
  EXPECT_TRUE(v().settings[1].on) << "whispers: block bit 3";
  EXPECT_TRUE(v().settings[2].on) << "trade: block bit 0";
  EXPECT_TRUE(v().settings[10].on) << "alarm_friend";
  EXPECT_TRUE(v().settings[13].on) << "'Mostrar' is on while hide_level is clear";
  EXPECT_FALSE(v().settingsChanged);
  // Headings get no box: 15 rows less 3.
  ASSERT_EQ(b().switchBoxes.size(), 12u);
  // Reset, then save: the block word first, then each changed key.
  Press(b().reset);
  Yes();
  Frame();
  EXPECT_TRUE(v().settingsChanged);
  Press(b().save);
  Yes();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/setblockmode 0", "/community_cfg alarm_friend 0"}));
  // The server does not confirm: the saved state shows for 3 s, then the confirmed one.
  now += 1;
  Frame();
  EXPECT_FALSE(v().settings[1].on);
  now += 2.5;
  Frame();
  EXPECT_TRUE(v().settings[1].on);
  // "Mostrar mi nivel" pressed and saved sends hide_level 1.
  ASSERT_EQ(b().switchRows[10], 13);
  Press(b().switchBoxes[10]);
  Frame();
  // This switch is inverted: turning it off sets hide_level, so the command carries 1.
  EXPECT_FALSE(v().settings[13].on);
  Press(b().save);
  Yes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_cfg hide_level 1"});
  // Leaving the tab drops edits.
  Press(b().switchBoxes[0]);
  Press(b().friendsTab);
  Frame();
  EXPECT_EQ(social.community.pendingBlockMode, -1);
  EXPECT_FALSE(social.community.settingsDirty);
}

TEST_F(CommunityWindowTest, RowPressesSendTheirCommandsForSafeNamesOnly) {
  // One name stands twice and one contains a blank. The list draws all three rows, and one answer
  // to Ana removes both of her entries.
  social.community.friendRequests = {"Ana", "Bad name", "Ana"};
  v().subTab = 2;
  Frame();
  ASSERT_EQ(b().rows.size(), 3u);
  Press(*RowBox(b().rows, U"Ana"));
  EXPECT_TRUE(social.community.selectedName.empty()) << "a request row selects nothing";
  Press(*RowBox(b().rowAccept, U"Ana"));
  EXPECT_EQ(Sent(), std::vector<std::string>{"/messenger_auth y Ana"});
  EXPECT_EQ(social.community.friendRequests, std::vector<std::string>{"Bad name"});
  // The accepted rows are gone from the list, so the boxes are laid out again before the next
  // press.
  Frame();
  Press(*RowBox(b().rowReject, U"Bad name"));
  EXPECT_TRUE(Sent().empty()) << "a blank would split the command's arguments";
  EXPECT_TRUE(social.community.friendRequests.empty()) << "answered all the same";
  // Unblocking: sent, the list kept until the server's word.
  social.community.blockedNames = {"Cid"};
  v().subTab = 1;
  Frame();
  // In the blocked list the reject box unblocks: the command carries 0, while blocking a typed
  // name carries 1.
  Press(b().rowReject[0]);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_block 0 Cid"});
  EXPECT_EQ(social.community.blockedNames.count("Cid"), 1u);
  // A blocked row can be selected, unlike a request, but it does not count as a friend. The block
  // button then opens the text input with nothing filled in.
  Press(b().rows[0]);
  EXPECT_EQ(social.community.selectedName, "Cid");
  EXPECT_FALSE(social.community.selectedFriend);
  Press(b().block);
  EXPECT_TRUE(h.textInput.view.open);
  EXPECT_TRUE(h.typing.text.empty()) << "a blocked row's name is not offered";
  // Calling the callback directly takes the place of typing a name and confirming it.
  h.textInput.onDone("Malo");
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_block 1 Malo"});
}

TEST_F(CommunityWindowTest, StatusFavouritesAndTheSelectedFriend) {
  Frame();
  Press(b().statusButton);
  EXPECT_TRUE(v().statusMenuOpen);
  // The entries of the state list get their boxes only when it is drawn open, so a frame lies
  // between the button and the choice.
  Frame();
  ASSERT_GT(b().statusOnline.w, 0);
  Press(b().statusOnline);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_state 0"});
  Press(b().statusButton);
  Frame();
  Press(b().statusAway);
  EXPECT_TRUE(Sent().empty()) << "away asks first";
  Yes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_state 1"});
  EXPECT_EQ(social.community.communityStatus, 1);
  Press(b().messageButton);
  // An empty message is still sent, with the blank after the command and nothing behind it.
  h.textInput.onDone("");
  EXPECT_EQ(Sent(), std::vector<std::string>{"/community_status "});
  // A friend selected: whisper and delete are offered; a favourite is saved.
  snapshot.friendsOnline = {{"Ana", true}};
  Frame();
  // Width zero means the control is not on screen. Whisper stays that way until a row is selected
  // and the window is drawn again.
  EXPECT_EQ(b().whisper.w, 0);
  Press(b().rows[0]);
  Frame();
  EXPECT_TRUE(v().selectedOnline);
  EXPECT_TRUE(v().selectedIsFriend);
  EXPECT_GT(b().whisper.w, 0);
  EXPECT_GT(b().remove.w, 0);
  // Making a favourite also asks first. The answer changes the set and writes the file beside the
  // settings at once.
  Press(b().rowFavourite[0]);
  Yes();
  EXPECT_EQ(social.community.favourites.count("Ana"), 1u);
  std::string saved;
  ASSERT_TRUE(r6m::ReadSmallFile(r6app::CommunityFavoritesPath(settingsPath), saved));
  EXPECT_EQ(saved, "Ana\n");
  Press(b().whisper);
  EXPECT_EQ(social.whisper.whisperPartner, "Ana");
  Press(b().close);
  EXPECT_FALSE(v().open);
  Frame();
  EXPECT_EQ(b().window.w, 0) << "closed: no box left to press";
}

// Same fixture for checks of the drawn layout. Art adds a picture to the rig's files and empties
// the icon cache, so the next draw asks for the file again and does not use what the cache held.
class CommunityDrawTest : public CommunityWindowTest {
 protected:
  void Art(const std::string& picture) {
    files[picture + ".png"] = r6test::SolidPng(4, 4);
    hud.iconCache.clear();
  }
};

TEST_F(CommunityDrawTest, WithoutArtEveryControlFallsBackAndTheListLifts) {
  snapshot.friendsOnline = {{"Ana", true}, {"Bo", false}};
  Frame();
  // 720 pixels may be under 436 units: the window's own scale.
  const float s = b().window.w / 302;
  const r6m::Box& w = b().window;
  EXPECT_LE(s, hud.uiScale);
  // The left edge lies 340 units from the right side of the screen. With a width of 302 this
  // leaves a margin of 38.
  EXPECT_FLOAT_EQ(w.x, 1280 - 340 * s);
  // Unmarried on the friends tab: the sub tabs 38 units higher.
  EXPECT_FLOAT_EQ(b().friendsList.y, w.y + (118 - 38) * s);
  EXPECT_FLOAT_EQ(b().rows[0].y, w.y + (142 - 38) * s);
  for (const r6m::Box* box : {&b().close, &b().statusButton, &b().messageButton, &b().addFriend,
                              &b().block, &b().friendsTab, &b().guildTab, &b().settingsTab,
                              &b().requestsList}) {
    EXPECT_GT(box->w, 0) << box - &b().window;
  }
  ASSERT_EQ(b().rows.size(), 2u);
  EXPECT_GT(b().rowWhere[0].w, 0);
  EXPECT_EQ(b().rowParty[0].w, 0) << "not in view: no party box";
  EXPECT_EQ(b().rowAccept[0].w, 0);
  // Married: the spouse bar and no lift.
  snapshot.loverKnown = true;
  snapshot.loverName = "Eva";
  social.community.loverLoggedIn = true;
  Frame();
  EXPECT_FLOAT_EQ(b().friendsList.y, w.y + 118 * s);
  EXPECT_GT(b().loveButton.w, 0);
  EXPECT_EQ(b().loverParty.w, 0);
  EXPECT_EQ(b().loverWhere.w, 0) << "no whereabouts";
  // The guild and settings tabs never lift.
  v().tab = 2;
  // The lover is taken away again, so a lift that wrongly reached this tab would show. Box 0 is
  // row 1, one step of 19 units below the first row at 72.
  snapshot.loverKnown = false;
  Frame();
  EXPECT_FLOAT_EQ(b().switchBoxes[0].y, w.y + (72 + 19) * s);
  EXPECT_FLOAT_EQ(b().save.y, w.y + 365 * s);
}

TEST_F(CommunityDrawTest, APictureUnderUiCommunityStandsInForItsSprite) {
  Art("ui/community/community_icon_friend_invite_default");
  Frame();
  ASSERT_GT(b().addFriend.w, 0);
  // The picture is asked for under its full path with the extension, and at least one read proves
  // that the draw looked there.
  EXPECT_GE(reads["ui/community/community_icon_friend_invite_default.png"], 1);
}

TEST_F(CommunityDrawTest, ASmallScreenShrinksTheWindowAndAPositionIsClamped) {
  const float s0 = hud.uiScale;
  Update();
  r6app::DrawMessenger(hud, 2, shaders, 1280, 300, v(), b());
  // The screen's height in units, less 12, is shared out over the window's 424. With a scale of 1
  // that is 288 / 424, about 0.68, and the window becomes 288 pixels high.
  const float k = (300 / s0 - 12) / 424;
  EXPECT_NEAR(b().window.h, 424 * s0 * k, 0.01);
  EXPECT_FLOAT_EQ(hud.uiScale, s0) << "the scale is put back";
  // The coordinates are handled separately: x of -1 leaves the usual place at the right, while y
  // of 5000 is pulled back until the window's lower edge meets the screen's.
  v().savedPosition = {-1, 5000};
  Draw();
  const float s = b().window.w / 302;
  EXPECT_FLOAT_EQ(b().window.x, 1280 - 340 * s);
  EXPECT_FLOAT_EQ(b().window.y, 720 - 424 * s);
}

TEST_F(CommunityDrawTest, TooltipsOnlyOnTheDesktopAndNotOverTheStateList) {
  Frame();
  // A copy, because each draw lays the boxes out anew. The pointer then goes 2 pixels inside the
  // tab.
  const r6m::Box tab = b().guildTab;
  hud.pointerX = tab.x + 2;
  hud.pointerY = tab.y + 2;
  Frame();
  EXPECT_EQ(b().tooltipAnchor.w, 0) << "a touch screen records no tooltip";
  r6m::gDesktopPoint = 1;
  Frame();
  ASSERT_GT(b().tooltipAnchor.w, 0);
  EXPECT_EQ(b().tooltip[0].text, U"Gremio");
  // The pointer has not moved, so it is the open state list alone that takes the tooltip away.
  v().statusMenuOpen = true;
  Draw();
  EXPECT_EQ(b().tooltipAnchor.w, 0);
}

TEST_F(CommunityDrawTest, TheLayoutLookTakesItsBoxesFromTheLayout) {
  using r6test::LayoutLine;
  // Each line gives a name, a kind and "x y width height" in window units. Only a few controls are
  // listed: those left out must end with width zero and not fall back to built-in places.
  std::string t;
  t += LayoutLine(0, "main_bg", "titlebar", "0 0 302 30");
  t += LayoutLine(0, "friend_invite", "button", "160 112 24 24");
  t += LayoutLine(0, "friend_block", "button", "190 112 24 24");
  t += LayoutLine(0, "messenger_friend_member_tab_button", "button", "13 118 46 20");
  t += LayoutLine(0, "community_guild_tab_button", "button", "105 398 92 40");
  t += LayoutLine(0, "config_setting_save_button", "button", "175 365 100 21");
  files["ui/pc/layouts/communitywindow.txt"] = r6test::Text(t);
  // The layout look needs the desktop setting as well as the layout file.
  r6m::gDesktopPoint = 1;
  Frame();
  const float s = b().window.w / 302;
  const r6m::Box& w = b().window;
  EXPECT_NEAR(b().addFriend.x, w.x + 160 * s, 0.5);
  EXPECT_NEAR(b().addFriend.y, w.y + (112 - 38) * s, 0.5) << "lifted by its offset";
  EXPECT_NEAR(b().friendsList.y, w.y + (118 - 38) * s, 0.5);
  EXPECT_EQ(b().whisper.w, 0) << "not in the layout: no control";
  EXPECT_NEAR(b().guildTab.h, 24 * s, 0.5) << "tab heights capped";
  EXPECT_EQ(b().friendsTab.w, 0);
  // On the settings tab the same rule holds: save is listed and gets a box, reset is not.
  v().tab = 2;
  Frame();
  EXPECT_GT(b().save.w, 0);
  EXPECT_EQ(b().reset.w, 0);
}

// Whether the face's Unicode BMP map (format 4, as the checked face's
// directory gives it) holds the code point.
bool FaceHas(const std::vector<uint8_t>& face, char32_t cp) {
  // Font files store numbers with the high byte first.
  const auto u16 = [&face](size_t at) { return uint32_t(face[at]) << 8 | face[at + 1]; };
  uint32_t offset = 0, length = 0;
  if (!r6m::FindFaceTable(face.data(), face.size(), 0, "cmap", offset, length)) return false;
  const uint32_t tables = u16(offset + 2);
  for (uint32_t i = 0; i < tables; ++i) {
    // After a header of 4 bytes come records of 8: platform, encoding, and a 32-bit offset counted
    // from the start of the table.
    const size_t rec = offset + 4 + 8 * i;
    const uint32_t sub = offset + (u16(rec + 4) << 16 | u16(rec + 6));
    if (u16(rec) != 3 || u16(sub) != 4) continue;
    // The field holds twice the number of segments, hence the halving.
    const uint32_t segments = u16(sub + 6) / 2;
    // The end codes come first. The extra 2 skips a padding word between them and the start codes;
    // without it every later array would be read one entry off.
    const size_t ends = sub + 14, starts = ends + 2 * segments + 2;
    const size_t deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
    for (uint32_t k = 0; k < segments; ++k) {
      const uint32_t start = u16(starts + 2 * k), end = u16(ends + 2 * k);
      // Segment ends are 16 bits wide, so a character above 0xFFFF matches none and the result is
      // false.
      if (cp < start || cp > end) continue;
      const uint32_t delta = u16(deltas + 2 * k), range = u16(ranges + 2 * k);
      // Without a range offset the glyph is the character plus delta, modulo 65536: 0x41 with
      // delta 0xFFE3 gives 0x10024, cut to glyph 0x24. Glyph 0 is the font's "missing" sign, so it
      // counts as not held.
      if (range == 0) return ((cp + delta) & 0xFFFF) != 0;
      // The range offset is counted in bytes from its own place in the array, so that address is
      // part of the sum. A character 3 past the segment's start lies 6 bytes further on.
      const uint32_t glyph = u16(ranges + 2 * k + range + 2 * (cp - start));
      return glyph != 0;
    }
  }
  return false;
}

TEST(CommunityGlyphs, EveryFallbackGlyphIsInTheFixtureFace) {
  // The lookups below index straight into these bytes, so the test stops here if the font was not
  // loaded or does not pass the check.
  const std::vector<uint8_t> face = r6test::DejaVu("DejaVuSansMono.ttf");
  ASSERT_FALSE(face.empty());
  r6m::FaceLayout layout;
  ASSERT_TRUE(r6m::CheckFace(face.data(), face.size(), 0, layout));
  // Sub tabs, actions, state list, message, accept and refuse, location,
  // invitation, love, favourites, empty list, shortening, close.
  for (char32_t cp : {U'\u263A', U'\u2298', U'+', U'\u2709', U'\u2716', U'\u25BE', U'\u270E',
                      U'\u2714', U'\u2295', U'\u271A', U'\u2665', U'\u2605', U'\u2606',
                      U'\u2014', U'\u2026', U'\u00D7'}) {
    EXPECT_TRUE(FaceHas(face, cp)) << std::hex << uint32_t(cp);
  }
  // Why two glyphs stand in: the ones named first are not in the face.
  EXPECT_FALSE(FaceHas(face, U'\u2316'));
  // Should a newer fixture face hold one of these two, the check fails and shows that the reason
  // for the substitute is gone.
  EXPECT_FALSE(FaceHas(face, U'\u2795'));
}

}  // namespace

