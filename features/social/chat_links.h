#pragma once
// Text codes in chat lines and the item link: building a link for an item,
// finding link payloads in a received line, marking link names for display,
// stripping every code, and reading a payload back into an item. Pure text.
#include <string>
#include <utility>
#include <vector>

#include "net/world_trade_records.h"

namespace r6app {

// Private-use characters around a link's visible name in display text.
inline constexpr char32_t kLinkStart = 0xE720;
inline constexpr char32_t kLinkEnd = 0xE721;

// The text without colour, emoji, hyperlink and reset codes.
std::u32string StripTextCodes(const std::u32string& text);
// Every complete item link replaced by kLinkStart, its bracketed name, kLinkEnd.
std::u32string MarkItemLinks(const std::u32string& text);
// The payloads ("item:...") of the text's item links, in order; characters
// from 128 on become '?'.
std::vector<std::string> TakeItemLinks(const std::u32string& text);
// The text without kLinkStart and kLinkEnd.
std::u32string WithoutLinkMarks(std::u32string text);
// The visible text ("[" name "]") and the link bytes for `item`; `name` is
// the item's display name from the name tables.
std::pair<std::u32string, std::string> MakeItemLink(const r6net::InventoryItem& item,
                                                    const std::u32string& name);
// The payload written for `item` (the part of the link from "item:").
std::string ItemLinkPayload(const r6net::InventoryItem& item);
// Fills `item` from a payload; false (item unchanged) without the field
// "item" and two more, false (item reset) when the item number reads as 0.
bool ParseItemLink(const std::string& payload, r6net::InventoryItem& item);

inline constexpr char kWindowChatLink[] = "chatlink";

}  // namespace r6app
