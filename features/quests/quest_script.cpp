// The quest script's reading and its typewriter player.
#include "features/quests/quest_script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"

namespace r6app {
namespace {

bool ScriptBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string StripBlanks(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && ScriptBlank(s[a])) ++a;
  while (b > a && ScriptBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

ScriptStep ReadTag(const std::string& content) {
  ScriptStep step;
  step.isTag = true;
  const size_t split = content.find_first_of(" \t");
  step.text = StripBlanks(content.substr(0, split));
  if (split == std::string::npos) return step;
  std::string key, value;
  bool inValue = false;
  const auto finish = [&] {
    key = StripBlanks(key);
    if (!key.empty()) step.args.emplace_back(key, StripBlanks(value));
    key.clear();
    value.clear();
    inValue = false;
  };
  for (size_t i = split + 1; i < content.size(); ++i) {
    const char c = content[i];
    if (c == '\r' || c == '\n') continue;
    if (c == ';') {
      inValue = true;
    } else if (c == '|') {
      finish();
    } else {
      (inValue ? value : key) += c;
    }
  }
  finish();
  return step;
}

// A numeric argument: absent, not finite or beyond float takes the default.
double Number(const ScriptStep& step, const char* key, double fallback) {
  const std::string* v = step.Arg(key);
  if (!v) return fallback;
  double d = 0;
  if (r6m::ReadCDouble(*v, d) == 0) return 0;
  return std::isfinite(d) && std::fabs(d) < 3.0e38 ? d : fallback;
}

// The number as an unsigned item, monster or quest index: negative gives 0,
// too large the highest.
uint32_t Index(const ScriptStep& step, const char* key) {
  const double d = Number(step, key, 0);
  if (!(d > 0)) return 0;
  return d >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(d);
}

uint32_t Channel(double c) { return uint32_t(std::clamp(c, 0.0, 255.0)); }

bool LineEmpty(const QuestLine& line) { return line.empty(); }

std::u32string DecimalOf(int64_t n) { return r6m::DecimalText(n); }

}  // namespace

const std::string* ScriptStep::Arg(const std::string& key) const {
  for (const auto& [k, v] : args) {
    if (k == key) return &v;
  }
  return nullptr;
}

std::vector<ScriptStep> ParseScript(const std::string& text) {
  std::vector<ScriptStep> steps;
  steps.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '[') {
      const size_t end = text.find(']', i + 1);
      if (end == std::string::npos) {
        steps.push_back(ReadTag(text.substr(i + 1)));
        break;
      }
      steps.push_back(ReadTag(text.substr(i + 1, end - i - 1)));
      i = end + 1;
      continue;
    }
    ++i;
    if (c == '\r' || c == '\n') continue;
    ScriptStep step;
    step.text.assign(1, c);
    steps.push_back(std::move(step));
  }
  return steps;
}

std::string QuestPictureName(const std::string& src) {
  if (src.size() < 2 || src[1] == ':') return {};
  std::string name = src;
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tga") == 0) name.resize(name.size() - 4);
  return name;
}

void QuestScript::Start(int32_t startSkin, const std::string& text, Names items, Names mobs) {
  steps = ParseScript(text);
  next = 0;
  skin = startSkin;
  open = true;
  waiting = false;
  timer = 0;
  letterDelay = 0.01f;
  colour = 0xFFFFFF;
  lineLength = 0;
  lines.assign(1, QuestLine{});
  stop = 0;
  timeLeft = -1;
  answers.clear();
  background.clear();
  pictures.clear();
  itemMarks.clear();
  itemName = std::move(items);
  mobName = std::move(mobs);
  if (skin == 0) Update(1e9f);
}

void QuestScript::Update(float dt) {
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  if (timeLeft >= 0 && countdownLine < lines.size()) {
    timeLeft = std::max(timeLeft - dt, 0.0f);
    const std::u32string s = DecimalOf(int64_t(std::ceil(timeLeft)));
    std::u32string t = countdownText;
    const size_t at = t.find(U"%d");
    if (at == std::u32string::npos) {
      t += U" " + s;
    } else {
      t.replace(at, 2, s);
    }
    lines[countdownLine] = QuestLine{QuestSegment{t, 0xFFFFFF}};
  }
  timer += dt;
  while (next < steps.size() && !waiting && stop == 0) {
    const ScriptStep& step = steps[next];
    if (step.isTag) {
      Run(step);
    } else {
      if (timer < letterDelay) break;
      timer -= letterDelay;
      Letter(r6m::DecodeServerText(step.text));
    }
    ++next;
  }
  if (next >= steps.size() || waiting || stop != 0) timer = 0;
}

void QuestScript::Skip() {
  if (waiting) {
    waiting = false;
    return;
  }
  Update(1e9f);
}

void QuestScript::Letter(const std::u32string& text) {
  if (text.empty()) return;
  QuestLine& line = lines.back();
  if (line.empty() || line.back().colour != colour) {
    line.push_back({text, colour});
  } else {
    line.back().text += text;
  }
  lineLength += int32_t(std::min<size_t>(text.size(), 1u << 20));
  if (lineLength >= 60) NewLine();
}

void QuestScript::NewLine() {
  lines.emplace_back();
  lineLength = 0;
}

void QuestScript::Run(const ScriptStep& step) {
  const std::string& w = step.text;
  if (w == "ENTER") {
    NewLine();
  } else if (w == "DELAY") {
    letterDelay = float(std::clamp(Number(step, "value", 10) / 1000, 0.0, double(kMaxLetterDelay)));
  } else if (w == "/DELAY") {
    letterDelay = 0.01f;
  } else if (w == "COLOR" || w == "COLOR256") {
    const bool bytes = w == "COLOR256";
    const double whole = bytes ? 255 : 1;
    const auto c = [&](const char* key) {
      const double v = Number(step, key, whole);
      return Channel((bytes ? v / 255 : v) * 255 + 0.5);
    };
    colour = c("r") * 65536 + c("g") * 256 + c("b");
  } else if (w == "/COLOR" || w == "/COLOR256") {
    colour = 0xFFFFFF;
  } else if (w == "WAIT") {
    waiting = true;
  } else if (w == "CLEAR" || w == "CLEAR_TEXT") {
    lines.assign(1, QuestLine{});
    lineLength = 0;
    itemMarks.clear();
  } else if (w == "NEXT") {
    stop = 1;
  } else if (w == "DONE") {
    stop = 2;
  } else if (w == "INPUT") {
    wantsInput = true;
    stop = 2;
  } else if (w == "CONFIRM_WAIT") {
    if (!LineEmpty(lines.back())) NewLine();
    countdownLine = lines.size() - 1;
    timeLeft = float(std::min(Number(step, "timeout", 30), double(kMaxConfirmWait)));
    NewLine();
    stop = 3;
  } else if (w == "END_CONFIRM_WAIT") {
    open = false;
  } else if (w == "SELECT_ITEM") {
    wantsItem = true;
    stop = 2;
  } else if (w == "QUESTION") {
    for (const auto& arg : step.args) answers.push_back(r6m::DecodeServerText(arg.second));
    stop = 4;
  } else if (w == "ITEM") {
    if (itemName) Letter(itemName(Index(step, "value")));
  } else if (w == "MOB") {
    if (mobName) Letter(mobName(Index(step, "value")));
  } else if (w == "QUESTBUTTON") {
    const std::string* name = step.Arg("name");
    letters.push_back({Index(step, "idx"), name ? r6m::DecodeServerText(*name) : std::u32string()});
  } else if (w == "QUESTBUTTON_CLOSE") {
    closedLetters.push_back(int32_t(Index(step, "idx")));
  } else if (w == "INSERT_IMAGE") {
    const std::string* type = step.Arg("image_type");
    const uint32_t idx = Index(step, "idx");
    if (!type || *type != "item" || idx == 0) return;
    if (!LineEmpty(lines.back())) NewLine();
    if (lines.size() > 1 && !LineEmpty(lines[lines.size() - 2])) NewLine();
    itemMarks.push_back({lines.size() - 1, idx});
    const std::string* title = step.Arg("title");
    std::u32string t;
    if (title && !title->empty()) {
      t = r6m::DecodeServerText(*title);
    } else if (itemName) {
      t = itemName(idx);
    }
    while (!t.empty() && t.back() == U' ') t.pop_back();
    if (!t.empty()) {
      const uint32_t kept = colour;
      colour = 0xFFE6BA;
      Letter(t);
      colour = kept;
    }
    NewLine();
    NewLine();
  } else if (w == "BGIMAGE") {
    if (const std::string* src = step.Arg("src")) {
      if (std::string name = QuestPictureName(*src); !name.empty()) background = std::move(name);
    }
  } else if (w == "IMAGE") {
    if (const std::string* src = step.Arg("src")) {
      if (std::string name = QuestPictureName(*src); !name.empty()) {
        pictures.push_back({std::move(name), float(Number(step, "x", 0)), float(Number(step, "y", 0))});
      }
    }
  }
}

}  // namespace r6app
