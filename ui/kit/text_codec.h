#pragma once
// Conversions between UTF-8, UTF-32 and the server's single-byte code pages.
#include <cstdint>
#include <string>

namespace r6m {

std::u32string DecodeUtf8(const std::string& bytes);
std::u32string DecodeCp1252(const std::string& bytes);
std::string EncodeCp1252(const std::u32string& text);

// Chooses the code page of server texts from a two-letter language code.
void SetServerCodePage(const std::string& language);
std::u32string DecodeServerText(const std::string& bytes);

}  // namespace r6m
