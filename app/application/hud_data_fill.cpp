// The main HUD's numbers of the frame.
#include "app/application/hud_data_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "ui/kit/text_codec.h"

namespace r6app {

uint32_t PointByName(r6m::NetworkClient& network, const std::vector<uint32_t>& points,
                     const std::string& name) {
  int32_t index = -1;
  {
    // The client's thread rewrites the profile when it connects.
    std::lock_guard<std::mutex> lock(network.mutex);
    // A result of -1 marks a missing name. The lock ends with this block because the points come
    // from the caller, not from the profile.
    index = network.profile.Const(name, -1);
  }
  if (index < 0 || size_t(index) >= points.size()) return 0;
  return points[size_t(index)];
}

std::u32string TaskbarText(const r6m::WindowContext& c, const std::string& key, int32_t current,
                           int32_t maximum) {
  std::u32string text = r6m::GameString(c, key, 0);
  // The current value is capped for display, so 1200 of 1000 reads " : 1000 / 1000".
  const std::string numbers =
      " : " + std::to_string(std::min(current, maximum)) + " / " + std::to_string(maximum);
  // These characters are all ASCII, so each char widens to one code point without decoding.
  text.append(numbers.begin(), numbers.end());
  return text;
}

std::string ExpPercentText(int64_t exp, int64_t nextExp) {
  char buffer[32];
  // A nextExp of 0 or less divides by 1 instead, so exp 50 of 0 prints 5000.00%. The largest
  // int64_t exp over 1 takes 28 characters, which the 32 bytes hold.
  std::snprintf(buffer, sizeof buffer, " : %.2f%%",
                double(exp) / double(std::max<int64_t>(nextExp, 1)) * 100.0);
  return buffer;
}

std::string FacePicture(int32_t race) {
  // Race -1 picks entry 0 and race 9 picks entry 7.
  return std::string("ui/mobile/face_") + r6m::kFaces[size_t(std::clamp(race, 0, 7))];
}

r6m::HudData FillHudData(const r6m::WindowContext& c, const HudDataSource& s) {
  const r6net::Entity& p = s.player;
  const r6m::NetworkClient::Snapshot& snap = s.snapshot;
  r6m::HudData d;
  d.name = r6m::DecodeServerText(p.name);
  // The entity keeps the race in 16 bits: a negative race arrives wrapped.
  const int32_t race = int16_t(p.race);
  d.job = race % 4;
  d.guildId = p.guild;
  const auto guild = snap.guildNames.find(p.guild);
  if (guild != snap.guildNames.end()) d.guildName = r6m::DecodeServerText(guild->second);
  // A snapshot level of 0 falls back to the entity's level.
  d.level = snap.level != 0 ? snap.level : p.level;
  d.hp = snap.hp;
  d.maxHp = snap.maxHp;
  d.sp = snap.sp;
  d.maxSp = snap.maxSp;
  d.hpRecovery = snap.hpRecovery;
  d.spRecovery = snap.spRecovery;
  const r6m::StaminaEstimate& e = s.stamina;
  if (e.startTime >= 0) {
    // Only whole points come off: from 100 at 10 a second, 2.55 seconds cost 25.5, truncated to
    // 25, which leaves 75.
    d.stamina = std::max<int32_t>(
        0, e.startStamina - int32_t(std::trunc((s.now - e.startTime) * e.lossPerSecond)));
  } else {
    // Until the server's point moves the estimate's last value stays shown.
    d.stamina = snap.stamina == e.startServerStamina ? e.startStamina : snap.stamina;
  }
  d.maxStamina = snap.maxStamina;
  d.exp = int64_t(snap.exp);
  d.nextExp = int64_t(snap.nextExp);
  d.antiExp = s.antiExp;
  d.gold = int64_t(snap.gold);
  // A profile without this point gives level 0, which keeps the EXP text on ordinary experience.
  d.conquerorLevel = int32_t(PointByName(s.network, snap.points, "POINT_CONQUEROR_LEVEL"));
  d.conquerorExp = PointByName(s.network, snap.points, "POINT_CONQUEROR_EXP");
  d.conquerorNextExp = PointByName(s.network, snap.points, "POINT_CONQUEROR_NEXT_EXP");
  if (s.desktop) {
    if (d.maxHp >= 1) d.hpText = TaskbarText(c, "TASKBAR_HP", d.hp, d.maxHp);
    if (d.maxSp >= 1) d.spText = TaskbarText(c, "TASKBAR_SP", d.sp, d.maxSp);
    if (d.maxStamina >= 1) {
      d.staminaText = TaskbarText(c, "TASKBAR_ST", d.stamina, d.maxStamina);
    }
    const bool conqueror = d.conquerorLevel > 0;
    d.expText = r6m::GameString(c, "TASKBAR_EXP", 0) +
                r6m::DecodeUtf8(ExpPercentText(conqueror ? d.conquerorExp : d.exp,
                                               conqueror ? d.conquerorNextExp : d.nextExp));
  }
  d.face = FacePicture(race);
  d.dead = p.dead;
  if (p.dead && p.deadMs >= 0) {
    // Milliseconds become seconds to match now: deadMs 20000 with now at 24 is 4 elapsed, so a
    // delay of 10 leaves 6. The waits run below zero once over; PressStage tests the first with <=
    // 0.
    const double elapsed = s.now - double(p.deadMs) / 1000.0;
    d.restartHereWait = float(p.restartDelay1) - float(elapsed);
    d.restartTownWait = float(p.restartDelay2) - float(elapsed);
  }
  return d;
}

}  // namespace r6app
