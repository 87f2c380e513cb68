// The guild mark picker's upload through the real network client to the
// scripted mark server: the chosen ready-made mark leaves as its 768 bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/social/mark_picker.h"
#include "tests/app/hud/window_rig.h"
#include "tests/net/client/client_rig.h"
#include "tests/net/support/mark_server.h"
#include "tests/support/wait_until.h"

namespace {

class MarkPickerWire : public r6test::WindowRig {};

TEST_F(MarkPickerWire, TheChosenMarkReachesTheMarkServer) {
  Create(720);
  r6test::ClientRig rig;
  auto log = std::make_shared<r6test::MarkServerLog>();
  // Whichever connection comes first, the marks' download or the upload, is
  // served: the two run on their own threads.
  r6test::MarkServe serve;
  serve.takeUploads = true;
  r6test::ScriptServer marks(*rig.gen, r6test::MarkDownloadScript(serve, log), 3);
  r6test::InGame game(rig);
  auto config = rig.Config(game.authPort(), game.gamePort());
  config.mark_port = marks.port();
  rig.Start(config);
  ASSERT_TRUE(rig.WaitFor([](const r6m::NetworkClient::Snapshot& s) { return s.inGame; }))
      << rig.snap.status;
  // Three marks, each byte telling its mark and place.
  std::string file(3 * 768, '\0');
  for (size_t i = 0; i < file.size(); ++i) file[i] = char((i / 768) * 64 + i % 61);
  platform.packed["ui/marks_default.bin"] = file;
  r6m::NetworkClient::Snapshot snap = rig.snap;
  snap.guild.guildId = 7;
  r6m::WindowContext c = Context();
  c.snapshot = &snap;
  c.network = &rig.client;
  r6app::MarkPicker m;
  r6app::OpenMarkPicker(m, c);
  r6app::DrawMarkPicker(m, c);
  r6app::PressMarkPicker(m, c, m.buttons.cells[2]);
  r6app::PressMarkPicker(m, c, m.buttons.upload);
  EXPECT_FALSE(m.view.open);
  ASSERT_TRUE(r6test::WaitUntil([&] { return log->Uploads().size() == 1; }));
  const std::vector<uint8_t> sent = log->Uploads()[0];
  ASSERT_EQ(sent.size(), 5u + 768u);
  EXPECT_EQ(std::vector<uint8_t>(sent.begin() + 5, sent.end()),
            std::vector<uint8_t>(file.begin() + 2 * 768, file.end()));
  EXPECT_EQ(uint32_t(sent[1]) | uint32_t(sent[2]) << 8 | uint32_t(sent[3]) << 16 |
                uint32_t(sent[4]) << 24,
            7u)
      << "the guild's id before the pixels";
  rig.client.Stop();
}

}  // namespace
