#pragma once
// Test helpers around pack_oracle.py, the independent Python reader and
// writer of packs.
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "tests/support/sample_bytes.h"

namespace r6test {

std::string Hex(const Bytes& bytes);
std::string Hex(const std::string& text);
Bytes ToBytes(const std::string& text);
std::string KeyHex(uint64_t key);

// The keystream bytes that the Python generator yields at a position.
Bytes OracleKeystream(uint64_t key, uint64_t position, size_t length);

struct OracleRecord {
  std::string name;
  uint64_t position = 0;
  uint32_t stored = 0;
  uint32_t length = 0;
  int flags = 0;
  bool readable = false;  // the entry read back
  Bytes data;
};

// Reads a pack with the Python reader. False when it is not a pack.
bool OracleRead(const std::string& path, uint64_t key, std::vector<OracleRecord>& records);

struct OracleEntry {
  OracleEntry(std::string n, Bytes d, std::string m = "auto", std::optional<uint32_t> len = {},
              std::optional<int> f = {})
      : name(std::move(n)), data(std::move(d)), mode(std::move(m)), length(len), flags(f) {}
  std::string name;
  Bytes data;
  std::string mode;                // "auto": compress when shorter; "zlib"; "raw"
  std::optional<uint32_t> length;  // recorded length in place of the real one
  std::optional<int> flags;
};

// Writes a pack with the Python writer. `extraJson` adds fields to the
// description (e.g. "\"index_cut\": 40"), written as `, <extraJson>`.
void OracleWrite(const std::string& path, uint64_t key, const std::vector<OracleEntry>& entries,
                 const std::string& extraJson = "");

}  // namespace r6test
