/*
 * Turns finder requests that arrive as text into actions. A warp request is parsed to a table
 * index, priced, put to the player as a question and, on yes, sent as one command line; the price
 * is only shown, the line does not carry it. Numbers pass through one strict parser first, so
 * malformed text ends the request silently.
 */
#include "features/atlas/atlas_commands.h"

#include <charconv>

#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "app/world/name_tag_rules.h"
#include "features/atlas/atlas_hooks.h"
#include "features/atlas/finder.h"
#include "features/wiki/wiki_bestiary.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {
namespace {

// Replaces the first match only; a translation without the placeholder is left as it is.
void ReplaceFirst(std::u32string& text, const std::u32string& what, const std::u32string& by) {
  const size_t at = text.find(what);
  if (at != std::u32string::npos) text.replace(at, what.size(), by);
}

}  // namespace

int32_t NpcWarpPrice(const r6m::FinderTables& t, const r6m::FinderNpc& npc,
                     const std::string& loadedMap) {
  if (SameMapKey(npc.map, loadedMap)) return 1;
  const int32_t here = r6m::FinderCategoryOf(t, loadedMap);
  // The here > 0 test keeps two maps of category 0 from counting as one region: 0 and 0 cost 3,
  // while 4 and 4 cost 2.
  return here > 0 && here == npc.category ? 2 : 3;
}

std::string NpcWarpLine(const r6m::FinderNpc& npc) {
  return "/npc_warp " + npc.map + " " + std::to_string(npc.vnum) + " " + std::to_string(npc.x) +
         " " + std::to_string(npc.y);
}

void AskNpcWarp(r6m::QuestionBox& q, const r6m::WindowContext& c, const r6m::FinderTables& t,
                const r6m::FinderNpc& npc, const std::string& loadedMap,
                const std::u32string& npcName) {
  std::u32string text = r6m::AppText(
      U"¿Quieres usar {n} Piedras de teletransporte para teletransportarte a {name}?");
  // The number goes in before the name, so a name that happens to contain "{n}" is not altered.
  ReplaceFirst(text, U"{n}", r6m::DecodeUtf8(std::to_string(NpcWarpPrice(t, npc, loadedMap))));
  ReplaceFirst(text, U"{name}", npcName);
  // Built now and captured by value, so the answer does not depend on npc still being there.
  const std::string line = NpcWarpLine(npc);
  // The sink alone outlives the frame's context.
  r6m::Ask(q, c, text, [send = c.send, line] { if (send) send(line); }, false, nullptr);
}

void TellNpcWarpFail(const r6m::WindowContext& c, int code, int n) {
  static const char32_t* const kTexts[] = {
      U"No puedes teletransportarte ahora.",
      U"No se encontró a ese personaje en su mapa.",
      U"No puedes teletransportarte estando muerto.",
      U"No puedes teletransportarte montado.",
      U"No puedes teletransportarte dentro de una mazmorra.",
      U"Cierra el intercambio, la tienda o el almacén para teletransportarte.",
      U"Podrás volver a teletransportarte en {n} segundos.",
      U"No tienes suficientes Piedras de teletransporte (necesitas {n}).",
      U"No puedes teletransportarte a los mapas de otro reino.",
  };
  // Codes 1 to 8 pick their own text; 0, negatives and 9 or more fall back to the first.
  std::u32string text = r6m::AppText(kTexts[code >= 1 && code <= 8 ? code : 0]);
  ReplaceFirst(text, U"{n}", r6m::DecodeUtf8(std::to_string(n)));
  r6m::PushNotice(c, std::move(text), 0xFFC8C8, c.now);
}

namespace {

bool WholeNumber(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, out);
  // Requiring the parse to reach the end refuses "12a"; empty text, a sign and overflow already
  // fail in from_chars.
  return error == std::errc() && at == end;
}

}  // namespace

void AskNpcWarpAt(r6m::QuestionBox& q, const r6m::WindowContext& c, const r6m::FinderTables& t,
                  const std::string& loadedMap, const std::string& index,
                  const std::function<std::u32string(uint32_t)>& mobName) {
  uint64_t i = 0;
  if (!WholeNumber(index, i) || i >= t.finderNpcs.size()) return;
  const r6m::FinderNpc& npc = t.finderNpcs[size_t(i)];
  AskNpcWarp(q, c, t, npc, loadedMap, mobName ? mobName(npc.vnum) : std::u32string());
}

void OpenBestiaryAt(WikiState& wiki, const r6m::WindowContext& c, const std::string& vnum) {
  uint64_t v = 0;
  // The range test comes before the cast, which would otherwise turn 4294967297 into monster 1.
  if (WholeNumber(vnum, v) && v <= UINT32_MAX) OpenBestiaryOf(wiki, c, uint32_t(v));
}

void OrderFinderArrow(FinderArrow& arrow, const std::string& order) {
  if (order == "undismiss") {
    arrow.dismissedArrowKey.clear();
    return;
  }
  // The key is remembered before the arrow goes off; "undismiss" returned earlier, so it leaves
  // active untouched.
  if (order == "dismiss") arrow.dismissedArrowKey = arrow.key;
  arrow.active = false;
}

}  // namespace r6app
