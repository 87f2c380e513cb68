// The once-per-frame hand-over of the client's state to the interface.
#include "net/client/network_client.h"

#include <algorithm>

#include "base/monotonic_clock.h"

namespace r6m {
namespace {

// Copies `from` into `to` element by element, so the elements' own strings and
// containers keep their storage.
template <class Map, class Item>
void Rebuild(const Map& from, std::vector<Item>& to) {
  to.resize(from.size());
  size_t i = 0;
  for (const auto& [key, item] : from) to[i++] = item;
}

struct Points {
  const r6net::Profile& profile;
  const std::vector<uint32_t>& values;

  // The point whose index the profile names; 0 when it names none inside the list.
  uint32_t At(int32_t index) const {
    return index >= 0 && size_t(index) < values.size() ? values[size_t(index)] : 0;
  }
  uint32_t Named(const char* name, int32_t fallback = -1) const { return At(profile.Const(name, fallback)); }
};

// A server that announces the own character without its extra record
// leaves it nameless; the name its main-character packet gave stands in.
void NameOwnEntity(ClientSnapshot& s) {
  const auto before = [](const r6net::Entity& e, uint32_t vid) { return e.vid < vid; };
  const auto own = std::lower_bound(s.entities.begin(), s.entities.end(), s.mainVid, before);
  if (own != s.entities.end() && own->vid == s.mainVid && own->name.empty()) {
    own->name = s.mainName;
  }
}

int64_t Wide(const std::vector<int64_t>& values, int32_t index) {
  return index >= 0 && size_t(index) < values.size() ? values[size_t(index)] : 0;
}

void Derive(const r6net::Profile& profile, const r6net::World& world, ClientSnapshot& s) {
  const Points p{profile, world.points};
  s.hasPoints = !world.points.empty();
  s.level = int32_t(p.Named("POINT_LEVEL"));
  s.hp = int32_t(p.Named("POINT_HP"));
  s.maxHp = int32_t(p.Named("POINT_MAX_HP"));
  s.sp = int32_t(p.Named("POINT_SP"));
  s.maxSp = int32_t(p.Named("POINT_MAX_SP"));
  s.hpRecovery = int32_t(p.Named("POINT_HP_RECOVERY", 35));
  s.spRecovery = int32_t(p.Named("POINT_SP_RECOVERY", 36));
  s.stamina = int32_t(p.Named("POINT_STAMINA"));
  s.maxStamina = int32_t(p.Named("POINT_MAX_STAMINA"));
  s.moveSpeed = int32_t(p.Named("POINT_MOV_SPEED"));
  if (s.moveSpeed < 1) s.moveSpeed = 100;
  s.castSpeed = int32_t(p.Named("POINT_CASTING_SPEED"));
  if (s.castSpeed < 1) s.castSpeed = 100;
  s.exp = p.Named("POINT_EXP");
  s.nextExp = p.Named("POINT_NEXT_EXP");
  if (profile.Size("TPacketGCPoints.points[0]", 4) == 8)
    s.gold = uint64_t(Wide(world.points64, profile.Const("POINT_GOLD", -1)));
  else
    s.gold = p.Named("POINT_GOLD");
  const int32_t gemAt = profile.Const("POINT_GEM", -1);
  s.gem = gemAt < 0 ? -1 : Wide(world.points64, gemAt);
}

}  // namespace

void NetworkClient::Read(Snapshot& s) {
  std::lock_guard<std::mutex> lock(mutex);
  static_cast<ClientPublished&>(s) = published;
  if (!world) {
    // Before the first thread start: the rest keeps what it held.
    s.entities.clear();
    s.targetDrops.clear();
    s.itemShopLoaded = false;
    s.itemShopCoins = 0;
    s.itemShopValue = -1;
    s.itemShopItems.clear();
    s.itemShopLog.clear();
    s.itemShopRevision = 0;
    s.itemShopLogRevision = 0;
    s.mainVid = 0;
    return;
  }

  r6net::World& w = *world;
  w.Update(r6m::MonotonicMs());

  static_cast<r6net::WorldLasting&>(s) = w;
  r6net::TakeEvents(w, s);
  // The shop is copied; its notices reach one snapshot only.
  s.shop = w.TakeShop();
  s.ping = ping.load(std::memory_order_acquire);
  Rebuild(w.groundItems, s.groundItems);
  Derive(profile, w, s);
  Rebuild(w.entities, s.entities);
  NameOwnEntity(s);
}

}  // namespace r6m
