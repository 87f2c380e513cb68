// The game's input handlers: each event goes to the screen that shows, else
// to the HUD in the world (app/hud/input.h follows the pointer and touches).
#include <algorithm>

#include "app/application/application.h"
#include "app/application/window_table.h"
#include "app/hud/hud_state.h"
#include "app/hud/quick_slots.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_context.h"
#include "app/screens/create_screen.h"
#include "app/screens/delete_code.h"
#include "app/screens/options_window.h"
#include "app/screens/patch_screen.h"
#include "app/screens/screens.h"
#include "app/screens/select_screen.h"
#include "base/input_events.h"
#include "features/gm/gm_hooks.h"
#include "features/progression/progression_hooks.h"
#include "features/social/social_hooks.h"
#include "features/wiki/wiki_hooks.h"
#include "ui/hud/main_hud_state.h"
#include "ui/kit/text_codec.h"

namespace r6app {

namespace {

// The quick bar's cells, then the skill bar's quick slots.
bool QuickSlotRightPress(Application& a, const RightPoint& p) {
  return r6m::RightPressQuickCell(*p.c, a.PlayerEntity(), a.hudState.quickSlots,
                                  a.hudState.desktopKeys.quickPage, p.bx, p.by);
}

}  // namespace

bool Application::OnTouch(const r6m::TouchEvent& event) {
  if (clientMode) {
    r6m::TrackTouch(hudState.pointer, hudState.touchControls, event, clock());
    return true;
  }
  // Only the last finger's lift moves on, so two fingers turn one clip.
  if (event.phase == 3 && !showcaseModel.animations.empty()) {
    showcaseAnimation = (showcaseAnimation + 1) % int(showcaseModel.animations.size());
    animationStart = clock();
  }
  return true;
}

bool Application::OnKey(const r6m::KeyEvent& event) {
  // Held keys are kept on every screen: Control held through the loading still counts.
  if (const size_t code = size_t(event.physical); code > 0 && code < r6m::kHeldKeyCodes) {
    hudState.desktopKeys.held[code] = event.down;
  }
  if (clientMode && !screens.patchScreen && !screens.serverScreen && screens.loginScreen) {
    return OnLoginKey(screens, Context(kViewScreen, clock()), netConfig, event);
  }
  if (clientMode && !screens.patchScreen && !screens.serverScreen && screens.selectScreen) {
    if (screens.passwordView.open) {
      return r6m::OnDeleteCodeKey(screens, Context(kViewScreen, clock()), event);
    }
    if (screens.createScreen) return r6m::OnCreateKey(screens, Context(kViewScreen, clock()), event);
    r6m::QueueSelectKey(screens, event);
    return false;
  }
  if (event.physical == r6m::KeyEvent::Physical::Escape && event.down && screens.patchScreen &&
      r6m::CloseNewsItem(screens)) {
    return true;
  }
  if (!InWorld()) return false;
  // A physical key never reaches the typing line: its character comes on its own.
  if (event.physical != r6m::KeyEvent::Physical::None) {
    const double now = clock();
    const bool taken = r6m::OnWorldKey(hudState.desktopKeys, hudState.typing, hudState.chatSending,
                                  Context(kViewHud, now), event, now);
    // The keys' movement and attack hold join the touch overlay's, which the
    // movement and combat read.
    r6m::TouchControls& touch = hudState.touchControls;
    touch.keyMove = {hudState.desktopKeys.moveX, hudState.desktopKeys.moveY};
    touch.SetKeyAttack(hudState.desktopKeys.attackHeld, now);
    return taken;
  }
  if (OnTypingKey(event)) return true;
  // In the world Escape closes the topmost window, else opens or closes the options.
  if (r6m::IsEscape(event) && event.down) {
    Route({"CloseDesktopWindow", ""});
    return true;
  }
  return false;
}

void Application::OpenChat() {
  r6m::OpenChat(hudState.typing, hudState.chatSending, &platform,
                  hudState.touchControls.desktop);
}

void Application::CloseChat() {
  r6m::CloseChat(hudState.typing, hudState.chatSending, &platform,
                   hudState.touchControls.desktop);
}

bool Application::OnTypingKey(const r6m::KeyEvent& event) {
  const double now = clock();
  const r6m::WindowContext c = Context(kViewHud, now);
  r6m::LineKeyContext k;
  k.window = &c;
  k.sending = &hudState.chatSending;
  k.commands = &hudState.typedLines;
  k.commandsPath = hudState.typedLinesPath;
  k.channels.party = std::max(0, profile.Const("CHAT_TYPE_PARTY", -1));
  k.channels.guild = std::max(0, profile.Const("CHAT_TYPE_GUILD", -1));
  k.channels.shout = std::max(0, profile.Const("CHAT_TYPE_SHOUT", -1));
  k.desktop = hudState.touchControls.desktop;
  // Keys faster than the frames must not type past the dialog's maximum.
  k.passwordLimit = size_t(hudState.textInput.maxLength);
  k.now = now;
  k.whisperFits = [this](const std::u32string& t) { return WhisperFitsOf(hud, social, t); };
  r6m::LineOutcome outcome;
  if (!r6m::TypeIntoLine(hudState.typing, k, event, outcome)) return false;
  // The dialog, the report and the wiki search take their text from their owners.
  if (outcome.kind == r6m::LineOutcome::kPassword) r6m::Request(c, r6m::kRequestAcceptPassword);
  if (outcome.kind == r6m::LineOutcome::kReport) {
    r6m::Request(c, r6m::kRequestReportText, r6m::EncodeCp1252(outcome.text));
  }
  if (outcome.kind == r6m::LineOutcome::kWiki) {
    // Within the client: carried as UTF-8, so no letter is lost to a code page.
    r6m::Request(c, r6m::kRequestWikiSearch, r6m::EncodeUtf8(outcome.text));
  }
  if (outcome.kind == r6m::LineOutcome::kWhisper) SendWhisperOf(social, hudState, c, now);
  return true;
}

void Application::OnWheel(float x, float y, float delta) {
  // The first target under the point takes the turn: the windows' steps and
  // the two of no window in their order.
  static const std::vector<WheelStepAt> steps = WheelList({
      // The open news sheet scrolls by 46 design units a notch.
      {4, [](Application& a, const WheelPoint& p) {
         return a.screens.patchScreen && r6m::WheelNewsItem(a.screens, p.delta);
       }},
      // The options window's desktop tab scrolls its panel by pixels; so does
      // the desktop game options page, whatever kit tab was chosen last.
      {9, [](Application& a, const WheelPoint& p) {
         return r6m::WheelOptions(a.screens, a.settings.options,
                                  p.over(a.screens.optionsButtons.scroll_area), p.delta);
       }},
  });
  r6m::TouchControls& touch = hudState.touchControls;
  const r6m::TouchControls::Point at = ToBackbuffer(x, y);
  const float sx = float(gfx.windowWidth) / float(std::max<uint32_t>(gfx.hudWidth, 1));
  const float sy = float(gfx.windowHeight) / float(std::max<uint32_t>(gfx.hudHeight, 1));
  const float dx = float(gfx.hudWidth) / float(std::max<uint32_t>(gfx.windowWidth, 1));
  const float dy = float(gfx.hudHeight) / float(std::max<uint32_t>(gfx.windowHeight, 1));
  const auto over = [&](const r6m::Box& b) {  // b in HUD pixels
    return b.w > 0 && at.x >= b.x * sx && at.x < (b.x + b.w) * sx && at.y >= b.y * sy &&
           at.y < (b.y + b.h) * sy;
  };
  const WheelPoint p{x * dx, y * dy, at.x, at.y, delta, touch.desktop,
                     &hudState.pointer.wheelCarry, over};
  for (const WheelStepAt& step : steps) {
    if (step.step(*this, p)) return;
  }
  // The tracker, dungeon and music lists take no wheel turn (their drags and
  // buttons move them), nor the bot panel, whose window is not built. Over
  // open ground in the world the wheel zooms the camera.
  if (InWorld() && !touch.OnWindow(at.x, at.y)) r6m::ZoomByWheel(touch, delta);
}

void Application::OnPointer(const r6m::PointerEvent& event) {
  r6m::RightPress press;
  if (event.kind == r6m::PointerEvent::kSecondaryDown) {
    // Outside the world a right press turns nothing. In it a picked item or
    // skill is dropped, else the open mercenary menu takes it, else the
    // windows' chain: the character window, the quick slots, the shops, the
    // special storage and the bag's cells.
    const r6m::TouchControls::Point at = ToBackbuffer(event.x, event.y);
    const r6m::WindowContext c = Context(kViewHud, clock());
    const r6m::DesktopPicks picks = Picks();
    if (InWorld() && hudState.held.cellDragSource < 0 && r6m::AnyDesktopPick(picks)) {
      // A right press drops what the pointer carries, and nothing more.
      r6m::ClearDesktopPicks(picks);
      press.used = true;
    } else if (!InWorld() || MercRightDownOf(gm, event.x, event.y)) {
      press.used = true;
    } else {
      // The windows' matchers in their order, the quick slots among them.
      static const std::vector<RightPressStep> chain = RightPressList({{2, QuickSlotRightPress}});
      const RightPoint point{event.x, event.y, at.x, at.y, &c};
      for (const RightPressStep& step : chain) {
        if ((press.used = step.match(*this, point))) break;
      }
    }
    // A press on a hired mercenary is remembered for its release and holds nothing.
    if (!press.used) press.claimed = MercTakesRightClickOf(gm, event.x, event.y);
  } else if (event.kind == r6m::PointerEvent::kSecondaryUp) {
    // The release that opens a mercenary's menu is no click on open ground.
    press.claimed =
        hudState.pointer.rightDragActive && MercRightUpOf(gm, event.x, event.y);
  }
  r6m::TrackPointer(hudState.pointer, hudState.touchControls, settings.mouse_right, event, press);
}

r6m::TouchControls::Point Application::ToBackbuffer(float x, float y) const {
  const r6m::TouchControls& touch = hudState.touchControls;
  if (touch.width <= 0 || touch.height <= 0) return {x, y};  // not laid out yet
  return {x * touch.width / float(std::max<uint32_t>(gfx.windowWidth, 1)),
          y * touch.height / float(std::max<uint32_t>(gfx.windowHeight, 1))};
}

bool Application::InWorld() const {
  return clientMode && !screens.studioMode && !screens.patchScreen && !screens.serverScreen &&
         !screens.loginScreen && !screens.selectScreen && snapshot.inGame &&
         screens.loadingSince < 0;
}

}  // namespace r6app
