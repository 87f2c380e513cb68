// The guide reader: block words, the ";" and "|" splitters, chips as the
// file writes them resolved against the tables, step runs and recipes.
#include "features/wiki/wiki_guide.h"

#include <algorithm>

#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"

namespace r6app {

namespace {

using GBlock = WikiView::GuideBlock;
using GChip = WikiView::GuideChip;

// Trailing CR and spaces, then leading spaces (a TAB stays).
std::string_view GuideTrim(std::string_view t) {
  while (!t.empty() && (t.back() == '\r' || t.back() == ' ')) t.remove_suffix(1);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  return t;
}

// Every piece counts, empty ones too; a separator at the very end adds none.
std::vector<std::string_view> GuideSplit(std::string_view t, char separator) {
  // An empty text gives no pieces at all, so callers test the size before reading a piece. "a||b|"
  // gives "a", "" and "b".
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start < t.size()) {
    size_t end = t.find(separator, start);
    if (end == std::string_view::npos) end = t.size();
    out.push_back(GuideTrim(t.substr(start, end - start)));
    start = end + 1;
  }
  return out;
}

std::u32string GuideText(std::string_view t) { return r6m::DecodeUtf8(std::string(t)); }

// "." between groups of three digits from the right.
std::u32string GuideGrouped(int64_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // With "1234567" the digits left are 6 at index 1 and 3 at index 4, so dots go in there:
    // "1.234.567". The i > 0 test keeps "123" from starting with a dot.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return r6m::DecodeUtf8(out);
}

// One reader serves one parse. Make only resolves text into a chip, while Add counts it, so the
// limit covers header pills, contents, block chips and table cells together.
struct GuideReader {
  // Held by reference, so the lookups must outlive the reader.
  const WikiGuideLookups& look;
  size_t chips = 0;

  std::u32string Tr(const std::u32string& t) const { return look.tr ? look.tr(t) : t; }

  // Whether `a` is `b` followed by "!".
  static bool Marked(std::string_view a, std::string_view b) {
    return a.size() == b.size() + 1 && a.back() == '!' && a.substr(0, b.size()) == b;
  }

  // Finds the first map list entry that knows the key, or -1. A plain "a" also matches a listed
  // "a!" anywhere in an entry, but a written "a!" matches an unmarked "a" only when that is the
  // entry's first key.
  int32_t MapIndex(const std::string& key) const {
    if (!look.mapKeys) return -1;
    for (size_t i = 0; i < look.mapKeys->size(); ++i) {
      const std::vector<std::string>& keys = (*look.mapKeys)[i];
      for (const std::string& k : keys) {
        if (k == key || Marked(k, key)) return int32_t(i);
      }
      if (!keys.empty() && Marked(key, keys.front())) return int32_t(i);
    }
    return -1;
  }

  // The first "|" parts target from value, so in "item:5|x2" the target is "item:5" and the value
  // "x2". Table cells were already split at "|" and reach this without a value.
  GChip Make(std::string_view written) const {
    GChip chip;
    const size_t bar = written.find('|');
    const std::string_view target = GuideTrim(written.substr(0, bar));
    chip.value = bar == std::string_view::npos ? std::u32string() : GuideText(GuideTrim(written.substr(bar + 1)));
    // The two signs are whole targets, tested before any scheme is looked for, and keep a written
    // value.
    if (target == "+" || target == ">") {
      chip.kind = target == "+" ? 3 : 4;
      return chip;
    }
    const size_t colon = target.find(':');
    const std::string_view scheme =
        colon == std::string_view::npos ? std::string_view() : target.substr(0, colon);
    const std::string_view value = colon == std::string_view::npos ? target : target.substr(colon + 1);
    // Read for every scheme, and 0 when the value is not a number; only the item, npc and mob
    // branches use it.
    const uint32_t number = WikiGuideNumber(value);
    const WikiNpc* npc = nullptr;
    if (look.sources) {
      const auto it = look.sources->wikiNpcs.find(number);
      if (it != look.sources->wikiNpcs.end()) npc = &it->second;
    }
    if (scheme == "item") {
      if (look.itemIcon) chip.picture = look.itemIcon(number);
      if (look.itemName) chip.label = look.itemName(number);
      chip.linkKind = 1;
      chip.linkValue = int32_t(number);
    } else if (scheme == "npc" || scheme == "mob") {
      chip.kind = 1;
      if (look.mobName) chip.label = look.mobName(number);
      // A creature missing from the sources has no rank to test and gets the ordinary picture.
      const bool boss = npc && (npc->rank == "BOSS" || npc->rank == "KING") && npc->type == "MONSTER";
      chip.picture = boss ? "ui/wiki/icons/boss" : "ui/wiki/icons/beast_norm";
      if (scheme == "mob") {
        if (look.bestiary) {
          // The link value is the row in the bestiary, not the vnum. The loop does not stop at a
          // match, so for a repeated vnum the last row counts.
          for (size_t i = 0; i < look.bestiary->size(); ++i) {
            if ((*look.bestiary)[i].vnum != number) continue;
            chip.linkKind = 2;
            chip.linkValue = int32_t(std::min<size_t>(i, INT32_MAX));
          }
        }
      } else {
        chip.picture = "ui/wiki/icons/c_home";
        // The link leads to the first map the creature lists; without one, or when the map list
        // lacks it, the chip stays unlinked.
        if (npc && !npc->maps.empty()) {
          if (const int32_t m = MapIndex(npc->maps.front()); m >= 0) {
            chip.linkKind = 3;
            chip.linkValue = m;
          }
        }
        // A value written in the file wins over this default.
        if (chip.value.empty()) chip.value = Tr(U"NPC");
      }
    } else if (scheme == "map") {
      const std::string key(value);
      chip.kind = 1;
      chip.picture = "ui/wiki/icons/map_map";
      chip.label = look.mapName ? look.mapName(key) : GuideText(key);
      chip.colour = 0x9FE0B0;
      if (const int32_t m = MapIndex(key); m >= 0) {
        chip.linkKind = 3;
        chip.linkValue = m;
        // The map list's display name replaces the label set above. The size test matters because
        // the names are a separate list that may be shorter than the keys.
        if (look.mapNames && size_t(m) < look.mapNames->size()) chip.label = (*look.mapNames)[size_t(m)];
      }
    } else if (scheme == "page") {
      const int32_t page = WikiTopicOf(std::string(value));
      chip.kind = 1;
      const std::string icon = WikiIconOf(kWikiPages[page].key);
      if (!icon.empty()) chip.picture = "ui/wiki/icons/" + icon;
      // Without a title for this page the chip shows the key as the file wrote it.
      const bool titled = look.pageTitles && size_t(page) < look.pageTitles->size();
      chip.label = titled ? (*look.pageTitles)[size_t(page)] : GuideText(value);
      chip.colour = 0x7CC8FF;
      chip.linkKind = 4;
      chip.linkValue = page;
    } else if (scheme == "quest") {
      chip.kind = 1;
      chip.picture = "ui/wiki/icons/c_start";
      chip.label = GuideText(value);
      chip.colour = 0x7CC8FF;
    } else if (scheme == "badge") {
      chip.kind = 2;
      chip.label = GuideText(value);
    } else {
      // Plain text, and also any unknown scheme: the whole target is kept, so "a:b" still reads
      // "a:b".
      chip.kind = 5;
      chip.label = GuideText(target);
    }
    return chip;
  }

  // A chip unless the guide already holds the most chips it may.
  bool Add(std::vector<GChip>& list, GChip chip) {
    if (chips >= kMaxWikiGuideChips) return false;
    ++chips;
    list.push_back(std::move(chip));
    return true;
  }

  // Packs a recipe into a general block: materials in chips, result and maker as the two cells of
  // rows[0], cost in title, chance in extra and its tier in style. The drawing code reads them
  // back from these places.
  void Recipe(GBlock& b, const WikiRecipe& r) {
    for (const auto& [vnum, count] : r.materials) {
      // Materials go through the same written form a guide file uses, so they resolve alike. Once
      // the limit refuses one, the rest would be refused too.
      if (!Add(b.chips, Make("item:" + std::to_string(vnum) + "|\u00D7" + std::to_string(count)))) break;
    }
    GChip result = Make("item:" + std::to_string(r.resultVnum));
    if (r.resultCount > 1) result.value = U"\u00D7" + r6m::NumberText(r.resultCount);
    std::vector<GChip> row;
    Add(row, std::move(result));
    Add(row, Make("npc:" + std::to_string(r.npc)));
    b.rows.push_back(std::move(row));
    // A cost below 1 leaves the title empty, which makes the drawing code leave out the cost chip.
    if (r.cost >= 1) b.title = GuideGrouped(r.cost) + Tr(U" quol");
    b.extra = r6m::NumberText(r.chance) + U" %";
    // 100 and up is tier 0, 50 to 99 tier 1, 20 to 49 tier 2, the rest tier 3; 75 gives 1 and 19
    // gives 3.
    b.style = r.chance >= 100 ? 0 : r.chance >= 50 ? 1 : r.chance >= 20 ? 2 : 3;
  }
};

}  // namespace

uint32_t WikiGuideNumber(std::string_view text) {
  // Clamping happens in 64 bits, before the narrowing; a bare cast would turn 4294967296 into 0.
  return uint32_t(std::clamp<int64_t>(r6m::ReadLeadingInteger(text), 0, UINT32_MAX));
}

std::string WikiGuidePath(const std::string& pageKey, const std::string& language) {
  const std::string path = "text/wiki/guide/" + pageKey + ".txt";
  // Spanish is the plain guide. Page "a" in "en" gives "locale/en/text/wiki/guide/a.txt".
  return language.empty() || language == "es" ? path : "locale/" + language + "/" + path;
}

// Words that change the header or the last table end in continue; the others fill b and fall
// through to the push at the loop's end. Step runs are joined in a second pass, since a block
// cannot know yet whether another step follows.
std::vector<WikiView::GuideBlock> ParseWikiGuide(std::string_view bytes,
                                                 const WikiGuideLookups& look) {
  GuideReader r{look};
  GBlock header;
  header.kind = 'H';
  GBlock contents;
  contents.kind = 'C';
  std::vector<GBlock> body;
  int32_t sections = 0, steps = 0;
  bool inSteps = false;
  for (const std::string_view line : WikiFileLines(bytes)) {
    if (line.empty() || line.front() == '#') continue;
    const size_t tab = line.find('\t');
    // The word is compared untrimmed, so it must end exactly at the TAB; only the argument is
    // trimmed.
    const std::string_view word = line.substr(0, tab);
    const std::string_view arg = tab == std::string_view::npos ? std::string_view() : GuideTrim(line.substr(tab + 1));
    GBlock b;
    if (word == "BANNER") {
      header.style = 1;
      continue;
    } else if (word == "TITLE") {
      header.title = GuideText(arg);
      continue;
    } else if (word == "SUB") {
      header.body = GuideText(arg);
      continue;
    } else if (word == "PILL") {
      const std::vector<std::string_view> p = GuideSplit(arg, '|');
      GChip chip;
      chip.kind = 2;
      if (p.size() > 0) chip.label = GuideText(p[0]);
      if (p.size() > 1) chip.value = GuideText(p[1]);
      r.Add(header.chips, std::move(chip));
      continue;
    } else if (word == "ROW") {
      // Rows belong to the table directly before them. Header words push no block and so do not
      // come between.
      if (body.empty() || body.back().kind != 'X') continue;
      std::vector<GChip> row;
      for (const std::string_view cell : GuideSplit(arg, '|')) r.Add(row, r.Make(cell));
      body.back().rows.push_back(std::move(row));
      continue;
    } else if (word == "SECTION") {
      b.kind = 'S';
      b.number = ++sections;
      b.title = GuideText(arg);
      // Step numbers start again at 1 in each section.
      steps = 0;
      inSteps = false;
      GChip chip;
      chip.kind = 5;
      chip.label = b.title;
      // The chip carries its section number, counted from 1, so the link stays right even if the
      // chip limit drops other entries.
      chip.linkValue = b.number;
      r.Add(contents.chips, std::move(chip));
    } else if (word == "STEP") {
      b.kind = 'P';
      b.number = ++steps;
      b.title = GuideText(arg);
      inSteps = true;
    } else if (word == "TEXT") {
      b.kind = 'T';
      b.body = GuideText(arg);
    } else if (word == "CHIPS" || word == "FLOW") {
      b.kind = word == "CHIPS" ? 'K' : 'F';
      for (const std::string_view piece : GuideSplit(arg, ';')) {
        if (!piece.empty()) r.Add(b.chips, r.Make(piece));
      }
    } else if (word == "NOTE") {
      const std::vector<std::string_view> p = GuideSplit(arg, '|');
      b.kind = 'N';
      const std::string_view level = p.size() > 0 ? p[0] : std::string_view();
      b.style = level == "imp" ? 1 : level == "warn" ? 2 : 0;
      if (p.size() > 1) b.title = GuideText(p[1]);
      if (p.size() > 2) b.body = GuideText(p[2]);
      inSteps = false;
    } else if (word == "BOXES") {
      b.kind = 'B';
      for (const std::string_view box : GuideSplit(arg, ';')) {
        const std::vector<std::string_view> p = GuideSplit(box, '|');
        GChip chip;
        chip.kind = 5;
        if (p.size() > 0) chip.label = GuideText(p[0]);
        if (p.size() > 1) chip.value = GuideText(p[1]);
        if (p.size() > 2) chip.detail = GuideText(p[2]);
        r.Add(b.chips, std::move(chip));
      }
      inSteps = false;
    } else if (word == "RECIPE") {
      const uint32_t id = WikiGuideNumber(arg);
      // A larger id would turn negative in the cast below. Skipping an unknown recipe also leaves
      // a running step run open.
      if (!look.sources || id > uint32_t(INT32_MAX)) continue;
      const auto it = look.sources->wikiRecipes.find(int32_t(id));
      if (it == look.sources->wikiRecipes.end()) continue;
      b.kind = 'R';
      r.Recipe(b, it->second);
      inSteps = false;
    } else if (word == "TABLE") {
      b.kind = 'X';
      std::vector<GChip> row;
      for (const std::string_view cell : GuideSplit(arg, '|')) r.Add(row, r.Make(cell));
      b.rows.push_back(std::move(row));
      inSteps = false;
    } else {
      continue;
    }
    // From STEP on, steps, texts, chips and flows are indented until a section, note, boxes,
    // recipe or table ends the run.
    b.indented = inSteps && b.kind != 'S';
    body.push_back(std::move(b));
  }
  for (size_t i = 0; i < body.size(); ++i) {
    if (!body[i].indented) continue;
    // Looks ahead within the same run for another step. In step, text, step, text, note, the first
    // two blocks continue and the last two do not.
    for (size_t j = i + 1; j < body.size(); ++j) {
      if (body[j].kind == 'P') {
        body[i].stepContinues = true;
        break;
      }
      if (!body[j].indented) break;
    }
  }
  std::vector<GBlock> out;
  out.reserve(body.size() + 2);
  out.push_back(std::move(header));
  if (contents.chips.size() >= 2) out.push_back(std::move(contents));
  for (GBlock& b : body) out.push_back(std::move(b));
  return out;
}

}  // namespace r6app
