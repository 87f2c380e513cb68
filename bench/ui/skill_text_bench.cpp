// The skill descriptions: the first lookup, which reads and parses a
// 2,000-line "ui/skill_desc.txt", beside copying the same bytes line by
// line; and one skill tooltip (a grade-1 skill with three effects, a
// duration, cool time and cost, at its current and next level), beside
// copying the same number of finished lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/text_lines.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/skill_tooltip.h"

namespace {

// Lines are numbered from 1 to 2000, so both skills looked up here, 150 and 1000, have one.
constexpr int kLines = 2000;

// Each line has a number, three names, a description, conditions split by "|" and one formula,
// then three groups of an effect text and two formulas. The second effect has two placeholders and
// fills both formulas; the others have one placeholder and leave the second formula empty. The
// number is repeated in the names, so no two lines are equal.
std::string DescriptionFile() {
  std::string file;
  for (int i = 1; i <= kLines; ++i) {
    const std::string n = std::to_string(i);
    file += n + "\tGolpe " + n + "\tGolpe maestro " + n + "\tGolpe divino " + n +
            "\tUn golpe que atraviesa la armadura del enemigo y lo deja aturdido durante unos "
            "segundos.\tArma de una mano|No montado|Nivel 5\t10+20*k\tDaño +%d\t100+300*k\t"
            "\tVelocidad %.1f%% durante %d s\tk*10\t5+k*20\tAtaque %d%%\tmin(k*50, 40)\t\r\n";
  }
  return file;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

void BM_FindSkillTextFirstRead(benchmark::State& state) {
  const std::vector<uint8_t> bytes = Bytes(DescriptionFile());
  for (auto _ : state) {
    // A new object on each pass, so every lookup has to read and parse again. The loader returns a
    // copy of the bytes, and that copy is part of the time.
    r6m::SkillTexts texts;
    texts.load = [&](const std::string&) { return bytes; };
    benchmark::DoNotOptimize(r6m::FindSkillText(texts, 1000));
  }
}
BENCHMARK(BM_FindSkillTextFirstRead)->Unit(benchmark::kMillisecond);

// Baseline: the same bytes copied and cut into owned lines.
void BM_CopyFileLines(benchmark::State& state) {
  const std::vector<uint8_t> bytes = Bytes(DescriptionFile());
  for (auto _ : state) {
    // Matches the copy that the loader makes above. The views passed to the callback point into
    // it, so each line is stored as its own string.
    const std::vector<uint8_t> copy = bytes;
    std::vector<std::string> lines;
    r6m::ForEachLine(std::string_view(reinterpret_cast<const char*>(copy.data()), copy.size()),
                     [&](std::string_view line) { lines.emplace_back(line); });
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_CopyFileLines)->Unit(benchmark::kMillisecond);

struct TooltipWorld {
  r6m::GameTables tables;
  std::vector<r6net::SkillLevel> levels = std::vector<r6net::SkillLevel>(200);
  std::map<std::string, float> values;

  TooltipWorld() {
    const std::string file = DescriptionFile();
    // Parses straight into the table before any timing, so the tooltip benchmark does not pay for
    // reading the file.
    r6m::ParseSkillTexts(file, tables.skillTexts.table);
    // The index operator adds an empty entry under 0, a number that the file does not use.
    tables.skillTexts.table[0];
    r6m::SkillInfo info;
    info.vnum = 150;
    // Cost rises with k and cool time falls: at k = 0.5 they are 70 and 25.
    info.costFormula = "40+60*k";
    info.cooldownFormula = "30-10*k";
    info.flags = "ATTACK|USE_MELEE";
    tables.skillBook.skills[150] = info;
    // Level 25 at grade 1, stored at the index that equals the skill's number.
    levels[150] = {25, 1};
    tables.gameStrings.table = {
        {"TOOLTIP_SKILL_LEVEL", "Nivel %d"},
        {"TOOLTIP_SKILL_LEVEL_MASTER", "Nivel %d (M)"},
        {"TOOLTIP_NEXT_SKILL_LEVEL_1", "Siguiente nivel %d de %d"},
        {"TOOLTIP_SKILL_DURATION", "Duración %d s"},
        {"TOOLTIP_SKILL_COOL_TIME", "Espera: "},
        {"TOOLTIP_NEED_SP", "PM necesarios: %d"},
        {"SKILL_GRADE_NAME_MASTER", "%s (Maestro)"},
    };
    // Ten variables, all 42. The formulas in this benchmark name only k, so these values do not
    // change the finished text.
    for (const char* name : {"str", "dex", "con", "int", "lv", "atk", "def", "hp", "sp", "wep"}) {
      values[name] = 42;
    }
  }
};

void BM_SkillTooltip(benchmark::State& state) {
  TooltipWorld w;
  r6m::TooltipLines lines;
  for (auto _ : state) {
    // The list outlives the pass, so it is emptied first; otherwise the lines of every pass would
    // add up and the counter would be wrong.
    lines.clear();
    r6m::SkillTooltip(w.tables, w.levels, 150, w.values, lines);
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_SkillTooltip)->Unit(benchmark::kMicrosecond);

// Baseline: copying as many finished lines as the tooltip makes.
void BM_CopyTooltipLines(benchmark::State& state) {
  TooltipWorld w;
  r6m::TooltipLines made;
  // Makes the real tooltip once, before the loop, so the baseline copies exactly the lines that
  // BM_SkillTooltip produces.
  r6m::SkillTooltip(w.tables, w.levels, 150, w.values, made);
  r6m::TooltipLines lines;
  for (auto _ : state) {
    lines.clear();
    // Adds the lines one at a time to a cleared list, so growth of the list is part of the
    // baseline too.
    for (const r6m::TooltipLine& line : made) lines.push_back(line);
    benchmark::DoNotOptimize(lines.data());
  }
  // Should equal the counter of BM_SkillTooltip; the two times compare only for the same number of
  // lines.
  state.counters["lines"] = double(made.size());
}
BENCHMARK(BM_CopyTooltipLines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
