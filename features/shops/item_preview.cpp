// The item look preview's model.
#include "features/shops/item_preview.h"

#include <algorithm>
#include <cmath>

#include "app/hud/window_context.h"
#include "net/world_records.h"

namespace r6app {

// Decides whether an item can be shown and how, and keeps the preview's state. The kind is 0 for
// no look, 1 for a model drawn alone and 2 for something worn by a character. Opening picks a race
// and sex that the item's flags allow, presses move within those limits, and DrawItemLook builds a
// character from the choice on each call.
int32_t LookKind(std::string_view type, std::string_view subtype) {
  if (type == "ITEM_ARMOR") return subtype == "ARMOR_BODY" ? 2 : 0;
  if (type == "ITEM_COSTUME") {
    for (std::string_view worn :
         {"COSTUME_BODY", "COSTUME_HAIR", "COSTUME_SASH", "COSTUME_NEW_SASH", "COSTUME_WEAPON"}) {
      if (subtype == worn) return 2;
    }
    for (std::string_view own : {"COSTUME_MOUNT", "COSTUME_MOUNT_SKIN", "COSTUME_PET"}) {
      if (subtype == own) return 1;
    }
    return 0;
  }
  if (type == "ITEM_WEAPON") return subtype == "WEAPON_ARROW" || subtype == "WEAPON_QUIVER" ? 0 : 2;
  return 0;
}

// Compares whole comma-separated pieces after trimming spaces and bars from their ends, so a
// longer flag that merely contains the name does not match.
bool HasFlag(std::string_view flags, std::string_view name) {
  size_t start = 0;
  // The <= lets an empty last piece be looked at once; start then becomes size + 1 and the loop
  // ends.
  while (start <= flags.size()) {
    size_t end = flags.find(',', start);
    if (end == std::string_view::npos) end = flags.size();
    std::string_view piece = flags.substr(start, end - start);
    while (!piece.empty() && (piece.front() == '|' || piece.front() == ' ')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == '|' || piece.back() == ' ')) piece.remove_suffix(1);
    if (piece == name) return true;
    start = end + 1;
  }
  return false;
}

// Undoes the split made in OpenItemLook, where n % 4 is the race. Number 5 becomes race 1, male,
// and kMen[1] is 5 again; number 3 becomes race 3, female, and kWomen[3] is 3.
int32_t RaceOfJob(int32_t race, bool female) {
  static constexpr int32_t kMen[4] = {0, 5, 2, 7};
  static constexpr int32_t kWomen[4] = {4, 1, 6, 3};
  const int32_t r = race < 0 || race > 3 ? 0 : race;
  return female ? kWomen[r] : kMen[r];
}

// A model drawn alone also needs a positive values[0], because DrawItemLook passes that value as
// the model.
bool HasItemLook(const r6m::ItemInfo* info) {
  if (!info) return false;
  const int32_t kind = LookKind(info->type, info->subtype);
  return kind == 2 || (kind == 1 && info->values[0] > 0);
}

// Refuses before touching the view, so a failed call leaves an open preview as it is.
bool OpenItemLook(ItemPreviewView& v, const r6m::ItemInfo* info, const std::u32string& title,
                  int32_t raceNumber) {
  if (!HasItemLook(info)) return false;
  v.open = true;
  v.title = title;
  v.dressed = LookKind(info->type, info->subtype) == 2;
  const std::string& f = info->antiFlags;
  v.raceAvailable = {!HasFlag(f, "ANTI_MUSA") && !HasFlag(f, "ANTI_WARRIOR"),
                     !HasFlag(f, "ANTI_ASSASSIN"), !HasFlag(f, "ANTI_VAEL"),
                     !HasFlag(f, "ANTI_MUDANG") && !HasFlag(f, "ANTI_SHAMAN")};
  v.maleAvailable = !HasFlag(f, "ANTI_MALE");
  v.femaleAvailable = !HasFlag(f, "ANTI_FEMALE");
  // Flags that rule out all four races are treated as ruling out none, so there is a race to show.
  // The same goes for the sexes, which lets the later switch of sex rely on the other one being
  // available.
  if (!v.raceAvailable[0] && !v.raceAvailable[1] && !v.raceAvailable[2] && !v.raceAvailable[3]) {
    v.raceAvailable = {true, true, true, true};
  }
  if (!v.maleAvailable && !v.femaleAvailable) v.maleAvailable = v.femaleAvailable = true;
  const int32_t n = raceNumber < 0 || raceNumber > 7 ? 0 : raceNumber;
  v.race = n % 4;
  v.female = n == 1 || n == 3 || n == 4 || n == 6;
  // The character's own race is kept if allowed; otherwise the lowest allowed one is taken.
  if (!v.raceAvailable[size_t(v.race)]) {
    for (int32_t r = 0; r < 4; ++r) {
      if (v.raceAvailable[size_t(r)]) {
        v.race = r;
        break;
      }
    }
  }
  if (v.female ? !v.femaleAvailable : !v.maleAvailable) v.female = !v.female;
  return true;
}

// A race out of range or not allowed leaves the choice unchanged.
void ChooseLookRace(ItemPreviewView& v, int32_t race) {
  if (race < 0 || race > 3 || !v.raceAvailable[size_t(race)]) return;
  v.race = race;
  if (v.female ? !v.femaleAvailable : !v.maleAvailable) v.female = !v.female;
}

// Fills the one part this item changes and leaves the others at their defaults.
LookParts DressedParts(const r6m::ItemInfo& info, uint32_t vnum) {
  LookParts parts;
  if (info.type == "ITEM_WEAPON" || info.subtype == "COSTUME_WEAPON") {
    parts.weapon = vnum;
  } else if (info.subtype == "COSTUME_HAIR") {
    parts.hair = info.values[3] < 0 ? 0 : uint32_t(info.values[3]);
  } else if (info.subtype == "COSTUME_SASH" || info.subtype == "COSTUME_NEW_SASH") {
    // Sash parts count from 85000, so 85012 gives 12. Smaller numbers give 0, as the unsigned
    // subtraction would wrap round.
    parts.sash = vnum < 85000 ? 0 : vnum - 85000;
  } else {
    parts.armor = vnum;
  }
  return parts;
}

// 20 degrees per unit of time, so a full turn takes 18. The remainder is taken in double, before
// the narrowing to float could cost precision.
float LookAngle(double now, double openedAt) {
  return float(std::fmod((now - openedAt) * 20, 360.0));
}

// The actor, angle and opening time are reset after the view has accepted the item, so a refused
// item does not disturb the preview on show.
bool OpenItemLook(ItemPreview& p, uint32_t item, const r6m::ItemInfo* info,
                  const std::u32string& title, const r6net::Entity& character, double now) {
  if (!OpenItemLook(p.view, info, title, int32_t(character.race))) return false;
  p.item = item;
  p.actor = r6m::Actor{};
  p.angle = 0;
  p.held = false;
  p.openedAt = now;
  return true;
}

// The second test follows the first so that a preview closed in either way loses its outside mark;
// the next one then closes with the mall again.
void KeepItemPreview(ItemPreview& p, bool mallOpen) {
  if (!mallOpen && !p.openedOutsideMall) p.view.open = false;
  if (!p.view.open) p.openedOutsideMall = false;
}

std::vector<const r6m::Box*> ItemPreviewPressList(const ItemPreview& p) {
  if (!p.view.open) return {};
  const ItemPreviewButtons& b = p.buttons;
  // The controls before the picture and the panel they lie on.
  return {&b.close, &b.race0, &b.race1, &b.race2, &b.race3,
          &b.male,  &b.female, &b.picture, &b.panel};
}

// True means the box belongs to the preview. The picture and panel are taken silently, so a press
// there does nothing further.
bool PressItemPreview(ItemPreview& p, const r6m::WindowContext& c, const r6m::Box& box) {
  ItemPreviewButtons& b = p.buttons;
  ItemPreviewView& v = p.view;
  const r6m::Box* races[] = {&b.race0, &b.race1, &b.race2, &b.race3};
  if (&box == &b.close) {
    r6m::UiSound(c, "click");
    v.open = false;
    return true;
  }
  for (int32_t i = 0; i < 4; ++i) {
    if (&box != races[i]) continue;
    r6m::UiSound(c, "click");
    ChooseLookRace(v, i);
    return true;
  }
  if (&box == &b.male || &box == &b.female) {
    r6m::UiSound(c, "click");
    const bool female = &box == &b.female;
    // A sex the item rules out still clicks but leaves the choice as it was.
    if (female ? v.femaleAvailable : v.maleAvailable) v.female = female;
    return true;
  }
  return &box == &b.picture || &box == &b.panel;
}

void DrawItemLook(ItemPreview& p, const r6m::ItemInfo* info, double now,
                  const WindowModelDraw& draw) {
  if (!info || !draw) return;
  // While held, the angle is left alone. After release it follows the clock again, counted from
  // the opening.
  if (!p.held) p.angle = LookAngle(now, p.openedAt);
  const r6m::Box& pic = p.buttons.picture;
  const float box[4] = {pic.x, pic.y, pic.w, pic.h};
  // A model shown alone goes by values[0] and has no character, hence the null entity.
  if (!p.view.dressed) {
    draw(info->values[0], box, p.actor, now, nullptr, p.angle);
    return;
  }
  r6net::Entity e;
  e.type = 6;
  e.race = uint16_t(RaceOfJob(std::clamp(p.view.race, 0, 3), p.view.female));
  const LookParts parts = DressedParts(*info, p.item);
  // The order of the slots matters: armor, weapon, an unused 0, hair, sash. The info passed in
  // must belong to p.item, since both go into the parts.
  e.parts = {parts.armor, parts.weapon, 0, parts.hair, parts.sash};
  draw(int(e.race), box, p.actor, now, &e, p.angle);
}

}  // namespace r6app
