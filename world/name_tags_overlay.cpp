// After the entity tags, in the same batches: ground item labels, floating
// texts, speech over heads and the chat lines over the scene with the
// inline pictures of chat lines.
#include <algorithm>
#include <cmath>

#include "base/look.h"
#include "ui/kit/translation.h"
#include "world/name_tags.h"
#include "world/wrap_said.h"

namespace r6m {

namespace {

// Lays out the text that is not part of a tag and queues it in the shapes, fonts and quads_ that
// NameTags::Draw flushes afterwards. Item labels project their own positions and are moved down
// off each other, while floaters and speech hang from the anchors of the tag pass and vanish with
// them. Chat is tied to the bottom of the window instead, and is walked character by character so
// that inline codes become pictures or colour changes.
constexpr uint32_t kLinkColour = 0xFFC700;

}  // namespace

void NameTags::DrawLabels(const float viewProj[16], float width, float height,
                          const std::vector<ItemLabel>& labels, Font& tagFont, float u) {
  std::vector<const ItemLabel*> near;
  for (const ItemLabel& label : labels) {
    if (label.x * label.x + label.z * label.z <= 3500.0f * 3500.0f) near.push_back(&label);
  }
  // Nearest first, so the limit on labels drops the farthest ones.
  std::stable_sort(near.begin(), near.end(), [](const ItemLabel* a, const ItemLabel* b) {
    return a->x * a->x + a->z * a->z < b->x * b->x + b->z * b->z;
  });

  struct Placed {
    const ItemLabel* label;
    std::u32string text, lead;
    float x, y, w, h;
  };
  std::vector<Placed> boxes;
  const float px = tagFont.pixels;
  for (const ItemLabel* label : near) {
    // Counts only labels that got a box; those without text or with a failed projection use up no
    // place.
    if (int(boxes.size()) >= maxItemLabels) break;
    std::u32string text = label->text;
    if (text.empty()) {
      auto named = itemNames.find(label->item);
      if (named != itemNames.end()) text = named->second;
    }
    if (text.empty()) continue;
    float sx = 0, sy = 0, w = 0;
    if (!Project(viewProj, label->x, label->y, label->z, width, height, sx, sy, w)) continue;
    Placed box{label, std::move(text), {}, 0, 0, 0, 0};
    if (!label->lead.empty()) {
      // The space belongs to the lead, so its measured width already holds the gap before the
      // second part.
      box.lead = label->second.empty() ? label->lead : label->lead + U" ";
    }
    // Without a lead the second part is ignored and the box stays one line high.
    const std::u32string line2 = box.lead + (box.lead.empty() ? U"" : label->second);
    box.w = std::max(tagFont.Width(box.text), tagFont.Width(line2));
    box.h = box.lead.empty() ? px : 2 * px;
    box.x = sx - box.w / 2;
    // Puts the first baseline, box.y + px, on the projected point until the box is moved.
    box.y = sy - px;
    boxes.push_back(std::move(box));
  }

  // Edges that touch count as overlap.
  auto overlap = [](const Placed& a, const Placed& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
  };
  // A box that hits another goes right below it and is tested again against all of them. A hit at
  // y 100, 12 high, with u 1 moves it to 117. The limit of 20 moves ends the search in a crowd,
  // where an overlap may remain.
  for (size_t a = 0; a < boxes.size(); ++a) {
    for (int moves = 0; moves < 20; ++moves) {
      size_t hit = boxes.size();
      for (size_t b = 0; b < boxes.size() && hit == boxes.size(); ++b) {
        if (b != a && overlap(boxes[a], boxes[b])) hit = b;
      }
      if (hit == boxes.size()) break;
      boxes[a].y = boxes[hit].y + boxes[hit].h + 5 * u;
    }
  }

  // Drawn only once every box has its final place.
  for (const Placed& box : boxes) {
    shapes.RoundRect(Box{box.x - 2 * u, box.y - 2 * u, box.w + 4 * u, box.h + 4 * u}, 0.0f,
                     Paint{0x000000, 0.3f}, std::max(u / 2, 1.0f), Paint{0x000000, 1});
    tagFont.Add(box.text, box.x + (box.w - tagFont.Width(box.text)) / 2, box.y + px,
                box.label->colour);
    if (box.lead.empty()) continue;
    const std::u32string& second = box.label->second;
    const float leadWidth = tagFont.Width(box.lead);
    // Centres the two parts as one: in a box 100 wide, a lead of 40 and a second of 20 start at 20
    // and 60.
    const float x = box.x + (box.w - (leadWidth + tagFont.Width(second))) / 2;
    tagFont.Add(box.lead, x, box.y + 2 * px, 0xFFD5A1);
    tagFont.Add(second, x + leadWidth, box.y + 2 * px, box.label->secondColour);
  }
}

void NameTags::DrawFloaters(const std::vector<Floater>& floaters, float u) {
  for (const Floater& f : floaters) {
    auto anchor = anchors.find(f.vid);
    if (anchor == anchors.end()) continue;
    font.AddCentred(f.text, anchor->second.first,
                    anchor->second.second - u * (float(f.line) * 45 + 30), f.colour);
  }
}

void NameTags::DrawSpeech(const std::vector<ChatText>& said, float u) {
  const float px = font.pixels;
  for (const ChatText& entry : said) {
    auto anchor = anchors.find(entry.vid);
    if (anchor == anchors.end()) continue;
    const std::vector<std::u32string> lines = WrapSaid(font, entry.text, 260 * u, u);
    // One guild line makes a difference of 15 u. It is known only for tags drawn earlier in the
    // same frame.
    const float off = guildLines_.count(entry.vid) ? -32.0f : -17.0f;
    const size_t k = lines.size();
    for (size_t i = 0; i < k; ++i) {
      // The last line keeps the offset and earlier ones stack upwards: with px 12, the first of
      // three is 26.4 pixels higher.
      font.AddCentred(lines[i], anchor->second.first,
                      anchor->second.second + off * u - 1.1f * px * float(k - 1 - i), entry.colour);
    }
  }
}

void NameTags::DrawChat(const std::vector<ChatText>& chatLines, float width, float height,
                        float u) {
  struct Line {
    std::u32string text;
    uint32_t colour;
  };
  std::vector<Line> lines;
  for (const ChatText& entry : chatLines) {
    // Translated whole before it is cut: the pieces of a wrapped notice are
    // no texts of the table, and would stay in Spanish.
    for (std::u32string& text : WrapSaid(font, AppText(entry.text), 580 * u, u)) {
      lines.push_back({std::move(text), entry.colour});
    }
  }
  if (lines.empty()) return;
  const bool desktop = gDesktopPoint > 0;
  const float px = font.pixels, cap = font.capHeight;
  // Starts left of the middle, but never closer to the edge than 2% of the width: at 1000 wide,
  // desktop and u 1 this is 195.
  const float x0 = std::max(width / 2 - (desktop ? 305 : 290) * u, 0.02f * width);
  const float last = desktop ? height - 62 * u - 4 * u : height - 62 * u - 1.15f * px;
  const float flag = std::round(16 * u);
  for (size_t n = 0; n < lines.size(); ++n) {
    // The last line is the lowest, so more lines grow the block upwards.
    const float baseline = last - 1.15f * px * float(lines.size() - 1 - n);
    const float middle = baseline - cap / 2;
    uint32_t colour = lines[n].colour;
    float x = x0;
    std::u32string run;
    // Draws the collected text in the current colour and moves x past it, so it has to run before
    // either is changed.
    auto flushRun = [&]() {
      if (run.empty()) return;
      font.Add(run, x, baseline, colour);
      x += font.Width(run);
      run.clear();
    };
    for (char32_t c : lines[n].text) {
      const InlineCode kind = InlineCodeOf(c);
      if (kind == InlineCode::None) {
        run += c;
        continue;
      }
      flushRun();
      switch (kind) {
        case InlineCode::Language:
          // The offset from 0xE700 is the language number: 0xE703 is 3. Countries count from
          // 0xE800 in the same way.
          QueueFlag(quads_[kLanguages], int(c - 0xE700), x + flag, middle, u);
          break;
        case InlineCode::Country:
          QueueCountry(quads_[kCountries], int(c - 0xE800), x + flag, middle, u);
          break;
        case InlineCode::Empire: {
          const float w = std::round(0.6f * flag);
          // Needs the three empire batches in sequence, and codes from 0xE711 (red) to 0xE713
          // (blue) only; another value would index a different batch.
          QueueQuad(quads_[kEmpireRed + int(c - 0xE711)], std::round(x),
                    std::round(middle - flag / 2), w, flag, 0, 0, 1, 1);
          break;
        }
        case InlineCode::LinkStart:
          // Holds until LinkEnd or the end of this line, since each line starts with its own
          // colour.
          colour = kLinkColour;
          break;
        case InlineCode::LinkEnd:
          colour = lines[n].colour;
          break;
        case InlineCode::None:
          break;
      }
      // The advance comes from InlineCodeWidth, not from the size of the picture drawn.
      x += InlineCodeWidth(kind, u);
    }
    // Draws what follows the last code, or the whole line if it has none.
    flushRun();
  }
}

}  // namespace r6m
