#pragma once
// Test patch trees built by make_patch_tree.py (openssl, gzip, sha256sum).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace r6test {

struct TreeFile {
  std::string name;
  size_t size = 0;
  int seed = 0;
  bool text = false;  // compressible content
  bool gzip = false;
  bool onDemand = false;
  bool wrongHash = false;
  size_t extra = 0;   // bytes served beyond the content
  std::string path;   // server path instead of the name
  std::string listedPacked;  // transfer size the manifest lists instead of the real one
};

inline TreeFile MakeFile(const std::string& name, size_t size, int seed) {
  TreeFile f;
  f.name = name;
  f.size = size;
  f.seed = seed;
  return f;
}

struct Tree {
  std::string out;    // server folder
  std::string plain;  // original contents, by name
  std::string key;    // Ed25519 key file
  std::string manifest = "manifest2.txt";
  int64_t serial = -1;  // -1: no serial line
  std::vector<std::string> lines;
  std::vector<TreeFile> files;
};

// Builds the tree; false when a tool failed. `publicKey` gets the key.
bool BuildTree(const Tree& tree, std::array<uint8_t, 32>& publicKey);

// The Ed25519 signature of `message` under the key file, made by openssl.
bool SignMessage(const std::string& key, const std::string& message, std::array<uint8_t, 32>& publicKey,
                 std::string& signatureHex);

}  // namespace r6test
