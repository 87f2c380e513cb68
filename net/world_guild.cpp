// The own guild (members, ranks, comments, skills, wars), other guilds' names and the party.
#include <algorithm>

#include "net/wire_read.h"
#include "net/world.h"
#include "net/world_layout.h"

namespace r6net {
namespace {

// Decodes guild packets by their sub-header and party packets through one handler each. OnGuild
// passes the longer lists to GuildMembers, GuildInfo and GuildWarPairs and handles the rest
// itself. War state is spread over several stores that must agree: warPairs holds all known wars
// in both directions, atWar the own guild's opponents, warScores a score per direction, and
// warStatus the war set by the chat command. Party members are found by pid, and their vid stays 0
// until OnPartyLink supplies it.
constexpr int64_t kCommentFixed = 56;  // id, the text and the name's terminating byte
constexpr int64_t kCommentText = 51;
// One byte of points, twelve levels and two 16-bit values: 1 + 12 + 2 + 2 = 17.
constexpr int64_t kSkillInfo = 17;
constexpr int64_t kWarPair = 8;

}  // namespace

void World::GuildMembers(const std::vector<uint8_t>& b) {
  const GuildLayout& l = Layout().guild;
  const int64_t r = l.memberSize;
  if (r <= 0) return;
  const int64_t name = int64_t(l.nameMax) + 1;
  // A gap between grade and job reveals an extra byte: with grade at 4 and job at 6, the general
  // flag is at 5. If they are adjacent, the stored flag stays as it was.
  const bool general = l.memberGrade.present() && l.memberJob.present() && l.memberJob.at - l.memberGrade.at > 1;
  // Every turn moves on by a whole record of at least one byte.
  for (int64_t at = l.header; Fits(at, r, b.size());) {
    // Known members are updated in place and those not listed stay, so online survives, and so
    // does the name when the record brings none.
    GuildMember& member = guildMembers[ReadU32(b, InRecord(at, l.memberPid))];
    member.grade = ReadU8(b, InRecord(at, l.memberGrade));
    member.job = ReadU8(b, InRecord(at, l.memberJob));
    member.level = ReadU8(b, InRecord(at, l.memberLevel));
    member.offer = ReadU32(b, InRecord(at, l.memberOffer));
    if (general) member.general = ReadU8(b, at + l.memberGrade.at + 1) != 0;
    int64_t next = at + r;
    // The name isn't part of the fixed record: it follows only when the flag is set, and the next
    // record then starts after it.
    if (ReadU8(b, InRecord(at, l.memberNameFlag)) != 0 && name >= 1 && Fits(next, name, b.size())) {
      member.name = ReadText(b, next, name);
      next += name;
    }
    at = next;
  }
}

void World::GuildInfo(const std::vector<uint8_t>& b) {
  const GuildLayout& l = Layout().guild;
  const int64_t h = l.header;
  if (int64_t(b.size()) < h + l.infoSize) return;
  // An absent field becomes -1, so the header size is never added to an offset that doesn't exist.
  auto at = [h](const FieldAt& field) { return field.present() ? h + field.at : -1; };
  guild.loaded = true;
  guild.memberCount = ReadU16(b, at(l.infoMembers));
  guild.maxMemberCount = ReadU16(b, at(l.infoMaxMembers));
  guild.guildId = ReadU32(b, at(l.infoGuildId));
  // Picks up wars that were announced before the own guild's id was known. The pairs are ordered
  // by their first guild, so the walk starts at the lowest key for this id and ends at the next
  // guild. emplace keeps a war type already stored.
  for (auto it = warPairs.lower_bound({guild.guildId, 0}); it != warPairs.end() && it->first == guild.guildId; ++it)
    atWar.emplace(it->second, 0);
  guild.masterPid = ReadU32(b, at(l.infoMaster));
  guild.exp = ReadU32(b, at(l.infoExp));
  guild.level = ReadU8(b, at(l.infoLevel));
  // The name has no length of its own; it fills the space up to the gold field.
  guild.name = ReadText(b, at(l.infoName), int64_t(l.infoGold.at) - l.infoName.at);
  // The own guild's name is a guild name like the others': the name tags and the
  // war board look it up there, and the server need not send it twice.
  if (guild.guildId != 0 && !guild.name.empty()) guildNames[guild.guildId] = guild.name;
  guild.gold = ReadU32(b, at(l.infoGold));
  guild.hasLand = ReadU8(b, at(l.infoLand)) != 0;
}

void World::GuildWarPairs(const std::vector<uint8_t>& b, bool ended) {
  const GuildLayout& l = Layout().guild;
  for (int64_t at = l.header; Fits(at, kWarPair, b.size()); at += kWarPair) {
    const uint32_t a = ReadU32(b, at), c = ReadU32(b, at + 4);
    if (!ended) {
      // Stored both ways round, so that the walk in GuildInfo finds a war whichever guild was
      // named first.
      warPairs.insert({a, c});
      warPairs.insert({c, a});
    } else {
      warPairs.erase({a, c});
      warPairs.erase({c, a});
      const uint32_t first = uint32_t(warStatus.firstGuild), second = uint32_t(warStatus.secondGuild);
      // When the ended war is the one in warStatus, in either order, the status, all scores and
      // the observer mode are reset together.
      if ((a == first && c == second) || (a == second && c == first)) {
        warStatus = {};
        warScores.clear();
        observerMode = false;
      }
    }
    // An id of 0 means the own guild isn't known yet; GuildInfo adds its opponents later.
    if (guild.guildId != 0 && (guild.guildId == a || guild.guildId == c)) {
      const uint32_t other = guild.guildId == a ? c : a;
      if (ended) atWar.erase(other);
      else atWar.emplace(other, 0);
    }
  }
}

bool World::OnGuild(const Packet& packet, int64_t) {
  const GuildLayout& l = Layout().guild;
  const auto& b = packet.bytes;
  const int64_t h = l.header, size = int64_t(b.size());
  const int32_t sub = ReadU8(b, l.sub.at);
  // Sub-headers are compared in this order; the first constant that matches wins.
  if (sub == l.subList) {
    GuildMembers(b);
  } else if (sub == l.subLogin || sub == l.subLogout || sub == l.subRemove) {
    if (size < h + 4) return true;
    const uint32_t pid = ReadU32(b, h);
    // Only a removal drops the member. Login and logout change the online flag of a member already
    // listed and never create one.
    if (sub != l.subLogin && sub != l.subLogout) {
      guildMembers.erase(pid);
    } else if (auto it = guildMembers.find(pid); it != guildMembers.end()) {
      it->second.online = sub == l.subLogin;
    }
  } else if (sub == l.subInfo) {
    GuildInfo(b);
  } else if (sub == l.subComments) {
    // An entry is a 4-byte id, the name with its terminating byte and 51 bytes of text. With
    // nameMax 24 that makes 80 bytes: the name at 4, the text at 29.
    const int64_t name = int64_t(l.nameMax) + 1, entry = int64_t(l.nameMax) + kCommentFixed;
    const int count = ReadU8(b, h);
    guild.comments.clear();
    if (entry < 1) return true;
    for (int64_t i = 0, at = h + 1; i < count && Fits(at, entry, b.size()); ++i, at += entry)
      guild.comments.push_back({ReadU32(b, at), ReadText(b, at + 4, name), ReadText(b, at + 4 + name, kCommentText)});
  } else if (sub == l.subGrade) {
    const int64_t g = l.gradeSize;
    if (g <= 0) return true;
    const int count = ReadU8(b, h);
    // Each record follows a one-byte grade number, hence the step of g + 1 and the field offsets
    // counted from at + 1.
    for (int64_t i = 0, at = h + 1; i < count && Fits(at, g + 1, b.size()); ++i, at += g + 1)
      guild.grades[ReadU8(b, at)] = {ReadText(b, InRecord(at + 1, l.gradeName), l.gradeAuth.at),
                                     ReadU8(b, InRecord(at + 1, l.gradeAuth))};
  } else if (sub == l.subWar && size >= h + 10) {
    const uint32_t opponent = ReadU32(b, h + 4);
    const int32_t type = ReadU8(b, h + 8), state = ReadU8(b, h + 9);
    if (state == l.warDeclare) warDeclarations.push_back({opponent, type});
    else if (state == l.warOnWar) atWar[opponent] = uint32_t(type);
    else if (state == l.warEnd) atWar.erase(opponent);
  } else if (sub == l.subInvite) {
    const int64_t n = l.guildNameMax;
    if (size >= h + n + 4) guildInvites.push_back({ReadU32(b, h), ReadText(b, h + 4, n)});
  } else if (sub == l.subSkillInfo) {
    if (size < h + kSkillInfo) return true;
    guild.skillPoints = ReadU8(b, h);
    for (int64_t i = 0; i < 12; ++i) guild.skillLevels[size_t(i)] = ReadU8(b, h + 1 + i);
    guild.sp = ReadU16(b, h + 13);
    guild.maxSp = ReadU16(b, h + 15);
  } else if (sub == l.subGradeName) {
    const int64_t g = l.gradeNameMax;
    // One byte for the grade number and g + 1 for the name, so g + 2 bytes are needed. The grade's
    // auth stays unchanged.
    if (size >= h + g + 2) guild.grades[ReadU8(b, h)].name = ReadText(b, h + 1, g + 1);
  } else if (sub == l.subGradeAuth) {
    if (size >= h + 2) guild.grades[ReadU8(b, h)].auth = ReadU8(b, h + 1);
  } else if (sub == l.subChangeExp) {
    if (size < h + 5) return true;
    guild.level = ReadU8(b, h);
    guild.exp = ReadU32(b, h + 1);
  } else if (sub == l.subMoney) {
    if (size >= h + 4) guild.gold = ReadU32(b, h);
  } else if (sub == l.subMemberGrade || sub == l.subMemberGeneral) {
    if (size < h + 5) return true;
    auto it = guildMembers.find(ReadU32(b, h));
    if (it == guildMembers.end()) return true;
    if (sub == l.subMemberGrade) it->second.grade = ReadU8(b, h + 4);
    else it->second.general = ReadU8(b, h + 4) != 0;
  } else if (sub == l.subWarList || sub == l.subWarEndList) {
    GuildWarPairs(b, sub != l.subWarList);
  } else if (sub == l.subWarScore) {
    if (size < h + 12) return true;
    const uint32_t first = ReadU32(b, h), second = ReadU32(b, h + 4);
    const int32_t score = ReadI32(b, h + 8);
    // The score belongs to the first guild against the second, so it is an own score only when the
    // own guild comes first.
    if (guild.guildId != 0 && guild.guildId == first) ownWarScores[second] = uint32_t(score);
    warScores[{first, second}] = score;
    // Keeps a war already in warStatus up to date. With guilds 10 and 20 there, a packet of 20, 10
    // and 5 sets secondScore to 5. SetWarStatus reads the same pairs from warScores if the status
    // comes later.
    if (first == uint32_t(warStatus.firstGuild) && second == uint32_t(warStatus.secondGuild)) warStatus.firstScore = score;
    if (first == uint32_t(warStatus.secondGuild) && second == uint32_t(warStatus.firstGuild)) warStatus.secondScore = score;
  } else if (sub == l.subGuildName) {
    // A record of no length would never move on: names shorter than that read nothing.
    const int64_t n = l.guildNameMax, record = 4 + n;
    if (record < 1) return true;
    for (int64_t at = h; Fits(at, record, b.size()); at += record) guildNames[ReadU32(b, at)] = ReadText(b, at + 4, n);
  } else {
    // False tells the caller that no branch took this sub-header.
    return false;
  }
  return true;
}

// The pointer refers into the party vector, so it must not be used after a member is added or
// removed. It is null for an unknown pid.
World::PartyMember* World::FindPartyMember(uint32_t pid) {
  auto it = std::find_if(party.begin(), party.end(), [pid](const PartyMember& m) { return m.pid == pid; });
  return it == party.end() ? nullptr : &*it;
}

bool World::OnPartyInvite(const Packet& packet, int64_t) {
  partyInvites.push_back(ReadU32(packet.bytes, Layout().guild.inviteLeader.at));
  return true;
}

bool World::OnPartyAdd(const Packet& packet, int64_t) {
  const GuildLayout& l = Layout().guild;
  const auto& b = packet.bytes;
  const uint32_t pid = ReadU32(b, l.addPid.at);
  PartyMember* member = FindPartyMember(pid);
  if (!member) {
    party.push_back(PartyMember{});
    member = &party.back();
    member->pid = pid;
  }
  member->name = ReadText(b, l.addName.at, int64_t(l.addSize) - l.addName.at);
  // A member added again also loses its vid and needs a new OnPartyLink.
  member->vid = 0;
  return true;
}

bool World::OnPartyUpdate(const Packet& packet, int64_t) {
  const GuildLayout& l = Layout().guild;
  const auto& b = packet.bytes;
  PartyMember* member = FindPartyMember(ReadU32(b, l.updatePid.at));
  if (!member) return true;
  member->state = ReadU8(b, l.updateState.at);
  // Read as signed, so a byte of 255 becomes -1.
  member->hpPercent = int8_t(ReadU8(b, l.updateHp.at));
  for (int k = 0; k < 7; ++k)
    member->affects[size_t(k)] = ReadI16(b, l.updateAffects.present() ? l.updateAffects.at + 2 * k : -1);
  return true;
}

bool World::OnPartyRemove(const Packet& packet, int64_t) {
  const uint32_t pid = ReadU32(packet.bytes, Layout().guild.removePid.at);
  const PartyMember* member = FindPartyMember(pid);
  if (!member) return true;
  // The player is recognised by the linked vid rather than the pid, so this works only after
  // OnPartyLink has set it. Any other member is removed alone.
  if (IsOwnVid(member->vid)) {
    // The player has left the party.
    party.clear();
    partyParameter = 0;
    return true;
  }
  party.erase(std::remove_if(party.begin(), party.end(), [pid](const PartyMember& m) { return m.pid == pid; }),
              party.end());
  return true;
}

bool World::OnPartyParameter(const Packet& packet, int64_t) {
  if (packet.bytes.size() > 1) partyParameter = packet.bytes[1];
  return true;
}

bool World::OnPartyLink(const Packet& packet, int64_t) {
  const GuildLayout& l = Layout().guild;
  if (PartyMember* member = FindPartyMember(ReadU32(packet.bytes, l.linkPid.at)))
    member->vid = ReadU32(packet.bytes, l.linkVid.at);
  return true;
}

bool World::OnPartyUnlink(const Packet& packet, int64_t) {
  const GuildLayout& l = Layout().guild;
  const uint32_t pid = ReadU32(packet.bytes, l.unlinkPid.at);
  const uint32_t vid = ReadU32(packet.bytes, l.unlinkVid.at);
  if (IsOwnVid(vid)) {
    // When the player is unlinked, no member's vid holds any longer; the members themselves stay
    // in the party. For anyone else only that member's vid is cleared.
    for (PartyMember& member : party) member.vid = 0;
  } else if (PartyMember* member = FindPartyMember(pid)) {
    member->vid = 0;
  }
  return true;
}

}  // namespace r6net
