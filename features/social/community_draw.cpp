// The community window's look: the layout look over the desktop layout
// "communitywindow", else the kit look, whose every piece falls back to a
// picture under "ui/community/" and then to shapes and a glyph, so the
// window works without any of its art.
#include <algorithm>
#include <cmath>

#include "base/monotonic_clock.h"
#include "features/social/community.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/layout_file.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {
namespace {

// Window size in design units. DrawCommunity multiplies it by the scale for the screen bounds, and
// the other positions in this file use the same units, measured from the window's top left corner.
constexpr float kWidth = 302, kHeight = 424;
constexpr uint32_t kGrey = 0x9A9A9A;
constexpr uint32_t kDim = 0x707070;
constexpr uint32_t kGold = 0xFFD278;
constexpr uint32_t kYellow = 0xFFD200;
constexpr r6m::Hud::FontId kFont = 11;
// The location and party-invitation glyphs: the interface fonts have no
// position indicator (U+2316) or heavy plus (U+2795), which would show as
// missing-glyph boxes; these two stand in for them.
constexpr char32_t kWhereGlyph[] = U"\u2295";
constexpr char32_t kInviteGlyph[] = U"\u271A";

// This table and the three after it are indexed by the main tab number: 0 friends, 1 guild, 2
// settings. PressMessenger assigns the same numbers, so a reordering has to happen in all of them
// together.
const char32_t* const kMainNames[3] = {U"Amigo", U"Gremio", U"Configuración"};
const char* const kMainTabs[3] = {"community_messenger_tab_button", "community_guild_tab_button",
                                  "community_config_tab_button"};
const char* const kMainStrips[3] = {"game/windows/community_lower_tab_friend",
                                    "game/windows/community_lower_tab_guild",
                                    "game/windows/community_lower_tab_config"};
const char* const kViews[3] = {"messenger_view_window", "guild_view_window", "config_view_window"};
const char* const kMainImages[3] = {"community_messenger_tab_image", "community_guild_tab_image",
                                    "community_config_tab_image"};
// Indexed by the friends tab's sub-tab number, like the tables below it: 0 friends, 1 blocked, 2
// requests. The order must match the box arrays in FriendControls and PressMessenger.
const char32_t* const kSubNames[3] = {U"Lista de amigos", U"Lista de bloqueos",
                                      U"Solicitudes de amistad"};
const char* const kSubTabs[3] = {"messenger_friend_member_tab_button",
                                 "messenger_block_member_tab_button",
                                 "messenger_request_member_tab_button"};
const char* const kSubImages[3] = {"messenger_friend_member_tab_image",
                                   "messenger_block_member_tab_image",
                                   "messenger_request_member_tab_image"};
const char* const kSubStrips[3] = {"game/windows/community_friend_member",
                                   "game/windows/community_friend_block",
                                   "game/windows/community_friend_request"};
const char32_t* const kShort[3] = {U"\u263A", U"\u2298", U"+"};
const char* const kActions[4] = {"friend_invite", "friend_block", "friend_whisper", "friend_delete"};
// These four tables run in step with the actions array in FriendControls: add, block, whisper,
// remove. Moving an entry in just one of them would put a wrong mark or tooltip on a button.
const char32_t* const kActionNames[4] = {U"Añadir amigo", U"Lista de bloqueos", U"Susurrar",
                                         U"Borrar"};
const char32_t* const kActionMarks[4] = {U"+", U"\u2298", U"\u2709", U"\u2716"};
const char* const kActionPieces[4] = {"game/windows/community_icon_friend_invite_default",
                                      "game/windows/community_icon_block_default",
                                      "game/windows/community_icon_whisper_default",
                                      "game/windows/community_icon_delete_default"};
// Elements that move up into the absent spouse bar's space.
const char* const kLifted[] = {"messenger_friend_member_tab_image",
                               "messenger_block_member_tab_image",
                               "messenger_request_member_tab_image",
                               "messenger_friend_member_tab_button",
                               "messenger_block_member_tab_button",
                               "messenger_request_member_tab_button",
                               "community_request_button_twinkle",
                               "friend_invite",
                               "friend_block",
                               "friend_whisper",
                               "friend_delete"};

// Keeps a tab number usable as an index into the three-entry tables: -1 gives 0 and 7 gives 2.
int32_t Clamp3(int32_t i) { return std::clamp(i, 0, 2); }
// Limits a state to 0 to 4 before it indexes the state tables. State 4 is the offline one, which
// the rows grey out, so a larger number reads as offline too.
size_t StateIndex(int32_t state) { return size_t(std::clamp(state, 0, 4)); }

r6m::TooltipLine Line(std::u32string text, uint32_t colour) {
  r6m::TooltipLine line;
  line.text = std::move(text);
  line.colour = colour;
  return line;
}

// One drawing of the window: the design pen and the record it fills.
struct Pen : r6m::DesignPen {
  // Both members are references, so the view and the record must outlive the pen. The drawing
  // methods are const, yet Tip can still write through b, because constness does not reach through
  // a reference.
  const MessengerView& v;
  MessengerButtons& b;

  // A sprite, else its picture under "ui/community/"; false when neither exists.
  bool Piece(const std::string& name, const r6m::Box& box) const {
    // The sprite wins over the loose picture, and the return value tells the caller whether to
    // draw its own shapes.
    if (hud.FindSprite(name)) {
      hud.DrawSpriteIn(view, shaders, name, box, 1);
      return true;
    }
    // Keeps what follows the last slash, so "game/windows/community_icon_x_default" is looked up
    // as "ui/community/community_icon_x_default". A name without a slash is kept whole, since npos
    // + 1 wraps round to 0.
    const std::string picture = "ui/community/" + name.substr(name.find_last_of('/') + 1);
    if (!r6m::HasPicture(hud, picture)) return false;
    hud.Image(view, shaders, hud.Icon(picture), box, r6m::kWholePicture, 1, false);
    return true;
  }
  void Text(const std::u32string& text, float px, float py, uint32_t colour) const {
    hud.Text(kFont, text, px, py, colour, true);
  }
  // Takes a box in pixels and starts the text half its width left of the middle: a 20 pixel text
  // in a box at x 100 that is 44 wide starts at 112. Text wider than the box sticks out equally on
  // both sides.
  void Centred(const std::u32string& text, const r6m::Box& box, uint32_t colour) const {
    Text(text, box.x + box.w / 2 - hud.Width(kFont, text) / 2, box.y + box.h / 2, colour);
  }
  // The box is already in pixels while the radius is in design units and is scaled here. A border
  // is at least one pixel wide, so it does not fade away at small scales; without one, both its
  // width and its opacity are zero.
  void Round(const r6m::Box& box, float radius, r6m::Paint fill, bool border,
             uint32_t borderColour = 0x8A6A3A) const {
    Fill(box, radius * s, fill, border ? std::max(s, 1.0f) : 0,
         r6m::Paint{borderColour, border ? 1.0f : 0.0f});
  }
  void Button(const r6m::Box& box, bool current, float radius = 3) const {
    Round(box, radius, r6m::Paint{current ? 0x5A4630u : 0x2A221Au, 0.95f}, true);
  }
  // The position is in pixels but the mark's size is scaled here, so callers multiply their
  // offsets by the scale before passing them.
  void StateMark(int32_t state, float px, float py) const {
    const size_t i = StateIndex(state);
    const r6m::Box box{px, py, 10 * s, 10 * s};
    if (!Piece(kStatePieces[i], box)) Round(box, 2, r6m::Paint{kStateColors[i], 1}, false);
  }
  // An icon piece, else its glyph centred in its box.
  void Icon(const char* piece, const r6m::Box& box, const char32_t* glyph, uint32_t colour) const {
    if (!Piece(piece, box)) Centred(glyph, box, colour);
  }
  void Cover(const r6m::Box& box, float radius, r6m::Paint paint) const {
    Round(box, radius, paint, false);
  }
  // The first control under the pointer this frame takes the tooltip.
  void Tip(const r6m::Box& region, r6m::TooltipLines lines) const {
    // Nothing is recorded while the status menu is open, since its list lies over other controls,
    // nor once an earlier call has claimed the frame. Writing the width test as !(w > 0) turns
    // away a NaN width as well as an empty box.
    if (!r6m::DesktopScreen() || v.statusMenuOpen || b.tooltipAnchor.w > 0 || !(region.w > 0)) {
      return;
    }
    const float px = hud.pointerX, py = hud.pointerY;
    // The right and bottom edges are excluded, so two boxes that share an edge never both contain
    // the pointer.
    if (px < region.x || py < region.y || px >= region.x + region.w || py >= region.y + region.h) {
      return;
    }
    // A nonzero anchor width is what marks the tooltip as taken, so the lines and the anchor have
    // to be set together. DrawMessenger clears both at the start of the next frame.
    b.tooltip = std::move(lines);
    b.tooltipAnchor = region;
  }
  // Translates the text itself, so callers pass the untranslated string from the tables.
  void Tip(const r6m::Box& region, const char32_t* text) const {
    Tip(region, r6m::TooltipLines{Line(r6m::AppText(text), r6m::kWhite)});
  }
};

// Fills the placeholders by hand after translation: 75 points turns "%d" into "75" and "%%" into a
// single "%". Each replacement is skipped if the translated text lacks its placeholder.
std::u32string LoveText(int32_t points) {
  std::u32string t = r6m::AppText(U"Puntos de amor: %d\u00A0%%");
  const size_t d = t.find(U"%d");
  if (d != std::u32string::npos) t.replace(d, 2, r6m::DecodeUtf8(std::to_string(points)));
  const size_t p = t.find(U"%%");
  if (p != std::u32string::npos) t.replace(p, 2, U"%");
  return t;
}

// Shortened to `limit` pixels with a trailing ellipsis.
std::u32string Shortened(r6m::Hud& hud, std::u32string text, float limit) {
  // A text of four characters or fewer comes back whole even when it is too wide.
  if (text.size() <= 4 || hud.Width(kFont, text) <= limit) return text;
  // One character always goes, because the text is known to be too wide already. The loop then
  // stops at four characters, so with a very small limit the result can still be wider than asked.
  text.pop_back();
  while (text.size() >= 5 && hud.Width(kFont, text + U"\u2026") > limit) text.pop_back();
  return text + U"\u2026";
}

// Describes the current view to the desktop layout as elements to skip, elements to move and texts
// to replace. DrawCommunity calls it only for the layout look; the kit look takes the same
// decisions in the drawing functions.
r6m::LayoutState LayoutStateOf(const MessengerView& v, bool lifted, double seconds) {
  r6m::LayoutState state;
  const int32_t tab = Clamp3(v.tab), sub = Clamp3(v.subTab);
  for (int32_t i = 0; i < 3; ++i) {
    // Hides the view and the highlight image of every main tab but the current one. The sub-tab
    // images below are treated the same way, so one highlight of each set remains.
    if (i != tab) state.skipped.insert({kViews[i], kMainImages[i]});
    if (i != sub) state.skipped.insert(kSubImages[i]);
  }
  // Shown in the first half of each second while requests wait: at 12.3 seconds the fraction 0.3
  // shows it, at 12.7 it is skipped. Without requests it is skipped throughout.
  if (!(v.hasRequests && seconds - std::floor(seconds) < 0.5)) {
    state.skipped.insert("community_request_button_twinkle");
  }
  // The name inserted is the one to hide, hence the apparent reversal: a guild member loses the
  // "no guild" window and everyone else loses the "has guild" one.
  state.skipped.insert(v.inGuild ? "guild_player_no_guild_window" : "guild_player_has_guild_window");
  // Left out in every state. Header writes the guild name and the player's own name itself, so the
  // layout's two name elements would double them.
  state.skipped.insert({"config_scroll_bar", "guild_block", "guild_delete", "guild_invite",
                        "my_info_main_player_guild_name", "my_info_main_player_name"});
  if (lifted) {
    // The 38 units here must equal the lift in DrawCommunity, or the layout's sub-tabs and action
    // buttons would no longer line up with the member rows below them.
    state.skipped.insert("messenger_upper_outline_window");
    for (const char* name : kLifted) state.offsets[name] = r6m::LayoutOffset{0, -38};
  }
  auto& t = state.texts;
  // A single space blanks the labels of these two buttons, because SettingsTab writes its own over
  // their boxes and turns the save label yellow when there are changes.
  t["config_setting_save_button"] = U" ";
  t["config_setting_init_button"] = U" ";
  t["main_bg"] = r6m::AppText(U"Comunidad");
  t["guild_has_no_guild_text"] = r6m::AppText(U"No estás en un gremio en este momento.");
  t["guild_has_no_guild_text_2"] = U" ";
  t["guild_info_button"] = r6m::AppText(U"Info del gremio");
  return state;
}

// Draws the player's own bar. The kit look draws the bar and both buttons and places them by fixed
// numbers; the layout look has drawn them already, so only their boxes are looked up. The names,
// state mark and tooltips are common to both.
void Header(const Pen& p, bool kit, const r6m::LayoutBoxes& boxes) {
  const MessengerView& v = p.v;
  MessengerButtons& b = p.b;
  const float s = p.s;
  if (kit) {
    const r6m::Box bar = p.At(11, 35, 278, 35);
    if (!p.Piece("game/windows/community_info_bar_player", bar)) {
      p.hud.ClientBoard(p.view, p.shaders, bar, true, true);
    }
  }
  const std::u32string guild = v.guildName.empty() ? r6m::AppText(U"Sin gremio") : v.guildName;
  // Both names are centred on fixed points, 106 and 216 units from the window's left edge, so a
  // longer name grows to both sides.
  p.Text(guild, p.x + 106 * s - p.hud.Width(kFont, guild) / 2, p.y + 52 * s, r6m::kWhite);
  p.Text(v.ownName, p.x + 216 * s - p.hud.Width(kFont, v.ownName) / 2, p.y + 52 * s, r6m::kWhite);
  p.StateMark(v.status, p.x + 21 * s, p.y + 47 * s);
  if (kit) {
    b.statusButton = p.At(37, 44, 16, 16);
    p.Icon("game/windows/community_drop_button_default", b.statusButton, U"\u25BE", r6m::kWhite);
    b.messageButton = p.At(270, 43, 18, 18);
    p.Icon("game/windows/community_icon_my_message_default", b.messageButton, U"\u270E", r6m::kWhite);
  } else {
    b.statusButton = r6m::BoxNamed(boxes, "my_info_state_drop_list_button");
    b.messageButton = r6m::BoxNamed(boxes, "my_info_my_message_button");
  }
  if (v.statusMessage.empty()) {
    p.Tip(b.messageButton, U"Haz clic para escribir un mensaje.");
  } else {
    p.Tip(b.messageButton, {Line(r6m::AppText(U"Mensaje de estado"), 0xFFE3AD),
                            Line(v.statusMessage, r6m::kWhite)});
  }
  p.Tip(b.statusButton, kStateNames[StateIndex(v.status)]);
}

// Draws the spouse's bar and its three buttons by the same numbers in both looks. DrawCommunity
// calls it only on the friends tab and only when there is a spouse; otherwise the three boxes stay
// empty from the reset in DrawMessenger.
void SpouseBar(const Pen& p) {
  const MessengerView& v = p.v;
  MessengerButtons& b = p.b;
  const float s = p.s;
  const r6m::Box bar = p.At(15, 74, 258, 34);
  if (!p.Piece("game/windows/community_info_bar_family_default", bar)) {
    p.Round(bar, 3, r6m::Paint{0x3A1E28, 0.95f}, true, 0x8A5A6A);
  }
  // The spouse has just an online flag, so it is turned into one of two state numbers, 0 or 4, for
  // the shared mark.
  p.StateMark(v.loverOnline ? 0 : 4, bar.x + 7 * s, bar.y + 12 * s);
  p.Text(v.loverName, bar.x + 25 * s, bar.y + 17 * s, v.loverOnline ? 0xFFC8DC : kGrey);
  b.loverWhere = {bar.x + 168 * s, bar.y + 4 * s, 24 * s, 24 * s};
  p.Icon("game/windows/community_icon_position_default", b.loverWhere, kWhereGlyph, kGold);
  b.loverParty = {bar.x + 198 * s, bar.y + 4 * s, 24 * s, 24 * s};
  p.Icon("game/windows/community_icon_party_invite_default", b.loverParty, kInviteGlyph, r6m::kWhite);
  b.loveButton = {bar.x + 228 * s, bar.y + 4 * s, 24 * s, 24 * s};
  p.Icon("game/windows/community_icon_family_default", b.loveButton, U"\u2665", 0xFF7DA0);
  const std::u32string love = LoveText(v.lovePoints);
  p.Tip(b.loveButton, {Line(love, r6m::kWhite)});
  p.Tip({bar.x + 20 * s, bar.y, 140 * s, bar.h},
        {Line(v.loverName, 0xFFC8DC), Line(r6m::AppText(U"Cónyuge"), r6m::kWhite), Line(love, 0xFF9AB8)});
  if (v.loverOnline && !v.loverChannel.empty()) {
    p.Tip(b.loverWhere, {Line(v.loverChannel, r6m::kWhite), Line(v.loverPlace, r6m::kWhite)});
  }
  p.Tip(b.loverParty, U"Invitación de grupo");
  // Dims the icon that was just drawn, then empties its box so the invitation cannot be pressed.
  // This has to come after the tooltip, which needs the full box and explains the icon even while
  // it is dimmed.
  if (!v.loverNearby) {
    p.Cover(b.loverParty, 3, r6m::Paint{0x000000, 0.45f});
    b.loverParty = {};
  }
  // The exact opposite of the condition for the place tooltip above: with no channel to show, the
  // icon stays visible but its box is emptied.
  if (!v.loverOnline || v.loverChannel.empty()) b.loverWhere = {};
}

// Draws or looks up the sub-tabs and the four friend actions. The lift moves the kit look's boxes
// up by hand; in the layout look the same shift is already contained in the boxes, through the
// offsets from LayoutStateOf.
void FriendControls(const Pen& p, bool kit, const r6m::LayoutBoxes& boxes, float lift) {
  const MessengerView& v = p.v;
  MessengerButtons& b = p.b;
  const int32_t sub = Clamp3(v.subTab);
  bool strip = false;
  if (kit) strip = p.Piece(kSubStrips[sub], p.At(10, 112 - lift, 266, 30));
  r6m::Box* subs[3] = {&b.friendsList, &b.blockedList, &b.requestsList};
  for (int32_t i = 0; i < 3; ++i) {
    if (kit) {
      *subs[i] = p.At(13 + 45 * float(i), 118 - lift, 46, 20);
      // The strip picture shows all three sub-tabs at once, so separate buttons and glyphs are
      // drawn only when it is absent. The boxes are recorded either way, since presses depend on
      // them.
      if (!strip) {
        p.Button(*subs[i], i == sub);
        p.Centred(kShort[i], *subs[i], i == 2 && v.hasRequests ? kYellow : r6m::kWhite);
      }
    } else {
      *subs[i] = r6m::BoxNamed(boxes, kSubTabs[i]);
    }
    p.Tip(*subs[i], kSubNames[i]);
  }
  r6m::Box* actions[4] = {&b.addFriend, &b.block, &b.whisper, &b.remove};
  for (int32_t i = 0; i < 4; ++i) {
    if (kit) {
      *actions[i] = p.At(160 + 30 * float(i), 112 - lift, 24, 24);
      if (!p.Piece(kActionPieces[i], *actions[i])) {
        p.Button(*actions[i], false, 4);
        p.Centred(kActionMarks[i], *actions[i], r6m::kWhite);
      }
    } else {
      *actions[i] = r6m::BoxNamed(boxes, kActions[i]);
    }
    p.Tip(*actions[i], kActionNames[i]);
  }
  // Cleared last, so the buttons are still drawn and keep their tooltips but have no area to
  // press: whisper needs a selected player who is online, remove needs a selected friend.
  if (!v.selectedOnline) b.whisper = {};
  if (!v.selectedIsFriend) b.remove = {};
}

// Lays the settings out from top to bottom, each row taking 19 units and each header after the
// first getting 2 more above it. A header at 72 is followed by rows at 91 and 110, and the next
// header lands at 131.
void SettingsTab(const Pen& p, bool kit, const r6m::LayoutBoxes& boxes) {
  const MessengerView& v = p.v;
  MessengerButtons& b = p.b;
  const float s = p.s;
  float top = 72;
  for (size_t i = 0; i < v.settings.size(); ++i) {
    const MessengerView::Setting& row = v.settings[i];
    if (row.header) {
      if (i > 0) top += 2;
      p.Text(row.label, p.x + 20 * s, p.y + (top + 8) * s, kGold);
    } else {
      p.Text(Shortened(p.hud, row.label, 190 * s), p.x + 28 * s, p.y + (top + 8) * s, 0xE6E6E6);
      const r6m::Box toggle = p.At(226, top, 44, 16);
      p.Round(toggle, 3, r6m::Paint{row.on ? 0x2F6B2Fu : 0x5A2424u, 0.95f}, true);
      p.Centred(row.on ? U"ON" : U"OFF", toggle, r6m::kWhite);
      b.switchBoxes.push_back(toggle);
      // Headers have no switch, so a switch's position in switchBoxes differs from its row number.
      // For a header followed by two rows this holds 1 and 2, and PressMessenger uses those
      // numbers to find the setting.
      b.switchRows.push_back(int32_t(i));
      if (!row.hint.empty()) p.Tip(p.At(20, top, 200, 16), {Line(row.hint, r6m::kWhite)});
    }
    top += 19;
  }
  // The two buttons sit at a fixed height and do not move with the number of rows above them.
  if (kit) {
    b.reset = p.At(12, 365, 100, 21);
    b.save = p.At(175, 365, 100, 21);
    p.Button(b.reset, false);
    p.Button(b.save, false);
  } else {
    b.reset = r6m::BoxNamed(boxes, "config_setting_init_button");
    b.save = r6m::BoxNamed(boxes, "config_setting_save_button");
  }
  p.Centred(r6m::AppText(U"Restablecer"), b.reset, r6m::kWhite);
  p.Centred(r6m::AppText(U"Guardar"), b.save, v.settingsChanged ? kYellow : r6m::kWhite);
}

// Draws up to seven rows, 36 units apart, for the friends and guild tabs, and records every row's
// boxes for PressRow. The row kind decides which icons appear.
void MemberRows(const Pen& p, float top) {
  const MessengerView& v = p.v;
  MessengerButtons& b = p.b;
  const float s = p.s;
  const int32_t n = int32_t(v.members.size());
  // Limits the first row for this drawing without changing the stored scroll. With 20 members the
  // last start is 13, so a scroll of 30 shows members 13 to 19; with seven or fewer it is always
  // 0.
  const int32_t first = v.scroll < 0 ? 0 : std::min(v.scroll, std::max(n - 7, 0));
  for (int32_t r = 0; r < 7 && first + r < n; ++r) {
    const MessengerView::Member& m = v.members[size_t(first + r)];
    const r6m::Box row = p.At(14, top + 36 * float(r), 258, 34);
    const float px = p.hud.pointerX, py = p.hud.pointerY;
    const bool hot = (px >= row.x && py >= row.y && px < row.x + row.w && py < row.y + row.h) ||
                     m.selected;
    if (!p.Piece(hot ? "game/windows/community_info_bar_mouse_over"
                     : "game/windows/community_info_bar_default",
                 row)) {
      p.Round(row, 3, r6m::Paint{hot ? 0x4A3A28u : 0x221A14u, 0.95f}, true, 0x6A5232);
    }
    p.StateMark(m.state, row.x + 7 * s, row.y + 12 * s);
    p.Text(m.name, row.x + 25 * s, row.y + 17 * s, m.state == 4 ? kGrey : r6m::kWhite);
    b.rows.push_back(row);
    // Stores the index into the whole member list, not the place on screen, so a press on a
    // scrolled list reaches the right member.
    b.rowMembers.push_back(first + r);
    const auto icon = [&](float dx, float dy) {
      return r6m::Box{row.x + dx * s, row.y + dy * s, 24 * s, 24 * s};
    };
    // These start empty, and each kind of row fills only the ones it uses. All five are still
    // stored at the end of the pass, so that entry i of every list belongs to row i.
    r6m::Box where, party, accept, reject, favourite;
    if (m.kind == kRequestRow) {
      accept = icon(200, 5);
      p.Icon("game/windows/community_icon_request_accept_default", accept, U"\u2714", 0x7DFF7D);
      reject = icon(230, 5);
      p.Icon("game/windows/community_icon_x_default", reject, U"\u2716", 0xFF7D7D);
      p.Tip(accept, U"Aceptar");
      p.Tip(reject, U"Rechazar");
    } else if (m.kind == kBlockedRow) {
      // A blocked row shares the reject box with request rows. PressRow tells unblocking from
      // refusing by the row's kind.
      reject = icon(230, 5);
      p.Icon("game/windows/community_icon_x_default", reject, U"\u2716", 0xFF7D7D);
      p.Tip(reject, U"Desbloquear");
    } else {
      if (!m.level.empty()) {
        // Aligned to the right, ending at 165 units, which leaves 5 units before the place icon at
        // 170 however long the level text is.
        p.Text(m.level, row.x + 165 * s - p.hud.Width(kFont, m.level), row.y + 17 * s, 0x89B88D);
      }
      where = icon(170, 4);
      p.Icon("game/windows/community_icon_position_default", where, kWhereGlyph,
             m.state == 4 ? kDim : kGold);
      if (m.kind == kFriendRow) {
        favourite = icon(200, 4);
        if (p.Piece(m.favourite ? "game/windows/community_icon_wishlist_click"
                                : "game/windows/community_icon_wishlist_default",
                    favourite)) {
          // The picture gets a faint yellow tint on top when the friend is a favourite; without a
          // picture, a filled or hollow star makes the difference.
          if (m.favourite) p.Cover(favourite, 4, r6m::Paint{kYellow, 0.22f});
        } else {
          p.Centred(m.favourite ? U"\u2605" : U"\u2606", favourite, kYellow);
        }
        p.Tip(favourite, U"A favoritos");
      }
      party = icon(230, 4);
      p.Icon("game/windows/community_icon_party_invite_default", party, kInviteGlyph,
             m.nearby ? r6m::kWhite : kDim);
      if (m.state != 4) p.Tip(where, {Line(m.channel, r6m::kWhite), Line(m.place, r6m::kWhite)});
      p.Tip(party, U"Invitación de grupo");
      // Dims and empties the invitation box as SpouseBar does, and likewise only after its tooltip
      // has been offered.
      if (!m.nearby) {
        p.Cover(party, 3, r6m::Paint{0x000000, 0.45f});
        party = {};
      }
    }
    r6m::TooltipLines name = {Line(m.name, 0xFFE3AD),
                              Line(r6m::AppText(kStateNames[StateIndex(m.state)]),
                                   kStateColors[StateIndex(m.state)])};
    if (!m.message.empty()) name.push_back(Line(U"\u201C" + m.message + U"\u201D", 0xC8B48C));
    p.Tip({row.x + 20 * s, row.y, 140 * s, row.h}, std::move(name));
    // All five pushes must happen for every row drawn, empty boxes included. Skipping one would
    // shift that list against rows and rowMembers, and a press would act on another member.
    b.rowWhere.push_back(where);
    b.rowParty.push_back(party);
    b.rowAccept.push_back(accept);
    b.rowReject.push_back(reject);
    b.rowFavourite.push_back(favourite);
  }
  // More than seven members guarantees that n - 7 is not zero. With 20 members and first at 13,
  // the position is 13 / 13 = 1 and the visible share 7 / 20 = 0.35.
  if (n > 7) {
    p.hud.ClientScrollBar(p.view, p.shaders, p.x + 278 * s, p.y + (top - 3) * s, 253,
                          float(first) / float(n - 7), 7.0f / float(n), b.scrollUp, b.scrollDown);
  } else if (n == 0) {
    std::u32string empty = U"\u2014";
    if (v.tab == 0 && v.subTab == 1) empty = r6m::AppText(U"Lista de bloqueos") + U" \u2014";
    p.Text(empty, p.x + 150 * s - p.hud.Width(kFont, empty) / 2, p.y + (top + 40) * s, kGrey);
  }
}

// Draws the bottom tabs like the sub-tabs: one strip picture if there is one, else three buttons,
// with the boxes recorded in every case.
void MainTabs(const Pen& p, bool kit, const r6m::LayoutBoxes& boxes) {
  MessengerButtons& b = p.b;
  const int32_t tab = Clamp3(p.v.tab);
  bool strip = false;
  if (kit) strip = p.Piece(kMainStrips[tab], p.At(0.5f, 396, 302, 34));
  r6m::Box* tabs[3] = {&b.friendsTab, &b.guildTab, &b.settingsTab};
  for (int32_t i = 0; i < 3; ++i) {
    if (kit) {
      *tabs[i] = p.At(10 + 95 * float(i), 398, 92, 24);
      if (!strip) {
        p.Button(*tabs[i], i == tab);
        p.Centred(r6m::AppText(kMainNames[i]), *tabs[i], r6m::kWhite);
      }
    } else {
      *tabs[i] = r6m::BoxNamed(boxes, kMainTabs[i]);
      // Limits the layout's tab box to 24 design units in height, the same height the kit look
      // gives its tabs.
      tabs[i]->h = std::min(tabs[i]->h, 24 * p.s);
    }
    p.Tip(*tabs[i], kMainNames[i]);
  }
}

// Draws the status menu and records its three choices. While the menu is closed this is not
// called, so the choices keep the empty boxes from the frame's reset and cannot catch a press.
void StateList(const Pen& p) {
  MessengerButtons& b = p.b;
  const float s = p.s;
  p.Round(p.At(19, 62, 170, 60), 3, r6m::Paint{0x110D0A, 0.97f}, true);
  r6m::Box* choices[3] = {&b.statusOnline, &b.statusAway, &b.statusOffline};
  for (size_t i = 0; i < 3; ++i) {
    const r6m::Box option = p.At(22, 65 + 18 * float(i), 164, 18);
    *choices[i] = option;
    const float px = p.hud.pointerX, py = p.hud.pointerY;
    if (px >= option.x && py >= option.y && px < option.x + option.w && py < option.y + option.h) {
      p.Round(option, 2, r6m::Paint{0x5A4630, 0.9f}, false);
    }
    p.StateMark(kChoices[i], option.x + 5 * s, option.y + 4 * s);
    p.Text(r6m::AppText(kStateNames[StateIndex(kChoices[i])]), option.x + 22 * s,
           option.y + option.h / 2, r6m::kWhite);
  }
}

}  // namespace

// The record is cleared even when the window is closed, so no box from an earlier frame can still
// be pressed. DrawCommunity relies on this, because it appends to the row and switch lists without
// emptying them.
void DrawMessenger(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                   float height, const MessengerView& v, MessengerButtons& b) {
  b = MessengerButtons{};
  if (v.open) DrawCommunity(hud, view, shaders, width, height, v, b);
}

// Works out scale and position, draws the frame in the chosen look, then the parts for the current
// tab, filling the record on the way. The HUD's scale is changed for the duration, so an early
// return would have to restore it.
void DrawCommunity(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W, float H,
                   const MessengerView& v, MessengerButtons& b) {
  const float s0 = hud.uiScale;
  // Shrinks the window when the screen is too low, but never enlarges it. At height 600 and scale
  // 2, (300 - 12) / 424 is about 0.68, so the window becomes 576 pixels high. The 0.01 floor
  // prevents a division by zero.
  const float k = std::min((H / std::max(s0, 0.01f) - 12) / kHeight, 1.0f);
  const float s = s0 * k;
  hud.uiScale = s;
  hud.clientFont = kFont;
  // By default the window sits near the right edge and is centred vertically. A saved coordinate
  // replaces its axis only when it is not negative, so each axis can be saved or left at the
  // default on its own.
  float x = W - 340 * s, y = (H - kHeight * s) / 2;
  if (v.savedPosition[0] >= 0) x = v.savedPosition[0];
  if (v.savedPosition[1] >= 0) y = v.savedPosition[1];
  // Brings a saved position back onto the screen after the screen shrinks. The inner max keeps the
  // upper bound from falling below zero, which std::clamp does not allow, when the window is
  // larger than the screen.
  x = std::clamp(x, 0.0f, std::max(W - kWidth * s, 0.0f));
  y = std::clamp(y, 0.0f, std::max(H - kHeight * s, 0.0f));
  Pen p{{hud, view, shaders, x, y, s}, v, b};
  b.window = p.At(0, 0, kWidth, kHeight);
  // The lift closes the gap of the missing spouse bar, on the friends tab only. Rows there start
  // at 142 with the bar and at 104 without it, while guild rows start at 110.
  const float lift = v.tab == 0 && !v.hasLover ? 38 : 0;
  const float top = v.tab == 1 ? 110 : 142 - lift;
  const bool kit = r6m::ChooseLook(hud, {"communitywindow"}, "") != r6m::Look::Desktop;
  r6m::LayoutBoxes boxes;
  if (kit) {
    hud.ClientBoard(view, shaders, b.window, false, true);
    b.close = hud.ClientTitleBar(view, shaders, x + 8 * s, y + 7 * s, 287,
                                 r6m::AppText(U"Comunidad"));
    // Without its art the title bar has no close button: a glyph keeps the
    // window closable.
    if (!(b.close.w > 0)) {
      b.close = p.At(276, 10, 16, 16);
      p.Centred(U"\u00D7", b.close, r6m::kWhite);
    }
  } else {
    // Draws the whole layout first and returns the boxes of its elements by name; everything after
    // this draws on top of it.
    boxes = r6m::DrawLayout(hud, view, shaders, "communitywindow", x, y,
                            LayoutStateOf(v, lift > 0, r6m::MonotonicSeconds()));
    b.close = r6m::BoxNamed(boxes, "main_bg.close");
  }
  b.titleBar = p.At(8, 7, 267, 23);
  Header(p, kit, boxes);
  if (v.tab == 0 && v.hasLover) SpouseBar(p);
  if (v.tab == 1) {
    if (!kit) {
      b.guildInfo = r6m::BoxNamed(boxes, "guild_info_button");
    } else if (v.inGuild) {
      p.Piece("game/windows/community_guild_member", p.At(10, 75, 266, 30));
      b.guildInfo = p.At(175, 370, 100, 21);
      p.Button(b.guildInfo, false);
      p.Centred(r6m::AppText(U"Info del gremio"), b.guildInfo, r6m::kWhite);
    }
  }
  if (v.tab == 0) FriendControls(p, kit, boxes, lift);
  // The area in which the wheel scrolls: from 3 units above the first row down to the end of the
  // seventh, as 7 rows of 36 plus 3 make 255.
  b.listArea = p.At(11, top - 3, 266, 255);
  if (v.tab == 2) SettingsTab(p, kit, boxes);
  if (v.tab == 0 || v.tab == 1) MemberRows(p, top);
  MainTabs(p, kit, boxes);
  // Comes last, so that the open menu covers the header and rows beneath it.
  if (v.statusMenuOpen) StateList(p);
  // The waiting text is flushed while the window's own scale is still set; only then does the HUD
  // get its former scale back.
  hud.FlushText(view, shaders);
  hud.uiScale = s0;
}

// Needs the record as DrawMessenger left it in the same frame. It draws nothing if no control
// claimed the tooltip, which is also the case for a closed window.
void DrawMessengerTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W,
                          float H, const MessengerButtons& b) {
  if (!(b.tooltipAnchor.w > 0) || b.tooltip.empty()) return;
  hud.DrawTooltipNear(view, shaders, W, H, b.tooltip, 0, b.tooltipAnchor, 4);
  hud.FlushText(view, shaders);
}

}  // namespace r6app
