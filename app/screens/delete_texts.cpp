/*
 * Turns the server's answer to a deletion into words and prepares those words for display. A
 * result code picks a pair of game-string key and Spanish fallback; the caller looks the key up,
 * has escaped line ends blanked and, for the waiting-time refusal, puts the formatted time into
 * the text's first place. The functions keep no changing state: the text tables are constant
 * statics, so the references handed out stay valid.
 */
#include "app/screens/delete_texts.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/translation.h"

namespace r6m {

const DeleteText& DeleteResultText(int32_t code) {
  static const DeleteText kDeleted{"SELECT_DELETED", U"Borrado con éxito."};
  // Entry i belongs to code i + 1. Codes 2 and 3 share one text, yet both rows are needed to keep
  // the later reasons in place.
  static const DeleteText kReasons[10] = {
      {"SELECT_CAN_NOT_DELETE_PRIVATE_CODE_ERROR", U"El código de borrado no es correcto."},
      {"SELECT_CAN_NOT_DELETE_LIMITE_LEVEL", U"Puedes borrar a tu personaje hasta el nivel 119."},
      {"SELECT_CAN_NOT_DELETE_LIMITE_LEVEL", U"Puedes borrar a tu personaje hasta el nivel 119."},
      {"SELECT_CAN_NOT_DELETE_REMAIN_TIME",
       U"No puedes borrar el personaje justo después de crearlo. Tiempo de espera: %s"},
      {"SELECT_CAN_NOT_DELETE_GUILD_MEMBER",
       U"No puedes borrar tu personaje mientras sea miembro de un gremio."},
      {"SELECT_CAN_NOT_DELETE_MARRIAGE", U"No puedes borrar un personaje casado."},
      {"SELECT_CAN_NOT_DELETE_LAST_CHAR_SAFEBOX",
       U"No puedes borrar tu único personaje porque todavía hay objetos en tu almacén."},
      {"SELECT_CAN_NOT_DELETE_ATTR67",
       U"No puedes borrar tu personaje mientras se añade una bonificación."},
      {"SELECT_CAN_NOT_DELETE_PREMIUM_PRIVATE_SHOP", U"Todavía tienes artículos en tu tienda personal."},
      {"SELECT_CAN_NOT_DELETE_HAVE_SEALED_ITEM",
       U"No puedes borrar tu personaje porque posee objetos unidos al alma."},
  };
  static const DeleteText kOther{"SELECT_CAN_NOT_DELETE", U"No puedes borrar este personaje."};
  if (code == -1) return kDeleted;
  if (code >= 1 && code <= 10) return kReasons[code - 1];
  return kOther;
}

std::u32string DeleteWaitText(uint32_t seconds) {
  uint32_t hours = seconds / 3600;
  // Adding 59 rounds up: 7,150 seconds are 1 hour and (3,550 + 59) / 60 = 60 minutes, which the
  // carry below turns into 2 h 0 min.
  uint32_t minutes = (seconds % 3600 + 59) / 60;
  if (hours == 0) return r6m::NumberText(minutes < 1 ? 1 : minutes) + r6m::AppText(U" min");
  // 3,541 to 3,599 seconds past the hour round up to a whole hour.
  if (minutes == 60) {
    ++hours;
    minutes = 0;
  }
  return r6m::NumberText(hours) + r6m::AppText(U" h") + U" " + r6m::NumberText(minutes) +
         r6m::AppText(U" min");
}

std::u32string BlankEscapedLineEnds(std::u32string text) {
  // Looks for the two characters backslash and "n", not for a real line break.
  for (size_t at = text.find(U"\\n"); at != std::u32string::npos; at = text.find(U"\\n", at + 1)) {
    text.replace(at, 2, U" ");
  }
  return text;
}

std::u32string FillFirstPlace(std::u32string text, const std::u32string& value) {
  const size_t at = text.find(U"%s");
  if (at != std::u32string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace r6m
