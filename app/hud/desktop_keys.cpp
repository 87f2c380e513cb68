/*
 * Turns physical keys into movement, attack, chat history and shortcuts. OnWorldKey records the
 * key in `held` first; then an open typing line may take it, otherwise the movement is read anew
 * and Shortcut runs for a press while the player's entity is in the snapshot. Shortcut reads its
 * modifiers from `held`, so that order matters. Results leave as chat commands or as named
 * requests. PressEmotion is a separate way in, used by clicks on the character window's emotion
 * boxes.
 */
#include "app/hud/desktop_keys.h"

#include <cstdint>
#include <map>
#include <string>

#include "app/hud/emoticons.h"
#include "app/hud/window_requests.h"
#include "base/input_events.h"

namespace r6m {

using Key = r6m::KeyEvent::Physical;

namespace {

// The pointer leads into the snapshot's own entity list, so use it at once and do not keep it. Vid
// 0 means nobody and finds nothing.
const r6net::Entity* FindEntity(const r6m::WindowContext& c, uint32_t vid) {
  if (!c.snapshot || vid == 0) return nullptr;
  for (const auto& e : c.snapshot->entities) {
    if (e.vid == vid) return &e;
  }
  return nullptr;
}

// The history keys of an open line: Up goes back, Down comes forward, and
// past the newest the line shows the mode's mark again.
void Recall(TypingLine& line, ChatSending& sending, bool back) {
  const uint64_t stored = sending.sentences.size();
  if (back) {
    if (sending.recall < stored) ++sending.recall;
  } else if (sending.recall > 0) {
    --sending.recall;
  }
  // `recall` counts back from the newest: with 3 stored sentences, 1 shows index 2 and 3 shows
  // index 0. Further Up presses stay on the oldest.
  line.text = sending.recall == 0 ? ModeMark(line.mode)
                                  : sending.sentences[size_t(stored - sending.recall)];
}

void Emoticon(ChatSending& sending, const r6m::WindowContext& c, int k, double now) {
  // Emoticons share the send times and the limit of three with typed chat lines, so each one sent
  // also brings the next chat line closer to a wait.
  if (int w = ChatWait(sending, now, 3)) {
    SayChatWait(c, now, w, "otro emoticono");
    return;
  }
  sending.sendTimes.push_back(now);
  r6m::SendCommand(c, kEmoticons[size_t(k - 1)]);
}

void Shortcut(DesktopKeys& keys, ChatSending& sending, const r6m::WindowContext& c, Key key,
              double now) {
  const bool ctrl = keys.held[size_t(Key::Control)];
  const bool shift = keys.held[size_t(Key::Shift)];
  const int code = int(key);
  if (code >= int(Key::Digit1) && code <= int(Key::Digit9)) {
    const int k = code - int(Key::Digit1) + 1;
    // Ctrl is tested before Shift, so with both held the digit sends an emoticon. Without Ctrl
    // only 1 to 4 act: Shift+2 selects page 1, a plain 2 uses slot 1.
    if (ctrl) return Emoticon(sending, c, k, now);
    if (k > 4) return;
    if (shift) {
      keys.quickPage = k - 1;
    } else {
      r6m::Request(c, r6m::kRequestUseQuickSlot, std::to_string(k - 1));
    }
    return;
  }
  if (code >= int(Key::F1) && code <= int(Key::F4)) {
    // The function keys continue where the digits stop: F1 uses slot 4 and F4 slot 7.
    return r6m::Request(c, r6m::kRequestUseQuickSlot, std::to_string(code - int(Key::F1) + 4));
  }
  // Ctrl+H is the horse's, whatever H alone opens.
  const bool horse = key == Key::H && ctrl;
  // This lookup comes before the switch, so a key listed here loses its built-in meaning below,
  // Ctrl combinations included, except for Ctrl+H. Digits 1 to 9 and F1 to F4 have returned
  // already and cannot be reassigned through it.
  if (auto m = keys.windowKeys.find(key); m != keys.windowKeys.end() && !horse) {
    return r6m::Request(c, r6m::kRequestOpenMenuByKey, m->second);
  }
  switch (key) {
    case Key::Z:
    case Key::Grave:
      return r6m::Request(c, r6m::kRequestPressMobileButton,
                          std::to_string(uint32_t(r6m::MobileButton::kPickUp)));
    case Key::Q:
      if (ctrl) r6m::Request(c, r6m::kRequestToggleQuestLetterIcons);
      return;
    case Key::F:
      if (ctrl) r6m::SendCommand(c, "/user_horse_feed");
      return;
    case Key::G:
      if (!ctrl) {
        if (keys.held[size_t(Key::Option)]) r6m::Request(c, r6m::kRequestToggleGuildLandView);
        return;
      }
      r6m::Request(c, r6m::kRequestPrepareDismount);
      return r6m::SendCommand(c, "/ride");
    case Key::J:
      if (ctrl) r6m::Request(c, r6m::kRequestMountKey);
      return;
    case Key::KeypadPlus:
      return r6m::Request(c, r6m::kRequestZoomMinimap, "in");
    case Key::KeypadMinus:
      return r6m::Request(c, r6m::kRequestZoomMinimap, "out");
    case Key::H:
      if (!ctrl) return;
      r6m::Request(c, r6m::kRequestPrepareDismount);
      return r6m::SendCommand(c, "/user_horse_ride");
    case Key::B:
      // Ctrl+B is the horse command; B without Ctrl falls through and opens page 2 of the
      // character window.
      if (ctrl) return r6m::SendCommand(c, "/user_horse_back");
      [[fallthrough]];
    case Key::C:
    case Key::V:
    case Key::N: {
      r6m::UiSound(c, "click");
      const int page = key == Key::C ? 0 : key == Key::V ? 1 : key == Key::B ? 2 : 3;
      return r6m::Request(c, r6m::kRequestToggleCharacterWindow, std::to_string(page));
    }
    case Key::I:
      r6m::UiSound(c, "click");
      return r6m::Request(c, r6m::kRequestToggleInventory);
    case Key::O:
      return r6m::Request(c, r6m::kRequestToggleDragonSoul);
    case Key::M:
      return r6m::Request(c, r6m::kRequestToggleAtlas);
    case Key::L:
      return r6m::Request(c, r6m::kRequestToggleChatLog);
    case Key::U:
      return r6m::Request(c, r6m::kRequestToggleSpecialStorage);
    case Key::F10:
      // The bot administration window has no look yet: the key always asks the server.
      return r6m::SendCommand(c, "/botadmin");
    case Key::Escape:
      return r6m::Request(c, r6m::kRequestCloseDesktopWindow);
    case Key::Return:
      return r6m::Request(c, r6m::kRequestOpenChat);
    default:
      return;
  }
}

}  // namespace

std::string EmotionCommand(int code) {
  static const std::map<int, std::string> kCommands = {
      {1, "/clap"},      {2, "/congratulation"}, {3, "/forgive"},  {4, "/angry"},
      {5, "/attractive"}, {6, "/sad"},           {7, "/shy"},      {8, "/cheerup"},
      {9, "/banter"},    {10, "/joy"},           {11, "/cheer1"},  {12, "/cheer2"},
      {13, "/dance1"},   {14, "/dance2"},        {15, "/dance3"},  {16, "/dance4"},
      {17, "/dance5"},   {18, "/dance6"},        {51, "/kiss"},    {52, "/french_kiss"},
      {53, "/slap"},
  };
  // An unknown code gives an empty string, which PressEmotion takes as nothing to do.
  auto it = kCommands.find(code);
  return it == kCommands.end() ? std::string() : it->second;
}

void ReadMoveKeys(DesktopKeys& keys) {
  const auto& h = keys.held;
  auto down = [&h](Key k) { return h[size_t(k)] != 0; };
  // Opposite directions cancel, while both keys of one direction count once: D with Right gives 1,
  // D with A gives 0. A diagonal is (1, 1) in size, not scaled to length 1.
  keys.moveX = float(down(Key::D) || down(Key::Right)) - float(down(Key::A) || down(Key::Left));
  keys.moveY = float(down(Key::S) || down(Key::Down)) - float(down(Key::W) || down(Key::Up));
}

bool OnWorldKey(DesktopKeys& keys, TypingLine& line, ChatSending& sending,
                const r6m::WindowContext& c, const r6m::KeyEvent& event, double now) {
  const Key key = event.physical;
  const size_t code = size_t(key);
  // Done before the typing line is considered, so a key released while typing does not stay marked
  // as held.
  if (code < kHeldKeyCodes) keys.held[code] = event.down;
  if (line.open) {
    if (key == Key::Up || key == Key::Down) {
      // The arrows are movement keys too; clearing the mark keeps a press meant for the history
      // from counting as movement later.
      keys.held[code] = 0;
      if (event.down) Recall(line, sending, key == Key::Up);
      return true;
    }
    // Modifiers keep their mark in `held`, so a key that passes the open line still sees them.
    if (key == Key::Shift || key == Key::Control || key == Key::Option) return true;
    const bool passes = (key >= Key::F1 && key <= Key::F4) || key == Key::Escape ||
                        key == Key::Return;
    if (!passes) {
      // Letters typed into the line arrive as characters; here they neither move nor act.
      if (event.down) keys.held[code] = 0;
      keys.moveX = keys.moveY = 0;
      keys.attackHeld = false;
      return true;
    }
  }
  // Runs for releases as well as presses, so letting go of a key ends its movement.
  ReadMoveKeys(keys);
  if (key == Key::Space) keys.attackHeld = event.down;
  const bool player = c.snapshot && FindEntity(c, c.snapshot->mainVid);
  if (event.down && player) Shortcut(keys, sending, c, key, now);
  return true;
}

void PressEmotion(const r6m::WindowContext& c, int code, uint32_t targetVid) {
  const std::string command = EmotionCommand(code);
  if (command.empty()) return;
  // Codes up to 50 are sent alone. The shared ones add the partner's name: code 51 sends "/kiss "
  // and the name. With targetVid 0 FindEntity gives null, and the notice asks for a choice
  // instead.
  if (code <= 50) return r6m::SendCommand(c, command);
  const r6net::Entity* self = c.snapshot ? FindEntity(c, c.snapshot->mainVid) : nullptr;
  const r6net::Entity* target = FindEntity(c, targetVid);
  if (self && target && target->type == 6 && target->empire == self->empire) {
    return r6m::SendCommand(c, command + " " + target->name);
  }
  if (!c.chat) return;
  r6m::PushNotice(c, r6m::GameString(c, "EMOTION_CHOOSE_ONE", 0), kNoticeColour, c.now);
}

}  // namespace r6m
