// The Catch the King window's desktop layout look: the frame, buttons and
// captions from the layout files, the cards, counts, points and texts that
// change drawn at the boxes the layout returns.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "features/pets_games/catch_king.h"
#include "app/hud/game_menu.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/layout_file.h"

namespace r6app {

// Draws the game in the desktop look and works out which page of the wrapped rules is showing.
// DrawCatchKingDesktop settles the scale and the corner, then hands a DeskPen to the game page or
// the setup page. Both fill a LayoutState, let DrawLayout paint the fixed parts, and place what
// changes at the boxes that come back. Tap areas go into the caller's CatchKingButtons on the way.
// When the layout isn't found the result is false with nothing drawn, and DrawCatchKing goes on to
// its panel look.
CatchKingPages CatchKingPagesOf(int32_t lines, int32_t page) {
  CatchKingPages p;
  // Eight lines a page, rounded up: 17 lines give 24 / 8 = 3 pages, so last is 2. No lines still
  // count as one page, which keeps the clamp below from getting a negative upper bound.
  p.last = std::max((lines + 7) / 8, 1) - 1;
  p.shown = std::clamp(page, 0, p.last);
  return p;
}

namespace {

constexpr float kDeskUv[4] = {0, 0, 1, 1};
constexpr const char* kDeskArt = "ui/minigame/catchking/";

std::u32string DeskNumber(int64_t n) { return r6m::DecodeUtf8(std::to_string(n)); }

struct DeskPen {
  r6m::Hud& hud;
  uint16_t view;
  const r6m::HudShaders& sh;
  float s;

  void Art(const std::string& name, const r6m::Box& box, float alpha = 1) const {
    hud.Image(view, sh, hud.Icon(kDeskArt + name), box, kDeskUv, alpha, false);
  }
  // Takes just the corner of `at`: a 50 x 36 card sits 8 units in from its frame whatever size the
  // layout gave that frame.
  r6m::Box Card(const r6m::Box& at) const { return {at.x + 8 * s, at.y + 8 * s, 50 * s, 36 * s}; }
};

// The right and bottom edges are left out, so a point on an edge shared by two boxes belongs to
// one of them.
bool Inside(const r6m::Box& b, float x, float y) {
  return x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h;
}

uint32_t DeskPointsColour(int32_t points) {
  return points >= 550 ? 0xFF0000 : points >= 400 ? 0xFFD963 : 0xC7C7C7;
}

// Expects `b` freshly emptied and `v.board`, `v.deck` and the cell flags filled. The layout is
// painted first, so cards, counts and arrows land on top of it.
void DeskGamePage(const DeskPen& p, float x, float y, const CatchKingView& v, CatchKingButtons& b) {
  r6m::Hud& hud = p.hud;
  const float s = p.s;
  r6m::LayoutState state;
  state.texts["board"] = hud.Say("MINI_GAME_WINDOW_TITLE");
  state.texts["high_score_text"] = DeskNumber(v.record);
  state.texts["reward_button"] =
      hud.Say(v.rewarded ? "MINI_GAME_CATCHKING_RETRY" : "MINI_GAME_CATCHKING_REWARD");
  // Affects the look alone: b.reward is filled below in every state, so a tap on the lowered
  // button still has a box to hit.
  if (!v.finished && !v.rewarded) state.down.insert("reward_button");
  // score_text is skipped because the points need their own colour; its box is still read further
  // down as the place to write them.
  state.skipped.insert({"success_effect1", "success_effect2", "success_effect3", "success_text_effect",
                        "confirm_check_text_window", "confirm_check_button", "check_image", "score_text"});
  const r6m::LayoutBoxes boxes =
      r6m::DrawLayout(hud, p.view, p.sh, "minigamecatchkinggamepage", x, y, state);
  b.close = r6m::BoxNamed(boxes, "board.close");
  const CatchKingTimes t = CatchKingTimesOf(v);
  // Remembered rather than drawn in the loop, so that cells painted later can't cover the arrow.
  int32_t hovered = -1;
  for (int32_t i = 0; i < kCatchKingCells; ++i) {
    // Five cells a row with a one-unit gap. Cell 7 is column 2, row 1: 16 + 102 = 118 across and
    // 39 + 37 = 76 down.
    const r6m::Box box{x + (16 + 51 * float(i % 5)) * s, y + (39 + 37 * float(i / 5)) * s, 50 * s, 36 * s};
    b.cellBoxes[size_t(i)] = box;
    const int32_t value = v.board[size_t(i)];
    if (value >= 1 && value <= 6) {
      p.Art((v.endCards[size_t(i)] ? "end_card_number_" : "card_number_") + std::to_string(value), box);
    } else {
      p.Art("card_number_k", box);
      // The picked card fades out over the card back during the first second after the pick. The
      // range check comes before the value is built into a picture name.
      if (i == v.pickedCell && !v.pickedOpen && t.pickAge < 1 && v.tableCard >= 1 && v.tableCard <= 6) {
        p.Art("card_number_" + std::to_string(v.tableCard), box, t.fade);
      } else if (!v.finished && Inside(box, hud.pointerX, hud.pointerY)) {
        p.Art("card_over_img", box);
        // The highlight follows the pointer even with an empty hand, but the arrow needs a card to
        // play.
        if (v.card != 0) hovered = i;
      }
    }
    if (v.lineCells[size_t(i)]) p.Art("card_cover_bingo", box);
    // Marks the cells around the blocked one, not the cell itself. Rows and columns are compared
    // apart because neighbouring numbers may lie on different rows: 4 ends the first row and 5
    // starts the second.
    if (v.blockedCell >= 0 && i != v.blockedCell && t.blockedAge < 0.7 &&
        std::abs(i / 5 - v.blockedCell / 5) <= 1 && std::abs(i % 5 - v.blockedCell % 5) <= 1) {
      p.Art("over5_" + std::to_string(t.over5Frame), box);
    }
  }
  const std::string arrow = "arrow" + std::to_string(t.arrow);
  if (hovered >= 0) {
    const r6m::Box& cell = b.cellBoxes[size_t(hovered)];
    p.Art(arrow, {cell.x + 17 * s, cell.y - 10 * s, 17 * s, 34 * s});
  }
  if (v.card >= 1 && v.card <= 6) {
    p.Art("card_number_" + std::to_string(v.card), p.Card(r6m::BoxNamed(boxes, "my_number_card_bg")));
  }
  // With no pick recorded pickAge is 99, so this test also hides the card then.
  if (v.tableCard >= 1 && v.tableCard <= 6 && t.pickAge < 2.5) {
    p.Art("card_number_" + std::to_string(v.tableCard),
          p.Card(r6m::BoxNamed(boxes, "selection_number_card_bg")));
  }
  const r6m::Box score = r6m::BoxNamed(boxes, "score_text");
  hud.TextCentred(hud.clientFont, DeskNumber(v.points), score.x, score.y, DeskPointsColour(v.points), true);
  b.draw = r6m::BoxNamed(boxes, "hand_card_window");
  for (int32_t j = 0; j < 6; ++j) {
    const int32_t count = v.deck[size_t(j)];
    // Skipping leaves a gap instead of closing up: a value keeps the slot of its own number.
    if (count <= 0) continue;
    const r6m::Box slot = r6m::BoxNamed(boxes, "hand_card_bg" + std::to_string(j + 1));
    p.Art("card_number_" + std::to_string(j + 1), {slot.x + 4 * s, slot.y + 4 * s, 50 * s, 36 * s});
    const r6m::Box badge{slot.x + 33 * s, slot.y - 2 * s, 25 * s, 17 * s};
    p.Art("card_count_bg", badge);
    hud.TextCentred(hud.clientFont, U"x" + DeskNumber(count), badge.x + badge.w / 2, badge.y + badge.h / 2,
                    0xFFFFFF, true);
    // Points at the lowest value left in the deck while the hand is empty and the game is still
    // running.
    if (j + 1 == t.nextValue && v.card == 0 && !v.finished && !v.rewarded) {
      p.Art(arrow, {slot.x + 21 * s, slot.y - 30 * s, 17 * s, 34 * s});
    }
  }
  b.reward = r6m::BoxNamed(boxes, "reward_button");
  // Nothing but the status board may follow this return; b.reward has to be set before it.
  if (v.status.empty()) return;
  const std::vector<std::u32string> lines = hud.WrapText(hud.clientFont, v.status, 368 * s);
  const float n = float(lines.size());
  // Hangs 2 units below the 336-unit panel and grows with the text: two lines make 16 + 32 = 48
  // units, centred at 16 and 32.
  hud.ClientBoard(p.view, p.sh, {x, y + 338 * s, 392 * s, (16 + 16 * n) * s}, true, true);
  for (size_t k = 0; k < lines.size(); ++k) {
    hud.TextCentred(hud.clientFont, lines[k], x + 196 * s, y + 338 * s + (16 + 16 * float(k)) * s, 0xFFFFFF,
                    true);
  }
}

void DeskSetupPage(const DeskPen& p, float x, float y, const CatchKingView& v, CatchKingButtons& b) {
  r6m::Hud& hud = p.hud;
  const float s = p.s;
  struct Line {
    std::u32string text;
    bool indented;
  };
  std::vector<Line> lines;
  for (const char32_t* rule : kRules) {
    // The leading space is read from the source text, before translation, so a translated rule
    // need not keep it.
    const bool indented = rule[0] == U' ';
    // The width taken off is the left inset used below plus 7 on the right: 19 + 7 = 26 indented,
    // 7 + 7 = 14 otherwise.
    for (std::u32string& part :
         hud.WrapText(hud.clientFont, r6m::AppText(rule), (362 - (indented ? 26 : 14)) * s)) {
      // Each wrapped part carries the flag, so continuation lines keep the indent and colour of
      // their rule.
      lines.push_back({std::move(part), indented});
    }
  }
  const CatchKingPages pages = CatchKingPagesOf(int32_t(lines.size()), v.page);
  r6m::LayoutState state;
  state.texts["board"] = hud.Say("MINI_GAME_CATCHKING_TITLE");
  state.texts["challenge_text"] = hud.Say("MINI_GAME_CATCHKING_CHALLENGE");
  state.texts["challenge_count_text"] = DeskNumber(v.sets);
  state.texts["game_start_button"] = hud.Say("MINI_GAME_CATCHKING_START_TEXT");
  state.skipped.insert({"help_button", "LeftTop", "RightTop", "LeftBottom", "RightBottom", "TopCenterImg",
                        "LeftCenterImg", "RightCenterImg", "BottomCenterImg", "CenterImg"});
  if (lines.size() <= 8) state.skipped.insert({"prev_button", "next_button"});
  state.offsets["game_start_button"] = {-44, 22};
  // The layout's board gives way to the panel and title bar drawn here. They come before
  // DrawLayout so the layout's other pieces stay on top.
  state.hidden.insert("board");
  hud.ClientBoard(p.view, p.sh, b.panel, false, true);
  b.close = hud.ClientTitleBar(p.view, p.sh, x + 8 * s, y + 7 * s, 377, hud.Say("MINI_GAME_CATCHKING_TITLE"));
  // Corner of the 362 x 80 bet frame, built from nine sprites: 16 + 330 + 16 across, 16 + 48 + 16
  // down.
  const float l = x + 15 * s, t = y + 212 * s;
  const auto piece = [&](const char* name, float px, float py, float w, float h) {
    hud.DrawSpriteIn(p.view, p.sh, std::string("pattern/border_a_") + name, {px, py, w, h}, 1);
  };
  piece("center", l + 16 * s, t + 16 * s, 330 * s, 48 * s);
  piece("top", l + 16 * s, t, 330 * s, 16 * s);
  piece("bottom", l + 16 * s, t + 64 * s, 330 * s, 16 * s);
  piece("left", l, t + 16 * s, 16 * s, 48 * s);
  piece("right", l + 346 * s, t + 16 * s, 16 * s, 48 * s);
  // Corners keep their sprite's own size times the scale, unlike the stretched edges, so the
  // sprite is looked up first and left out if it isn't found.
  const auto corner = [&](const char* name, float px, float py) {
    const std::string sprite = std::string("pattern/border_a_") + name;
    if (const r6m::Hud::Sprite* found = hud.FindSprite(sprite)) {
      hud.DrawSpriteIn(p.view, p.sh, sprite, {px, py, found->w * s, found->h * s}, 1);
    }
  };
  corner("left_top", l, t);
  corner("right_top", l + 346 * s, t);
  corner("left_bottom", l, t + 64 * s);
  corner("right_bottom", l + 346 * s, t + 64 * s);
  const r6m::LayoutBoxes boxes =
      r6m::DrawLayout(hud, p.view, p.sh, "minigamecatchkingsimplewaitingpage", x, y, state);
  const r6m::Box desc = r6m::BoxNamed(boxes, "desc_board");
  for (size_t k = 0; k < 8; ++k) {
    const size_t at = size_t(pages.shown) * 8 + k;
    if (at >= lines.size()) break;
    const Line& line = lines[at];
    hud.Text(hud.clientFont, line.text, desc.x + (line.indented ? 19 : 7) * s,
             desc.y + (13 + 16 * float(k)) * s, line.indented ? 0xC8C0B4 : 0xFFFFFF, true);
  }
  // On the first or last page the matching box stays empty, although with more than 8 lines both
  // arrows are drawn.
  if (pages.shown > 0) b.prevPage = r6m::BoxNamed(boxes, "prev_button");
  if (pages.shown < pages.last) b.nextPage = r6m::BoxNamed(boxes, "next_button");
  if (!v.cardIcon.empty()) {
    hud.Image(p.view, p.sh, hud.Icon(v.cardIcon), r6m::BoxNamed(boxes, "ChallengeItemSlot#0"), kDeskUv, 1,
              false);
  }
  const r6m::Box up = r6m::BoxNamed(boxes, "up_arrow_button");
  const r6m::Box down = r6m::BoxNamed(boxes, "down_arrow_button");
  // The tap areas are fixed 17-unit squares at the arrows' corners, whatever size the layout
  // reports.
  b.setsUp = {up.x, up.y, 17 * s, 17 * s};
  b.setsDown = {down.x, down.y, 17 * s, 17 * s};
  b.start = r6m::BoxNamed(boxes, "game_start_button");
}

}  // namespace

bool DrawCatchKingDesktop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                          float height, const CatchKingView& v, CatchKingButtons& b) {
  const char* layout = v.started ? "minigamecatchkinggamepage" : "minigamecatchkingsimplewaitingpage";
  // Must come before anything is drawn or written to `b`, since the caller paints the other look
  // after a false.
  if (!r6m::FindLayout(hud, layout)) return false;
  const float s = hud.uiScale;
  const float x = hud.Moved(r6m::kMenuCatchKing, 0, std::round((width - 392 * s) / 2));
  // The floor of 0 keeps the top edge in view on a low screen: height 300 at scale 1 gives -18,
  // which becomes 0.
  const float y = hud.Moved(r6m::kMenuCatchKing, 1, std::round(std::max((height - 336 * s) / 2, 0.0f)));
  b.panel = {x, y, 392 * s, 336 * s};
  const DeskPen p{hud, view, shaders, s};
  if (v.started) {
    DeskGamePage(p, x, y, v, b);
  } else {
    DeskSetupPage(p, x, y, v, b);
  }
  hud.FlushText(view, shaders);
  return true;
}

}  // namespace r6app
