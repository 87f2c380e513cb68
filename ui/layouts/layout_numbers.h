#pragma once
// The number grammar of layout files. Layouts are downloaded data, so every
// reader has a defined result for any bytes: no locale, no overflow, and no
// infinity or NaN reaches the drawing.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace r6m {

// Like atoi: leading blanks, a sign and digits, anything after them ignored;
// 0 when there are no digits. Saturates at the 32-bit limits.
int32_t LayoutInt(std::string_view text);

// Reads one float at `at`: leading blanks, a sign, then decimal digits with an
// optional point and exponent (no hexadecimal, "inf" or "nan"). Advances `at`
// past it and returns true; false, with `at` unchanged, when there is no such
// number or it is not finite as a float.
bool ReadLayoutFloat(std::string_view text, size_t& at, float& out);

// Like atof over the same grammar: 0 when unreadable.
float LayoutFloat(std::string_view text);

// Up to `count` floats separated by `separator`: ' ' takes any run of blanks,
// another character must follow each number at once (blanks may come after
// it). A missing or unreadable number and all after it are 0; returns how
// many were read.
int ReadLayoutFloats(std::string_view text, char separator, float* out, int count);

// A colour written as the decimal value of 0xAARRGGBB: leading blanks, an
// optional '+', digits, anything after them ignored. 0 without digits, with a
// minus sign or above 4294967295.
uint32_t LayoutColour(std::string_view text);

}  // namespace r6m
