// The in-game options window: its presses, the slider drags, the country
// chooser, the scene-buffer refresh and saving, and the least of the HUD
// frame that shows it (drawing on the HUD view, presses, Escape).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/files/asset_reader.h"
#include "app/screens/countries.h"
#include "base/log.h"
#include "gfx/math.h"
#include "ui/kit/text_codec.h"

namespace r6app {

namespace {

// The PvP mode numbers of the four PvP buttons: peace, revenge, guild, free.
constexpr int Modes[4] = {0, 1, 4, 2};
constexpr uint32_t kInfoColour = 0xFFC8C8;

// Index of the box among `boxes` (of the same control), -1 when absent.
template <size_t N>
int IndexIn(const std::array<r6m::Box, N>& boxes, const r6m::Box& box) {
  for (size_t i = 0; i < N; ++i) {
    if (r6m::SameBox(boxes[i], box)) return int(i);
  }
  return -1;
}

}  // namespace

void Application::PressOption(const r6m::Box& box, const r6net::Entity& player, double now) {
  r6m::OptionsView& o = settings.options;
  const r6m::OptionsButtons& b = screens.optionsButtons;
  auto is = [&](const r6m::Box& candidate) { return r6m::SameBox(candidate, box); };
  auto chat = [&](const std::string& line) { network.Chat(line, 0); };
  auto info = [&](const std::u32string& text) {
    r6m::ChatText line;
    line.text = text;
    line.colour = kInfoColour;
    PushChat({now, std::move(line)}, -1, {});
  };

  UiSound("click");

  // One action: the first box that matches.
  struct Pair {
    const r6m::Box& on;
    const r6m::Box& off;
    bool& field;
  };
  const Pair pairs[] = {
      {b.view_chat_on, b.view_chat_off, o.view_chat},
      {b.always_show_name_on, b.always_show_name_off, o.always_show_name},
      {b.show_damage_on, b.show_damage_off, o.show_damage},
      {b.sales_text_on, b.sales_text_off, o.sales_text},
      {b.quest_letters_on, b.quest_letters_off, o.quest_letters},
      {b.country_flag_on, b.country_flag_off, o.country_flag},
      {b.mob_level_on, b.mob_level_off, o.mob_level},
      {b.mob_aggressive_on, b.mob_aggressive_off, o.mob_aggressive},
      {b.camera_return_on, b.camera_return_off, o.camera_return},
      {b.night_on, b.night_off, o.night},
      {b.trees_on, b.trees_off, o.trees},
      {b.clouds_on, b.clouds_off, o.clouds},
      {b.snow_on, b.snow_off, o.snow},
      {b.mobile_mark_on, b.mobile_mark_off, o.mobile_mark},
      {b.outline_on, b.outline_off, o.outline},
      {b.affect_icons_on, b.affect_icons_off, o.affect_icons},
      {b.pets_on, b.pets_off, o.pets},
      {b.npc_names_on, b.npc_names_off, o.npc_names},
  };
  int g = -1, t = -1;
  if (is(b.close)) {
    o.page = o.page == 4 ? 3 : 0;
  } else if (is(b.cancel)) {
    o.page = 0;
  } else if (is(b.change_channel)) {
    o.page = 0;
    screens.channel_switcher_open = true;
  } else if (is(b.pickup_settings)) {
    o.page = 4;
  } else if ((g = IndexIn(b.pickup_group, box)) >= 0) {
    const std::vector<int> kinds = r6m::Hud::PickupGroupKinds(g);
    bool anyLeft = false;
    int bits = 0;
    for (int kind : kinds) {
      bits |= 1 << (kind + 1);
      if (o.pickup_mode & (1 << (kind + 1))) anyLeft = true;
    }
    o.pickup_mode = anyLeft ? o.pickup_mode & ~bits : o.pickup_mode | bits;
    SendPickupMode();
  } else if (is(b.system_options)) {
    o.page = 2;
    o.tab = 0;
  } else if (is(b.game_options)) {
    o.page = 3;
    o.tab = 4;
    o.scroll = 0;
  } else if ((t = IndexIn(b.pc_tab, box)) >= 0) {
    o.pc_tab = t;
    o.pc_category = 0;
    o.scroll = 0;
  } else if ((t = IndexIn(b.pc_category, box)) >= 0) {
    o.pc_category = t;
    o.scroll = 0;
  } else if ((t = IndexIn(b.tab, box)) >= 0) {
    o.tab = t;
    o.page = t <= 3 ? 2 : 3;
  } else if (is(b.mall)) {
    // The item mall's menu entry comes with the game menu.
    o.page = 0;
  } else if (is(b.change_character)) {
    o.page = 0;
    screens.leaving_to_select = true;
    chat("/phase_select");
  } else if (is(b.logout)) {
    o.page = 0;
    screens.logging_out = true;
    chat("/logout");
  } else if (is(b.exit)) {
    o.page = 0;
    chat("/quit");
  } else if (is(b.change_music)) {
    OpenMusicList();
  } else if (is(b.help)) {
    o.page = 0;
    screens.help_open = true;
  } else if (is(b.report_problem)) {
    o.page = 0;
    StartProblemReport(player, now);
  } else if (is(b.camera_short) || is(b.camera_long)) {
    o.camera = is(b.camera_long) ? 1 : 0;
  } else if (is(b.engine_a) || is(b.engine_b)) {
    (o.renderer >= 0 ? o.renderer : o.tiling) = is(b.engine_b) ? 1 : 0;
  } else if (is(b.apply_engine)) {
    // This platform runs one engine (renderer < 0): there is no choice to write.
  } else if (is(b.name_normal) || is(b.name_empire)) {
    o.name_color = is(b.name_empire) ? 1 : 0;
  } else if (is(b.board_hide) || is(b.board_show)) {
    o.target_board = is(b.board_show) ? 1 : 0;
  } else if (is(b.look_classic) || is(b.look_new)) {
    o.new_look = r6m::gNewLook = is(b.look_new);
  } else if (is(b.country)) {
    OpenCountryList("");
  } else if (is(b.pickup_on)) {
    o.pickup_mode |= 1;
    SendPickupMode();
  } else if (is(b.pickup_off)) {
    o.pickup_mode &= ~1;
    SendPickupMode();
  } else {
    for (const Pair& pair : pairs) {
      if (!is(pair.on) && !is(pair.off)) continue;
      pair.field = is(pair.on);
      if (&pair.field == &o.snow) ApplySnow();
      break;
    }
  }

  // Independent of the chain: levels and graphics choices.
  int i = -1;
  if ((i = IndexIn(b.drop_level, box)) >= 0) o.drop_level = i;
  if ((i = IndexIn(b.effect_level, box)) >= 0) o.effect_level = i;
  if ((i = IndexIn(b.shop_range, box)) >= 0) o.shop_range = i;
  if ((i = IndexIn(b.antialias, box)) >= 0) o.antialias = i;
  if ((i = IndexIn(b.shadows, box)) >= 0) o.shadows = i;
  if ((i = IndexIn(b.shadow_quality, box)) >= 0) o.shadow_quality = i;
  if ((i = IndexIn(b.resolution, box)) >= 0) o.resolution = i;
  if (is(b.graphics_classic) || is(b.graphics_new)) o.new_graphics = is(b.graphics_new);

  RefreshSceneBuffer();

  if ((i = IndexIn(b.pickup_kind, box)) >= 0) {
    o.pickup_mode ^= 1 << (i + 1);
    SendPickupMode();
  }
  if ((i = IndexIn(b.pickup_rarity, box)) >= 0) {
    o.pickup_rarities ^= 1 << i;
    SendPickupMode();
  }
  if (is(b.fog_dense)) o.fog_on = true;
  if (is(b.fog_middle) || is(b.fog_light)) o.fog_on = false;

  if ((i = IndexIn(b.pvp, box)) >= 0) {
    const int level = snapshot.level != 0 ? snapshot.level : player.level;
    if (level <= 14) {
      info(GameString("OPTION_PVPMODE_PROTECT", 15));
    } else if (i == 2 && player.guild == 0) {
      info(GameString("OPTION_PVPMODE_CANNOT_SET_GUILD_MODE", 0));
    } else {
      chat("/pkmode " + std::to_string(Modes[i]));
    }
  }
  if ((i = IndexIn(b.block, box)) >= 0) {
    chat("/setblockmode " + std::to_string(o.block_mode ^ (1 << i)));
  }

  SaveSettings();
}

std::vector<r6m::Box> Application::OptionButtons() const {
  const auto boxes = r6m::AllBoxes(screens.optionsButtons);
  std::vector<r6m::Box> offered;
  // Box 1 is the window, box 161 the desktop scroll area: neither is a control.
  for (size_t i = 1; i + 1 < boxes.size(); ++i) {
    if (boxes[i].w > 0) offered.push_back(boxes[i]);
  }
  return offered;
}

std::map<int, std::u32string>& Application::CountryNames() {
  if (screens.countriesRead && screens.countryLanguage == gAssetLanguage) return screens.countryNames;
  screens.countriesRead = true;
  screens.countryLanguage = gAssetLanguage;
  const std::vector<uint8_t> bytes = ReadAsset(&platform, "text/countries.txt");
  screens.countryNames =
      ParseCountries(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return screens.countryNames;
}

void Application::OpenCountryList(const std::string& search) {
  FillCountryList(CountryNames(), r6m::DecodeCp1252(search), settings.options.country, screens.musicList);
}

std::u32string Application::FoldName(const std::u32string& name) { return r6app::FoldName(name); }

void Application::SendPickupMode() {
  const r6m::OptionsView& o = settings.options;
  network.Chat("/setpickupmode " + std::to_string(o.pickup_mode) + " " +
                   std::to_string(o.pickup_rarities),
               0);
}

void Application::SaveSettings() {
  screens.settingsDirty = false;
  if (settingsPath.empty()) return;
  ++screens.settingsSaves;
  if (!r6app::SaveSettings(settingsPath, settings)) {
    r6m::LogHidden(true, "settings: %s could not be written", settingsPath.c_str());
  }
}

void Application::RefreshSceneBuffer() {
  if (!r6gfx::isValid(gfx.sceneBuffer) || gfx.windowWidth == 0) return;
  const r6m::OptionsView& o = settings.options;
  uint32_t w = 0, h = 0;
  SceneSize(gfx.windowWidth, gfx.windowHeight, o.resolution, w, h);
  w = std::max<uint32_t>(w, 1);
  h = std::max<uint32_t>(h, 1);
  if (w == gfx.sceneWidth && h == gfx.sceneHeight && o.antialias == gfx.antialiasInUse) return;
  gfx.sceneWidth = w;
  gfx.sceneHeight = h;
  CreateSceneBuffer();
  r6m::LogHidden(false, "scene at %ux%u, antialiasing %d", w, h, o.antialias);
}

void Application::CloseDesktopWindow() {
  // Of the windows that Escape closes only the options window exists so far:
  // its close box, else its menu's cancel box, is clicked.
  for (const r6m::Box* box : {&screens.optionsButtons.close, &screens.optionsButtons.cancel}) {
    if (box->w <= 0) continue;
    const float sx = float(gfx.windowWidth) / float(std::max<uint32_t>(gfx.hudWidth, 1));
    const float sy = float(gfx.windowHeight) / float(std::max<uint32_t>(gfx.hudHeight, 1));
    const r6m::TouchControls::Area area{box->x * sx, box->y * sy, box->w * sx, box->h * sy};
    const auto& buttons = touchControls.buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
      const auto& b = buttons[i];
      if (b.x == area.x && b.y == area.y && b.w == area.w && b.h == area.h) {
        touchControls.presses.push_back(int32_t(i));
        touchControls.pressRects.push_back(b);
        return;
      }
    }
  }
  r6m::OptionsView& o = settings.options;
  o.page = o.page == 0 ? 1 : 0;
  UiSound("click");
}

const r6net::Entity& Application::PlayerEntity() const {
  static const r6net::Entity kNone;
  for (const r6net::Entity& e : snapshot.entities) {
    if (e.vid == snapshot.mainVid) return e;
  }
  return kNone;
}

void Application::DrawHud(const r6net::Entity& player, double now) {
  for (const std::string& line : snapshot.commandLines) RunServerCommand(line);
  r6m::OptionsView& o = settings.options;
  o.pk_mode = player.pkMode;
  if (o.country >= 1) {
    const auto& names = CountryNames();
    const auto it = names.find(o.country);
    o.country_name = it == names.end() ? std::u32string() : it->second;
  }
  const float w = float(gfx.hudWidth), h = float(gfx.hudHeight);
  float proj[16];
  r6gfx::mtxOrtho(proj, 0, w, h, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewRect(kViewHud, 0, 0, uint16_t(gfx.hudWidth), uint16_t(gfx.hudHeight));
  r6gfx::setViewTransform(kViewHud, nullptr, proj);
  r6gfx::setViewMode(kViewHud, r6gfx::ViewMode::Sequential);
  hud.DrawOptions(kViewHud, gfx.hud, w, h, o, screens.optionsButtons);
  UpdateSkillButtons(player, now);
}

void Application::UpdateSkillButtons(const r6net::Entity& player, double now) {
  DragOptionSliders();
  const float sx = float(std::max<uint32_t>(gfx.windowWidth, 1)) / float(std::max<uint32_t>(gfx.hudWidth, 1));
  const float sy = float(std::max<uint32_t>(gfx.windowHeight, 1)) / float(std::max<uint32_t>(gfx.hudHeight, 1));
  const std::vector<r6m::Box> boxes = OptionButtons();
  std::vector<r6m::TouchControls::Area> areas;
  areas.reserve(boxes.size());
  for (const r6m::Box& b : boxes) areas.push_back({b.x * sx, b.y * sy, b.w * sx, b.h * sy});
  for (int index : touchControls.TakePresses(areas)) {
    if (index >= 0 && size_t(index) < boxes.size()) PressOption(boxes[size_t(index)], player, now);
  }
  touchControls.buttons = areas;
  screens.optionPressBoxes = boxes;
  // A finished slider drag is saved once, unless its release press saved it.
  const bool held = touchControls.pressFinger >= 0 && touchControls.pressIndex >= 0;
  if (!held && screens.settingsDirty) SaveSettings();
}

void Application::DragOptionSliders() {
  const int h = touchControls.pressFinger >= 0 ? touchControls.pressIndex : -1;
  if (h < 0 || size_t(h) >= screens.optionPressBoxes.size()) return;
  const r6m::Box held = screens.optionPressBoxes[size_t(h)];
  r6m::OptionsView& o = settings.options;
  const r6m::OptionsButtons& b = screens.optionsButtons;
  struct Slider {
    const r6m::Box& box;
    float& value;
  };
  const Slider sliders[7] = {{b.sound, o.sound},           {b.music, o.music},
                             {b.fov, o.fov},               {b.object_distance, o.object_distance},
                             {b.controls_inset, o.controls_inset}, {b.camera_angle, o.camera_angle},
                             {b.camera_sens, o.camera_sens}};
  const float px = touchControls.pressPoint.x * float(gfx.hudWidth) /
                   float(std::max<uint32_t>(gfx.windowWidth, 1));
  for (const Slider& slider : sliders) {
    if (!r6m::SameBox(slider.box, held)) continue;
    const float v = std::clamp((px - held.x) / std::max(held.w, 1.0f), 0.0f, 1.0f);
    slider.value = v;
    screens.settingsDirty = true;
    if (&slider.value == &o.music) {
      const float g = snapshot.musicVolume > 0 && snapshot.musicVolume <= 1 ? snapshot.musicVolume : 1;
      music.volume.store(v * 0.5f * g, std::memory_order_release);
    } else if (&slider.value == &o.controls_inset) {
      touchControls.SetEdgeShift(v * 0.25f);
    }
    return;
  }
}

void Application::RunServerCommand(const std::string& line) {
  const std::string word = "setblockmode";
  if (line.compare(0, word.size(), word) != 0) return;
  if (line.size() > word.size() && line[word.size()] != ' ') return;
  settings.options.block_mode = std::atoi(line.c_str() + word.size());
}

void Application::OpenMusicList() {
  screens.musicList = {};
  screens.musicList.open = true;
  screens.musicList.kind = r6m::MusicListView::kMusic;
}

void Application::StartProblemReport(const r6net::Entity&, double) { screens.reportOpen = true; }

}  // namespace r6app
