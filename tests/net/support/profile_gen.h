#pragma once
// A generator of consistent protocol profiles for tests, and a builder of
// server packets that lays out fields by the generated structures' names.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace r6test {

// Layouts of the world-state packets that differ between server builds.
struct WorldLayoutOptions {
  enum class AttackSpeed { OneByteAfter, TwoBytesAfter, Absent };
  enum class Shining { Named, Unnamed, Absent };  // Unnamed: the three values end the packet
  AttackSpeed attackSpeed = AttackSpeed::OneByteAfter;  // where bAttackSpeed lies after bMovingSpeed
  bool conquerorLevel = true;  // dwConquerorLevel in the update and additional-info packets
  bool pkMode = true;
  bool mountVnum = true;
  bool language = true;        // language byte in the additional-info packet
  Shining shining = Shining::Named;
  bool npcNames = true;        // TNPCPosition carries a name; otherwise a 4-byte value after bType
  int skillSlots = 64;         // SKILL_MAX_NUM: the records of the skill-level packet
};

// Layouts of the item, shop, trade and guild packets that differ between server builds.
struct TradeLayoutOptions {
  // Where the item-set packets keep the custom name. At119 and At106: neither "name" nor "bind"
  // is named, the packets are 144 or 131 bytes long and carry 7 attribute entries.
  enum class ItemName { Named, At119, At106 };
  ItemName itemName = ItemName::Named;
  bool highlight = true;          // false: "highlight" unnamed; "flags" lies 9 bytes before "alSockets"
  int attributeSlots = 7;         // ITEM_ATTRIBUTE_SLOT_MAX_NUM (0, 7, 20); the packets carry at least one
  int socketSlots = 6;            // ITEM_SOCKET_SLOT_MAX_NUM
  int itemCountWidth = 4;         // "count" of the item packets: 1, 2 or 4
  bool shopItemBuy = true;        // false: a 123-byte TShopItemData (8-byte price) that names no buy fields
  int merchantPriceWidth = 8;     // TShopItemData.price: 4 or 8
  int offlinePriceWidth = 8;      // TOfflineShopItemData.price: 4 or 8
  bool offlineStatusAfterAttr = true;  // "status" after 15 attributes; else before the sockets, with 7
  int exchangeArgGap = 8;         // bytes from "arg1" to "arg2" of TPacketGCExchange: 4 or 8
  int guildJobGap = 2;            // bytes from "byGrade" to "byJob": 1, or 2 with a general flag between
};

struct ProfileOptions {
  uint32_t seed = 0;             // 0: headers in table order; otherwise shuffled by the seed
  int lengthBytes = 2;           // dynamic packets: 2 ("dynamic") or 4 ("dynamic32")
  int pointWidth = 4;            // bytes per point of TPacketGCPoints (8 = 64-bit points)
  int legacyTea = 0;             // LEGACY_TEA; 0 leaves the constant out
  int enterGameSize = 1;         // size of TPacketCGEnterGame
  int localeEs = -1;             // LOCALE_ES; negative leaves it out
  int clientVersionTimestamp = 1700000000;  // negative leaves it out
  int itemMoveCountWidth = 1;    // size of TPacketCGItemMove.num
  int itemDropCountWidth = 1;    // size of TPacketCGItemDrop2.count
  int giveCountWidth = 1;        // size of TPacketCGGiveItem.byItemCount
  int exchangeArgWidth = 4;      // size of TPacketCGExchange.arg1
  int refineSize = 3;            // size of TPacketCGRefine; above 3 a window byte and padding follow
  int shopSellWindow = 0;        // SHOP_SELL2_INVENTORY; 0 leaves the constant out
  int shopSellCountBytes = -1;   // SHOP_SELL2_COUNT_BYTES; negative leaves it out
  bool shortShop = false;        // TPacketCGShop of header and sub-header only
  bool sequenced = true;         // client packets carry a sequence byte
  std::set<std::string> omit;    // entries left out: "gc N", "cg N", "const N", "size S", "offset S.f"
  std::vector<std::string> extraLines;  // appended as they are (fixups, extensions, ...)
  std::vector<uint8_t> sequence;        // empty: a generated table of 97 bytes
  WorldLayoutOptions world;             // layouts of the world-state packets
  TradeLayoutOptions trade;             // layouts of the item, shop, trade and guild packets
};

struct FieldDef {
  std::string name;
  int width;
};

// A value for one field of a built packet.
using FieldValue = std::variant<int64_t, std::string, std::vector<uint8_t>, float>;
struct Field {
  std::string name;
  FieldValue value;
  Field(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  Field(std::string n, int v) : name(std::move(n)), value(int64_t(v)) {}
  Field(std::string n, uint32_t v) : name(std::move(n)), value(int64_t(v)) {}
  Field(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  Field(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  Field(std::string n, std::vector<uint8_t> v) : name(std::move(n)), value(std::move(v)) {}
  Field(std::string n, float v) : name(std::move(n)), value(v) {}
};
using Fields = std::vector<Field>;

// One block of a mark image as the mark server sends it: its position (0 to 79) and its
// LZO1X data.
struct MarkBlockData {
  int position = 0;
  std::vector<uint8_t> data;
};

// How the test server finds the end of a client packet: its structure's size, a length
// field, a payload that follows from the sub-header, or a count of records.
enum class ClientLength { Fixed, Length16, Length32, Guild, Messenger, Shop, OfflineShop, Counted };

class GeneratedProfile {
 public:
  explicit GeneratedProfile(const ProfileOptions& options = {});

  const std::string& Text() const { return text_; }
  const std::vector<uint8_t>& Sequence() const { return sequence_; }
  const ProfileOptions& Options() const { return options_; }
  // Writes "protocol.txt" and "sequence.bin" into `folder`.
  bool WriteTo(const std::string& folder) const;

  int GcHeader(const std::string& name) const;  // -1 when unknown
  int CgHeader(const std::string& name) const;
  std::string CgName(uint8_t header) const;
  bool CgSequenced(const std::string& name) const;
  int Const(const std::string& name) const;  // value used in the layout, listed or not
  int Size(const std::string& structure) const;
  int Offset(const std::string& structure, const std::string& field) const;
  int FieldWidth(const std::string& structure, const std::string& field) const;

  // A whole server packet: header, fields by name, then `tail`; dynamic packets get their length.
  std::vector<uint8_t> Build(const std::string& packet, const Fields& fields = {},
                             const std::vector<uint8_t>& tail = {}) const;
  // Writes the fields of `structure` into `bytes` at `base`.
  void Put(std::vector<uint8_t>& bytes, size_t base, const std::string& structure, const Fields& fields) const;

  // The fields of `structure` alone, as a record that follows a packet's fixed part.
  std::vector<uint8_t> Record(const std::string& structure, const Fields& fields = {}) const;
  // Every server packet name the world state has a branch for, in table order.
  static const std::vector<std::string>& WorldPacketNames();

  // The length of the client packet at `data` (header first), or 0 when more bytes are needed;
  // -1 for a header the profile does not know.
  int64_t ClientPacketLength(const uint8_t* data, size_t have) const;

  // Channel status: the answer to HEADER_CG_STATE_CHECKER, its header the constant
  // HEADER_GC_RESPOND_CHANNELSTATUS, then the count (int32) and 3-byte entries (port, state).
  // `count` overrides the number of entries written in the count field.
  std::vector<uint8_t> ChannelStatusAnswer(const std::vector<std::pair<uint16_t, uint8_t>>& entries) const;
  std::vector<uint8_t> ChannelStatusAnswer(const std::vector<std::pair<uint16_t, uint8_t>>& entries,
                                           int32_t count) const;

  // Mark server: the index list of (guild id, mark index) entries, and a block packet of
  // image number `image`. A `count` of 0 or more replaces the number written in the count field.
  std::vector<uint8_t> MarkIndexList(const std::vector<std::pair<uint16_t, uint16_t>>& entries,
                                     int64_t count = -1) const;
  std::vector<uint8_t> MarkBlockPacket(int image, const std::vector<MarkBlockData>& blocks,
                                       int64_t count = -1) const;

 private:
  struct Layout {
    int size = 0;
    std::map<std::string, std::pair<int, int>> fields;  // name -> (offset, width)
  };
  struct PacketDef {
    std::string name;
    std::string structure;
    int header = 0;
    bool dynamic = false;
    ClientLength length = ClientLength::Fixed;
    int lengthBytes = 2;  // of a dynamic server packet
  };
  struct WorldRow {
    std::string name;
    std::string structure;
    bool dynamic;
    int lengthBytes;  // a packet whose length field has this width in every build; 0: the build's
  };
  void AddStruct(const std::string& name, const std::vector<FieldDef>& fields);
  // The channel-status request packet and the answer's header constant, on header numbers
  // that no table row takes.
  void AddChannelStatus(int answerHeader, int requestHeader);
  // The mark server's packets, on header numbers from the end of the tables.
  void AddMarkServer(const std::vector<int>& numbers, const std::vector<int>& cgNumbers);
  void Emit(const std::string& key, const std::string& line);
  // Constants and structures of the world-state packets; returns their server packets.
  std::vector<WorldRow> AddWorldLayout();
  // The same for the item, item mall, shop, trade, chat, guild and party packets.
  std::vector<WorldRow> AddTradeLayout();
  static const std::vector<std::string>& TradePacketNames();

  ProfileOptions options_;
  std::map<std::string, int> consts_;
  std::map<std::string, Layout> structs_;
  std::map<std::string, PacketDef> gc_, cg_;
  std::set<std::string> hidden_;  // laid out but not written, as builds that leave a field unnamed
  std::string text_;
  std::vector<uint8_t> sequence_;
};

}  // namespace r6test
