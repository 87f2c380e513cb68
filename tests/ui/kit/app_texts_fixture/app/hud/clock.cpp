// Composed texts for the scan's own test: each piece is translated where it is joined.
#include "app/hud/months.h"
std::u32string Left(int minutes) { return AppText(U"Quedan ") + Number(minutes) + AppText(U" min"); }
std::u32string Title(int month) { return AppText(U"Mes: ") + AppText(DecodeUtf8(kMonths[month])); }
std::u32string Hello(const std::u32string& name) { return ReplaceAll(AppText(U"Hola {N}"), U"{N}", name); }
std::u32string Count(int n) { return U"x" + Number(n); }
std::u32string Sender(const std::u32string& fromServer) { return fromServer + U" \u00B7 " + fromServer; }
std::string Picture(int month) { return std::string("ui/") + kPictures[month]; }
