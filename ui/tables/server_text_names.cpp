/*
 * Builds the resolver that ServerText calls to turn a reference letter and number into a name.
 * Four letters go to caller-supplied sources, two to the fixed tables here, and whatever cannot be
 * resolved gives an empty string, which ServerText::Arguments treats as unknown.
 */
#include "ui/tables/server_text_names.h"

#include <utility>

#include "ui/kit/translation.h"

namespace r6m {

const char32_t* const kKingdoms[4] = {U"Todos los reinos", U"Valkosa", U"Derrin", U"Ortel"};
const char32_t* const kPrivs[5] = {U"", U"Drop de objetos", U"Drop de quol", U"Quol x10",
                                   U"Experiencia"};

// The sources are moved into the returned function, which therefore does not depend on the
// caller's object.
ServerText::Names ServerTextNames(ServerTextNameSources sources) {
  return [sources = std::move(sources)](uint32_t letter, int64_t number) -> std::u32string {
    auto ask = [number](const std::function<std::u32string(int64_t)>& source) {
      return source ? source(number) : std::u32string();
    };
    switch (letter) {
      case U'I': return ask(sources.item);
      case U'M': return ask(sources.monster);
      case U'S': return ask(sources.skill);
      case U'Y': return ask(sources.money);
      case U'\'':
        if (number >= 0 && number <= 3) return AppText(kKingdoms[number]);
        return {};
      case U'P':
        // Entry 0 is only a filler, so "P0" stays unresolved.
        if (number >= 1 && number <= 4) return AppText(kPrivs[number]);
        return {};
      default: return {};
    }
  };
}

}  // namespace r6m
