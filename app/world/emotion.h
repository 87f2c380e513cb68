#pragma once
// The server's emote words: a motion request for the entity that performs
// it, two for the emotes performed together, the player turned towards the
// partner.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;

// The motion of a single emote word; null for any other word.
const char* EmoteMotion(const std::string& word);
// The class word of a race (by race mod 4, a negative race wrapped) that the
// paired motions end in and the combo chains are filed under.
const char* ClassWord(int race);
// The facing angle (degrees, 0..360) of the player at (px, py) towards (x, y).
float FacingTowards(float px, float py, float x, float y);

// True when the word is an emote word; nothing is read from `in` otherwise.
bool PlayEmotion(WorldFrame& w, const std::vector<r6net::Entity>& entities, uint32_t mainVid,
                 const std::string& word, std::istream& in, double now);

}  // namespace r6app
