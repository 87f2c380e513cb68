/*
 * Drives r6app::ReadAsset against three sources: a download folder on disk, the update pack, and
 * the packed data held in a map by the fake platform. The fixture's Put helpers fill the first
 * two, tests write platform.packed directly, and Read runs the lookup. platform.asked lists the
 * names requested from packed data, which shows how far a lookup went. The asset language,
 * download root and update pack are process-wide, and the pack has to be opened before anything is
 * added to it.
 */
#include "app/files/asset_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "data/download_root.h"
#include "data/update_pack.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::TempDir;

// Each case runs in a process of its own, so the process-wide language,
// download folder and update pack start unset in every one.
class AssetReader : public ::testing::Test {
 protected:
  void TearDown() override {
    r6app::gAssetLanguage.clear();
    r6m::SetDownloadRoot("");
  }

  // The path is relative to the temporary folder, not to the download root, so callers write
  // "data/..." for files inside the root and can also place one outside it.
  void PutDownload(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(dir / path).parent_path());
    ASSERT_TRUE(r6test::WriteWholeFile(dir / path, content));
  }
  void OpenPack() { ASSERT_TRUE(r6m::Updates().Open(dir / "updates.vek", 0x1234)); }
  void PutPack(const std::string& path, const std::string& content) {
    ASSERT_TRUE(r6m::Updates().Add(path, std::vector<uint8_t>(content.begin(), content.end())));
  }
  // A missing asset and an empty one both come back as an empty string; tests that must tell them
  // apart look at platform.asked.
  std::string Read(const std::string& path) {
    std::vector<uint8_t> bytes = r6app::ReadAsset(&platform, path);
    return std::string(bytes.begin(), bytes.end());
  }

  TempDir dir;
  r6test::FakePlatform platform;
};

// Every source holds both forms of both names; removing the winner each time
// walks the whole order: translated before untranslated, download folder,
// update pack, packed data, and ".ktx" before ".png" in every source.
TEST_F(AssetReader, SourceOrderWithATranslation) {
  r6app::gAssetLanguage = "en";
  r6m::SetDownloadRoot(dir / "data");
  OpenPack();
  enum Source { kDownload, kPack, kPacked };
  struct Place {
    Source source;
    std::string path;
  };
  const std::vector<Place> order = {
      {kDownload, "locale/en/ui/x.ktx"}, {kDownload, "locale/en/ui/x.png"},
      {kPack, "locale/en/ui/x.ktx"},     {kPack, "locale/en/ui/x.png"},
      {kPacked, "locale/en/ui/x.ktx"},   {kPacked, "locale/en/ui/x.png"},
      {kDownload, "ui/x.ktx"},           {kDownload, "ui/x.png"},
      {kPack, "ui/x.ktx"},               {kPack, "ui/x.png"},
      {kPacked, "ui/x.ktx"},             {kPacked, "ui/x.png"},
  };
  // All twelve places are filled before the first read, each with its rank as content, so the text
  // that comes back names the place that won.
  for (size_t i = 0; i < order.size(); ++i) {
    const std::string label = "#" + std::to_string(i);
    if (order[i].source == kDownload) PutDownload("data/" + order[i].path, label);
    if (order[i].source == kPack) PutPack(order[i].path, label);
    if (order[i].source == kPacked) platform.packed[order[i].path] = label;
  }
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i].path);
    // The request stays the same throughout. The first read gives "#0"; with that place removed
    // the second must give "#1", and so on. A place consulted out of turn returns a wrong number.
    EXPECT_EQ(Read("ui/x.png"), "#" + std::to_string(i));
    if (order[i].source == kDownload) std::remove((dir / ("data/" + order[i].path)).c_str());
    if (order[i].source == kPack) r6m::Updates().Remove(order[i].path);
    if (order[i].source == kPacked) platform.packed.erase(order[i].path);
  }
  EXPECT_EQ(Read("ui/x.png"), "");
}

TEST_F(AssetReader, BaseLanguageAndLocalePathsAreNotTranslated) {
  platform.packed["locale/en/ui/x.png"] = "english";
  platform.packed["ui/x.png"] = "base";
  // Neither setting leads to a lookup under "locale/". The recorded names prove it, and show that
  // the ".ktx" twin is tried first and the ".png" only after it misses.
  for (const char* language : {"", "es"}) {
    r6app::gAssetLanguage = language;
    platform.asked.clear();
    EXPECT_EQ(Read("ui/x.png"), "base");
    EXPECT_EQ(platform.asked, (std::vector<std::string>{"ui/x.ktx", "ui/x.png"}));
  }
  r6app::gAssetLanguage = "en";
  platform.asked.clear();
  // With a translation active, a path already under "locale/" must not get the prefix a second
  // time.
  EXPECT_EQ(Read("locale/en/ui/x.png"), "english");
  EXPECT_EQ(platform.asked, (std::vector<std::string>{"locale/en/ui/x.ktx", "locale/en/ui/x.png"}));
}

TEST_F(AssetReader, OnlyPathsLongerThanTheExtensionHaveAKtxTwin) {
  // A name made of the extension alone is four characters long and gets no twin, so a single
  // lookup is recorded.
  platform.packed[".png"] = "bare";
  EXPECT_EQ(Read(".png"), "bare");
  EXPECT_EQ(platform.asked, std::vector<std::string>{".png"});
  platform.asked.clear();
  EXPECT_EQ(Read("text/a.txt"), "");
  EXPECT_EQ(platform.asked, std::vector<std::string>{"text/a.txt"});
}

TEST_F(AssetReader, AnEmptyDownloadedFileIsAHit) {
  r6m::SetDownloadRoot(dir / "data");
  PutDownload("data/text/a.txt", "");
  platform.packed["text/a.txt"] = "packed";
  EXPECT_EQ(Read("text/a.txt"), "");
  // The empty result alone could also mean a miss. That packed data was not asked shows the empty
  // file ended the search.
  EXPECT_TRUE(platform.asked.empty());
}

TEST_F(AssetReader, WithoutADownloadFolderTheUpdatePackIsNotConsulted) {
  OpenPack();
  PutPack("text/a.txt", "from the pack");
  platform.packed["text/a.txt"] = "packed";
  EXPECT_EQ(Read("text/a.txt"), "packed");
  // Setting the root is the only change between the two reads. No such file exists in the folder,
  // so the second result comes from the pack.
  r6m::SetDownloadRoot(dir / "data");
  EXPECT_EQ(Read("text/a.txt"), "from the pack");
}

TEST_F(AssetReader, PathsThatLeaveTheDataFoldersAreNeverLookedUp) {
  r6m::SetDownloadRoot(dir / "data");
  // The file lies one level above the root, where "../secret.txt" would find it if followed. An
  // empty result therefore means the path was refused, not that the file is missing.
  PutDownload("secret.txt", "outside");
  // The explicit length of 3 keeps the NUL inside the string; built from the literal alone it
  // would end after "a".
  for (const std::string& path : std::vector<std::string>{"../secret.txt", "bgm/../../secret.txt", "/etc/hostname",
                                 "bgm\\..\\..\\secret.txt", std::string("a\0b", 3), ""}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Read(path), "");
  }
  EXPECT_TRUE(platform.asked.empty());
  // Dots inside a name are fine.
  platform.packed["bgm/a..b.mp3"] = "song";
  EXPECT_EQ(Read("bgm/a..b.mp3"), "song");
}

}  // namespace
