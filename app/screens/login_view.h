#pragma once
// The login screen's record: the two input fields first.
#include <string>

namespace r6m {

struct LoginView {
  std::u32string login;
  std::u32string password;
};

}  // namespace r6m
