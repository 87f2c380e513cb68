// The page table, the page icons and the key look-up.
#include <map>

#include "features/wiki/wiki.h"

namespace r6app {

// The position here is the page number kept in view.page. The home page must stay first, because
// WikiTopicOf falls back to 0 and the back button goes to 0.
const WikiPage kWikiPages[kWikiPageCount] = {
    {"landingpage", U"Inicio"},
    {"basic_guide", U"Primeros pasos"},
    {"equipment", U"Equipo y mejora"},
    {"bestiary", U"Bestiario"},
    {"maps", U"Mapas y monstruos"},
    {"alchemy", U"Alquimia"},
    {"kestia", U"Kestia"},
    {"biologist", U"Biólogo"},
    {"pets", U"Mascotas y monturas"},
    {"costume", U"Atuendos"},
    {"events", U"Eventos"},
    {"gamerules", U"Reglas"},
};

// An unknown key gives 0, the same answer as "landingpage".
int32_t WikiTopicOf(const std::string& key) {
  for (int32_t i = 0; i < kWikiPageCount; ++i) {
    if (key == kWikiPages[i].key) return i;
  }
  return 0;
}

std::string WikiIconOf(const std::string& key) {
  static const std::map<std::string, std::string> icons = {
      {"landingpage", "c_home"}, {"basic_guide", "c_start"}, {"equipment", "c_equip"},
      {"bestiary", "c_cards"},   {"maps", "c_map"},          {"alchemy", "c_alch"},
      {"kestia", "c_kestia"},    {"biologist", "c_bio"},     {"pets", "c_pet"},
      {"costume", "c_outfit"},   {"events", "c_event"},      {"gamerules", "c_rules"},
  };
  const auto it = icons.find(key);
  return it == icons.end() ? std::string() : it->second;
}

// The escape ends before 'w', which is no hex digit, so the target is five bytes. TypingForSearch
// compares with it to know the wiki's own typing.
std::string WikiSearchTarget() { return std::string("\x01wiki", 5); }

}  // namespace r6app
