// The program's own files under fuzzing, each read by name as the program reads it.
#include "tests/app/files/fuzz/local_fuzz.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/files/build_config.h"
#include "app/files/links_file.h"
#include "app/files/login_config.h"
#include "app/files/news_read.h"
#include "app/files/quests_read.h"
#include "app/files/languages.h"
#include "app/files/saved_logins.h"
#include "app/files/server_choice.h"
#include "app/files/settings.h"
#include "app/hud/skill_layout_file.h"
#include "net/client/net_config.h"
#include "net/client/server_list.h"
#include "tests/support/memory_credential_store.h"
#include "tests/support/fuzz_folder.h"
#include "tests/support/temp_dir.h"

namespace r6fuzz {
namespace {

// A trap ends the process at once, so the fuzzer records the input as a crash. Unlike assert, it
// stays active when NDEBUG is defined.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The servers have one and two channels, so whether a channel index is valid depends on the server
// chosen with it.
const char kTwoServers[] =
    "server One one.example 11000 14000\nchannel CH1 13000\n"
    "server Two two.example 11001\nchannel CH1 13101\nchannel CH2 13102\n";

// Names are fixed and the folder is shared, so one input's file takes the place of the previous
// one's.
std::string Put(const std::string& name, const std::string& bytes) {
  const std::string path = r6test::FuzzFolder() / name;
  Check(r6test::WriteWholeFile(path, bytes));
  return path;
}

// With no servers both indexes must be 0. Channel 0 is also accepted for a server without
// channels, so code using the pair must still check that the channel exists.
void CheckServers(const std::vector<r6m::ServerEntry>& servers, int server, int channel) {
  if (servers.empty()) {
    Check(server == 0 && channel == 0);
    return;
  }
  Check(server >= 0 && size_t(server) < servers.size());
  Check(channel >= 0 && (channel == 0 || size_t(channel) < servers[size_t(server)].channels.size()));
}

}  // namespace

void RunLocalInput(const uint8_t* data, size_t size) {
  // The first byte selects the reader and the rest is the file, so an empty input has no selector.
  // An input of one byte is valid and tests an empty file.
  if (size == 0) return;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % kLocalReaders) {
    case kSettingsFile: {
      r6app::Settings settings;
      r6app::LoadSettings(Put("settings.txt", file), settings);
      // Whatever the file says, the loaded settings must stay in range: mouse_left from 0 to 2,
      // mouse_right 0 or 2 but not 1, and language a valid index.
      Check(settings.mouse_left >= 0 && settings.mouse_left <= 2);
      Check(settings.mouse_right == 0 || settings.mouse_right == 2);
      Check(settings.language >= 0 && settings.language < r6app::kLanguageCount);
      break;
    }
    case kSavedLogins: {
      std::vector<r6app::SavedLogin> logins;
      // The result is not checked; this input only has to be read without a crash or a sanitizer
      // report. The links, build file and news readers are run the same way.
      r6app::LoadAccounts(Put("accounts.txt", file), logins);
      break;
    }
    case kLoginFile: {
      Put("login.txt", file);
      const r6app::BuildConfig build = r6app::ParseBuildConfig(
          "host=build.example\nauth_port=11002\ngame_port=13002\n");
      r6m::NetConfig config;
      std::string error;
      // A new in-memory store for each input keeps credentials from carrying over, so a crash can
      // be repeated from its input alone.
      r6m::MemoryCredentialStore store;
      r6app::LoadConfig(r6test::FuzzFolder().path(), build, config, error, &store);
      break;
    }
    case kBuildFile:
      r6app::ParseBuildConfig(file);
      break;
    case kLinksFile: {
      Put("links.txt", file);
      r6app::Links links;
      r6app::LoadLinks(r6test::FuzzFolder().path(), nullptr, links);
      break;
    }
    case kNetConfigFile: {
      r6m::NetConfig config;
      std::string error;
      std::vector<std::string> refused;
      // Refusing a file is allowed, but only with a message that says why.
      if (!r6m::LoadNetConfig(Put("net.txt", file), config, error, &refused)) Check(!error.empty());
      break;
    }
    case kServerList:
    case kServerChoice: {
      // Two readers share this code. The fuzzed bytes are either the server list or the saved
      // choice, and the other one is fixed, so each is tested against a valid partner.
      const bool list = data[0] % kLocalReaders == kServerList;
      const std::string path = Put("server.txt", list ? "0 1\n" : file);
      r6m::NetConfig config;
      std::vector<r6m::ServerEntry> servers;
      int server = 0, channel = 0;
      r6app::LoadServers(path, list ? file : kTwoServers, config, servers, server, channel);
      CheckServers(servers, server, channel);
      break;
    }
    case kNewsReadMarker:
      r6app::LoadNewsRead(Put("news_read.txt", file));
      break;
    case kQuestsRead: {
      // Every whole line is a key; a quest opened then reads back with every
      // earlier key, on a line of its own.
      const std::string path = Put("quests_read.txt", file);
      bool torn = false;
      const std::set<std::string> keys = r6app::ReadQuestMarks(file, &torn);
      for (const std::string& key : keys) Check(key.find('\n') == std::string::npos);
      const std::string opened = r6app::QuestReadKey("Ana", "Lobos");
      r6app::QuestReadMarks marks;
      // This first call also loads the file into marks, whose keys must match what the parser
      // found in the same bytes.
      Check(r6app::QuestRead(marks, path, opened) == (keys.count(opened) != 0));
      Check(marks.keys == keys);
      // An existing mark would add no new line, so the checks on appending do not apply.
      if (keys.count(opened) != 0) break;
      Check(r6app::MarkQuestRead(marks, path, opened));
      const std::string after = r6test::ReadWholeFile(path);
      // Marking only appends: the old bytes stay as an unchanged prefix, even if they are not
      // valid lines.
      Check(after.compare(0, file.size(), file) == 0 && after.back() == '\n');
      // A line cut short is closed before the mark and counts from then on.
      std::set<std::string> again = r6app::ReadQuestMarks(after);
      Check(again.erase(opened) == 1);
      // Without a newline rfind returns npos, and npos + 1 wraps to 0, so the whole file is the
      // tail.
      const std::string tail = file.substr(file.rfind('\n') + 1);
      // For "a\nb" the keys are {a} and b is torn. Closing that line makes b a key too, so it is
      // removed before comparing. If b also stood on a whole line it was in keys already and has
      // to stay.
      if (torn && keys.count(tail) == 0) again.erase(tail);
      Check(again == keys);
      break;
    }
    default: {
      // The first byte gives the length of the name, limited to the bytes that follow: a 3
      // followed by "Anaxyz" gives the name "Ana" and the layout text "xyz".
      const size_t length = file.empty() ? 0 : std::min<size_t>(uint8_t(file[0]), file.size() - 1);
      const std::string name = file.substr(file.empty() ? 0 : 1, length);
      // For an empty file 1 + length lies past the end, where substr would throw; the minimum
      // keeps the start in range.
      const std::string bytes = file.substr(std::min(file.size(), 1 + length));
      const std::map<uint32_t, int32_t> layout = r6m::ReadSkillLayout(bytes, name);
      // What was read, written alone, reads the same.
      if (r6m::SkillLayoutNameFits(name)) {
        // The round trip starts from empty text, so the result depends only on the entries read.
        // It is limited to names that fit.
        Check(r6m::ReadSkillLayout(r6m::WriteSkillLayout("", name, layout), name) == layout);
      }
      break;
    }
  }
}

}  // namespace r6fuzz
