/*
 * Converts items to and from the payload of a "|Hitem:...|h[name]|h" link and rewrites chat text
 * that carries such codes. For sending, MakeItemLink wraps the fields from ItemLinkPayload in the
 * codes. For received text, TakeItemLinks collects payloads that ParseItemLink can read, while
 * MarkItemLinks and StripTextCodes prepare what is displayed. Payloads must be taken and links
 * marked before stripping, because stripping removes the codes both searches look for. No state is
 * kept between calls.
 */
#include "features/social/chat_links.h"

#include <cstdio>
#include <cstdlib>

#include "ui/kit/text_codec.h"

namespace r6app {
namespace {

bool IsHex(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

constexpr std::u32string_view kLinkOpen = U"|Hitem:";

}  // namespace

std::u32string StripTextCodes(const std::u32string& text) {
  std::u32string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    // A bar that is the last character has no code letter after it, so it stays as text.
    if (text[i] != U'|' || i + 1 == n) {
      out += text[i++];
      continue;
    }
    const char32_t s = text[i + 1];
    if (s == U'c' || s == U'C') {
      i += 2;
      // The cap of eight keeps message letters that happen to be hex digits: "|cffffc700Axe"
      // leaves "Axe".
      for (int k = 0; k < 8 && i < n && IsHex(text[i]); ++k) ++i;
    } else if (s == U'H') {
      const size_t q = text.find(U"|h", i + 2);
      // A link header that never ends drops the rest of the text.
      if (q == std::u32string::npos) break;
      i = q + 2;
    } else if (s == U'E') {
      const size_t q = text.find(U"|e", i + 2);
      if (q == std::u32string::npos) break;
      i = q + 2;
      // Removing an emoji between two spaces leaves one.
      if (i < n && text[i] == U' ' && !out.empty() && out.back() == U' ') ++i;
    } else if (s == U'h' || s == U'r' || s == U'R') {
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::u32string MarkItemLinks(const std::u32string& text) {
  std::u32string out;
  size_t c = 0;
  size_t p = text.find(kLinkOpen);
  while (p != std::u32string::npos) {
    // p is the link's start, q the end of its payload and r the end of its name; c marks how far
    // the text has been copied. An incomplete link ends the loop, and the tail from c is copied
    // unchanged.
    const size_t q = text.find(U"|h", p + 2);
    if (q == std::u32string::npos) break;
    const size_t r = text.find(U"|h", q + 2);
    if (r == std::u32string::npos) break;
    out.append(text, c, p - c);
    out += kLinkStart;
    out.append(text, q + 2, r - (q + 2));
    out += kLinkEnd;
    c = r + 2;
    p = text.find(kLinkOpen, c);
  }
  out.append(text, c, std::u32string::npos);
  return out;
}

std::vector<std::string> TakeItemLinks(const std::u32string& text) {
  std::vector<std::string> links;
  size_t p = text.find(kLinkOpen);
  while (p != std::u32string::npos) {
    const size_t q = text.find(U"|h", p + 2);
    if (q == std::u32string::npos) break;
    std::string payload;
    payload.reserve(q - p - 2);
    for (size_t i = p + 2; i < q; ++i) payload += text[i] < 128 ? char(text[i]) : '?';
    links.push_back(std::move(payload));
    p = text.find(kLinkOpen, p + 2);
  }
  return links;
}

std::u32string WithoutLinkMarks(std::u32string text) {
  std::erase_if(text, [](char32_t c) { return c == kLinkStart || c == kLinkEnd; });
  return text;
}

std::string ItemLinkPayload(const r6net::InventoryItem& item) {
  char field[32];
  std::snprintf(field, sizeof field, "item:%x:%x", unsigned(item.vnum), unsigned(item.flags));
  std::string payload = field;
  // One past the last used slot, so trailing empty slots are left out but gaps before it are
  // written as zeros.
  int attributes = 0;
  for (int i = 0; i < 15; ++i)
    if (item.attrType[size_t(i)] != 0 || item.attrValue[size_t(i)] != 0) attributes = i + 1;
  // With attributes present all eight sockets are written, because the reader finds attributes
  // only by position. Item number 16 with first socket 5 gives "item:10:0:5"; a first attribute of
  // type 1, value 50 makes it "item:10:0:5:0:0:0:0:0:0:0:1:50".
  int sockets = 8;
  if (attributes == 0) {
    sockets = 0;
    for (int i = 0; i < 8; ++i)
      if (item.sockets[size_t(i)] != 0) sockets = i + 1;
  }
  for (int i = 0; i < sockets; ++i) {
    std::snprintf(field, sizeof field, ":%x", unsigned(item.sockets[size_t(i)]));
    payload += field;
  }
  for (int i = 0; i < attributes; ++i) {
    std::snprintf(field, sizeof field, ":%x:%d", unsigned(item.attrType[size_t(i)]),
                  int(item.attrValue[size_t(i)]));
    payload += field;
  }
  return payload;
}

std::pair<std::u32string, std::string> MakeItemLink(const r6net::InventoryItem& item,
                                                    const std::u32string& name) {
  std::u32string visible = U"[" + name + U"]";
  std::string link = " |cffffc700|H" + ItemLinkPayload(item) + "|h[" + r6m::EncodeCp1252(name) +
                     "]|h|r";
  return {std::move(visible), std::move(link)};
}

bool ParseItemLink(const std::string& payload, r6net::InventoryItem& item) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (start < payload.size()) {
    const size_t colon = payload.find(':', start);
    if (colon == std::string::npos) {
      fields.push_back(payload.substr(start));
      break;
    }
    fields.push_back(payload.substr(start, colon - start));
    start = colon + 1;
  }
  if (fields.size() < 3 || fields[0] != "item") return false;
  item = r6net::InventoryItem{};
  const auto hex = [](const std::string& f) { return uint32_t(std::strtoul(f.c_str(), nullptr, 16)); };
  item.vnum = hex(fields[1]);
  item.flags = hex(fields[2]);
  // The payload carries no count, so a linked item reads as a single one.
  item.count = 1;
  size_t f = 3;
  for (int s = 0; s < 8 && f < fields.size(); ++s, ++f) item.sockets[size_t(s)] = int32_t(hex(fields[f]));
  // Attributes come in pairs, type in hex and value in decimal; an unpaired last field is ignored.
  for (int a = 0; a < 15 && f + 1 < fields.size(); ++a, f += 2) {
    item.attrType[size_t(a)] = uint8_t(hex(fields[f]));
    item.attrValue[size_t(a)] = int16_t(std::strtol(fields[f + 1].c_str(), nullptr, 10));
  }
  return item.vnum != 0;
}

}  // namespace r6app
