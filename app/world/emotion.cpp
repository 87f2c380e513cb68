// The emote words and the motion requests they leave for the entity pass.
#include "app/world/emotion.h"

#include <cmath>
#include <map>

#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {

namespace {

// Built at the first call and kept for the whole run; the clip names are literals, so the pointers
// EmoteMotion returns stay valid.
const std::map<std::string, const char*>& EmoteTable() {
  static const std::map<std::string, const char*> table = {
      {"clap", "ACTION/CLAP"},
      {"cheer1", "ACTION/CHEERS_1"},
      {"cheer2", "ACTION/CHEERS_2"},
      {"dance1", "ACTION/DANCE_1"},
      {"dance2", "ACTION/DANCE_2"},
      {"dance3", "ACTION/DANCE_3"},
      {"dance4", "ACTION/DANCE_4"},
      {"dance5", "ACTION/DANCE_5"},
      {"dance6", "ACTION/DANCE_6"},
      {"congratulation", "ACTION/CONGRATULATION"},
      {"forgive", "ACTION/FORGIVE"},
      {"angry", "ACTION/ANGRY"},
      {"attractive", "ACTION/ATTRACTIVE"},
      {"sad", "ACTION/SAD"},
      {"shy", "ACTION/SHY"},
      {"cheerup", "ACTION/CHEERUP"},
      {"banter", "ACTION/BANTER"},
      {"joy", "ACTION/JOY"},
      {"dig_motion", "DIG"},
  };
  return table;
}

// One request is kept per character: a newer one replaces the older, clip and start time together.
void Request(WorldFrame& w, uint32_t vid, std::string clip, double now) {
  w.entities.emotes[vid] = Emote{std::move(clip), now, 1};
}

}  // namespace

// The match is exact, case included. Null makes PlayEmotion go on to the words for two characters.
const char* EmoteMotion(const std::string& word) {
  const auto& table = EmoteTable();
  auto found = table.find(word);
  return found == table.end() ? nullptr : found->second;
}

const char* ClassWord(int race) {
  static const char* const kWords[4] = {"WARRIOR", "ASSASSIN", "VAEL", "SHAMAN"};
  // The second modulo keeps the index in 0..3 for negative races as well: 5 gives 1, and -1 gives
  // (-1 + 4) % 4 = 3.
  return kWords[((race % 4) + 4) % 4];
}

float FacingTowards(float px, float py, float x, float y) {
  // With x as the first argument, 0 degrees points along +y and 90 along +x. A target straight
  // towards -x gives -90, which the next line makes 270.
  const float degrees = std::atan2(x - px, y - py) * 180.0f / 3.1415927f;
  return std::fmod(degrees + 360.0f, 360.0f);
}

// True means that the word was an emote, even if nothing is played; false leaves the word to the
// caller, with nothing read from the stream.
bool PlayEmotion(WorldFrame& w, const std::vector<r6net::Entity>& entities, uint32_t mainVid,
                 const std::string& word, std::istream& in, double now) {
  if (const char* motion = EmoteMotion(word)) {
    uint32_t vid = 0;
    in >> vid;
    Request(w, vid, motion, now);
    return true;
  }
  const bool slap = word == "slap";
  if (word != "kiss" && word != "french_kiss" && !slap) return false;
  // The order of the ids matters for a slap: the first character hits and the second is hurt.
  uint32_t a = 0, b = 0;
  in >> a;
  in >> b;
  // When several entities carry the id the last one counts.
  const r6net::Entity* first = LastEntity(entities, a);
  const r6net::Entity* second = LastEntity(entities, b);
  // Both must be present, since a kiss clip is chosen by the partner's class and the turn below
  // needs the partner's position.
  if (!first || !second) return true;
  const std::string prefix = word == "kiss" ? "ACTION/KISS_WITH_" : "ACTION/FRENCH_KISS_WITH_";
  // Each clip names the other's class: if a has race 1 and b race 3, a plays
  // "ACTION/KISS_WITH_SHAMAN" and b "ACTION/KISS_WITH_ASSASSIN".
  Request(w, a, slap ? "ACTION/SLAP_HIT" : prefix + ClassWord(second->race), now);
  Request(w, b, slap ? "ACTION/SLAP_HURT" : prefix + ClassWord(first->race), now);
  if (a == mainVid || b == mainVid) {
    const r6net::Entity& other = a == mainVid ? *second : *first;
    // Just the own player is turned here; the partner's rotation is left alone.
    w.playerRotation = FacingTowards(w.playerX, w.playerY, other.position[0], other.position[1]);
  }
  return true;
}

}  // namespace r6app
