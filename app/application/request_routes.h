#pragma once
// The windows' requests the application carries out, by name: its own table
// (context.cpp), each window's from its entry in the window table, and a
// folder's share defined with the folder's window entries, so that the
// table's unit names no window.
#include <string>
#include <string_view>
#include <vector>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

class Application;

// The HUD's context is built once for the request by the router.
using RouteRun = void (*)(Application& a, const r6m::WindowContext& c, const std::string& argument);
struct RequestRoute {
  std::string_view name;
  RouteRun run;
};

// A folder's routed requests, and those its windows post for a window not
// built yet.
struct FolderRequests {
  std::vector<RequestRoute> routes;
  std::vector<std::string_view> later;
};
const FolderRequests& ItemsRequests();
const FolderRequests& SocialRequests();
const FolderRequests& AtlasRequests();

}  // namespace r6app
