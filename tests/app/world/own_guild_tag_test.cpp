// The own character's guild line from the server's packets through the real
// network client to the frame's name tags, on the recording renderer: it names
// the guild the server gave, as the character selection does.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/name_tags_pass.h"
#include "app/world/world_frame.h"
#include "app/world/world_services.h"
#include "tests/net/client/client_rig.h"
#include "tests/world/name_tags_test_support.h"

namespace {

namespace rec = r6gfx::rec;

constexpr float kPlayerX = 40000, kPlayerY = 30000;

class OwnGuildTag : public r6test::NameTagsFixture {
 protected:
  void SetUp() override {
    NameTagsFixture::SetUp();
    if (!running_) return;
    Create(600);
    w = std::make_unique<r6app::WorldFrame>();
    w->playerX = kPlayerX;
    w->playerY = kPlayerY;
    g.views = {0, 1, 5, 8};
    g.nameTags = &tags;
    g.hudShaders = &shaders;
    g.width = uint32_t(width);
    g.height = uint32_t(height);
    settings.options.always_show_name = true;
  }
  // The glyphs of the frame's one text draw with the character 600 ahead.
  std::vector<std::array<double, 3>> Glyphs(const r6net::Entity& self) {
    w->entities.tagAnchors.clear();
    w->entities.tagAnchors.push_back({&self, 0, 150, -600});
    r6m::WindowContext c;
    c.settings = &settings;
    c.snapshot = &snapshot;
    const glm::mat4 view =
        glm::lookAt(glm::vec3(0, 800, 1200), glm::vec3(0, 100, 0), glm::vec3(0, 1, 0));
    const glm::mat4 proj = glm::perspective(glm::radians(50.0f), width / height, 10.0f, 30000.0f);
    r6app::DrawNameTags(*w, g, c, glm::value_ptr(view), glm::value_ptr(proj), self);
    r6gfx::frame();
    std::vector<std::array<double, 3>> out;
    for (const rec::Draw* d : rec::lastFrame()->drawsIn(1)) {
      if (rec::programName(d->program) == "vs_text + fs_text") out = DrawnGlyphs(*d);
    }
    return out;
  }

  std::unique_ptr<r6app::WorldFrame> w;
  r6app::WorldServices g;
  r6app::Settings settings;
  r6m::NetworkClient::Snapshot snapshot;
};

TEST_F(OwnGuildTag, TheOwnGuildLineNamesTheGuildTheServerGave) {
  if (!running_) return;
  r6test::ClientRig rig;
  r6test::InGame game(rig);  // the main character is 500
  rig.Start(rig.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(rig.WaitFor([](const auto& s) { return s.inGame; })) << rig.snap.status;
  game.line.Do([](r6test::ServerLink& link) {
    link.Send("HEADER_GC_CHARACTER_ADD", {{"dwVID", 500}, {"bType", 6}});
    link.Send("HEADER_GC_CHAR_ADDITIONAL_INFO",
              {{"dwVID", 500}, {"name", "Alda"}, {"dwGuildID", 7}});
    link.Send("HEADER_GC_GUILD", {{"subheader", link.profile.Const("GUILD_SUBHEADER_GC_INFO")}},
              link.profile.Record("TPacketGCGuildInfo", {{"guild_id", 7}, {"name", "Vanguard"}}));
  });
  ASSERT_TRUE(rig.WaitFor([](const auto& s) { return s.guild.loaded && !s.entities.empty(); }));
  rig.client.Stop();
  snapshot = rig.snap;
  const r6net::Entity self = snapshot.entities[0];
  ASSERT_EQ(self.guild, 7u);
  const auto fromServer = Glyphs(self);
  ASSERT_FALSE(fromServer.empty());
  // The oracle: the same frame with the name put into the guild names by hand.
  snapshot.guildNames = {{7, "Vanguard"}};
  EXPECT_EQ(fromServer, Glyphs(self));
  snapshot.guildNames.clear();
  EXPECT_NE(fromServer, Glyphs(self)) << "without the name the line reads Noname";
}

}  // namespace
