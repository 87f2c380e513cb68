#pragma once
// Art for the character window's desktop look over its test layout, with
// distinct pictures so a drawn quad names what it shows.
#include <cstdio>
#include <map>
#include <string>

#include "tests/ui/hud/character_desktop_layout.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "tests/ui/layouts/layout_art.h"

namespace r6test {

// Pictures the window draws, each its own file "ui/pc/art/<n>.png".
inline constexpr LayoutSprite kPcArt[] = {
    {"pc/tab1", 253, 33, 0x604020FF},
    {"pc/tab2", 253, 33, 0x206040FF},
    {"pc/tab3", 253, 33, 0x204060FF},
    {"pc/tab4", 253, 33, 0x602040FF},
    {"pc/switch_up", 24, 20, 0x806040FF},
    {"pc/switch_down", 24, 20, 0xF0C060FF},
    {"pc/group_up", 44, 18, 0x505A70FF},
    {"pc/group_down", 44, 18, 0xC0A050FF},
    {"pc/plus", 14, 14, 0x40C040FF},
    {"pc/minus", 14, 14, 0xC04040FF},
    {"pc/face_image", 53, 53, 0xFF00FFFF},
    {"pc/quest_page", 16, 16, 0xFF00FFFF},
    {"pc/support", 32, 32, 0x30A0A0FF},
    {"game/windows/btn_plus_up", 14, 14, 0x60E060FF},
    {"game/windows/box_face", 53, 53, 0},
    {"game/windows/emotion_clap", 32, 32, 0xE0A0A0FF},
    {"icon/action/dance6", 32, 32, 0xA0E0A0FF},
    {"game/windows/emotion_kiss", 32, 32, 0xE060A0FF},
    {"game/windows/emotion_slap", 32, 32, 0xA060E0FF},
};

inline std::string PcArtFile(const std::string& name) {
  std::string file = name;
  for (char& c : file) c = c == '/' ? '_' : c;
  return "pc/art/" + file + ".png";
}

// The layout, the classic and layout art and the window's own pictures; the
// active-slot effect's 13 frames share one picture so any frame shows it.
inline void AddPcCharacterArt(std::map<std::string, Bytes>& files) {
  AddClassicArt(files);
  AddLayoutArt(files);
  Bytes& sheet = files["ui/pchd/sprites.txt"];
  auto add = [&](const std::string& name, const std::string& file, int w, int h) {
    const std::string line = WholeSpriteLine(name, file, w, h);
    sheet.insert(sheet.end(), line.begin(), line.end());
  };
  for (const LayoutSprite& a : kPcArt) {
    Canvas c = a.name == std::string("game/windows/box_face")
                   ? Framed(a.w, a.h, 4, 0xD0B070FF, 0)
                   : Framed(a.w, a.h, 1, 0xFFFFFFFF, a.colour);
    files["ui/" + PcArtFile(a.name)] = c.Png();
    add(a.name, PcArtFile(a.name), a.w, a.h);
  }
  files["ui/" + PcArtFile("effect")] = Framed(32, 32, 3, 0xFFF080FF, 0).Png();
  for (int f = 0; f < 13; ++f) {
    char name[40];
    std::snprintf(name, sizeof name, "public/slotactiveeffect/%02d", f);
    add(name, PcArtFile("effect"), 32, 32);
  }
  for (int g = 0; g < 3; ++g) {
    const uint32_t colours[3] = {0x3070D0FF, 0xD07030FF, 0x70D030FF};
    files["icons/grade" + std::to_string(g) + ".png"] =
        Framed(32, 32, 2, 0x202020FF, colours[g]).Png();
  }
  files["icons/face.png"] = Framed(45, 45, 3, 0x402010FF, 0xE0B090FF).Png();
  files["ui/pc/layouts/characterwindow.txt"] = Text(PcCharacterLayout());
  files["ui/pc/official_strings.txt"] = Text(
      "STAT_TOOLTIP_CONQUEROR_LEVEL\tNivel de conquistador\n"
      "STAT_TOOLTIP_CON\tVitalidad\nALIGNMENT_NAME\tRango\n");
}

}  // namespace r6test
