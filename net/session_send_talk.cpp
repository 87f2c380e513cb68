// Client packets for talking, the party, the guild, the friend list and quest scripts.
#include <algorithm>
#include <string_view>

#include "net/family_packets.h"
#include "net/packet_send.h"
#include "net/packet_writer.h"
#include "net/session.h"

namespace r6net {
namespace {

// Slash commands whose arguments are storage passwords (the change command
// carries the old and the new one): the trace shows none of the line after
// the command word and its separator.
size_t SecretArgumentAt(const std::string& message) {
  // A line without a blank makes find_first_of return npos, and min turns that into the line's
  // length, so the whole line counts as the command word.
  const size_t wordEnd = std::min(message.find_first_of(" \t"), message.size());
  // The view points into the message and copies nothing, so it must not outlive this call.
  const std::string_view word(message.data(), wordEnd);
  for (const char* command : {"/safebox_password", "/mall_password", "/safebox_change_password"}) {
    // The word must match exactly, and something must follow the separator. "/mall_password abc"
    // has its blank at 14 and returns 15; the bare command has nothing to hide and falls through
    // to npos.
    if (word == command && wordEnd + 1 < message.size()) return wordEnd + 1;
  }
  return std::string::npos;
}

// Four bytes with the lowest first, for payloads built as byte vectors: 0x01020304 becomes 04 03
// 02 01.
std::vector<uint8_t> U32(uint32_t value) {
  return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

// A fixed name field of `field` bytes: at most field - 1 bytes of the name, then zeros.
std::vector<uint8_t> NameField(const std::string& name, size_t field) {
  Writer w;
  w.Text(name, field);
  // The move is explicit because a member of a local object is not moved on return by itself and
  // would be copied.
  return std::move(w.bytes);
}

}  // namespace

bool Session::SendChat(const std::string& message, std::string& error, uint8_t type) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_CHAT", w, error)) return false;
  // A longer line would wrap the length field and desynchronise the stream.
  if (message.size() > kMaxChatBytes) {
    error = "chat line of " + std::to_string(message.size()) + " bytes is too long";
    return false;
  }
  // The 5 stands for the header, the two length bytes, the type and the closing zero, so "hi"
  // gives a length of 7.
  w.U16(uint32_t(message.size() + 5));
  w.U8(type);
  // Remembers where the text begins inside the packet, because SecretArgumentAt counts from the
  // start of the message.
  const size_t textAt = w.bytes.size();
  w.bytes.insert(w.bytes.end(), message.begin(), message.end());
  w.U8(0);
  // Stays at its default for ordinary lines. For "/mall_password abc" the text begins at 4, so the
  // span runs from 19 up to 22 and ends before the closing zero.
  SecretSpan secret;
  if (size_t at = SecretArgumentAt(message); at != std::string::npos)
    secret = {textAt + at, textAt + message.size()};
  return SendWritten(connection, "HEADER_CG_CHAT", w, error, secret);
}

// Tells whether structure, message and closing zero still fit the 16-bit length. With the default
// structure of 28 bytes the longest message is 65506 bytes.
bool Session::WhisperFits(const std::string& message) const {
  const int64_t size = profile.Size("TPacketCGWhisper", 28);
  return size + int64_t(message.size()) + 1 <= 0xFFFF;
}

bool Session::SendWhisper(const std::string& name, const std::string& message, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_WHISPER", w, error)) return false;
  if (!WhisperFits(message)) {
    error = "whisper of " + std::to_string(message.size()) + " bytes is too long";
    return false;
  }
  const int32_t size = profile.Size("TPacketCGWhisper", 28);
  // Without an offset in the profile the name is left out, and its place stays zero.
  const int32_t nameAt = profile.Offset("TPacketCGWhisper.szNameTo", -1);
  // The length covers the structure, the message and its closing zero: 28 + 10 + 1 = 39 for a
  // message of ten bytes. WhisperFits has already made sure that it fits.
  w.U16(uint32_t(int64_t(size) + int64_t(message.size()) + 1));
  // Extends the packet to the full structure, so that the name can be put in place and the message
  // begins right behind it.
  w.ZerosUntil(size);
  // The name may use the space from its offset to the end of the structure, less one byte that
  // stays zero. With size 28 and offset 3 that is 24 bytes. The test avoids turning a negative
  // remainder into a huge size_t.
  if (nameAt >= 0 && int64_t(size) - nameAt - 1 > 0)
    w.PutText(nameAt, name, size_t(int64_t(size) - nameAt - 1));
  w.bytes.insert(w.bytes.end(), message.begin(), message.end());
  w.U8(0);
  return SendWritten(connection, "HEADER_CG_WHISPER", w, error);
}

bool Session::SendPartyInvite(uint32_t vid, std::string& error) {
  // An invitation has no yes or no to report, so it passes -1 where SendPartyAnswer passes 1 or 0.
  return PartyPacket(profile, connection, "HEADER_CG_PARTY_INVITE", vid, -1, error);
}

bool Session::SendPartyAnswer(uint32_t vid, bool accept, std::string& error) {
  return PartyPacket(profile, connection, "HEADER_CG_PARTY_INVITE_ANSWER", vid, accept ? 1 : 0, error);
}

bool Session::SendPartyRemove(uint32_t member, std::string& error) {
  // Removal also goes without a flag and names the party member in the same argument.
  return PartyPacket(profile, connection, "HEADER_CG_PARTY_REMOVE", member, -1, error);
}

bool Session::SendPartySetState(uint32_t member, uint32_t role, bool on, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_PARTY_SET_STATE", w, error)) return false;
  // The member takes four bytes, the role and the switch one each, which makes 7 bytes with the
  // header.
  w.U32(member);
  w.U8(role);
  w.U8(on ? 1 : 0);
  return SendWritten(connection, "HEADER_CG_PARTY_SET_STATE", w, error);
}

bool Session::SendPartyParameter(uint32_t mode, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_PARTY_PARAMETER", w, error)) return false;
  w.U8(mode);
  return SendWritten(connection, "HEADER_CG_PARTY_PARAMETER", w, error);
}

bool Session::SendPartyUseSkill(uint32_t skill, uint32_t vid, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_PARTY_USE_SKILL", w, error)) return false;
  // The skill is a single byte and comes before the target, in the same order as in the attack
  // packet.
  w.U8(skill);
  w.U32(vid);
  return SendWritten(connection, "HEADER_CG_PARTY_USE_SKILL", w, error);
}

bool Session::SendGuildComment(const std::string& text, std::string& error) {
  // The text is cut at 50 bytes. The leading length byte counts the closing zero too, so a comment
  // of 60 bytes sends 51, then 50 bytes of text and the zero.
  const size_t n = text.size() < 50 ? text.size() : 50;
  std::vector<uint8_t> payload{uint8_t(n + 1)};
  payload.insert(payload.end(), text.begin(), text.begin() + ptrdiff_t(n));
  payload.push_back(0);
  return GuildPacket(profile, connection, "GUILD_SUBHEADER_CG_POST_COMMENT", payload, error);
}

bool Session::SendGuildDeleteComment(uint32_t id, std::string& error) {
  return GuildPacket(profile, connection, "GUILD_SUBHEADER_CG_DELETE_COMMENT", U32(id), error);
}

bool Session::SendGuildRefreshComments(std::string& error) {
  // The request carries nothing beyond its sub-header, so the payload is empty.
  return GuildPacket(profile, connection, "GUILD_SUBHEADER_CG_REFRESH_COMMENT", {}, error);
}

bool Session::SendGuildGradeName(uint32_t grade, const std::string& name, std::string& error) {
  // The profile's limit counts the name without its closing zero, so the field is one byte longer.
  // The default of 8 gives a field of 9 and, with the grade, a payload of 10 bytes.
  const int32_t limit = profile.Const("GUILD_GRADE_NAME_MAX_LEN", 8);
  std::vector<uint8_t> payload{uint8_t(grade)};
  // The limit is signed and is converted to size_t below, where -2 would become an enormous field.
  // A negative limit therefore sends the grade alone.
  if (limit >= 0) {
    const std::vector<uint8_t> field = NameField(name, size_t(limit) + 1);
    payload.insert(payload.end(), field.begin(), field.end());
  }
  return GuildPacket(profile, connection, "GUILD_SUBHEADER_CG_CHANGE_GRADE_NAME", payload, error);
}

bool Session::SendGuildGradeAuthority(uint32_t grade, uint32_t authority, std::string& error) {
  // Both values are cut to one byte, so the authority can carry at most eight flag bits.
  return GuildPacket(profile, connection, "GUILD_SUBHEADER_CG_CHANGE_GRADE_AUTHORITY",
                     {uint8_t(grade), uint8_t(authority)}, error);
}

bool Session::SendGuildChargePower(uint32_t amount, std::string& error) {
  return GuildPacket(profile, connection, "GUILD_SUBHEADER_CG_CHARGE_GSP", U32(amount), error);
}

bool Session::SendGuildOffer(uint32_t experience, std::string& error) {
  return GuildPacket(profile, connection, "GUILD_SUBHEADER_CG_OFFER", U32(experience), error);
}

bool Session::SendGuildMemberGrade(uint32_t member, uint32_t grade, std::string& error) {
  // The member's four bytes come first and the new grade is appended as the fifth.
  std::vector<uint8_t> payload = U32(member);
  payload.push_back(uint8_t(grade));
  return GuildPacket(profile, connection, "GUILD_SUBHEADER_CG_CHANGE_MEMBER_GRADE", payload, error);
}

bool Session::SendGuildMemberGeneral(uint32_t member, bool general, std::string& error) {
  std::vector<uint8_t> payload = U32(member);
  // Same five-byte shape as SendGuildMemberGrade, with 1 or 0 in place of the grade.
  payload.push_back(general ? 1 : 0);
  return GuildPacket(profile, connection, "GUILD_SUBHEADER_CG_CHANGE_MEMBER_GENERAL", payload, error);
}

bool Session::SendGuildAddMember(uint32_t vid, std::string& error) {
  return GuildPacket(profile, connection, "GUILD_SUBHEADER_CG_ADD_MEMBER", U32(vid), error);
}

bool Session::SendGuildInviteAnswer(uint32_t guild, bool accept, std::string& error) {
  std::vector<uint8_t> payload = U32(guild);
  // The answer follows the guild number as one byte, 1 to accept and 0 to refuse, and both cases
  // are sent.
  payload.push_back(accept ? 1 : 0);
  return GuildPacket(profile, connection, "GUILD_SUBHEADER_CG_GUILD_INVITE_ANSWER", payload, error);
}

bool Session::SendMessengerAddByVid(uint32_t vid, std::string& error) {
  // The messenger sub-headers used here are 0 to add by number, 1 to add by name and 2 to remove.
  // The number goes out as four bytes and the names as fixed fields.
  return MessengerPacket(profile, connection, 0, U32(vid), error);
}

bool Session::SendMessengerAddByName(const std::string& name, std::string& error) {
  // The field has 24 bytes whatever the name's length: up to 23 bytes of the name, then zeros. A
  // longer name is cut.
  return MessengerPacket(profile, connection, 1, NameField(name, 24), error);
}

bool Session::SendMessengerRemove(const std::string& name, std::string& error) {
  // Removal must use the same field size as adding by name, so that both cut a long name at the
  // same place.
  return MessengerPacket(profile, connection, 2, NameField(name, 24), error);
}

bool Session::SendOnClick(uint32_t vid, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_ON_CLICK", w, error)) return false;
  w.U32(vid);
  return SendWritten(connection, "HEADER_CG_ON_CLICK", w, error);
}

bool Session::SendScriptAnswer(uint32_t answer, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_SCRIPT_ANSWER", w, error)) return false;
  // The answer is a single byte, while the button and item calls below send a four-byte number.
  w.U8(answer);
  return SendWritten(connection, "HEADER_CG_SCRIPT_ANSWER", w, error);
}

bool Session::SendScriptButton(uint32_t id, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_SCRIPT_BUTTON", w, error)) return false;
  w.U32(id);
  return SendWritten(connection, "HEADER_CG_SCRIPT_BUTTON", w, error);
}

bool Session::SendScriptSelectItem(uint32_t id, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_SCRIPT_SELECT_ITEM", w, error)) return false;
  w.U32(id);
  return SendWritten(connection, "HEADER_CG_SCRIPT_SELECT_ITEM", w, error);
}

bool Session::SendQuestConfirm(bool accept, uint32_t id, std::string& error) {
  Writer w;
  if (!BeginPacket(profile, "HEADER_CG_QUEST_CONFIRM", w, error)) return false;
  // The decision comes before the number of the request it answers.
  w.U8(accept ? 1 : 0);
  w.U32(id);
  return SendWritten(connection, "HEADER_CG_QUEST_CONFIRM", w, error);
}

bool Session::SendQuestInput(const std::string& text, std::string& error) {
  // 64 bytes is the longest text that fits the short field of 65 with its closing zero; one byte
  // more selects the other header.
  const bool shortText = text.size() <= 64;
  const char* name = shortText ? "HEADER_CG_QUEST_INPUT_STRING" : "HEADER_CG_QUEST_INPUT_LONG_STRING";
  Writer w;
  if (!BeginPacket(profile, name, w, error)) return false;
  // The field size has to go with the header chosen above. The long form is always 512 bytes, so
  // it holds up to 511 bytes of text and cuts the rest.
  w.Text(text, shortText ? 65 : 512);
  return SendWritten(connection, name, w, error);
}

}  // namespace r6net
