/*
 * Stands in for the system in tests: a test fills the public fields, hands the object to the code
 * under test and reads the fields back afterwards. Reads and sizes are answered from the same map.
 * The window, keyboard and cursor calls do nothing or report nothing, so a derived fake overrides
 * only what its tests look at.
 */
#pragma once
// A platform whose packaged data is a map in memory; it records every
// packaged path asked for.
#include <map>
#include <string>
#include <vector>

#include "base/platform.h"

namespace r6test {

class FakePlatform : public r6m::Platform {
 public:
  std::map<std::string, std::string> packed;
  std::vector<std::string> asked;
  std::string shared;
  std::string privateFolder;

  // The path is noted before the search, so misses and repeats also land in `asked`, in call
  // order. A missing file and an empty one both give an empty vector.
  std::vector<uint8_t> ReadPacked(const std::string& path) override {
    asked.push_back(path);
    auto it = packed.find(path);
    if (it == packed.end()) return {};
    return std::vector<uint8_t>(it->second.begin(), it->second.end());
  }
  // Here -1 means missing and 0 means empty, and `asked` stays untouched.
  int64_t PackedSize(const std::string& path) override {
    auto it = packed.find(path);
    return it == packed.end() ? -1 : int64_t(it->second.size());
  }
  std::vector<std::string> ListPacked(const std::string&) override { return {}; }
  bool ReadsPackedInPlace() const override { return true; }
  std::string SharedFolder() override { return shared; }
  std::string PrivateFolder() override { return privateFolder; }
  void* Window() override { return nullptr; }
  void WindowSize(uint32_t& width, uint32_t& height) override { width = height = 0; }
  float DesktopPoint() override { return 0; }
  std::vector<int> Renderers() override { return {}; }
  void ShowKeyboard(bool) override {}
  void OpenUrl(const std::string&) override {}
  void KeepScreenOn(bool) override {}
  void PickImage(int, int, bool, size_t, ImagePicked) override {}
  void Quit() override {}
  void Minimize() override {}
  void SetBadge(int) override {}
  bool InBackground() const override { return false; }
  void ShowSystemCursor(bool) override {}
  bool ShowCursorImage(const std::string&, CursorProvider) override { return false; }
};

}  // namespace r6test
