/*
 * Turns a byte string into a generated profile and a series of calls on a World built over it, and
 * traps as soon as an invariant breaks. The first three bytes choose the profile, which is cached
 * across inputs; the rest is read as operations under a clock that does not run backward. The
 * functions that build inputs write the same byte layout that RunWorldInput reads, so both sides
 * have to change together.
 */
#include "tests/net/fuzz/world_fuzz.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "net/profile.h"
#include "tests/net/support/profile_gen.h"

namespace r6fuzz {
namespace {

void WorldCheck(bool ok) {
  if (!ok) __builtin_trap();
}

// Two header shuffles; the unit tests run others.
const uint32_t kSeeds[] = {7, 11};
// Long enough for a whole offline shop of 80 goods.
constexpr size_t kLongestPayload = 16384;

// Layout bytes that choose the same profile share one number.
int Canonical(uint8_t layout) {
  // Attack speed value 3 selects the same layout as value 0 in WorldFuzzOptions, so 12 folds to 0.
  if (((layout >> 2) & 3) == 3) layout &= uint8_t(~12);
  // Absent shining overrides unnamed shining, so bit 16 has no effect once bit 128 is set: 144
  // folds to 128.
  if (layout & 128) layout &= uint8_t(~16);
  return layout;
}

// The same folding for the trade byte: value 3 of the item name bits and of the slot bits repeats
// value 0, so 27 becomes 0.
int CanonicalTrade(uint8_t trade) {
  if ((trade & 3) == 3) trade &= uint8_t(~3);
  if (((trade >> 3) & 3) == 3) trade &= uint8_t(~24);
  return trade;
}

}  // namespace

r6test::ProfileOptions WorldFuzzOptions(uint8_t seed, uint8_t layout, uint8_t trade) {
  using Layout = r6test::WorldLayoutOptions;
  r6test::ProfileOptions options;
  options.seed = kSeeds[seed % 2];
  options.lengthBytes = (layout & 1) ? 4 : 2;
  options.pointWidth = (layout & 2) ? 8 : 4;
  // The fourth entry repeats the first so that each value of the two-bit index stays inside the
  // array.
  const Layout::AttackSpeed speeds[] = {Layout::AttackSpeed::OneByteAfter, Layout::AttackSpeed::TwoBytesAfter,
                                        Layout::AttackSpeed::Absent, Layout::AttackSpeed::OneByteAfter};
  options.world.attackSpeed = speeds[(layout >> 2) & 3];
  if (layout & 16) options.world.shining = Layout::Shining::Unnamed;
  // Tested after bit 16 so that absent wins when both bits are set; Canonical depends on this
  // order.
  if (layout & 128) options.world.shining = Layout::Shining::Absent;
  options.world.npcNames = !(layout & 32);
  if (layout & 64) {
    options.world.conquerorLevel = options.world.pkMode = false;
    options.world.mountVnum = options.world.language = false;
  }
  using ItemName = r6test::TradeLayoutOptions::ItemName;
  r6test::TradeLayoutOptions& t = options.trade;
  const ItemName names[] = {ItemName::Named, ItemName::At119, ItemName::At106, ItemName::Named};
  t.itemName = names[trade & 3];
  t.highlight = !(trade & 4);
  const int slots[] = {7, 0, 20, 7};
  t.attributeSlots = slots[(trade >> 3) & 3];
  if (trade & 32) {
    t.merchantPriceWidth = t.offlinePriceWidth = 4;
    t.exchangeArgGap = 4;
    t.guildJobGap = 1;
    t.offlineStatusAfterAttr = false;
  }
  t.shopItemBuy = !(trade & 64);
  t.itemCountWidth = (trade & 128) ? 2 : 4;
  return options;
}

namespace {

// A generated profile as the library reads it, with the header of every world packet name.
struct Generated {
  r6net::Profile profile;
  std::vector<int> headers;  // by index into the world packet names; -1 when absent
  explicit Generated(const r6test::ProfileOptions& options) {
    r6test::GeneratedProfile gen(options);
    std::string error;
    // A generated profile that the library cannot parse traps here, before any operation runs.
    WorldCheck(profile.Parse(gen.Text(), error));
    for (const auto& name : r6test::GeneratedProfile::WorldPacketNames()) headers.push_back(gen.GcHeader(name));
  }
};

// Generating a profile costs far more than running an input, so the profiles made are kept,
// up to a bound: two shuffles of 144 layouts of 144 trade layouts would not fit in memory.
const Generated& ProfileFor(uint8_t seed, uint8_t layout, uint8_t trade) {
  static std::map<int, std::unique_ptr<Generated>> cache;
  // The shuffle bit sits above the two folded bytes, so inputs that differ only in redundant bits
  // share an entry: seed 3, layout 12 and trade 27 give 0x10000.
  const int key = (seed % 2) << 16 | Canonical(layout) << 8 | CanonicalTrade(trade);
  auto it = cache.find(key);
  if (it != cache.end()) return *it->second;
  // Clearing comes before the insertion, so the reference returned below is to a live entry. It
  // stays valid until a later miss finds the cache full again.
  if (cache.size() >= 256) cache.clear();  // nothing refers to a profile between two inputs
  return *cache.emplace(key, std::make_unique<Generated>(WorldFuzzOptions(seed, layout, trade))).first->second;
}

bool Finite(const r6net::Entity& e) {
  for (float v : e.position)
    if (!std::isfinite(v)) return false;
  for (float v : {e.moveStart[0], e.moveStart[1], e.moveTarget[0], e.moveTarget[1]})
    if (!std::isfinite(v)) return false;
  return true;
}

// Reads past the end give 0 and leave `at` where it is, so a truncated operation still runs, with
// zeros for its missing operands.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool more() const { return at < size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  uint16_t Word() {
    // The low byte is read in its own statement because the order of two Byte() calls inside one
    // expression is not fixed. Bytes 0x34, 0x12 give 0x1234.
    const uint8_t low = Byte();
    return uint16_t(low | Byte() << 8);
  }
};

}  // namespace

std::string WorldInvariantFailure(const r6net::World& w) {
  using W = r6net::World;
  const struct {
    const char* name;
    size_t size, cap;
  } queues[] = {{"damages", w.damages.size(), W::kDamageCap},
                {"shoves", w.shoves.size(), W::kShoveCap},
                {"orders", w.orders.size(), W::kOrderCap},
                {"specialEffects", w.specialEffects.size(), W::kEffectCap},
                {"flies", w.flies.size(), W::kFlyCap},
                {"catchKingEvents", w.catchKingEvents.size(), W::kCatchKingCap},
                {"fishingEvents", w.fishingEvents.size(), W::kFishingCap},
                {"digEvents", w.digEvents.size(), W::kDigCap},
                {"pointEvents", w.pointEvents.size(), W::kPointEventCap},
                {"scriptMessages", w.scriptMessages.size(), W::kScriptMessageCap},
                {"pendingUpdates", w.pendingUpdates.size(), W::kPendingUpdateCap},
                {"soulRefineEvents", w.soulRefineEvents.size(), W::kSoulRefineCap},
                {"sashEvents", w.sashEvents.size(), W::kSashCap},
                {"cubeEvents", w.cubeEvents.size(), W::kCubeCap},
                {"chatLines", w.chatLines.size(), W::kChatLineCap},
                {"commandLines", w.commandLines.size(), W::kCommandLineCap},
                {"whispers", w.whispers.size(), W::kWhisperCap},
                {"refineOffer.materials", w.refineOffer.materials.size(), W::kRefineMaterialCap},
                {"pendingRefineOffer.materials", w.pendingRefineOffer.materials.size(), W::kRefineMaterialCap}};
  for (const auto& q : queues)
    if (q.size > q.cap) return std::string(q.name) + " holds " + std::to_string(q.size);
  for (const auto& [vid, e] : w.entities)
    if (!Finite(e)) return "entity " + std::to_string(vid) + " has a non-finite position";
  for (const auto& [vid, item] : w.groundItems)
    if (item.count < 1) return "ground item " + std::to_string(vid) + " counts " + std::to_string(item.count);
  // RunWorldInput asks between calls on the world, so a flag still set here means that a call
  // returned in the middle of a replay.
  if (w.replaying) return "still replaying";
  return {};
}

std::vector<uint8_t> WorldInputHeader(uint8_t seed, uint8_t layout, uint8_t trade) { return {seed, layout, trade}; }

void AppendNamedPacket(std::vector<uint8_t>& input, const std::string& name, const std::vector<uint8_t>& packet,
                       uint8_t clockStep) {
  const auto& names = r6test::GeneratedProfile::WorldPacketNames();
  size_t index = 0;
  while (index < names.size() && names[index] != name) ++index;
  // The packet's first byte is its header, which RunWorldInput derives from the name index
  // instead. A five-byte packet is therefore written with length 4, low byte first.
  const size_t payload = packet.empty() ? 0 : packet.size() - 1;
  input.push_back(0);
  input.push_back(clockStep);
  input.push_back(uint8_t(index));
  input.push_back(uint8_t(payload));
  input.push_back(uint8_t(payload >> 8));
  if (payload) input.insert(input.end(), packet.begin() + 1, packet.end());
}

void RunWorldInput(const uint8_t* data, size_t size) {
  if (size < 3) return;
  const Generated& generated = ProfileFor(data[0], data[1], data[2]);
  const auto& names = r6test::GeneratedProfile::WorldPacketNames();
  r6net::World world(generated.profile);
  // Eight distinct speeds, from 200 for race 0 to 305 for race 7.
  for (int race = 0; race < 8; ++race) world.runSpeeds[size_t(race)] = 200.0f + 15.0f * float(race);
  int64_t now = 1000;
  Reader in{data, size, 3};
  r6net::Packet packet;
  while (in.more()) {
    const uint8_t op = in.Byte() % 8;
    // Each operation carries a clock step, used or not; a step of 0 repeats the same moment.
    now += in.Byte();
    if (op <= 4) {
      int header = 0;
      if (op == 4) {
        header = in.Byte();
      } else {
        // A packet absent from the profile is stored as -1 and is sent with header 0.
        header = std::max(generated.headers[in.Byte() % names.size()], 0);
      }
      // The length may ask for more than the input still holds; the copy below then stops at the
      // end, and the packet is shorter than announced.
      const size_t length = in.Word() % kLongestPayload;
      packet.header = uint8_t(header);
      packet.bytes.assign(1, uint8_t(header));
      for (size_t i = 0; i < length && in.more(); ++i) packet.bytes.push_back(in.Byte());
      packet.bytes.shrink_to_fit();  // a read past the end is a read outside the allocation
      world.Handle(packet, now);
    } else if (op == 5) {
      world.Update(now);
    } else if (op == 6) {
      const uint8_t how = in.Byte();
      const uint32_t vid = in.Byte() % 8;
      // One byte is both selector and argument: 30 holds orders for 480 ms, 2 repositions to (200,
      // -100).
      switch (how % 3) {
        case 0: world.HoldOrders(vid, now + int64_t(how) * 16); break;
        // Read as signed, so the shift can go either way: 253 selects this case and gives (-3, 3).
        case 1: world.Accumulate(vid, float(int8_t(how)), -float(int8_t(how))); break;
        default: world.Reposition(vid, float(how) * 100.0f, -float(how) * 50.0f);
      }
    } else {
      world.Reset();
    }
    WorldCheck(WorldInvariantFailure(world).empty());
  }
  // A last jump of 100 seconds brings due what waits on a time within that span, before the final
  // check.
  world.Update(now + 100000);
  WorldCheck(WorldInvariantFailure(world).empty());
}

}  // namespace r6fuzz
