// The mark server's client against a scripted mark server whose image blocks liblzo2
// compresses: the download with its cells and images, broken blocks, uploads and their
// refusals, failures, and the stop flag.
#include "net/mark_server.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "net/proof.h"
#include "tests/net/support/mark_server.h"
#include "tests/net/support/net_fixture.h"
#include "tests/support/wait_until.h"

namespace {

using r6test::GeneratedProfile;
using r6test::MarkBlockData;
using r6test::MarkEntries;
using r6test::MarkServe;
using r6test::MarkServerLog;
using r6test::ProfileOptions;
using r6test::ScriptServer;
using r6test::ServerLink;
using Marks = std::map<uint32_t, r6net::GuildMark>;
using Clock = std::chrono::steady_clock;

int64_t MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The 16 x 12 cell `cell` of a 512 x 480 image, read pixel by pixel.
r6net::GuildMark CellOf(const std::vector<uint8_t>& image, int cell) {
  r6net::GuildMark mark;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      // Cells run left to right, 32 to a row in 40 rows, which makes 1280 per image. Cell 97, for
      // example, is column 1 of row 3, so its pixels start at x 16, y 36.
      const int column = (cell % 32) * 16 + x, row = (cell / 32) * 12 + y;
      std::memcpy(&mark.pixels[size_t(y * 16 + x)], &image[size_t(row * 512 + column) * 4], 4);
    }
  return mark;
}

r6net::GuildMark Flat(uint32_t colour) {
  r6net::GuildMark mark;
  mark.pixels.fill(colour);
  return mark;
}

// The top-left cell of block `position`.
int CellOfBlock(int position) { return (position / 8) * 4 * 32 + (position % 8) * 4; }

// Holds one generated profile in two forms, the scripted server's and the client's, along with the
// outputs the client writes. Both forms must come from the same Build call, or the two sides could
// disagree on header numbers.
class MarkServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r6test::SandboxLogs();
    // The proof settings belong to no profile or fixture, so they are cleared before and after
    // each test. A failed ASSERT in the proof case skips that test's own reset, and TearDown makes
    // up for it.
    r6net::SetProof({}, {});
    Build();
  }
  void TearDown() override { r6net::SetProof({}, {}); }

  void Build(ProfileOptions options = {}) {
    options.seed = 43;  // headers shuffled, so no number is right by accident
    generated = std::make_unique<GeneratedProfile>(options);
    profile = r6test::LoadGenerated(*generated);
  }

  bool Download(uint16_t port, r6net::MarkServerWaits waits = {}) {
    return r6net::DownloadGuildMarks(profile, "127.0.0.1", port, marks, error, waits);
  }

  // Serves `serve` once and downloads from it; the server must find nothing wrong.
  bool DownloadFrom(const MarkServe& serve, r6net::MarkServerWaits waits = {}) {
    ScriptServer server(*generated, r6test::MarkDownloadScript(serve, log));
    const bool ok = Download(server.port(), waits);
    ExpectServerFine(server);
    return ok;
  }

  void ExpectServerFine(ScriptServer& server) {
    const auto failures = server.Finish();
    // front() is evaluated just when the expectation fails, and then the list has an entry to
    // show.
    EXPECT_TRUE(failures.empty()) << failures.front();
  }

  std::unique_ptr<GeneratedProfile> generated;
  r6net::Profile profile;
  // Filled by the server's script and read by the test. A test with several cases puts a new log
  // here before building the script, or earlier requests would be counted again.
  std::shared_ptr<MarkServerLog> log = std::make_shared<MarkServerLog>();
  Marks marks{{99, {}}};  // stale: every download starts by emptying it
  // Not empty, so a later check for an empty string proves that success clears it.
  std::string error = "stale";
};

// An index entry pairs a guild with image * 1280 + cell. Guild 203's 1280 + 600 therefore means
// cell 600 of image 1, which is blank there, and a blank cell yields no mark.
TEST_F(MarkServerTest, DownloadCutsEveryGuildsCellFromItsImage) {
  // Image 0 holds drawn pictures; image 1 flat cells that name their place.
  const auto pictures = r6test::MarkImage(5, 70);
  std::vector<int> drawn;
  // The step of 97 moves three rows down and one column right, so mixing up rows and columns would
  // show. Blank cells are passed over because they give no mark to compare.
  for (int cell = 0; cell < 1280 && drawn.size() < 6; cell += 97)
    if (CellOf(pictures, cell).pixels != r6net::GuildMark{}.pixels) drawn.push_back(cell);
  ASSERT_EQ(drawn.size(), 6u);
  auto image0 = pictures;
  const auto corner = r6test::MarkImageWith({1279}, 0);
  // Copies just the non-zero pixels, so the pictures around the flat cell survive. The highest
  // cell the loop above can pick is 13 * 97 = 1261, so painting cell 1279 changes no expected
  // picture.
  for (size_t at = 0; at < corner.size(); at += 4)
    if (std::memcmp(&corner[at], "\0\0\0\0", 4) != 0) std::memcpy(&image0[at], &corner[at], 4);
  const auto image1 = r6test::MarkImageWith({0, 1279}, 1);

  MarkEntries index;
  for (size_t i = 0; i < drawn.size(); ++i) index.push_back({uint16_t(100 + i), uint16_t(drawn[i])});
  index.push_back({200, 1279});               // bottom-right of image 0
  index.push_back({201, 1280});               // top-left of image 1
  index.push_back({202, 7});                  // replaced below: the later entry counts
  index.push_back({203, 1280 + 600});         // an empty cell: no mark
  index.push_back({202, 1280 + 1279});

  struct Case {
    const char* what;
    int legacyTea;
    bool proof;
  } cases[] = {{"in the clear", 0, false}, {"legacy cipher", 1, false}, {"proof and its stream key", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileOptions options;
    options.legacyTea = c.legacyTea;
    Build(options);
    const auto identity = r6test::ServerIdentity::FromSeed(7);
    if (c.proof) r6net::SetProof({identity.verifyKey}, identity.clientValue);
    MarkServe serve;
    if (c.proof) serve.play.identity = &identity;
    serve.index = index;
    serve.images = {{0, image0}, {1, image1}};
    log = std::make_shared<MarkServerLog>();
    ASSERT_TRUE(DownloadFrom(serve)) << error;
    r6net::SetProof({}, {});
    EXPECT_EQ(error, "");
    EXPECT_EQ(log->Asked(), (std::vector<int>{1, 0})) << "highest image first";
    // Six drawn guilds plus 200, 201 and 202 make nine. The exact size also shows that the stale
    // guild 99 is gone.
    ASSERT_EQ(marks.size(), drawn.size() + 3);
    for (size_t i = 0; i < drawn.size(); ++i)
      EXPECT_EQ(marks[uint32_t(100 + i)].pixels, CellOf(pictures, drawn[i]).pixels) << drawn[i];
    EXPECT_EQ(marks[200].pixels, Flat(r6test::MarkColour(0, 1279)).pixels);
    EXPECT_EQ(marks[201].pixels, Flat(r6test::MarkColour(1, 0)).pixels);
    EXPECT_EQ(marks[202].pixels, Flat(r6test::MarkColour(1, 1279)).pixels);
    EXPECT_EQ(marks.count(203), 0u);
  }
}

TEST_F(MarkServerTest, EmptyIndexListSucceedsWithoutRequests) {
  MarkServe serve;
  ASSERT_TRUE(DownloadFrom(serve)) << error;
  EXPECT_TRUE(marks.empty());
  EXPECT_TRUE(log->Asked().empty());
}

// Three images are asked for, and three packets numbered 0 come back. A client that waited for the
// number it asked for would hang on image 2; instead each packet settles the current request.
// Images 1 and 2 stay blank, so guild 1 alone has a mark.
TEST_F(MarkServerTest, EachBlockPacketConsumesTheLastImageAskedWhateverItsNumber) {
  MarkServe serve;
  serve.index = {{1, 3}, {2, 1280 + 3}, {3, 2 * 1280 + 3}};
  const auto image0 = r6test::MarkImageWith({3}, 0);
  // Every answer carries image 0: images 1 and 2 never arrive.
  serve.answer = [&](int) { return generated->MarkBlockPacket(0, r6test::CompressedMarkBlocks(image0)); };
  ASSERT_TRUE(DownloadFrom(serve)) << error;
  EXPECT_EQ(log->Asked(), (std::vector<int>{2, 1, 0}));
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[1].pixels, Flat(r6test::MarkColour(0, 3)).pixels);
}

TEST_F(MarkServerTest, BlockPacketBeforeTheIndexListIsIgnored) {
  MarkServe serve;
  serve.index = {{1, 3}};
  serve.images = {{0, r6test::MarkImageWith({3}, 0)}};
  // The early packet also says image 0, but its cell is painted with the colour for image 9. A
  // mark cut from it would differ from the one expected below.
  serve.beforeIndex = {generated->MarkBlockPacket(0, r6test::CompressedMarkBlocks(r6test::MarkImageWith({3}, 9)))};
  ASSERT_TRUE(DownloadFrom(serve)) << error;
  EXPECT_EQ(log->Asked(), (std::vector<int>{0}));
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[1].pixels, Flat(r6test::MarkColour(0, 3)).pixels);
}

TEST_F(MarkServerTest, BrokenBlocksLeaveTheirRectangleZeroWhileTheOthersLand) {
  // Guild p has the top-left cell of block p.
  const auto image = r6test::MarkImageWith({CellOfBlock(0), CellOfBlock(1), CellOfBlock(2), CellOfBlock(79)}, 0);
  auto good = [&](int position) { return MarkBlockData{position, r6test::LzoCompress(r6test::MarkBlock(image, position), r6test::LzoLevel::Fast)}; };
  // Cuts or pads the block before compressing it. The result is well-formed LZO data, so the fault
  // shows only in the decompressed length, which isn't 12,288.
  auto resized = [&](int position, size_t size) {
    auto block = r6test::MarkBlock(image, position);
    block.resize(size, 0x5A);
    return MarkBlockData{position, r6test::LzoCompress(block, r6test::LzoLevel::Best)};
  };
  // The last block's length field made one larger than its data.
  auto overlong = [&](std::vector<MarkBlockData> blocks) {
    auto packet = generated->MarkBlockPacket(0, blocks);
    // Walks past the fixed part and the earlier blocks to reach the last one. Each block has five
    // bytes ahead of its data: the position, then the length, low byte first.
    size_t at = size_t(generated->Size("TPacketGCMarkBlock"));
    for (size_t i = 0; i + 1 < blocks.size(); ++i) at += 5 + blocks[i].data.size();
    packet[at + 1] = uint8_t(blocks.back().data.size() + 1);
    packet[at + 2] = uint8_t((blocks.back().data.size() + 1) >> 8);
    return packet;
  };
  // A block that doesn't decompress to the right size costs just itself, and the blocks after it
  // still land. Position 80 ends the reading, so the good block 2 behind it is lost too. The count
  // is an upper limit: 9 with two blocks present gives those two, and 1 gives the first.
  struct Case {
    const char* what;
    std::vector<uint8_t> packet;
    std::vector<int> landed;  // block positions whose guild gets its mark
  } cases[] = {
      {"all good", generated->MarkBlockPacket(0, {good(0), good(1), good(2), good(79)}), {0, 1, 2, 79}},
      {"12,287 bytes", generated->MarkBlockPacket(0, {resized(0, 12287), good(1), good(2)}), {1, 2}},
      {"12,289 bytes", generated->MarkBlockPacket(0, {good(0), resized(1, 12289), good(2)}), {0, 2}},
      {"not LZO at all", generated->MarkBlockPacket(0, {good(0), {1, {1, 2, 3, 4}}, good(2)}), {0, 2}},
      {"position 80 ends the packet", generated->MarkBlockPacket(0, {good(0), {80, good(1).data}, good(2)}), {0}},
      {"a count beyond the blocks", generated->MarkBlockPacket(0, {good(0), good(2)}, 9), {0, 2}},
      {"a count below the blocks", generated->MarkBlockPacket(0, {good(0), good(2)}, 1), {0}},
      {"data running past the packet", overlong({good(0), good(1), good(2)}), {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MarkServe serve;
    serve.index = {{0, uint16_t(CellOfBlock(0))}, {1, uint16_t(CellOfBlock(1))}, {2, uint16_t(CellOfBlock(2))},
                   {79, uint16_t(CellOfBlock(79))}};
    const auto packet = c.packet;
    serve.answer = [packet](int) { return packet; };
    ASSERT_TRUE(DownloadFrom(serve)) << error;
    Marks expected;
    for (int position : c.landed) expected[uint32_t(position)] = Flat(r6test::MarkColour(0, CellOfBlock(position)));
    ASSERT_EQ(marks.size(), expected.size());
    for (const auto& [guild, mark] : expected) EXPECT_EQ(marks[guild].pixels, mark.pixels) << guild;
  }
}

// Packets cut inside their fixed part (the framing lets a dynamic packet end there).
std::vector<uint8_t> CutTo(std::vector<uint8_t> packet, size_t length) {
  packet.resize(length);
  // Bytes 1 to 4 hold the packet's length, low byte first. Rewriting them keeps the framing in
  // step with the shortened data; otherwise the client would wait for bytes that never come. The
  // length must be at least 5.
  for (int i = 0; i < 4; ++i) packet[size_t(1 + i)] = uint8_t(length >> (8 * i));
  return packet;
}

TEST_F(MarkServerTest, PacketsCutInsideTheirFixedPartReadAsEmpty) {
  const auto image = r6test::MarkImageWith({3}, 0);
  const auto full = generated->MarkBlockPacket(0, r6test::CompressedMarkBlocks(image));
  for (size_t length : {5, 6, 9}) {
    SCOPED_TRACE(length);
    log = std::make_shared<MarkServerLog>();
    MarkServe serve;
    serve.index = {{1, 3}, {2, 1280 + 3}};
    // Image 1 is asked for first and gets the cut packet. That packet must still settle its
    // request, or image 0 would never be asked for and guild 1 would have no mark.
    serve.answer = [&](int asked) { return asked == 1 ? CutTo(full, length) : full; };
    ASSERT_TRUE(DownloadFrom(serve)) << error;
    EXPECT_EQ(log->Asked(), (std::vector<int>{1, 0}));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[1].pixels, Flat(r6test::MarkColour(0, 3)).pixels);
  }
  ScriptServer server(*generated, [&](ServerLink& link) {
    r6test::PlayState state;
    if (r6test::MarkLogin(link, r6test::Play{}, state) && link.Expect("HEADER_CG_MARK_IDXLIST"))
      link.SendPacket(CutTo(generated->MarkIndexList({{1, 3}}), 6));
    link.WaitClosed();
  });
  ASSERT_TRUE(Download(server.port())) << error;
  EXPECT_TRUE(marks.empty());
  ExpectServerFine(server);
}

TEST_F(MarkServerTest, FailuresGiveTheirTexts) {
  // Waits for the index request and answers with the close phase, leaving the socket open until
  // the client hangs up. The error must therefore come from the phase packet, not from a lost
  // connection.
  auto closing = [this](ServerLink& link) {
    r6test::PlayState state;
    if (r6test::MarkLogin(link, r6test::Play{}, state) && link.Expect("HEADER_CG_MARK_IDXLIST"))
      r6test::SendPhase(link, r6test::Play{}, link.profile.Const("PHASE_CLOSE"), state);
    link.WaitClosed();
  };
  auto silent = [](ServerLink& link) {
    r6test::PlayState state;
    if (r6test::MarkLogin(link, r6test::Play{}, state)) link.WaitClosed();
  };
  {
    SCOPED_TRACE("close phase");
    ScriptServer server(*generated, closing);
    EXPECT_FALSE(Download(server.port()));
    EXPECT_EQ(error, "mark server closed the connection");
    ExpectServerFine(server);
  }
  {
    SCOPED_TRACE("silence");
    ScriptServer server(*generated, silent);
    r6net::MarkServerWaits waits;
    waits.receiveMs = 300;
    EXPECT_FALSE(Download(server.port(), waits));
    EXPECT_EQ(error, "mark server timed out");
    ExpectServerFine(server);
  }
  {
    SCOPED_TRACE("nobody listening");
    // Opening a listener and closing it at once gives a port that was free a moment ago, so the
    // connect is refused rather than timing out.
    uint16_t port = 0;
    ::close(r6test::ListenLoopback(port));
    EXPECT_FALSE(Download(port));
    EXPECT_EQ(error, "cannot connect: Connection refused");
  }
  // Guild 99 was there at the start, so a failed download empties the list too.
  EXPECT_TRUE(marks.empty());
}

TEST_F(MarkServerTest, ProfileWithoutTheMarkEntriesConnectsNowhere) {
  struct Case {
    // Rows that leave out two entries fix the order of the checks. The two incoming headers come
    // first, with a general text; then outgoing headers, sizes and offsets, where the first one
    // missing is named.
    std::set<std::string> omit;
    const char* text;
  } cases[] = {
      {{"gc HEADER_GC_MARK_IDXLIST"}, "profile lacks the mark server packets (regenerate it)"},
      {{"gc HEADER_GC_MARK_BLOCK", "cg HEADER_CG_MARK_LOGIN"}, "profile lacks the mark server packets (regenerate it)"},
      {{"cg HEADER_CG_MARK_LOGIN"}, "profile lacks cg HEADER_CG_MARK_LOGIN"},
      {{"cg HEADER_CG_MARK_CRCLIST", "size TPacketCGMarkLogin"}, "profile lacks cg HEADER_CG_MARK_CRCLIST"},
      {{"size TPacketCGMarkCRCList", "offset TPacketGCMarkBlock.count"}, "profile lacks size TPacketCGMarkCRCList"},
      {{"offset TPacketGCMarkIDXList.count"}, "profile lacks offset TPacketGCMarkIDXList.count"},
      {{"offset TPacketGCMarkBlock.imgIdx"}, "profile lacks offset TPacketGCMarkBlock.imgIdx"},
  };
  uint16_t port = 0;
  const int fd = r6test::ListenLoopback(port);
  ASSERT_GE(fd, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ProfileOptions options;
    options.omit = c.omit;
    Build(options);
    EXPECT_FALSE(Download(port));
    EXPECT_EQ(error, c.text);
  }
  // A finished connect would sit in the listener's queue although nobody accepted it, so one look
  // without waiting covers all the cases above.
  EXPECT_LT(r6test::AcceptWithin(fd, 0), 0) << "a connection was made";
  ::close(fd);
}

TEST_F(MarkServerTest, UploadPacketsCarryTheGuildAndTheBytes) {
  const auto mark = r6test::RandomBytes(768, 3);
  // A mark packet is 1 header byte, 4 for the guild and 768 of pixels, or 773. A symbol packet has
  // a 2-byte length as well, so 1 byte of data makes 8, and 65,528 bytes make 65,535, the most
  // that length can say.
  struct Case {
    const char* what;
    bool symbol;
    std::vector<uint8_t> bytes;
    size_t length;  // of the packet
  } cases[] = {
      {"a mark", false, mark, 773},
      {"the smallest symbol", true, {0x42}, 8},
      {"the largest symbol", true, r6test::RandomBytes(65528, 4), 65535},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const char* name = c.symbol ? "HEADER_CG_GUILD_SYMBOL_UPLOAD" : "HEADER_CG_MARK_UPLOAD";
    log = std::make_shared<MarkServerLog>();
    ScriptServer server(*generated, r6test::MarkUploadScript({}, name, log, true));
    const uint32_t guild = 0x01020304;
    const bool ok = c.symbol ? r6net::UploadGuildSymbol(profile, "127.0.0.1", server.port(), guild, c.bytes, error)
                             : r6net::UploadGuildMark(profile, "127.0.0.1", server.port(), guild, c.bytes, error);
    EXPECT_TRUE(ok) << error;
    EXPECT_EQ(error, "");
    ExpectServerFine(server);
    const auto uploads = log->Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    const auto& packet = uploads[0];
    ASSERT_EQ(packet.size(), c.length);
    EXPECT_EQ(packet[0], generated->CgHeader(name));
    size_t at = 1;
    if (c.symbol) {
      // The shift binds tighter than the or, so this joins low and high byte. The length counts
      // the whole packet; a mark packet has no such field, and its guild follows the header
      // directly.
      EXPECT_EQ(packet[1] | packet[2] << 8, int(c.length));
      at = 3;
    }
    EXPECT_EQ(std::vector<uint8_t>(packet.begin() + ptrdiff_t(at), packet.begin() + ptrdiff_t(at + 4)),
              (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(std::vector<uint8_t>(packet.begin() + ptrdiff_t(at + 4), packet.end()), c.bytes);
  }
}

TEST_F(MarkServerTest, RefusedUploadsConnectNowhere) {
  const char* markText = "no mark to upload, or the profile lacks HEADER_CG_MARK_UPLOAD";
  const char* symbolText = "no symbol to upload, or the profile lacks HEADER_CG_GUILD_SYMBOL_UPLOAD";
  // 767 and 769 sit on either side of the one size a mark may have. A symbol of 65,529 bytes would
  // need a packet of 65,536, one more than its 16-bit length can hold.
  struct Case {
    const char* what;
    bool symbol;
    size_t size;
    const char* omit;
    const char* text;
  } cases[] = {
      {"767-byte mark", false, 767, "", markText},
      {"769-byte mark", false, 769, "", markText},
      {"no mark", false, 0, "", markText},
      {"no mark upload packet", false, 768, "cg HEADER_CG_MARK_UPLOAD", markText},
      {"empty symbol", true, 0, "", symbolText},
      {"65,529-byte symbol", true, 65529, "", symbolText},
      {"no symbol upload packet", true, 10, "cg HEADER_CG_GUILD_SYMBOL_UPLOAD", symbolText},
  };
  uint16_t port = 0;
  const int fd = r6test::ListenLoopback(port);
  ASSERT_GE(fd, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileOptions options;
    if (*c.omit) options.omit = {c.omit};
    Build(options);
    const std::vector<uint8_t> bytes(c.size, 7);
    EXPECT_FALSE(c.symbol ? r6net::UploadGuildSymbol(profile, "127.0.0.1", port, 1, bytes, error)
                          : r6net::UploadGuildMark(profile, "127.0.0.1", port, 1, bytes, error));
    EXPECT_EQ(error, c.text);
  }
  EXPECT_LT(r6test::AcceptWithin(fd, 0), 0) << "a connection was made";
  ::close(fd);
}

TEST_F(MarkServerTest, SilenceAfterTheUploadIsSuccessAfterOneAndAHalfSeconds) {
  ScriptServer server(*generated, r6test::MarkUploadScript({}, "HEADER_CG_MARK_UPLOAD", log));
  const auto start = Clock::now();
  EXPECT_TRUE(r6net::UploadGuildMark(profile, "127.0.0.1", server.port(), 5, std::vector<uint8_t>(768, 1), error))
      << error;
  const int64_t took = MsSince(start);
  // The lower bound shows that the client goes on listening after it has sent the mark; the upper
  // one, below 3,000 ms, that it waits for a single such period.
  EXPECT_GE(took, 1500);
  EXPECT_LT(took, 2900);
  ExpectServerFine(server);
  EXPECT_EQ(log->Uploads().size(), 1u);
}

TEST_F(MarkServerTest, CloseBeforeTheUploadFails) {
  ScriptServer server(*generated, [](ServerLink& link) {
    r6test::PlayState state;
    const r6test::Play play;
    // Plays the login by hand up to the client's login packet and then closes, so the upload
    // itself is never reached.
    if (!r6test::SendPhase(link, play, link.profile.Const("PHASE_HANDSHAKE"), state) ||
        !link.Send("HEADER_GC_HANDSHAKE") || !link.Expect("HEADER_CG_MARK_LOGIN"))
      return;
    r6test::SendPhase(link, play, link.profile.Const("PHASE_CLOSE"), state);
    link.WaitClosed();
  });
  EXPECT_FALSE(r6net::UploadGuildSymbol(profile, "127.0.0.1", server.port(), 5, {1, 2, 3}, error));
  EXPECT_EQ(error, "the mark server closed the connection");
  ExpectServerFine(server);
}

// A server that keeps the client busy with a ping every 200 ms: the stop flag ends the
// download, and an upload in either half, within about 100 ms.
TEST_F(MarkServerTest, StopFlagEndsATrickledExchangeAtOnce) {
  struct Case {
    const char* what;
    bool upload;
    bool beforeLogin;
    // Once the upload's bytes are out, a stop merely cuts short the wait that follows, so the call
    // succeeds with an empty error. Before that, the same stop is a failure.
    bool result;
    const char* text;
  } cases[] = {
      {"download", false, false, false, "stopped"},
      {"upload before it went out", true, true, false, "stopped"},
      {"upload after it went out", true, false, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MarkServe serve;
    // Each ping restarts the receive wait, so the exchange wouldn't time out by itself and the
    // flag has to end it.
    serve.trickleEveryMs = 200;
    serve.trickleBeforeLogin = c.beforeLogin;
    log = std::make_shared<MarkServerLog>();
    ScriptServer server(*generated, r6test::MarkDownloadScript(serve, log));
    std::atomic<bool> stop{false};
    r6net::MarkServerWaits waits;
    waits.stop = &stop;
    std::atomic<bool> done{false};
    // Starts as the opposite of the expected result, so a value that was never set fails the
    // check. It needs no atomic because it is read after the join.
    bool ok = !c.result;
    std::thread worker([&] {
      ok = c.upload ? r6net::UploadGuildMark(profile, "127.0.0.1", server.port(), 1, std::vector<uint8_t>(768, 1),
                                             error, waits)
                    : Download(server.port(), waits);
      done = true;
    });
    // Let a few pings pass, each restarting the client's wait.
    r6test::WaitUntil([&] { return log->Pings() >= 3; });
    EXPECT_GE(log->Pings(), 3);
    // If the client had already returned, the time measured below would say nothing about the stop
    // flag.
    EXPECT_FALSE(done.load());
    const auto start = Clock::now();
    stop = true;
    worker.join();
    const int64_t took = MsSince(start);
    EXPECT_LT(took, 500) << "a stop took " << took << " ms";
    std::printf("stop ended the %s in %lld ms\n", c.what, static_cast<long long>(took));
    EXPECT_EQ(ok, c.result);
    EXPECT_EQ(error, c.text);
    // The download runs first and empties the list, and the uploads aren't given it, so it stays
    // empty. Putting an upload first would leave guild 99 here.
    EXPECT_TRUE(marks.empty());
    ExpectServerFine(server);
  }
}

}  // namespace
