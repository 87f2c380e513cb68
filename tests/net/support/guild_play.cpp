/*
 * Plays the server side of party, guild, war and land scenes for a test client, and describes the
 * client's party and guild packets as text. GuildOrder reads an order word by word, builds the
 * variable parts as raw bytes with the small helpers, and sends them over the ServerLink.
 * GuildEvent goes the other way, from packet bytes to one line. Neither keeps state between calls:
 * all that is sent comes from the order, the profile and fixed sample values.
 */
#include "tests/net/support/guild_play.h"

#include <sstream>

#include "tests/net/support/world_samples.h"

namespace r6test {
namespace {

// Writes the low `width` bytes of the value, lowest byte first, whatever the host's byte order:
// GuildLe(500, 4) gives F4 01 00 00. The width must not exceed 8, the size of the value being
// shifted.
std::vector<uint8_t> GuildLe(uint64_t value, int width) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < width; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
  return bytes;
}

// Gives exactly `width` bytes, so whatever follows the text keeps its offset. Shorter text is
// filled up with zeros; longer text is cut, and text that fills the width has no closing zero.
std::vector<uint8_t> GuildText(const std::string& text, size_t width) {
  std::vector<uint8_t> bytes(width, 0);
  for (size_t i = 0; i < text.size() && i < width; ++i) bytes[i] = uint8_t(text[i]);
  return bytes;
}

void GuildAppend(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) {
  to.insert(to.end(), bytes.begin(), bytes.end());
}

// The sub-command's number is looked up in the profile by name, so `sub` is the constant's name
// without its prefix, such as "INFO". The tail must already be laid out byte for byte for that
// sub-command.
bool SendGuildSub(ServerLink& link, const std::string& sub, const std::vector<uint8_t>& tail) {
  return link.Send("HEADER_GC_GUILD", {{"subheader", link.profile.Const("GUILD_SUBHEADER_GC_" + sub)}}, tail);
}

// One entry of the member list: the fixed record, then the name in a field of its own behind it.
// The extra byte in the name's width leaves room for a closing zero after a name of full length.
std::vector<uint8_t> GuildMember(const GeneratedProfile& gen, uint32_t pid, int grade, const std::string& name) {
  std::vector<uint8_t> bytes = gen.Record(
      "TPacketGCGuildSubMember", OnlyPresent(gen, "TPacketGCGuildSubMember",
                                             {{"pid", int64_t(pid)}, {"byGrade", grade}, {"byIsGeneral", 0},
                                              {"byJob", 0}, {"byLevel", 30}, {"dwOffer", 100}, {"byNameFlag", 1}}));
  GuildAppend(bytes, GuildText(name, size_t(gen.Const("CHARACTER_NAME_MAX_LEN") + 1)));
  return bytes;
}

}  // namespace

// The result says only whether the order's word is known: bad arguments or a failed send still
// return true. `event` is written only after every send of the order succeeded, and otherwise
// keeps what the caller had in it. Names are read as single words, so they can't contain spaces.
bool GuildOrder(ServerLink& link, uint32_t vid, const std::string& order, std::string& event) {
  std::istringstream words(order);
  std::string word;
  words >> word;
  const GeneratedProfile& gen = link.profile;
  if (word == "party") {
    int64_t pid = 0, otherPid = 0, otherVid = 0;
    std::string name, other;
    // The comma drops the result of Fail and returns true, because the word was recognised and
    // only its arguments are wrong.
    if (!(words >> pid >> name >> otherPid >> otherVid >> other))
      return link.Fail("party needs PID NAME OTHER_PID OTHER_VID OTHER_NAME"), true;
    // Each member is added before the packets that refer to its pid. The chain stops at the first
    // send that fails, so the later packets don't go out and no event is reported. State 1 marks
    // the leader, 0 the other member.
    if (link.Send("HEADER_GC_PARTY_ADD", {{"pid", pid}, {"name", name}}) &&
        link.Send("HEADER_GC_PARTY_UPDATE", {{"pid", pid}, {"state", 1}, {"percent_hp", 100}}) &&
        link.Send("HEADER_GC_PARTY_LINK", {{"pid", pid}, {"vid", int64_t(vid)}}) &&
        link.Send("HEADER_GC_PARTY_ADD", {{"pid", otherPid}, {"name", other}}) &&
        link.Send("HEADER_GC_PARTY_UPDATE", {{"pid", otherPid}, {"state", 0}, {"percent_hp", 60}}) &&
        link.Send("HEADER_GC_PARTY_LINK", {{"pid", otherPid}, {"vid", otherVid}}))
      event = "party sent";
    return true;
  }
  if (word == "guild") {
    int64_t id = 0, pid = 0;
    std::string guildName, name;
    if (!(words >> id >> guildName >> pid >> name)) return link.Fail("guild needs ID GUILD_NAME PID NAME"), true;
    const size_t characterName = size_t(gen.Const("CHARACTER_NAME_MAX_LEN") + 1);
    // The list holds the master with grade 1 and a second member with the next pid and grade 2.
    // Its length must agree with the member_count of 2 sent in INFO below.
    std::vector<uint8_t> members = GuildMember(gen, uint32_t(pid), 1, name);
    GuildAppend(members, GuildMember(gen, uint32_t(pid + 1), 2, "Brun"));
    // A count byte comes first, then for each grade its number and its record. Grade 1 gets
    // auth_flag 15, the four lowest bits set; grade 2 gets none. The count, the loop's bound and
    // the grades used in the member list have to change together.
    std::vector<uint8_t> grades = {2};
    for (int grade = 1; grade <= 2; ++grade) {
      grades.push_back(uint8_t(grade));
      GuildAppend(grades, gen.Record("TPacketGCGuildSubGrade",
                                     {{"grade_name", grade == 1 ? "Jefe" : "Miembro"}, {"auth_flag", grade == 1 ? 15 : 0}}));
    }
    // A count of one, a four-byte 1, the writer's name and 51 bytes of text. The sample text has
    // 22 characters, so 29 zeros follow it.
    std::vector<uint8_t> comments = {1};
    GuildAppend(comments, GuildLe(1, 4));
    GuildAppend(comments, GuildText("Brun", characterName));
    GuildAppend(comments, GuildText("Nos vemos en la puerta", 51));
    // Ties the character's vid to the guild id first, then sends the guild's own data, with INFO
    // ahead of the lists.
    if (link.Send("HEADER_GC_CHAR_ADDITIONAL_INFO",
                  {{"dwVID", int64_t(vid)}, {"name", name}, {"bEmpire", 1}, {"dwLevel", 30}, {"dwGuildID", id}}) &&
        SendGuildSub(link, "INFO",
                     gen.Record("TPacketGCGuildInfo", {{"member_count", 2}, {"max_member_count", 32},
                                                       {"guild_id", id}, {"master_pid", pid}, {"exp", 500},
                                                       {"level", 5}, {"name", guildName}, {"gold", 9000},
                                                       {"hasLand", 1}})) &&
        SendGuildSub(link, "LIST", members) && SendGuildSub(link, "GRADE", grades) &&
        SendGuildSub(link, "COMMENTS", comments))
      event = "guild sent " + std::to_string(id);
    return true;
  }
  if (word == "war") {
    int64_t declarer = 0;
    int type = 0;
    if (!(words >> declarer >> type)) return link.Fail("war needs DECLARER TYPE"), true;
    // The name field here is exactly GUILD_NAME_MAX_LEN wide, without the extra byte that the
    // character names get.
    std::vector<uint8_t> names = GuildLe(uint64_t(declarer), 4);
    GuildAppend(names, GuildText("Osos", size_t(gen.Const("GUILD_NAME_MAX_LEN"))));
    // Ten bytes: a zero guild id, the declarer's id, the type and the state. Declarer 7 gives 00
    // 00 00 00 07 00 00 00 before the last two.
    std::vector<uint8_t> war = GuildLe(0, 4);
    GuildAppend(war, GuildLe(uint64_t(declarer), 4));
    war.push_back(uint8_t(type));
    war.push_back(uint8_t(gen.Const("GUILD_WAR_RECV_DECLARE")));
    // The name goes out first, so the client has been told what the declarer is called when the
    // war names it by id.
    if (SendGuildSub(link, "GUILD_NAME", names) && SendGuildSub(link, "WAR", war))
      event = "war sent " + std::to_string(declarer);
    return true;
  }
  if (word == "land") {
    int64_t guild = 0, x = 0, y = 0, width = 0, height = 0;
    if (!(words >> guild >> x >> y >> width >> height)) return link.Fail("land needs GUILD X Y WIDTH HEIGHT"), true;
    // The guild is the order's first argument but the record's last field. The record travels as
    // the tail, behind a packet whose own fields are not set.
    const std::vector<uint8_t> tail =
        gen.Record("TLandArea", {{"w0", 1}, {"w1", x}, {"w2", y}, {"w3", width}, {"w4", height}, {"w5", guild}});
    if (link.Send("HEADER_GC_LAND_LIST", {}, tail)) event = "land sent " + std::to_string(guild);
    return true;
  }
  return false;
}

// Reads fields at fixed offsets, with byte 1 as the first after the header; only the guild
// sub-command numbers come from the profile. An empty result means the packet is not one of these,
// or is too short.
std::string GuildEvent(const GeneratedProfile& profile, const std::string& name,
                       const std::vector<uint8_t>& packet) {
  // Four bytes, lowest first, or 0 when the packet ends before them. A cut-off PARTY_REMOVE is
  // therefore still reported, with pid 0.
  const auto u32 = [&packet](size_t at) {
    return at + 4 <= packet.size() ? uint32_t(packet[at]) | uint32_t(packet[at + 1]) << 8 |
                                         uint32_t(packet[at + 2]) << 16 | uint32_t(packet[at + 3]) << 24
                                   : 0u;
  };
  // Stops at the first zero byte or at the packet's end, so an unterminated text is read within
  // bounds and a start past the end gives an empty string.
  const auto text = [&packet](size_t from) {
    std::string out;
    for (size_t i = from; i < packet.size() && packet[i] != 0; ++i) out += char(packet[i]);
    return out;
  };
  // Needs seven bytes: the pid in 1 to 4, the role in 5 and the flag in 6. A shorter packet falls
  // through to the name check below and yields an empty line.
  if (name == "HEADER_CG_PARTY_SET_STATE" && packet.size() >= 7) {
    return "party_role " + std::to_string(u32(1)) + " " + std::to_string(packet[5]) + " " +
           std::to_string(packet[6]);
  }
  if (name == "HEADER_CG_PARTY_REMOVE") return "party_remove " + std::to_string(u32(1));
  if (name == "HEADER_CG_PARTY_PARAMETER" && packet.size() >= 2) return "party_exp " + std::to_string(packet[1]);
  if (name != "HEADER_CG_GUILD" || packet.size() < 2) return {};
  static const char* const kSubs[] = {"POST_COMMENT",  "DELETE_COMMENT", "REFRESH_COMMENT",
                                      "CHANGE_GRADE_NAME", "CHANGE_GRADE_AUTHORITY", "CHARGE_GSP",
                                      "OFFER",         "CHANGE_MEMBER_GRADE", "CHANGE_MEMBER_GENERAL",
                                      "ADD_MEMBER",    "GUILD_INVITE_ANSWER"};
  for (const char* sub : kSubs) {
    // The numbers are compared through the profile, so the order of the table doesn't have to
    // follow them.
    if (profile.Const(std::string("GUILD_SUBHEADER_CG_") + sub) != int(packet[1])) continue;
    const std::string s = sub;
    if (s == "POST_COMMENT") return "guild " + s + " " + text(3);
    // Byte 2 is the grade's number and the name starts at byte 3. A packet of only two bytes is
    // reported by its sub-command alone.
    if (s == "CHANGE_GRADE_NAME" && packet.size() >= 3) return "guild " + s + " " + std::to_string(packet[2]) + " " + text(3);
    return "guild " + s;
  }
  // A sub-command outside the table still leaves a trace, as its plain number.
  return "guild " + std::to_string(packet[1]);
}

}  // namespace r6test
