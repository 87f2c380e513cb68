// Quests and progression: script texts, the quest list, confirmation questions, the card
// mini-game, guild land, the battle pass, dungeons, the event calendar and the server clock.
#include "net/server_clock.h"
#include "net/wire_read.h"
#include "net/world.h"
#include "net/world_layout.h"

namespace r6net {
namespace {

// Server seconds to the caller's clock, in 64 bits: a hostile pair of 32-bit times
// cannot overflow.
int64_t ServerToLocalMs(int64_t nowMs, int32_t serverSeconds, int32_t serverNow) {
  // With a local time of 1000000, a server time of 100 and an event at 160, the result is 1060000.
  // An event already past gives a time before nowMs.
  return nowMs + (int64_t(serverSeconds) - int64_t(serverNow)) * 1000;
}

World::BattlePassMission ReadMission(const std::vector<uint8_t>& b) {
  World::BattlePassMission m;
  // The thirteen 32-bit values lie back to back from byte 6, the last at 54 to 57, which is why
  // OnBattlePass demands more than 57 bytes. The null entry keeps the place of the fifth value, at
  // byte 22, which becomes a bool that is true only for 1.
  int32_t* values[] = {&m.m0, &m.m1, &m.m2, &m.m3, nullptr, &m.m5, &m.m6, &m.m7, &m.m8, &m.m9, &m.m10, &m.m11, &m.m12};
  for (int i = 0; i < 13; ++i) {
    const int64_t at = 6 + 4 * i;
    if (values[i]) *values[i] = ReadI32(b, at);
    else m.m4 = ReadI32(b, at) == 1;
  }
  return m;
}

}  // namespace

bool World::OnScript(const Packet& packet, int64_t) {
  const QuestLayout& l = Layout().quest;
  const auto& b = packet.bytes;
  const int64_t start = l.scriptSize;
  // The text is whatever follows the fixed part, so a packet without any is dropped. At the cap it
  // is the new message that is lost, not an old one.
  if (start <= 0 || start >= int64_t(b.size()) || scriptMessages.size() >= kScriptMessageCap) return true;
  // Zero bytes at the tail are trimmed, but not those inside the text. A text made only of zeros
  // is still queued, as an empty message.
  size_t end = b.size();
  while (end > size_t(start) && b[end - 1] == 0) --end;
  ScriptMessage message;
  message.skin = ReadU8(b, l.scriptSkin.at);
  message.text.assign(b.begin() + start, b.begin() + int64_t(end));
  scriptMessages.push_back(std::move(message));
  return true;
}

bool World::OnQuestInfo(const Packet& packet, int64_t) {
  const QuestLayout& l = Layout().quest;
  const auto& b = packet.bytes;
  const uint16_t index = ReadU16(b, l.questIndex.at);
  const uint8_t flags = ReadU8(b, l.questFlag.at);
  // This cursor starts behind the fixed part and is shared by the steps below. Optional fields
  // take up room only when their flag is set, so no field has a fixed offset.
  int64_t p = l.questSize;
  if (flags & 0x01) {
    if (ReadU8(b, p) == 0) {  // no byte there reads 0 as well
      quests.erase(index);
      return true;
    }
    ++p;
  }
  // An unknown index creates a quest here. For a known one, fields whose flag is not set keep
  // their earlier values, so a packet can carry just the changes.
  QuestState& quest = quests[index];
  auto text = [&](uint8_t flag, int64_t width, std::string& into) {
    if (!(flags & flag)) return;
    std::string read = ReadTextField(b, p, width);
    // An empty text does not wipe the one already known.
    if (!read.empty()) into = std::move(read);
  };
  auto number = [&](uint8_t flag, int32_t& into) {
    if (!(flags & flag)) return;
    into = ReadI32(b, p);
    p += 4;
  };
  // The order of these calls is the order of the fields in the packet and must not change. With
  // flags 0x28 only the two numbers are sent: the clock value at questSize and the counter value
  // at questSize + 4.
  text(0x02, 31, quest.title);
  text(0x04, 17, quest.clockName);
  number(0x08, quest.clockValue);
  text(0x10, 17, quest.counterName);
  number(0x20, quest.counterValue);
  text(0x40, 25, quest.iconFile);
  return true;
}

bool World::OnQuestConfirm(const Packet& packet, int64_t) {
  const auto& b = packet.bytes;
  // The second number ends at byte 73, so a shorter packet is ignored rather than queued with
  // partial content.
  if (b.size() > 73) questConfirms.push_back(QuestConfirm{ReadText(b, 1, 65), ReadI32(b, 66), ReadI32(b, 70)});
  return true;
}

bool World::OnCatchKing(const Packet& packet, int64_t) {
  const auto& b = packet.bytes;
  const size_t size = b.size();
  if (size <= 4) return true;
  CatchKingEvent event;
  event.sub = b[3];
  // Each branch checks the size for the last byte it reads. A message of kind 3 or 1 that is too
  // short for its branch falls to the last one, which needs only byte 4.
  if (event.sub == 3 && size > 14) {
    event.value = ReadI32(b, 4);
    event.a = b[8];
    event.b = b[9];
    event.c = b[10];
    event.flag1 = b[11] != 0;
    event.flag2 = b[12] != 0;
    event.flag3 = b[13] != 0;
    event.besideFive = b[14] != 0;
  } else if (event.sub == 1 && size > 7) {
    event.value = ReadI32(b, 4);
  } else if (event.sub == 4 && size != 5) {
    event.b = b[4];
    event.c = b[5];
  } else {
    event.c = b[4];
  }
  PushCapped(catchKingEvents, event, kCatchKingCap);
  return true;
}

bool World::OnLandList(const Packet& packet, int64_t) {
  const auto& b = packet.bytes;
  landAreas.clear();
  // Records of 24 bytes start at byte 3, and a cut-off last one is ignored: 60 bytes hold two,
  // ending at byte 50, and the 9 left over are skipped. Each packet replaces the whole list.
  for (int64_t at = 3; at + 24 <= int64_t(b.size()); at += 24) {
    LandArea area;
    area.w0 = ReadI32(b, at);
    area.w1 = ReadI32(b, at + 4);
    area.w2 = ReadI32(b, at + 8);
    area.w3 = ReadI32(b, at + 12);
    area.w4 = ReadI32(b, at + 16);
    area.w5 = ReadI32(b, at + 20);
    landAreas.push_back(area);
  }
  return true;
}

bool World::OnBattlePass(const Packet& packet, int64_t) {
  const auto& b = packet.bytes;
  // One size check serves all kinds, so even a message that carries no mission is ignored when it
  // is shorter than a full record.
  if (b.size() <= 57) return true;
  switch (b[1]) {
    case 0: ++battlePassShows; break;
    case 1: battlePassMissions.clear(); break;
    case 2: battlePassMissions.push_back(ReadMission(b)); break;
    case 3: battlePassValue = ReadI32(b, 2); break;
    // Kinds 6, 7 and 8 build a second list aside and then copy it over the current one, so readers
    // do not see it half filled. Kinds 1 and 2 change the current list directly.
    case 6: battlePassIncoming.clear(); break;
    case 7: battlePassIncoming.push_back(ReadMission(b)); break;
    case 8:
      // An empty incoming list leaves the current missions in place. The incoming list is copied,
      // not emptied; kind 6 does that.
      if (!battlePassIncoming.empty()) battlePassMissions = battlePassIncoming;
      break;
    default: break;
  }
  return true;
}

bool World::OnDungeonInfo(const Packet& packet, int64_t) {
  const auto& b = packet.bytes;
  // The last of the eight numbers begins at 562 and ends at byte 565, so a full record needs 566
  // bytes.
  if (b.size() <= 565) return true;
  switch (b[1]) {
    case 3: ++dungeonShows; break;
    case 4: {
      DungeonInfo info;
      info.id = ReadI32(b, 2);
      // The texts are not contiguous: the second ends at 206, where seven 32-bit values fill the
      // 28 bytes up to the third at 234.
      const int64_t textAt[5] = {6, 106, 234, 334, 434};
      for (size_t i = 0; i < 5; ++i) info.texts[i] = ReadText(b, textAt[i], 100);
      for (size_t i = 0; i < 7; ++i) info.values[i] = ReadI32(b, 206 + 4 * int64_t(i));
      for (size_t i = 0; i < 8; ++i) info.numbers[i] = ReadU32(b, 534 + 4 * int64_t(i));
      dungeons.push_back(std::move(info));
      break;
    }
    case 5: dungeons.clear(); break;
    default: break;
  }
  return true;
}

bool World::OnEventManager(const Packet& packet, int64_t nowMs) {
  const QuestLayout& l = Layout().quest;
  const auto& b = packet.bytes;
  const int64_t size = int64_t(b.size());
  const int64_t h = l.eventHeader;
  if (h >= size) return true;
  const int32_t sub = ReadU8(b, h);
  if (sub == l.eventLoad) {
    const int64_t r = l.eventRecord;
    // The loop below steps by the record size, so one of zero or less is refused. The six bytes
    // are the sub-header, the day count and the 32-bit server time.
    if (r <= 0 || size < h + 6) return true;
    const int days = ReadU8(b, h + 1);
    const int32_t serverNow = ReadI32(b, h + 2);
    calendar.clear();
    int64_t p = h + 6;
    for (int day = 0; day < days && size - p >= 2; ++day) {
      const int32_t dayNumber = ReadU8(b, p);
      const int count = ReadU8(b, p + 1);
      p += 2;
      // The cursor is shared with the outer loop, so after a day's last record it stands on the
      // next day's number and count.
      for (int k = 0; k < count && p + r <= size; ++k, p += r) {
        CalendarEvent event;
        event.day = dayNumber;
        event.eventId = ReadU16(b, InRecord(p, l.eventId));
        event.eventIndex = ReadU8(b, InRecord(p, l.eventIndex));
        const int32_t start = ReadI32(b, InRecord(p, l.startTime));
        const int32_t end = ReadI32(b, InRecord(p, l.endTime));
        event.startTime = start < 0 ? 0 : start;
        event.endTime = end < 0 ? 0 : end;
        // The conversion takes the raw start, while startTime above is held at 0 or more. An end
        // of 0 stays 0 in endMs instead of turning into a moment long past.
        event.startMs = ServerToLocalMs(nowMs, start, serverNow);
        event.endMs = end != 0 ? ServerToLocalMs(nowMs, end, serverNow) : 0;
        event.empireFlag = ReadU8(b, InRecord(p, l.empireFlag));
        event.channelFlag = ReadU8(b, InRecord(p, l.channelFlag));
        const int64_t values = InRecord(p, l.value);
        // A negative offset has to be caught before the addition: -1 + 4 would be 3, a real byte
        // near the start of the packet.
        for (int v = 0; v < 4; ++v) event.values[size_t(v)] = values < 0 ? 0 : ReadI32(b, values + 4 * v);
        event.active = ReadU8(b, InRecord(p, l.status)) != 0;
        event.startText = ReadText(b, InRecord(p, l.startText), 25);
        event.endText = ReadText(b, InRecord(p, l.endText), 25);
        calendar.push_back(std::move(event));
      }
    }
  } else if (sub == l.eventStatus && size >= h + 37) {
    // The fields run from h + 1 to h + 36, with the server time in the last four bytes, which
    // matches the 37 bytes asked for above.
    const uint16_t id = ReadU16(b, h + 1);
    const bool active = ReadU8(b, h + 3) != 0;
    const int32_t end = ReadI32(b, h + 4);
    std::string text = ReadText(b, h + 8, 25);
    const int32_t serverNow = ReadI32(b, h + 33);
    for (CalendarEvent& event : calendar) {
      // The search goes on after a match, because one event id can stand under several days.
      if (event.eventId != id) continue;
      event.active = active;
      // An end of 0 keeps the known end time, just as an empty text keeps the known end text.
      if (end != 0) {
        event.endMs = ServerToLocalMs(nowMs, end, serverNow);
        event.endTime = end < 0 ? 0 : end;
      }
      if (!text.empty()) event.endText = text;
    }
  }
  return true;
}

bool World::OnTime(const Packet& packet, int64_t) {
  // The time fills bytes 1 to 4; a shorter packet leaves the server clock untouched.
  if (packet.bytes.size() > 4) SetServerTime(ReadU32(packet.bytes, 1));
  return true;
}

}  // namespace r6net
