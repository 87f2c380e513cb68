/*
 * Draws the frame's name tags, shop signs and speech bubbles in one 2D pass over the world.
 * DrawNameTags prepares the shared NameTags object (guild marks, settings, colours), thins out the
 * anchors collected in w.entities, places the signs and then makes a single Draw call with all of
 * it. Marks and mount races are kept in w.nameTags between frames and read again only when needed;
 * signs, colours and the tag list are built anew.
 */
#include "app/world/name_tags_pass.h"

#include <algorithm>
#include <map>

#include "app/files/settings.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/later_steps.h"
#include "app/world/name_tag_rules.h"
#include "app/world/world_frame.h"
#include "gfx/gfx.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace r6app {

namespace {

constexpr float kSignHeight = 220;  // a shop sign hangs this far above the floor

const r6app::OptionsView& Options(const r6m::WindowContext& c) {
  // A static, so that the returned reference stays valid when there are no settings.
  static const r6app::OptionsView kDefaults;
  return c.settings ? c.settings->options : kDefaults;
}

// The item table may still be unread on the first frame: it is read here.
const std::set<int>& MountRaces(NameTagState& s, const r6m::WindowContext& c) {
  if (!s.mountRacesRead && c.tables) {
    // Called only to get the table read; the result is not used. It must come before MountRaceSet,
    // because the flag below makes this the only time the set is built.
    r6m::FindItemInfo(*c.tables, 0);
    s.mountRaces = MountRaceSet(c.tables->itemTable);
    s.mountRacesRead = true;
  }
  return s.mountRaces;
}

void UpdateMarks(NameTagState& s, r6m::NameTags& tags, const r6m::WindowContext& c) {
  // The marks are copied only when the snapshot's generation differs from the one last handed on.
  if (!c.snapshot || !c.network || c.snapshot->marksGeneration == s.markRevision) return;
  std::map<uint32_t, r6net::GuildMark> marks;
  c.network->ReadMarks(marks);
  tags.SetMarks(marks);
  s.markRevision = c.snapshot->marksGeneration;
}

void ApplySettings(r6m::NameTags& tags, const r6app::OptionsView& o, uint32_t ownVid,
                   r6m::GameTables* tables) {
  tags.empireColours = o.name_color == 1;
  tags.countryFlags = o.country_flag;
  tags.outline = o.outline;
  tags.mobileMarks = o.mobile_mark;
  tags.ownVid = ownVid;
  tags.ownCountry = o.country;
  if (o.mob_level || o.mob_aggressive) {
    // The tables outlive the frame; without them every monster is level 0 and calm.
    tags.mobInfo = [tables, level = o.mob_level, aggressive = o.mob_aggressive](int race) {
      std::pair<int, bool> shown(0, false);
      if (!tables) return shown;
      if (level) {
        const r6m::MobInfo* info = r6m::FindMobInfo(tables->mobInfo, tables->load, race);
        if (info) shown.first = info->level;
      }
      if (aggressive) {
        shown.second = r6m::MobAggressive(
            r6m::FindMobDetails(tables->mobDetails, tables->load, uint32_t(race)));
      }
      return shown;
    };
  } else {
    // Clears a callback left from a frame in which one of the options was on.
    tags.mobInfo = nullptr;
  }
}

}  // namespace

std::vector<r6m::ChatText> ShownBubbles(Bubbles& bubbles, double now) {
  // Expired bubbles leave the world's own map, not just this list. One exactly kBubbleSeconds old
  // is still shown.
  std::erase_if(bubbles, [now](const auto& entry) {
    return now - entry.second.time > kBubbleSeconds;
  });
  std::vector<r6m::ChatText> shown;
  shown.reserve(bubbles.size());
  for (const auto& [vid, b] : bubbles) shown.push_back({b.vid, b.text, b.colour, 0});
  return shown;
}

// Multiplies the point by a column-major matrix and maps the result to pixels. On false sx and sy
// are left untouched.
bool ProjectToScreen(const float m[16], float x, float y, float z, float width, float height,
                     float& sx, float& sy) {
  const float cx = m[0] * x + m[4] * y + m[8] * z + m[12];
  const float cy = m[1] * x + m[5] * y + m[9] * z + m[13];
  const float cw = m[3] * x + m[7] * y + m[11] * z + m[15];
  // Rejects points behind the camera or almost at it, where the division would mirror them or blow
  // them up; written as a negation, it also rejects NaN.
  if (!(cw > 1)) return false;
  // From -1..1 to pixels: with width 800, a cx / cw of 0.5 gives 800 * 0.75 = 600. The height is
  // flipped because screen y grows downward.
  sx = width * (cx / cw * 0.5f + 0.5f);
  sy = height * (-cy / cw * 0.5f + 0.5f);
  return true;
}

// Fills two parallel lists: shopSignVids[i] is the shop of shopSigns[i]. Both are emptied first,
// so without a snapshot no old sign stays.
void PlaceShopSigns(WorldFrame& w, const r6m::WindowContext& c, const float viewProj[16],
                    float width, float height, uint32_t ownVid) {
  NameTagState& s = w.nameTags;
  s.shopSigns.clear();
  s.shopSignVids.clear();
  if (!c.snapshot) return;
  const r6app::OptionsView& o = Options(c);
  for (const auto& [vid, title] : c.snapshot->shopSigns) {
    const r6net::Entity* e = FindEntity(c, vid);
    // A sign whose entity is not found has no place to hang and is skipped.
    if (!e || !ShopSignShown(w, o, *e, ownVid)) continue;
    const float x = e->position[0], y = e->position[1];
    r6m::ShopSign sign;
    // The view's space is centred on the player in the ground plane, with height as its second
    // axis: world x and y go in as the first and third coordinates.
    if (!ProjectToScreen(viewProj, x - w.playerX, FloorAt(w, x, y) + kSignHeight,
                         y - w.playerY, width, height, sign.x, sign.y)) {
      continue;
    }
    sign.text = r6m::DecodeServerText(title);
    const auto style = c.snapshot->shopSignStyles.find(vid);
    sign.style = style == c.snapshot->shopSignStyles.end() ? 0 : int32_t(style->second);
    s.shopSigns.push_back(std::move(sign));
    s.shopSignVids.push_back(vid);
  }
}

void DrawNameTags(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const float* view, const float* projection, const r6net::Entity& own) {
  NameTagState& s = w.nameTags;
  // Nothing can be drawn without these, and a window of zero size has no area to project onto.
  if (!g.nameTags || !g.hudShaders || !view || !projection || g.width == 0 || g.height == 0) {
    return;
  }
  r6m::NameTags& tags = *g.nameTags;
  const r6app::OptionsView& o = Options(c);
  const float width = float(g.width), height = float(g.height);

  UpdateMarks(s, tags, c);

  float viewProj[16], ortho[16];
  r6gfx::mtxMul(viewProj, view, projection);
  // Top 0 and bottom `height` put the origin at the upper left, matching the pixels
  // ProjectToScreen returns.
  r6gfx::mtxOrtho(ortho, 0, width, height, 0, -1, 1, g.homogeneousDepth);
  r6gfx::setViewRect(g.views.nameTags, 0, 0, uint16_t(g.width), uint16_t(g.height));
  r6gfx::setViewTransform(g.views.nameTags, nullptr, ortho);
  // Keeps the draws in the order they are submitted, so later ones lie over earlier ones.
  r6gfx::setViewMode(g.views.nameTags, r6gfx::ViewMode::Sequential);

  TagRules rules;
  const bool desktop = c.touch && c.touch->desktop;
  rules.showAll = o.always_show_name || (desktop && w.groundItems.optionHeld);
  rules.npcNames = o.npc_names;
  rules.ownVid = own.vid;
  rules.targetVid = w.targetVid;
  rules.mountRaces = &MountRaces(s, c);
  // Removes anchors from the frame's own list, so it has to run before the tag list is built from
  // it below.
  FilterTags(w.entities.tagAnchors, rules);

  ApplySettings(tags, o, own.vid, c.tables);
  if (c.snapshot) {
    tags.colourOverrides = TagColours(c.snapshot->party, c.snapshot->pvp);
  } else {
    // Without a snapshot the last frame's party and duel colours would otherwise remain.
    tags.colourOverrides.clear();
  }

  PlaceShopSigns(w, c, viewProj, width, height, own.vid);

  std::vector<r6m::NameTag> list;
  list.reserve(w.entities.tagAnchors.size());
  for (const TagAnchor& a : w.entities.tagAnchors) list.push_back({a.entity, a.x, a.head, a.z});
  // Gives guildNames an empty map to stand on when there is no snapshot.
  static const std::map<uint32_t, std::string> kNoGuilds;
  const auto& guildNames = c.snapshot ? c.snapshot->guildNames : kNoGuilds;
  // The floating numbers of blows join this pass with their own step; none
  // are kept yet.
  const std::vector<r6m::Floater> floaters;
  const std::vector<r6m::ChatText> said = ShownBubbles(w.bubbles, c.now);
  tags.Draw(g.views.nameTags, *g.hudShaders, viewProj, width, height, list, own.empire,
            guildNames, floaters, w.groundItems.labels, said,
            s.shownChatLines);
}

}  // namespace r6app
