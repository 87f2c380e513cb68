// The ranking file, its download off the frame, the view's refill and presses.
#include "features/progression/ranking.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/hud/held_presses.h"
#include "app/hud/wheel_rows.h"
#include "app/hud/window_context.h"
#include "base/http_client.h"
#include "net/client/network_client.h"
#include "ui/hud/hud_data.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

constexpr size_t kMaxNameLength = 48;  // code points kept of a file's text
// A good list younger than this is shown again without a new download; a failed download cancels
// that grace, as OpenRanking tests both.
constexpr double kFreshSeconds = 300;

// Strict UTF-8: a bad or cut sequence, an overlong form, a surrogate or a
// value past U+10FFFF gives one U+FFFD for its first byte; control
// characters go; at most kMaxNameLength code points stay.
std::u32string CleanText(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size() && out.size() < kMaxNameLength) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    // `least` is the smallest value that needs a sequence of this length. E0 80 80 decodes to 0,
    // which is under 0x800, so the overlong form is refused.
    char32_t c = 0, least = 0;
    if (b < 0x80) {
      n = 1, c = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      n = 2, c = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 3, c = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 4, c = b & 0x07, least = 0x10000;
    }
    // A stray continuation byte, C0, C1 or anything above F4 leaves n at 0 and fails here. The
    // length test also keeps the loop below from reading past the end of a cut sequence.
    bool good = n > 0 && i + n <= s.size();
    for (size_t k = 1; good && k < n; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      good = (t & 0xC0) == 0x80;
      c = (c << 6) | (t & 0x3F);
    }
    if (good && n > 1) good = c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    if (!good) {
      out += U'\uFFFD';
      // Only the first byte is passed over, so a sound character after a broken lead byte
      // survives: E2 followed by 41 gives U+FFFD and then "A".
      ++i;
      continue;
    }
    i += n;
    if (c < 0x20 || c == 0x7F) continue;
    out += c;
  }
  return out;
}

// The whole field must be the number: "12x", " 12", "+12" and a value too big for 64 bits all
// fail. `v` may already be written when the range test fails, so callers use it only after true.
bool Number(std::string_view s, int64_t low, int64_t high, int64_t& v) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  return ec == std::errc() && p == end && v >= low && v <= high;
}

// Empty fields are kept, so "G\t\t5" gives three and a trailing tab adds an empty last one; the
// field counts in the row readers depend on it. There is at least one field even for an empty
// line. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> f;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    f.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos
                                                                   : tab - start));
    if (tab == std::string_view::npos) return f;
    start = tab + 1;
  }
}

std::string FlagPicture(int64_t cell) {
  return cell > 0 ? "ui/hud/rank/flag_" + std::to_string(cell) : std::string();
}

// Below the int32_t maximum of 2147483647, so a rank or empire accepted within this bound can be
// cast without overflow.
constexpr int64_t kBig = 2000000000;

// The field count is tested first, and the short circuit keeps the later indexes inside `f`. The
// row is filled only after every number has passed, and one whose cleaned name is empty is still
// refused.
bool CharacterRow(const std::vector<std::string_view>& f, RankingView::Row& row) {
  int64_t rank, level, race, empire, flag;
  if (f.size() != 9 || !Number(f[1], 1, kBig, rank) || !Number(f[3], 0, 9999, level) ||
      !Number(f[4], 0, 7, race) || !Number(f[6], -kBig, kBig, empire) ||
      !Number(f[8], 0, 256, flag)) {
    return false;
  }
  row.rank = int32_t(rank);
  row.name = CleanText(f[2]);
  row.level = r6m::DecimalText(level);
  // `race` was held to 0..7 above; widening that range needs a picture name in kFaces for each new
  // value.
  row.face = std::string("ui/faces/") + r6m::kFaces[size_t(race)];
  row.detail = CleanText(f[5]);
  row.empire = int32_t(empire);
  row.guild = CleanText(f[7]);
  row.flag = FlagPicture(flag);
  return !row.name.empty();
}

// Guilds share the character row's record: `detail` carries the points and `guild` the leader's
// name, which GuildColumns relies on. Wins 12, draws 3 and losses 4 become the record "12 / 3 /
// 4".
bool GuildRow(const std::vector<std::string_view>& f, RankingView::Row& row) {
  int64_t rank, level, points, wins, draws, losses, empire, members, flag;
  if (f.size() != 12 || !Number(f[1], 1, kBig, rank) || !Number(f[3], 0, 9999, level) ||
      !Number(f[4], 0, kBig, points) || !Number(f[5], 0, kBig, wins) ||
      !Number(f[6], 0, kBig, draws) || !Number(f[7], 0, kBig, losses) ||
      !Number(f[9], -kBig, kBig, empire) || !Number(f[10], 0, kBig, members) ||
      !Number(f[11], 0, 256, flag)) {
    return false;
  }
  row.rank = int32_t(rank);
  row.name = CleanText(f[2]);
  row.level = r6m::DecimalText(level);
  row.detail = r6m::DecimalText(points);
  row.record = r6m::DecimalText(wins) + U" / " + r6m::DecimalText(draws) + U" / " +
               r6m::DecimalText(losses);
  row.guild = CleanText(f[8]);
  if (row.guild.empty()) row.guild = U"-";
  row.empire = int32_t(empire);
  row.members = r6m::DecimalText(members);
  row.flag = FlagPicture(flag);
  return !row.name.empty();
}

const std::vector<RankingView::Row>& ListOf(const RankingState& r) {
  return r.view.tab == 1 ? r.lists.guilds : r.lists.characters;
}

}  // namespace

// Both lists are emptied first, so a failure never leaves old entries in them. A body with nothing
// but comments and empty lines is a success with empty lists; failure needs at least one skipped
// line and no good one.
bool ParseRanking(std::string_view body, RankingLists& lists, size_t& skipped,
                  std::string& error) {
  lists = RankingLists{};
  skipped = 0;
  if (body.size() > kRankingMaxBytes) {
    error = "ranking file too large";
    return false;
  }
  size_t read = 0;
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view line = body.substr(start, end - start);
    // After a last line without a newline this is one past the body's size, which ends the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string_view> f = Fields(line);
    RankingView::Row row;
    bool ok = false;
    std::vector<RankingView::Row>* list = nullptr;
    if (f[0] == "C") {
      ok = CharacterRow(f, row), list = &lists.characters;
    } else if (f[0] == "G") {
      ok = GuildRow(f, row), list = &lists.guilds;
    }
    // An unknown first field leaves `ok` false and `list` null, so leaving here also guards the
    // use of `list` below.
    if (!ok) {
      ++skipped;
      continue;
    }
    ++read;
    // Good lines past the cap are dropped but still count as read: 25 good C lines keep the first
    // 20 and leave `skipped` at 0.
    if (list->size() < kRankingMaxEntries) list->push_back(std::move(row));
  }
  if (read == 0 && skipped > 0) {
    error = "no ranking entry could be read";
    return false;
  }
  return true;
}

// The thread starts in the body, once every member it touches has been initialised, and owns its
// own copy of the url.
RankingFetch::RankingFetch(std::string url, r6m::HttpLimits limits) {
  thread_ = std::thread([this, url = std::move(url), limits] { Run(url, limits); });
}

RankingFetch::~RankingFetch() {
  // The flag must be set before the join, because Get is handed it to end early; the other way
  // round the join would wait for the whole transfer.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

// Download and parsing work on locals of this thread, and the lock is held only to hand over the
// result, so the frame never waits for the network on it.
void RankingFetch::Run(std::string url, r6m::HttpLimits limits) {
  std::string error;
  std::string body;
  bool ok = false;
  if (std::unique_ptr<r6m::HttpClient> client = r6m::HttpClient::ForThisThread(error)) {
    bool tooLarge = false;
    auto sink = [&](const uint8_t* data, size_t length) {
      // Tested before appending, so the body never grows past the cap. The flag then overrides
      // whatever Get returns or writes as its error.
      if (body.size() + length > kRankingMaxBytes) {
        tooLarge = true;
        return false;
      }
      body.append(reinterpret_cast<const char*>(data), length);
      return true;
    };
    ok = client->Get(url, sink, stop_, error, limits);
    if (tooLarge) ok = false, error = "ranking file too large";
  }
  RankingLists lists;
  size_t skipped = 0;
  if (ok) ok = ParseRanking(body, lists, skipped, error);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ok_ = ok;
    lists_ = std::move(lists);
    error_ = error;
  }
  // Set last: whoever sees Done() true finds the result already stored.
  done_ = true;
}

// False means either not finished or failed, so ask Done() first, as UpdateRanking does. The lists
// are copied and can be asked for again.
bool RankingFetch::Result(RankingLists& lists, std::string& error) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!done_) return false;
  lists = lists_;
  error = error_;
  return ok_;
}

void OpenRanking(RankingState& r, const std::string& url, double now) {
  r.view.open = true;
  if (r.fetch) return;
  // With a good list fetched at second 100, opening at 350 reuses it and opening at 400 downloads
  // again.
  if (r.fetchedAt >= 0 && now - r.fetchedAt < kFreshSeconds && !r.failed) return;
  if (url.empty()) {
    r.failed = true;
    return;
  }
  r.fetch = std::make_shared<RankingFetch>(url, r.fetchLimits);
}

RankingOwner RankingOwnerOf(const RankingState& r, const std::string& characterName,
                            const r6m::WindowContext& c) {
  RankingOwner owner;
  if (!r.view.open) return owner;
  owner.character = r6m::DecodeServerText(characterName);
  // Without a snapshot the guild name stays empty, and UpdateRanking then shows no own row on the
  // guild tab.
  if (c.snapshot) owner.guild = r6m::DecodeServerText(c.snapshot->guild.name);
  return owner;
}

void UpdateRanking(RankingState& r, const RankingOwner& owner, double now) {
  RankingView& v = r.view;
  if (r.fetch && r.fetch->Done()) {
    RankingLists lists;
    std::string error;
    if (r.fetch->Result(lists, error)) {
      r.lists = std::move(lists);
      r.fetchedAt = now;
      r.failed = false;
    } else {
      // The last good lists stay, so their rows remain on show under the failure message.
      r.failed = true;
    }
    r.fetch.reset();
  }
  // The download is collected above even while the window is closed, so a fetch that ends after
  // closing is not lost.
  if (!v.open) return;
  const std::vector<RankingView::Row>& list = ListOf(r);
  v.total = int32_t(list.size());
  // The row count comes from the previous drawing: the desktop look reports 12, the kit look
  // leaves 0 and gets the nine rows that fit its list.
  v.visible = r.buttons.visibleRows > 0 ? r.buttons.visibleRows : 9;
  // Corrects a scroll left over from a longer list or another row count: 20 entries with 12
  // visible allow 0 to 8.
  v.scroll = std::clamp(v.scroll, 0, std::max(v.total - v.visible, 0));
  const size_t first = size_t(v.scroll);
  const size_t last = std::min(list.size(), first + size_t(v.visible));
  v.rows.assign(list.begin() + std::ptrdiff_t(std::min(first, list.size())),
                list.begin() + std::ptrdiff_t(last));
  const std::u32string& ownName = v.tab == 1 ? owner.guild : owner.character;
  v.hasOwn = !ownName.empty();
  v.own = RankingView::Row{};
  if (v.hasOwn) {
    // The whole list is searched, not just the visible rows. A name not found keeps rank 0, which
    // the desktop look draws as outside the top.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const RankingView::Row& e) { return e.name == ownName; });
    if (it != list.end()) {
      v.own = *it;
    } else {
      v.own.name = ownName;
    }
  }
  // The order matters: a running retry hides the earlier failure, and a failure hides the age of
  // the old list.
  if (r.fetch) {
    v.status = r6m::AppText(U"Cargando el ranking\u2026");
  } else if (r.failed) {
    v.status = r6m::AppText(U"No se pudo descargar el ranking.");
  } else if (r.fetchedAt >= 0) {
    const int64_t minutes = int64_t(std::floor(std::max(now - r.fetchedAt, 0.0) / 60));
    v.status = minutes < 1 ? r6m::AppText(U"Actualizado hace un momento")
                           : r6m::AppText(U"Actualizado hace ") + r6m::DecimalText(minutes) +
                                 r6m::AppText(U" min");
  } else {
    v.status.clear();
  }
}

// These are pointers into `r.buttons`, and RankingListDrag compares by address, so they must not
// be swapped for copies. The enclosing panel comes last, so a search from the front meets the
// smaller boxes first.
std::vector<const r6m::Box*> RankingPressList(const RankingState& r) {
  const RankingButtons& b = r.buttons;
  if (!r.view.open) return {};
  return {&b.close, &b.charactersTab, &b.guildsTab, &b.scrollUp, &b.scrollDown, &b.list, &b.panel};
}

void PressRanking(RankingState& r, const r6m::WindowContext& c, const r6m::Box& pressed) {
  RankingView& v = r.view;
  const RankingButtons& b = r.buttons;
  // A press on the bare panel or the list does nothing and makes no sound.
  if (r6m::SameBox(pressed, b.panel) || r6m::SameBox(pressed, b.list)) return;
  r6m::UiSound(c, "click");
  const int32_t top = std::max(v.total - v.visible, 0);
  if (r6m::SameBox(pressed, b.close)) {
    v.open = false;
  } else if (r6m::SameBox(pressed, b.charactersTab) || r6m::SameBox(pressed, b.guildsTab)) {
    v.tab = r6m::SameBox(pressed, b.guildsTab) ? 1 : 0;
    // The old offset belongs to the other list. Its rows stay in the view until the next
    // UpdateRanking refills them.
    v.scroll = 0;
  } else if (r6m::SameBox(pressed, b.scrollUp)) {
    v.scroll = std::clamp(v.scroll - 1, 0, top);
  } else if (r6m::SameBox(pressed, b.scrollDown)) {
    v.scroll = std::clamp(v.scroll + 1, 0, top);
  }
}

bool RankingListDrag(RankingState& r, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
  const RankingView& v = r.view;
  if (!held || !v.open || held != &r.buttons.list) return false;
  const int32_t hidden = v.total - v.visible;
  if (hidden < 1) return false;
  // The drag gets the address of the live scroll value, so `r` must outlive it; UpdateRanking
  // clamps whatever is written there.
  first = &r.view.scroll;
  s.first = v.scroll;
  s.rowHeight = std::max(r.buttons.rowHeight, 1.0f);
  s.sign = -1;
  s.lo = 0;
  s.hi = hidden;
  return true;
}

bool WheelRanking(RankingState& r, float x, float y, float delta) {
  RankingView& v = r.view;
  if (!v.open || !r6m::BoxHolds(r.buttons.panel, x, y)) return false;
  v.scroll = r6m::ScrollRows(v.scroll, r.wheelCarry, delta, r6m::LastFirstRow(v.total, v.visible));
  // True even when the list is too short to move, since the answer tells only that the wheel was
  // over the open panel.
  return true;
}

}  // namespace r6app
