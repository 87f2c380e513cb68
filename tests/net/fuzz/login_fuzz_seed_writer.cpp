// Writes the login-road seed corpus into the folder named by its argument: the streams
// the scripted server's steps send, built by the same profile generator the fuzz entry
// uses, and their edge cases.
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/net/fuzz/login_fuzz.h"
#include "tests/net/support/login_play.h"
#include "tests/net/support/mark_server.h"
#include "tests/net/support/profile_gen.h"
#include "tests/net/support/world_samples.h"

namespace {

using Bytes = std::vector<uint8_t>;
using r6test::Fields;

// Each Put writes one seed: two selector bytes, then the stream unchanged. A failure doesn't stop
// the run: ok drops to false and stays there, the remaining seeds are still attempted, and main
// turns it into the exit code. The profile is held by reference, so it must outlive the writer.
struct Writer {
  const r6test::GeneratedProfile& p;
  std::string folder;
  bool ok = true;

  void Put(const std::string& name, r6fuzz::LoginReader reader, r6fuzz::LoginOpening opening,
           const Bytes& stream) {
    // Binary mode keeps 0x0A bytes inside packets from being translated on platforms that do so.
    // An existing file of the same name is replaced, so seed names must be unique, and the folder
    // must already exist because ofstream doesn't create it.
    std::ofstream out(folder + "/" + name, std::ios::binary);
    const char head[2] = {char(reader), char(opening)};
    out.write(head, 2);
    out.write(reinterpret_cast<const char*>(stream.data()), std::streamsize(stream.size()));
    // A failed open puts the stream in its fail state and turns the writes into no-ops, so this
    // one test covers the open and both write calls.
    ok = ok && bool(out);
  }
};

// Order matters, since the parts become one continuous byte stream with nothing between them. An
// empty part adds nothing.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2, apart from the 1 that reports a failed write.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const r6test::GeneratedProfile p;
  Writer w{p, argv[1]};
  using namespace r6fuzz;
  auto phase = [&](const char* name) { return p.Build("HEADER_GC_PHASE", {{"phase", p.Const(name)}}); };
  // Shared prefix of the streams below: auth and login extend it, and listed extends login, so
  // none of those may add the handshake again.
  const Bytes open = Join({phase("PHASE_HANDSHAKE"),
                           p.Build("HEADER_GC_HANDSHAKE", {{"dwHandshake", 0x1234}, {"dwTime", 1000}, {"lDelta", 10}})});
  const Bytes auth = Join({open, phase("PHASE_AUTH")});
  const Bytes login = Join({open, phase("PHASE_LOGIN")});

  const Bytes accepted = Join({auth, p.Build("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", 0x1234}, {"bResult", 1}})});
  w.Put("auth_accepted", kAuthLogin, kNoProof, accepted);
  w.Put("auth_accepted_after_proof", kAuthLogin, kServedProof, accepted);
  w.Put("auth_key_zero", kAuthLogin, kNoProof,
        Join({auth, p.Build("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", 0}, {"bResult", 1}})}));
  w.Put("auth_refused", kAuthLogin, kNoProof,
        Join({auth, p.Build("HEADER_GC_LOGIN_FAILURE", {{"szStatus", "WRONGPWD"}})}));
  w.Put("auth_ping_then_close", kAuthLogin, kNoProof, Join({auth, p.Build("HEADER_GC_PING"), phase("PHASE_CLOSE")}));
  // The 96 zero bytes fill the proof reply exactly, so the accepted stream starts at the first
  // byte after it.
  w.Put("proof_reply_low_order", kAuthLogin, kFuzzedProof, Join({Bytes(96, 0), accepted}));
  // With 40 of the 96 bytes, the stream ends inside the proof reply.
  w.Put("proof_reply_short", kAuthLogin, kFuzzedProof, Bytes(40, 0x11));

  std::vector<r6test::PlayCharacter> list(2);
  list[0].id = 11;
  list[0].name = "Alder";
  list[0].guild = "Oaks";
  list[1].id = 12;
  list[1].name = "Birch";
  // Index 3 differs from the entry's position in the vector, which is 1, so mixing up the two
  // shows.
  list[1].index = 3;
  list[1].addr = r6test::Loopback();
  list[1].port = 13001;
  const Bytes listed = Join({login, p.Build("HEADER_GC_EMPIRE", {{"bEmpire", 2}}), r6test::LoginSuccess(p, list),
                             phase("PHASE_SELECT")});
  w.Put("list_two", kCharacterList, kNoProof, listed);
  w.Put("list_two_after_proof", kCharacterList, kServedProof, listed);
  w.Put("list_empty", kCharacterList, kNoProof, Join({login, r6test::LoginSuccess(p, {}), phase("PHASE_SELECT")}));
  w.Put("list_refused", kCharacterList, kNoProof,
        Join({login, p.Build("HEADER_GC_LOGIN_FAILURE", {{"szStatus", "FULL"}})}));

  const Fields place = {{"dwVID", 77}, {"wRaceNum", 3}, {"szName", "Alder"}, {"lX", 1000}, {"lY", 2000},
                        {"lZ", 5}, {"byEmpire", 2}, {"bySkillGroup", 1}};
  const Bytes entered = Join({phase("PHASE_LOADING"), phase("PHASE_GAME")});
  w.Put("select_enter", kSelectAndEnter, kNoProof,
        Join({listed, p.Build("HEADER_GC_MAIN_CHARACTER", place), entered}));
  // Works on a copy, because place is used again without the music fields for inGame.
  Fields music = place;
  music.push_back({"szBGMName", "town.mp3"});
  music.push_back({"fBGMVol", 0.5f});
  w.Put("select_enter_music", kSelectAndEnter, kNoProof,
        Join({listed, p.Build("HEADER_GC_MAIN_CHARACTER4_BGM_VOL", music), entered}));
  // The stream stops at the warp: no main character and no loading or game phase follows.
  w.Put("select_warp", kSelectAndEnter, kNoProof,
        Join({listed, p.Build("HEADER_GC_WARP", {{"lX", 1}, {"lY", 2}, {"lAddr", int64_t(r6test::Loopback())},
                                                 {"wPort", 13002}})}));

  // Entering through cores and warps: one stream a connection. The last slot lives on
  // another core (its port differs), so the first connection only lists.
  const auto connections = [](std::initializer_list<Bytes> streams) {
    const std::string split = "\n%%\n";
    Bytes all;
    for (const Bytes& stream : streams) {
      // The separator goes between streams only, so three streams get two separators. The test
      // looks at the bytes gathered so far, so an empty first stream would get no separator after
      // it.
      if (!all.empty()) all.insert(all.end(), split.begin(), split.end());
      all.insert(all.end(), stream.begin(), stream.end());
    }
    return all;
  };
  // Each connection starts over from the handshake, so its stream repeats the whole list before
  // entering.
  const Bytes inGame = Join({listed, p.Build("HEADER_GC_MAIN_CHARACTER", place), entered});
  const Bytes warp = p.Build("HEADER_GC_WARP", {{"lX", 1}, {"lY", 2}, {"lAddr", 0}, {"wPort", 13002}});
  w.Put("warps_core_then_enter", kWarps, kNoProof, connections({listed, inGame, inGame}));
  w.Put("warps_core_warp_enter", kWarps, kServedProof,
        connections({listed, Join({listed, warp}), inGame, inGame}));
  w.Put("warps_warp_twice", kWarps, kNoProof,
        connections({listed, Join({listed, warp}), Join({listed, warp})}));
  // The connection after the warp answers with an empty list, so the character that warped is no
  // longer there.
  w.Put("warps_missing_after_warp", kWarps, kNoProof,
        connections({listed, Join({listed, warp}), Join({login, r6test::LoginSuccess(p, {}),
                                                       phase("PHASE_SELECT")})}));

  const Bytes created = p.Build("HEADER_GC_PLAYER_CREATE_SUCCESS", {{"bAccountCharacterIndex", 1}});
  w.Put("create_delete", kCreateDelete, kNoProof,
        Join({listed, created, p.Build("HEADER_GC_PLAYER_DELETE_SUCCESS")}));
  w.Put("create_delete_refused", kCreateDelete, kNoProof,
        Join({listed, p.Build("HEADER_GC_PLAYER_CREATE_FAILURE", {{"bType", 1}}),
              p.Build("HEADER_GC_PLAYER_DELETE_WRONG_SOCIAL_ID", {{"bType", 2}, {"dwValue", 9}})}));

  w.Put("channels", kChannelStatus, kNoProof, p.ChannelStatusAnswer({{13001, 1}, {13002, 3}, {13003, 0}}));
  w.Put("channels_none", kChannelStatus, kNoProof, p.ChannelStatusAnswer({}));
  // One entry is sent under a count of 257. As 257 is 1 modulo 256, a reader keeping only the low
  // byte would see a matching count.
  w.Put("channels_count_past_entries", kChannelStatus, kNoProof, p.ChannelStatusAnswer({{13001, 1}}, 257));
  w.Put("channels_after_handshake", kChannelStatus, kServedProof,
        Join({open, p.ChannelStatusAnswer({{13001, 2}})}));

  // An image holds 1280 marks, so 0 and 1 fall in image 0, while 1281 is image 1, position 1281 %
  // 1280 = 1.
  const r6test::MarkEntries entries = {{5, 0}, {6, 1}, {7, 1281}};
  // Image 1 is sent before image 0, so blocks don't arrive in image order.
  const Bytes marks = Join({login, p.MarkIndexList(entries),
                            p.MarkBlockPacket(1, r6test::CompressedMarkBlocks(r6test::MarkImageWith({1281 % 1280}, 1))),
                            p.MarkBlockPacket(0, r6test::CompressedMarkBlocks(r6test::MarkImageWith({0, 1}, 0)))});
  w.Put("marks_two_images", kMarkDownload, kNoProof, marks);
  w.Put("marks_empty_index", kMarkDownload, kNoProof, Join({login, p.MarkIndexList({})}));
  w.Put("marks_block_count_past_end", kMarkDownload, kNoProof,
        Join({login, p.MarkIndexList({{5, 0}}),
              p.MarkBlockPacket(0, r6test::CompressedMarkBlocks(r6test::MarkImageWith({0}, 0)), 200)}));
  w.Put("marks_index_count_past_end", kMarkDownload, kNoProof, Join({login, p.MarkIndexList({{5, 0}}, 4000)}));
  w.Put("mark_upload", kMarkUpload, kNoProof, Join({login, phase("PHASE_CLOSE")}));
  // The close comes straight after the handshake, before any login phase.
  w.Put("mark_upload_closed_first", kMarkUpload, kNoProof, Join({open, phase("PHASE_CLOSE")}));

  // A few lines of each kind of the profile, without making every input as long as it.
  std::string text;
  std::map<std::string, int> kinds;
  const std::string whole = p.Text();
  for (size_t at = 0; at < whole.size();) {
    size_t end = whole.find('\n', at);
    // The end includes the newline, so kept lines join up unchanged, and a last line without one
    // runs to the end of the text. Each pass moves forward at least one byte, so the loop ends.
    end = end == std::string::npos ? whole.size() : end + 1;
    const std::string line = whole.substr(at, end - at);
    // A line's kind is its first word, and the first four of each are kept. A line with no space
    // counts as a kind of its own, because find then returns npos and substr takes all of it.
    if (++kinds[line.substr(0, line.find(' '))] <= 4) text += line;
    at = end;
  }
  // Added after the filter, so these two lines are present whatever the limit of four dropped.
  text += "fixup 5 3 7 -2\nextend 5 4 128 6\n";
  Bytes files(text.begin(), text.end());
  const std::string split = "\n%%\n";
  files.insert(files.end(), split.begin(), split.end());
  files.insert(files.end(), p.Sequence().begin(), p.Sequence().end());
  w.Put("profile_files", kProfileFiles, kNoProof, files);
  w.Put("profile_no_sequence", kProfileFiles, kNoProof, Bytes(text.begin(), text.end()));
  // The first line is taken without its newline because the separator begins with one. Nothing
  // follows the separator, which makes the sequence part present but empty, unlike the seed above,
  // which has no separator at all.
  const std::string oneLine = text.substr(0, text.find('\n')) + split;
  w.Put("profile_empty_sequence", kProfileFiles, kNoProof, Bytes(oneLine.begin(), oneLine.end()));

  const std::string key = "0123456789abcdef";
  w.Put("legacy_key", kLegacyKey, kNoProof, Bytes(key.begin(), key.end()));
  // Drops the last character, leaving 15 of the 16.
  w.Put("legacy_key_short", kLegacyKey, kNoProof, Bytes(key.begin(), key.end() - 1));
  // The legacy cipher: the packets after the phase that turns it on padded to whole
  // blocks, as the server sends them (the entry enciphers them).
  r6test::ProfileOptions legacyOptions;
  legacyOptions.legacyTea = 1;
  // The legacy streams must be built from this profile, not p, since its options differ.
  const r6test::GeneratedProfile lp(legacyOptions);
  auto padded = [](Bytes packet) {
    // Rounds up to a multiple of 8 and fills with zeros: 9 bytes give 16 / 8 * 8 = 16, while 16
    // give 23 / 8 * 8 = 16 and stay as they are.
    packet.resize((packet.size() + 7) / 8 * 8, 0);
    return packet;
  };
  auto legacyPhase = [&](const char* name) { return lp.Build("HEADER_GC_PHASE", {{"phase", lp.Const(name)}}); };
  // Left unpadded, as is the auth or login phase after it, because these packets go out before the
  // cipher is on.
  const Bytes legacyOpen = Join({legacyPhase("PHASE_HANDSHAKE"),
                                 lp.Build("HEADER_GC_HANDSHAKE", {{"dwHandshake", 0x1234}, {"dwTime", 1000}})});
  w.Put("legacy_auth_accepted", kAuthLogin, kLegacyCipher,
        Join({legacyOpen, legacyPhase("PHASE_AUTH"),
              padded(lp.Build("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", 0x1234}, {"bResult", 1}}))}));
  // Each packet is padded by itself rather than the joined stream, so the second also starts on a
  // block boundary.
  w.Put("legacy_auth_ping_refused", kAuthLogin, kLegacyCipher,
        Join({legacyOpen, legacyPhase("PHASE_AUTH"), padded(lp.Build("HEADER_GC_PING")),
              padded(lp.Build("HEADER_GC_LOGIN_FAILURE", {{"szStatus", "BLOCK"}}))}));
  w.Put("legacy_marks", kMarkDownload, kLegacyCipher,
        Join({legacyOpen, legacyPhase("PHASE_LOGIN"), padded(lp.MarkIndexList({{5, 0}})),
              padded(lp.MarkBlockPacket(0, r6test::CompressedMarkBlocks(r6test::MarkImageWith({0}, 0))))}));
  // The closing phase is padded although it is a phase packet, because it follows the one that
  // turned the cipher on.
  w.Put("legacy_mark_upload", kMarkUpload, kLegacyCipher,
        Join({legacyOpen, legacyPhase("PHASE_LOGIN"), padded(legacyPhase("PHASE_CLOSE"))}));

  // The game's packets in groups, each after the main character and two others in sight.
  const auto& names = r6test::GeneratedProfile::WorldPacketNames();
  // The numbers 2 and 3 used here for the added characters are the ones passed for the grouped
  // packets below, so those have someone to refer to.
  const Bytes cast = Join({r6test::SampleWorldPacket(p, "HEADER_GC_MAIN_CHARACTER", 1, 0),
                          r6test::SampleWorldPacket(p, "HEADER_GC_CHARACTER_ADD", 2, 0),
                          r6test::SampleWorldPacket(p, "HEADER_GC_CHARACTER_ADD", 3, 0)});
  constexpr size_t kGroup = 12;
  for (size_t first = 0; first < names.size(); first += kGroup) {
    // Each group starts from a fresh copy of the cast, so a seed doesn't depend on the one before
    // it.
    Bytes stream = cast;
    for (size_t i = first; i < names.size() && i < first + kGroup; ++i) {
      const Bytes packet = r6test::SampleWorldPacket(p, names[i], 2, 3);
      stream.insert(stream.end(), packet.begin(), packet.end());
    }
    // Files are numbered by group: 30 names would give groups of 12, 12 and 6, written as
    // snapshot_0 to snapshot_2.
    w.Put("snapshot_" + std::to_string(first / kGroup), kSnapshot, kNoProof, stream);
  }
  return w.ok ? 0 : 1;
}
