// The windows' requests: every request a window's header names is either
// carried out by the application's one table or, while its window is not
// built, told once at information level; posters name requests only by those
// constants.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/window_requests.h"
#include "base/log.h"
#include "ui/hud/minimap.h"
#include "tests/app/application/app_test_support.h"
#include "features/atlas/atlas_state.h"
#include "features/progression/progression_state.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() {
  return fs::path(R6M_TEST_SOURCE_DIR).parent_path().parent_path().parent_path();
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program's own sources: everything but the tests, benchmarks, builds and
// hidden folders.
std::vector<fs::path> ProgramSources(const std::string& extension) {
  std::vector<fs::path> files;
  const fs::path root = SourceRoot();
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && it.depth() == 0 &&
        (name == "tests" || name == "bench" || name.rfind("build", 0) == 0 || name[0] == '.')) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && it->path().extension() == extension) files.push_back(it->path());
  }
  return files;
}

// Request name -> the headers that declare a constant for it.
std::map<std::string, std::vector<std::string>> DeclaredRequests() {
  static const std::regex kConstant(R"re(inline constexpr char kRequest\w+\[\] = "([^"]*)";)re");
  std::map<std::string, std::vector<std::string>> names;
  for (const fs::path& header : ProgramSources(".h")) {
    const std::string text = FileText(header);
    for (std::sregex_iterator m(text.begin(), text.end(), kConstant), end; m != end; ++m) {
      names[(*m)[1]].push_back(fs::relative(header, SourceRoot()).string());
    }
  }
  return names;
}

bool Contains(const std::vector<std::string_view>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(RequestTable, EveryDeclaredRequestIsRoutedOrNotYetAvailable) {
  const auto declared = DeclaredRequests();
  ASSERT_FALSE(declared.empty()) << "no request constants under " << SourceRoot();
  const std::vector<std::string_view> routed = r6app::Application::RoutedRequests();
  const std::vector<std::string_view>& later = r6app::Application::UnavailableRequests();
  for (const auto& [name, headers] : declared) {
    SCOPED_TRACE(name);
    EXPECT_EQ(headers.size(), 1u) << "one constant per request";
    EXPECT_NE(Contains(routed, name), Contains(later, name))
        << "a request is either routed or not yet available, never both nor neither";
  }
  // No row for a name no window declares, and each name once.
  for (const auto* list : {&routed, &later}) {
    std::set<std::string_view> seen;
    for (std::string_view name : *list) {
      EXPECT_TRUE(declared.count(std::string(name))) << name;
      EXPECT_TRUE(seen.insert(name).second) << name << " twice";
    }
  }
}

// A name spelt out at the post would bypass the table check above.
TEST(RequestTable, PostersNameRequestsByTheirConstants) {
  static const std::regex kLiteral(R"re(Request\(\s*\w+\s*,\s*")re");
  std::vector<std::string> offenders;
  for (const std::string extension : {".cpp", ".h"}) {
    for (const fs::path& file : ProgramSources(extension)) {
      const std::string text = FileText(file);
      if (std::regex_search(text, kLiteral)) {
        offenders.push_back(fs::relative(file, SourceRoot()).string());
      }
    }
  }
  EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

int CountLogged(const std::string& text) {
  int n = 0;
  for (const std::string& line : r6m::RecentLog()) n += line.find(text) != std::string::npos;
  return n;
}

// The log file's lines that hold `text`, with their level letter: read from
// the file the log writes to, which the first line logged in this process
// opened, wherever an earlier case had pointed the data folder then.
std::vector<std::string> LogFileLines(const std::string& text) {
  std::vector<std::string> lines;
  const int fd = r6m::LogFileDescriptor();
  if (fd < 0) return lines;
  std::ifstream in("/proc/self/fd/" + std::to_string(fd));
  for (std::string line; std::getline(in, line);) {
    if (line.find(text) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

TEST(RequestTable, AWindowNotBuiltYetIsToldOnceAtInformationLevel) {
  // The log file is the program's: earlier cases may have told it already.
  const size_t before = LogFileLines("ToggleGuildLandView").size();
  r6test::AppWorld w;
  r6app::Application a(w.platform);
  for (int press = 0; press < 3; ++press) {
    a.Route({r6m::kRequestToggleGuildLandView, ""});
    a.Route({r6m::kRequestReportText, "se cay\xf3"});
  }
  EXPECT_EQ(CountLogged("ToggleGuildLandView: its window is not available yet"), 1)
      << r6test::LogDump();
  // The report window is built: its text arrives in the server code page.
  EXPECT_EQ(CountLogged("ReportText: its window is not available yet"), 0);
  EXPECT_EQ(a.progression.report.view.text, U"se cayó");
  const auto lines = LogFileLines("ToggleGuildLandView");
  ASSERT_EQ(lines.size(), before + 1u);
  EXPECT_EQ(lines.back().rfind("I ", 0), 0u) << lines.back();
  // Each application tells its own log once.
  r6app::Application again(w.platform);
  again.Route({r6m::kRequestToggleGuildLandView, ""});
  EXPECT_EQ(CountLogged("ToggleGuildLandView: its window is not available yet"), 2);
}

TEST(RequestTable, RoutedAndUnknownRequests) {
  r6test::AppWorld w;
  r6app::Application a(w.platform);
  a.Route({r6m::kRequestToggleAtlas, ""});
  EXPECT_EQ(int(a.atlas.atlas.view.open), 1);
  EXPECT_FALSE(r6test::Logged("ToggleAtlas"));
  // A name no window declares is a fault of the poster: an error each time.
  a.Route({"NoSuchWindow", ""});
  a.Route({"NoSuchWindow", ""});
  EXPECT_EQ(CountLogged("window request NoSuchWindow is not routed"), 2);
}

}  // namespace
