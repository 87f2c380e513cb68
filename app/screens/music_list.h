#pragma once
// The shared list window: the music list, the country chooser and the title
// list in one record, told apart by two flags; the title list has its own
// kit look with a preview stage.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/screens/title_texts.h"
#include "ui/kit/draw_types.h"

namespace r6m {

inline constexpr char kWindowMusicList[] = "musiclist";

class Hud;
struct HudShaders;
struct WindowContext;
struct Typing;
class NameTags;
struct ListScroll;
class Platform;

struct MusicListView {
  static constexpr int kShownRows = 10;

  bool open = false;
  std::vector<std::u32string> rows;
  int32_t selected = -1;  // -1: none
  int32_t scroll = 0;     // first row shown
  bool countries = false;
  std::u32string title;  // empty: the interface text "MUSICLIST_TITLE"
  // Country list: the flag's cell, from 1 (0 none); title list: the title's number.
  std::vector<int32_t> rowIds;
  bool titles = false;
  std::vector<int32_t> rowColours;  // 0xRRGGBB
  int32_t visibleRows = 10;
  // Title list only, one per row.
  std::vector<int32_t> styles;
  std::vector<int32_t> ownership;  // 0 not owned, 1 for good, 2 for a time
  std::vector<std::u32string> remaining;
  std::vector<std::u32string> descriptions;
  std::u32string equipped;
};

struct MusicListButtons {
  Box panel, titleBar, close, accept, dismiss, extra, scrollUp, scrollDown;
  std::array<Box, 10> rowBoxes;
};

// The ownership marks, the banner sheets of styles 1000..1002 and the icon
// columns of styles 2000..2003 in the title atlas.
inline constexpr std::array<const char*, 3> kMarks = {
    "ui/titles/state_locked", "ui/titles/state_infinite", "ui/titles/state_hourglass"};
inline constexpr std::array<const char*, 3> kBanners = {
    "ui/titles/banner_gold", "ui/titles/banner_red", "ui/titles/banner_blue"};
inline constexpr std::array<int, 4> kAt = {128, 208, 280, 352};

// Title list colours of a row's name.
inline constexpr int32_t kTitleNotOwned = 0x8A7A66, kTitleEquipped = 0xFFD040,
                         kTitleOwned = 0xFFF1D6;

// Hands the titles to the name tags (text, colour, style).
void ShowTitleTexts(const TitleTexts& titles, NameTags& tags);

// The titles of "text/title_list.txt", read once.
struct TitleTextsRead {
  bool read = false;
  TitleTexts titles;
};
// Reads the file on the first call (a missing one gives no titles) and hands
// its titles to the name tags; later calls do nothing.
void LoadTitleTexts(TitleTextsRead& texts, Platform* platform, NameTags& tags);

// Clears the buttons; nothing more while closed. The title list hands over
// to DrawTitleWindow where "ui/hud/char_quest_row" exists. `now` runs the
// banner's animation (monotonic seconds).
void DrawMusicList(Hud& hud, uint16_t view, const HudShaders& shaders, float width, float height,
                   const MusicListView& v, MusicListButtons& b, double now);
void DrawTitleWindow(Hud& hud, uint16_t view, const HudShaders& shaders, float width,
                     float height, const MusicListView& v, MusicListButtons& b, double now);
// The description's lines, at most `width` pixels each (words never cut).
std::vector<std::u32string> TitleDescriptionLines(Hud& hud, const std::u32string& text,
                                                  float width);

// The music list: the default theme's text first, then the ".mp3" files of
// the packaged folder "bgm".
void OpenMusicList(MusicListView& list, const WindowContext& c);
// The title list from the texts and what the server says is owned
// (number -> end time in unix seconds, 0 for good) and equipped; the
// selection keeps the previous title, else the equipped one, else row 0.
void FillTitleList(MusicListView& list, const TitleTexts& titles,
                   const std::map<int32_t, int32_t>& owned, int32_t equipped, int64_t unixNow);

// What a press of the list needs beyond the context.
struct MusicListPress {
  bool* settingsDirty = nullptr;  // set when a choice changed the settings
};
// The country search's typed text (code page 1252), for the chooser to reopen with.
inline constexpr char kRequestSearchCountries[] = "search countries";
// Rows select, the scroll squares scroll, the buttons act by list; false
// for a box that is not the list's.
bool PressMusicList(MusicListView& list, const MusicListButtons& b, const WindowContext& c,
                    const Typing& typing, const Box& box, const MusicListPress& press);
// A finger held on any box of the list drags it by the rows' pitch, within
// 0 .. rows - rows shown; false without rows or a pitch.
bool MusicListDrag(MusicListView& list, const MusicListButtons& b, const Box* held,
                   ListScroll& s, int32_t*& first);
// The boxes a press is tried against, in order.
std::vector<const Box*> MusicListPressList(const MusicListView& list, const MusicListButtons& b);

}  // namespace r6m
