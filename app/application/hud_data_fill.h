#pragma once
// The main HUD's numbers of the frame, filled from the snapshot, the
// player's entity and the network client's protocol profile.
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "net/client/network_client.h"
#include "ui/hud/hud_data.h"

namespace r6app {

// A named server point of the main character: its number comes from the
// client's profile, read under the client's lock; a name the profile lacks
// or a number past the point table gives 0.
uint32_t PointByName(r6m::NetworkClient& network, const std::vector<uint32_t>& points,
                     const std::string& name);
// "<key's game string> : min(current, maximum) / maximum".
std::u32string TaskbarText(const r6m::WindowContext& c, const std::string& key, int32_t current,
                           int32_t maximum);
// The EXP taskbar text's number part, " : 12.34%".
std::string ExpPercentText(int64_t exp, int64_t nextExp);
// "ui/mobile/face_" and the face of the race, clamped to the table.
std::string FacePicture(int32_t race);

struct HudDataSource {
  const r6net::Entity& player;
  const r6m::NetworkClient::Snapshot& snapshot;
  r6m::NetworkClient& network;
  const r6m::StaminaEstimate& stamina;
  bool antiExp = false;  // the last experience-blocking switch the server sent
  bool desktop = false;
  double now = 0;
};

// The frame's HudData; taskbar texts only in desktop mode.
r6m::HudData FillHudData(const r6m::WindowContext& c, const HudDataSource& s);

}  // namespace r6app
