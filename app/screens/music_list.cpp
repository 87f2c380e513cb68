// The shared list window: opening it as the music or title list, the title
// texts, and its presses by list.
#include <algorithm>
#include <cctype>

#include "app/audio/music_choice.h"
#include "app/files/asset_reader.h"
#include "app/files/settings.h"
#include "app/hud/held_presses.h"
#include "app/hud/text_input.h"
#include "app/hud/typing.h"
#include "app/hud/window_context.h"
#include "app/screens/music_list.h"
#include "base/platform.h"
#include "net/client/client_snapshot.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "world/name_tags.h"

namespace r6m {

namespace {

// The first row of the music list stands for the default theme.
constexpr char kDefaultTheme[] = "r6bg.mp3";

// Ignores case, so "Song.MP3" passes, while a name under four characters fails before `substr`
// could be asked for a start outside it. The cast matters because `tolower` is undefined for
// negative values, which a plain char can hold in non-ASCII names.
bool EndsWithMp3(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& ch : tail) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return tail == ".mp3";
}

// The row count behind both the drag limit and the arrow limit, so the two agree on where the list
// ends. Title lists carry their own count, held to 1 to 10.
int32_t RowsShown(const MusicListView& list) {
  return list.titles ? std::clamp(list.visibleRows, 1, 10) : MusicListView::kShownRows;
}

}  // namespace

// Adds or replaces entries by id; ids already in the tags but absent from `titles` stay as they
// are.
void ShowTitleTexts(const TitleTexts& titles, NameTags& tags) {
  for (const auto& [id, t] : titles) {
    tags.titleTexts[id] = {t.name, TitleNameColour(t.style)};
    tags.titleStyles[id] = t.style;
  }
}

void LoadTitleTexts(TitleTextsRead& texts, Platform* platform, NameTags& tags) {
  if (texts.read) return;
  // Set before the read, so a missing or empty file is not tried again on later calls.
  texts.read = true;
  const std::vector<uint8_t> bytes = r6app::ReadAsset(platform, "text/title_list.txt");
  texts.titles =
      ParseTitleTexts(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  ShowTitleTexts(texts.titles, tags);
}

void OpenMusicList(MusicListView& list, const WindowContext& c) {
  // Clears everything, including scroll, selection and the marks of a title or country list, so
  // the same window can be reused.
  list = {};
  list.open = true;
  // Row 0 is the default theme, which PressMusicList counts on when it stores the choice. Without
  // a hud the text key itself is shown.
  list.rows.push_back(c.hud ? c.hud->Say("MUSIC_SARNU2_DEFAULT_THEMA")
                            : AsciiToUtf32("MUSIC_SARNU2_DEFAULT_THEMA"));
  if (!c.platform) return;
  std::vector<std::string> names = c.platform->ListPacked("bgm");
  // Sorted by bytes so that the rows do not depend on the order in which the platform lists the
  // files.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (EndsWithMp3(name)) list.rows.push_back(DecodeUtf8(name));
  }
}

// Rebuilds the title list in a separate view and swaps it in at the end, because the old selection
// and scroll are still read on the way. Owned titles come first, then the others, both in the
// order of `titles`.
void FillTitleList(MusicListView& list, const TitleTexts& titles,
                   const std::map<int32_t, int32_t>& owned, int32_t equipped, int64_t unixNow) {
  // The title shown chosen before the refill, to choose it again.
  int32_t previous = 0;
  // Row ids are title ids only while the window shows titles; otherwise nothing is carried over.
  if (list.titles && list.selected >= 0 && size_t(list.selected) < list.rowIds.size()) {
    previous = list.rowIds[size_t(list.selected)];
  }
  MusicListView v;
  v.open = true;
  v.titles = true;
  v.visibleRows = 6;
  v.title = U"Títulos";
  v.scroll = list.titles ? list.scroll : 0;
  auto add = [&](int32_t id, const TitleText& t) {
    const auto own = owned.find(id);
    const bool has = own != owned.end();
    v.rows.push_back(t.name);
    v.rowIds.push_back(id);
    v.rowColours.push_back(!has ? kTitleNotOwned : id == equipped ? kTitleEquipped : kTitleOwned);
    v.styles.push_back(t.style);
    // A stored value of 0 means owned without an end; any other value is the end in unix seconds.
    const bool timed = has && own->second != 0;
    v.ownership.push_back(!has ? 0 : timed ? 2 : 1);
    std::u32string left;
    if (timed) {
      const int64_t seconds = int64_t(own->second) - unixNow;
      // Rounds up to whole days and never shows less than one: 90000 seconds left give 2 days,
      // 3600 give 1, and a time already past also gives 1.
      const int64_t days = std::max<int64_t>((seconds + 86399) / 86400, 1);
      left = DecimalText(days) + AppText(U" d");
    }
    v.remaining.push_back(left);
    v.descriptions.push_back(t.description);
    if (id == equipped) v.equipped = t.name;
  };
  for (const auto& [id, t] : titles) {
    if (owned.count(id)) add(id, t);
  }
  for (const auto& [id, t] : titles) {
    if (!owned.count(id)) add(id, t);
  }
  auto rowOf = [&](int32_t id) {
    const auto at = std::find(v.rowIds.begin(), v.rowIds.end(), id);
    return at == v.rowIds.end() ? -1 : int32_t(at - v.rowIds.begin());
  };
  // The earlier choice is kept by id, not by row, since rows move when ownership changes. Failing
  // that comes the equipped title, then the first row, and -1 for an empty list.
  v.selected = previous != 0 && rowOf(previous) >= 0 ? rowOf(previous)
               : rowOf(equipped) >= 0               ? rowOf(equipped)
               : v.rows.empty()                     ? -1
                                                    : 0;
  const int32_t rows = int32_t(v.rows.size());
  // Keeps the old scroll where it still fits: 10 rows with 6 visible allow 0 to 4.
  v.scroll = std::clamp(v.scroll, 0, std::max(rows - v.visibleRows, 0));
  list = std::move(v);
}

// Sets up a drag scroll when the held box belongs to this window. On success `first` points into
// `list`, so the list must outlive the drag; on false neither `s` nor `first` has been changed.
bool MusicListDrag(MusicListView& list, const MusicListButtons& b, const Box* held,
                   ListScroll& s, int32_t*& first) {
  if (!held || !list.open || list.rows.empty()) return false;
  const std::vector<const Box*> group = MusicListPressList(list, b);
  if (std::find(group.begin(), group.end(), held) == group.end()) return false;
  // The row height is taken from the drawn boxes and so follows the current scale. Rows that were
  // not laid out give 0 and no drag.
  const float pitch = b.rowBoxes[1].y - b.rowBoxes[0].y;
  if (!(pitch > 0)) return false;
  first = &list.scroll;
  s.first = list.scroll;
  s.rowHeight = pitch;
  s.threshold = 0.3f;
  s.sign = -1;
  s.lo = 0;
  s.hi = std::max(int32_t(list.rows.size()) - RowsShown(list), 0);
  return true;
}

// The pointers lead into `b` itself and are compared by address later, so the same
// `MusicListButtons` has to be passed to all of these functions and must stay in place.
std::vector<const Box*> MusicListPressList(const MusicListView& list, const MusicListButtons& b) {
  if (!list.open) return {};
  std::vector<const Box*> boxes = {&b.close,  &b.titleBar, &b.accept,   &b.dismiss,
                                   &b.extra,  &b.scrollUp, &b.scrollDown};
  for (const Box& row : b.rowBoxes) boxes.push_back(&row);
  return boxes;
}

// Returns true when the press belonged to the window, even if it changed nothing, so the caller
// can stop looking. The box is recognised by its address, not its position.
bool PressMusicList(MusicListView& list, const MusicListButtons& b, const WindowContext& c,
                    const Typing& typing, const Box& box, const MusicListPress& press) {
  if (!list.open) return false;
  auto is = [&box](const Box& mine) { return &box == &mine; };
  const int32_t rows = int32_t(list.rows.size());
  const int32_t shown = RowsShown(list);
  for (size_t i = 0; i < b.rowBoxes.size(); ++i) {
    if (!is(b.rowBoxes[i])) continue;
    const int32_t n = list.scroll + int32_t(i);
    // A press on a row past the end of a short list is still taken, but leaves the selection
    // alone.
    if (n >= 0 && n < rows) list.selected = n;
    return true;
  }
  const bool chosen = list.selected >= 0 && list.selected < rows;
  if (is(b.close) || is(b.dismiss)) {
    list.open = false;
  } else if (is(b.scrollUp)) {
    list.scroll = std::max(list.scroll - 1, 0);
  } else if (is(b.scrollDown)) {
    list.scroll = std::clamp(list.scroll + 1, 0, std::max(rows - shown, 0));
  } else if (is(b.titleBar)) {
    // Taken, so that the press reaches nothing under the window.
  } else if (list.titles && (is(b.accept) || is(b.extra))) {
    // Equipping and removing a title send nothing: no server word is known for them.
  } else if (list.countries && is(b.extra)) {
    // The dialog hands its text over as a request, so that it keeps no context.
    auto request = c.request;
    OpenInput(
        typing, c, U"Buscar país", true,
        [request](const std::string& text) {
          if (request) request({kRequestSearchCountries, text});
        },
        U"", true, 0);
  } else if (is(b.extra)) {
    // Reads the folder again and starts over, which also clears the selection and the scroll.
    OpenMusicList(list, c);
  } else if (is(b.accept)) {
    // With no row chosen or no settings the press is taken but the window stays open.
    if (!chosen || !c.settings) return true;
    const size_t sel = size_t(list.selected);
    if (list.countries) {
      // A row without an id falls back to code 0.
      const int32_t code = sel < list.rowIds.size() ? list.rowIds[sel] : 0;
      c.settings->options.country = code;
      // The setting is stored either way; the server is told only while in the game.
      if (c.snapshot && c.snapshot->inGame) SendCommand(c, "/r6country " + std::to_string(code));
    } else {
      // Row 0 shows a translated label, not a file name, so the theme's file is stored for it;
      // other rows hold the file name itself.
      c.settings->field_music = sel == 0 ? kDefaultTheme : EncodeUtf8(list.rows[sel]);
      // Notes which track the server had set at the moment of the choice.
      if (c.musicMemory && c.snapshot) c.musicMemory->keptServerTrack = c.snapshot->music;
    }
    list.open = false;
    // Reached only after an accepted choice, so closing or scrolling does not mark the settings as
    // changed.
    if (press.settingsDirty) *press.settingsDirty = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace r6m
