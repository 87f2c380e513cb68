// Wiki-string translation, interface sounds and the chat log.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/kit/chat_log.h"
#include "ui/tables/interface_sounds.h"
#include "ui/tables/wiki_strings.h"

namespace {

using Files = std::map<std::string, std::string>;

// A loader over in-memory files that records every path asked for.
r6m::AssetLoader Loader(const Files& files, std::vector<std::string>& asked) {
  // The files are captured by value, so a temporary map may be passed in. The list of paths is
  // captured by reference and has to outlive the loader. An unknown path gives an empty vector and
  // is still recorded.
  return [files, &asked](const std::string& path) {
    asked.push_back(path);
    auto file = files.find(path);
    if (file == files.end()) return std::vector<uint8_t>();
    return std::vector<uint8_t>(file->second.begin(), file->second.end());
  };
}

// Underscores turn into spaces only at the ends of a key or value, one for one: "Fin__" gets two
// spaces, while "a_b" keeps its own. Only the first tab splits, so "Multi" maps to "x\ty". The
// second "Cerrar" wins, and blank, # and tabless lines leave no entry.
TEST(WikiStringFile, LineRulesAndUnderscorePadding) {
  std::map<std::u32string, std::u32string> table;
  r6m::ParseWikiStrings("Cerrar\tClose\r\n"
                        "\n"
                        "# comment\tignored\n"
                        "no tab\n"
                        "__Nivel\t__Level\n"
                        "Fin__\tEnd_\n"
                        "a_b\tc_d\n"
                        "Multi\tx\ty\n"
                        "Cerrar\tShut\n"
                        "Pi\xC3\xB1" "a\tPine",
                        table);
  const std::map<std::u32string, std::u32string> want = {
      {U"Cerrar", U"Shut"},  {U"  Nivel", U"  Level"}, {U"Fin  ", U"End "},
      {U"a_b", U"c_d"},      {U"Multi", U"x\ty"},      {U"Piña", U"Pine"}};
  EXPECT_EQ(table, want);
}

// Tr falls back to the Spanish key when there is no translation. The table holds one language at a
// time, and a change of language replaces it.
TEST(WikiStrings, LoadsOncePerLanguageChange) {
  std::vector<std::string> asked;
  r6m::WikiStrings wiki;
  wiki.load = Loader({{"locale/en/ui/wiki_strings.txt", "Mapa\tMap\n__Dos\t__Two\n"},
                      {"locale/de/ui/wiki_strings.txt", "Mapa\tKarte\n"}},
                     asked);

  EXPECT_EQ(r6m::Tr(wiki, "", U"Mapa"), U"Mapa");
  EXPECT_EQ(r6m::Tr(wiki, "en", U"Mapa"), U"Map");
  // The file writes this key as "__Dos"; callers look it up with real spaces.
  EXPECT_EQ(r6m::Tr(wiki, "en", U"  Dos"), U"  Two");
  EXPECT_EQ(r6m::Tr(wiki, "en", U"Otro"), U"Otro");
  EXPECT_EQ(r6m::Tr(wiki, "de", U"Mapa"), U"Karte");
  EXPECT_EQ(r6m::Tr(wiki, "es", U"Mapa"), U"Mapa");  // Spanish empties the table
  EXPECT_TRUE(wiki.table.empty());
  EXPECT_EQ(r6m::Tr(wiki, "pt", U"Mapa"), U"Mapa");  // missing file
  EXPECT_EQ(r6m::Tr(wiki, "pt", U"Mapa"), U"Mapa");

  // Neither the empty language nor Spanish asks for a file. Portuguese is asked for once despite
  // two lookups, so a failed load is not tried again while the language stays the same.
  const std::vector<std::string> want = {"locale/en/ui/wiki_strings.txt",
                                         "locale/de/ui/wiki_strings.txt",
                                         "locale/pt/ui/wiki_strings.txt"};
  EXPECT_EQ(asked, want);
}

// Holding the samples keeps their buffer alive, so equal pointers in two entries mean the same
// decoded sound and not a reused address.
struct Played {
  r6m::SoundSamples samples;
  float volume;
};

// Replaces the loader, decoder and mixer with recorders, so the tests can count what UiSound does
// at each stage without audio.
class InterfaceSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sounds.load = Loader({{"ui/sounds/click.mp3", "CLICK"}, {"ui/sounds/bad.mp3", "junk"}}, asked);
    // The return type is spelled out because one branch returns nullptr and the other a shared
    // pointer, which could not be deduced together. Anything but the bytes CLICK fails to decode.
    sounds.decode = [this](const std::vector<uint8_t>& bytes) -> r6m::SoundSamples {
      ++decodes;
      if (std::string(bytes.begin(), bytes.end()) != "CLICK") return nullptr;
      return std::make_shared<const std::vector<int16_t>>(std::vector<int16_t>{1, 2, 3});
    };
    sounds.play = [this](const r6m::SoundSamples& samples, float volume) {
      played.push_back({samples, volume});
    };
  }
  r6m::InterfaceSounds sounds;
  std::vector<std::string> asked;
  std::vector<Played> played;
  int decodes = 0;
};

// The cache holds samples only; the volume goes to the player anew with each call.
TEST_F(InterfaceSoundsTest, DecodesOncePerNameAndPlaysAtTheVolume) {
  r6m::UiSound(sounds, "click", 0.5f);
  r6m::UiSound(sounds, "click", 1.0f);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].samples, played[1].samples);
  EXPECT_EQ(played[0].volume, 0.5f);
  EXPECT_EQ(played[1].volume, 1.0f);
  EXPECT_EQ(decodes, 1);
  EXPECT_EQ(asked, std::vector<std::string>{"ui/sounds/click.mp3"});
}

// Three rounds over two names ask for two paths, so a failure takes a cache entry just as a
// success does.
TEST_F(InterfaceSoundsTest, MissingAndUndecodableSoundsAreRememberedSilent) {
  for (int i = 0; i < 3; ++i) {
    r6m::UiSound(sounds, "missing", 1.0f);
    r6m::UiSound(sounds, "bad", 1.0f);
  }
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(asked, (std::vector<std::string>{"ui/sounds/missing.mp3", "ui/sounds/bad.mp3"}));
  EXPECT_EQ(sounds.cache.size(), 2u);
}

// The limit is above 0.01: 0.01 itself is silent and 0.011 plays. NaN compares false with
// everything, so a guard that returned on volume <= 0.01 would let it through; the condition has
// to ask for volume > 0.01 to play.
TEST_F(InterfaceSoundsTest, QuietVolumesPlayNothing) {
  for (float volume : {0.0f, 0.01f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    r6m::UiSound(sounds, "click", volume);
  }
  EXPECT_TRUE(played.empty());
  r6m::UiSound(sounds, "click", 0.011f);
  EXPECT_EQ(played.size(), 1u);
}

// Failures are remembered for good, so an entry made while there is no decoder would keep the
// sound silent after one is set.
TEST_F(InterfaceSoundsTest, WithoutAMixerNothingIsRemembered) {
  sounds.decode = nullptr;
  r6m::UiSound(sounds, "click", 1.0f);
  EXPECT_TRUE(sounds.cache.empty());
  EXPECT_TRUE(asked.empty());
}

// The serial is left alone here, because PushChat assigns it.
std::pair<double, r6m::ChatText> Line(double time, const std::u32string& text) {
  r6m::ChatText line;
  line.text = text;
  line.colour = 0x123456;
  return {time, line};
}

// The returned number is the line's serial, counted from 1 and stored in both the shown line and
// its record. A negative type is replaced by the last argument, so -1 becomes 1 and -7 becomes -1.
TEST(ChatLog, NumbersLinesAndKeepsTheHistory) {
  r6m::ChatLog log;
  EXPECT_EQ(r6m::PushChat(log, Line(1.0, U"hola"), 4, {"Espada"}, 1), 1u);
  EXPECT_EQ(r6m::PushChat(log, Line(2.0, U"info"), -1, {}, 1), 2u);
  EXPECT_EQ(r6m::PushChat(log, Line(3.0, U"sin perfil"), -7, {}, -1), 3u);

  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[1].first, 2.0);
  EXPECT_EQ(log.lines[1].second.serial, 2u);
  ASSERT_EQ(log.records.size(), 3u);
  EXPECT_EQ(log.records[0].type, 4);
  EXPECT_EQ(log.records[0].text, U"hola");
  EXPECT_EQ(log.records[0].colour, 0x123456u);
  EXPECT_EQ(log.records[0].links, std::vector<std::string>{"Espada"});
  EXPECT_EQ(log.records[1].type, 1);   // the profile's information type
  EXPECT_EQ(log.records[2].type, -1);  // profile without that constant
  EXPECT_EQ(log.records[2].serial, 3u);
}

// One push over the limit drops exactly the first record, so serials 2 to 301 remain and numbering
// goes on undisturbed.
TEST(ChatLog, HistoryDropsTheOldestPast300) {
  r6m::ChatLog log;
  for (int i = 1; i <= 301; ++i) r6m::PushChat(log, Line(i, U"l"), 0, {}, 1);
  ASSERT_EQ(log.records.size(), r6m::kChatHistoryLimit);
  EXPECT_EQ(log.records.front().serial, 2u);
  EXPECT_EQ(log.records.back().serial, 301u);
  EXPECT_EQ(log.lines.size(), 301u);  // the shown lines are trimmed by the chat window, not here
}

}  // namespace
