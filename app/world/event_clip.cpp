#include "app/world/event_clip.h"

namespace r6app {

// No event clips yet: every character idles or moves.
int EventClip(const r6m::Model&, const r6net::Entity&, bool, const std::string&, double, double&,
              float&) {
  return -1;
}

}  // namespace r6app
