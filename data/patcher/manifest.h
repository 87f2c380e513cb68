#pragma once
// Patch manifests: the text format, the signed form, the local manifest
// writer, the serial file and the rule that marks critical files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace r6m {

// One file of a manifest (r6m::Patcher::Entry).
struct PatchEntry {
  uint32_t crc = 0;
  int64_t size = 0;    // content bytes
  int64_t packed = 0;  // bytes of the transfer form
  bool gzip = false;   // the server holds name + ".gz"
  bool onDemand = false;
  bool hasHash = false;
  std::array<uint8_t, 32> sha256{};
};

// File name (as written) → entry, in byte order of the names.
using Manifest = std::map<std::string, PatchEntry>;

using ManifestKey = std::array<uint8_t, 32>;

// The Ed25519 public keys that signed manifests must carry a signature of,
// taken from the build configuration ("manifest_key_1", "manifest_key_2").
// Set at start-up before any patch thread runs; none accepts nothing.
void SetManifestKeys(const std::vector<ManifestKey>& keys);

// A name that stays inside the folder it is joined to: relative, no empty,
// "." or ".." segment, no backslash, no NUL byte; and not one of the
// patcher's own files there ("updates.vek", "manifest.local",
// "manifest.serial") nor a ".part" temporary.
bool ManifestNameSafe(const std::string& name);

// Adds the entries of a manifest text; false (nothing added) without a valid
// header. Lines that are not entries, and entries with unsafe names, are skipped.
bool ParseManifest(const std::string& text, Manifest& manifest);

// Checks the signature of a signed manifest, then reads it. False with the
// reason in `error`.
bool ParseSigned(const std::string& text, Manifest& manifest, int64_t& serial, std::string& error);

// Ed25519 check of a 64-byte signature under each configured key in turn.
bool PatchSignatureValid(const uint8_t* message, size_t length, const uint8_t* signature);

// Writes the local manifest by a ".part" file and a rename, after committing
// the update pack. False when the file could not be written (the old one stays).
bool SaveManifest(const std::string& path, const Manifest& manifest);

// Whether a local copy must be proven by a full hash.
bool Critical(const std::string& name);

// "manifest.serial": 0 when missing or unreadable.
int64_t ReadSerial(const std::string& path);
bool WriteSerial(const std::string& path, int64_t serial);

}  // namespace r6m
