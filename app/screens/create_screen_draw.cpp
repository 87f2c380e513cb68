// Character creation's looks beside the figure: the classic board with stat
// gauges and the kit art with class cards and an information panel.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/create_screen.h"
#include "app/screens/select_screen.h"
#include "base/look.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

// These tables are indexed by class in the order of CreateView's classIndex, so a change of order
// must be made in all of them.
constexpr const char* kClassWords[4] = {"warrior", "assassin", "vael", "shaman"};
constexpr const char32_t* kClassNames[4] = {U"Guerrero", U"Ninja", U"Vael", U"Chamán"};
constexpr const char* kCards[4] = {"ui/hud/class_card_warrior", "ui/hud/class_card_ninja",
                                   "ui/hud/class_card_vael", "ui/hud/class_card_shaman"};
// Vitality, intelligence, strength, dexterity by class.
constexpr int kPoints[4][4] = {{4, 3, 6, 3}, {3, 3, 4, 6}, {3, 5, 5, 3}, {4, 6, 3, 3}};
// Two lines for each class, drawn one below the other on the kit's information panel.
constexpr const char32_t* kLines[4][2] = {
    {U"Combatiente cuerpo a cuerpo,", U"mucha vida y defensa."},
    {U"Ágil y letal: dagas o arco,", U"golpes rápidos y críticos."},
    {U"Guerrero místico: espada y", U"magia oscura a la vez."},
    {U"Sanador y hechicero:", U"apoya al grupo con magia."}};
constexpr const char32_t* kClassicLabels[4] = {U"HP", U"INT", U"STR", U"DEX"};
constexpr const char* kGauges[4] = {"red", "pink", "purple", "blue"};

}  // namespace

// Chooses the look on each call and hands the desktop and kit ones on; the classic board is drawn
// here. It sets no boxes for class cards or description pages, so those entries stay empty in the
// press list.
void DrawCreate(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                const CreateView& v, double now, CreateButtons& b) {
  const Look look = ChooseLook(hud, {"createcharacterwindow"}, "ui/hud/login_panel");
  if (look == Look::Desktop) {
    b = {};
    DrawPcCreate(hud, view, shaders, w, h, v, now, b);
    return;
  }
  if (look == Look::Kit) {
    DrawKitCreate(hud, view, shaders, w, h, v, now, b);
    return;
  }
  const TouchEnlargement enlarged(hud);
  const float g = hud.uiScale;
  // The mask keeps the index inside the four-entry tables whatever the view holds.
  const int c = v.classIndex & 3;
  // The board is 208 by 196 units, 40 from the left and centred in height: at scale 1 and a height
  // of 600 its top is at 202. The two lambdas below turn board units into pixels from its corner.
  const Box panel{40 * g, (h - 196 * g) / 2, 208 * g, 196 * g};
  auto x = [&](float u) { return panel.x + u * g; };
  auto y = [&](float u) { return panel.y + u * g; };
  hud.DrawSprite(view, shaders, std::string("select/name_") + kClassWords[c], x(-16), y(-62),
                 0.55f, 1);
  hud.ClientBoard(view, shaders, panel, false, true);

  for (int row = 0; row < 4; ++row) {
    // The four rows start at 14, 33, 52 and 71 units, which leaves the name row at 92 clear.
    const float rowY = 14 + 19 * float(row);
    hud.ClientText(hud.Tr(kClassicLabels[row]), x(15), y(rowY + 4), false, 0xFFFFFF);
    // The gauge is filled in tenths: a warrior's 6 points of strength fill 0.6 of it.
    hud.ClientGauge(view, shaders, x(45), y(rowY), 110, float(kPoints[c][row]) / 10, kGauges[row]);
    hud.ClientText(NumberText(kPoints[c][row]), x(172), y(rowY + 4), true, 0xFFFFFF);
  }

  hud.ClientText(hud.Tr(U"Nombre"), x(15), y(94 + 6), false, 0xFFFFFF);
  b.name = hud.DrawSprite(view, shaders, "public/parameter_slot_04", x(69), y(92), 1, 1);
  // The name is written only when the slot came back with a width; with an empty box there is no
  // place for the text, and DrawCreateScreen gives the field no press area.
  if (b.name.w > 0) {
    // The bar is a cursor added for display alone; the name in the view stays as typed.
    hud.ClientText(v.typing ? v.name + U"|" : v.name, b.name.x + 4 * g, b.name.y + b.name.h / 2,
                   false, 0xFFFFFF);
  }
  // False while a request waits, for the gender, shape, create and cancel buttons alike, in step
  // with DrawCreateScreen, which drops presses during that time.
  const bool open = !v.waiting;
  hud.ClientText(hud.Tr(U"Género"), x(15), y(120 + 6), false, 0xFFFFFF);
  b.male = hud.ClientButton(view, shaders, "public/middle_button", x(69), y(118), hud.Tr(U"Hombre"),
                            open, v.gender == 0);
  b.female = hud.ClientButton(view, shaders, "public/middle_button", x(133), y(118),
                              hud.Tr(U"Mujer"), open, v.gender == 1);
  hud.ClientText(hud.Tr(U"Forma"), x(15), y(146 + 6), false, 0xFFFFFF);
  b.firstShape = hud.ClientButton(view, shaders, "public/middle_button", x(69), y(144), U"1", open,
                                  v.shape == 0);
  b.secondShape = hud.ClientButton(view, shaders, "public/middle_button", x(133), y(144), U"2",
                                   open, v.shape > 0);
  b.create = hud.ClientButton(view, shaders, "public/large_button", x(11), y(170),
                              v.waiting ? U"..." : hud.Tr(U"Crear"), open, false);
  b.cancel = hud.ClientButton(view, shaders, "public/large_button", x(109), y(170),
                              hud.Tr(U"Cancelar"), open, false);

  // The middle of the room to the right of the board, which ends at 40 + 208 = 248 units: at scale
  // 1 and a width of 1000 this is 624. The arrows and the status line are placed around it.
  const float cx = (w + 248 * g) / 2, arrowY = h - 36 * g;
  // With no class cards in this look, the arrows are the way to another class: PressCreate gets
  // `kit` as false and steps classIndex instead of turning the figure.
  b.rotateLeft = hud.DrawSprite(view, shaders, "intro/select/dragon_left_button_01", cx - 125 * g,
                                arrowY, 0.75f, 1);
  b.rotateRight = hud.DrawSprite(view, shaders, "intro/select/dragon_right_button_01", cx + 5 * g,
                                 arrowY, 0.75f, 1);
  if (!v.status.empty()) hud.ClientText(v.status, cx, arrowY - 16 * g, true, 0xFF8080);
  hud.FlushText(view, shaders);
}

// Places everything in the units of one design frame: `design` turns units into window pixels, and
// `m` scales the offsets added by hand. Press boxes are written along with the drawing. The page
// boxes are left empty, as this look shows two fixed lines instead of a paged description.
void DrawKitCreate(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                   const CreateView& v, double, CreateButtons& b) {
  const KitFrame f = KitFrameOf(w, h);
  const float m = f.k;
  const UnitPlace design = FramePlace(f);
  const int c = v.classIndex & 3;

  // Class cards.
  for (int i = 0; i < 4; ++i) {
    // Two columns at 16 and 112, two rows at 40 and 158. The integer division i / 2 gives the row,
    // so card 3 lies at 112, 158.
    const Box card = design.At(i % 2 == 0 ? 16 : 112, 40 + 118 * float(i / 2), 88, 110);
    b.classes[size_t(i)] = card;
    hud.DrawPicture(view, shaders, kCards[i], card, 1);
    if (i == c) hud.DrawPicture(view, shaders, "ui/hud/class_card_selected", card, 1);
    hud.TextCentred(2, hud.Tr(kClassNames[i]), card.x + card.w / 2, card.y + 93 * m,
                    i == c ? 0xFFF1D6 : 0xC9B48A, false);
  }

  // Gender and shape.
  b.male = design.At(16, 280, 44, 44);
  b.female = design.At(68, 280, 44, 44);
  hud.DrawPicture(view, shaders, "ui/hud/gender_male", b.male, 1);
  hud.DrawPicture(view, shaders, "ui/hud/gender_female", b.female, 1);
  // Drawn after both pictures so that the mark lies over the chosen one.
  hud.DrawPicture(view, shaders, "ui/hud/gender_selected", v.gender == 0 ? b.male : b.female, 1);
  b.firstShape = design.At(128, 286, 64, 32);
  b.secondShape = design.At(196, 286, 64, 32);
  for (int i = 0; i < 2; ++i) {
    const Box& tab = i == 0 ? b.firstShape : b.secondShape;
    // Any shape above 0 counts as the second, so exactly one of the two tabs is drawn as chosen.
    const bool chosen = (v.shape > 0 ? 1 : 0) == i;
    hud.DrawPicture(view, shaders, chosen ? "ui/hud/shape_tab_active" : "ui/hud/shape_tab", tab, 1);
    hud.TextCentred(2, i == 0 ? U"A" : U"B", tab.x + tab.w / 2, tab.y + tab.h / 2,
                    chosen ? 0xFFF1D6 : 0xB9A582, false);
  }

  // Turning the figure.
  b.rotateLeft = design.At(279, 238, 56, 56);
  b.rotateRight = design.At(539, 238, 56, 56);
  hud.DrawPicture(view, shaders, "ui/hud/btn_rotate_left",
                  DesignBox(b.rotateLeft.x, b.rotateLeft.y, m, 4, 4, 48, 48), 1);
  hud.DrawPicture(view, shaders, "ui/hud/btn_rotate_right",
                  DesignBox(b.rotateRight.x, b.rotateRight.y, m, 4, 4, 48, 48), 1);

  // Create and cancel.
  b.cancel = design.At(293, 350, 140, 36);
  hud.Nine(view, shaders, hud.Icon("ui/hud/win_button"), b.cancel, 0.1458f, 0.3889f, 14 * m,
           14 * m, 1);
  hud.TextCentred(2, hud.Tr(U"Cancelar"), b.cancel.x + b.cancel.w / 2,
                  b.cancel.y + b.cancel.h / 2, 0xF3E6C4, false);
  b.create = design.At(441, 350, 140, 36);
  // Waiting changes the picture and the label but not the box; it is DrawCreateScreen that ignores
  // a press on it then.
  hud.Nine(view, shaders,
           hud.Icon(v.waiting ? "ui/hud/win_button_main_disabled" : "ui/hud/win_button_main"),
           b.create, 0.1458f, 0.3889f, 14 * m, 14 * m, 1);
  hud.TextCentred(2, v.waiting ? U"..." : hud.Tr(U"Crear"), b.create.x + b.create.w / 2,
                  b.create.y + b.create.h / 2, 0xFFF1D6, false);

  // Information panel.
  const Box panel = design.At(638, 70, 220, 260);
  hud.DrawPicture(view, shaders, "ui/hud/select_info_panel", panel, 1);
  const float mid = panel.x + panel.w / 2;
  hud.TextCentred(2, v.className, mid, panel.y + 22 * m, 0xFFF1D6, false);
  hud.TextCentred(4, hud.Tr(kLines[c][0]), mid, panel.y + 58 * m, 0xE6DCC4, false);
  hud.TextCentred(4, hud.Tr(kLines[c][1]), mid, panel.y + 76 * m, 0xE6DCC4, false);
  DrawKitStats(hud, view, shaders, panel, m,
               {kPoints[c][0], kPoints[c][1], kPoints[c][2], kPoints[c][3]});
  if (!v.status.empty()) hud.TextCentred(13, v.status, w / 2, 26 * m, 0xFF8080, false);
  // Flushed before the name field, so that a lifted field and its band lie over the texts written
  // so far.
  hud.FlushText(view, shaders);

  // The name field last: over a band when it must stay above the keyboard.
  b.name = design.At(317, 300, 240, 34);
  // Lifts the field when its foot, with 6 units to spare, would pass the keyboard's top. With the
  // frame at the window's top and m = 1 the foot is at 334, so a keyboard top of 320 lifts it: the
  // field then starts at 276 and ends at 310.
  const bool lifted = v.typing && v.keyboardTop > 0 && b.name.y + b.name.h + 6 * m > v.keyboardTop;
  if (lifted) {
    b.name.y = v.keyboardTop - 44 * m;
    // The band spans the window and reaches 10 units beyond the field above and below: 54 high, it
    // ends exactly at the keyboard's top.
    hud.shapes.RoundRect(Box{0, b.name.y - 10 * m, w, b.name.h + 20 * m}, 0,
                         Paint{0x000000, 0.75f}, 0, Paint{0, 0});
    // The band must be drawn before the field's picture, which lies on it.
    hud.shapes.Flush(view, shaders.shapesProgram);
  }
  hud.Nine(view, shaders, hud.Icon(v.typing ? "ui/hud/win_field_focus" : "ui/hud/win_field"),
           b.name, 0.1458f, 0.3889f, 14 * m, 14 * m, 1);
  // The cursor keeps this from being empty while typing, so the hint appears only for an empty
  // name with typing off.
  const std::u32string shown = v.typing ? v.name + U"|" : v.name;
  if (shown.empty()) {
    hud.TextCentred(13, hud.Tr(U"Nombre del personaje"), b.name.x + b.name.w / 2,
                    b.name.y + b.name.h / 2, 0x8A7A66, false);
  } else {
    hud.TextCentred(13, shown, b.name.x + b.name.w / 2, b.name.y + b.name.h / 2, 0xF3E6C4, false);
  }
  hud.FlushText(view, shaders);
}

namespace pc_create {

// By class: the class words, the class radio elements and the starting stats
// (HT, IQ, ST, DX; 16 in all); by empire 1..3, the empire names.
constexpr std::array<const char*, 4> kJobs = {"warrior", "assassin", "vael", "shaman"};
// Layout element names. Each serves twice below: to show the chosen class as pressed and to find
// the box that takes its press.
constexpr std::array<const char*, 4> kRadios = {"WARRIOR", "ASSASSIN", "VAEL", "SHAMAN"};
constexpr std::array<const char32_t*, 3> kEmpireNames = {U"Valkosa", U"Derrin", U"Ortel"};
// The same numbers as kPoints, which the other two looks show; change both together, or a class
// has different stats from one look to another.
constexpr std::array<std::array<int, 4>, 4> kStart = {
    {{4, 3, 6, 3}, {3, 3, 4, 6}, {3, 5, 5, 3}, {4, 6, 3, 3}}};

}  // namespace pc_create

// Lets the layout place and draw most of the screen, then draws by hand what depends on the
// character: empire name, face, description, gauges and typed name. Several of those elements are
// in `skipped`, and the code relies on DrawLayout still returning their boxes to place its own
// drawing.
void DrawPcCreate(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                  const CreateView& v, double, CreateButtons& b) {
  using namespace pc_create;
  using namespace pc_select;
  static constexpr const char* kClassNames[4] = {"name_warrior", "name_assassin", "name_vael",
                                                 "name_shaman"};
  static constexpr const char* kEmpireFlags[3] = {"EmpireFlag_A", "EmpireFlag_B", "EmpireFlag_C"};
  const float s = hud.uiScale;
  // Both values index tables, so they are clamped first. Empires count from 1, hence the e - 1
  // wherever one is looked up.
  const size_t c = size_t(std::clamp(v.classIndex, 0, 3));
  const size_t e = size_t(std::clamp(v.empire, 1, 3));
  const std::vector<std::vector<std::u32string>>& pages = LastJobPages(v.description);

  // The layout's sets and the start values follow from a few fields of the
  // view, so they are made again only when one of those changes.
  struct SetsKey {
    size_t job, empire;
    bool onePage, female, secondShape;
    bool operator==(const SetsKey&) const = default;
  };
  // A field of the view that changes the sets below has to be part of this key, or the screen
  // keeps showing the old choice.
  const SetsKey key{c, e, pages.size() < 2, v.gender != 0, v.shape == 1};
  static std::optional<SetsKey> builtFor;
  static LayoutState state;
  // An empty optional differs from every key, so the first call builds the state too.
  if (builtFor != key) {
    builtFor = key;
    state = LayoutState();
    for (const char* name : {"BackGround", "BackGround2", "BackGround3", "Shadow", "name_wolf",
                             "WOLF", "EmpireName", "DiscFace", "desc_phase_text"}) {
      state.skipped.insert(name);
    }
    // Of the class names the chosen one stays. All four gauges are left out, because PcGauge draws
    // them further down.
    for (size_t k = 0; k < 4; ++k) {
      if (k != c) state.skipped.insert(kClassNames[k]);
      state.skipped.insert(std::string(kStats[k]) + "_gauge");
    }
    for (size_t k = 1; k <= 3; ++k) {
      if (k != e) state.skipped.insert(kEmpireFlags[k - 1]);
    }
    // With fewer than two pages there is nothing to turn to, so both page buttons go.
    if (key.onePage) {
      state.skipped.insert("prev_button");
      state.skipped.insert("next_button");
    }
    state.down.insert(kRadios[c]);
    state.down.insert(key.female ? "gender_button_02" : "gender_button_01");
    state.down.insert(key.secondShape ? "shape_button_02" : "shape_button_01");
    for (size_t i = 0; i < 4; ++i) {
      state.texts[std::string(kStats[i]) + "_value"] = DecodeUtf8(std::to_string(kStart[c][i]));
    }
  }
  // Set on each call because the window's size is not part of the key. Pixels are divided by the
  // scale to give layout units: a width of 1920 at scale 1.5 is 1280.
  state.screen = {w / s, h / s};
  state.texts["raceName_Text"] = v.className;
  const LayoutBoxes boxes = DrawLayout(hud, view, shaders, "createcharacterwindow", 0, 0, state);

  PcPhaseTitle(hud, BoxNamed(boxes, "desc_phase"), hud.Say("CHARACTER_CREATE_MODE"));
  const Box empireBox = BoxNamed(boxes, "EmpireName");
  hud.ClientText(kEmpireNames[e - 1], empireBox.x, empireBox.y + 6 * s, true,
                 kEmpireColors[e - 1]);
  const float whole[4] = {0, 0, 1, 1};
  // The picture's name joins class and gender: a female of class 1 gets "icon/face/assassin_w".
  hud.Image(view, shaders,
            hud.Icon(std::string("icon/face/") + pc_create::kJobs[c] + (v.gender != 0 ? "_w" : "_m")),
            BoxNamed(boxes, "DiscFace"), whole, 1, false);
  PcDescriptionPage(hud, boxes, pages, v.descriptionPage, b.pageBack, b.pageForward);
  int sum = 0;
  for (int stat : kStart[c]) sum += stat;
  // Each gauge shows the stat's share of the sum, not tenths as on the classic board: a warrior's
  // strength is 6 of 16, so 0.375. The test on the sum avoids a division by zero.
  for (size_t i = 0; i < 4; ++i) {
    PcGauge(hud, view, shaders, BoxNamed(boxes, std::string(kStats[i]) + "_gauge"), kColors[i],
            sum < 1 ? 0.0f : float(kStart[c][i]) / float(sum));
  }
  b.name = BoxNamed(boxes, "character_name_slot");
  hud.ClientText(v.typing ? v.name + U"|" : v.name, b.name.x + 3 * s, b.name.y + b.name.h / 2,
                 false, 0xFFFFFF);
  // Kept in class order, since the position in the array decides which class a press selects.
  for (size_t k = 0; k < 4; ++k) b.classes[k] = BoxNamed(boxes, kRadios[k]);
  b.male = BoxNamed(boxes, "gender_button_01");
  b.female = BoxNamed(boxes, "gender_button_02");
  b.firstShape = BoxNamed(boxes, "shape_button_01");
  b.secondShape = BoxNamed(boxes, "shape_button_02");
  b.create = BoxNamed(boxes, "create_button");
  b.cancel = BoxNamed(boxes, "cancel_button");
  // One board serves both cases: dots while the request waits, otherwise the last status, and no
  // board when that is empty.
  const std::u32string notice = v.waiting ? U"..." : v.status;
  if (!notice.empty()) {
    // At least 280 units wide, with 20 free on each side of a longer text: at scale 1 a text of
    // 300 gives 340.
    const float bw = std::max(280 * s, hud.Width(hud.clientFont, notice) + 40 * s);
    const Box board{(w - bw) / 2, (h - 75 * s) / 2, bw, 75 * s};
    hud.ClientBoard(view, shaders, board, false, true);
    hud.ClientText(notice, board.x + bw / 2, board.y + board.h / 2, true, 0xFFFFFF);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
