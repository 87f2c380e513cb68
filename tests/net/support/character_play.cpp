/*
 * Turns text orders into the packets that fill the character window. CharacterOrder branches on
 * the first word, builds plain fields, a skill table or a trailing block of bytes as the packet
 * needs, and sets the event line only once the link has sent it. Parse errors go to the link's
 * Fail and still return true.
 */
#include "tests/net/support/character_play.h"

#include <sstream>
#include <vector>

#include "net/packet_writer.h"
#include "tests/net/support/fight_play.h"

namespace r6test {

bool CharacterOrder(ServerLink& link, const std::string& order, std::string& event) {
  std::istringstream words(order);
  std::string word;
  words >> word;
  event.clear();
  const GeneratedProfile& p = link.profile;
  if (word == "point") {
    std::string name;
    int64_t value = 0;
    if (!(words >> name >> value)) return link.Fail("point needs NAME VALUE"), true;
    const int type = p.Const(name);
    // A negative constant means the profile doesn't know the name, so nothing is sent.
    if (type < 0) return link.Fail("no point " + name), true;
    if (link.Send("HEADER_GC_PLAYER_POINT_CHANGE",
                  {{"dwVID", 0}, {"Type", type}, {"amount", 0}, {"value", value}}))
      event = "point " + name + Words({value});
    return true;
  }
  if (word == "skills") {
    const int width = p.FieldWidth("TPacketGCSkillLevelNew", "skills");
    const int count = p.Const("SKILL_MAX_NUM");
    if (count <= 0 || width <= 0) return link.Fail("no skill record"), true;
    // Bytes in one skill's record. With 600 bytes for 100 skills it is 6, and skill 3 starts at
    // byte 18.
    const int each = width / count;
    std::vector<uint8_t> skills(size_t(width), 0);
    std::string entry;
    int learned = 0;
    // With no entries the zeroed table is still sent, which unlearns everything and reports
    // "skills 0". A repeated skill keeps its last values but is counted twice.
    while (words >> entry) {
      int vnum = -1, level = 0, grade = 0;
      char colon1 = 0, colon2 = 0;
      std::istringstream in(entry);
      // The range check keeps the writes below inside the table.
      if (!(in >> vnum >> colon1 >> level >> colon2 >> grade) || vnum < 0 || vnum >= count)
        return link.Fail("skills needs VNUM:LEVEL:GRADE"), true;
      skills[size_t(each * vnum + p.Offset("TPlayerSkill", "bLevel"))] = uint8_t(level);
      skills[size_t(each * vnum + p.Offset("TPlayerSkill", "bMasterType"))] = uint8_t(grade);
      ++learned;
    }
    if (link.Send("HEADER_GC_SKILL_LEVEL_NEW", {{"skills", skills}}))
      event = "skills" + Words({learned});
    return true;
  }
  if (word == "quest") {
    int slot = 0, seconds = 0;
    std::string title, clock;
    if (!(words >> slot >> seconds >> title >> clock))
      return link.Fail("quest needs SLOT SECONDS TITLE CLOCK"), true;
    // Flags: begins, title, clock name and clock value.
    r6net::Writer tail;
    tail.U8(1);
    tail.Text(title, 31);
    tail.Text(clock, 17);
    tail.U32(uint32_t(seconds));
    // 0x0F sets four flags, one for each value in the tail; the flags and the tail have to change
    // together.
    if (link.Send("HEADER_GC_QUEST_INFO", {{"index", slot}, {"flag", 0x0F}}, tail.bytes))
      event = "quest" + Words({slot});
    return true;
  }
  if (word == "shop_sign") {
    int64_t vid = 0;
    std::string text;
    if (!(words >> vid)) return link.Fail("shop_sign needs VID TEXT"), true;
    // Takes the rest of the line, inner spaces included, after skipping the blanks before it. With
    // no text an empty sign is sent.
    std::getline(words >> std::ws, text);
    if (link.Send("HEADER_GC_SHOP_SIGN", {{"dwVID", vid}, {"szSign", text}}))
      event = "shop_sign" + Words({vid});
    return true;
  }
  return false;
}

}  // namespace r6test
