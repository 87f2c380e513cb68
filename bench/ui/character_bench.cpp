// The character window's share of a HUD frame on the recording renderer: the
// update with the details panel open (162 rows), seven skills, the support
// grid and 30 quests with clocks, then its drawing in the classic and the kit
// look, and the affect row with 40 timed affects in the same frame, beside a
// frame that draws nothing; and the quest list alone, 100 quests in nine
// open categories, rebuilt and drawn in each look. Every picture the window asks for exists, so each
// look draws all it would in the game. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/files/options_view.h"
#include "bench/ui/allocation_count.h"
#include "bench/ui/forty_affects.h"
#include "bench/ui/recording_hud.h"
#include "gfx/recording.h"
#include "net/profile.h"
#include "tests/support/png_bytes.h"
#include "ui/hud/affects.h"
#include "ui/hud/character.h"
#include "ui/hud/character_quest_rows.h"
#include "ui/hud/main_hud.h"
#include "ui/kit/c_numbers.h"
#include "ui/tables/game_tables.h"

using r6bench::gAllocations;

namespace {

// The classic look's sprites, each a whole solid picture of its own.
const char* const kClassicSprites[] = {
    "game/belt_inventory/btn_expand_normal", "game/belt_inventory/btn_minimize_normal",
    "game/windows/box_face", "game/windows/btn_plus_up", "game/windows/emotion_cheers_1",
    "game/windows/emotion_cheers_2", "game/windows/emotion_clap",
    "game/windows/emotion_french_kiss", "game/windows/emotion_kiss", "game/windows/emotion_slap",
    "game/windows/skill_board", "game/windows/skill_tab_button_01",
    "game/windows/skill_tab_button_03", "icon/action/angry", "icon/action/attractive",
    "icon/action/banter", "icon/action/cheerup", "icon/action/congratulation",
    "icon/action/dance1", "icon/action/dance2", "icon/action/dance3", "icon/action/dance4",
    "icon/action/dance5", "icon/action/dance6", "icon/action/forgive", "icon/action/joy",
    "icon/action/sad", "icon/action/shy", "public/parameter_slot_00", "public/parameter_slot_01",
    "public/parameter_slot_03", "public/slot_base", "windows/label_cur_exp", "windows/label_ext",
    "windows/label_ext_item1", "windows/label_ext_item2", "windows/label_last_exp",
    "windows/label_level", "windows/label_std", "windows/label_std_item1",
    "windows/label_std_item2", "windows/label_uppt", "windows/tab_1", "windows/tab_2",
    "windows/tab_3", "windows/tab_4"};

// The kit look's pictures; "char_tab" is the one whose presence chooses the look.
const char* const kKitPictures[] = {
    "char_emote_slot", "char_exp_fill", "char_exp_frame", "char_grade_grand",
    "char_grade_master", "char_grade_normal", "char_grade_perfect", "char_minor_row",
    "char_plus", "char_plus_disabled", "char_points_plate", "char_points_plate_glow",
    "char_portrait_frame", "char_section_header", "char_separator", "char_skill_slot",
    "char_stat_row", "char_subtab", "char_subtab_active", "char_tab", "char_tab_active",
    "char_tab_icon_emotes", "char_tab_icon_quests", "char_tab_icon_skills",
    "char_tab_icon_status", "stat_icon_dex", "stat_icon_int", "stat_icon_str", "stat_icon_vit",
    "target_level", "win_cell", "win_close", "win_panel", "win_panel_thin", "win_title_bar",
    "win_title_ornament", "win_value_plate", "char_quest_row", "char_quest_row_selected",
    "char_quest_icon_main"};

// The quest list's own pictures, in both looks.
const char* const kQuestPictures[] = {
    "quest_tab_01", "quest_up", "quest_down", "quest_new", "quest_list_line_01",
    "tabcolor_1_main", "tabcolor_2_sub", "tabcolor_3_levelup", "tabcolor_4_event",
    "tabcolor_5_collection", "tabcolor_6_system", "tabcolor_7_scroll", "tabcolor_8_daily",
    "tabcolor_9_repeat"};

// Chooses the pictures a Scene is given, and through them the look: Pictures leaves "char_tab" out
// for Classic and puts it in for Kit.
enum class Art { Classic, Kit };

// Builds the in-memory files the HUD loads from, path to bytes. Both looks get the quest pictures,
// then exactly one of the two sets: Kit returns early with loose files under ui/hud/, while
// Classic goes on to write numbered pictures and the sheet that names them.
std::map<std::string, std::vector<uint8_t>> Pictures(Art art) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const char* name : kQuestPictures) {
    files[std::string("ui/quest/") + name + ".png"] = r6test::SolidPng(16, 16, 0x806040FF);
  }
  if (art == Art::Kit) {
    // Adding a kit picture to the window means adding its name to kKitPictures too; otherwise this
    // bench has no file for it and the kit figures leave out its cost.
    for (const char* name : kKitPictures)
      files[std::string("ui/hud/") + name + ".png"] = r6test::SolidPng(32, 32, 0x806040FF);
    return files;
  }
  // The sheet is text, one sprite a line: name, file, then the numbers that cover the whole 32 x
  // 32 picture. The first line reads "game/belt_inventory/btn_expand_normal bench/0.png 0 0 32 32
  // 32 32".
  std::string sheet;
  int n = 0;
  for (const char* name : kClassicSprites) {
    // A sprite's name contains slashes and a folder of its own, so the files are simply numbered
    // in list order. The sheet names them without the "ui/" under which the map stores them:
    // bench/0.png is kept as ui/bench/0.png.
    const std::string file = "bench/" + std::to_string(n++) + ".png";
    files["ui/" + file] = r6test::SolidPng(32, 32, 0x604830FF);
    sheet += std::string(name) + " " + file + " 0 0 32 32 32 32\n";
  }
  files["ui/pc/sprites.txt"] = std::vector<uint8_t>(sheet.begin(), sheet.end());
  return files;
}

// One character window with all it reads: a recording HUD, tables, a snapshot of the player and
// the inputs. The inputs and each Context point at members of this object, so a Scene must stay
// where it was built and outlive every call that is given them. A failed start leaves ready false
// and the rest unfilled, so callers test ready before they use anything else.
struct Scene {
  // Declared ahead of hud, so it is filled before the HUD starts and destroyed after it; the HUD
  // loads pictures from this map.
  std::map<std::string, std::vector<uint8_t>> files;
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6net::Profile profile;
  r6m::NetworkClient::Snapshot snapshot;
  r6net::Entity player;
  std::map<uint32_t, double> coolUntil, coolLength;
  r6m::CharacterInputs in;
  r6m::CharacterWindow w;
  bool ready = false;

  // The default argument makes Scene default-constructible, which is what lets it be handed to
  // EmptyFrame by type alone; the empty frame is thus measured with the classic pictures.
  explicit Scene(Art art = Art::Classic) : files(Pictures(art)) {
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080, r6gfx::RendererType::Recording,
                                    1920)) {
      return;
    }
    tables.gameStrings.table = {{"QUEST_MIN", "min"}, {"QUEST_SEC", "s"},
                                {"QUEST_TIMEOVER", "Tiempo agotado"},
                                {"QUEST_UNLIMITED_TIME", "Sin límite"}};
    const char* const points[] = {"POINT_HT", "POINT_IQ", "POINT_ST", "POINT_DX", "POINT_STAT",
                                  "POINT_SKILL", "POINT_SUB_SKILL", "POINT_DEF_GRADE",
                                  "POINT_MAGIC_ATT_GRADE", "POINT_ATT_SPEED"};
    // Gives the ten point names the numbers 10 to 19 in list order, so POINT_HT is 10 and
    // POINT_ATT_SPEED is 19. All of them lie inside the 255 points filled just below, so a lookup
    // by these numbers stays in range.
    for (int i = 0; i < 10; ++i) profile.values[std::string("const ") + points[i]] = 10 + i;
    snapshot.points.assign(255, 7);
    snapshot.level = 90;
    snapshot.skillGroup = 1;
    // 260 entries, so that the highest skill number used below, 176, has a level as well.
    snapshot.skillLevels.assign(260, {20, 1});
    // Six skills numbered in a row and one far from them, 176; each gets a book entry and a
    // cooldown.
    for (uint32_t v : {1u, 2u, 3u, 4u, 5u, 6u, 176u}) {
      r6m::SkillInfo& s = tables.skillBook.skills[v];
      s.vnum = v;
      s.job = 0;
      s.motion = int(v);
      s.animation = "SKILL";
      // Far beyond any time a run reaches, since the clock starts at 1000 and gains 0.016 a frame.
      // Every skill is therefore still cooling down in every frame, and the work per frame doesn't
      // change halfway through a run.
      coolUntil[v] = 1e9;
      coolLength[v] = 30;
    }
    // The only item in the table. Both inventory entries below use its number, 100, so each of
    // them finds an entry with values.
    tables.itemTable.items[100] = {};
    tables.itemTable.items[100].type = "ITEM_WEAPON";
    tables.itemTable.items[100].values = {0, 10, 20, 30, 40, 5};
    snapshot.inventory[90 + 4].vnum = 100;
    // A second item whose sockets are filled as well: the second socket holds 100, the number of
    // the item above, so it too leads to an entry in the table.
    r6net::InventoryItem sash;
    sash.vnum = 100;
    sash.sockets[0] = 25;
    sash.sockets[1] = 100;
    snapshot.inventory[90 + 22] = sash;
    // Each quest has a clock with its own value, 600 to 629, and every second one a counter: odd
    // numbers count "Lobos", even ones have an empty counter name. That gives 15 quests with a
    // counter and 15 without, so both kinds of row are built.
    for (uint16_t q = 0; q < 30; ++q) {
      r6net::QuestState& quest = snapshot.quests[q];
      quest.title = "Misión " + std::to_string(q);
      quest.clockName = "Reloj";
      quest.clockValue = 600 + q;
      quest.counterName = q % 2 ? "Lobos" : "";
      quest.counterValue = q;
      quest.iconFile = "scroll.tga";
    }
    player.name = "Kael";
    player.race = 0;
    in.player = &player;
    in.profile = &profile;
    in.coolUntil = &coolUntil;
    in.coolLength = &coolLength;
    in.comboSetting = 1;
    // The window is open on page 1 with a skill selected and the details panel out. These are set
    // once, here, and the frames then keep updating the same window.
    w.view.open = true;
    w.view.page = 1;
    w.view.selectedSkill = 2;
    w.view.detailsOpen = true;
    ready = true;
  }
  // Stops the recording while hud, shaders and files still exist: the members are destroyed only
  // after this body, in reverse order of declaration.
  ~Scene() {
    r6bench::StopRecordingHud(hud, shaders);
  }

  // Made anew for each frame because it carries the time; everything else in it is the same from
  // frame to frame. It holds pointers into this Scene and owns nothing. The window and the drawing
  // area are both 1920 x 1080, the size the HUD was started with.
  r6m::WindowContext Context(double now) {
    r6m::WindowContext c;
    c.hud = &hud;
    c.shaders = &shaders;
    c.width = c.windowWidth = 1920;
    c.height = c.windowHeight = 1080;
    c.now = now;
    c.snapshot = &snapshot;
    c.tables = &tables;
    return c;
  }
};

BENCHMARK(r6bench::EmptyFrame<Scene>)->Name("BM_EmptyFrame")->Unit(benchmark::kMicrosecond);

// What one frame does beside the window's update.
enum class Part { UpdateOnly, Draw, DrawWithAffects };

// Runs one frame per iteration: update, then drawing if part asks for it, then the affect row,
// then the recorder's frame(). That last call is timed in every variant, so the difference between
// two variants is the cost of the added part alone. Each call builds its own Scene, so nothing
// carries over from one benchmark to the next.
void Frames(benchmark::State& state, Art art, Part part) {
  Scene scene(art);
  if (!scene.ready) return state.SkipWithError("no scene");
  // Built from references to the scene's members and declared after it, so it is destroyed first.
  r6bench::FortyAffects affects(scene.hud, scene.tables, scene.profile);
  double now = 1000;
  int submits = 0;
  // Read after the set-up, so that loading the scene doesn't count as allocations of a frame. The
  // count covers the whole process, so what the recorder's frame() allocates is in the figure too.
  const long before = gAllocations.load();
  for (auto _ : state) {
    now += 0.016;
    // Must come before the drawing, which reads the view that this call has just brought up to
    // date.
    r6m::UpdateCharacterView(scene.w, scene.Context(now), scene.in);
    if (part != Part::UpdateOnly) {
      r6m::DrawCharacter(scene.hud, 0, scene.shaders, 1920, 1080, scene.w.view, scene.w.buttons);
    }
    if (part == Part::DrawWithAffects) {
      // The row runs on the window's clock, so both parts of the frame see the same time.
      affects.in.now = now;
      r6m::UpdateAffects(affects.state, affects.options, affects.in);
      r6m::DrawAffects(scene.hud, 0, scene.shaders, 1080, r6m::kPanelCentral,
                       affects.state.icons, 3, affects.state.boxes);
    }
    r6gfx::frame();
    // Readable only after frame(), which closes the frame being recorded. The last iteration's
    // number is the one reported.
    submits = int(r6gfx::rec::lastFrame()->draws.size());
  }
  state.counters["allocations/frame"] =
      double(gAllocations.load() - before) / double(state.iterations());
  // These sizes show that the window really was filled. If one falls to zero, the time above it
  // measures less than the benchmark's name says.
  state.counters["details"] = double(scene.w.view.details.size());
  state.counters["skills"] = double(scene.w.view.skills.size());
  state.counters["supports"] = double(scene.w.view.supports.size());
  state.counters["quests"] = double(scene.w.view.quests.size());
  state.counters["submits"] = double(submits);
  if (part == Part::DrawWithAffects) state.counters["affects"] = double(affects.state.icons.size());
}

// The second argument only labels the capture; Name() replaces the label in the output, so
// renaming a benchmark means changing the string.
BENCHMARK_CAPTURE(Frames, Update, Art::Classic, Part::UpdateOnly)
    ->Name("BM_UpdateCharacterView")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, Classic, Art::Classic, Part::Draw)
    ->Name("BM_UpdateAndDrawCharacter")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, Kit, Art::Kit, Part::Draw)
    ->Name("BM_UpdateAndDrawKitCharacter")
    ->Unit(benchmark::kMicrosecond);
// The figures that answer the frame budget: window and affect row together.
BENCHMARK_CAPTURE(Frames, ClassicAffects, Art::Classic, Part::DrawWithAffects)
    ->Name("BM_CharacterAndAffects40")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, KitAffects, Art::Kit, Part::DrawWithAffects)
    ->Name("BM_KitCharacterAndAffects40")
    ->Unit(benchmark::kMicrosecond);

// The quest page's list alone: 100 quests in the nine categories, every one
// open, half of them unread, rebuilt and drawn into the classic list box.
void QuestRows(benchmark::State& state, Art art) {
  // UpdateCharacterView isn't called here, so the view's quests are filled by hand below and stay
  // fixed; only the rows are rebuilt in each frame.
  Scene scene(art);
  if (!scene.ready) return state.SkipWithError("no scene");
  r6m::CharacterWindow& w = scene.w;
  for (int32_t q = 0; q < 100; ++q) {
    r6m::CharacterView::Quest quest;
    quest.index = q;
    quest.title = U"Misión de los lobos del paso " + r6m::NumberText(q);
    quest.time = U"Reloj : 10min 5s";
    if (q % 3 == 0) quest.counter = U"Lobos : 3/10";
    w.view.quests.push_back(quest);
    // Spreads the quests evenly: category 0 gets 12 of them (0, 9, up to 99) and each of the other
    // eight gets 11.
    w.state.questCategories[q] = q % 9;
    const std::string title = "Misión " + std::to_string(q);
    // The read marks are keyed by the snapshot's title, not by the longer one in the view, so both
    // must use the same string here. Quests 0 to 29 already exist from the Scene; this adds 30 to
    // 99. Even numbers are marked as read, which leaves 50 unread.
    scene.snapshot.quests[uint16_t(q)].title = title;
    // The player is not in the entity list: its name in the keys is empty.
    if (q % 2 == 0) w.state.readMarks.keys.insert(r6app::QuestReadKey("", title));
  }
  w.state.readMarks.loaded = true;
  for (int32_t c = 0; c < 9; ++c) w.state.openCategories.insert(c);
  const bool kit = art == Art::Kit;
  // The list box at scale 1.5, so 396 x 493.5; the same 1.5 is passed to DrawQuestRows below and
  // the two must change together.
  const r6m::Box list{100, 100, 264 * 1.5f, 329 * 1.5f};
  const long before = gAllocations.load();
  double now = 1000;
  for (auto _ : state) {
    now += 0.016;
    r6m::FillQuestRows(w, scene.Context(now), scene.in);
    // Clears what the previous frame's drawing recorded, so that "drawn" below counts the rows of
    // one frame.
    r6m::ResetCharacterButtons(w.buttons);
    r6m::DrawQuestRows(scene.hud, 0, scene.shaders, list, 1.5f, kit, w.view, w.buttons);
    r6gfx::frame();
  }
  state.counters["allocations/frame"] =
      double(gAllocations.load() - before) / double(state.iterations());
  // "rows" counts what FillQuestRows built and "drawn" what DrawQuestRows recorded in the buttons,
  // so the two can differ.
  state.counters["rows"] = double(w.view.questRows.size());
  state.counters["drawn"] = double(w.buttons.questRows.size());
}

BENCHMARK_CAPTURE(QuestRows, Classic, Art::Classic)
    ->Name("BM_FillAndDrawQuestRows")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(QuestRows, Kit, Art::Kit)
    ->Name("BM_FillAndDrawKitQuestRows")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
