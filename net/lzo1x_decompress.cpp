#include "net/lzo1x_decompress.h"

#include <cstring>
#include <limits>

namespace r6net {
namespace {

// What a code byte below 16 means depends on what came just before it.
enum class After {
  Match,        // a match without trailing literals, or the stream's start: a literal run
  LiteralRun,   // a run of four or more literals: a 3-byte match from 2049 to 3072 back
  FewLiterals,  // one to three literals: a 2-byte match up to 1024 back
};

constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

// A length continued in the following bytes: each zero adds 255, the first
// non-zero byte ends it. False when the input ends or the zeros pass `limit`.
inline bool ExtendLength(const uint8_t*& ip, const uint8_t* end, size_t base, size_t limit,
                         size_t& length) {
  size_t zeros = 0;
  for (;;) {
    if (ip == end) return false;
    const uint8_t byte = *ip++;
    if (byte != 0) {
      length = zeros + base + byte;
      return true;
    }
    zeros += 255;
    if (zeros > limit) return false;
  }
}

inline bool CopyLiterals(const uint8_t*& ip, const uint8_t* ipEnd, uint8_t*& op, uint8_t* opEnd,
                         size_t count) {
  const size_t input = size_t(ipEnd - ip), room = size_t(opEnd - op);
  if (count > input || count > room) return false;
  if (count <= 16 && input >= 16 && room >= 16)
    std::memcpy(op, ip, 16);  // short runs as one fixed copy; the surplus is written over later
  else
    std::memcpy(op, ip, count);
  ip += count;
  op += count;
  return true;
}

inline bool CopyMatch(uint8_t* start, uint8_t*& op, uint8_t* opEnd, size_t distance, size_t length) {
  if (distance > size_t(op - start) || length > size_t(opEnd - op)) return false;
  const uint8_t* from = op - distance;
  uint8_t* const stop = op + length;
  if (distance >= 8 && size_t(opEnd - op) >= length + 8) {
    // Whole words: each one reads only bytes already written, so overlap repeats correctly.
    do {
      std::memcpy(op, from, 8);
      op += 8;
      from += 8;
    } while (op < stop);
  } else if (distance == 1) {
    std::memset(op, op[-1], length);
  } else if (distance >= 4 && size_t(opEnd - op) >= length + 4) {
    do {
      std::memcpy(op, from, 4);
      op += 4;
      from += 4;
    } while (op < stop);
  } else {
    while (op < stop) *op++ = *from++;
  }
  op = stop;
  return true;
}

}  // namespace

bool Lzo1xDecompress(const uint8_t* source, size_t sourceLength, uint8_t* destination,
                     size_t destinationSize) {
  if (!source || sourceLength == 0 || (!destination && destinationSize != 0)) return false;
  uint8_t none = 0;
  uint8_t* const start = destination ? destination : &none;
  uint8_t* op = start;
  uint8_t* const opEnd = start + destinationSize;
  const uint8_t* ip = source;
  const uint8_t* const ipEnd = source + sourceLength;

  After after = After::Match;
  if (*ip > 17) {  // the stream opens with a literal run
    const size_t count = size_t(*ip++ - 17);
    if (!CopyLiterals(ip, ipEnd, op, opEnd, count)) return false;
    after = count < 4 ? After::FewLiterals : After::LiteralRun;
  }

  for (;;) {
    if (ip == ipEnd) return false;
    const size_t code = *ip++;
    size_t distance = 0, length = 0;
    if (code >= 64) {
      if (ip == ipEnd) return false;
      distance = 1 + ((code >> 2) & 7) + (size_t(*ip++) << 3);
      length = (code >> 5) + 1;
    } else if (code >= 32) {
      length = code & 31;
      if (length == 0 && !ExtendLength(ip, ipEnd, 31, destinationSize, length)) return false;
      if (ipEnd - ip < 2) return false;
      distance = 1 + ((ip[0] | size_t(ip[1]) << 8) >> 2);
      ip += 2;
      length += 2;
    } else if (code >= 16) {
      const size_t high = (code & 8) << 11;
      length = code & 7;
      // With the high bit clear this may be the end marker, whose length means nothing,
      // so its extension is read through rather than cut at the output size.
      const size_t limit = high ? destinationSize : kNoLimit;
      if (length == 0 && !ExtendLength(ip, ipEnd, 7, limit, length)) return false;
      if (ipEnd - ip < 2) return false;
      const size_t low = (ip[0] | size_t(ip[1]) << 8) >> 2;
      ip += 2;
      if (high == 0 && low == 0) return size_t(op - start) == destinationSize;
      distance = 0x4000 + high + low;
      length += 2;
    } else if (after == After::Match) {
      length = code;
      if (length == 0 && !ExtendLength(ip, ipEnd, 15, destinationSize, length)) return false;
      if (!CopyLiterals(ip, ipEnd, op, opEnd, length + 3)) return false;
      after = After::LiteralRun;
      continue;
    } else {
      if (ip == ipEnd) return false;
      const size_t far = after == After::LiteralRun ? 0x800 : 0;
      distance = 1 + far + (code >> 2) + (size_t(*ip++) << 2);
      length = after == After::LiteralRun ? 3 : 2;
    }
    if (!CopyMatch(start, op, opEnd, distance, length)) return false;

    // The low two bits of the byte two back count the literals that follow a match.
    const size_t trailing = ip[-2] & 3;
    if (trailing == 0) {
      after = After::Match;
    } else {
      if (!CopyLiterals(ip, ipEnd, op, opEnd, trailing)) return false;
      after = After::FewLiterals;
    }
  }
}

}  // namespace r6net
