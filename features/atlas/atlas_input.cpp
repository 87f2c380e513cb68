// What the player does to the atlas: presses on its boxes, the wheel, the
// finger or pointer on the map, and dragging the window by its title bar.
#include <algorithm>
#include <cmath>

#include "app/hud/wheel_rows.h"
#include "app/hud/window_context.h"
#include "features/atlas/atlas.h"
#include "features/atlas/finder.h"

namespace r6app {
namespace {

// Turns screen input into changes of the atlas's shared view and touch record. Pan is the view's
// top-left corner in picture units and pictureSize / zoom is the stretch of picture in sight; the
// conversions between pixels and picture rest on that. Boxes are told apart by their address, so
// the press list, the press handler and the drag handler need pointers into the window's own
// button record. Presses the atlas does not handle itself go on to the finder, and touches leave a
// pick request in the view instead of looking anything up.
AtlasPoint Centre(const AtlasView& v) {
  return {v.pan.x + v.pictureSize.x / v.zoom * 0.5f, v.pan.y + v.pictureSize.y / v.zoom * 0.5f};
}

// The centre is taken with the old zoom, before ZoomAt changes it: with pan 100, a picture 800
// wide and zoom 2 it is 100 + 400 / 2 = 300.
void ZoomBy(AtlasView& v, float step) {
  const AtlasPoint c = Centre(v);
  v.ZoomAt(v.zoom + step, c.x, c.y);
}

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

// Compares addresses, not coordinates, so a copy of a box comes out as kOther.
AtlasBox WhichAtlasBox(const AtlasButtons& b, const r6m::Box& box) {
  const struct {
    const r6m::Box* box;
    AtlasBox which;
  } named[] = {
      {&b.window, AtlasBox::kWindow},         {&b.titleBar, AtlasBox::kTitleBar},
      {&b.closeButton, AtlasBox::kClose},     {&b.mapBox, AtlasBox::kMap},
      {&b.guildLandButton, AtlasBox::kGuildLand}, {&b.dropInfoButton, AtlasBox::kDropInfo},
      {&b.zoomInButton, AtlasBox::kZoomIn},   {&b.zoomOutButton, AtlasBox::kZoomOut},
      {&b.myLocationButton, AtlasBox::kMyLocation}, {&b.finderButton, AtlasBox::kFinder},
  };
  for (const auto& n : named) {
    if (n.box == &box) return n.which;
  }
  return AtlasBox::kOther;
}

// Earlier entries win where boxes overlap. Boxes that were not drawn are listed too, and the
// pointers hold only while the vectors in `b` keep their storage.
std::vector<const r6m::Box*> AtlasPressList(const AtlasButtons& b, bool desktop) {
  std::vector<const r6m::Box*> list;
  const auto all = [&](const std::vector<r6m::Box>& boxes) {
    for (const r6m::Box& box : boxes) list.push_back(&box);
  };
  all(b.dropDownButtons);
  for (const r6m::Box* box : {&b.monsterPanelCloseButton, &b.monsterUpButton, &b.monsterDownButton,
                              &b.lootUpButton, &b.lootDownButton}) {
    list.push_back(box);
  }
  all(b.monsterRowButtons);
  all(b.lootRowButtons);
  for (const r6m::Box* box : {&b.monsterPanelTitleBar, &b.monsterPanel, &b.closeFinderButton,
                              &b.regionDropButton, &b.mapDropButton}) {
    list.push_back(box);
  }
  all(b.warpButtons);
  // The desktop's NPC list lies under its panel's boxes; the touch list under the map's buttons.
  if (desktop) all(b.rowButtons);
  // The kit's close box reaches 35 units left of its cross, over the title-bar
  // buttons beside it: those take the presses on their own pixels first.
  for (const r6m::Box* box :
       {&b.finderTitleBar, &b.finderPanel, &b.compactLookButton, &b.finderButton, &b.closeButton,
        &b.guildLandButton, &b.dropInfoButton, &b.zoomInButton, &b.zoomOutButton,
        &b.myLocationButton, &b.regionPrevButton, &b.regionNextButton, &b.mapPrevButton,
        &b.mapNextButton, &b.rowsUpButton, &b.rowsDownButton, &b.npcTabButton,
        &b.monsterTabButton, &b.removeArrowButton}) {
    list.push_back(box);
  }
  if (!desktop) all(b.rowButtons);
  list.push_back(&b.titleBar);
  list.push_back(&b.mapBox);
  return list;
}

void PressAtlas(AtlasWindow& w, const r6m::WindowContext& c, const r6m::Box& box,
                const std::string& terrainMap, bool desktop) {
  AtlasView& v = w.view;
  const AtlasBox which = WhichAtlasBox(w.buttons, box);
  // Leaves before the click sound: dragging and touching serve these two boxes. The negated test
  // also refuses a width that is not a number.
  if (which == AtlasBox::kTitleBar || which == AtlasBox::kMap || !(box.w > 0)) return;
  r6m::UiSound(c, "click");
  switch (which) {
    case AtlasBox::kClose:
      v.open = false;
      return;
    case AtlasBox::kZoomIn:
      ZoomBy(v, 0.5f);
      return;
    case AtlasBox::kZoomOut:
      ZoomBy(v, -0.5f);
      return;
    case AtlasBox::kMyLocation:
      // While another map or a region is being browsed the press goes back to terrainMap and skips
      // the centring below.
      if (!w.browsedMap.empty() || w.finder.regionBrowsing) {
        BrowseMap(w, terrainMap, terrainMap);
        return;
      }
      // Half the visible stretch comes off because pan is a corner. Near the picture's edge this
      // can fall outside it, hence the clamp.
      v.pan = {v.playerPoint.x - v.pictureSize.x / v.zoom * 0.5f,
               v.playerPoint.y - v.pictureSize.y / v.zoom * 0.5f};
      v.ClampView();
      return;
    case AtlasBox::kGuildLand:
      v.showLands = !v.showLands;
      return;
    case AtlasBox::kDropInfo:
      if (desktop) {
        v.dropInfoOpen = !v.dropInfoOpen;
      } else {
        AskWikiMapOf(c, w.atlasAreaKey);
      }
      return;
    // Besides kOther, kWindow and kFinder also land here.
    default:
      PressFinder(w, c, box, terrainMap, desktop);
  }
}

bool WheelAtlas(AtlasWindow& w, float x, float y, float delta) {
  AtlasView& v = w.view;
  const AtlasButtons& b = w.buttons;
  // A turn that is no number is taken by the window and moves nothing.
  const int32_t step = r6m::RowPerEvent(delta);
  // Only the lower end is limited here; a value may pass the last row.
  const auto scroll = [step](int32_t& value) { value = std::max(value + step, 0); };
  const auto over = [x, y](const r6m::Box& box) { return r6m::BoxHolds(box, x, y); };
  // Tested from the topmost box down, lists before the panels that hold them. A panel without a
  // list under the pointer still takes the turn, so the map beneath does not zoom.
  if (over(b.dropDownList)) {
    scroll(v.dropDownScroll);
  } else if (over(b.monsterListBox)) {
    scroll(w.finder.monsterScrollWanted);
  } else if (over(b.lootListBox)) {
    scroll(w.finder.lootScrollWanted);
  } else if (over(b.monsterPanel)) {
    // swallowed: the panel lies over the map and the world
  } else if (over(b.npcListBox)) {
    scroll(w.finder.finderScrollWanted);
  } else if (over(b.finderPanel)) {
  } else if (over(b.mapBox)) {
    // A zero step must be caught first, or it would count as zooming out.
    if (step != 0) ZoomBy(v, step < 0 ? 0.5f : -0.5f);
  } else {
    return false;
  }
  return true;
}

// A touch runs from the first call with `down` to the first without it. `dragged` stays set until
// then, so a touch that once panned or pinched can't end as a tap.
void TouchAtlas(AtlasWindow& w, const AtlasFingers& f) {
  AtlasView& v = w.view;
  AtlasTouch& t = w.atlasTouch;
  const r6m::Box& m = w.buttons.mapBox;
  const AtlasPoint p{f.first.x * f.scaleX, f.first.y * f.scaleY};
  const bool usable = m.w > 0 && m.h > 0 && v.pictureSize.x > 0 && v.pictureSize.y > 0;
  // Picture units per pixel: 800 units at zoom 2 in a box 400 wide give 1. Zero stands in when a
  // size is missing, to avoid dividing by it.
  const AtlasPoint k{usable ? v.pictureSize.x / v.zoom / m.w : 0,
                     usable ? v.pictureSize.y / v.zoom / m.h : 0};
  if (f.down && v.open && usable) {
    // A finger's pick is not the pointer's, so the release below must not clear its text.
    w.atlasHoverPick = false;
    if (!t.active) {
      t.active = true;
      t.dragged = t.pinching = false;
      t.start = t.previous = p;
      t.startDistance = 1;
      t.startZoom = 1;
      t.anchor = {};
    }
    if (f.two) {
      const AtlasPoint q{f.second.x * f.scaleX, f.second.y * f.scaleY};
      const AtlasPoint mid{(p.x + q.x) / 2, (p.y + q.y) / 2};
      const float d = Length(q.x - p.x, q.y - p.y);
      if (!t.pinching) {
        t.dragged = t.pinching = true;
        t.startDistance = std::max(d, 1.0f);
        t.startZoom = v.zoom;
        // The picture point under the fingers' middle when the pinch begins; it is held there for
        // the whole pinch.
        t.anchor = {v.pan.x + k.x * (mid.x - m.x), v.pan.y + k.y * (mid.y - m.y)};
        v.pickText.clear();
      }
      // Measured against the pinch's start, not the last frame, so errors don't add up: from 100
      // to 150 pixels apart, zoom 2 becomes 3 before the upper limit.
      v.zoom = std::clamp(d * t.startZoom / t.startDistance, 1.0f, kAtlasZoomMax);
      // Solves for the pan that puts the anchor back under the middle. `k` still holds the old
      // zoom and would be wrong here.
      v.pan = {t.anchor.x - v.pictureSize.x * (mid.x - m.x) / v.zoom / m.w,
               t.anchor.y - v.pictureSize.y * (mid.y - m.y) / v.zoom / m.h};
      v.ClampView();
      t.previous = p;
      return;
    }
    // One finger is left: restarting from its place keeps the map from jumping.
    if (t.pinching) {
      t.pinching = false;
      t.previous = p;
    }
    if (!t.dragged) {
      // In a box 500 high the finger must move more than 15 pixels. Near zoom 1 the whole picture
      // is in sight, so moving goes on picking instead of panning.
      if (Length(p.x - t.start.x, p.y - t.start.y) > 0.03f * m.h && v.zoom > 1.01f) {
        t.dragged = true;
        v.pickText.clear();
      } else {
        v.pickRequested = true;
        v.pickPoint = {v.pan.x + k.x * (p.x - m.x), v.pan.y + k.y * (p.y - m.y)};
        t.previous = p;
        return;
      }
    }
    // Subtracted so that the picture follows the finger.
    v.pan = {v.pan.x - k.x * (p.x - t.previous.x), v.pan.y - k.y * (p.y - t.previous.y)};
    v.ClampView();
    t.previous = p;
    return;
  }
  // Also reached when the window closes under a finger.
  if (t.active && !t.dragged) {
    const bool near = Length(t.lastTapPoint.x - t.start.x, t.lastTapPoint.y - t.start.y) <
                      0.08f * m.h;
    // Without a map box of the last frame (closed mid-touch) there is nothing to zoom about.
    if (usable && t.lastTap >= 0 && f.now - t.lastTap < 0.35 && near) {
      const float next = v.zoom > 1.25f ? 1.0f : 2.0f;
      const AtlasPoint a{v.pan.x + (t.start.x - m.x) / m.w * v.pictureSize.x / v.zoom,
                         v.pan.y + (t.start.y - m.y) / m.h * v.pictureSize.y / v.zoom};
      // Keeps the tapped point still on screen: point 300, pan 100, zoom 1 to 2 gives 300 - 200 /
      // 2 = 200.
      v.pan = {a.x - v.zoom * (a.x - v.pan.x) / next, a.y - v.zoom * (a.y - v.pan.y) / next};
      v.zoom = next;
      v.ClampView();
      v.pickText.clear();
      // Forgets the tap so that a third one starts a new pair.
      t.lastTap = -1;
    } else {
      t.lastTap = f.now;
      t.lastTapPoint = t.start;
    }
  }
  t.pinching = false;
  t.active = false;
  if (f.hover && v.open && usable) {
    v.pickRequested = true;
    v.pickPoint = {v.pan.x + (f.hoverX - m.x) * v.pictureSize.x / v.zoom / m.w,
                   v.pan.y + (f.hoverY - m.y) * v.pictureSize.y / v.zoom / m.h};
    w.atlasHoverPick = true;
  } else if (w.atlasHoverPick) {
    v.pickText.clear();
    w.atlasHoverPick = false;
  }
}

bool DragAtlasPart(AtlasWindow& w, r6m::WindowDrag& d, const r6m::Box* held, int32_t press,
                   r6m::HeldPoint finger, r6m::HeldPoint start) {
  AtlasButtons& b = w.buttons;
  AtlasView& v = w.view;
  const struct {
    const r6m::Box* handle;
    const r6m::Box* panel;
    AtlasPoint* corner;
  } parts[] = {{&b.titleBar, &b.window, &v.position},
               {&b.finderTitleBar, &b.finderPanel, &v.finderPanelPos},
               {&b.monsterPanelTitleBar, &b.monsterPanel, &v.monsterPanelPos}};
  for (const auto& part : parts) {
    if (held != part.handle || !(held->w > 0)) continue;
    // Starts from where the panel was drawn, not from the stored corner, which is overwritten
    // afterwards.
    r6m::HeldPoint corner{part.panel->x, part.panel->y};
    r6m::DragWindow(d, press, finger, start, corner);
    *part.corner = {corner.x, corner.y};
    return true;
  }
  return false;
}

}  // namespace r6app
