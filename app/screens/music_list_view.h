#pragma once
// The shared list window's record: the music list, or the country chooser
// that fills it with countries.
#include <string>
#include <vector>

namespace r6m {

struct MusicListView {
  static constexpr int kShownRows = 10;
  static constexpr int kMusic = 0, kCountries = 1;

  bool open = false;
  int kind = kMusic;
  std::u32string title;
  std::vector<std::u32string> rows;
  std::vector<int> values;  // one per row
  int selected = -1;        // -1: none
  int first = 0;            // first row shown
};

}  // namespace r6m
