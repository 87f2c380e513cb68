// The guild war dialog's openers and presses.
#include "features/social/guild_war.h"

#include <algorithm>

#include "app/hud/window_context.h"
#include "net/client/network_client.h"
#include "ui/kit/text_codec.h"

namespace r6app {

void GuildWarDeclarations(GuildWarView& v, const r6m::WindowContext& c, const r6net::Entity& self) {
  if (!c.snapshot) return;
  const r6m::NetworkClient::Snapshot& snap = *c.snapshot;
  // Every declaration that passes the tests overwrites the view, which is why the last one wins.
  for (const r6net::World::WarDeclaration& d : snap.warDeclarations) {
    const auto named = snap.guildNames.find(d.guildId);
    if (named == snap.guildNames.end() || named->second.empty() || named->second == kNoGuildName) {
      continue;
    }
    // Mastership is decided by name: masterPid is looked up among the members and that name
    // compared with self's. A master missing from the list opens nothing.
    const auto master = snap.guildMembers.find(snap.guild.masterPid);
    if (master == snap.guildMembers.end() || master->second.name != self.name) continue;
    v.open = true;
    v.declare = false;
    v.enemy = r6m::DecodeCp1252(named->second);
    // Keeps the type within the dialog's three buttons: 5 becomes 2 and -1 becomes 0.
    v.type = std::clamp(d.warType, 0, 2);
  }
}

void OpenGuildWarDeclare(GuildWarView& v, const std::string& typedName) {
  v.open = true;
  v.declare = true;
  v.enemy = r6m::DecodeCp1252(typedName);
  v.type = 0;
}

void PressGuildWar(GuildWarWindow& w, const r6m::WindowContext& c, const r6m::Box& box) {
  GuildWarView& v = w.view;
  const GuildWarButtons& b = w.buttons;
  r6m::UiSound(c, "click");
  for (size_t i = 0; i < b.types.size(); ++i) {
    if (&box == &b.types[i]) {
      // The type can be changed when declaring; when answering it is the enemy's choice, and the
      // press is swallowed.
      if (v.declare) v.type = int32_t(i);
      return;
    }
  }
  const std::string name = r6m::EncodeCp1252(v.enemy);
  if (&box == &b.ok) {
    if (name.empty()) return;
    // A declaration carries the type, as in "/war Name 2", while an acceptance is the bare "/war
    // Name". An empty name sends nothing and leaves the dialog open.
    r6m::SendCommand(c, v.declare ? "/war " + name + " " + std::to_string(v.type) : "/war " + name);
    v.open = false;
    return;
  }
  if (&box == &b.cancel) {
    // Cancelling an answer sends a refusal; cancelling a declaration just closes the dialog.
    if (!v.declare && !name.empty()) r6m::SendCommand(c, "/nowar " + name);
    v.open = false;
  }
}

std::vector<const r6m::Box*> GuildWarPressList(const GuildWarWindow& w) {
  const GuildWarButtons& b = w.buttons;
  // The controls before the panel they lie on: a pointer press takes the first box that holds it.
  return {&b.enemyField, &b.types[0], &b.types[1], &b.types[2], &b.ok, &b.cancel, &b.panel};
}

}  // namespace r6app
