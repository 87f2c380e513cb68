// A scripted game server as a program of its own, for tests that run the real client
// against it: an authentication server, three channel cores, a second core to warp to
// and a guild-mark server, all on 127.0.0.1 with a generated profile and a proof key.
// The account's character list lives for the whole run: creations and deletions stay.
//
// usage: r6_game_server FOLDER [PASSWORD] [--empire N] [--delete-code DIGITS] [--characters N]
//                      [--unplaced] [--down] [--sockets N]
//   writes the profile into FOLDER, then prints "auth_port N", "game_port N" (the first
//   channel), "channel_port_2 N", "channel_port_3 N", "warp_port N", "mark_port N",
//   "marks N" (the number of guild marks the mark server serves), "server_proof_key_1 HEX",
//   "client_proof_key HEX" and "ready". Logins with another password than PASSWORD (when
//   given) are refused with WRONGPWD. The account starts with the empire N (default 1;
//   0 = none yet) and the first N (default 2) of the characters Alda (slot 0) and Brun
//   (slot 1); deletions need the code DIGITS (default 1234567). A character that enters
//   a core is announced alone at world point 1000, 1000, as a core announces whoever
//   arrives; with --unplaced it is not, until a "place" order. With --down the
//   authentication port refuses connections, as a server that is down does, until an "up"
//   order. With --sockets N items carry N sockets (default 6).
// Events on standard output, one a line:
//   "login USER", "refused USER" then "refusal WORD", "channels PORT" (a channel-state
//   query was answered), "selection N" (the list of N characters was sent), "empire N",
//   "created NAME SLOT", "create refused NAME", "deleted SLOT", "delete refused SLOT REASON",
//   "in game NAME", "rejoined NAME", "chat TEXT", "phase_select" (back to selection),
//   "logout", "held quit", "quit sent", "closed", "marks sent", "mark uploaded HEX" (an upload
//   to the mark server: the guild id and the mark's bytes after the header), "failure TEXT"; in the game
//   the client's movement, attack and skill packets as fight_play.h's PlayEvent words them,
//   its pick-ups, clicks, gifts and whispers as world_play.h's WorldEvent does, its item uses and
//   fishing as blow_play.h's BlowEvent does, its shop searches (answered with offers) and
//   offline-shop purchases as shop_search_play.h's ShopSearchEvent does, its item moves,
//   storage moves, trade and sash packets and storage passwords as item_play.h's ItemEvent and
//   ItemChat do, its crafting, sixth-and-seventh bonus and switchbot requests as cube_play.h's
//   CubeEvent does, its party and guild requests as guild_play.h's GuildEvent does, and
//   "quest open N" (a quest opened by its index N, in decimal as the client sent it).
//   The core answers "/quit" with the command word "quit" ("quit sent"), gives the client
//   a few seconds to leave and closes the link; after "/logout" it closes the link; after
//   "/phase_select" it sends the selection phase and serves selection again.
// Commands on standard input:
//   "warp" (the core sends the character to the second core), "place X Y" (the core adds
//   the character at world point X, Y, two monsters and an NPC beside it; "placed X Y"),
//   "command WORDS" (the core sends WORDS as a server command line; "command sent WORDS"),
//   "script SKIN TEXT" (the core sends TEXT, where "\xNN" stands for the byte NN, as a quest
//   script of SKIN; "script sent SKIN"; the client's answers come back as "answer N",
//   "quest input TEXT" and "select item N"),
//   "king SUB VALUE [A B C FLAG1 FLAG2 FLAG3 BESIDE_FIVE]" (a Catch the King event packet, the
//   fields left out zero; "king sent SUB"; the client's Catch the King requests come back as
//   "king KIND" or "king KIND VALUE"),
//   "calendar DAY ID KIND START END EMPIRE CHANNEL V0 V1 V2 V3 STATUS" (one more calendar
//   event; the core sends the calendar so far as one load; "calendar sent N"),
//   "itemshop FILE" (the core sends the item-mall packets of FILE, one hexadecimal packet a
//   line, under the profile's header; "itemshop sent N"),
//   "say TYPE VID TEXT" (a chat line of CHAT_TYPE_<TYPE>, or of the number TYPE, from the
//   entity VID; "said TYPE VID"), "notice TEXT" (a notice line; "said NOTICE 0"),
//   "whisper MODE NAME TEXT" (a whisper; "whispered MODE NAME"), "friend NAME 0|1" (NAME in
//   the friend list; "friend NAME"), "friend_details NAME STATE LEVEL SECOND CHANNEL MAP
//   MESSAGE" (an online friend's details; "friend details NAME"),
//   the fighting words of fight_play.h ("stand", "monster", "walk", "skill", "quickslot"),
//   the world words of world_play.h ("own_name", "name", "npc", "item", "item_gone",
//   "quest_target", "quest_place", "npc_position", "quest_delete", "shop", "storage"),
//   the blow words of blow_play.h ("player",
//   "swing", "damage", "affect_add", "affect_remove", "fishing_event"), the character words
//   of character_play.h ("point", "skills", "quest", "shop_sign"), the item words of
//   item_play.h ("bag_item", "refuse_move", "storage_item", "storage_rows", "trade_start",
//   "trade_item", "trade_accept", "trade_end", "bag_report", "refine_offer", "sash",
//   "soul_item", "soul_refine"), the crafting, bonus and switchbot words of cube_play.h
//   ("craft_open", "craft_recipe", "attr67_open", "bonus_item", "switchbot_item",
//   "switchbot_attributes"), the party and guild words of guild_play.h ("party",
//   "guild", "war DECLARER TYPE", "land"),
//   "close" (the core closes
//   the link), "refuse WORD" (the next authentication is refused with WORD), "hold" and
//   "release" (authentications, entries into the game and the answer to "/quit" wait until
//   "release", 120 s at most; "close" while the answer waits closes the link unanswered),
//   "delete_reason N [SECONDS]" (the next deletion is refused with reason N), "up" (the
//   authentication port of a server started --down takes connections from here on),
//   "channel_states A B C" (the states answered for the three channel ports; -1 leaves
//   a port out; default 1 2 -1), "end" (the program ends; also at end of input).
//   Each of refuse, hold, release, delete_reason, channel_states and up answers
//   "set COMMAND" once it holds.
#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/hex.h"
#include "net/proof.h"
#include "tests/net/support/blow_play.h"
#include "tests/net/support/character_play.h"
#include "tests/net/support/cube_play.h"
#include "tests/net/support/fight_play.h"
#include "tests/net/support/guild_play.h"
#include "tests/net/support/item_play.h"
#include "tests/net/support/login_play.h"
#include "tests/net/support/world_play.h"
#include "tests/net/support/mark_server.h"
#include "tests/net/support/parallel_server.h"
#include "tests/net/support/script_server.h"
#include "tests/net/support/shop_search_play.h"

namespace {

using r6test::PlayCharacter;
using r6test::ServerLink;

constexpr uint32_t kLoginKey = 0x5eed1234;
constexpr int kConnections = 1000;
constexpr int kAcceptWaitMs = 600000;  // the client program may take a while to start
constexpr int kMarks = 12;             // guilds 1 to 12 with the first cells of image 0
constexpr int kChannels = 3;

std::mutex gOut;

void Emit(const std::string& line) {
  std::lock_guard<std::mutex> lock(gOut);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void EmitFailures(const ServerLink& link) {
  for (const std::string& failure : link.failures) Emit("failure " + failure);
}

// What the server knows of the account and what the test asked for next.
struct Account {
  std::mutex mutex;
  std::vector<PlayCharacter> characters{{101, "Alda", 0, 12, 0, 0, "", 0}, {102, "Brun", 2, 30, 0, 0, "", 1}};
  uint32_t nextId = 103;
  int empire = 1;
  std::string deleteCode = "1234567";
  std::string refusal;  // for the next authentication
  bool hold = false;  // authentications and entries wait for "release"
  int deleteReason = 0;  // for the next deletion
  uint32_t deleteWait = 0;
  int states[kChannels] = {1, 2, -1};
  bool unplaced = false;  // a character entering a core is not announced until "place"
  std::deque<std::string> orders;  // for whichever core holds the character

  bool TakeOrder(std::string& order) {
    std::lock_guard<std::mutex> lock(mutex);
    if (orders.empty()) return false;
    order = orders.front();
    orders.pop_front();
    return true;
  }

  // Takes the next order only when it is `wanted`.
  bool TakeOrder(const char* wanted) {
    std::lock_guard<std::mutex> lock(mutex);
    if (orders.empty() || orders.front() != wanted) return false;
    orders.pop_front();
    return true;
  }
};

std::string FieldText(const std::vector<uint8_t>& packet, int offset, int width) {
  std::string text;
  for (int i = offset; i < offset + width && size_t(i) < packet.size() && packet[size_t(i)]; ++i)
    text += char(packet[size_t(i)]);
  return text;
}

// Reports `event` and waits for "release" when the test holds the server.
void WaitWhileHeld(Account& account, const std::string& event, const std::atomic<bool>& ending) {
  const auto held = [&account] {
    std::lock_guard<std::mutex> lock(account.mutex);
    return account.hold;
  };
  if (!held()) return;
  Emit(event);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (held() && !ending.load() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void ServeAuth(ServerLink& link, const r6test::Play& play, const std::string& password, Account& account,
               const std::atomic<bool>& ending) {
  r6test::PlayState state;
  std::string user, given;
  if (!r6test::OpenConnection(link, play, link.profile.Const("PHASE_AUTH"), state) ||
      !r6test::ReadAuthLogin(link, user, given, state))
    return;
  WaitWhileHeld(account, "held " + user, ending);
  std::string refusal;
  {
    std::lock_guard<std::mutex> lock(account.mutex);
    refusal.swap(account.refusal);
  }
  if (refusal.empty() && !password.empty() && given != password) refusal = "WRONGPWD";
  if (!refusal.empty()) {
    Emit("refused " + user);
    Emit("refusal " + refusal);
    link.Send("HEADER_GC_LOGIN_FAILURE", {{"szStatus", refusal}});
  } else {
    Emit("login " + user);
    link.Send("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", int64_t(kLoginKey)}, {"bResult", 1}});
  }
  link.WaitClosed();
}

void AnswerChannelStates(ServerLink& link, const uint16_t (&ports)[kChannels], Account& account) {
  std::vector<std::pair<uint16_t, uint8_t>> entries;
  {
    std::lock_guard<std::mutex> lock(account.mutex);
    for (int i = 0; i < kChannels; ++i) {
      if (account.states[i] >= 0) entries.push_back({ports[i], uint8_t(account.states[i])});
    }
  }
  link.WriteRaw(link.profile.ChannelStatusAnswer(entries));
  Emit("channels " + std::to_string(ports[0]));
  link.WaitClosed();
}

void Create(ServerLink& link, const std::vector<uint8_t>& packet, Account& account) {
  const auto& p = link.profile;
  const int slot = packet[size_t(p.Offset("TPacketCGCreateCharacter", "index"))];
  const std::string name = FieldText(packet, p.Offset("TPacketCGCreateCharacter", "name"),
                                     p.FieldWidth("TPacketCGCreateCharacter", "name"));
  const int jobAt = p.Offset("TPacketCGCreateCharacter", "job");
  const int job = packet[size_t(jobAt)] | packet[size_t(jobAt) + 1] << 8;
  PlayCharacter made;
  {
    std::lock_guard<std::mutex> lock(account.mutex);
    bool taken = name == "Taken";
    for (const PlayCharacter& c : account.characters) taken = taken || c.name == name;
    if (taken) {
      Emit("create refused " + name);
      link.Send("HEADER_GC_PLAYER_CREATE_FAILURE", {{"bType", 1}});
      return;
    }
    made = {account.nextId++, name, job, 1, 0, 0, "", slot};
    account.characters.push_back(made);
  }
  auto bytes = p.Build("HEADER_GC_PLAYER_CREATE_SUCCESS", {{"bAccountCharacterIndex", slot}});
  p.Put(bytes, size_t(p.Offset("TPacketGCPlayerCreateSuccess", "player")), "TSimplePlayerInformation",
        {{"dwID", int64_t(made.id)}, {"szName", name}, {"byJob", job}, {"byLevel", 1}});
  link.SendPacket(bytes);
  Emit("created " + name + " " + std::to_string(slot));
}

void Delete(ServerLink& link, const std::vector<uint8_t>& packet, Account& account) {
  const auto& p = link.profile;
  const int slot = packet[size_t(p.Offset("TPacketCGDestroyCharacter", "index"))];
  const std::string code = FieldText(packet, p.Offset("TPacketCGDestroyCharacter", "szPrivateCode"),
                                     p.FieldWidth("TPacketCGDestroyCharacter", "szPrivateCode"));
  int reason = 0;
  uint32_t wait = 0;
  {
    std::lock_guard<std::mutex> lock(account.mutex);
    reason = account.deleteReason;
    wait = account.deleteWait;
    account.deleteReason = 0;
    account.deleteWait = 0;
    if (reason == 0 && code != account.deleteCode) reason = 1;
    if (reason == 0) {
      auto& list = account.characters;
      list.erase(std::remove_if(list.begin(), list.end(), [slot](const PlayCharacter& c) { return c.index == slot; }),
                 list.end());
    }
  }
  if (reason != 0) {
    link.Send("HEADER_GC_PLAYER_DELETE_WRONG_SOCIAL_ID", {{"bType", reason}, {"dwValue", int64_t(wait)}});
    Emit("delete refused " + std::to_string(slot) + " " + std::to_string(reason));
    return;
  }
  link.Send("HEADER_GC_PLAYER_DELETE_SUCCESS", {{"account_index", slot}});
  Emit("deleted " + std::to_string(slot));
}

// Serves selection until a character is chosen; its name goes to `name`. False when the link ended.
bool ServeSelection(ServerLink& link, const r6test::Play& play, uint32_t vid, Account& account, std::string& name,
                    r6test::PlayState& state, const std::atomic<bool>& ending) {
  for (;;) {
    std::string packetName;
    std::vector<uint8_t> packet;
    const int got = link.PollClientPacket(packetName, packet, 20);
    if (got < 0) return false;
    if (got == 0) continue;
    if (packetName == "HEADER_CG_CHARACTER_CREATE") {
      Create(link, packet, account);
    } else if (packetName == "HEADER_CG_CHARACTER_DELETE") {
      Delete(link, packet, account);
    } else if (packetName == "HEADER_CG_EMPIRE" && packet.size() >= 2) {
      {
        std::lock_guard<std::mutex> lock(account.mutex);
        account.empire = packet[1];
      }
      link.Send("HEADER_GC_EMPIRE", {{"bEmpire", packet[1]}});
      Emit("empire " + std::to_string(packet[1]));
    } else if (packetName == "HEADER_CG_CHARACTER_SELECT" && packet.size() >= 2) {
      name.clear();
      int empire = 0;
      {
        std::lock_guard<std::mutex> lock(account.mutex);
        for (const PlayCharacter& c : account.characters) {
          if (c.index == packet[1]) name = c.name;
        }
        empire = account.empire;
      }
      if (name.empty()) {
        link.Fail("selected the empty slot " + std::to_string(packet[1]));
        return false;
      }
      WaitWhileHeld(account, "held entry " + name, ending);
      // The character carries the account's empire, which selection shows again afterwards.
      return link.Send("HEADER_GC_MAIN_CHARACTER",
                       {{"dwVID", int64_t(vid)}, {"szName", name}, {"byEmpire", empire}}) &&
             r6test::ServeEnter(link, play, state);
    }
  }
}

// Proof and handshake, then the login phase. A channel-state query sends its request
// instead of the handshake answer (or at once, without the proof): false on a link still ok.
bool Opened(ServerLink& link, const r6test::Play& play, int first, int stateChecker, r6test::PlayState& state) {
  if (first == stateChecker) return false;
  const auto& p = link.profile;
  state.hasStreamKey = true;
  if (!link.ServeProof(*play.identity, &state.streamKey) ||
      !r6test::SendPhase(link, play, p.Const("PHASE_HANDSHAKE"), state) ||
      !link.Send("HEADER_GC_HANDSHAKE", {{"dwHandshake", int64_t(play.handshake)},
                                         {"dwTime", int64_t(play.serverTime)}, {"lDelta", int64_t(play.delta)}}))
    return link.Fail("no handshake");
  std::string name;
  std::vector<uint8_t> answer;
  if (!link.ReadClientPacket(name, answer)) return false;
  if (name == "HEADER_CG_STATE_CHECKER") return false;
  if (name != "HEADER_CG_HANDSHAKE" || answer.size() != 13) return link.Fail("no handshake answer: " + name);
  return r6test::SendPhase(link, play, p.Const("PHASE_LOGIN"), state);
}

// The answer to "/quit": the command word "quit", after which the client leaves. While the
// test holds the server the answer waits; a "close" order then drops the link unanswered,
// as a connection lost on the way would. False when no answer went out.
bool AnswerQuit(ServerLink& link, Account& account, const std::atomic<bool>& ending) {
  const auto held = [&account] {
    std::lock_guard<std::mutex> lock(account.mutex);
    return account.hold;
  };
  if (held()) {
    Emit("held quit");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (held() && !ending.load() && std::chrono::steady_clock::now() < end) {
      if (account.TakeOrder("close")) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  const std::string word = "quit";
  std::vector<uint8_t> text(word.begin(), word.end());
  text.push_back(0);
  const int command = link.profile.Const("CHAT_TYPE_COMMAND");
  if (!link.Send("HEADER_GC_CHAT", {{"type", command}, {"dwVID", 0}}, text)) return false;
  Emit("quit sent");
  // The client's close ends the link (closing at once could drop the word with what the
  // client still sends); one that stays is closed on.
  link.WaitClosed(r6test::kStepMs);
  return true;
}

// The character at (x, y) with two monsters and an NPC a few steps away, as the core
// announces whoever stands around a character that arrives.
bool Place(ServerLink& link, uint32_t vid, const std::string& order) {
  std::istringstream words(order.substr(6));
  int x = 0, y = 0;
  if (!(words >> x >> y)) return link.Fail("place needs X Y: " + order);
  struct Someone {
    uint32_t vid;
    int type, race, dx, dy;
  };
  const Someone around[] = {{vid, 6, 0, 0, 0}, {vid + 5001, 0, 101, 400, 250},
                            {vid + 5002, 0, 101, -400, 250}, {vid + 5003, 1, 20300, 0, -450}};
  for (const Someone& s : around) {
    if (!link.Send("HEADER_GC_CHARACTER_ADD",
                   {{"dwVID", int64_t(s.vid)}, {"x", x + s.dx}, {"y", y + s.dy}, {"z", 0},
                    {"bType", s.type}, {"wRaceNum", s.race}, {"bMovingSpeed", 100}}))
      return false;
  }
  Emit("placed " + std::to_string(x) + " " + std::to_string(y));
  return true;
}

// The character alone where it stands, as a core announces a character that arrives.
bool PlaceAlone(ServerLink& link, uint32_t vid) {
  return link.Send("HEADER_GC_CHARACTER_ADD", {{"dwVID", int64_t(vid)}, {"x", 1000}, {"y", 1000},
                                               {"z", 0}, {"bType", 6}, {"wRaceNum", 0},
                                               {"bMovingSpeed", 100}});
}

// "say TYPE VID TEXT": a chat line of the profile's CHAT_TYPE_<TYPE> (or a number) from the
// entity VID (0: none); "notice TEXT": a notice line. The text goes as the order's bytes.
bool Say(ServerLink& link, const std::string& order) {
  std::string type = "NOTICE", text;
  int64_t vid = 0;
  if (order.rfind("notice ", 0) == 0) {
    text = order.substr(7);
  } else {
    std::istringstream words(order.substr(4));
    if (!(words >> type >> vid)) return link.Fail("say needs TYPE VID TEXT: " + order);
    std::getline(words, text);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  }
  const bool number = !type.empty() && type.find_first_not_of("0123456789") == std::string::npos;
  const int chatType = number ? std::atoi(type.c_str()) : link.profile.Const("CHAT_TYPE_" + type);
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  if (!link.Send("HEADER_GC_CHAT", {{"type", chatType}, {"dwVID", vid}}, bytes)) return false;
  Emit("said " + type + " " + std::to_string(vid));
  return true;
}

// "whisper MODE NAME TEXT": a whisper of mode MODE from NAME ("whispered MODE NAME");
// "friend NAME 0|1": NAME in the friend list, offline or online ("friend NAME");
// "friend_details NAME STATE LEVEL SECOND CHANNEL MAP MESSAGE": the friend's details, online
// ("friend details NAME").
bool Social(ServerLink& link, const std::string& order) {
  std::istringstream words(order);
  std::string word, name;
  words >> word;
  if (word == "whisper") {
    int mode = 0;
    if (!(words >> mode >> name)) return link.Fail("whisper needs MODE NAME TEXT: " + order);
    std::string text;
    std::getline(words, text);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    if (!link.Send("HEADER_GC_WHISPER", {{"bType", mode}, {"szNameFrom", name}}, bytes)) return false;
    Emit("whispered " + std::to_string(mode) + " " + name);
    return true;
  }
  if (word == "friend") {
    int online = 0;
    if (!(words >> name >> online)) return link.Fail("friend needs NAME 0|1: " + order);
    std::vector<uint8_t> tail = {uint8_t(online ? 1 : 0), uint8_t(name.size())};
    tail.insert(tail.end(), name.begin(), name.end());
    if (!link.Send("HEADER_GC_MESSENGER", {{"subheader", 0}}, tail)) return false;
    Emit("friend " + name);
    return true;
  }
  int state = 0, level = 0, second = 0, channel = 0, map = 0;
  if (!(words >> name >> state >> level >> second >> channel >> map)) {
    return link.Fail("friend_details needs NAME STATE LEVEL SECOND CHANNEL MAP MESSAGE: " + order);
  }
  std::string message;
  std::getline(words, message);
  if (!message.empty() && message[0] == ' ') message.erase(0, 1);
  std::vector<uint8_t> tail = {uint8_t(name.size())};
  tail.insert(tail.end(), name.begin(), name.end());
  for (int b : {1, level, second, channel}) tail.push_back(uint8_t(b));
  for (int k = 0; k < 4; ++k) tail.push_back(uint8_t(uint32_t(map) >> (8 * k)));
  tail.push_back(uint8_t(state));
  tail.push_back(uint8_t(message.size()));
  tail.insert(tail.end(), message.begin(), message.end());
  if (!link.Send("HEADER_GC_MESSENGER", {{"subheader", 5}}, tail)) return false;
  Emit("friend details " + name);
  return true;
}

bool SendCommand(ServerLink& link, const std::string& words) {
  std::vector<uint8_t> text(words.begin(), words.end());
  text.push_back(0);
  const int command = link.profile.Const("CHAT_TYPE_COMMAND");
  if (!link.Send("HEADER_GC_CHAT", {{"type", command}, {"dwVID", 0}}, text)) return false;
  Emit("command sent " + words);
  return true;
}

// "calendar DAY ID KIND START END EMPIRE CHANNEL V0 V1 V2 V3 STATUS": one more event of
// the calendar; the whole calendar so far goes out as one load, grouped by day.
bool SendCalendar(ServerLink& link, const std::string& order) {
  static std::vector<std::array<int64_t, 12>> events;
  std::istringstream words(order);
  std::array<int64_t, 12> e{};
  for (int64_t& v : e) {
    if (!(words >> v)) {
      Emit("failure calendar needs 12 numbers: " + order);
      return false;
    }
  }
  events.push_back(e);
  std::vector<int64_t> days;
  for (const auto& event : events) {
    if (std::find(days.begin(), days.end(), event[0]) == days.end()) days.push_back(event[0]);
  }
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  std::vector<uint8_t> tail = link.profile.Record(
      "TEventManagerLoad", {{"subheader", link.profile.Const("EVENT_MANAGER_LOAD")},
                            {"days", int64_t(days.size())}, {"serverNow", int64_t(now)}});
  const auto append = [&tail](const std::vector<uint8_t>& more) { tail.insert(tail.end(), more.begin(), more.end()); };
  for (int64_t day : days) {
    int64_t count = 0;
    for (const auto& event : events) count += event[0] == day ? 1 : 0;
    append(link.profile.Record("TEventManagerDay", {{"day", day}, {"count", count}}));
    for (const auto& event : events) {
      if (event[0] != day) continue;
      std::vector<uint8_t> values;
      for (int k = 0; k < 4; ++k) {
        for (int byte = 0; byte < 4; ++byte) values.push_back(uint8_t(uint32_t(event[7 + k]) >> (8 * byte)));
      }
      append(link.profile.Record("TEventManagerData",
                                 {{"eventID", event[1]}, {"eventIndex", event[2]}, {"startTime", event[3]},
                                  {"endTime", event[4]}, {"empireFlag", event[5]}, {"channelFlag", event[6]},
                                  {"value", values}, {"eventStatus", event[11]}}));
    }
  }
  if (!link.Send("HEADER_GC_EVENT_MANAGER", {}, tail)) {
    Emit("failure calendar not sent");
    return false;
  }
  Emit("calendar sent " + std::to_string(events.size()));
  return true;
}

// "script SKIN TEXT": a quest script, "\xNN" in TEXT standing for the byte NN.
bool SendScript(ServerLink& link, const std::string& order) {
  std::istringstream in(order);
  int skin = 0;
  in >> skin;
  std::string text;
  std::getline(in >> std::ws, text);
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\\x") == 0 && i + 3 < text.size() &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
      bytes.push_back(uint8_t(std::stoi(text.substr(i + 2, 2), nullptr, 16)));
      i += 3;
    } else {
      bytes.push_back(uint8_t(text[i]));
    }
  }
  bytes.push_back(0);
  if (!link.Send("HEADER_GC_SCRIPT", {{"skin", skin}, {"src_size", int64_t(bytes.size())}}, bytes)) {
    return false;
  }
  Emit("script sent " + std::to_string(skin));
  return true;
}

// "king SUB VALUE [A B C FLAG1 FLAG2 FLAG3 BESIDE_FIVE]": one Catch the King event.
bool SendKing(ServerLink& link, const std::string& order) {
  std::istringstream words(order);
  const char* names[] = {"subheader", "value", "a", "b", "c", "flag1", "flag2", "flag3", "besideFive"};
  r6test::Fields fields;
  int64_t v = 0, sub = 0;
  for (const char* name : names) {
    if (!(words >> v)) break;
    if (fields.empty()) sub = v;
    fields.push_back({name, v});
  }
  if (fields.size() < 2) return link.Fail("king needs SUB VALUE: " + order);
  if (!link.Send("HEADER_GC_MINI_GAME_CATCH_KING", fields)) return false;
  Emit("king sent " + std::to_string(sub));
  return true;
}

// A Catch the King request as the core reads it: its kind, then its value when it has one.
std::string KingEvent(const std::string& name, const std::vector<uint8_t>& b) {
  if (name != "HEADER_CG_MINI_GAME_CATCH_KING" || b.size() < 4) return {};
  return "king " + std::to_string(b[3]) + (b.size() >= 5 ? " " + std::to_string(b[4]) : "");
}

// The client's answers to quest scripts; empty for any other packet.
std::string QuestEvent(const std::string& name, const std::vector<uint8_t>& b) {
  const auto u32 = [&b](size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
  };
  if (name == "HEADER_CG_SCRIPT_ANSWER" && b.size() >= 2) return "answer " + std::to_string(b[1]);
  if (name == "HEADER_CG_SCRIPT_BUTTON" && b.size() >= 5) return "quest open " + std::to_string(u32(1));
  if (name == "HEADER_CG_SCRIPT_SELECT_ITEM" && b.size() >= 5) {
    return "select item " + std::to_string(u32(1));
  }
  if ((name == "HEADER_CG_QUEST_INPUT_STRING" || name == "HEADER_CG_QUEST_INPUT_LONG_STRING") &&
      b.size() >= 2) {
    const auto end = std::find(b.begin() + 1, b.end(), uint8_t(0));
    return "quest input " + std::string(b.begin() + 1, end);
  }
  return {};
}

// "itemshop FILE": each line of FILE one item-mall packet in hexadecimal, as
// tests/net/item_shop_oracle.py writes them, sent as it stands except its first byte, which
// becomes this profile's item-mall header (the writer does not know it).
bool SendItemShop(ServerLink& link, const std::string& path) {
  std::ifstream in(path);
  if (!in) return link.Fail("itemshop cannot read " + path);
  const int header = link.profile.GcHeader("HEADER_GC_ITEMSHOP");
  if (header < 0) return link.Fail("the profile has no item-mall packet");
  std::string line;
  int sent = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<uint8_t> packet(line.size() / 2);
    if (line.size() % 2 != 0 || packet.empty() || !r6m::ParseHex(line, packet.data(), packet.size()))
      return link.Fail("itemshop: not a hexadecimal packet: " + line);
    packet[0] = uint8_t(header);
    if (!link.SendPacket(packet)) return false;
    ++sent;
  }
  Emit("itemshop sent " + std::to_string(sent));
  return true;
}

// Takes the character in, then reports its chat lines and follows the orders until the link ends.
void ServeCore(ServerLink& link, const r6test::Play& play, r6test::PlayState& state, Account& account,
               uint16_t warpPort, uint32_t vid, const std::string& event, const std::atomic<bool>& ending) {
  std::vector<PlayCharacter> list;
  int empire = 0;
  {
    std::lock_guard<std::mutex> lock(account.mutex);
    list = account.characters;
    empire = account.empire;
  }
  if (!r6test::ServeGameLoginOpen(link, play, kLoginKey, list, empire, state)) return EmitFailures(link);
  Emit("selection " + std::to_string(list.size()));
  std::string name;
  bool selecting = true;
  r6test::FightState fight;
  r6test::ItemPlay items;
  while (!ending.load()) {
    if (selecting) {
      if (!ServeSelection(link, play, vid, account, name, state, ending)) break;
      selecting = false;
      Emit(event + " " + name);
      if (!account.unplaced && !PlaceAlone(link, vid)) break;
    }
    for (const std::string& swung : r6test::DueArrivals(link, fight)) Emit(swung);
    std::string order, fought;
    if (account.TakeOrder(order)) {
      if (order == "close") break;
      if (r6test::FightOrder(link, vid, order, fight, fought)) {
        if (!fought.empty()) Emit(fought);
      } else if (r6test::WorldOrder(link, vid, order, fought)) {
        if (!fought.empty()) Emit(fought);
      } else if (r6test::BlowOrder(link, order, fought)) {
        if (!fought.empty()) Emit(fought);
      } else if (r6test::CharacterOrder(link, order, fought)) {
        if (!fought.empty()) Emit(fought);
      } else if (r6test::ItemOrder(link, items, order, fought)) {
        if (!fought.empty()) Emit(fought);
      } else if (r6test::CubeOrder(link, order, fought)) {
        if (!fought.empty()) Emit(fought);
      } else if (r6test::GuildOrder(link, vid, order, fought)) {
        if (!fought.empty()) Emit(fought);
      } else if (order.rfind("place ", 0) == 0) {
        Place(link, vid, order);
      } else if (order.rfind("command ", 0) == 0) {
        SendCommand(link, order.substr(8));
      } else if (order.rfind("script ", 0) == 0) {
        SendScript(link, order.substr(7));
      } else if (order.rfind("king ", 0) == 0) {
        SendKing(link, order.substr(5));
      } else if (order.rfind("calendar ", 0) == 0) {
        SendCalendar(link, order.substr(9));
      } else if (order.rfind("itemshop ", 0) == 0) {
        SendItemShop(link, order.substr(9));
      } else if (order.rfind("say ", 0) == 0 || order.rfind("notice ", 0) == 0) {
        Say(link, order);
      } else if (order.rfind("whisper ", 0) == 0 || order.rfind("friend ", 0) == 0 ||
                 order.rfind("friend_details ", 0) == 0) {
        Social(link, order);
      } else if (order == "warp") {
        link.Send("HEADER_GC_WARP", {{"lAddr", int64_t(r6test::Loopback())}, {"wPort", int(warpPort)}});
      }
      continue;
    }
    std::string packetName;
    std::vector<uint8_t> packet;
    const int got = link.PollClientPacket(packetName, packet, 10);
    if (got < 0) break;
    if (got == 0) continue;
    if (const std::string play = r6test::PlayEvent(link.profile, packetName, packet); !play.empty()) {
      Emit(play);
      continue;
    }
    const std::string seen = r6test::WorldEvent(link.profile, packetName, packet);
    if (!seen.empty()) {
      Emit(seen);
      continue;
    }
    const std::string used = r6test::BlowEvent(link.profile, packetName, packet);
    if (!used.empty()) {
      Emit(used);
      continue;
    }
    const std::string moved = r6test::ItemEvent(link, items, packetName, packet);
    if (!moved.empty()) {
      Emit(moved);
      continue;
    }
    if (const std::string crafted = r6test::CubeEvent(link, packetName, packet); !crafted.empty()) {
      Emit(crafted);
      continue;
    }
    if (const std::string asked = r6test::GuildEvent(link.profile, packetName, packet); !asked.empty()) {
      Emit(asked);
      continue;
    }
    const std::string searched = r6test::ShopSearchEvent(link, packetName, packet);
    if (!searched.empty()) {
      Emit(searched);
      continue;
    }
    if (const std::string king = KingEvent(packetName, packet); !king.empty()) {
      Emit(king);
      continue;
    }
    if (const std::string quest = QuestEvent(packetName, packet); !quest.empty()) {
      Emit(quest);
      continue;
    }
    if (packetName != "HEADER_CG_CHAT" || packet.size() < 5) continue;
    const std::string text(packet.begin() + 4, packet.end() - 1);
    Emit("chat " + text);
    if (const std::string answered = r6test::ItemChat(link, items, text); !answered.empty()) {
      Emit(answered);
    }
    if (text == "/quit") {
      AnswerQuit(link, account, ending);
      break;
    }
    if (text == "/logout") {
      Emit("logout");
      break;
    }
    if (text == "/phase_select") {
      Emit("phase_select");
      if (!r6test::SendPhase(link, play, link.profile.Const("PHASE_SELECT"), state)) break;
      selecting = true;
    }
  }
  EmitFailures(link);
  link.Close();
  Emit("closed");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [PASSWORD] [--empire N] [--delete-code DIGITS] [--characters N] [--sockets N]\n",
                 argv[0]);
    return 2;
  }
  Account account;
  std::string password;
  bool down = false;
  int sockets = 6;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--empire" && i + 1 < argc) {
      account.empire = std::atoi(argv[++i]);
    } else if (arg == "--delete-code" && i + 1 < argc) {
      account.deleteCode = argv[++i];
    } else if (arg == "--unplaced") {
      account.unplaced = true;
    } else if (arg == "--down") {
      down = true;
    } else if (arg == "--sockets" && i + 1 < argc) {
      sockets = std::clamp(std::atoi(argv[++i]), 1, 8);
    } else if (arg == "--characters" && i + 1 < argc) {
      const size_t n = size_t(std::clamp(std::atoi(argv[++i]), 0, 2));
      account.characters.resize(std::min(account.characters.size(), n));
    } else if (password.empty() && arg.rfind("--", 0) != 0) {
      password = arg;
    } else {
      std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  r6test::ProfileOptions options;
  options.legacyTea = 1;
  options.seed = 23;
  options.trade.socketSlots = sockets;
  // Room for the leadership skill (121), which the party's roles need.
  options.world.skillSlots = 255;
  const r6test::GeneratedProfile profile(options);
  std::error_code made;
  std::filesystem::create_directories(argv[1], made);
  if (!profile.WriteTo(argv[1])) {
    std::fprintf(stderr, "cannot write the profile into %s\n", argv[1]);
    return 1;
  }
  const int stateChecker = profile.CgHeader("HEADER_CG_STATE_CHECKER");
  if (stateChecker == 'V') {
    std::fprintf(stderr, "the state query's header is the proof hello's first byte\n");
    return 1;
  }
  const r6test::ServerIdentity identity = r6test::ServerIdentity::FromSeed(7);
  r6test::Play play;
  play.identity = &identity;

  std::atomic<bool> ending{false};
  r6test::ScriptServer auth(profile, [&](ServerLink& link) { ServeAuth(link, play, password, account, ending); },
                            kConnections, kAcceptWaitMs, !down);
  r6test::ParallelServer warp(profile, [&](ServerLink& link, int first) {
    r6test::PlayState state;
    if (Opened(link, play, first, stateChecker, state)) {
      ServeCore(link, play, state, account, 0, 600, "rejoined", ending);
    } else {
      EmitFailures(link);
    }
  });
  uint16_t ports[kChannels] = {};
  std::atomic<uint16_t> warpPort{warp.port()};
  std::vector<std::unique_ptr<r6test::ParallelServer>> channels;
  for (int i = 0; i < kChannels; ++i) {
    channels.push_back(std::make_unique<r6test::ParallelServer>(profile, [&](ServerLink& link, int first) {
      r6test::PlayState state;
      if (Opened(link, play, first, stateChecker, state)) {
        ServeCore(link, play, state, account, warpPort.load(), 500, "in game", ending);
      } else if (link.ok()) {
        AnswerChannelStates(link, ports, account);
      } else {
        EmitFailures(link);
      }
    }));
    ports[i] = channels.back()->port();
  }

  r6test::MarkServe marks;
  marks.play = play;
  std::vector<int> cells;
  for (int guild = 1; guild <= kMarks; ++guild) {
    marks.index.push_back({uint16_t(guild), uint16_t(guild - 1)});
    cells.push_back(guild - 1);
  }
  marks.images[0] = r6test::MarkImageWith(cells, 0);
  marks.takeUploads = true;
  const auto markLog = std::make_shared<r6test::MarkServerLog>();
  const auto download = r6test::MarkDownloadScript(marks, markLog);
  r6test::ScriptServer markServer(
      profile,
      [&](ServerLink& link) {
        const size_t uploads = markLog->Uploads().size();
        download(link);
        EmitFailures(link);
        const std::vector<std::vector<uint8_t>> all = markLog->Uploads();
        if (all.size() > uploads) {
          Emit("mark uploaded " + r6m::HexText(all.back().data() + 1, all.back().size() - 1));
        } else if (link.ok()) {
          Emit("marks sent");
        }
      },
      kConnections, kAcceptWaitMs);

  Emit("auth_port " + std::to_string(auth.port()));
  Emit("game_port " + std::to_string(ports[0]));
  for (int i = 1; i < kChannels; ++i) Emit("channel_port_" + std::to_string(i + 1) + " " + std::to_string(ports[i]));
  Emit("warp_port " + std::to_string(warp.port()));
  Emit("mark_port " + std::to_string(markServer.port()));
  Emit("marks " + std::to_string(kMarks));
  Emit("server_proof_key_1 " + r6m::HexText(identity.verifyKey.data(), identity.verifyKey.size()));
  Emit("client_proof_key " + r6m::HexText(identity.clientValue.data(), identity.clientValue.size()));
  Emit("ready");

  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "end") break;
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::lock_guard<std::mutex> lock(account.mutex);
    if (command == "up") {
      if (down && !auth.Open()) {
        Emit("failure the authentication port cannot take connections");
        continue;
      }
      down = false;
    } else if (command == "refuse") {
      words >> account.refusal;
    } else if (command == "hold") {
      account.hold = true;
    } else if (command == "release") {
      account.hold = false;
    } else if (command == "delete_reason") {
      words >> account.deleteReason >> account.deleteWait;
    } else if (command == "channel_states") {
      for (int& state : account.states) words >> state;
    } else {
      account.orders.push_back(line);
      continue;
    }
    // Settings take effect from here on; a caller waits for this before it relies on them.
    Emit("set " + command);
  }
  ending = true;
  // The servers end their scripts as they are destroyed.
  return 0;
}
