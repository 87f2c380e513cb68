// The world state on a recorded stream of 1,000,000 server packets weighted like a busy map
// (moves and position syncs about half; adds, updates, infos and deletes keeping about 500
// entities in view; damage, targets, point changes, affects, quest info, time and effects),
// with an advancing clock and one Update per 16 ms of stream time. On the same stream: the
// framing alone, framing plus Handle, and Handle on framed packets; and one Update with 500
// moving entities. A second stream of 1,000,000 packets gives 45% of its share to items,
// chat, whispers, party, shop and guild packets (item sets and updates with full details,
// chat lines, whispers, party updates, shop updates, guild member lists); and one item mall
// catalogue of 20,000 offers is applied whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "net/framing.h"
#include "net/profile.h"
#include "net/world.h"
#include "tests/net/support/profile_gen.h"
#include "tests/net/support/world_samples.h"

namespace {

constexpr size_t kPackets = 1000000;
constexpr int kInView = 500;
constexpr int64_t kFrameMs = 16;

// A stream in two forms: `packets` with `times` at the same index, and `bytes`, the same packets
// back to back in the same order. The stream is built from the layouts in `gen` and read with
// `profile`, which `Record` parses from the text of `gen`, so that the two agree.
struct Recorded {
  r6test::GeneratedProfile gen{Options()};
  r6net::Profile profile;
  std::vector<r6net::Packet> packets;
  std::vector<int64_t> times;  // stream time of each packet
  std::vector<uint8_t> bytes;  // the packets as they arrive on the wire

  static r6test::ProfileOptions Options() {
    r6test::ProfileOptions options;
    options.seed = 7;
    return options;
  }
};

// Plays the server and appends what it sends to a `Recorded`. `Write` puts the world in place and
// then picks packets by weighted draws; `Emit` is the one way into the stream. The draws come from
// a single generator with a fixed seed, so adding, removing or reordering one changes the packets
// after it and makes timings incomparable with earlier runs.
class StreamWriter {
 public:
  explicit StreamWriter(Recorded& r) : r_(r), rng_(20240614) {}

  // `tradeShare` of every 100 packets are item, chat, whisper, party, shop and guild packets.
  void Write(uint32_t tradeShare = 0) {
    const auto& g = r_.gen;
    funcMove_ = g.Const("FUNC_MOVE");
    funcAttack_ = g.Const("FUNC_ATTACK");
    funcWait_ = g.Const("FUNC_WAIT");
    Emit("HEADER_GC_MAIN_CHARACTER", {{"dwVID", 1}});
    Appear(1, 6);
    while (int(inView_.size()) < kInView) Appear(nextVid_++, rng_() % 3 == 0 ? 6 : 0);
    // Comes after the entities, because `StartTrade` picks vids with `Any`, which needs a
    // non-empty view.
    if (tradeShare) StartTrade();
    // About two packets per ms of stream time.
    while (r_.packets.size() < kPackets) {
      // Adds 0 or 1 ms, so times never go backwards and several packets can share one. The
      // 1,000,000 packets span a little under 500,000 ms, about 30,000 frames of 16 ms.
      now_ += rng_() % 2;
      // With a share of 0 the test draws nothing, so the plain stream does not depend on the trade
      // code. With 45, the draws 0 to 44 go to `Trade`.
      if (tradeShare && rng_() % 100 < tradeShare) {
        Trade();
        continue;
      }
      // The bounds are cumulative parts of 1000, so a branch's weight is its bound minus the one
      // before: moves take 420, syncs 500 - 420 = 80, damage 670 - 550 = 120. They must stay in
      // rising order, and widening one branch takes its share from the next.
      const uint32_t roll = rng_() % 1000;
      const uint32_t vid = Any();
      if (roll < 420) {
        Move(vid);
      } else if (roll < 500) {
        Fields entries;
        std::vector<uint8_t> tail;
        for (uint32_t i = 0, n = 1 + rng_() % 4; i < n; ++i) {
          auto e = r_.gen.Record("TPacketGCSyncPositionElement",
                                 {{"dwVID", Any()}, {"lX", Coord()}, {"lY", Coord()}});
          tail.insert(tail.end(), e.begin(), e.end());
        }
        Emit("HEADER_GC_SYNC_POSITION", {}, tail);
      } else if (roll < 510) {  // one leaves, another arrives
        // Starts at 1 because the main character, vid 1, sits at index 0 and must never be
        // deleted. With 500 in view, `at` runs from 1 to 499.
        const size_t at = 1 + rng_() % (inView_.size() - 1);
        Emit("HEADER_GC_CHARACTER_DEL", {{"dwVID", inView_[at]}});
        // The last vid fills the gap, which avoids shifting the list; order does not matter, as
        // vids are picked at random.
        inView_[at] = inView_.back();
        inView_.pop_back();
        // The arrival takes a vid not used before and brings the view back to 500. This branch
        // writes four packets: the delete and the three of `Appear`.
        Appear(nextVid_++, rng_() % 3 == 0 ? 6 : 0);
      } else if (roll < 550) {
        Emit("HEADER_GC_CHARACTER_UPDATE", {{"dwVID", vid}, {"bMovingSpeed", 100 + int(rng_() % 50)},
                                            {"dwGuildID", int(rng_() % 20)}, {"bStateFlag", 8}});
      } else if (roll < 670) {
        Emit("HEADER_GC_DAMAGE_INFO", {{"dwVID", vid}, {"damage", int(rng_() % 5000)}, {"flag", 1}});
      } else if (roll < 690) {
        Emit("HEADER_GC_TARGET", {{"dwVID", vid}, {"bHPPercent", int(rng_() % 101)}});
      } else if (roll < 800) {
        Emit("HEADER_GC_PLAYER_POINT_CHANGE", {{"dwVID", rng_() % 4 ? 1u : vid}, {"Type", int(rng_() % 120)},
                                               {"amount", int(rng_() % 100)}, {"value", int(rng_() % 100000)}});
      } else if (roll < 820) {
        // Types 200 to 229 and points 0 to 7 allow 30 * 8 = 240 pairs. The remove branch draws
        // from the same ranges, so some removals can meet an affect that was added.
        Emit("HEADER_GC_AFFECT_ADD",
             {{"elem", r_.gen.Record("TPacketAffectElement", {{"dwType", int(200 + rng_() % 30)},
                                                              {"bPointIdxApplyOn", int(rng_() % 8)},
                                                              {"lApplyValue", 10}, {"lDuration", 60}})}});
      } else if (roll < 830) {
        Emit("HEADER_GC_AFFECT_REMOVE", {{"dwType", int(200 + rng_() % 30)}, {"bApplyOn", int(rng_() % 8)}});
      } else if (roll < 850) {
        // A 31-byte zero-padded title followed by 4 bytes of which only the lowest varies. The
        // copy takes the 15 characters without a terminator; the zero fill supplies it.
        std::vector<uint8_t> tail(31 + 4, 0);
        std::memcpy(tail.data(), "Hunt the wolves", 15);
        tail[31] = uint8_t(rng_());
        Emit("HEADER_GC_QUEST_INFO", {{"index", int(rng_() % 40)}, {"flag", 0x02 | 0x08}}, tail);
      } else if (roll < 855) {
        Emit("HEADER_GC_TIME", {{"time", uint32_t(1700000000 + now_ / 1000)}});
      } else if (roll < 895) {
        Emit("HEADER_GC_SPECIAL_EFFECT", {{"type", int(rng_() % 40)}, {"vid", vid}});
      } else if (roll < 925) {
        Emit("HEADER_GC_CREATE_FLY", {{"bType", 1}, {"dwStartVID", vid}, {"dwEndVID", Any()}});
      } else if (roll < 945) {
        Emit("HEADER_GC_FLY_TARGETING",
             {{"dwShooterVID", vid}, {"dwTargetVID", Any()}, {"lX", Coord()}, {"lY", Coord()}});
      } else if (roll < 965) {
        Emit("HEADER_GC_CHAR_ADDITIONAL_INFO", {{"dwVID", vid}, {"name", "Wanderer"}, {"dwLevel", int(rng_() % 99)}});
      } else if (roll < 975) {
        Emit("HEADER_GC_OWNERSHIP", {{"dwOwnerVID", Any()}, {"dwVictimVID", vid}});
      } else if (roll < 985) {
        Emit("HEADER_GC_PVP", {{"dwVIDSrc", 1}, {"dwVIDDst", vid}, {"bMode", int(rng_() % 4)}});
      } else {
        Emit("HEADER_GC_FISHING", {{"subheader", 1}, {"info", 5}, {"dir", 3}});
      }
    }
  }

 private:
  using Fields = r6test::Fields;

  // A party of four, an open merchant shop and a guild, for the updates that follow.
  void StartTrade() {
    const auto& g = r_.gen;
    for (uint32_t pid = 1; pid <= 4; ++pid) {
      Emit("HEADER_GC_PARTY_ADD", {{"pid", pid}, {"name", "Member" + std::to_string(pid)}});
      Emit("HEADER_GC_PARTY_LINK", {{"pid", pid}, {"vid", Any()}});
    }
    // A vid in 4 bytes, then 40 goods records one after another. The shop updates in `Trade` name
    // slots 0 to 39, which this opening fills.
    std::vector<uint8_t> goods = Le32(Any());
    for (int i = 0; i < 40; ++i) Append(goods, Goods());
    Emit("HEADER_GC_SHOP", {{"subheader", 0}}, goods);
    Emit("HEADER_GC_GUILD", {{"subheader", g.Const("GUILD_SUBHEADER_GC_INFO")}},
         g.Record("TPacketGCGuildInfo", {{"guild_id", 10}, {"name", "Wolves"}, {"member_count", 40}}));
  }

  std::vector<uint8_t> Goods() {
    return r_.gen.Record("TShopItemData", {{"vnum", int(10 + rng_() % 30000)}, {"price", int64_t(rng_() % 100000)},
                                           {"count", int(1 + rng_() % 200)}});
  }

  static std::vector<uint8_t> Le32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  }

  static void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
  }

  // The large fields shared by item sets and updates; the widths come from the item set layout in
  // both cases. Both attribute fields get the same random bytes, and about three in four names are
  // empty.
  Fields ItemDetails() {
    std::vector<uint8_t> sockets(size_t(r_.gen.FieldWidth("TPacketGCItemSet", "alSockets")));
    for (auto& b : sockets) b = uint8_t(rng_());
    std::vector<uint8_t> attrs(size_t(r_.gen.FieldWidth("TPacketGCItemSet", "aAttr")));
    for (auto& b : attrs) b = uint8_t(rng_());
    return {{"alSockets", sockets}, {"aAttr", attrs}, {"randomAttr", attrs}, {"bind", int(rng_() % 2)},
            {"name", rng_() % 4 ? "" : "Blade of the north"}};
  }

  // Emits one packet of the second group. The bounds are cumulative percent: 20 item sets, 12 item
  // updates, 30 chat lines, 10 whispers, 14 party updates, 10 shop updates and 4 guild lists.
  // `StartTrade` has to run first, so that the party, shop and guild packets refer to something
  // already announced.
  void Trade() {
    const auto& g = r_.gen;
    const uint32_t roll = rng_() % 100;
    // Sets and updates share cells 0 to 179, so updates can land on a cell set before, and at most
    // 180 cells are in play. The other branches ignore the value, but it is drawn for them too.
    const int cell = int(rng_() % 180);
    if (roll < 20) {
      Fields fields = {{"Cell", r6test::ItemPosBytes(g, 1, cell)}, {"vnum", int(rng_() % 4 ? 10 + rng_() % 30000 : 0)},
                       {"count", int(1 + rng_() % 200)}, {"flags", int(rng_() % 16)}, {"highlight", int(rng_() % 2)}};
      for (auto& f : ItemDetails()) fields.push_back(f);
      Emit("HEADER_GC_ITEM_SET", fields);
    } else if (roll < 32) {
      Fields fields = {{"Cell", r6test::ItemPosBytes(g, 1, cell)}, {"count", int(1 + rng_() % 200)}};
      for (auto& f : ItemDetails()) fields.push_back(f);
      Emit("HEADER_GC_ITEM_UPDATE", fields);
    } else if (roll < 62) {
      static const char* const kLines[] = {"Anyone for the dungeon at nine?", "selling swords, cheap",
                                           "thanks for the party", "where is the blacksmith"};
      std::string line = kLines[rng_() % 4];
      std::vector<uint8_t> text(line.begin(), line.end());
      text.push_back(0);
      Emit("HEADER_GC_CHAT", {{"type", int(rng_() % 4)}, {"dwVID", Any()}}, text);
    } else if (roll < 72) {
      std::vector<uint8_t> text = {'s', 'e', 'e', ' ', 'y', 'o', 'u', ' ', 's', 'o', 'o', 'n', 0};
      Emit("HEADER_GC_WHISPER", {{"bType", 0}, {"szNameFrom", "Friend" + std::to_string(rng_() % 20)}}, text);
    } else if (roll < 86) {
      std::vector<uint8_t> affects(14);
      for (auto& b : affects) b = uint8_t(rng_());
      Emit("HEADER_GC_PARTY_UPDATE", {{"pid", int(1 + rng_() % 4)}, {"state", int(rng_() % 3)},
                                      {"percent_hp", int(rng_() % 101)}, {"affects", affects}});
    } else if (roll < 96) {
      std::vector<uint8_t> update = {uint8_t(rng_() % 40)};
      Append(update, Goods());
      Emit("HEADER_GC_SHOP", {{"subheader", 2}}, update);
    } else {
      const size_t name = size_t(g.Const("CHARACTER_NAME_MAX_LEN") + 1);
      std::vector<uint8_t> members;
      // Each entry is a fixed record followed by a zero-filled name of fixed width, terminator
      // included. The pids come from 1000 to 1039, so repeated lists name at most 40 different
      // members.
      for (int i = 0; i < 8; ++i) {
        Append(members, g.Record("TPacketGCGuildSubMember",
                                 {{"pid", int(1000 + rng_() % 40)}, {"byGrade", int(rng_() % 5)},
                                  {"byJob", int(rng_() % 4)}, {"byLevel", int(1 + rng_() % 99)},
                                  {"dwOffer", int(rng_() % 100000)}, {"byNameFlag", 1}}));
        std::vector<uint8_t> text(name, 0);
        const std::string member = "Member" + std::to_string(i);
        std::copy(member.begin(), member.end(), text.begin());
        Append(members, text);
      }
      Emit("HEADER_GC_GUILD", {{"subheader", g.Const("GUILD_SUBHEADER_GC_LIST")}}, members);
    }
  }

  int Coord() { return int(10000 + rng_() % 20000); }
  // Needs a non-empty view, as a remainder by 0 is undefined. It can return the main character,
  // and two calls for one packet can give the same vid.
  uint32_t Any() { return inView_[rng_() % inView_.size()]; }

  // Appends one packet to all three containers at the current stream time, which keeps the indices
  // of `packets` and `times` equal and `bytes` in the same order. A packet's first byte is its
  // header.
  void Emit(const std::string& name, const Fields& fields, const std::vector<uint8_t>& tail = {}) {
    r6net::Packet packet;
    packet.bytes = r_.gen.Build(name, fields, tail);
    packet.header = packet.bytes[0];
    // Copied before the move below, which takes the content out of `packet`.
    r_.bytes.insert(r_.bytes.end(), packet.bytes.begin(), packet.bytes.end());
    r_.packets.push_back(std::move(packet));
    r_.times.push_back(now_);
  }

  // Announces an entity in three packets: the add first, then its name and level, then its state.
  // The vid joins the view only afterwards, so `Any` does not return one the stream has not
  // introduced.
  void Appear(uint32_t vid, int type) {
    Emit("HEADER_GC_CHARACTER_ADD", {{"dwVID", vid}, {"bType", type}, {"wRaceNum", int(rng_() % 8)},
                                     {"x", Coord()}, {"y", Coord()}, {"bMovingSpeed", 100}, {"angle", 0.0f}});
    Emit("HEADER_GC_CHAR_ADDITIONAL_INFO", {{"dwVID", vid}, {"name", "Wanderer"}, {"dwLevel", 10}});
    Emit("HEADER_GC_CHARACTER_UPDATE", {{"dwVID", vid}, {"bMovingSpeed", 100}, {"bStateFlag", 8}});
    inView_.push_back(vid);
  }

  // Of the draws 0 to 9, 0 to 6 give a move, 7 and 8 an attack, and 9 a wait. With step between
  // 100 and 799, the duration lies between 400 and 3196; the target is drawn separately and does
  // not depend on it.
  void Move(uint32_t vid) {
    const uint32_t kind = rng_() % 10;
    const int func = kind < 7 ? funcMove_ : kind < 9 ? funcAttack_ : funcWait_;
    const int step = 100 + int(rng_() % 700);
    Emit("HEADER_GC_CHARACTER_MOVE", {{"dwVID", vid}, {"bFunc", func}, {"bRot", int(rng_() % 72)},
                                      {"lX", Coord()}, {"lY", Coord()}, {"dwDuration", step * 4}});
  }

  Recorded& r_;
  std::mt19937 rng_;
  std::vector<uint32_t> inView_;
  uint32_t nextVid_ = 2;
  int64_t now_ = 0;
  int funcMove_ = 1, funcAttack_ = 3, funcWait_ = 0;
};

// Parses the profile from the generator's own text, then writes the stream. The object is never
// deleted: the two accessors below keep it for the rest of the process, so benchmarks can hold
// references to it.
const Recorded* Record(uint32_t tradeShare) {
  auto* r = new Recorded;
  std::string error;
  r->profile.Parse(r->gen.Text(), error);
  StreamWriter(*r).Write(tradeShare);
  return r;
}

const Recorded& Stream() {
  static const Recorded* recorded = Record(0);
  return *recorded;
}

// The second stream: 45 of every 100 packets from the item, chat, party, shop and guild branches.
const Recorded& MixedStream() {
  static const Recorded* recorded = Record(45);
  return *recorded;
}

// The streams use race numbers 0 to 7, and each gets its own speed here, from 280 to 350.
void SetRunSpeeds(r6net::World& world) {
  for (size_t race = 0; race < 8; ++race) world.runSpeeds[race] = 280.0f + 10.0f * float(race);
}

// Framing alone: the protocol benchmark's reference, here on the clear stream.
void BM_WorldStreamFraming(benchmark::State& state) {
  const Recorded& r = Stream();
  size_t packets = 0;
  for (auto _ : state) {
    // The recorded bytes are not consumed; only `head` advances, so setting it to 0 replays the
    // stream.
    size_t head = 0;
    r6net::Packet packet;
    r6net::LastPacket last;
    std::string error;
    packets = 0;
    while (r6net::TakePacket(r.profile, r.bytes, head, packet, last, error) == r6net::Frame::Packet) {
      benchmark::DoNotOptimize(packet.bytes.data());
      ++packets;
    }
  }
  if (packets != r.packets.size()) state.SkipWithError("lost packets");
  state.SetItemsProcessed(int64_t(state.iterations() * r.packets.size()));
}

// Frames and applies the stream in one pass. Each iteration builds and destroys its own world
// within the measured time, so no state carries over from the one before.
void FrameAndHandleStream(benchmark::State& state, const Recorded& r) {
  size_t packets = 0;
  for (auto _ : state) {
    r6net::World world(r.profile);
    SetRunSpeeds(world);
    size_t head = 0;
    r6net::Packet packet;
    r6net::LastPacket last;
    std::string error;
    int64_t nextFrame = 0;
    packets = 0;
    while (r6net::TakePacket(r.profile, r.bytes, head, packet, last, error) == r6net::Frame::Packet) {
      // The count doubles as the index into `times`, which works because framing returns the
      // packets in recorded order.
      const int64_t now = r.times[packets++];
      world.Handle(packet, now);
      // The first packet, at time 0, triggers an Update. As time moves by at most 1 ms per step,
      // the next ones fall at 16, 32 and so on.
      if (now >= nextFrame) {
        world.Update(now);
        nextFrame = now + kFrameMs;
      }
    }
    benchmark::DoNotOptimize(world.entities.size());
  }
  if (packets != r.packets.size()) state.SkipWithError("lost packets");
  state.SetItemsProcessed(int64_t(state.iterations() * r.packets.size()));
}

void BM_WorldStreamFramingAndHandle(benchmark::State& state) { FrameAndHandleStream(state, Stream()); }
void BM_WorldMixedStreamFramingAndHandle(benchmark::State& state) { FrameAndHandleStream(state, MixedStream()); }

// The same loop on packets already framed, so the gap to `FrameAndHandleStream` shows what framing
// costs. The sizes are taken inside the loop because the world ends with its iteration.
void HandleStream(benchmark::State& state, const Recorded& r) {
  size_t inView = 0, bag = 0, party = 0, guild = 0, chat = 0;
  for (auto _ : state) {
    r6net::World world(r.profile);
    SetRunSpeeds(world);
    int64_t nextFrame = 0;
    for (size_t i = 0; i < r.packets.size(); ++i) {
      const int64_t now = r.times[i];
      world.Handle(r.packets[i], now);
      if (now >= nextFrame) {
        world.Update(now);
        nextFrame = now + kFrameMs;
      }
    }
    inView = world.entities.size();
    bag = world.inventory.size();
    party = world.party.size();
    guild = world.guildMembers.size();
    chat = world.chatLines.size();
  }
  state.counters["in_view"] = double(inView);
  // What the item, party, guild and chat packets left, so a stream that stopped reaching
  // its branches shows.
  state.counters["bag"] = double(bag);
  state.counters["party"] = double(party);
  state.counters["guild"] = double(guild);
  state.counters["chat"] = double(chat);
  state.SetItemsProcessed(int64_t(state.iterations() * r.packets.size()));
}

void BM_WorldStreamHandle(benchmark::State& state) { HandleStream(state, Stream()); }
void BM_WorldMixedStreamHandle(benchmark::State& state) { HandleStream(state, MixedStream()); }

// One frame's Update with 500 entities on long moves (half of them running players).
void BM_WorldUpdate500Moving(benchmark::State& state) {
  const Recorded& r = Stream();
  r6net::World world(r.profile);
  SetRunSpeeds(world);
  const auto& g = r.gen;
  for (uint32_t vid = 2; vid < 2 + kInView; ++vid) {
    auto add = g.Build("HEADER_GC_CHARACTER_ADD", {{"dwVID", vid}, {"bType", vid % 2 ? 0 : 6}, {"x", int(vid) * 10},
                                                   {"bMovingSpeed", 100}, {"wRaceNum", int(vid % 8)}});
    world.Handle(r6net::Packet{add[0], add}, 0);
    // A target 100,000,000 units off with an equal duration: at 16 ms per Update it takes
    // 100,000,000 / 16 = 6,250,000 iterations to use that duration up. The check after the loop
    // catches entities that stopped sooner.
    auto move = g.Build("HEADER_GC_CHARACTER_MOVE", {{"dwVID", vid}, {"bFunc", g.Const("FUNC_MOVE")},
                                                     {"lX", int(vid) * 10 + 100000000}, {"lY", 5000},
                                                     {"dwDuration", 100000000}});
    world.Handle(r6net::Packet{move[0], move}, 0);
  }
  int64_t now = 0;
  for (auto _ : state) {
    now += kFrameMs;
    world.Update(now);
  }
  size_t moving = 0;
  for (const auto& [vid, e] : world.entities) moving += e.moving;
  state.counters["moving"] = double(moving);
  if (moving != kInView) state.SkipWithError("entities stopped");
}

// One item mall catalogue of 20,000 offers (10 categories of 8 subcategories of 250),
// replacing the one before it.
void BM_ItemShopCatalogue20000(benchmark::State& state) {
  // Only the generator and the profile are needed, but the first call builds the whole stream.
  const Recorded& r = Stream();
  std::mt19937 rng(7);
  std::vector<std::pair<int, std::vector<std::pair<int, std::vector<r6net::ItemShopItem>>>>> catalogue;
  uint32_t id = 1;
  for (int c = 0; c < 10; ++c) {
    catalogue.push_back({c, {}});
    for (int s = 0; s < 8; ++s) {
      std::vector<r6net::ItemShopItem> offers(250);
      for (auto& o : offers) {
        o.id = id++;
        o.vnum = rng() % 90000;
        o.price = rng() % 100000;
        o.popularity = rng();
        o.stock = -1;
      }
      catalogue.back().second.push_back({s, std::move(offers)});
    }
  }
  const std::vector<uint8_t> bytes = r6test::ItemShopCatalogueBytes(r.gen, 90000, 1, catalogue);
  const r6net::Packet packet{bytes[0], bytes};
  r6net::World world(r.profile);
  world.Handle(packet, 0);  // the first packet resolves the names
  // Each packet has to replace the catalogue it finds. If offers were added instead, the count
  // below would pass 10 * 8 * 250 = 20000 and the check would fail.
  for (auto _ : state) world.Handle(packet, 0);
  size_t offers = 0;
  for (const auto& [category, subs] : world.itemShopItems)
    for (const auto& [sub, items] : subs) offers += items.size();
  state.counters["offers"] = double(offers);
  state.counters["bytes"] = double(bytes.size());
  if (offers != 20000) state.SkipWithError("offers lost");
}

BENCHMARK(BM_WorldStreamFraming)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldStreamFramingAndHandle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldStreamHandle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldMixedStreamFramingAndHandle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldMixedStreamHandle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldUpdate500Moving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemShopCatalogue20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
