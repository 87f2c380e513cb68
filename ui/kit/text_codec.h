#pragma once
// Conversions between UTF-8, UTF-32 and the server's single-byte code pages.
// Main thread only. Every input has a defined result; nothing fails.
#include <cstdint>
#include <string>
#include <string_view>

namespace r6m {

// Lenient: any byte from 0x80 leads a sequence (0x80-0xDF two bytes, 0xE0-0xEF
// three, 0xF0-0xFF four); continuation bytes are not checked; a sequence cut
// by the end stops decoding.
std::u32string DecodeUtf8(const std::string& bytes);

// Strict: a surrogate (U+D800-U+DFFF) or a value past U+10FFFF becomes
// U+FFFD, so the result is always well-formed UTF-8.
std::string EncodeUtf8(const std::u32string& text);

// One code point per byte; the five undefined bytes keep their own value.
std::u32string DecodeCp1252(const std::string& bytes);

// One byte per code point; anything outside code page 1252 becomes "?".
// Round-trips every byte through DecodeCp1252.
std::string EncodeCp1252(const std::u32string& text);

// Chooses the code page of server texts from a two-letter language code
// (exact, case-sensitive): "tr" 1254; "pl", "ro", "cz", "hu" 1250; else 1252.
void SetServerCodePage(const std::string& language);

// One code point per byte by the chosen server code page. Under 1250 and
// 1254, undefined bytes and the zero byte become "?".
std::u32string DecodeServerText(const std::string& bytes);

// Each byte as the code point of the same value, for texts the program itself
// writes in ASCII: numbers, keys, formatted values.
std::u32string AsciiToUtf32(std::string_view text);
// A whole number in decimal digits, with "-" when negative.
std::u32string DecimalText(int64_t n);

}  // namespace r6m
