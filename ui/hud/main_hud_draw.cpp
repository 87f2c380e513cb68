// DrawMainHud: the vignette, the player panel, the death screen, the
// arrangement panel, the chat button, then the skill bar and the flushes.
// Pictures go out at once while shapes and texts wait for the flushes, so
// pictures lie under shapes and shapes under texts.
#include <algorithm>
#include <vector>

#include "base/look.h"
#include "ui/hud/death_screen.h"
#include "ui/hud/main_hud.h"
#include "ui/hud/panel_pass.h"
#include "ui/hud/player_panels.h"
#include "ui/hud/skill_bar.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

// Runs the main HUD's frame from back to front. DrawMainHud derives one HudPlayerState, hands it
// to the steps and lets each write its boxes into MainHud for later presses. Two signs of death
// are in play: state.dead follows the hit points and stops the vignette, while data.dead opens the
// death screen and hides the arrangement panel and the chat button. The guild mark's quad is
// gathered while the player panel is drawn but submitted after the skill bar.
void Vignette(Hud& hud, uint16_t view, const HudShaders& shaders, float width, float height,
              const HudData& data, const HudPlayerState& state, double now) {
  // The limit of 0.3 is where HeartbeatAt's severity leaves 0, so the effect starts at its
  // faintest: alpha beats between 0.15 and 0.6 just below 30 % and between 0.4 and 1 at 5 % or
  // less.
  if (data.maxHp <= 0 || state.dead || !(state.hpRatio < 0.3f)) return;
  const ScreenImage& picture = hud.Icon("ui/hud/death_lowhp_vignette");
  if (picture.texture == kNoPicture) return;
  const Heartbeat beat = HeartbeatAt(state.hpRatio, now);
  hud.Image(view, shaders, picture, Box{0, 0, width, height}, kWholePicture, beat.alpha, false);
}

// Every box the frame draws, but the done button, the chat button and the
// two restart buttons that their own steps handle.
void ClearBoxes(MainHud& m) {
  m.portraitBox = {};
  m.antiExpBox = {};
  m.taskbar = {};
  m.taskbarHeight = 0;
}

// Picks one drawing by style. `markQuad` is handed to the central style alone and stays empty for
// the others.
void PlayerPanel(MainHud& m, Hud& hud, uint16_t view, const HudShaders& shaders, float width,
                 float height, const HudData& data, const HudPlayerState& state,
                 const MainHudFrame& frame, double now, std::vector<float>& markQuad) {
  // The pass holds references to the arguments, so it must not outlive this call.
  const PanelPass pass{m, hud, view, shaders, width, height, data, state, now};
  switch (m.panelStyle) {
    case kPanelGauge:
      if (ChooseLook(hud, {}, "ui/hud/hp_frame") == Look::Kit) return DrawDesignGauge(pass);
      return DrawGaugePanel(pass);
    case kPanelCentral: return DrawCentralPanel(pass, frame, markQuad);
    case kPanelRings: return DrawRingsPanel(pass);
    case kPanelTaskbar:
      DrawTaskbar(m, hud, view, shaders, width, height, data, state, frame, TaskbarClock(m));
      // The other styles leave the 0 that ClearBoxes set, which tells the press dispatch that
      // there is no taskbar.
      m.taskbarHeight = kTaskbarUnits * hud.uiScale;
      return;
    default: return DrawPortraitPanel(pass);
  }
}

void ArrangementPanel(MainHud& m, Hud& hud, uint16_t view, const HudShaders& shaders,
                      float width, float height) {
  const float k = KitUnit(height);
  // Hung from the right edge: with k = 1 and a width of 1280 the panel spans x 780 to 1030 and the
  // done button 946 to 1018, with 12 to spare at the right, above and below.
  const Box panel{width - 500 * k, 262 * k, 250 * k, 64 * k};
  hud.Nine(view, shaders, hud.Icon("ui/hud/win_panel"), panel, 0.25f, 0.25f, 14 * k, 14 * k, 1);
  hud.Text(4, U"Ordenando habilidades", panel.x + 14 * k, panel.y + 22 * k, 0xFFD25A, true);
  hud.Text(8, U"Arrastra una sobre otra", panel.x + 14 * k, panel.y + 42 * k, 0xE6DCC4, true);
  m.doneBox = Box{panel.x + panel.w - 84 * k, panel.y + 12 * k, 72 * k, 40 * k};
  hud.Nine(view, shaders, hud.Icon("ui/hud/win_button_main"), m.doneBox, 0.14583333f,
           0.3888889f, 12 * k, 12 * k, 1);
  hud.TextCentred(2, U"Listo", m.doneBox.x + m.doneBox.w / 2, m.doneBox.y + 20 * k, 0xFFF1D6,
                  true);
}

// Draws into the box the press dispatch laid out and writes nothing back, hence the const MainHud.
void ChatButton(const MainHud& m, Hud& hud, uint16_t view, const HudShaders& shaders) {
  const Box& b = m.chatBox;
  if (ChooseLook(hud, {}, "ui/hud/btn_chat_normal") == Look::Kit) {
    // The box counts as 56 units wide: at 112 pixels c is 2, and the picture is 96 wide, set in by
    // 8.
    const float c = b.w / 56;
    const Box picture{b.x + 4 * c, b.y + 4 * c, 48 * c, 48 * c};
    // Pressed wins over open when both hold.
    const char* name = m.chatPressed ? "ui/hud/btn_chat_pressed"
                       : m.chatOpen  ? "ui/hud/btn_chat_active"
                                     : "ui/hud/btn_chat_normal";
    hud.Image(view, shaders, hud.Icon(name), picture, kWholePicture, 1, false);
    if (m.chatUnread < 1) return;
    const Box badge{picture.x + 34 * c, picture.y - 2 * c, 16 * c, 16 * c};
    hud.Image(view, shaders, hud.Icon("ui/hud/btn_chat_badge"), badge, kWholePicture, 1, false);
    // One digit is all the badge shows: 12 unread messages read as 9. The return above keeps the
    // count at 1 or more, so the character is a digit.
    const std::u32string count(1, char32_t(U'0' + std::min(m.chatUnread, 9)));
    hud.TextCentred(8, count, badge.x + badge.w / 2, badge.y + badge.h / 2, 0xFFFFFF, true);
    return;
  }
  const float s = hud.uiScale;
  hud.shapes.RoundRect(b, 6 * s, Paint{0x0E0B08, m.chatOpen ? 0.95f : 0.7f}, s,
                       Paint{m.chatOpen ? 0xF1D58Fu : 0x8A6A3Au, 1});
  hud.TextCentred(9, U"Chat", b.x + b.w / 2, b.y + b.h / 2, m.chatOpen ? 0xF1D58F : 0xCDB88E,
                  false);
}

// The central style's guild mark, drawn like the skill icons.
void MarkQuad(const std::vector<float>& quad, uint16_t view, const HudShaders& shaders,
              uint16_t texture) {
  // Six vertices of five floats make 30. An empty quad, the usual case outside the central style,
  // ends here.
  if (quad.size() != 6 * 5 || texture == kNoPicture) return;
  std::vector<IconVertex> v(6);
  for (size_t i = 0; i < 6; ++i) {
    v[i] = {quad[5 * i], quad[5 * i + 1], quad[5 * i + 2], quad[5 * i + 3], quad[5 * i + 4]};
  }
  SubmitIconRun(view, shaders, texture, v.data(), 6);
}

}  // namespace

void DrawMainHud(MainHud& m, Hud& hud, uint16_t view, const HudShaders& shaders, float width,
                 float height, const HudData& data, const MainHudFrame& frame, double now) {
  // Before graphics start the HUD has no fonts: nothing to draw with.
  if (!hud.fonts[0]) return;
  m.screenHeight = height;
  const HudPlayerState state = HudPlayerStateOf(data);
  Vignette(hud, view, shaders, width, height, data, state, now);
  // Must come before PlayerPanel, which writes these boxes and the taskbar's height anew.
  ClearBoxes(m);
  m.quickRowPages = QuickRowPages(frame.switches.quickPage);
  std::vector<float> markQuad;
  PlayerPanel(m, hud, view, shaders, width, height, data, state, frame, now, markQuad);
  if (data.dead) {
    DrawDeath(PanelPass{m, hud, view, shaders, width, height, data, state, now});
  } else {
    // Reset while alive, so that the next death measures its wait from 0 and a press cannot hit
    // restart buttons that are gone.
    m.deathWaitMax = 0;
    m.restartHereBox = {};
    m.restartTownBox = {};
  }
  // Zeroed each frame and set again by ArrangementPanel alone, so the button stops taking presses
  // once editing ends or the player dies.
  m.doneBox = {};
  if (m.editingSkills && !data.dead) ArrangementPanel(m, hud, view, shaders, width, height);
  if (m.chatBox.w > 0 && !data.dead && m.panelStyle != kPanelTaskbar) {
    ChatButton(m, hud, view, shaders);
  }
  // Stands in for a null slot list. Being a const lvalue like the other arm, it lets the
  // conditional pick a list without copying one.
  static const std::vector<SkillSlot> kNoSlots;
  const SkillBarPass bar{hud, view, shaders, frame.skillSlots ? *frame.skillSlots : kNoSlots,
                         data, state, now};
  DrawSkillBar(bar);
  // Submitted after the skill bar, so the mark lies above the pictures that went out before it.
  MarkQuad(markQuad, view, shaders, frame.markTexture);
  hud.FlushText(view, shaders);
}

}  // namespace r6m
