/*
 * Gives windows short calls to the services held in a WindowContext. Functions that need a pointer
 * or callback check it first and otherwise do nothing or return a neutral value, so a partly
 * filled context works. Most then forward to an overload that takes the service itself.
 */
#include "app/hud/window_context.h"

#include <algorithm>

#include "app/files/asset_reader.h"
#include "app/files/settings.h"
#include "base/platform.h"
#include "ui/tables/game_tables.h"

namespace r6m {

// Window units per HUD unit: 1920 across a width of 1280 gives 1.5. The floor of 1 prevents a
// division by zero.
InputScale InputScaleOf(const WindowContext& c) {
  return {std::max(c.windowWidth, 1.0f) / std::max(c.width, 1.0f),
          std::max(c.windowHeight, 1.0f) / std::max(c.height, 1.0f)};
}

float PlatformKeyboardHeight(const WindowContext& c) {
  if (!c.platform) return 0;
  const float keyboard = c.platform->KeyboardHeight();
  // Converts the other way: 300 in a window 1080 high becomes 200 at a HUD height of 720.
  return keyboard > 0 ? keyboard * c.height / std::max(c.windowHeight, 1.0f) : 0;
}

void UiSound(const WindowContext& c, const std::string& name) {
  if (!c.tables || !c.settings) return;
  UiSound(c.tables->interfaceSounds, name, c.settings->options.sound);
}

int PushChat(const WindowContext& c, std::pair<double, ChatText> line, int type,
             std::vector<std::string> links) {
  if (!c.chat) return 0;
  return int(PushChat(*c.chat, std::move(line), type, std::move(links), c.chatInfoType));
}

int PushNotice(const WindowContext& c, std::u32string text, uint32_t colour, double now) {
  ChatText line;
  line.text = std::move(text);
  line.colour = colour;
  return PushChat(c, {now, std::move(line)}, -1, {});
}

void SendCommand(const WindowContext& c, const std::string& line) {
  if (c.send) c.send(line);
}

void Request(const WindowContext& c, const std::string& name, const std::string& argument) {
  if (c.request) c.request({name, argument});
}

const std::vector<r6net::World::CalendarEvent>& CalendarEventsOf(const WindowContext& c) {
  // The static empty list gives the returned reference something lasting to point at when there is
  // no snapshot.
  static const std::vector<r6net::World::CalendarEvent> kNone;
  return c.snapshot ? c.snapshot->calendar : kNone;
}

std::u32string GameString(const WindowContext& c, const std::string& key, int n) {
  if (!c.tables) return {};
  return GameString(c.tables->gameStrings, key, n);
}

std::u32string Tr(const WindowContext& c, const std::u32string& text) {
  // Without tables the text comes back untranslated, unlike GameString, which has only a key and
  // returns nothing.
  if (!c.tables) return text;
  return Tr(c.tables->wikiStrings, r6app::gAssetLanguage, text);
}

}  // namespace r6m
