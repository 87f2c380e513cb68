/*
 * Checks how login settings and server lists are read from text, mostly with tables of input and
 * expected result. ApplyNetConfig changes only what the text names, so the tests set values
 * beforehand and look for what survives. LoadNetConfig puts a size cap and a check for required
 * fields on top of that, and the URL helpers work on the finished settings. The list parser
 * reports the keyword of a refused line, as the port check does with its key. The last test feeds
 * the built-in texts through the same parsers.
 */
#include "net/client/net_config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "net/client/builtin_config.h"
#include "net/client/server_list.h"
#include "tests/support/temp_dir.h"

namespace {

using r6m::NetConfig;

TEST(NetConfigGrammar, Lines) {
  struct Case {
    const char* text;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*check)(const NetConfig&);
  } cases[] = {
      {"  host   =  game.example  \r\n", [](const NetConfig& c) { EXPECT_EQ(c.host, "game.example"); }},
      {"host=a\nhost=b", [](const NetConfig& c) { EXPECT_EQ(c.host, "b"); }},  // last line without a line feed
      {"   # host=x\nhost=y", [](const NetConfig& c) { EXPECT_EQ(c.host, "y"); }},
      {"host y\n", [](const NetConfig& c) { EXPECT_EQ(c.host, "start"); }},  // no "=": skipped
      {"password= a=b=c ", [](const NetConfig& c) { EXPECT_EQ(c.password, "a=b=c"); }},
      {"host=", [](const NetConfig& c) { EXPECT_EQ(c.host, ""); }},
      {"Host=x\n=y\nnope=1", [](const NetConfig& c) { EXPECT_EQ(c.host, "start"); }},
      {"host=\va\f", [](const NetConfig& c) { EXPECT_EQ(c.host, "\va\f"); }},  // only blanks, tabs, CR, LF trimmed
      {"auth_port=12000\ngame_port= 65535 \nmark_port=1", [](const NetConfig& c) {
         EXPECT_EQ(c.auth_port, 12000);
         EXPECT_EQ(c.game_port, 65535);
         EXPECT_EQ(c.mark_port, 1);
       }},
      {"slot=-1", [](const NetConfig& c) { EXPECT_EQ(c.slot, -1); }},
      {"slot=3", [](const NetConfig& c) { EXPECT_EQ(c.slot, 3); }},
      {"slot=99999999999", [](const NetConfig& c) { EXPECT_EQ(c.slot, 0); }},  // does not fit 32 bits
      {"debug=1\nping=1\nauto_attack=1\nautologin=1",
       [](const NetConfig& c) {
         EXPECT_TRUE(c.debug);
         EXPECT_TRUE(c.ping);
         EXPECT_TRUE(c.auto_attack);
         EXPECT_TRUE(c.autologin);
       }},
      {"debug=true\nping=01\nauto_attack=\nautologin= 1 ",
       [](const NetConfig& c) {
         // A flag is on only when the trimmed value is exactly "1": "true", "01" and an empty
         // value leave it off, while " 1 " is trimmed first and counts.
         EXPECT_FALSE(c.debug);
         EXPECT_FALSE(c.ping);
         EXPECT_FALSE(c.auto_attack);
         EXPECT_TRUE(c.autologin);
       }},
      {"patch_url=http://p/\ntranslate_url=http://t\napi_url=http://a\nopen_window=shop\nuser=u",
       [](const NetConfig& c) {
         EXPECT_EQ(c.patch_url, "http://p/");
         EXPECT_EQ(c.translate_url, "http://t");
         EXPECT_EQ(c.api_url, "http://a");
         EXPECT_EQ(c.open_window, "shop");
         EXPECT_EQ(c.user, "u");
       }},
      {"language=5\nprofile_dir=/x", [](const NetConfig& c) {  // never read from text
         EXPECT_EQ(c.language, 0);
         EXPECT_EQ(c.profile_dir, "");
       }},
  };
  for (const auto& c : cases) {
    NetConfig config;
    // A known host tells a skipped line, which leaves "start", from "host=", which empties it.
    config.host = "start";
    r6m::ApplyNetConfig(c.text, config);
    SCOPED_TRACE(c.text);
    c.check(config);
  }
}

// A port is 1 to 65535 in digits; anything else keeps the value before it
// and names the key, instead of wrapping 70000 to 4464 or reading "8080abc" as 8080.
TEST(NetConfigGrammar, PortsThatAreNotPortsAreRefusedByKey) {
  const struct {
    const char* text;
    const char* refused;
  } cases[] = {
      {"auth_port=70000", "auth_port"}, {"auth_port=8080abc", "auth_port"},
      {"game_port=0", "game_port"},     {"game_port=-1", "game_port"},
      {"mark_port=+13001", "mark_port"}, {"mark_port=", "mark_port"},
      {"auth_port=0x50", "auth_port"},  {"auth_port=000011000", "auth_port"},
      {"game_port=1 2", "game_port"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    NetConfig config;
    // Differs from the default, so the check below shows that a refused port keeps the value it
    // had and does not fall back.
    config.mark_port = 7;
    std::vector<std::string> refused;
    r6m::ApplyNetConfig(c.text, config, &refused);
    // For "000011000" this is the only check that can catch a mistake, since read as a number it
    // equals the default of 11000.
    EXPECT_EQ(refused, std::vector<std::string>{c.refused});
    EXPECT_EQ(config.auth_port, 11000);
    EXPECT_EQ(config.game_port, 13000);
    EXPECT_EQ(config.mark_port, 7);
  }
  uint16_t port = 0;
  // Leading zeros are allowed in a text of five digits, unlike the nine digits refused above.
  EXPECT_TRUE(r6m::ParsePort("00080", port));
  EXPECT_EQ(port, 80);
}

// The first checks fix the defaults, the later ones show that a text naming another key leaves
// them alone.
TEST(NetConfigGrammar, UnnamedKeysKeepTheirValues) {
  NetConfig config;
  EXPECT_EQ(config.auth_port, 11000);
  EXPECT_EQ(config.game_port, 13000);
  EXPECT_EQ(config.slot, -1);
  r6m::ApplyNetConfig("user=x", config);
  EXPECT_EQ(config.auth_port, 11000);
  EXPECT_EQ(config.game_port, 13000);
}

TEST(NetConfigLoad, Validation) {
  r6test::TempDir dir;
  const std::string path = dir / "login.txt";
  // `startHost` is the host set before loading. The same file without a host fails with an empty
  // one and passes with "server", so the check looks at the merged settings and not at the file
  // alone.
  struct Case {
    const char* file;
    const char* startHost;
    bool ok;
  } cases[] = {
      {"user=u\npassword=p\n", "", false},
      {"user=u\npassword=p\n", "server", true},
      {"host=h\nautologin=1\nuser=u\npassword=\n", "", false},
      {"host=h\nautologin=1\nuser=u\npassword=p\n", "", true},
      {"host=h\nuser=u\n", "", true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(r6test::WriteWholeFile(path, c.file));
    NetConfig config;
    config.host = c.startHost;
    // A marker that must survive success: the error text is written only on failure.
    std::string error = "untouched";
    EXPECT_EQ(r6m::LoadNetConfig(path, config, error), c.ok) << c.file;
    EXPECT_EQ(error, c.ok ? "untouched" : path + " needs a host (and user and password with autologin=1)") << c.file;
    EXPECT_EQ(config.user, "u") << c.file;  // applied either way
  }
  NetConfig config;
  config.host = "kept";
  std::string error;
  // A file that cannot be found has its own message and changes nothing in the settings.
  EXPECT_FALSE(r6m::LoadNetConfig(dir / "absent.txt", config, error));
  EXPECT_EQ(error, "no " + (dir / "absent.txt"));
  EXPECT_EQ(config.host, "kept");
}

// A damaged login.txt is refused by size, not read into memory whatever it holds.
TEST(NetConfigLoad, FileOverTheCapIsRefused) {
  r6test::TempDir dir;
  const std::string path = dir / "login.txt";
  ASSERT_TRUE(r6test::WriteWholeFile(path, "user=u\n"));
  // One byte over the cap: 1048576 + 1. The part added by resize_file reads as zero bytes.
  std::filesystem::resize_file(path, (1u << 20) + 1);  // sparse: costs no disk
  NetConfig config;
  config.host = "kept";
  std::string error;
  EXPECT_FALSE(r6m::LoadNetConfig(path, config, error));
  EXPECT_EQ(error, path + ": larger than 1048576 bytes");
  EXPECT_EQ(config.user, "");  // nothing applied

  // After the first line the rest is one long run of zero bytes without "=", so it is skipped like
  // any other such line. The host set earlier satisfies the required fields.
  std::filesystem::resize_file(path, 1u << 20);  // at the cap it is read
  error.clear();
  EXPECT_TRUE(r6m::LoadNetConfig(path, config, error)) << error;
  EXPECT_EQ(config.user, "u");
}

// The API address wins when both are set, and reports then go to "reports/" below it. With only
// the patch address, reports go to that address itself. A missing final slash is added, and with
// neither address both results are empty.
TEST(NetConfigUrls, ReportAndRanking) {
  struct Case {
    const char* api;
    const char* patch;
    const char* report;
    const char* ranking;
  } cases[] = {
      {"http://api", "http://patch/", "http://api/reports/", "http://api/ranking.txt"},
      {"http://api/", "", "http://api/reports/", "http://api/ranking.txt"},
      {"", "http://patch/", "http://patch/", "http://patch/ranking.txt"},
      {"", "http://patch", "http://patch/", "http://patch/ranking.txt"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    NetConfig config;
    config.api_url = c.api;
    config.patch_url = c.patch;
    EXPECT_EQ(r6m::ReportBaseUrl(config), c.report) << c.api << "|" << c.patch;
    EXPECT_EQ(r6m::RankingUrl(config), c.ranking) << c.api << "|" << c.patch;
  }
}

TEST(ServerList, Grammar) {
  std::vector<std::string> refused;
  // Three servers survive. "Short" has no port and "Wrapped" has one over 65535, so both are
  // dropped along with the channel that follows each. The keyword is case-sensitive, and words
  // after the mark port are ignored.
  auto servers = r6m::ParseServerList(
      "# list\n"
      "channel Orphan 1\n"
      "server One host1 11000\n"
      "server Short host2\n"
      "channel AfterShort 5\n"
      "Server Upper host3 1\n"
      "server Two host4 11001 13099 ignored words\n"
      "  channel CH1\t13001\r\n"
      "channel CH2 13002\n"
      "channel Bad port\n"
      "#channel Hidden 5\n"
      "server Wrapped host6 70000\n"
      "channel OfWrapped 13003\n"
      "server Three host5 12000 notanumber\n"
      "channel Last 99\n"
      "channel Junk 99x",
      &refused);
  ASSERT_EQ(servers.size(), 3u);
  EXPECT_EQ(servers[0].name, "One");
  EXPECT_EQ(servers[0].host, "host1");
  EXPECT_EQ(servers[0].port, 11000);
  EXPECT_EQ(servers[0].mark_port, 0);
  // The channel after "Short" must not fall back to this server, the last good one before it.
  EXPECT_TRUE(servers[0].channels.empty());
  EXPECT_EQ(servers[1].name, "Two");
  EXPECT_EQ(servers[1].port, 11001);
  EXPECT_EQ(servers[1].mark_port, 13099);
  ASSERT_EQ(servers[1].channels.size(), 2u);
  EXPECT_EQ(servers[1].channels[0].name, "CH1");
  EXPECT_EQ(servers[1].channels[0].port, 13001);
  EXPECT_EQ(servers[1].channels[1].name, "CH2");
  EXPECT_EQ(servers[2].name, "Three");
  // A mark port that is not a number costs only itself: the server stays with 0, is named in
  // `refused`, and still takes its channel.
  EXPECT_EQ(servers[2].mark_port, 0);
  ASSERT_EQ(servers[2].channels.size(), 1u);
  EXPECT_EQ(servers[2].channels[0].port, 99);
  // Only bad numbers are reported, in file order: "Bad", "Wrapped", "Three" and "Junk". Lines with
  // a missing port or without a server are skipped silently.
  EXPECT_EQ(refused, (std::vector<std::string>{"channel", "server", "server", "channel"}));
  EXPECT_TRUE(r6m::ParseServerList("").empty());
}

TEST(BuiltinConfig, DevelopmentValuesParse) {
  NetConfig config;
  r6m::ApplyNetConfig(r6m::BuiltinNetConfigText(), config);
  EXPECT_EQ(config.host, "127.0.0.1");
  auto servers = r6m::ParseServerList(r6m::BuiltinServerListText());
  ASSERT_EQ(servers.size(), 1u);
  EXPECT_EQ(servers[0].host, "127.0.0.1");
  EXPECT_EQ(servers[0].channels.size(), 1u);
  // The development build carries no trusted keys of its own.
  EXPECT_TRUE(r6m::BuiltinTrustedKeyTexts().empty());

  r6net::ProofPublicKey key{};
  // A key is exactly 64 hex digits in either case, two per byte, so the final "aF" becomes byte
  // 31. One digit short or a letter beyond f is refused.
  EXPECT_TRUE(r6m::ParseTrustedKey(std::string(62, '0') + "aF", key));
  EXPECT_EQ(key[31], 0xAF);
  EXPECT_FALSE(r6m::ParseTrustedKey(std::string(63, '0'), key));
  EXPECT_FALSE(r6m::ParseTrustedKey(std::string(63, '0') + "g", key));
}

}  // namespace
