#pragma once
// What the build carries: the built-in network configuration and server list
// (in the grammars of net_config.h and server_list.h) and the proof values.
// This tree ships development values only: a loopback server and no trusted
// server key, so no production endpoint or key lives in the sources.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/proof.h"

namespace r6m {

std::string BuiltinNetConfigText();
std::string BuiltinServerListText();
// Ed25519 public keys of the operator's servers, each 64 hexadecimal digits; none in development.
std::vector<std::string> BuiltinTrustedKeyTexts();
std::array<uint8_t, 32> BuiltinClientProofValue();

// Parses 64 hexadecimal digits into a key; false for anything else.
bool ParseTrustedKey(const std::string& hex, r6net::ProofPublicKey& key);

}  // namespace r6m
