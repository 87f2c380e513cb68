#pragma once
// Costume transfer: a costume dropped on another of its kind gives it its
// bonuses and is destroyed; the server does it on "/costume_transfer".
#include <cstdint>

namespace r6m {
struct WindowContext;
struct QuestionBox;
class NameTags;
}  // namespace r6m

namespace r6app {

// The server's reasons for a refused transfer, by its result 1..5; entry 0 is never shown.
inline constexpr const char32_t* Why[6] = {
    U"", U"Ahora no se puede transferir.", U"Coloca dos atuendos del inventario.",
    U"Los dos atuendos deben ser del mismo tipo.",
    U"Ese atuendo no tiene bonificaciones que transferir.",
    U"Necesitas una Transferencia de atuendo."};

// The item that pays for a transfer; it must lie in the bag.
inline constexpr uint32_t kCostumeTransferItem = 70065;

// The bag costume at `from` dropped on the bag costume at `to`: true when it
// is taken as a transfer (asked, or refused for a giver without bonuses);
// false leaves the drop to the inventory.
bool DropOnCostume(const r6m::WindowContext& c, r6m::QuestionBox& question,
                   const r6m::NameTags* names, int32_t from, int32_t to);

}  // namespace r6app
