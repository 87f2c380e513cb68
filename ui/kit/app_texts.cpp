#include "ui/kit/app_texts.h"

namespace r6m {

const AppTextRow kAppTexts[] = {
    {{U"Cerrar", U"Close", U"Fechar", U"Zamknij", U"Închide", U"Kapat", U"Schließen", U"Chiudi"}},
    {{U"HP", U"HP", U"HP", U"HP", U"HP", U"HP", U"HP", U"HP"}},
    {{U"SP", U"SP", U"SP", U"SP", U"SP", U"SP", U"SP", U"SP"}},
    {{U"Nivel ", U"Level ", U"Nível ", U"Poziom ", U"Nivel ", U"Seviye ", U"Stufe ", U"Livello "}},
    {{U"Nivel: ", U"Level: ", U"Nível: ", U"Poziom: ", U"Nivel: ", U"Seviye: ", U"Stufe: ",
      U"Livello: "}},
    {{U" jugadores", U" players", U" jogadores", U" graczy", U" jucători", U" oyuncu", U" Spieler",
      U" giocatori"}},
    {{U"¿Comprar ", U"Buy ", U"Comprar ", U"Kupić ", U"Cumperi ", U"Satın al: ", U"Kaufen: ",
      U"Comprare "}},
    {{U" gemas?", U" gems?", U" gemas?", U" klejnotów?", U" pietre prețioase?", U" taş?",
      U" Edelsteine?", U" gemme?"}},
    {{U"   Límite: ", U"   Limit: ", U"   Limite: ", U"   Limit: ", U"   Limită: ", U"   Sınır: ",
      U"   Limit: ", U"   Limite: "}},
};

const size_t kAppTextCount = sizeof(kAppTexts) / sizeof(kAppTexts[0]);

}  // namespace r6m
