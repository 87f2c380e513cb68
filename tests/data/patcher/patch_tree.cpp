/*
 * Turns a Tree into a JSON request for a Python script, which builds and signs the served files,
 * and reads the script's answer. BuildTree and SignMessage share one path: Quote encodes the
 * strings, Run starts the script and splits its output into lines, and ParseKey turns the first
 * line into the public key. Both return false when the script fails or answers too little.
 */
#include "tests/data/patcher/patch_tree.h"

#include <cstdio>
#include <sstream>

#include "tests/support/run_process.h"

namespace r6test {
namespace {

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

bool ParseKey(const std::string& hex, std::array<uint8_t, 32>& key) {
  if (hex.size() < 64) return false;
  // Two hex digits make one byte: "0aff" gives 0x0a, 0xff. Digits after the 64th are ignored.
  for (size_t i = 0; i < 32; ++i) key[i] = static_cast<uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
  return true;
}

bool Run(const std::string& request, std::vector<std::string>& lines) {
  ProcessResult r = RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/make_patch_tree.py", {}, request);
  if (r.exitCode != 0) return false;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Callers read the first two lines without a check of their own, so fewer than two count as
  // failure.
  return lines.size() >= 2;
}

}  // namespace

bool BuildTree(const Tree& tree, std::array<uint8_t, 32>& publicKey) {
  std::string files;
  for (const TreeFile& f : tree.files) {
    if (!files.empty()) files += ",";
    files += "{\"name\":" + Quote(f.name) + ",\"size\":" + std::to_string(f.size) +
             ",\"seed\":" + std::to_string(f.seed) + ",\"text\":" + (f.text ? "true" : "false") +
             ",\"gzip\":" + (f.gzip ? "true" : "false") + ",\"ondemand\":" + (f.onDemand ? "true" : "false") +
             ",\"wrong_hash\":" + (f.wrongHash ? "true" : "false") + ",\"extra\":" + std::to_string(f.extra);
    // Sent only when set. listedPacked goes as text, so a test can list sizes such as -5000.
    if (!f.path.empty()) files += ",\"path\":" + Quote(f.path);
    if (!f.listedPacked.empty()) files += ",\"listed_packed\":" + Quote(f.listedPacked);
    files += "}";
  }
  std::string lines;
  for (const std::string& l : tree.lines) lines += (lines.empty() ? "" : ",") + Quote(l);
  // A negative serial is sent as null, meaning none.
  std::string request = "{\"key\":" + Quote(tree.key) + ",\"out\":" + Quote(tree.out) +
                        ",\"plain\":" + Quote(tree.plain) + ",\"manifest\":" + Quote(tree.manifest) +
                        ",\"serial\":" + (tree.serial < 0 ? std::string("null") : std::to_string(tree.serial)) +
                        ",\"lines\":[" + lines + "],\"files\":[" + files + "]}";
  std::vector<std::string> out;
  return Run(request, out) && ParseKey(out[0], publicKey);
}

bool SignMessage(const std::string& key, const std::string& message, std::array<uint8_t, 32>& publicKey,
                 std::string& signatureHex) {
  std::vector<std::string> out;
  if (!Run("{\"key\":" + Quote(key) + ",\"mode\":\"sign\",\"message\":" + Quote(message) + "}", out)) return false;
  signatureHex = out[1];
  return ParseKey(out[0], publicKey) && signatureHex.size() == 128;
}

}  // namespace r6test
