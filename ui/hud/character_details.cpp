// The details panel's rows: the bonus table by section, each label with its
// tip and the value of its point (or the sum of two points).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "ui/hud/character.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/translation.h"

namespace r6m {

namespace {

// A row with point 0 is a section header.
struct DetailSpec {
  // Shown through AppText when the row is built, as is the tip. An empty tip means that the label
  // has none.
  const char32_t* label;
  const char32_t* tip;
  // Indices into the points given to FillCharacterDetails. A second of 0 adds nothing, because
  // Point returns 0 for that index.
  int32_t point, second;
};

constexpr const char32_t* kAttack = U"Aumenta tu valor de ataque.";
// Shared by the resistance rows whose tip is the same.
constexpr const char32_t* kFromMonsters =
    U"Reduce el daño que se sufre de determinados monstruos.";
constexpr const char32_t* kFirePower = U"Aumenta el daño que causas gracias al poder del fuego.";

// The order here is the order on the panel, and each header opens the section of the rows after
// it. A row such as {51, 184} shows the sum of those two points.
constexpr DetailSpec kDetails[] = {
    {U"Daño/Defensa", U"", 0, 0},
    {U"Valor de ataque", kAttack, 95, 0},
    {U"Valor de defensa", U"", 96, 0},
    {U"Daño de media", U"", 122, 0},
    {U"Res. a daño de media", U"", 124, 0},
    {U"Daño de habilidad", U"", 121, 0},
    {U"Resist. daño de habilidad", U"", 123, 0},
    {U"At. mág./cpo. a cpo.", U"", 132, 0},
    {U"Ataque mágico", U"", 131, 0},
    {U"Prob. golpe crítico", U"", 40, 0},
    {U"Golpe perforador", U"", 41, 0},
    {U"Res. a golpe crítico", U"", 136, 0},
    {U"Res. a golpe perf.", U"", 137, 0},
    {U"Resistencia a magia", U"", 77, 0},
    {U"Boni. elementales", U"", 0, 0},
    {U"Res. a relámpago", kFromMonsters, 76, 0},
    {U"Resistencia a hielo", kFromMonsters, 133, 0},
    {U"Res. a oscuridad", U"", 135, 0},
    {U"Resistencia a fuego", kFromMonsters, 75, 0},
    {U"Resistencia a viento", kFromMonsters, 78, 0},
    {U"Resistencia a tierra", kFromMonsters, 134, 0},
    {U"Poder del relámpago", U"", 176, 182},
    {U"Poder del hielo", U"", 51, 184},
    {U"Poder de oscuridad", U"", 179, 187},
    {U"Poder del fuego", kFirePower, 50, 183},
    {U"Poder del viento", U"", 177, 185},
    {U"Poder de la tierra", U"", 178, 186},
    {U"Boni. de clase", U"", 0, 0},
    {U"Fza. c. Guerreros", U"", 54, 0},
    {U"Fuerza contra Ninjas", U"", 55, 0},
    {U"Fuerza contra Vaels", U"", 56, 0},
    {U"Fuerza c. Chamanes", U"", 57, 0},
    {U"Defensa c. Guerreros", U"", 59, 0},
    {U"Defensa c. Ninjas", U"", 60, 0},
    {U"Defensa contra Vaels", U"", 61, 0},
    {U"Defensa c. Chamanes", U"", 62, 0},
    {U"Boni. de arma", U"", 0, 0},
    {U"Defensa c. espadas", U"", 69, 0},
    {U"Defensa c. dos manos", U"", 70, 0},
    {U"Defensa contra dagas", U"", 71, 0},
    {U"Defensa c. campanas", U"", 72, 0},
    {U"Defensa c. abanicos", U"", 73, 0},
    {U"Defensa c. flechas", U"", 74, 0},
    {U"Fractura de espada", U"", 188, 0},
    {U"Fractura de arma a dos manos", U"", 189, 0},
    {U"Fractura de daga", U"", 190, 0},
    {U"Fractura de campana", U"", 191, 0},
    {U"Fractura de abanico", U"", 192, 0},
    {U"Fractura de flecha", U"", 193, 0},
    {U"Otras bonificaciones", U"", 0, 0},
    {U"Probabilidad desmayo", U"", 38, 0},
    {U"Probabilidad retardo", U"", 39, 0},
    {U"Prob. envenenamiento", U"", 37, 0},
    {U"Resistencia a veneno", U"", 81, 0},
    {U"Robo de vida", U"", 63, 0},
    {U"Robo de SP", U"", 64, 0},
    {U"Restauración de HP", U"", 32, 0},
    {U"Restauración de SP", U"", 33, 0},
    {U"Bloquear ataque", U"", 67, 0},
    {U"Evasión de flechas", U"", 68, 0},
    {U"Reflec. cpo. a cpo.", U"", 79, 0},
    {U"Restau. HP al matar", U"", 87, 0},
    {U"Restau. SP al matar", U"", 82, 0},
    {U"EXP doble", U"", 83, 0},
    {U"Quol doble", U"", 84, 0},
    {U"Probabilidad botín", U"", 85, 0},
    {U"Boni. especiales", U"", 0, 0},
    {U"Fuerza c. Sarnus", U"", 196, 0},
    {U"Fza. c. mediohumanos", U"", 43, 0},
    {U"Res. a mediohumanos", U"", 220, 0},
    {U"Fuerza contra orcos", U"", 45, 0},
    {U"Fza. c. muertos viv.", U"", 47, 0},
    {U"Fuerza c. monstruos", U"", 53, 0},
    {U"Fza. c. mon. zodíaco", U"", 194, 0},
    {U"Fuerza c. animales", U"", 44, 0},
    {U"Fuerza c. esotéricos", U"", 46, 0},
    {U"Fuerza c. demonios", U"", 48, 0},
    {U"Fza. c. mon. desier.", U"", 52, 0},
    {U"Fuerza c. insectos", U"", 49, 0},
    {U"Valor de ataque", U"", 114, 0},
    {U"Defensa", U"", 115, 0},
    {U"EXP", U"", 116, 0},
    {U"Probabilidad botín", U"", 117, 0},
    {U"Quol doble", U"", 118, 0},
};
// Stops the build when a row is added or lost by accident; change the number together with the
// table.
static_assert(std::size(kDetails) == 84);

// Points arrive as unsigned words; a bonus below zero is a negative number.
int64_t Point(const std::vector<uint32_t>& points, int32_t index) {
  // Index 0 stands for "no point", and a list too short for the index counts as zero, so a short
  // or empty list gives zeros and no read past the end.
  if (index <= 0 || size_t(index) >= points.size()) return 0;
  // The word 4294967291 comes out as -5.
  return int32_t(points[size_t(index)]);
}

}  // namespace

// Rebuilds the rows from nothing on each call. With the panel closed the list stays empty, which
// also takes the scroll back to 0.
void FillCharacterDetails(CharacterView& v, const std::vector<uint32_t>& points) {
  v.details.clear();
  if (v.detailsOpen) {
    for (const DetailSpec& spec : kDetails) {
      if (spec.point == 0) {
        // The first field is the row's kind, which DrawRows tells apart by number: 0 is a header,
        // 1 a label and 2 a value.
        v.details.push_back({0, AppText(spec.label), {}});
        continue;
      }
      const std::u32string tip = *spec.tip ? AppText(spec.tip) : std::u32string();
      // Label and value are two rows of their own, so each point takes two places in the list and
      // in the scrolling.
      v.details.push_back({1, AppText(spec.label), tip});
      // Two int32 points add in 64 bits and show clamped to the int32 range.
      const int64_t sum = Point(points, spec.point) + Point(points, spec.second);
      // Two points of 2000000000 make 4000000000, which is shown as 2147483647.
      const int64_t shown = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
      v.details.push_back({2, NumberText(shown), {}});
    }
  }
  // Thirteen rows fit on the board; scrolling stops at the last full page.
  const int32_t rows = int32_t(v.details.size());
  // The full table has 6 headers and 78 points, so 6 + 2 * 78 = 162 rows and a last scroll
  // position of 149. With 13 rows or fewer there is nothing to scroll. The 13 must match kRows in
  // the drawing code.
  const int32_t most = rows >= 14 ? rows - 13 : 0;
  // Pulls back a scroll position left over from a longer list.
  v.detailsScroll = std::clamp(v.detailsScroll, 0, most);
}

}  // namespace r6m
