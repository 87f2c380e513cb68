// The item look preview's model: look kinds, anti-flags, the races and sexes
// a look may be shown on, the dressed parts and the turn.
#include "features/shops/item_preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"

namespace {

// Kind 2 is worn by a character, 1 is shown as the item's own model and 0 has no preview. The
// names are compared exactly, so a lower-case type has no look, and ammunition is left out
// although its type is a weapon.
TEST(ItemPreview, LookKinds) {
  struct Case {
    const char* type;
    const char* subtype;
    int32_t kind;
  };
  for (const Case& c : {Case{"ITEM_ARMOR", "ARMOR_BODY", 2}, Case{"ITEM_ARMOR", "ARMOR_HEAD", 0},
                        Case{"ITEM_COSTUME", "COSTUME_BODY", 2},
                        Case{"ITEM_COSTUME", "COSTUME_HAIR", 2},
                        Case{"ITEM_COSTUME", "COSTUME_SASH", 2},
                        Case{"ITEM_COSTUME", "COSTUME_NEW_SASH", 2},
                        Case{"ITEM_COSTUME", "COSTUME_WEAPON", 2},
                        Case{"ITEM_COSTUME", "COSTUME_MOUNT", 1},
                        Case{"ITEM_COSTUME", "COSTUME_MOUNT_SKIN", 1},
                        Case{"ITEM_COSTUME", "COSTUME_PET", 1},
                        Case{"ITEM_COSTUME", "COSTUME_AURA", 0},
                        Case{"ITEM_WEAPON", "WEAPON_SWORD", 2},
                        Case{"ITEM_WEAPON", "WEAPON_ARROW", 0},
                        Case{"ITEM_WEAPON", "WEAPON_QUIVER", 0},
                        Case{"item_weapon", "WEAPON_SWORD", 0}, Case{"ITEM_USE", "", 0}}) {
    EXPECT_EQ(r6app::LookKind(c.type, c.subtype), c.kind) << c.type << " " << c.subtype;
  }
}

// Commas alone separate flags. Spaces and bars are stripped from the ends of a piece, but a bar in
// its middle does not split it, so "ANTI_WARRIOR | ANTI_SHAMAN" is one piece that matches neither
// name. An empty name matches an empty piece.
TEST(ItemPreview, FlagsArePiecesBetweenCommas) {
  struct Case {
    const char* text;
    const char* name;
    bool has;
  };
  for (const Case& c : {Case{"ANTI_MALE", "ANTI_MALE", true},
                        Case{"ANTI_FEMALE", "ANTI_MALE", false},
                        Case{"| ANTI_WARRIOR |,ANTI_SHAMAN", "ANTI_WARRIOR", true},
                        Case{"ANTI_WARRIOR,|ANTI_SHAMAN|", "ANTI_SHAMAN", true},
                        Case{"ANTI_WARRIOR | ANTI_SHAMAN", "ANTI_SHAMAN", false},
                        Case{"anti_male", "ANTI_MALE", false}, Case{"", "ANTI_MALE", false},
                        Case{",,", "", true}}) {
    EXPECT_EQ(r6app::HasFlag(c.text, c.name), c.has) << c.text << " / " << c.name;
  }
}

// Builds the smallest record a costume look needs; the model and hair numbers in values are left
// for a test to set.
r6m::ItemInfo Costume(const char* subtype, const char* anti = "") {
  r6m::ItemInfo info;
  info.type = "ITEM_COSTUME";
  info.subtype = subtype;
  info.antiFlags = anti;
  return info;
}

TEST(ItemPreview, OpeningChoosesAnAvailableRaceAndSex) {
  r6app::ItemPreviewView v;
  r6m::ItemInfo info = Costume("COSTUME_BODY", "ANTI_WARRIOR,ANTI_ASSASSIN");
  // Race 4 is the female warrior, race button 0. Buttons 0 and 1 are excluded, so the choice moves
  // to 2, the first one left, and the sex stays female.
  ASSERT_TRUE(r6app::OpenItemLook(v, &info, U"Traje", 4));
  EXPECT_TRUE(v.open);
  EXPECT_TRUE(v.dressed);
  EXPECT_EQ(v.title, U"Traje");
  EXPECT_EQ(v.race, 2) << "a female warrior sees it on the first race allowed";
  EXPECT_TRUE(v.female);
  EXPECT_EQ(v.raceAvailable, (std::array<bool, 4>{false, false, true, true}));

  info = Costume("COSTUME_BODY", "ANTI_MALE,ANTI_FEMALE");
  // Race 5 is the male assassin: a character's race number carries job and sex together, while the
  // view keeps them apart as race 1 and female false.
  ASSERT_TRUE(r6app::OpenItemLook(v, &info, U"", 5));
  EXPECT_TRUE(v.maleAvailable);
  EXPECT_TRUE(v.femaleAvailable) << "both excluded: both allowed";
  EXPECT_EQ(v.race, 1);
  EXPECT_FALSE(v.female);

  info = Costume("COSTUME_BODY", "ANTI_MALE");
  // 99 becomes race 0, the male warrior, and is not reduced by a remainder, which would have given
  // button 3. ANTI_MALE then switches the sex.
  ASSERT_TRUE(r6app::OpenItemLook(v, &info, U"", 99));
  EXPECT_EQ(v.race, 0) << "an unknown race number counts as 0";
  EXPECT_TRUE(v.female);

  // These flags exclude the four races between them. As with the two sexes, excluding everything
  // counts as excluding nothing, so the preview still has someone to show.
  info = Costume("COSTUME_BODY", "ANTI_MUSA,ANTI_ASSASSIN,ANTI_VAEL,ANTI_MUDANG");
  ASSERT_TRUE(r6app::OpenItemLook(v, &info, U"", 3));
  EXPECT_EQ(v.raceAvailable, (std::array<bool, 4>{true, true, true, true}));

  // Without a look nothing changes.
  r6app::ItemPreviewView before = v;
  r6m::ItemInfo mount = Costume("COSTUME_MOUNT");
  // A mount takes its model from values[0], and zero means there is none to show.
  EXPECT_FALSE(r6app::OpenItemLook(v, &mount, U"Montura", 0)) << "no model number";
  EXPECT_FALSE(r6app::OpenItemLook(v, nullptr, U"", 0));
  EXPECT_EQ(v.title, before.title);
  // The same mount gets a look once it has a number, and it is not dressed, as the model stands by
  // itself.
  mount.values[0] = 20110;
  EXPECT_TRUE(r6app::HasItemLook(&mount));
  ASSERT_TRUE(r6app::OpenItemLook(v, &mount, U"Montura", 0));
  EXPECT_FALSE(v.dressed);
}

TEST(ItemPreview, RaceButtonsSwitchTheSexWhenNeeded) {
  r6app::ItemPreviewView v;
  r6m::ItemInfo info = Costume("COSTUME_BODY", "ANTI_VAEL");
  ASSERT_TRUE(r6app::OpenItemLook(v, &info, U"", 0));
  // A press on an excluded race is ignored, not moved on to the next one allowed.
  r6app::ChooseLookRace(v, 2);
  EXPECT_EQ(v.race, 0) << "not available";
  r6app::ChooseLookRace(v, 3);
  EXPECT_EQ(v.race, 3);
  // Puts the view on a sex that is no longer allowed, so the race change has to correct it.
  v.femaleAvailable = false;
  v.female = true;
  r6app::ChooseLookRace(v, 1);
  EXPECT_FALSE(v.female);
  // The way back from button and sex to a character's race number: job 1 male is 5 and job 2
  // female is 6. A job outside the four counts as 0, so 9 with female gives 4.
  EXPECT_EQ(r6app::RaceOfJob(1, false), 5);
  EXPECT_EQ(r6app::RaceOfJob(2, true), 6);
  EXPECT_EQ(r6app::RaceOfJob(9, true), 4);
}

TEST(ItemPreview, DressedPartsAndTurn) {
  r6m::ItemInfo sash = Costume("COSTUME_SASH");
  // The sash part is a small number derived from the item number, 1 for 85001. A number below the
  // range gives 0 and does not wrap around in the unsigned part.
  EXPECT_EQ(r6app::DressedParts(sash, 85001).sash, 1u);
  EXPECT_EQ(r6app::DressedParts(sash, 84000).sash, 0u);
  r6m::ItemInfo hair = Costume("COSTUME_HAIR");
  // Hair comes from values[3] and not from the item number; a negative value means no hair part.
  hair.values[3] = -5;
  EXPECT_EQ(r6app::DressedParts(hair, 40001).hair, 0u);
  hair.values[3] = 12;
  EXPECT_EQ(r6app::DressedParts(hair, 40001).hair, 12u);
  r6m::ItemInfo weapon;
  weapon.type = "ITEM_WEAPON";
  // Weapons and body armour go in under their own item number, whether they are real items or
  // costumes.
  EXPECT_EQ(r6app::DressedParts(weapon, 190).weapon, 190u);
  EXPECT_EQ(r6app::DressedParts(Costume("COSTUME_WEAPON"), 40100).weapon, 40100u);
  const r6app::LookParts body = r6app::DressedParts(Costume("COSTUME_BODY"), 41001);
  EXPECT_EQ(body.armor, 41001u);
  // The parts not covered by the item stay 0, so body armour is shown without a weapon.
  EXPECT_EQ(body.weapon, 0u);
  // The model turns 20 degrees a second from the moment of opening: 18.5 seconds make 370, which
  // is brought back to 10.
  EXPECT_NEAR(r6app::LookAngle(118.5, 100), 10, 1e-4);
  EXPECT_NEAR(r6app::LookAngle(100, 100), 0, 1e-6);
}

// The window's record: the opening keeps the model's state fresh, the
// presses act only on available choices, and DrawItemLook hands the model
// drawer what the preview shows.
class ItemPreviewWindow : public r6test::WindowRig {
 protected:
  // The drawer's arguments for one model. The entity is copied because the drawer gets only a
  // pointer to it, and that pointer is null for an item shown as its own model, which is what
  // dressed records.
  struct Call {
    int model;
    r6m::Box box;
    bool dressed;
    r6net::Entity entity;
    float angle;
  };
  // Runs DrawItemLook with a drawer that stores its arguments and draws nothing, so tests can read
  // the model, box and angle. The calls add up until a test clears them.
  void Look(const r6m::ItemInfo* info, double at) {
    r6app::DrawItemLook(p, info, at, [this](int model, const float* box, r6m::Actor&, double,
                                            const r6net::Entity* entity, float angle) {
      calls.push_back({model, {box[0], box[1], box[2], box[3]}, entity != nullptr,
                       entity ? *entity : r6net::Entity{}, angle});
    });
  }
  r6app::ItemPreview p;
  std::vector<Call> calls;
  r6net::Entity player;
};

TEST_F(ItemPreviewWindow, OpeningStartsTheTurnAnewAndFailsWithoutALook) {
  r6m::ItemInfo body = Costume("COSTUME_BODY");
  player.race = 4;
  // Leftovers of an earlier preview that was held and turned; a successful opening has to reset
  // them.
  p.held = true;
  p.angle = 77;
  p.actor.clip = 3;
  ASSERT_TRUE(r6app::OpenItemLook(p, 41001, &body, U"Traje", player, 50));
  EXPECT_EQ(p.item, 41001u);
  EXPECT_FALSE(p.held);
  EXPECT_EQ(p.angle, 0);
  EXPECT_EQ(p.openedAt, 50);
  EXPECT_EQ(p.actor.clip, r6m::Actor{}.clip) << "a fresh actor";
  EXPECT_TRUE(p.view.female);
  // A quiver has the type of a weapon but no look, so opening it fails.
  const r6m::ItemInfo arrow = [] {
    r6m::ItemInfo i;
    i.type = "ITEM_WEAPON";
    i.subtype = "WEAPON_QUIVER";
    return i;
  }();
  EXPECT_FALSE(r6app::OpenItemLook(p, 190, &arrow, U"Carcaj", player, 60));
  // The refused item leaves the running preview alone, with its item number and its start time.
  EXPECT_EQ(p.item, 41001u);
  EXPECT_EQ(p.openedAt, 50);
}

TEST_F(ItemPreviewWindow, TheModelDrawnDressedOrAsItsOwn) {
  r6m::ItemInfo sash = Costume("COSTUME_SASH");
  player.race = 6;  // Vael female
  ASSERT_TRUE(r6app::OpenItemLook(p, 85001, &sash, U"Banda", player, 100));
  // Set by hand since no window is drawn in this test; the model is drawn into this box.
  p.buttons.picture = {10, 20, 300, 250};
  Look(&sash, 118.5);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].model, 6);
  EXPECT_TRUE(calls[0].dressed);
  EXPECT_EQ(calls[0].entity.type, 6);
  EXPECT_EQ(calls[0].entity.race, 6);
  // The sash is the last of the five parts, and the others stay empty.
  EXPECT_EQ(calls[0].entity.parts, (std::array<uint32_t, 5>{0, 0, 0, 0, 1}));
  EXPECT_NEAR(calls[0].angle, 10, 1e-3) << "370 degrees after 18.5 s";
  EXPECT_EQ(calls[0].box.w, 300);
  EXPECT_EQ(calls[0].box.y, 20);

  // A held model stands at its angle.
  p.held = true;
  // Still turning, the model would be at 30 * 20 = 600, or 240 degrees. It stays at 10 because the
  // earlier draw stored its angle, and holding continues from there.
  Look(&sash, 130);
  EXPECT_NEAR(calls.back().angle, 10, 1e-3);

  r6m::ItemInfo mount = Costume("COSTUME_MOUNT");
  mount.values[0] = 20110;
  ASSERT_TRUE(r6app::OpenItemLook(p, 71124, &mount, U"Montura", player, 200));
  calls.clear();
  Look(&mount, 201);
  ASSERT_EQ(calls.size(), 1u);
  // The model number comes from the record's values[0], not from the item number 71124, and no
  // entity is passed along. One second after opening the angle is 20, so the hold from before has
  // ended too.
  EXPECT_EQ(calls[0].model, 20110);
  EXPECT_FALSE(calls[0].dressed);
  EXPECT_NEAR(calls[0].angle, 20, 1e-3);

  calls.clear();
  Look(nullptr, 202);
  EXPECT_TRUE(calls.empty()) << "without the item's record no model";
}

TEST_F(ItemPreviewWindow, PressesActOnlyOnAvailableChoices) {
  r6m::ItemInfo body = Costume("COSTUME_BODY", "ANTI_FEMALE,ANTI_VAEL");
  player.race = 1;  // assassin female
  ASSERT_TRUE(r6app::OpenItemLook(p, 41001, &body, U"", player, 0));
  EXPECT_FALSE(p.view.female) << "switched to male";
  r6app::ItemPreviewButtons& b = p.buttons;
  // A press on an excluded choice returns true all the same: the button takes the press although
  // nothing changes.
  EXPECT_TRUE(r6app::PressItemPreview(p, Context(), b.female));
  EXPECT_FALSE(p.view.female) << "female is not available";
  EXPECT_TRUE(r6app::PressItemPreview(p, Context(), b.race2));
  EXPECT_EQ(p.view.race, 1);
  EXPECT_TRUE(r6app::PressItemPreview(p, Context(), b.race3));
  EXPECT_EQ(p.view.race, 3);
  // This box has the same zero size as the buttons, which were not drawn here, yet it is refused:
  // presses are told apart by the address of the box.
  r6m::Box elsewhere;
  EXPECT_FALSE(r6app::PressItemPreview(p, Context(), elsewhere));
  // The close button comes first in the list, and a closed preview offers no boxes at all.
  EXPECT_EQ(r6app::ItemPreviewPressList(p).front(), &b.close);
  EXPECT_TRUE(r6app::PressItemPreview(p, Context(), b.close));
  EXPECT_FALSE(p.view.open);
  EXPECT_TRUE(r6app::ItemPreviewPressList(p).empty());
}

TEST_F(ItemPreviewWindow, AClosedMallClosesOnlyAPreviewOpenedFromIt) {
  struct Case {
    bool mallOpen, outside, stays;
  };
  // One combination closes the preview: the mall is shut and the preview was opened from it. A
  // preview opened elsewhere outlives the mall.
  for (const Case& c : {Case{true, false, true}, Case{false, false, false},
                        Case{false, true, true}, Case{true, true, true}}) {
    p.view.open = true;
    p.openedOutsideMall = c.outside;
    r6app::KeepItemPreview(p, c.mallOpen);
    EXPECT_EQ(p.view.open, c.stays) << c.mallOpen << c.outside;
    if (!p.view.open) {
      EXPECT_FALSE(p.openedOutsideMall) << "a closed preview forgets";
    }
  }
  // The mark is cleared for a preview that was already closed too, even with the mall open, so it
  // cannot carry over to the next one opened from the mall.
  p.view.open = false;
  p.openedOutsideMall = true;
  r6app::KeepItemPreview(p, true);
  EXPECT_FALSE(p.openedOutsideMall);
}

}  // namespace
