/*
 * Builds one string of newline-ended elements that stands in for the window's layout in tests. A
 * line formatter feeds a helper for stat rows, and the main function appends both, from the board
 * down to the four pages. No line names its parent, so depth and order alone relate an element to
 * the one it sits in. Boxes are measured from the window's corner even for nested elements, and
 * tests repeat many of them as literals, so a box moved here has to move there too.
 */
#pragma once
// A "characterwindow" layout for the character window's desktop look: every
// element the window names, placed like a real window of 253 x 405 units.
#include <string>
#include <vector>

namespace r6test {

// One layout line: depth, name, type, box and attributes, TAB-separated.
inline std::string LayoutLine(int depth, const std::string& name, const std::string& type,
                              const std::string& box, const std::vector<std::string>& attrs = {}) {
  // Nothing is escaped: a tab or newline inside an argument would start a new field or line.
  std::string line = std::to_string(depth) + "\t" + name + "\t" + type + "\t" + box;
  for (const std::string& a : attrs) line += "\t" + a;
  return line + "\n";
}

// The stat rows of one view: the image with the tip, the value, plus and
// (when named) minus, 23 units apart.
inline std::string PcStatRows(const std::vector<std::string>& images,
                              const std::vector<std::string>& rows, const char* plusSuffix,
                              const char* minusSuffix, const char* valueSuffix) {
  std::string out;
  // The loop runs over rows, so images needs at least as many entries.
  for (size_t i = 0; i < rows.size(); ++i) {
    // Four rows land at y 130, 153, 176 and 199.
    const std::string y = std::to_string(130 + 23 * int(i));
    out += LayoutLine(3, images[i], "window", "20 " + y + " 30 18");
    out += LayoutLine(3, rows[i] + valueSuffix, "text", "53 " + y + " 38 18");
    out += LayoutLine(3, rows[i] + plusSuffix, "button", "94 " + y + " 14 14",
                      {"default_image=pc/plus"});
    // An empty suffix means no minus button; the pointer itself must not be null, as it is read
    // here.
    if (*minusSuffix) {
      out += LayoutLine(3, rows[i] + minusSuffix, "button", "110 " + y + " 14 14",
                        {"default_image=pc/minus"});
    }
  }
  return out;
}

// `skillRows` rows of skill slots; row `gapRow` (-1: none) has no first column.
inline std::string PcCharacterLayout(int skillRows = 4, int gapRow = 3) {
  std::string t;
  t += LayoutLine(0, "Board", "board", "0 0 253 405");
  t += LayoutLine(1, "Character_TitleBar", "titlebar", "61 7 185 23");
  for (const char* title : {"Skill_TitleBar", "Emoticon_TitleBar", "Quest_TitleBar"}) {
    t += LayoutLine(1, title, "titlebar", "8 7 238 23");
  }
  // All four pictures share one box, so the window has to leave out three of them for the shown
  // tab to be seen.
  for (int k = 1; k <= 4; ++k) {
    t += LayoutLine(1, "Tab_0" + std::to_string(k), "image", "0 372 253 33",
                    {"image=pc/tab" + std::to_string(k)});
  }
  const char* tabBoxes[4] = {"6 377 53 27", "61 377 67 27", "130 377 61 27", "192 377 55 27"};
  for (int k = 1; k <= 4; ++k) {
    t += LayoutLine(1, "Tab_Button_0" + std::to_string(k), "button", tabBoxes[k - 1]);
  }
  // Page 0.
  t += LayoutLine(1, "Character_Page", "window", "0 30 253 340");
  t += LayoutLine(2, "Guild_Name", "text", "60 34 90 18");
  t += LayoutLine(2, "Character_Name_Slot", "window", "150 34 90 18");
  t += LayoutLine(2, "Character_Name", "text", "150 34 90 18");
  t += LayoutLine(2, "Face_Slot", "window", "4 4 53 53");
  t += LayoutLine(2, "Face_Image", "image", "4 4 53 53", {"image=pc/face_image"});
  // The two tips overlap from x 40 to 52.
  t += LayoutLine(2, "Lv_ToolTip", "window", "12 61 40 30");
  t += LayoutLine(2, "Exp_ToolTip", "window", "40 61 80 30");
  t += LayoutLine(2, "Level_Value", "text", "12 80 40 16");
  t += LayoutLine(2, "Exp_Value", "text", "60 80 60 16");
  t += LayoutLine(2, "RestExp_Value", "text", "130 80 60 16");
  for (const char* b : {"change_base_button", "change_conqueror_button"}) {
    // Character 7 follows "change_": 'b' for the base button, 'c' for the conqueror one.
    t += LayoutLine(2, b, "button", std::string(b)[7] == 'b' ? "190 62 24 20" : "218 62 24 20",
                    {"default_image=pc/switch_up", "down_image=pc/switch_down"});
  }
  t += LayoutLine(2, "Status_Plus_Value", "text", "150 108 40 16");
  // The stat rows that follow are one level deeper, so leaving out this element drops them with
  // it.
  t += LayoutLine(2, "base_info", "window", "0 125 253 100");
  t += PcStatRows({"HTH_IMG", "INT_IMG", "STR_IMG", "DEX_IMG"}, {"HTH", "INT", "STR", "DEX"},
                  "_Plus", "_Minus", "_Value");
  // Same box and row positions as the base stats; the two views would overlap if both were drawn.
  t += LayoutLine(2, "bravik_info", "window", "0 125 253 100");
  t += PcStatRows({"BRAVIK_STR_IMG", "BRAVIK_HP_IMG", "BRAVIK_MOVE_IMG", "BRAVIK_IMMUNE_IMG"},
                  {"bravik_str", "bravik_hp", "bravik_move", "bravik_immune"}, "_plus", "",
                  "_value");
  const char* values[] = {"HP", "SP", "ATT", "DEF", "MSPD", "ASPD", "CSPD", "MATT", "MDEF", "ER"};
  for (int i = 0; i < 10; ++i) {
    const std::string x = std::to_string(i % 2 == 0 ? 14 : 131);
    // Pairs share a row: DEF, index 3, gets x 131 and y 258.
    const std::string y = std::to_string(235 + 23 * (i / 2));
    // The health picture is named HEL_IMG while its text stays HP_Value.
    const std::string img = std::string(values[i]) == "HP" ? "HEL" : values[i];
    // The arrow dodge's image lies under the first tab button: the tab's tip comes first.
    t +=
        LayoutLine(2, img + "_IMG", "window", img == "ER" ? "0 370 60 30" : x + " " + y + " 40 18");
    // The value keeps the column and row position even for ER, whose image is moved away: 181,
    // 327.
    t += LayoutLine(2, std::string(values[i]) + "_Value", "text",
                    std::to_string(std::stoi(x) + 50) + " " + y + " 50 18");
  }
  // Page 1: grade columns from slots 1, 21 and 41.
  t += LayoutLine(1, "Skill_Page", "window", "0 30 253 340");
  t += LayoutLine(2, "Skill_Group_Button_1", "button", "20 43 44 18",
                  {"default_image=pc/group_up", "down_image=pc/group_down"});
  t += LayoutLine(2, "Skill_Group_Button_2", "button", "65 43 44 18",
                  {"default_image=pc/group_up", "down_image=pc/group_down"});
  t += LayoutLine(2, "Active_Skill_Group_Name", "text", "22 49 100 16");
  t += LayoutLine(2, "Active_Skill_Point_Value", "text", "200 44 30 16");
  std::string slots;
  for (int l = 0; l < skillRows; ++l) {
    for (int m = 0; m < 3; ++m) {
      if (l == gapRow && m == 0) continue;
      // Separating before an entry, not after, leaves no empty entry when a slot is skipped.
      if (!slots.empty()) slots += ";";
      // Number, then an offset inside the slot element, then size: row 2, column 1 gives
      // 23,37,72,32,32.
      slots += std::to_string(m * 20 + l + 1) + "," + std::to_string(37 * m) + "," +
               std::to_string(36 * l) + ",32,32";
    }
  }
  t += LayoutLine(2, "Skill_Active_Slot", "slot", "17 66 220 150", {"slot=" + slots});
  t += LayoutLine(2, "Support_Skill_Point_Value", "text", "200 227 30 16");
  // Numbers need not be consecutive: 6 starts the second row, and a support in cell 9 finds no
  // slot.
  t += LayoutLine(2, "Skill_ETC_Slot", "slot", "18 245 220 70",
                  {"slot=0,0,0,32,32;1,37,0,32,32;6,0,36,32,32"});
  t += LayoutLine(2, "passive_expanded_btn", "button", "200 320 20 20", {"default_image=pc/minus"});
  // Page 2: the solo grid sits 20 units left of the partner grid.
  t += LayoutLine(1, "Emoticon_Page", "window", "0 30 253 340");
  // Six by three gives 18 cells, one for each solo emote id from 1 to 18.
  t += LayoutLine(2, "SoloEmotionSlot", "grid_table", "10 60 32 32",
                  {"x_count=6", "y_count=3", "x_step=32", "y_step=32"});
  t += LayoutLine(2, "DualEmotionSlot", "grid_table", "30 200 32 32",
                  {"x_count=6", "y_count=1", "x_step=32", "y_step=32"});
  t += LayoutLine(1, "Quest_Page", "image", "0 30 253 340", {"image=pc/quest_page"});
  return t;
}

}  // namespace r6test
