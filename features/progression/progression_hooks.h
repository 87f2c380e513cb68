#pragma once
// What the application's own stages ask of the progression folder, on its
// record declared only, so that a unit that names none of the folder's
// windows compiles without their headers.
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace r6m {
struct Box;
struct MusicListView;
struct TitleTextsRead;
struct WindowContext;
class NameTags;
class Platform;
}  // namespace r6m

namespace r6app {

// Opens the title list (its game-menu row posts it).
inline constexpr char kRequestOpenTitles[] = "OpenTitles";

struct ProgressionState;

// The folder's record, made and freed where its windows are known.
using ProgressionStateHolder = std::unique_ptr<ProgressionState, void (*)(ProgressionState*)>;
ProgressionStateHolder MakeProgressionState();

// The server's words: owned and equipped titles, the extended battle pass,
// the zodiac window's opening, the biologist's missions and the dungeon and
// boss tracker's times; any other word does nothing.
void ProgressionCommand(ProgressionState& progression, const r6m::WindowContext& c,
                        const std::string& word, std::istream& args);
// The daily reward's words, read and dropped while their form is not known.
void DailyRewardCommand(const std::string& word, std::istream& in, double now);

// The multi-farm state as the server last told it; when the icon may ask
// again (the clock's seconds), set once the question is answered.
void SetMultiFarm(ProgressionState& p, bool on);
bool MultiFarmOn(const ProgressionState& p);
double MultiFarmWait(const ProgressionState& p);
void WaitMultiFarm(ProgressionState& p, double until);

// The minimap's daily button: 0 none, 1 a reward waits, 2 nothing to claim.
int32_t DailyRewardButtonOf(const ProgressionState& p, bool inGame);

// Whether the report window is open (the typing line's report target).
bool ReportOpen(const ProgressionState& p);

// The window menu key `key` names closes when open: true when it did; false
// for a closed window or a key of another folder.
bool CloseProgressionWindowByKey(ProgressionState& p, const std::string& key);

// The wheel at (x, y) HUD pixels over an open battle pass: true when it
// scrolled one (the extended pass's list, the simple pass's pages).
bool WheelBattlePassesOf(ProgressionState& p, float x, float y, float delta);
// The event banner's box as last drawn (zero: none).
const r6m::Box* EventBannerBox(const ProgressionState& p);
// A press on the banner: its event's own game (Catch the King, the card
// game, the zodiac with its reward asked), for any other event the calendar.
void PressEventBannerOf(const ProgressionState& p, const r6m::WindowContext& c);
// The event banner's left edge in HUD pixels as last drawn, 0 none.
float EventBannerLeft(const ProgressionState& p);
// The wheel over the open ranking scrolls its list: true when over it.
bool WheelRankingOf(ProgressionState& p, float x, float y, float delta);
// Both battle passes and the biologist close (a shop opening over them).
void CloseBattlePassesOf(ProgressionState& p);
// A character other than the last one entered: its missions are not this one's.
void ResetProgressionForCharacter(ProgressionState& p);

// The shared list window as the title list, from the owned titles and the
// texts of "text/title_list.txt" (read on the first call); the opening asks
// the server for the list, whose end refills it.
void FillTitleList(const ProgressionState& p, r6m::MusicListView& list,
                   r6m::TitleTextsRead& texts, r6m::Platform* platform, r6m::NameTags& tags);
void OpenTitleList(const ProgressionState& p, r6m::MusicListView& list,
                   r6m::TitleTextsRead& texts, r6m::NameTags& tags, const r6m::WindowContext& c);

// The progression windows' tooltips: among the window areas, and a tooltip
// button closes each.
enum class ProgressionTooltip : uint8_t { kDailyReward, kBattlePass, kSecondBattlePass };
const r6m::Box* ProgressionTooltipBox(const ProgressionState& p, ProgressionTooltip tip);
void CloseProgressionTooltip(ProgressionState& p, ProgressionTooltip tip);

}  // namespace r6app
