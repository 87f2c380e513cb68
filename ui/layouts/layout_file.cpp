#include "ui/layouts/layout_file.h"

#include "ui/layouts/layout_numbers.h"

namespace r6m {

namespace {

// Calls take(field) for every TAB-separated field of the line, empty ones too.
template <class F>
void EachField(std::string_view line, F&& take) {
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    take(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return;
    start = tab + 1;
  }
}

void ParseLine(std::string_view line, std::vector<UiElement>& out) {
  UiElement e;
  int field = 0;
  EachField(line, [&](std::string_view f) {
    switch (field++) {
      case 0:
        e.depth = LayoutInt(f);
        break;
      case 1:
        e.name = f;
        break;
      case 2:
        e.type = f;
        break;
      case 3: {
        float n[4];
        ReadLayoutFloats(f, ' ', n, 4);
        e.box = Box{n[0], n[1], n[2], n[3]};
        break;
      }
      default: {
        const size_t equals = f.find('=');
        if (equals == std::string_view::npos) return;
        e.values.insert_or_assign(std::string(f.substr(0, equals)),
                                  std::string(f.substr(equals + 1)));
      }
    }
  });
  if (field < 4 || e.depth > kMaxLayoutDepth) return;
  if (auto it = e.values.find("screen"); it != e.values.end()) {
    float n[4];
    ReadLayoutFloats(it->second, ' ', n, 4);
    e.anchor = Box{n[0], n[1], n[2], n[3]};
  }
  out.push_back(std::move(e));
}

}  // namespace

std::vector<UiElement> ParseLayout(std::string_view text) {
  std::vector<UiElement> elements;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t lf = text.find('\n', start);
    const size_t end = lf == std::string_view::npos ? text.size() : lf;
    ParseLine(text.substr(start, end - start), elements);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return elements;
}

const std::string& LayoutValue(const UiElement& element, std::string_view key) {
  static const std::string kNone;
  // An element carries a handful of attributes: a walk comparing lengths
  // first passes most keys without comparing characters.
  if (element.values.size() <= 8) {
    for (const auto& [name, value] : element.values) {
      if (name.size() == key.size() && name == key) return value;
    }
    return kNone;
  }
  const auto it = element.values.find(key);
  return it == element.values.end() ? kNone : it->second;
}

const std::vector<UiElement>* FindLayout(Hud& hud, std::string_view name) {
  auto it = hud.layouts.find(name);
  if (it == hud.layouts.end()) {
    const std::string path = "ui/pc/layouts/" + std::string(name) + ".txt";
    const std::vector<uint8_t> bytes = hud.loader ? hud.loader(path) : std::vector<uint8_t>();
    std::vector<UiElement> elements =
        ParseLayout(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    it = hud.layouts.emplace(std::string(name), std::move(elements)).first;
  }
  return it->second.empty() ? nullptr : &it->second;
}

}  // namespace r6m
