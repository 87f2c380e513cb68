// Writes the seed corpus of the program's own files into the folder named by its argument:
// files made by the program's writers, the texts its tests read, and their edge cases.
#include <cstdio>
#include <string>
#include <vector>

#include "app/files/news_read.h"
#include "app/files/saved_logins.h"
#include "app/files/server_choice.h"
#include "app/files/settings.h"
#include "app/hud/skill_layout_file.h"
#include "tests/app/files/fuzz/local_fuzz.h"
#include "tests/support/memory_credential_store.h"
#include "tests/support/fuzz_seed_writer.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace r6fuzz;

using Writer = r6test::SeedWriter<LocalReader>;

}  // namespace

// Collects starting inputs for each reader, all handed to one writer together with the tag of the
// reader they are meant for. Some texts come from the program's own save functions, which write
// into a temporary folder and are read back from there; the others are typed by hand to hold
// values at or past the limits. Failures gather in w.ok, which decides the exit code: 0 when all
// went well, 1 when something could not be written, 2 when the folder argument is missing.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  Writer w{argv[1]};
  r6test::TempDir dir;

  r6app::Settings settings;
  settings.mouse_left = 2;
  settings.field_music = "bgm/field two.mp3";
  // The save stands left of && so it still runs after an earlier failure, while w.ok, once false,
  // stays false.
  w.ok = r6app::SaveSettings(dir / "settings.txt", settings) && w.ok;
  w.Put("settings_written", kSettingsFile, r6test::ReadWholeFile(dir / "settings.txt"));
  w.Put("settings_odd_values", kSettingsFile,
        "mouse_left=-7\r\nmouse_right=1\nlanguage=99999999999\nnew_look=yes\n=\n# c\nfield_music=\n");

  r6m::MemoryCredentialStore store;
  std::vector<r6app::SavedLogin> logins;
  // Both saves share the same list, so the file read back below holds two accounts. The second
  // login has a byte that is not valid UTF-8 and comes with an empty password.
  r6app::SaveAccount(dir / "accounts.txt", logins, "first", "secret", &store);
  r6app::SaveAccount(dir / "accounts.txt", logins, "Se\xF1or", "", &store);
  w.Put("saved_logins_written", kSavedLogins, r6test::ReadWholeFile(dir / "accounts.txt"));
  w.Put("saved_logins_plain_and_long", kSavedLogins,
        "a\tplain\nb\n\tnoname\n" + std::string(300, 'x') + "\nc\td\te\nf\ng\nh\n");

  w.Put("login_file", kLoginFile,
        "user=player\npassword=hunter2\nhost=elsewhere.example\nauth_port=1\nwindowed=1\n"
        "width=99999\n");
  w.Put("build_file", kBuildFile,
        "host=build.example\nauth_port=11002\ngame_port=13002\npack_key=00000000000000ff\n"
        "server_proof_key_1=zz\nmanifest_key_1=" + std::string(64, 'a') + "\n"
        "server One one.example 11000 14000\nchannel CH1 13000\n");
  w.Put("links_file", kLinksFile, "home=https://example.invalid/\r\n# c\nnoeq\nempty=\nhome=http://x/ \n");
  // 65536 is one more than a 16-bit port can hold.
  w.Put("net_config", kNetConfigFile,
        "host=a.example\nauth_port=11002\ngame_port=0\nmark_port=65536\npatch_url=ftp://x\n");
  // The second server leaves out its last number, and 70000 does not fit a 16-bit port.
  w.Put("server_list", kServerList,
        "server One one.example 11000 14000\nchannel CH1 13000\nserver Two two.example 11001\n"
        "channel CH1 13101\nchannel CH2 13102\nchannel orphan 0\nserver Bad bad.example 70000\n");
  w.Put("server_list_channels_first", kServerList, "channel CH1 13000\nserver\nserver A\n");

  w.ok = r6app::SaveServerChoice(dir / "server.txt", 1, 1) && w.ok;
  w.Put("server_choice_written", kServerChoice, r6test::ReadWholeFile(dir / "server.txt"));
  // The two ends of a 32-bit int, one for each index.
  w.Put("server_choice_out_of_range", kServerChoice, "-2147483648 2147483647\n");
  w.ok = r6app::SaveNewsRead(dir / "news_read.txt", 20241203) && w.ok;
  w.Put("news_read_written", kNewsReadMarker, r6test::ReadWholeFile(dir / "news_read.txt"));
  // Twenty nines are more than even an unsigned 64-bit number holds.
  w.Put("news_read_huge", kNewsReadMarker, "99999999999999999999\n");
  // Ends in the middle of a name with no newline, as a write that was cut short would.
  w.Put("quests_read_cut_short", kQuestsRead, "Ana\tOsos\nAna\tLobos\r\n\nAna\tLob");

  const std::string layout =
      r6m::WriteSkillLayout("other 3 4\n", "hero", {{1, 0}, {2, 5}, {4000000000u, -1}});
  // The leading 4 is the length of "hero"; another count would move the border between name and
  // file.
  w.Put("skill_layout_written", kSkillLayout, std::string(1, char(4)) + "hero" + layout);
  w.Put("skill_layout_odd", kSkillLayout,
        std::string(1, char(4)) + "hero" + "hero 1\nhero x 2\nhero 99999999999 1\nhero 1 -99999999999\n");
  return w.ok ? 0 : 1;
}
