#include "features/progression/event_banner.h"

namespace r6app {

void UpdateEventBanner(EventBannerView& v, double) { v.icon.clear(); }

}  // namespace r6app
