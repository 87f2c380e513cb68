/*
 * Checks the cipher against fixed vectors and against Botan's XTEA on random data. Both references
 * take their words big-endian, so keys and blocks are swapped word by word on the way in and
 * results are swapped back before the comparison. Each test then decrypts the same buffer in place
 * and must get its input back.
 */
#include "net/xtea.h"

#include <botan/block_cipher.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  // Two digits make one byte, and an odd digit at the end is dropped.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Published vectors write each 32-bit word big-endian; this library reads words little-endian.
std::vector<uint8_t> SwapWords(std::vector<uint8_t> bytes) {
  // Turns 41 42 43 44 into 44 43 42 41. Applied twice it gives the input back, and one to three
  // bytes left at the end stay where they are.
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    std::swap(bytes[i], bytes[i + 3]);
    std::swap(bytes[i + 1], bytes[i + 2]);
  }
  return bytes;
}

r6net::TeaKey KeyFromBigEndianHex(const std::string& hex) {
  auto bytes = SwapWords(Hex(hex));
  return r6net::TeaKeyFromBytes(bytes.data());
}

TEST(Xtea, PublishedVectors) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"000102030405060708090a0b0c0d0e0f", "4142434445464748", "497df3d072612cb5"},
      {"000102030405060708090a0b0c0d0e0f", "4141414141414141", "e78f2d13744341d8"},
      {"000102030405060708090a0b0c0d0e0f", "5a5b6e278948d77f", "4141414141414141"},
      {"00000000000000000000000000000000", "4142434445464748", "a0390589f8b8efa5"},
      {"00000000000000000000000000000000", "4141414141414141", "ed23375a821a8c2d"},
      {"00000000000000000000000000000000", "70e1225d6e4e7655", "4141414141414141"},
  };
  for (const auto& c : cases) {
    auto key = KeyFromBigEndianHex(c.key);
    auto block = SwapWords(Hex(c.plain));
    r6net::TeaEncrypt(block.data(), block.size(), key);
    EXPECT_EQ(SwapWords(block), Hex(c.cipher)) << c.key << " " << c.plain;
    r6net::TeaDecrypt(block.data(), block.size(), key);
    EXPECT_EQ(SwapWords(block), Hex(c.plain));
  }
}

// Random keys and buffers of every length up to several lane groups, against Botan's XTEA.
TEST(Xtea, AgreesWithBotanOnRandomData) {
  auto botan = Botan::BlockCipher::create("XTEA");
  ASSERT_TRUE(botan);
  // The fixed seed makes every run test the same data, so a failure can be repeated.
  std::mt19937 rng(12345);
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> keyBytes(16);
    for (auto& b : keyBytes) b = uint8_t(rng());
    const size_t length = size_t(rng() % 300);
    std::vector<uint8_t> data(length);
    for (auto& b : data) b = uint8_t(rng());

    // Botan gets the swapped key and our side the plain bytes, so both work with the same four
    // words.
    auto swappedKey = SwapWords(keyBytes);
    botan->set_key(swappedKey.data(), swappedKey.size());
    const size_t whole = length / 8 * 8;
    std::vector<uint8_t> expected = SwapWords(std::vector<uint8_t>(data.begin(), data.begin() + ptrdiff_t(whole)));
    // Botan takes whole blocks only. A length of 13 gives whole = 8: one block is encrypted and
    // the last five bytes are appended as they were.
    if (whole) botan->encrypt_n(expected.data(), expected.data(), whole / 8);
    expected = SwapWords(expected);
    expected.insert(expected.end(), data.begin() + ptrdiff_t(whole), data.end());  // a partial block stays

    std::vector<uint8_t> ours = data;
    const r6net::TeaKey key = r6net::TeaKeyFromBytes(keyBytes.data());
    r6net::TeaEncrypt(ours.data(), ours.size(), key);
    ASSERT_EQ(ours, expected) << "length " << length;
    r6net::TeaDecrypt(ours.data(), ours.size(), key);
    ASSERT_EQ(ours, data) << "length " << length;
  }
}

}  // namespace
