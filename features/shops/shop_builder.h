#pragma once
// The own offline shop: the builder that places bag items with their prices,
// a title, a sign style and a model and sends one build request; and the
// design panel of the open own shop that changes title, style and model.
#include <cstdint>
#include <string>
#include <vector>

#include "features/shops/shop.h"

namespace r6app {

inline constexpr int32_t kShopStyles = 6;
inline constexpr int32_t kShopModels = 13;
inline constexpr uint32_t kShopModelBase = 30000;
inline constexpr int64_t kShopFee = 2000000;
// The build request's sign holds 32 bytes; a design change sends the style
// digit in front of the title in the same 32 bytes, so its title keeps 31.
inline constexpr size_t kBuilderTitleBytes = 32;
inline constexpr size_t kDesignTitleBytes = 31;

// The decoration item's name, or "Paquete Decorativo".
std::u32string DecorationName(const ShopInputs& in);
// Whether the player has the decoration affect.
bool ShopDecorationActive(const r6m::WindowContext& c);
// The hint lines under the design rows for a style and model.
std::vector<std::u32string> DesignLines(const ShopInputs& in, bool active, int32_t style,
                                        int32_t model);
// A typed price: its digits in order, read as a decimal number that stops
// at the largest signed 64-bit value; 0 without digits.
int64_t ShopPrice(const std::string& typed);
// The first `bytes` bytes of a typed title (server code page), decoded.
std::u32string ShopTitle(const std::string& typed, size_t bytes);

// Every frame while the builder is open.
void UpdateShopBuilder(ShopWindow& w, const InventoryView& bag, const r6m::WindowContext& c,
                       const ShopInputs& in);
// A press while the builder is open (the click has sounded): the bag's
// selected item goes to a free cell at a typed price.
void PressShopBuilder(ShopWindow& w, InventoryView& bag, r6m::QuestionBox& question,
                      const r6m::Typing& typing, const r6m::WindowContext& c,
                      const ShopInputs& in, const r6m::Box& box);
// A press on the own open shop's design panel; true when taken.
bool PressOwnerDesign(ShopWindow& w, r6m::QuestionBox& question, const r6m::Typing& typing,
                      const r6m::WindowContext& c, const r6m::Box& box);

}  // namespace r6app
