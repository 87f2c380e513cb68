/*
 * Runs the Python pack script as a child process and turns its text output into C++ values, so
 * that tests can compare the C++ code with a second implementation. Names and contents travel as
 * hex in both directions, which keeps arbitrary bytes intact in JSON and in whitespace-separated
 * fields. A non-zero exit code fails the test, while a file that is not a pack is an ordinary
 * answer, reported by the first word of the output.
 */
#include "tests/data/pack_oracle.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tests/support/run_process.h"

namespace r6test {
namespace {

const std::string kScript = std::string(R6M_TEST_SOURCE_DIR) + "/pack_oracle.py";

// Takes two digits at a time, so "4a6f" gives 0x4a and 0x6f; an odd digit at the end is dropped.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

}  // namespace

std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Going through ToBytes makes characters above 0x7F unsigned before they index the digit table.
std::string Hex(const std::string& text) { return Hex(ToBytes(text)); }
Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string KeyHex(uint64_t key) {
  // Sixteen digits and the terminating zero; leading zeros are kept, so key 1 becomes
  // 0000000000000001.
  char buf[17];
  snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(key));
  return buf;
}

Bytes OracleKeystream(uint64_t key, uint64_t position, size_t length) {
  ProcessResult r = RunPython(kScript, {"keystream", KeyHex(key), std::to_string(position), std::to_string(length)});
  EXPECT_EQ(r.exitCode, 0);
  while (!r.out.empty() && (r.out.back() == '\n')) r.out.pop_back();
  return FromHex(r.out);
}

bool OracleRead(const std::string& path, uint64_t key, std::vector<OracleRecord>& records) {
  records.clear();
  ProcessResult r = RunPython(kScript, {"read", path, KeyHex(key)});
  EXPECT_EQ(r.exitCode, 0) << "python reader failed on " << path;
  std::istringstream in(r.out);
  std::string status;
  in >> status;
  if (status != "ok") return false;
  std::string name, data;
  OracleRecord rec;
  // The stream skips whitespace, so an empty field would vanish and shift the rest. The script
  // therefore sends "-" for an empty name, "=" for empty data and "-" for data that did not read
  // back.
  while (in >> name >> rec.position >> rec.stored >> rec.length >> rec.flags >> data) {
    std::string nameText;
    for (uint8_t b : FromHex(name == "-" ? "" : name)) nameText += static_cast<char>(b);
    rec.name = nameText;
    rec.readable = data != "-";
    rec.data = (data == "-" || data == "=") ? Bytes() : FromHex(data);
    records.push_back(rec);
  }
  return true;
}

void OracleWrite(const std::string& path, uint64_t key, const std::vector<OracleEntry>& entries,
                 const std::string& extraJson) {
  std::ostringstream json;
  json << "{\"entries\": [";
  for (size_t i = 0; i < entries.size(); ++i) {
    const OracleEntry& e = entries[i];
    json << (i ? "," : "") << "{\"name\": \"" << Hex(e.name) << "\", \"data\": \"" << Hex(e.data)
         << "\", \"mode\": \"" << e.mode << "\"";
    // These test for presence, not value, so an explicit 0 is written too.
    if (e.length) json << ", \"length\": " << *e.length;
    if (e.flags) json << ", \"flags\": " << *e.flags;
    json << "}";
  }
  json << "]";
  if (!extraJson.empty()) json << ", " << extraJson;
  json << "}";
  ProcessResult r = RunPython(kScript, {"write", path, KeyHex(key)}, json.str());
  // A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_EQ(r.exitCode, 0) << "python writer failed for " << path;
}

}  // namespace r6test
