// The item mall against an independent writer: a Python script packs catalogue, history,
// purchase and offer packets with struct, including the malformed ones, and says what the
// client should hold after each; the world's state is compared with that, step by step.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/hex.h"
#include "net/item_shop_reader.h"
#include "net/world.h"
#include "tests/net/support/world_rig.h"
#include "tests/support/run_process.h"

namespace {

using r6test::WorldRig;

const std::string kOracle = std::string(R6M_TEST_SOURCE_DIR) + "/item_shop_oracle.py";

// A dash stands for an empty text, so a line keeps its number of space-separated fields; the hex
// form keeps a space or line break inside a name from splitting the line.
std::string HexOrDash(const std::string& text) {
  return text.empty() ? "-" : r6m::HexText(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The mall's state in the oracle's words.
std::string MallState(const r6net::World& w) {
  // The result is compared with the script's text as one string, so the order of lines, the
  // spacing and the last line break all count. The discount goes through int so that a byte-sized
  // number can't print as a character.
  std::ostringstream out;
  out << "loaded " << w.itemShopLoaded << "\ncoins " << w.itemShopCoins << "\nvalue " << w.itemShopValue
      << "\nrevision " << w.itemShopRevision << "\nlog_revision " << w.itemShopLogRevision << "\n";
  for (const auto& [category, subcategories] : w.itemShopItems)
    for (const auto& [subcategory, items] : subcategories)
      for (const auto& o : items)
        out << "item " << category << " " << subcategory << " " << o.id << " " << o.vnum << " " << o.price << " "
            << o.popularity << " " << int(o.discount) << " " << o.endTime << " " << o.addedTime << " " << o.value32
            << " " << o.value40 << " " << o.value44 << " " << o.stock << "\n";
  for (const auto& e : w.itemShopLog)
    out << "log " << HexOrDash(e.buyerName) << " " << HexOrDash(e.date) << " " << e.value72 << " "
        << HexOrDash(e.text16) << " " << e.vnum << " " << e.count << " " << e.price << "\n";
  return out.str();
}

// The script's output drives one world: "step" names a step and starts its expected text, "packet"
// sends bytes at once, "end" compares, and other lines are expected state. The world is not reset
// between steps, so each one builds on those before it.
void RunOracle(int nameMax, int seed) {
  r6test::ProfileOptions options = r6test::SeededOptions();
  // The seeded constant has to go before the line with the tested width is added, or the profile
  // would name it twice.
  options.omit.insert("const CHARACTER_NAME_MAX_LEN");
  options.extraLines.push_back("const CHARACTER_NAME_MAX_LEN " + std::to_string(nameMax));
  WorldRig rig(options);
  const int header = rig.gen.GcHeader("HEADER_GC_ITEMSHOP");
  const r6test::ProcessResult py =
      r6test::RunPython(kOracle, {std::to_string(header), std::to_string(nameMax), std::to_string(seed)});
  ASSERT_EQ(py.exitCode, 0) << "the Python writer failed (is /usr/bin/python3 there?)";
  std::istringstream in(py.out);
  std::string line, step, expected;
  int steps = 0;
  while (std::getline(in, line)) {
    if (line.rfind("step ", 0) == 0) {
      step = line.substr(5);
      expected.clear();
    } else if (line.rfind("packet ", 0) == 0) {
      const std::string hex = line.substr(7);
      std::vector<uint8_t> bytes(hex.size() / 2);
      ASSERT_TRUE(r6m::ParseHex(hex, bytes.data(), bytes.size())) << step;
      // The header the connection framed, whatever the first byte says.
      EXPECT_TRUE(rig.Send(r6net::Packet{uint8_t(header), bytes})) << step;
    } else if (line == "end") {
      EXPECT_EQ(MallState(rig.world), expected) << step;
      ++steps;
    } else {
      // getline drops the line break, which MallState writes after each line, so it is put back
      // here.
      expected += line + "\n";
    }
  }
  // A script that exits with 0 but prints nothing would otherwise pass without a single
  // comparison.
  EXPECT_GE(steps, 30);
}

TEST(WorldItemShop, StepsOfTheIndependentWriter) { RunOracle(24, 1); }

// History entries take the name width CHARACTER_NAME_MAX_LEN + 1, between 1 and 128 bytes.
TEST(WorldItemShop, NameWidthsOfTheHistory) {
  // The widths asked for are -4, 1, 127, 128 and 501, so both limits are met and passed.
  for (int nameMax : {-5, 0, 126, 127, 500}) {
    SCOPED_TRACE(nameMax);
    RunOracle(nameMax, 100 + nameMax);
  }
}

TEST(WorldItemShop, ReaderReadsOnlyWhatFits) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 'a', 'b', 0};
  r6net::ItemShopReader r{bytes};
  int64_t wide = 0;
  uint32_t dword = 0;
  std::string text;
  EXPECT_TRUE(r.Wide(wide));
  EXPECT_EQ(wide, 0x0807060504030201);
  // Three bytes remain after the eight of the wide number, one too few for a dword. A failed read
  // must leave the position alone, or the three-byte text below could not be read.
  EXPECT_FALSE(r.Dword(dword));
  EXPECT_EQ(r.pos, 8u);
  EXPECT_FALSE(r.FixedText(4, text));
  EXPECT_TRUE(r.FixedText(3, text));
  EXPECT_EQ(text, "ab");
  EXPECT_TRUE(r.AtEnd());
  r6net::ItemShopItem item;
  // Back at the start, even the whole eleven bytes are too few for an item.
  r.pos = 0;
  EXPECT_FALSE(r6net::ReadItemShopItem(r, item));
}

}  // namespace
