/*
 * Takes a typed line from the HUD to the server. Chat lines and whispers share one list of send
 * times in ChatSending: a sender asks ChatWait first and adds its own time only when the answer is
 * 0. WithItemLinks turns the text into wire bytes, and Say or the whisper call hands them over. A
 * refusal shows a notice and returns false before anything is recorded or sent.
 */
#include "app/hud/chat_sending.h"

#include <algorithm>
#include <cmath>

#include "app/hud/typed_lines.h"
#include "base/local_file.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

// Both limits are checked against the same list of times, so three recent whispers hold back a
// chat line while a further whisper still passes.
constexpr unsigned long kChatLines = 3;
constexpr unsigned long kWhispers = 9;

int Notice(const r6m::WindowContext& c, double now, const std::string& utf8) {
  if (!c.chat) return 0;
  return r6m::PushNotice(c, r6m::DecodeUtf8(utf8), kNoticeColour, now);
}

// Typed lines reach the server with their channel; without a client (a
// window test) the plain channel's sink takes them.
void Say(const r6m::WindowContext& c, const std::string& bytes, int type) {
  if (c.network) {
    c.network->Chat(bytes, type);
  } else if (type == 0) {
    r6m::SendCommand(c, bytes);
  }
}

// Written beside the file and renamed over it: a write that fails leaves the
// last good file, and the history in memory stays as it is.
void WriteCommands(const std::vector<std::u32string>& commands, const std::string& path) {
  if (path.empty()) return;
  std::string bytes;
  for (const auto& line : commands) bytes += r6m::EncodeCp1252(line) + "\n";
  r6m::WriteFileAtomic(path, bytes);
}

}  // namespace

// Drops expired times first, so what remains is exactly what counts against the limit. `n` must be
// at least 1, since 0 would index one past the end.
int ChatWait(ChatSending& s, double now, unsigned long n) {
  auto& times = s.sendTimes;
  times.erase(std::remove_if(times.begin(), times.end(),
                             [now](double t) { return now - t >= kSendWindow; }),
              times.end());
  if (times.size() < n) return 0;
  // The n-th newest send is the one that has to expire. With n = 3, now = 10 and times 5, 7, 9
  // this picks 5, and 5 - 10 + 5.3 = 0.3 rounds up to 1 second.
  const double t = times[times.size() - n];
  return std::max(1, int(std::ceil(t - now + kSendWindow)));
}

int SayChatWait(const r6m::WindowContext& c, double now, int seconds, const char* what) {
  return Notice(c, now,
                "Espera " + std::to_string(seconds) + (seconds == 1 ? " segundo" : " segundos") +
                    " para enviar " + what + ".");
}

void RememberSentence(ChatSending& s, std::vector<std::u32string>& commands,
                      const std::u32string& line, const std::u32string& modeMark,
                      const std::string& commandsPath) {
  if (line.empty() || line == modeMark) return;
  auto& kept = s.sentences;
  // Removing the older copy moves a repeated sentence to the newest place. As the list grows by at
  // most one per call, dropping a single entry is enough to keep its limit.
  kept.erase(std::remove(kept.begin(), kept.end(), line), kept.end());
  kept.push_back(line);
  if (kept.size() > kSentencesKept) kept.erase(kept.begin());
  if (line[0] != U'/') return;
  commands.erase(std::remove(commands.begin(), commands.end(), line), commands.end());
  commands.insert(commands.begin(), line);
  if (commands.size() > kTypedLinesKept) commands.pop_back();
  WriteCommands(commands, commandsPath);
}

std::string WithItemLinks(const ChatSending& s, const std::u32string& line) {
  std::string out;
  std::u32string rest = line;
  // Links must be in the order they appear in the line, because each search covers only the text
  // after the last match. A link whose display text was edited away is skipped and leaves `rest`
  // as it was.
  for (const auto& link : s.pendingLinks) {
    const size_t p = rest.find(link.display);
    if (p == std::u32string::npos) continue;
    out += r6m::EncodeCp1252(rest.substr(0, p));
    out += link.wire;
    rest = rest.substr(p + link.display.size());
  }
  return out + r6m::EncodeCp1252(rest);
}

bool SendChatLine(ChatSending& s, const r6m::WindowContext& c, const ChatChannels& channels,
                  const std::u32string& line, double now) {
  if (line.empty()) return true;
  const std::string wire = WithItemLinks(s, line);
  const char32_t first = line[0];
  const bool prefixed = first == U'#' || first == U'%' || first == U'!';
  const int type = first == U'#' ? channels.party
                   : first == U'%' ? channels.guild
                   : first == U'!' ? channels.shout
                                   : 0;
  // A lone "!" is no shout, so it neither meets the pause nor starts one.
  const bool shout = first == U'!' && wire.size() > 1;
  if (shout && now - s.lastShout < kShoutPause) {
    const int w = int(std::ceil(s.lastShout - now + kShoutPause));
    Notice(c, now,
           "Espera " + std::to_string(std::max(1, w)) + (w < 2 ? " segundo" : " segundos") +
               " para volver a escribir en el chat general.");
    return false;
  }
  // Server commands are never limited, nor a channel prefix alone (it sends nothing).
  if (first != U'/' && !(prefixed && wire.size() <= 1)) {
    if (int w = ChatWait(s, now, kChatLines)) {
      SayChatWait(c, now, w, "otro mensaje");
      return false;
    }
    s.sendTimes.push_back(now);
  }
  // Set only after the limiter let the line through; a shout it refused does not start the 15.5
  // second pause.
  if (shout) s.lastShout = now;
  if (!prefixed) {
    Say(c, wire, 0);
  } else if (wire.size() > 1) {
    // The prefix only picks the channel and is cut off here; a negative channel type falls back to
    // 0.
    Say(c, wire.substr(1), std::max(type, 0));
  }
  return true;
}

bool SendWhisper(ChatSending& s, const r6m::WindowContext& c, const std::string& partner,
                 const std::u32string& line, double now) {
  if (int w = ChatWait(s, now, kWhispers)) {
    SayChatWait(c, now, w, "otro susurro");
    return false;
  }
  s.sendTimes.push_back(now);
  if (c.network) c.network->Whisper(partner, WithItemLinks(s, line));
  // Must follow WithItemLinks, which reads the list. A refused whisper has returned earlier and
  // keeps its links for another try.
  s.pendingLinks.clear();
  return true;
}

}  // namespace r6m
