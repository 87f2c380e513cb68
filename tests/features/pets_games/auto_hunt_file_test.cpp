// The automatic hunt's settings file: generated files read and written
// against an independent reader and writer, the tolerant reading of short
// and broken lines, and the writes that must never lose the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/auto_hunt_view.h"
#include "base/log.h"
#include "features/pets_games/auto_hunt_file.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

using r6m::AutoHunt;

// Turns pairs of hex digits into bytes, "416e61" into "Ana". A lone "-" stands for no bytes,
// because an empty field could not be read from a line split at blanks.
std::string FromHex(const std::string& hex) {
  std::string out;
  if (hex == "-") return out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// The same dump as the oracle's: slot pairs, switches, ranks, limits.
std::string Dump(const AutoHunt& a) {
  // The result holds no blanks, so the oracle's copy can be read as one field. Each slot's number
  // comes from the slots and its value from the view's cells; the limits follow in the order
  // below, above, range, stop level.
  std::ostringstream out;
  for (int i = 0; i < r6m::kAutoHuntSlots; ++i) {
    out << (i ? "," : "") << a.slots[size_t(i)] << ":" << a.view.cells[size_t(i)].value;
  }
  out << ";";
  for (bool t : a.view.toggles) out << int(t);
  out << ";";
  for (bool r : a.view.ranks) out << int(r);
  out << ";" << a.view.levelsBelow << "," << a.view.levelsAbove << "," << a.view.range << ","
      << a.view.stopLevel;
  return out.str();
}

TEST(AutoHuntFileOracle, GeneratedFilesLoadAndSaveAsTheIndependentReading) {
  const r6test::ProcessResult r = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/auto_hunt_file_oracle.py", {"91", "3000"});
  ASSERT_EQ(r.exitCode, 0);
  std::istringstream in(r.out);
  int cases = 0, failures = 0;
  // Ten failures end the loop early to keep the output readable; the case count below then falls
  // short as well.
  for (std::string line; std::getline(in, line) && failures < 10; ++cases) {
    std::istringstream fields(line);
    std::string name, file, switches, dump, saved;
    fields >> name >> file >> switches >> dump >> saved;
    AutoHunt a;
    // Switches a file does not mention keep their earlier state, so each case has to start from
    // the same switches the oracle assumed.
    for (size_t i = 0; i < 7; ++i) a.view.toggles[i] = switches[i] == '1';
    a.slots.fill(5);  // the load's reset must clear what an earlier character left
    const std::string text = FromHex(file);
    r6app::LoadAutoHuntText(a, FromHex(name), &text);
    // The text that was loaded also serves as the old content, because saving carries the other
    // characters' lines over.
    const std::string mine = r6app::AutoHuntFileText(a, text);
    if (Dump(a) != dump || mine != FromHex(saved)) {
      ++failures;
      ADD_FAILURE() << "file " << file << "\n mine   " << Dump(a) << "\n oracle " << dump
                    << "\n saved " << (mine == FromHex(saved) ? "same" : "differs");
    }
  }
  // Without the count, a script that printed nothing would pass.
  EXPECT_EQ(cases, 3000);
}

// The full line of one character: 24 pairs, 7 switches, 7 ranks, 4 limits.
std::string FullLine(const std::string& name) {
  // The pairs run from "1 10" to "24 33", so each slot has its own number and a shifted or lost
  // pair shows in the dump.
  std::string line = name;
  for (int i = 0; i < 24; ++i) line += "\t" + std::to_string(i + 1) + " " + std::to_string(i + 10);
  line += "\t1\t1\t0\t0\t1\t1\t0";        // switches
  line += "\t0\t1\t0\t1\t0\t1\t0";        // ranks
  line += "\t30\t40\t55\t90\n";
  return line;
}

std::string Pairs() {
  std::string s;
  for (int i = 0; i < 24; ++i) s += "\t" + std::to_string(i + 1) + " " + std::to_string(i + 10);
  return s;
}

TEST(AutoHuntFileLoad, ShortAndBrokenLinesKeepWhatTheyLack) {
  struct Case {
    const char* what;
    std::string text;
    std::string dump;  // the oracle's dump form
  };
  std::string reset;  // all slots empty, switches as before the load (the defaults here)
  for (int i = 0; i < 24; ++i) reset += std::string(i ? "," : "") + "0:0";
  std::string filled;
  for (int i = 0; i < 24; ++i) {
    filled += std::string(i ? "," : "") + std::to_string(i + 1) + ":" + std::to_string(i + 10);
  }
  // Reading stops at the first field that does not fit, and what follows keeps its reset value.
  // Limits are clamped instead: 500, -3, 95 and 200 become 120, 0, 80 and 120. Where the expected
  // text cuts `reset`, 3 characters drop one "0:0" and 7 drop two with their comma.
  const Case cases[] = {
      {"no line for the name", "Bea" + Pairs() + "\n", reset + ";1011101;1111110;120,120,40,0"},
      {"an older line: pairs and switches only; stones follow the stone switch",
       "Ana" + Pairs() + "\t1\t0\t1\t1\t1\t1\t0\n", filled + ";1011110;1111111;120,120,40,0"},
      {"limits beyond their ranges",
       "Ana" + Pairs() + "\t1\t0\t1\t1\t1\t0\t1\t1\t1\t1\t1\t1\t1\t0\t500\t-3\t95\t200\n",
       filled + ";1011101;1111110;120,0,80,120"},
      {"a first rank that is no number",
       "Ana" + Pairs() + "\t1\t0\t1\t1\t1\t1\t1\tx\t0\t0\t0\t0\t0\t0\t10\t10\t30\t5\n",
       filled + ";1011111;1111111;120,120,40,0"},
      {"the name twice: the last wins field by field",
       FullLine("Ana") + "Ana\t7 8\n", "7:8," + filled.substr(filled.find(',') + 1) +
                                           ";1100110;0101010;30,40,55,90"},
      {"a longer name's line is another character's", FullLine("Anabel"),
       reset + ";1011101;1111110;120,120,40,0"},
      {"a CR before the LF counts as a blank", "Ana\t3 4\t5 6\r\n", "3:4,5:6" +
                                                                       reset.substr(7) +
                                                                       ";1011101;1111110;120,120,40,0"},
      {"a number beyond 32 bits ends the line as a word", "Ana\t3 4\t99999999999 6\t7 8\n",
       "3:4" + reset.substr(3) + ";1011101;1111110;120,120,40,0"},
      {"a value beyond 32 bits becomes 0", "Ana\t3 4294967296\t7 8\n",
       "3:0" + reset.substr(3) + ";1011101;1111110;120,120,40,0"},
      {"a switch that is no number turns off and ends the line",
       "Ana" + Pairs() + "\tx\t1\t1\n", filled + ";0011101;1111110;120,120,40,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoHunt a;
    r6app::LoadAutoHuntText(a, "Ana", &c.text);
    EXPECT_EQ(Dump(a), c.dump);
    // The name is taken over even when the text has no line for it, so a later save knows whose
    // line to write.
    EXPECT_EQ(a.name, "Ana");
  }
}

// Bea's line holds a range of 55, yet 40 is expected: the limits go back to their defaults and are
// not taken from another character. The switches alone outlive the load.
TEST(AutoHuntFileLoad, SwitchesStayForACharacterWithoutALine) {
  AutoHunt a;
  a.view.toggles[0] = false;
  a.view.toggles[5] = true;
  a.view.range = 70;
  const std::string text = FullLine("Bea");
  r6app::LoadAutoHuntText(a, "Ana", &text);
  EXPECT_FALSE(a.view.toggles[0]);
  EXPECT_TRUE(a.view.toggles[5]);
  EXPECT_EQ(a.view.range, 40);
}

TEST(AutoHuntFileSave, KeepsOtherLinesAndPutsItsOwnLast) {
  AutoHunt a;
  // Holds two lines for Ana, one for a longer name with the same start, and an empty line. Saving
  // merges Ana's two into one at the end and drops the empty one, which leaves three line ends.
  const std::string old = "Zoe\t1 2\n\nAna\t9 9\nAnabel\t3 4\nAna\t5 5\n";
  r6app::LoadAutoHuntText(a, "Ana", &old);
  const std::string text = r6app::AutoHuntFileText(a, old);
  EXPECT_EQ(text.substr(0, text.find("Ana\t")), "Zoe\t1 2\nAnabel\t3 4\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
  // The first and last match being the same place proves there is a single Ana line, and it
  // carries the pair of the later one, 5 5.
  EXPECT_EQ(text.rfind("Ana\t5 5\t0 0"), text.find("Ana\t"));
}

// Picks the hunt's own lines out of the shared log. The tests compare its size before and after a
// save, since earlier lines may still be there.
std::vector<std::string> HuntLog() {
  std::vector<std::string> lines;
  for (const std::string& l : r6m::RecentLog()) {
    if (l.find("autohunt:") != std::string::npos) lines.push_back(l);
  }
  return lines;
}

TEST(AutoHuntFileSave, AFailedWriteKeepsTheOldFile) {
  r6test::TempDir dir;
  const std::string path = dir / "autohunt.txt";
  const std::string old = FullLine("Zoe") + FullLine("Ana");
  ASSERT_TRUE(r6test::WriteWholeFile(path, old));
  AutoHunt a;
  r6app::LoadAutoHunt(a, "Ana", path);
  EXPECT_EQ(a.slots[0], 1u);
  a.slots[0] = 777;
  // A folder nothing may be written into; the temporary's name taken by a
  // folder stops the write for a privileged user too.
  ASSERT_EQ(::mkdir((path + ".part").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const size_t logged = HuntLog().size();
  EXPECT_FALSE(r6app::SaveAutoHunt(a, path));
  ::chmod(dir.path().c_str(), 0755);
  // The old content has to survive whole, Zoe's line included, and the failure has to leave one
  // line in the log.
  EXPECT_EQ(r6test::ReadWholeFile(path), old);
  EXPECT_EQ(HuntLog().size(), logged + 1);
  EXPECT_EQ(a.slots[0], 777u) << "memory keeps the settings";

  ::rmdir((path + ".part").c_str());
  // With the obstacle gone the same object saves at once: a failed write must not block later
  // ones. Reading into a fresh object shows the value came from the file.
  EXPECT_TRUE(r6app::SaveAutoHunt(a, path));
  AutoHunt back;
  r6app::LoadAutoHunt(back, "Ana", path);
  EXPECT_EQ(back.slots[0], 777u);
}

TEST(AutoHuntFileSave, NamesThatWouldSplitALineAreNotWritten) {
  r6test::TempDir dir;
  const std::string path = dir / "autohunt.txt";
  const std::string old = FullLine("Zoe");
  ASSERT_TRUE(r6test::WriteWholeFile(path, old));
  // Tab, CR and LF have a meaning in the file's format. The last name needs its length of 3
  // spelled out, as the literal would otherwise end at the zero byte.
  for (const std::string& name : {std::string("A\tB"), std::string("A\rB"), std::string("A\nZoe"),
                                 std::string("A\0B", 3)}) {
    AutoHunt a;
    r6app::LoadAutoHunt(a, name, path);
    a.slots[3] = 42;
    // Each name gets a new object and a new starting count, so the single log line is expected per
    // loaded character, however often the save is tried.
    const size_t logged = HuntLog().size();
    EXPECT_FALSE(r6app::SaveAutoHunt(a, path));
    EXPECT_FALSE(r6app::SaveAutoHunt(a, path));
    EXPECT_EQ(HuntLog().size(), logged + 1) << "logged once";
    EXPECT_EQ(r6test::ReadWholeFile(path), old);
    EXPECT_EQ(a.slots[3], 42u);
  }
  // An object that never went through a load has no name to write a line for, so the save is
  // refused.
  AutoHunt none;
  EXPECT_FALSE(r6app::SaveAutoHunt(none, path)) << "nothing loaded, nothing written";
}

}  // namespace
