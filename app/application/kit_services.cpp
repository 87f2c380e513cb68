// The application's side of the drawing kit's services: game strings,
// translation, interface sounds, chat lines and the desktop cursor.
#include "app/application/application.h"
#include "app/asset_reader.h"

namespace r6app {

std::u32string Application::GameString(const std::string& key, int n) {
  return r6m::GameString(gameStrings, key, n);
}

std::u32string Application::Tr(const std::u32string& text) {
  return r6m::Tr(wikiStrings, gAssetLanguage, text);
}

void Application::UiSound(const std::string& name) {
  r6m::UiSound(interfaceSounds, name, settings.options.sound);
}

int Application::PushChat(std::pair<double, r6m::ChatText> line, int type,
                          std::vector<std::string> links) {
  return int(r6m::PushChat(chatLog, std::move(line), type, std::move(links),
                           profile.Const("CHAT_TYPE_INFO", -1)));
}

// The desktop cursor follows the layout windows; until they exist the
// system cursor stays as the platform shows it.
void Application::DrawDesktopCursor() {}

}  // namespace r6app
