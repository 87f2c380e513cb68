/*
 * Sets up a network client for tests and scripts the servers it talks to. The rig writes a
 * generated profile into a temporary folder and points the client's configuration at it; the wait
 * methods then poll the client until a condition or a deadline. The server scripts play the login
 * and hand the link to a `GameLine`, where a test sends packets and looks at what arrived. Scripts
 * keep a reference to the rig, so it must outlive them.
 */
#include "tests/net/client/client_rig.h"

#include <chrono>
#include <thread>

#include "net/proof.h"
#include "tests/net/support/net_fixture.h"

namespace r6test {
namespace {

ProfileOptions Ciphered(ProfileOptions options) {
  // Zero counts as unset: {0, 0} becomes {1, 23}, while a seed of 7 stays 7.
  if (options.legacyTea == 0) options.legacyTea = 1;
  if (options.seed == 0) options.seed = 23;
  return options;
}

}  // namespace

ClientRig::ClientRig(ProfileOptions options) {
  SandboxLogs();
  r6net::SetProof({}, {});
  gen = std::make_unique<GeneratedProfile>(Ciphered(options));
  gen->WriteTo(folder.path());
  client.timeouts = {2000, 3000, 1500, 1500, 3000};
}

// Runs before any member is destroyed, so the session ends while the profile folder still exists.
ClientRig::~ClientRig() { client.Stop(); }

r6m::NetConfig ClientRig::Config(uint16_t authPort, uint16_t gamePort, bool autologin) const {
  r6m::NetConfig config;
  config.host = "127.0.0.1";
  config.user = "tester";
  config.password = "secret";
  config.auth_port = authPort;
  config.game_port = gamePort;
  config.autologin = autologin;
  config.profile_dir = folder.path();
  return config;
}

void ClientRig::Start(const r6m::NetConfig& config) { client.Start(config); }

bool ClientRig::WaitFor(const std::function<bool(const r6m::NetworkClient::Snapshot&)>& done, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Each Read takes the pending events, so those in a snapshot that `done` rejects are lost to
    // the caller.
    client.Read(snap);
    if (done(snap)) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool ClientRig::WaitStatus(const std::string& prefix, int timeoutMs) {
  return WaitFor([&](const r6m::NetworkClient::Snapshot& s) { return s.status.rfind(prefix, 0) == 0; }, timeoutMs);
}

bool ClientRig::WaitPasses(uint64_t count, int timeoutMs) {
  // Relative to now: at 40 passes, a count of 5 waits for 45.
  const uint64_t target = client.passes.load() + count;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (client.passes.load() < target) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::vector<PlayCharacter> ClientRig::Characters() const {
  return {{101, "Alda", 0, 12, 0, 0, "Wolves", 0}, {102, "Brun", 2, 30, 0, 0, "", 1}};
}

// `mainPacket` and `fields` are captured by copy because the script can run after the
// constructor's temporaries are gone.
InGame::InGame(ClientRig& rig, const std::string& mainPacket, const Fields& fields)
    : auth(*rig.gen, [&rig](ServerLink& link) { ServeAuth(link, rig.play, kClientKey); }),
      game(*rig.gen, [this, &rig, mainPacket, fields](ServerLink& link) {
        PlayState state;
        if (ServeIntoGame(link, rig.play, kClientKey, rig.Characters(), 0, mainPacket, fields, state))
          line.Serve(link);
      }) {}

WarpCore::WarpCore(ClientRig& rig, uint32_t vid, Gate* gate, int acceptWaitMs)
    : server(
          *rig.gen,
          [this, &rig, vid, gate](ServerLink& link) {
            // If the gate times out, the script returns and the client gets no login.
            if (gate && !gate->Wait()) return;
            PlayState state;
            if (ServeIntoGame(link, rig.play, kClientKey, rig.Characters(), 0, "HEADER_GC_MAIN_CHARACTER",
                              {{"dwVID", int64_t(vid)}, {"szName", "Alda"}}, state))
              line.Serve(link);
          },
          1, acceptWaitMs) {}

std::string ChatText(const ClientPacket& packet) {
  if (packet.name != "HEADER_CG_CHAT" || packet.bytes.size() < 5) return {};
  // Drops four leading bytes and the last one: "/quit" comes from 10 bytes, and a 5-byte packet
  // gives an empty text.
  return std::string(packet.bytes.begin() + 4, packet.bytes.end() - 1);
}

}  // namespace r6test
