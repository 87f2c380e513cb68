// The application's side of the drawing kit's services: game strings,
// translation, interface sounds, chat lines, the item table, skill icons and
// the desktop cursor.
#include "app/application/application.h"
#include "app/files/asset_reader.h"

namespace r6app {

std::u32string Application::GameString(const std::string& key, int n) {
  return r6m::GameString(tables.gameStrings, key, n);
}

std::u32string Application::Tr(const std::u32string& text) {
  return r6m::Tr(tables.wikiStrings, gAssetLanguage, text);
}

void Application::UiSound(const std::string& name) {
  r6m::UiSound(tables.interfaceSounds, name, settings.options.sound);
}

int Application::PushChat(std::pair<double, r6m::ChatText> line, int type,
                          std::vector<std::string> links) {
  return int(r6m::PushChat(chatLog, std::move(line), type, std::move(links),
                           profile.Const("CHAT_TYPE_INFO", -1)));
}

const Application::ItemInfo* Application::FindItemInfo(uint32_t vnum) {
  if (tables.itemTable.items.empty()) {
    const std::vector<uint8_t> bytes = ReadAsset(&platform, "text/item_table.txt");
    r6m::ReadItemTable(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       tables.itemTable);
  }
  return r6m::FindItemInfo(tables.itemTable, vnum);
}

uint16_t Application::SkillAtlas(const std::string& name, uint16_t& width, uint16_t& height) {
  const AtlasEntry& entry = r6m::FindSkillAtlas(tables.skillAtlases, AssetLoader(), name);
  width = entry.width;
  height = entry.height;
  return entry.texture;
}

bool Application::ClassicSkillIcon(const r6m::SkillInfo& skill, int grade,
                                   r6m::ScreenImage& image) {
  return r6m::ClassicSkillIcon(hud, touchControls.pointerMode, skill, grade, image);
}

// The desktop cursor follows the layout windows; until they exist the
// system cursor stays as the platform shows it.
void Application::DrawDesktopCursor() {}

}  // namespace r6app
