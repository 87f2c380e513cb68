/*
 * Turns the text of a protocol profile into lookup tables and answers queries by name or header.
 * Load empties the tables, reads both files of the folder under a size cap and hands the text to
 * Parse, which splits it into lines and lets ParseLine check and store each line of a known kind.
 * Sizes, constants and offsets share one map, kept apart by a kind prefix in the key, so the code
 * that stores a key and the code that looks it up must build it alike.
 */
#include "net/profile.h"

#include <charconv>

#include "base/local_file.h"
#include "base/text_lines.h"

namespace r6net {
namespace {

std::vector<std::string_view> Words(std::string_view line) { return r6m::SplitWords(line); }

// A whole word of decimal digits with an optional sign; nothing else.
bool ReadInt(std::string_view word, int64_t& out) {
  if (word.empty()) return false;
  size_t at = 0;
  bool negative = false;
  if (word[0] == '+' || word[0] == '-') {
    negative = word[0] == '-';
    at = 1;
  }
  // A sign with no digits after it is refused.
  if (at >= word.size()) return false;
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(word.data() + at, word.data() + word.size(), magnitude);
  // The end check refuses trailing characters such as "12x". Parsing into an unsigned type also
  // refuses a second sign, as in "+-5".
  if (ec != std::errc() || end != word.data() + word.size()) return false;
  // The bound keeps the cast and the negation below within int64_t; the callers then apply their
  // own narrower range.
  if (magnitude > (1ull << 32)) return false;
  out = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

bool ReadI32(std::string_view word, int32_t& out) {
  int64_t v = 0;
  if (!ReadInt(word, v) || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool ReadU32(std::string_view word, uint32_t& out) {
  int64_t v = 0;
  // The sign is tested first, so even "-0" is refused and v cannot be negative in the range check.
  if (word.empty() || word[0] == '-' || !ReadInt(word, v) || v > UINT32_MAX) return false;
  out = static_cast<uint32_t>(v);
  return true;
}

bool ReadHeader(std::string_view word, uint8_t& out) {
  int32_t v = 0;
  if (!ReadI32(word, v) || v < 0 || v > 255) return false;
  out = static_cast<uint8_t>(v);
  return true;
}

// One line of a known kind; false when it is not accepted.
bool ParseLine(Profile& p, std::string_view kind, const std::vector<std::string_view>& w) {
  if (kind == "gc") {
    uint8_t header = 0;
    uint32_t size = 0;
    if (w.size() < 5 || !ReadHeader(w[1], header) || !ReadU32(w[2], size)) return false;
    ServerPacket packet;
    packet.size = size;
    // Any other word here, even a misspelt one, makes the packet fixed, and its size is then used
    // for framing.
    packet.dynamic = w[3] == "dynamic" || w[3] == "dynamic32";
    packet.lengthBytes = w[3] == "dynamic32" ? 4 : 2;
    packet.name = std::string(w[4]);
    // A fixed packet of size 0 could never be framed.
    if (!packet.dynamic && size == 0) return false;
    // A later line for the same header replaces the earlier one. The cg entries and the named
    // values behave the same way, while fixups and extensions pile up in file order.
    p.serverPackets[header] = std::move(packet);
    return true;
  }
  if (kind == "cg") {
    uint8_t header = 0;
    int32_t sequenced = 0;
    if (w.size() < 4 || !ReadHeader(w[1], header) || !ReadI32(w[2], sequenced)) return false;
    p.clientPackets[std::string(w[3])] = ClientPacketEntry{header, sequenced != 0};
    return true;
  }
  if (kind == "fixup") {
    SizeFixup f;
    int32_t value = 0;
    if (w.size() < 5 || !ReadHeader(w[1], f.header) || !ReadI32(w[2], f.position) ||
        !ReadI32(w[3], value) || !ReadI32(w[4], f.addend))
      return false;
    // Position 0 is the header byte, which the entry already matches on, so a position has to lie
    // behind it. The value is compared with a single byte, hence 0 to 255.
    if (value < 0 || value > 255 || f.position <= 0) return false;
    f.value = static_cast<uint8_t>(value);
    p.fixups.push_back(f);
    return true;
  }
  if (kind == "extend") {
    SizeExtension e;
    if (w.size() < 5 || !ReadHeader(w[1], e.header) || !ReadI32(w[2], e.position) ||
        !ReadU32(w[3], e.mask) || !ReadI32(w[4], e.addend))
      return false;
    // A zero mask could never match, and an extension may only lengthen a packet, so its addend
    // must be positive.
    if (e.position <= 0 || e.mask == 0 || e.addend <= 0) return false;
    p.extensions.push_back(e);
    return true;
  }
  // size, const, offset
  int32_t value = 0;
  if (w.size() < 3 || !ReadI32(w[2], value)) return false;
  // The key is the kind, one space and the name: "size Foo 12" stores 12 under "size Foo".
  std::string key(kind);
  key += ' ';
  key += w[1];
  p.values[std::move(key)] = value;
  return true;
}

// Real profiles are far smaller; the cap keeps a damaged file (or one that never
// ends, such as a device) from being read into memory without end.
constexpr size_t kMaxProfileFile = 16u << 20;

// The whole file, or false with the error set when it cannot be opened or is over the cap.
bool ReadCapped(const std::string& path, std::string& out, std::string& error) {
  out.clear();
  std::vector<uint8_t> bytes;
  std::string why;
  // The cap is 16 * 1,048,576 = 16,777,216 bytes.
  if (!r6m::ReadRegularFile(path, bytes, kMaxProfileFile, why)) {
    error = "cannot read " + path;
    if (why != "missing") error += ": " + why;
    return false;
  }
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// ParseLine stores every kind it has no branch for as a named value, so this list is what keeps
// unknown kinds out. A new kind with its own layout needs a branch there as well as an entry here.
bool KnownKind(std::string_view kind) {
  return kind == "gc" || kind == "cg" || kind == "fixup" || kind == "extend" || kind == "size" ||
         kind == "const" || kind == "offset";
}

}  // namespace

bool Profile::Parse(const std::string& text, std::string& error) {
  size_t lineNumber = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // The last line may lack a newline; the step to end + 1 then passes the text's size and ends
    // the loop.
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    auto words = Words(line);
    if (words.empty() || !KnownKind(words[0])) continue;
    // Unknown kinds are skipped, but a bad line of a known kind stops the parse. Entries from the
    // lines before it stay in the tables.
    if (!ParseLine(*this, words[0], words)) {
      error = "protocol.txt line " + std::to_string(lineNumber) + " is malformed";
      return false;
    }
  }
  return true;
}

bool Profile::Load(const std::string& folder, std::string& error) {
  // Parse only adds or replaces, so without this clearing, entries of a previously loaded folder
  // would survive. A failed load therefore leaves a partly filled profile, not the former one.
  serverPackets.clear();
  clientPackets.clear();
  values.clear();
  sequence.clear();
  fixups.clear();
  extensions.clear();

  std::string content;
  if (!ReadCapped(folder + "/protocol.txt", content, error)) return false;
  if (!Parse(content, error)) return false;

  if (!ReadCapped(folder + "/sequence.bin", content, error)) return false;
  sequence.assign(content.begin(), content.end());
  if (sequence.empty()) {
    error = "cannot read " + folder + "/sequence.bin";
    return false;
  }
  return true;
}

const ServerPacket* Profile::FindServerPacket(uint8_t header) const {
  auto it = serverPackets.find(header);
  return it == serverPackets.end() ? nullptr : &it->second;
}

int Profile::ServerHeader(const std::string& name) const {
  // The map is ordered by header, so the lowest one wins when several share a name. Headers end at
  // 255, so -1 cannot be mistaken for one.
  for (const auto& [header, packet] : serverPackets)
    if (packet.name == name) return header;
  return -1;
}

bool Profile::ClientPacket(const std::string& name, uint8_t& header, bool& sequenced) const {
  auto it = clientPackets.find(name);
  // Both outputs keep their old contents when the name is unknown.
  if (it == clientPackets.end()) return false;
  header = it->second.header;
  sequenced = it->second.sequenced;
  return true;
}

int32_t Profile::Value(const char* kind, const std::string& name, int32_t fallback) const {
  std::string key(kind);
  // No space is added here: `kind` must bring its own, as "const " does, or no key matches.
  key += name;
  auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

int32_t Profile::Const(const std::string& name, int32_t fallback) const {
  return Value("const ", name, fallback);
}
int32_t Profile::Size(const std::string& name, int32_t fallback) const {
  return Value("size ", name, fallback);
}
int32_t Profile::Offset(const std::string& name, int32_t fallback) const {
  return Value("offset ", name, fallback);
}

std::vector<std::string> Profile::Missing(const std::vector<std::string>& wanted) const {
  std::vector<std::string> missing;
  for (const auto& entry : wanted) {
    bool answered = values.count(entry) > 0;
    // Client packets live in a table of their own, so "cg NAME" is looked up there with its
    // three-character prefix cut off. Presence is what counts: a value of 0 is still an answer.
    if (!answered && entry.rfind("cg ", 0) == 0) answered = clientPackets.count(entry.substr(3)) > 0;
    if (!answered) missing.push_back(entry);
  }
  return missing;
}

}  // namespace r6net
