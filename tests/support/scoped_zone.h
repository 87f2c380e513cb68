#pragma once
// Sets the process's local zone (TZ, tzset) for a test's scope and puts the
// previous one back.
#include <cstdlib>
#include <ctime>
#include <string>

namespace r6test {

class ScopedZone {
 public:
  explicit ScopedZone(const std::string& zone) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    Set(zone);
  }
  ~ScopedZone() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  void Set(const std::string& zone) {
    setenv("TZ", zone.c_str(), 1);
    tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  bool had_ = false;
  std::string old_;
};

}  // namespace r6test
