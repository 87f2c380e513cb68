// The router's system and world words: the end of the game, the channel the
// server moved the player to, the multi-farm and skill-group notices, the
// mall's web page, what the world frame and the HUD show (titles, auras,
// stamina, snow, music, the stone detector, the combo level, the
// experience lock).
#include <algorithm>
#include <cmath>
#include <string>

#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/application/hud_frame_state.h"
#include "app/application/press_tables.h"
#include "app/files/server_choice.h"
#include "app/hud/command_args.h"
#include "app/hud/window_context.h"
#include "app/screens/screens.h"
#include "app/screens/server_screen.h"
#include "app/world/effect_at.h"
#include "app/world/emotion.h"
#include "app/world/stone_detect.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "base/platform.h"
#include "features/progression/progression_hooks.h"
#include "net/world_records.h"
#include "ui/hud/main_hud_state.h"

namespace r6app {

namespace {

// A game string without its colour codes: "|c" with the eight characters
// after it, and "|r".
std::u32string WithoutColourCodes(const std::u32string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'|' && i + 1 < text.size() && text[i + 1] == U'c') {
      i += 9;
      continue;
    }
    if (text[i] == U'|' && i + 1 < text.size() && text[i + 1] == U'r') {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

void UpdateServerInfo(Application& a, int number) {
  r6m::Screens& s = a.screens;
  if (s.serverIndex < 0 || size_t(s.serverIndex) >= s.servers.size()) return;
  const r6m::ServerEntry& entry = s.servers[size_t(s.serverIndex)];
  int chosen = -1;
  for (size_t i = 0; i < entry.channels.size(); ++i) {
    // When several channels carry the number the last one wins.
    if (ChannelNumberOf(entry.channels[i].name, int(i)) == number) chosen = int(i);
  }
  if (chosen < 0) return;
  s.channelIndex = chosen;
  ApplyServerChoice(entry, chosen, a.netConfig);
  if (!SaveServerChoice(s.serverPath, s.serverIndex, chosen)) {
    r6m::LogHidden(false, "server choice: cannot write the channel the server chose");
  }
}

}  // namespace

bool SystemCommand(Application& a, const r6m::WindowContext& c, const std::string& word,
                   std::istream& in) {
  if (word == "quit") {
    // The server's answer to "/quit": the game is left, so is the program.
    r6m::LogHidden(false, "the server ends the game: quitting");
    a.platform.Quit();
  } else if (word == "UpdateServerInfo") {
    UpdateServerInfo(a, r6m::ReadArg(in, 0));
  } else if (word == "UpdateMultiFarmAffect") {
    const int active = r6m::ReadArg(in, 0);
    const int announce = r6m::ReadArg(in, 0);
    a.mainHud.affects.multiFarmState = active != 0 ? 1 : 0;
    SetMultiFarm(a.progression, active != 0);
    if (announce != 0) {
      const std::u32string text = r6m::GameString(
          c, active != 0 ? "MULTI_FARM_ACTIVE_CHAT" : "MULTI_FARM_DEACTIVE_CHAT", 0);
      r6m::PushNotice(c, WithoutColourCodes(text), active != 0 ? 0x9CF09C : 0xFFC8C8, c.now);
    }
  } else if (word == "OpenAutoSkill") {
    a.hudFrame.skillGroupAlert = false;
    if (a.snapshot.skillGroup == 0 && a.commandHandlers.openAutoSkill) {
      a.commandHandlers.openAutoSkill(a.petsGames, c);
    }
  } else if (word == "mall") {
    r6m::OpenServerLink(a.screens, c, "mall", r6m::ReadArg<std::string>(in, {}));
  }
  return true;
}

bool WorldCommand(Application& a, const r6m::WindowContext&, const std::string& word,
                  std::istream& in) {
  if (word == "SetAntiExp") {
    a.world.antiExp = r6m::ReadArg(in, 0) != 0;
  } else if (word == "TitleShow") {
    const uint32_t vid = r6m::ReadArg<uint32_t>(in, 0);
    const int title = r6m::ReadArg(in, 0);
    if (a.commandHandlers.loadTitleTexts) {
      a.commandHandlers.loadTitleTexts();
    } else {
      r6m::LoadTitleTexts(a.screens.titleTexts, &a.platform, a.nameTags);
    }
    a.nameTags.shownTitles[vid] = title;
  } else if (word == "AuraShow") {
    const uint32_t vid = r6m::ReadArg<uint32_t>(in, 0);
    const uint32_t item = r6m::ReadArg<uint32_t>(in, 0);
    // Others' auras are drawn from this table; 0 takes the aura away.
    if (item == 0) {
      a.world.entities.auraShown.erase(vid);
    } else {
      a.world.entities.auraShown[vid] = item;
    }
  } else if (word == "StartStaminaConsume") {
    r6m::StaminaEstimate& e = a.hudFrame.stamina;
    in >> e.lossPerSecond;
    in >> e.startStamina;
    e.startTime = a.clock();
  } else if (word == "StopStaminaConsume") {
    r6m::StaminaEstimate& e = a.hudFrame.stamina;
    in >> e.startStamina;
    e.startTime = -1;
    e.startServerStamina = a.snapshot.stamina;
  } else if (word == "xmas_snow") {
    ServerSnow(a.world, &a.platform, a.settings.options.snow, r6m::ReadArg(in, 0), a.clock(),
               a.snapshot.mainVid);
  } else if (word == "PlayMusic") {
    // The name only ever reaches the asset reader, which keeps it inside the data.
    const int keep = r6m::ReadArg(in, 0);
    in >> a.orderedTrack;
    if (keep == 0) a.orderedTrack.clear();
  } else if (word == "StoneDetect") {
    const uint32_t vid = r6m::ReadArg<uint32_t>(in, 0);
    const int kind = r6m::ReadArg(in, 0);
    const int angle = r6m::ReadArg(in, 0);
    const char* effect = StoneDetectEffect(kind);
    if (!effect) return true;
    for (const r6net::Entity& e : a.snapshot.entities) {
      if (e.vid != vid) continue;
      const bool own = vid == a.snapshot.mainVid;
      const float x = own ? a.world.playerX : e.position[0];
      const float y = own ? a.world.playerY : e.position[1];
      PlayEffectAt(a.world, a.Services(), effect, x, y, 0, StoneDetectRotation(angle), 0);
    }
  } else if (word == "combo") {
    a.world.combos.comboLevel = GrantedComboLevel(r6m::ReadArg(in, 0), a.snapshot.skillLevels);
  }
  return true;
}

bool EmotionCommand(Application& a, const r6m::WindowContext&, const std::string& word,
                    std::istream& in) {
  return PlayEmotion(a.world, a.snapshot.entities, a.snapshot.mainVid, word, in, a.clock());
}

}  // namespace r6app
