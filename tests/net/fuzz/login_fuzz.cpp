#include "tests/net/fuzz/login_fuzz.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "net/channel_status.h"
#include "net/client/network_client.h"
#include "net/framing.h"
#include "net/mark_server.h"
#include "net/profile.h"
#include "net/proof.h"
#include "net/session.h"
#include "net/stream_keys.h"
#include "net/xtea.h"
#include "tests/net/support/profile_gen.h"
#include "tests/net/support/script_server.h"
#include "tests/support/temp_dir.h"

// The sanitizers' report stream; absent from an ordinary build.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace r6fuzz {
namespace {

// While set, every connection the program opens goes to this loopback port instead of
// the address it names: packets name cores and warp targets, and a fuzz run must reach
// no other host.
std::atomic<uint16_t> gRedirectPort{0};

}  // namespace
}  // namespace r6fuzz

// The program's connect, in front of the C library's.
extern "C" int connect(int fd, const sockaddr* address, socklen_t length) {
  using Connect = int (*)(int, const sockaddr*, socklen_t);
  static const Connect next = reinterpret_cast<Connect>(::dlsym(RTLD_NEXT, "connect"));
  const uint16_t port = r6fuzz::gRedirectPort.load();
  if (port == 0 || address == nullptr) return next(fd, address, length);
  if (address->sa_family != AF_INET) {  // the listener is IPv4: refused, as a closed port
    errno = ECONNREFUSED;
    return -1;
  }
  sockaddr_in loopback{};
  loopback.sin_family = AF_INET;
  loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  loopback.sin_port = htons(port);
  return next(fd, reinterpret_cast<const sockaddr*>(&loopback), sizeof loopback);
}

namespace r6fuzz {
namespace {

// Every wait of a run ends at the stream's end long before this; it only bounds a fault.
constexpr int kWaitMs = 3000;
const char kHost[] = "127.0.0.1";

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

r6test::ProfileOptions LegacyOptions() {
  r6test::ProfileOptions options;
  options.legacyTea = 1;
  return options;
}

// The stream as a server with the legacy cipher sends it: in the clear up to and with
// the first phase packet after which the client turns the cipher on, the rest padded
// to whole blocks and enciphered under the legacy key.
std::vector<uint8_t> LegacyWire(const r6net::Profile& profile, std::vector<uint8_t> stream) {
  const int phaseHeader = profile.ServerHeader("HEADER_GC_PHASE");
  size_t head = 0;
  r6net::Packet packet;
  r6net::LastPacket last;
  std::string error;
  while (r6net::TakePacket(profile, stream, head, packet, last, error) == r6net::Frame::Packet) {
    if (packet.header != phaseHeader || packet.bytes.size() < 2) continue;
    const int phase = packet.bytes[1];
    if (phase == profile.Const("PHASE_HANDSHAKE", -1) || phase == profile.Const("PHASE_CLOSE", -1)) continue;
    stream.resize(head + (stream.size() - head + 7) / 8 * 8, 0);
    r6net::TeaEncrypt(stream.data() + head, stream.size() - head, r6net::LegacyKey());
    break;
  }
  return stream;
}

// What every run shares: the listening socket, the profile, the server's signing key,
// a folder for the log file and the profile files, and standard error put aside.
struct Rig {
  r6test::GeneratedProfile generated;
  r6net::Profile profile;
  r6test::GeneratedProfile generatedLegacy{LegacyOptions()};
  r6net::Profile legacy;
  r6test::ServerIdentity identity = r6test::ServerIdentity::FromSeed(7);
  int listenFd = -1;
  uint16_t port = 0;
  std::string folder;
  int savedStderr = -1;
  int nullFd = -1;

  Rig() {
    std::string error;
    Check(profile.Parse(generated.Text(), error));
    profile.sequence = generated.Sequence();
    Check(legacy.Parse(generatedLegacy.Text(), error));
    legacy.sequence = generatedLegacy.Sequence();
    listenFd = r6test::ListenLoopback(port);
    Check(listenFd >= 0);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/r6loginfuzz-XXXXXX";
    Check(::mkdtemp(pattern.data()) != nullptr);
    folder = pattern;
    std::atexit([] { std::filesystem::remove_all(Get().folder); });
    // Every connection logs a line: into this run's own folder, never the user's.
    ::setenv("R6M_DATA_DIR", folder.c_str(), 1);
    // The logged lines would flood the output; R6FUZZ_LOG=1 keeps them.
    const char* keep = std::getenv("R6FUZZ_LOG");
    if (!(keep && *keep == '1')) {
      savedStderr = ::dup(2);
      nullFd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      if (__sanitizer_set_report_fd) __sanitizer_set_report_fd(reinterpret_cast<void*>(intptr_t(savedStderr)));
    }
  }
  static Rig& Get() {
    static Rig* rig = new Rig;  // never freed: the exit handler reads it
    return *rig;
  }
  void Quiet(bool on) const {
    if (nullFd >= 0) ::dup2(on ? nullFd : savedStderr, 2);
  }
};

bool WriteAll(int fd, const uint8_t* data, size_t size, int wakeFd) {
  while (size > 0) {
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      data += n;
      size -= size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd wait[2] = {{fd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
    if (::poll(wait, 2, kWaitMs) <= 0 || wait[1].revents) return false;
  }
  return true;
}

// The server's side of one run: takes the client's connection, proves itself when asked,
// sends the stream, ends its half and reads whatever the client sends until it leaves.
// True when it served the stream (the client came); false when woken or timed out.
bool Serve(const Rig& rig, const std::vector<uint8_t>& plain, LoginOpening opening, int wakeFd) {
  const std::vector<uint8_t> stream = opening == kLegacyCipher ? LegacyWire(rig.legacy, plain) : plain;
  pollfd accept[2] = {{rig.listenFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  if (::poll(accept, 2, kWaitMs) <= 0 || !(accept[0].revents & POLLIN)) return false;
  const int fd = ::accept4(rig.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return false;
  bool ok = true;
  if (opening == kServedProof) {
    std::atomic<bool> stop{false};
    r6test::ServerLink link(::dup(fd), rig.generated, 0, stop);
    ok = link.ServeProof(rig.identity);
  }
  if (ok && WriteAll(fd, stream.data(), stream.size(), wakeFd)) {
    ::shutdown(fd, SHUT_WR);
    uint8_t sink[4096];
    for (;;) {
      pollfd wait[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
      if (::poll(wait, 2, kWaitMs) <= 0 || wait[1].revents) break;
      if (::recv(fd, sink, sizeof sink, 0) <= 0) break;
    }
  }
  ::close(fd);
  return true;
}

// The server's thread, kept for the whole run (a thread per input costs more than the
// input under the sanitizers): it serves the posted streams, one a connection in turn.
struct Server {
  std::mutex mutex;
  std::condition_variable changed;
  const std::vector<std::vector<uint8_t>>* streams = nullptr;
  LoginOpening opening = kNoProof;
  bool served = true;
  int wakeFd = ::eventfd(0, EFD_CLOEXEC);

  explicit Server(const Rig& rig) {
    Check(wakeFd >= 0);
    std::thread([this, &rig] {
      for (;;) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return !served; });
        lock.unlock();
        bool more = true;
        for (const std::vector<uint8_t>& stream : *streams) {
          more = more && Serve(rig, stream, opening, wakeFd);
        }
        // Connections past the streams end at once, as at a server that closes them.
        while (more && Serve(rig, {}, opening, wakeFd)) {
        }
        lock.lock();
        served = true;
        changed.notify_all();
      }
    }).detach();
  }
  // Serves each of `all` on the next connection while `client` runs, and waits for both.
  template <typename Client>
  void Run(const std::vector<std::vector<uint8_t>>& all, LoginOpening how, Client client) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      streams = &all;
      opening = how;
      served = false;
    }
    changed.notify_all();
    client();
    const uint64_t one = 1;
    Check(::write(wakeFd, &one, sizeof one) == sizeof one);
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return served; });
    uint64_t count = 0;
    Check(::read(wakeFd, &count, sizeof count) == sizeof count);
  }
};

void Settle(r6net::Session& session) {
  session.timeouts = {kWaitMs, kWaitMs, kWaitMs, kWaitMs, kWaitMs};
}

void CheckSlots(const r6net::Profile& profile, const std::vector<r6net::CharacterSlot>& slots) {
  const int32_t perAccount = profile.Const("PLAYER_PER_ACCOUNT4", -1);
  int previous = -1;
  for (const auto& slot : slots) {
    Check(slot.id != 0);
    Check(slot.index > previous && slot.index < perAccount);
    previous = slot.index;
    Check(slot.name.size() <= size_t(profile.Const("CHARACTER_NAME_MAX_LEN", 24)) + 1);
  }
}

bool GameLogin(r6net::Session& session, uint16_t port, std::vector<r6net::CharacterSlot>& slots,
               std::string& error) {
  const bool ok = session.GameLogin(kHost, port, "fuzz", 0x1234, slots, error);
  Check(ok || !error.empty());
  if (ok) CheckSlots(session.profile, slots);
  return ok;
}

// The readers that talk to the server.
void RunOnline(const Rig& rig, const r6net::Profile& profile, LoginReader reader) {
  std::string error;
  switch (reader) {
    case kAuthLogin: {
      r6net::Session session(profile);
      Settle(session);
      uint32_t key = 0;
      const bool ok = session.AuthLogin(kHost, rig.port, "fuzz", "secret", key, error);
      Check(ok ? key != 0 : !error.empty());
      break;
    }
    case kCharacterList: {
      r6net::Session session(profile);
      Settle(session);
      std::vector<r6net::CharacterSlot> slots;
      GameLogin(session, rig.port, slots, error);
      break;
    }
    case kSelectAndEnter: {
      r6net::Session session(profile);
      Settle(session);
      std::vector<r6net::CharacterSlot> slots;
      if (!GameLogin(session, rig.port, slots, error)) break;
      r6net::MainCharacter character;
      const bool selected = session.SelectCharacter(slots.empty() ? 0 : slots.front().index, character, error);
      Check(selected || !error.empty());
      if (selected) Check(session.EnterGame(error) || !error.empty());
      break;
    }
    case kCreateDelete: {
      r6net::Session session(profile);
      Settle(session);
      std::vector<r6net::CharacterSlot> slots;
      if (!GameLogin(session, rig.port, slots, error)) break;
      r6net::CharacterSlot created;
      int failure = 0;
      Check(session.CreateCharacter(1, "newcomer", 2, 1, created, failure, error) || !error.empty());
      uint32_t value = 0;
      Check(session.DeleteCharacter(0, "1234567", failure, value, error) || !error.empty());
      break;
    }
    case kWarps: {
      r6net::Session session(profile);
      Settle(session);
      session.loginHost = kHost;  // as the login before the list leaves it
      std::vector<r6net::CharacterSlot> slots;
      if (!GameLogin(session, rig.port, slots, error)) break;
      r6net::MainCharacter character;
      const int slot = slots.empty() ? 0 : slots.back().index;
      if (!session.Enter(slot, slots, character, error)) {
        Check(!error.empty());
        break;
      }
      Check(session.corePorts.at(session.characterId) == session.gamePort);
      // A warp the world was told of: the next core, named by the packet as well.
      Check(session.Rejoin("10.20.30.40", 13099, character, error) || !error.empty());
      break;
    }
    case kChannelStatus: {
      std::map<uint16_t, r6net::ChannelState> states;
      const bool ok = r6net::QueryChannelStates(profile, kHost, rig.port, states, error, kWaitMs);
      Check(ok ? states.size() <= 256 : states.empty());
      break;
    }
    case kMarkDownload: {
      std::map<uint32_t, r6net::GuildMark> marks;
      r6net::MarkServerWaits waits;
      waits.connectMs = waits.receiveMs = kWaitMs;
      Check(r6net::DownloadGuildMarks(profile, kHost, rig.port, marks, error, waits) || !error.empty());
      break;
    }
    case kMarkUpload: {
      r6net::MarkServerWaits waits;
      waits.connectMs = waits.receiveMs = waits.afterUploadMs = kWaitMs;
      std::vector<uint8_t> pixels(768, 0x5a);
      r6net::UploadGuildMark(profile, kHost, rig.port, 3, pixels, error, waits);
      break;
    }
    default:
      break;
  }
}

void RunProfileFiles(const Rig& rig, const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find("\n%%\n");
  const std::string folder = rig.folder + "/profile";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  r6test::WriteWholeFile(folder + "/protocol.txt", std::string(input.substr(0, split)));
  if (split != std::string_view::npos)
    r6test::WriteWholeFile(folder + "/sequence.bin", std::string(input.substr(split + 4)));
  r6net::Profile profile;
  std::string error;
  if (profile.Load(folder, error)) {
    Check(!profile.sequence.empty());
  } else {
    Check(!error.empty());
  }
}

void RunLegacyKey(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const r6net::TeaKey before = r6net::LegacyKey();
  if (!r6net::SetLegacyKey(text)) {
    Check(text.size() != 16);
    Check(r6net::LegacyKey() == before);
    return;
  }
  Check(text.size() == 16);
  Check(r6net::LegacyKey() == r6net::TeaKeyFromBytes(reinterpret_cast<const uint8_t*>(text.data())));
}

// The packets framed as the connection frames them, each handled by the client's world
// with the clock advancing, and the interface's snapshot read after each.
void RunSnapshot(const Rig& rig, const uint8_t* data, size_t size) {
  static r6m::NetworkClient* client = new r6m::NetworkClient;  // never freed: built once
  static r6m::NetworkClient::Snapshot* snapshot = new r6m::NetworkClient::Snapshot;
  client->profile = rig.profile;
  client->world = std::make_unique<r6net::World>(client->profile);
  r6net::World& world = *client->world;
  const std::vector<uint8_t> stream(data, data + size);
  size_t head = 0;
  r6net::Packet packet;
  r6net::LastPacket last;
  std::string error;
  int64_t now = 1000;
  while (r6net::TakePacket(client->profile, stream, head, packet, last, error) == r6net::Frame::Packet) {
    world.Handle(packet, now);
    now += packet.bytes.size() % 97;
    client->Read(*snapshot);
    Check(snapshot->entities.size() == world.entities.size());
    Check(snapshot->groundItems.size() == world.groundItems.size());
    for (size_t i = 1; i < snapshot->entities.size(); ++i)
      Check(snapshot->entities[i - 1].vid < snapshot->entities[i].vid);
    for (size_t i = 1; i < snapshot->groundItems.size(); ++i)
      Check(snapshot->groundItems[i - 1].vid < snapshot->groundItems[i].vid);
    Check(snapshot->moveSpeed >= 1 && snapshot->castSpeed >= 1);
  }
  client->world.reset();
  client->Read(*snapshot);
  Check(snapshot->entities.empty() && snapshot->mainVid == 0);
}

}  // namespace

void RunLoginInput(const uint8_t* data, size_t size) {
  if (size < 2) return;
  Rig& rig = Rig::Get();
  const auto reader = LoginReader(data[0] % kLoginReaders);
  const auto opening = LoginOpening(data[1] % kOpenings);
  data += 2;
  size -= 2;
  rig.Quiet(true);
  if (reader == kProfileFiles) {
    RunProfileFiles(rig, data, size);
  } else if (reader == kLegacyKey) {
    RunLegacyKey(data, size);
  } else if (reader == kSnapshot) {
    RunSnapshot(rig, data, size);
  } else {
    if (opening == kNoProof || opening == kLegacyCipher)
      r6net::SetProof({}, rig.identity.clientValue);
    else
      r6net::SetProof({rig.identity.verifyKey}, rig.identity.clientValue);
    static Server* server = new Server(rig);  // never freed: its thread outlives the runs
    std::vector<std::vector<uint8_t>> streams;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The warps' streams: one a connection, apart by a line "%%"; the others one stream.
    for (size_t at = 0; at <= input.size();) {
      const size_t split = reader == kWarps ? input.find("\n%%\n", at) : std::string_view::npos;
      const size_t end = split == std::string_view::npos ? input.size() : split;
      streams.emplace_back(data + at, data + end);
      if (split == std::string_view::npos) break;
      at = split + 4;
    }
    const r6net::Profile& profile = opening == kLegacyCipher ? rig.legacy : rig.profile;
    gRedirectPort = reader == kWarps ? rig.port : 0;
    server->Run(streams, opening, [&] { RunOnline(rig, profile, reader); });
    gRedirectPort = 0;
  }
  rig.Quiet(false);
}

}  // namespace r6fuzz
