#pragma once
// A patch server on 127.0.0.1 serving a signed tree, a download folder and
// an update pack, for the patch-run tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/patcher/patcher.h"
#include "tests/data/patcher/patch_tree.h"
#include "tests/shell/http/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace r6test {

constexpr uint64_t kUpdatePackKey = 0x1234567890ABCDEFull;

class PatchFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the server tree and trusts its key.
  void Build(const std::vector<TreeFile>& files, int64_t serial = -1);
  // Starts a run and waits (bounded) until it is done, failed or has a new program.
  int RunToEnd(r6m::Patcher& patcher, const std::string& base = "");
  // The content this device holds for `name` (update pack, else loose file);
  // "<none>" when neither has it.
  std::string Held(const std::string& name);
  std::string Plain(const std::string& name) const { return ReadWholeFile(plain / name); }
  bool Loose(const std::string& name) const;
  // Paths of ".part" files left anywhere under the download folder.
  std::vector<std::string> PartFiles() const;
  int Requests(const std::string& path) { return server.Stats().count[path]; }

  TempDir tmp;
  TempDir plain;
  std::string serverRoot = tmp / "server";
  std::string root = tmp / "downloads";
  std::string packPath = tmp / "pack/updates.vek";
  Tree tree;
  HttpTestServer server{serverRoot};
};

// A small mixed tree: tables, plain and gzip files, music, an empty file,
// an awkward name and on-demand files.
std::vector<TreeFile> StandardFiles();

}  // namespace r6test
