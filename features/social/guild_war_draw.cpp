// The guild war dialog's look: a small centred board.
#include <cmath>

#include "app/hud/window_context.h"
#include "features/social/guild_war.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/design_pen.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

void DrawGuildWar(GuildWarWindow& w, const r6m::WindowContext& c) {
  GuildWarButtons& b = w.buttons;
  // Cleared before the early returns, so a closed dialog keeps no boxes from an earlier frame that
  // could still take a press.
  b = {};
  const GuildWarView& v = w.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look on every screen: the classic art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Classic)) != r6m::Look::Classic) return;
  const r6m::HudShaders& sh = *c.shaders;
  const float s = hud.uiScale;
  // Centres the 230 x 130 board and rounds to whole pixels: a 1280 x 720 screen at scale 1 puts
  // its corner at 525, 295.
  const float x = std::round((c.width - 230 * s) / 2), y = std::round((c.height - 130 * s) / 2);
  // The place takes design units from the board's corner, while the calls that are given x + n * s
  // do the same scaling by hand. Both must use this corner and scale to line up.
  const r6m::DesignPlace place{x, y, s};
  b.panel = place.At(0, 0, 230, 130);
  hud.ClientBoard(c.view, sh, b.panel, false, true);
  const r6m::Hud::FontId font = hud.clientFont;
  hud.TextCentred(font, hud.Say(v.declare ? "GUILD_WAR_DECLARE" : "GUILD_WAR_ACCEPT"), x + 115 * s,
                  y + 18 * s, 0xFFFFFF, true);
  hud.Text(font, hud.Say("GUILD_WAR_ENEMY"), x + 15 * s, y + 46 * s, 0xFFFFFF, true);
  b.enemyField = place.At(80, 37, 130, 18);
  hud.shapes.RoundRect(b.enemyField, 0, r6m::Paint{0x000000, 0.6f}, 0, r6m::Paint{});
  // The field's dark backing is flushed here and the text at the end, so the enemy's name lies
  // over it. The name starts 3 units inside the field, at its middle height of 46.
  hud.shapes.Flush(c.view, sh.shapesProgram);
  hud.Text(font, v.enemy, x + 83 * s, y + 46 * s, 0xFFFFFF, true);
  hud.Text(font, hud.Say("GUILD_WAR_BATTLE_TYPE"), x + 15 * s, y + 74 * s, 0xFFFFFF, true);
  const char* types[3] = {"GUILD_WAR_NORMAL", "GUILD_WAR_WARP", "GUILD_WAR_CTF"};
  for (int32_t i = 0; i < 3; ++i) {
    // The index is the war type itself, because PressGuildWar stores the index of the pressed box.
    // The buttons start at 80, 125 and 170 units, and the current type is drawn as chosen in both
    // modes.
    b.types[size_t(i)] = hud.ClientButton(c.view, sh, "public/small_button", x + (80 + 45 * float(i)) * s,
                                          y + 65 * s, hud.Say(types[i]), true, v.type == i);
  }
  // The same two boxes serve both modes; the labels change here, and PressGuildWar reads v.declare
  // again to choose the command.
  b.ok = hud.ClientButton(c.view, sh, "public/middle_button", x + 48.5f * s, y + 95 * s,
                          hud.Say(v.declare ? "OK" : "YES"), true, false);
  b.cancel = hud.ClientButton(c.view, sh, "public/middle_button", x + 119.5f * s, y + 95 * s,
                              hud.Say(v.declare ? "CANCEL" : "NO"), true, false);
  hud.FlushText(c.view, sh);
}

}  // namespace r6app
