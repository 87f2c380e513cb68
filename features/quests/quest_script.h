#pragma once
// The quest script: the server's bracket-tagged page text, parsed one step
// per byte, and the player that reveals it letter by letter, colours it,
// breaks its lines and collects what its tags ask for. No window, no network:
// the quest dialog starts it, advances it once a frame and reads it back.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace r6app {

// One step of a script: a single plain byte, or a tag with its arguments.
struct ScriptStep {
  bool isTag = false;
  std::string text;  // the byte (text step) or the tag word
  std::vector<std::pair<std::string, std::string>> args;
  // The value of the first argument named `key` byte for byte; null when none.
  const std::string* Arg(const std::string& key) const;
};

// Never fails; a tag without "]" takes the rest of the text and ends it.
std::vector<ScriptStep> ParseScript(const std::string& text);

// A quest letter a script announces (QUESTBUTTON).
struct QuestLetter {
  uint32_t quest = 0;
  std::u32string name;
};

struct QuestSegment {
  std::u32string text;
  uint32_t colour = 0xFFFFFF;
};
using QuestLine = std::vector<QuestSegment>;

// Longest time one letter may take: a hostile delay never stalls a page.
inline constexpr float kMaxLetterDelay = 2.0f;
// Longest countdown the text shows, in seconds.
inline constexpr float kMaxConfirmWait = 86400.0f;

struct QuestScript {
  struct Picture {
    std::string src;
    float x = 0, y = 0;
  };
  struct ItemMark {
    size_t line = 0;
    uint32_t vnum = 0;
  };
  using Names = std::function<std::u32string(uint32_t)>;

  std::vector<ScriptStep> steps;
  size_t next = 0;
  int32_t skin = 0;  // 0: a script that only carries quest letters
  bool open = true;
  bool waiting = false;     // WAIT: halted until the player presses
  bool wantsInput = false;  // cleared by the dialog once it asked for the text
  bool wantsItem = false;   // cleared by the dialog once it built the choice
  float timer = 0;
  float letterDelay = 0.01f;
  uint32_t colour = 0xFFFFFF;
  int32_t lineLength = 0;
  std::vector<QuestLine> lines{QuestLine{}};
  // 0 playing, 1 next page, 2 done, 3 confirmation wait, 4 question.
  int32_t stop = 0;
  float timeLeft = -1;  // negative: no countdown
  size_t countdownLine = 0;
  std::u32string countdownText;
  std::vector<std::u32string> answers;
  std::string background;
  std::vector<Picture> pictures;
  std::vector<ItemMark> itemMarks;
  std::vector<QuestLetter> letters;
  std::vector<int32_t> closedLetters;
  Names itemName, mobName;

  // Parses `text` and starts over; skin 0 plays the whole script at once.
  void Start(int32_t skin, const std::string& text, Names itemName, Names mobName);
  void Update(float dt);
  // The player pressed the text: a WAIT goes on, else the page shows whole.
  void Skip();
  void Letter(const std::u32string& text);
  void NewLine();
  void Run(const ScriptStep& step);
};

// A picture name of BGIMAGE and IMAGE as the board files are named: empty
// (ignored) for names shorter than 2 bytes or with a drive letter; lower
// case ASCII without a final ".tga".
std::string QuestPictureName(const std::string& src);

}  // namespace r6app
