#pragma once
// The login screen: the record it fills each frame and the hit boxes its
// drawing writes back (a box of width 0 is absent).
#include <array>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

struct LoginView {
  std::u32string user;      // at most 30 characters
  std::u32string password;  // at most 30 characters
  int focus = -1;           // -1 none, 0 user, 1 password
  std::vector<std::string> languageCodes;
  std::vector<std::u32string> languageNames;
  int language = 0;
  bool busy = false;
  std::u32string status;  // shown while busy
  std::u32string error;   // the notice while not busy; empty: none
  std::vector<std::u32string> savedNames;
  std::u32string connection;
  std::array<bool, 4> links{};
  std::array<bool, 5> social{};
};

struct LoginButtons {
  Box user;
  Box password;
  Box connect;  // the notice's OK while a notice shows
  Box server;
  Box quit;
  std::array<Box, 5> pick{};
  std::array<Box, 5> remove{};
  std::array<Box, 4> links{};
  std::array<Box, 5> social{};
  std::vector<Box> languages;
};

}  // namespace r6m
