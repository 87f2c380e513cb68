// The item mall's roulette: the spin towards the server's prize, its decor
// prizes, its page fields and presses.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>

#include "app/hud/window_context.h"
#include "features/shops/item_mall.h"
#include "ui/kit/text_codec.h"

namespace r6app {

// Carries a spin from the press to the reward. PressWheel sends the request and starts the wait,
// WheelResult turns the prize's place into a target angle, TickWheel moves the angle there and
// reports the end, and FillWheel copies the state into the view for drawing. This table of item
// numbers and counts supplies the prizes shown while wheelItems is empty. Waiting and spinning
// both count as busy and hold back another spin.
const std::array<std::pair<uint32_t, int32_t>, 39> kWheelTrailer = {{
    {71084, 50},  {71084, 100}, {71084, 200}, {71084, 1000}, {100500, 1}, {100400, 1},
    {100400, 2},  {100300, 3},  {100300, 2},  {70005, 1},    {55035, 1},  {70039, 1},
    {72346, 1},   {72346, 2},   {72346, 3},   {55009, 1},    {72319, 1},  {72319, 2},
    {72320, 1},   {72320, 2},   {72320, 5},   {55001, 1},    {71035, 1},  {100001, 1},
    {100003, 1},  {71097, 1},   {50255, 10},  {50255, 20},   {50255, 50}, {70043, 1},
    {72067, 1},   {72067, 2},   {72067, 3},   {54716, 1},    {53012, 1},  {53999, 1},
    {54715, 1},   {53005, 1},   {6884, 1},
}};

namespace {

}  // namespace

// The same seed gives the same ten prizes. Draws are independent, so an item can appear twice.
std::vector<std::pair<uint32_t, int32_t>> DecorPrizes(uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::pair<uint32_t, int32_t>> prizes;
  for (int k = 0; k < 10; ++k) prizes.push_back(kWheelTrailer[random() % kWheelTrailer.size()]);
  return prizes;
}

// Starts the spin from the current angle. A prize outside 0 to 9 is clamped, since the wheel has
// ten places of 36 degrees.
void WheelResult(ItemMall& m, const r6m::WindowContext& c, int prize, double now, bool desktop) {
  m.waiting = false;
  m.finished = false;
  const int i = std::clamp(prize, 0, 9);
  const float a = std::fmod(m.angle, 360.0f);
  // Prize i is drawn at angle + 36 * i, so -36 * i brings it to the top; prize 3 needs -108.
  const float goal = -36.0f * float(i);
  if (desktop) {
    // Turns backwards. From a = 10 to prize 3, e is 118 and the target 10 - 118 - 1800 = -1908,
    // which is five full turns and then -108.
    float e = std::fmod(a - goal, 360.0f);
    if (e < 0) e += 360;
    m.targetAngle = a - e - 1800;
  } else {
    // Turns forwards. From a = 10 to prize 3, d is -118 + 360 = 242 and the target 2052, which is
    // 252 and the same place as -108.
    float d = std::fmod(goal - a, 360.0f);
    if (d < 0) d += 360;
    m.targetAngle = a + d + 1800;
  }
  m.startAngle = a;
  // Skipping backdates the start by a whole spin, so the TickWheel call below finishes it at once.
  m.spinStart = m.skipAnimation ? now - kWheelSpin : now;
  m.spinning = true;
  TickWheel(m, c, now);
}

void TickWheel(ItemMall& m, const r6m::WindowContext& c, double now) {
  // Ends a wait that got no result, so the spin button works again.
  if (m.waiting && now - m.requestTime > kWheelWait) m.waiting = false;
  if (!m.spinning) return;
  const float t = float(std::clamp((now - m.spinStart) / kWheelSpin, 0.0, 1.0));
  // Fast at first, slow at the end: at half the time the wheel has covered 0.875 of the way.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  m.angle = m.startAngle + (m.targetAngle - m.startAngle) * eased;
  // A closed window ends the spin early, so the server still gets its message. Spinning is cleared
  // before sending, which keeps it to one message per spin.
  if (t < 1 && m.view.open) return;
  m.angle = std::fmod(m.targetAngle, 360.0f);
  m.spinning = false;
  m.finished = true;
  r6m::SendCommand(c, "/ishop wheel done");
}

void FillWheel(ItemMall& m, const r6m::WindowContext& c, const ItemMallInputs& in,
               int64_t balance) {
  ItemMallView& v = m.view;
  auto info = [&](uint32_t vnum) { return in.itemInfo ? in.itemInfo(vnum) : nullptr; };
  auto name = [&](uint32_t vnum) { return in.itemName ? in.itemName(vnum) : std::u32string(); };
  // Drawn once and then kept; drawing at each fill would make the prizes flicker.
  if (m.wheelItems.empty() && m.decor.empty()) {
    m.decor = DecorPrizes(m.decorSeed ? m.decorSeed : uint32_t(std::time(nullptr)));
  }
  const auto& list = m.wheelItems.empty() ? m.decor : m.wheelItems;
  v.prizes.clear();
  for (const auto& [vnum, count] : list) {
    ItemMallView::Prize p;
    const r6m::ItemInfo* record = info(vnum);
    p.slot = {record ? record->icon : std::string(), record ? record->size : 1, count};
    p.name = name(vnum);
    v.prizes.push_back(std::move(p));
  }
  v.wheelAngle = m.angle;
  v.wheelBusy = m.waiting || m.spinning;
  v.skipAnimation = m.skipAnimation;
  v.prizeReady = m.finished;
  v.payment = m.payment;
  int64_t tickets = 0;
  if (c.snapshot) {
    // Tickets may lie in several stacks, so they are summed in 64 bits and clamped to the view's
    // 32 afterwards.
    for (const auto& [cell, item] : c.snapshot->inventory) {
      if (item.vnum == kWheelTicket) tickets += item.count;
    }
  }
  v.tickets = int32_t(std::clamp<int64_t>(tickets, 0, INT32_MAX));
  if (const r6m::ItemInfo* ticket = info(kWheelTicket)) v.ticketSlot = {ticket->icon, 1, 1};
  if (v.wheelBusy) {
    v.wheelHint = U"Girando...";
  } else if (m.payment == 0) {
    v.wheelHint = v.tickets == 0 ? U"No tienes fichas de ruleta" : U"Pulsa GIRAR para probar suerte";
  } else {
    v.wheelHint = balance < 10 ? U"Te faltan monedas" : U"Pulsa GIRAR para probar suerte";
  }
  // The view outlives the call, so the old prize is cleared before a new one is filled in.
  v.prizeText.clear();
  v.prizeName.clear();
  v.prizeSlot = {};
  if (m.wheelGiftItem != 0) {
    v.prizeName = name(m.wheelGiftItem);
    v.prizeText = v.prizeName;
    if (m.wheelGiftCount >= 2) v.prizeText += U" x" + r6m::DecimalText(m.wheelGiftCount);
    if (const r6m::ItemInfo* record = info(m.wheelGiftItem)) {
      v.prizeSlot = {record->icon, std::clamp(record->size, 1, 3),
                     std::max(m.wheelGiftCount, 1)};
    }
  }
}

// Returns whether the box is one of the wheel's, not whether anything changed; a busy spin button
// also gives true.
bool PressWheel(ItemMall& m, const r6m::WindowContext& c, const r6m::Box& box,
                double now) {
  const ItemMallButtons& b = m.buttons;
  const bool busy = m.waiting || m.spinning;
  if (&box == &b.payTicket || &box == &b.payCoins) {
    // Locked while busy, so the choice shown stays the one sent with the request.
    if (!busy) m.payment = &box == &b.payTicket ? 0 : 1;
    return true;
  }
  if (&box == &b.skipToggle) {
    // Allowed during a spin, but WheelResult reads it at the start, so a running turn is not cut
    // short.
    m.skipAnimation = !m.skipAnimation;
    return true;
  }
  if (&box == &b.rewardAccept || &box == &b.rewardClose) {
    m.wheelGiftItem = 0;
    m.wheelGiftCount = 0;
    return true;
  }
  if (&box != &b.spin) return false;
  if (busy) return true;
  m.wheelGiftItem = 0;
  m.wheelGiftCount = 0;
  m.finished = false;
  m.waiting = true;
  m.requestTime = now;
  r6m::SendCommand(c, "/ishop wheel start " + std::to_string(m.payment));
  return true;
}

}  // namespace r6app
