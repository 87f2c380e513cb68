// The quest dialog without the network: the frame's scripts and letters, the
// country line, the text and item requests, the view's item pictures and
// buttons, the presses, the pictures and their names, the server code page
// around the quest tags, and the boxes of the classic and kit looks.
#include "features/quests/quest_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/look.h"
#include "gfx/gfx.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/png_bytes.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/item_table.h"

namespace quest_dialog_test {

using r6app::QuestDialogInputs;
using r6app::QuestDialogState;
using r6app::QuestDialogView;
using r6app::QuestLetter;

r6net::InventoryItem Stone(uint32_t vnum, uint32_t count) {
  r6net::InventoryItem item;
  item.vnum = vnum;
  item.count = count;
  return item;
}

r6m::ItemInfo Icon(const char* icon, int32_t size) {
  r6m::ItemInfo info;
  info.icon = icon;
  info.size = size;
  return info;
}

std::string Utf8(const std::u32string& t) { return r6m::EncodeUtf8(t); }

std::string LineOf(const r6app::QuestLine& line) {
  std::u32string t;
  // The colours are dropped, so a line cut into several pieces compares as one text.
  for (const auto& s : line) t += s.text;
  return Utf8(t);
}

// Runs the dialog frame by frame: Frame() feeds scripts through the update, Draw() fills the
// button boxes, and presses then work on those boxes. The inputs are small fakes that write down
// what the dialog asked for.
class QuestDialog : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
    // The letters belong to this character from the start. With a different number the first frame
    // would see a change of character and clear the letters a test put in.
    snapshot.mainVid = 500;
    d.lettersVid = 500;
    in.itemName = [](uint32_t v) { return U"item" + r6m::DecimalText(v); };
    // Returns null for an item a test has not entered, which is how the dialog meets an item
    // without a record.
    in.findItem = [this](uint32_t v) -> const r6m::ItemInfo* {
      const auto it = items.find(v);
      return it == items.end() ? nullptr : &it->second;
    };
    in.textInput = &textInput;
    // Stands in for the text dialog: it notes the title, keeps the callback for the test to call,
    // and marks the input as open. Nothing is answered until the test does so.
    in.openInput = [this](const std::u32string& title, r6m::InputDone done) {
      titles.push_back(Utf8(title));
      this->done = std::move(done);
      textInput.view.open = true;
    };
  }

  // One frame with `scripts` arrived (skin, text).
  void Frame(std::vector<r6net::ScriptMessage> scripts = {}, float dt = 1) {
    // The scripts are there for one update only and are then cleared, so a following Frame() shows
    // how the dialog behaves when nothing new arrives. The default step of one second is enough
    // for these short texts to run out.
    snapshot.scriptMessages = std::move(scripts);
    r6app::UpdateQuests(d, Context(), in, dt);
    snapshot.scriptMessages.clear();
  }
  void Draw(float width = 1280, float height = 720) {
    // Writes the boxes and may also correct the page in the view, so tests draw before they press
    // and before they read a clamped page.
    r6app::DrawQuestDialog(hud, 2, shaders, width, height, d.view, d.buttons);
  }
  std::vector<std::string> Letters() const {
    std::vector<std::string> out;
    // Quest number and name run together, in list order: letter 7 named A reads "7A".
    for (const QuestLetter& l : d.letters) out.push_back(std::to_string(l.quest) + Utf8(l.name));
    return out;
  }

  QuestDialogState d;
  QuestDialogInputs in;
  std::map<uint32_t, r6m::ItemInfo> items;
  r6m::TextInput textInput;
  std::vector<std::string> titles;
  r6m::InputDone done;
};

TEST_F(QuestDialog, LettersFollowTheFrameScriptsAndTheCharacter) {
  d.letters = {{5, U"B"}};
  // Both messages come in one frame: skin 0 carries only letters, skin 1 opens the page. The new
  // letter goes in front of the old one.
  Frame({{0, "[QUESTBUTTON idx;7|name;A]"}, {1, "Hola"}});
  EXPECT_EQ(Letters(), (std::vector<std::string>{"7A", "5B"}));
  EXPECT_TRUE(d.view.open);
  ASSERT_EQ(d.view.lines.size(), 1u);
  EXPECT_EQ(LineOf(d.view.lines[0]), "Hola");
  // A letters-only script leaves the page as it is.
  Frame({{0, "[QUESTBUTTON_CLOSE idx;7]"}});
  EXPECT_EQ(Letters(), (std::vector<std::string>{"5B"}));
  EXPECT_EQ(LineOf(d.view.lines[0]), "Hola");
  // Letter 5 is already in the list; its new name also moves it to the front, ahead of 7, which
  // was handled just before.
  Frame({{0, "[QUESTBUTTON idx;7|name;C][QUESTBUTTON idx;5|name;D]"}});
  EXPECT_EQ(Letters(), (std::vector<std::string>{"5D", "7C"}));
  // The dialog's own page may carry letters too; the next page replaces it.
  Frame({{3, "[QUESTBUTTON idx;9|name;E]Otra"}});
  EXPECT_EQ(Letters(), (std::vector<std::string>{"9E", "5D", "7C"}));
  EXPECT_EQ(LineOf(d.view.lines[0]), "Otra");
  // Another character's number drops the letters, as they belong to the one before.
  snapshot.mainVid = 600;
  Frame();
  EXPECT_TRUE(d.letters.empty());
  // A skin 0 script alone opens nothing.
  QuestDialogState fresh;
  // A fresh state, because the dialog above is still open and would hide whether this script opens
  // one.
  d = std::move(fresh);
  Frame({{0, "Solo cartas[QUESTBUTTON idx;1|name;X]"}});
  EXPECT_FALSE(d.view.open);
}

TEST_F(QuestDialog, CountryIsToldOncePerCharacter) {
  in.country = 3;
  // Outside the game nothing is told, and the line must not be lost either: it follows on the
  // first frame in the game.
  snapshot.inGame = false;
  Frame();
  EXPECT_TRUE(Sent().empty());
  snapshot.inGame = true;
  Frame();
  // A second frame with the same character must add nothing to the single line expected below.
  Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/r6country 3"});
  // No character at all: nothing is sent, and the next one to appear is told again.
  snapshot.mainVid = 0;
  Frame();
  EXPECT_TRUE(Sent().empty());
  snapshot.mainVid = 600;
  Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/r6country 3"});
}

TEST_F(QuestDialog, TextRequestIsTitledByTheLastLine) {
  // The line break before the request leaves an empty last line. The title skips it and takes the
  // last line that has text; byte 0xBF is the opening question mark in the server's code page.
  Frame({{1, "Hola.[ENTER]\xBFTu nombre?[ENTER][INPUT]"}});
  EXPECT_EQ(titles, std::vector<std::string>{"\u00BFTu nombre?"});
  // Marks the shared text input as the quest's, so that the dialog's button knows whom to answer
  // for.
  EXPECT_TRUE(textInput.questInput);
  EXPECT_EQ(Utf8(d.view.buttonText), "UI_OK");
  ASSERT_TRUE(done);
  done("hola");
  EXPECT_FALSE(textInput.questInput);
  EXPECT_FALSE(d.player.open);
  Frame();
  // The answer closes the player at once; the view follows only with the next update.
  EXPECT_FALSE(d.view.open);
  // Sent once: a second call finds the request answered.
  d.player.open = true;
  done("otra");
  EXPECT_TRUE(d.player.open);
  Frame({{1, "[INPUT]"}});
  // With no text on the page there is no line to use, so a fixed title stands in.
  EXPECT_EQ(titles.back(), "Escribe:");
}

TEST_F(QuestDialog, ItemChoiceOffersTheStonesOfItsWindow) {
  // Four items of the type on offer: 28299 sits right at the limit of 299, 28300 just above it,
  // and the other two end in 000.
  for (uint32_t v : {28299u, 28300u, 29000u, 28000u}) items[v].type = "ITEM_SARNU";
  items[11].type = "ITEM_WEAPON";
  auto& window = snapshot.specialStorages[8];
  window[3].vnum = 28300;  // last three digits above 299: kept back
  // This cell gets no count, so the answer shows the bare name. A count is added only above 1, as
  // in " x5".
  window[0].vnum = 28299;
  window[5] = Stone(29000, 5);
  window[6].vnum = 11;
  window[7] = Stone(28000, 1);
  window[9] = Stone(1, 1);  // no record
  Frame({{1, "Elige.[SELECT_ITEM]"}});
  // Cells are listed in rising order, each beside the answer at the same index. The final CANCEL
  // has no cell, which makes the answers one longer.
  EXPECT_EQ(d.itemCells, (std::vector<int32_t>{0, 5, 7}));
  std::vector<std::string> answers;
  for (const auto& a : d.view.answers) answers.push_back(Utf8(a));
  EXPECT_EQ(answers, (std::vector<std::string>{"item28299", "item29000 x5", "item28000", "CANCEL"}));
  EXPECT_TRUE(d.itemChoicePending);
  EXPECT_EQ(d.player.stop, 4);
  // No more than 54 cells.
  for (int32_t cell = 0; cell < 80; ++cell) window[cell] = Stone(29000, 1);
  Frame({{1, "[SELECT_ITEM]"}});
  EXPECT_EQ(d.itemCells.size(), 54u);
  EXPECT_EQ(d.view.answers.size(), 55u);
}

TEST_F(QuestDialog, ItemPicturesPushTheTextBelowThem) {
  // Sizes 1, 3 and 2, and one record without a picture. Item 99 gets no record at all, so both
  // ways of having nothing to show occur in the script.
  items[19] = Icon("ring", 1);
  items[20] = Icon("sword", 3);
  items[21] = Icon("", 2);
  items[22] = Icon("coat", 2);
  Frame({{1, "[INSERT_IMAGE image_type;item|idx;20]a[INSERT_IMAGE image_type;item|idx;21]b"
             "[INSERT_IMAGE image_type;item|idx;19]c[INSERT_IMAGE image_type;item|idx;99]"
             "[INSERT_IMAGE image_type;item|idx;22]z"}});
  struct Seen {
    size_t line, rows;
    int32_t size;
    std::string icon;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (const auto& i : d.view.itemIcons) seen.push_back({i.line, i.rows, i.size, i.icon});
  // The player marks lines 0 (sword), 4 (no icon), 8 (ring), 12 (no record)
  // and 14 (coat); the sword's 3 added lines push the later ones down.
  EXPECT_EQ(seen, (std::vector<Seen>{{0, 5, 3, "sword"}, {11, 2, 1, "ring"}, {17, 4, 2, "coat"}}));
  // The player leaves two lines for each picture, and a picture that spans more adds the rest: the
  // sword's 5 rows add 3, the coat's 4 add 2, the ring's 2 add none. Together that is 5.
  EXPECT_EQ(d.view.lines.size(), d.player.lines.size() + 5);
  EXPECT_EQ(LineOf(d.view.lines[5]), "a");  // below the sword's 3 added lines
  EXPECT_EQ(LineOf(d.view.lines.back()), "z");
}

TEST_F(QuestDialog, PageButtonsAndAnswersByTheScriptsStop) {
  const struct {
    const char* script;
    const char* button;
    size_t answers;
  } cases[] = {
      {"a[NEXT]", "UI_NEXT", 0}, {"a[DONE]", "UI_OK", 0},
      {"[CONFIRM_WAIT timeout;5]", "UI_CANCEL", 0}, {"[QUESTION 1;S\xED|2;No]", "", 2},
      {"letters still running", "", 0},
  };
  for (const auto& c : cases) {
    // A twentieth of a second shows the single letter before a stop but not the whole last text,
    // so that page has no button yet.
    Frame({{1, c.script}}, 0.05f);
    EXPECT_EQ(Utf8(d.view.buttonText), c.button) << c.script;
    EXPECT_EQ(d.view.answers.size(), c.answers) << c.script;
  }
  EXPECT_EQ(Utf8(d.view.prevText), "Atr\u00E1s");  // no game strings: the Spanish words
  EXPECT_EQ(Utf8(d.view.nextText), "Seguir");
  // The page is kept while the answers stay the same and starts over when one of them differs,
  // even though their number is the same.
  Frame({{1, "[QUESTION 1;a|2;b]"}});
  d.view.page = 1;
  Frame();
  EXPECT_EQ(d.view.page, 1);  // the same answers keep their page
  Frame({{1, "[QUESTION 1;a|2;c]"}});
  EXPECT_EQ(d.view.page, 0);
}

TEST_F(QuestDialog, PressesAnswerAndClose) {
  // The step is too short for the text to run out, so the first press has something to finish.
  Frame({{1, "ab[WAIT]cd[DONE]"}}, 0.005f);
  Draw();
  ASSERT_GT(d.buttons.text.w, 0);
  r6app::PressQuest(d, Context(), in, d.buttons.text);  // the page at once, up to the WAIT
  EXPECT_EQ(LineOf(d.player.lines[0]), "ab");
  r6app::PressQuest(d, Context(), in, d.buttons.text);  // the WAIT goes on
  // The press on the WAIT only lets the text go on; its remaining letters still need time.
  Frame({}, 1);
  EXPECT_EQ(LineOf(d.view.lines[0]), "abcd");
  Draw();
  ASSERT_GT(d.buttons.button.w, 0);
  r6app::PressQuest(d, Context(), in, d.buttons.button);
  EXPECT_FALSE(d.player.open);
  Frame();
  // The boxes of the last drawing stay until the next one clears them, so closing shows in the
  // press list after this draw.
  Draw();
  EXPECT_EQ(d.buttons.text.w, 0);
  EXPECT_TRUE(r6app::QuestDialogPressList(d).empty());

  // Pending quest input: the button accepts the open dialog's text, or,
  // without the dialog, answers empty and closes.
  int accepted = 0;
  in.acceptInput = [&] { ++accepted; };
  Frame({{1, "[INPUT]"}});
  Draw();
  r6app::PressQuest(d, Context(), in, d.buttons.button);
  // The button hands over to the open text dialog and answers nothing itself, so the quest's page
  // stays until that dialog replies.
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(d.player.open);
  textInput.view.open = false;
  r6app::PressQuest(d, Context(), in, d.buttons.button);
  EXPECT_FALSE(textInput.questInput);
  EXPECT_FALSE(d.player.open);

  // An item picture shows its card and keeps the dialog.
  items[19] = Icon("ring", 1);
  // The fake card names its item, and the checks below read which item the dialog stored for it.
  in.tooltip = [](const r6net::InventoryItem& item, r6m::TooltipLines& lines, float&) {
    lines.push_back({});
    lines.back().text = U"card " + r6m::DecimalText(item.vnum);
  };
  Frame({{1, "[INSERT_IMAGE image_type;item|idx;19]x[DONE]"}});
  Draw();
  ASSERT_EQ(d.buttons.icons.size(), 1u);
  r6app::PressQuest(d, Context(), in, d.buttons.icons[0]);
  EXPECT_TRUE(d.tooltipShown);
  EXPECT_EQ(d.tooltipItem.vnum, 19u);
  EXPECT_EQ(d.tooltipItem.count, 1u);
  EXPECT_TRUE(d.player.open);
}

TEST_F(QuestDialog, ElevenAnswersPageByEight) {
  // The closing bracket is left off so that the same text can be extended by a twelfth answer
  // further down.
  std::string q = "[QUESTION ";
  for (int i = 1; i <= 11; ++i) q += (i > 1 ? "|" : "") + std::to_string(i) + ";a" + std::to_string(i);
  Frame({{1, "Elige:" + q + "]"}});
  Draw();
  // Eleven answers make a page of eight and a page of three.
  EXPECT_EQ(d.buttons.answerBoxes.size(), 8u);
  EXPECT_EQ(d.buttons.firstAnswer, 0u);
  EXPECT_EQ(d.buttons.prev.w, 0);
  ASSERT_GT(d.buttons.next.w, 0);
  // The press list: button, icons, answers, page buttons, then the panel.
  const auto list = r6app::QuestDialogPressList(d);
  // One button, no icons, eight answers, two page buttons and the panel: twelve boxes. The page
  // buttons are listed even where they have no width.
  ASSERT_EQ(list.size(), 1u + 8u + 2u + 1u);
  EXPECT_EQ(list.front(), &d.buttons.button);
  EXPECT_EQ(list.back(), &d.buttons.text);
  r6app::PressQuest(d, Context(), in, d.buttons.next);
  Draw();
  EXPECT_EQ(d.view.page, 1);
  EXPECT_EQ(d.buttons.answerBoxes.size(), 3u);
  // The boxes are numbered from 0 on each page. The answer meant is this offset plus the box's
  // index, so box 0 here is the ninth answer.
  EXPECT_EQ(d.buttons.firstAnswer, 8u);
  EXPECT_GT(d.buttons.prev.w, 0);
  EXPECT_EQ(d.buttons.next.w, 0);
  d.view.page = 40;  // clamped by the drawing
  Draw();
  EXPECT_EQ(d.view.page, 1);
  Frame({{1, q + "|12;a12]"}});  // a new question starts on its first page
  Draw();
  EXPECT_EQ(d.view.page, 0);
}

TEST_F(QuestDialog, KitLookPairsTwoShortAnswers) {
  // With this panel picture present the dialog takes the kit look instead of the classic one.
  files["ui/hud/npc_dialog_panel.png"] = r6test::SolidPng(65, 55);
  // Two answers share a row only if there are exactly two and both are short single words. Spaces
  // around a word are cut off first, but one inside it, as in "A b", rules the pair out, and so do
  // the seven letters of "Seven77".
  const struct {
    const char* question;
    bool pair;
  } cases[] = {
      {"[QUESTION 1;Yes|2;No]", true},
      {"[QUESTION 1; S\xED |2;No]", true},
      {"[QUESTION 1;Seven77|2;No]", false},
      {"[QUESTION 1;A b|2;No]", false},
      {"[QUESTION 1;Yes|2;No|3;Maybe]", false},
  };
  for (const auto& c : cases) {
    Frame({{1, std::string("Pregunta") + c.question}});
    Draw(640, 402);
    ASSERT_EQ(d.buttons.answerBoxes.size() >= 2, true) << c.question;
    const r6m::Box& a = d.buttons.answerBoxes[0];
    const r6m::Box& b = d.buttons.answerBoxes[1];
    EXPECT_EQ(a.y == b.y, c.pair) << c.question;
    if (c.pair) {
      EXPECT_FLOAT_EQ(b.x - (a.x + a.w), 12);
    }
    // The panel sits inside the screen, s = 1 at 402 pixels high.
    EXPECT_GE(d.buttons.text.w, 300);
    EXPECT_LE(d.buttons.text.w, 520);
  }
}

TEST_F(QuestDialog, PicturesLoadOnceAndOnlyFromTheBoardFolder) {
  // The file's name is in lower case with ".png", while the script asks for "Board.TGA": the name
  // is put into small letters and its extension replaced before the lookup.
  platform.packed["questboard/board.png"] = std::string(
      [] { auto b = r6test::SolidPng(200, 320); return std::string(b.begin(), b.end()); }());
  Frame({{1, "[BGIMAGE src;Board.TGA][IMAGE src;../../etc/passwd|x;1|y;2]"
             "[IMAGE src;/abs/x][IMAGE src;missing|x;5][IMAGE src;board|x;10|y;20]x"}});
  EXPECT_EQ(d.view.background.width, 200);
  EXPECT_EQ(d.view.background.height, 320);
  ASSERT_EQ(d.view.pictures.size(), 1u);  // the missing and refused ones are left out
  EXPECT_EQ(d.view.pictures[0].x, 10);
  Frame();
  Frame();
  std::map<std::string, int> asked;
  for (const std::string& p : platform.asked) {
    EXPECT_EQ(p.find(".."), std::string::npos) << p;
    EXPECT_NE(p.front(), '/') << p;
    ++asked[p];
  }
  // Each name is read once; a missing one is remembered as missing.
  for (const auto& [path, n] : asked) EXPECT_LE(n, 2) << path;  // the ".ktx" try, then the ".png"
  // Four names: the board, the two refused ones and the missing one. The two spellings of the
  // board share an entry, and a refused name is remembered without a file being asked for.
  EXPECT_EQ(d.pictures.size(), 4u);
  Draw();
  // The board's own width and at least its height, at the dialog's scale.
  const float s = hud.uiScale;
  // The board shrinks only if its 320 units and a margin of 10 do not fit the screen height. At a
  // scale of 1 the quotient is 710 / 320, held at 1, so the width is 200; at 3 it is 230 / 320,
  // and the board gets narrower.
  EXPECT_FLOAT_EQ(d.buttons.text.w, 200 * s * std::min((720 / s - 10) / 320, 1.0f));
  // Graphics stop takes the textures with it.
  r6app::ForgetQuestPictures(d);
  EXPECT_TRUE(d.pictures.empty());
  // A server naming ever new pictures fills the cache once; further names
  // read nothing and show nothing.
  for (size_t i = 0; i < r6app::kMaxQuestPictures + 10; ++i) {
    r6app::QuestPicture(d, Context(), "p" + std::to_string(i), 0, 0);
  }
  EXPECT_EQ(d.pictures.size(), r6app::kMaxQuestPictures);
  const size_t asks = platform.asked.size();
  // The board was forgotten above, so it is a new name to a full cache: it comes back without a
  // size, although its file exists.
  EXPECT_EQ(r6app::QuestPicture(d, Context(), "board", 0, 0).width, 0);
  EXPECT_EQ(platform.asked.size(), asks);
}

TEST_F(QuestDialog, MissingBoardKeepsTheClassicPanel) {
  Frame({{1, "[BGIMAGE src;nothing]x"}});
  EXPECT_EQ(d.view.background.width, 0);
  Draw();
  // The classic panel is 350 by 300 units and shrinks by the same height rule as a board.
  EXPECT_FLOAT_EQ(d.buttons.text.w, 350 * hud.uiScale * std::min((720 / hud.uiScale - 10) / 300, 1.0f));
}

TEST_F(QuestDialog, QuestTagsKeepTheServerCodePage) {
  // "^Q*^" a quest text naming "ł"; the script's own bytes 0x8A 0x8D 0x8F 0x9D.
  r6m::ServerText texts;
  r6m::ServerText::Parse(U"Q\tkey \u0142\n", texts.quests);
  // The code page must be set before the tags are expanded, because the inserted text is written
  // in the server's bytes and joins the script's own; the player then decodes both in one go.
  r6m::SetServerCodePage("pl");
  const std::string script = "\x8A\x8D\x8F\x9D ^Q*^!";
  const std::string expanded = r6app::ExpandQuestTags(script, &texts, nullptr);
  QuestDialogState local;
  local.player.Start(1, expanded, nullptr, nullptr);
  local.player.Update(1);
  const std::u32string shown = local.player.lines[0][0].text;
  // The code page is global. It is put back before the first assertion that could leave the test
  // early, so later tests do not inherit it.
  r6m::SetServerCodePage("es");
  // Written as hex digits so that the raw bytes pass through a command line unharmed. Python's own
  // cp1250 decoding then gives the expected text independently of the client's tables.
  std::string hex;
  for (unsigned char ch : expanded) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02x", ch);
    hex += buf;
  }
  const r6test::ProcessResult py = r6test::RunProcess(
      {"/usr/bin/python3", "-c",
       "import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1]).decode('cp1250').encode())",
       hex});
  ASSERT_EQ(py.exitCode, 0);
  EXPECT_EQ(Utf8(shown), py.out);
  EXPECT_EQ(Utf8(shown), "\u0160\u0164\u0179\u0165 key \u0142!");
  // Without server texts the bytes pass as they came.
  const r6m::ServerText none;
  EXPECT_EQ(r6app::ExpandQuestTags(script, &none, nullptr), script);
  EXPECT_EQ(r6app::ExpandQuestTags(script, nullptr, nullptr), script);
}

// The boxes of the three looks against quest_layout_oracle.py, the layout
// rules written apart from the client: the letterboxed panel with its answer
// pages, the board with its text pages, the kit's rows, pairs and pages.
std::string GeometryBox(const r6m::Box& b) {
  char buf[96];
  // The leading space lets boxes be appended to a label or to each other without running together.
  std::snprintf(buf, sizeof buf, " %.3f %.3f %.3f %.3f", b.x, b.y, b.w, b.h);
  return buf;
}

std::vector<double> Numbers(const std::string& line) {
  std::vector<double> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) {
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // A word counts only if it is a number to its last character, so labels such as "page" and
    // "text" fall out and two lines compare by the order of their values alone.
    if (end && *end == '\0') out.push_back(v);
  }
  return out;
}

TEST_F(QuestDialog, BoxesMatchTheIndependentLayout) {
  files["ui/hud/npc_dialog_panel.png"] = r6test::SolidPng(65, 55);
  // The same dialog twice: as a request line for the oracle and as a view for the client. Both
  // must be filled from the same loop values, or the comparison means nothing.
  struct Case {
    std::string request;
    QuestDialogView view;
    bool kit = false;
    float W = 1280, H = 720;
  };
  std::vector<Case> cases;
  const auto lines = [](const std::string& pattern) {
    std::vector<r6app::QuestLine> out;
    // A 't' stands for a line with text, any other letter for an empty one: "btb" is text between
    // two blanks.
    for (char c : pattern) {
      out.push_back(c == 't' ? r6app::QuestLine{{U"a", 0xFFFFFF}} : r6app::QuestLine{});
    }
    return out;
  };
  const auto answers = [](size_t n) {
    std::vector<std::u32string> out;
    for (size_t i = 0; i < n; ++i) out.push_back(U"a" + r6m::DecimalText(int64_t(i)));
    return out;
  };
  const float scale = hud.uiScale;
  char buf[160];
  for (float W : {1280.0f, 800.0f}) {
    for (float H : {720.0f, 402.0f, 1080.0f}) {
      for (int n : {1, 12, 30}) {
        for (size_t a : {0u, 2u, 8u, 11u, 20u}) {
          for (int button : {0, 1}) {
            for (int page : {0, 1, 3}) {
              Case c;
              // Nine significant digits carry a float over exactly, so both sides calculate with
              // the same scale.
              std::snprintf(buf, sizeof buf, "classic %g %g %.9g %d %zu %d %d", W, H, scale, n, a,
                            button, page);
              c.request = buf;
              c.W = W;
              c.H = H;
              c.view.open = true;
              c.view.lines = lines(std::string(size_t(n), 't'));
              c.view.answers = answers(a);
              if (button) c.view.buttonText = U"OK";
              // Some of these pages lie beyond the last one. The page is part of the comparison,
              // so the clamp is checked too.
              c.view.page = page;
              c.view.background.image.texture = 0xFFFF;
              cases.push_back(std::move(c));
            }
          }
        }
      }
    }
  }
  for (auto [bw, bh] : {std::pair{300.0f, 320.0f}, std::pair{420.0f, 200.0f}}) {
    // Blank lines at the start, at the end and in between, because they affect how a board splits
    // its text into pages.
    for (const char* pattern : {"ttt", "bbtttttttbb", "btttttttttttttb", "tbtbtb"}) {
      for (size_t a : {0u, 2u, 9u}) {
        for (int button : {0, 1}) {
          for (int page : {0, 1, 2, 5}) {
            Case c;
            std::snprintf(buf, sizeof buf, "board 1280 720 %.9g %g %g %s %zu %d %d", scale, bw, bh,
                          pattern, a, button, page);
            c.request = buf;
            c.view.open = true;
            c.view.lines = lines(pattern);
            c.view.answers = answers(a);
            if (button) c.view.buttonText = U"OK";
            c.view.page = page;
            c.view.background.width = bw;
            c.view.background.height = bh;
            cases.push_back(std::move(c));
          }
        }
      }
    }
  }
  // '|' separates the answers, '_' stands for a space, which would otherwise split the request
  // line, and "-" means no answers.
  const std::vector<std::string> kitAnswers = {
      "-", "Yes|No", "_S\xED_|No", "Seven77|No", "A_b|No", "1|2|3", "a1|a2|a3|a4|a5|a6|a7",
      "a1|a2|a3|a4|a5|a6|a7|a8|a9|a10|a11"};
  for (float H : {402.0f, 600.0f, 804.0f}) {
    for (int L : {1, 3, 8, 14}) {
      for (const std::string& list : kitAnswers) {
        for (int button : {0, 1}) {
          for (int page : {0, 1, 2}) {
            Case c;
            c.kit = true;
            c.H = H;
            std::snprintf(buf, sizeof buf, "kit 1280 %g %d %d %d ", H, L, button, page);
            c.request = buf + list;
            c.view.open = true;
            c.view.lines = lines(std::string(size_t(L), 't'));
            if (list != "-") {
              std::string word;
              // The loop runs one step past the end so that the last answer is stored too, as no
              // '|' follows it.
              for (size_t i = 0; i <= list.size(); ++i) {
                if (i == list.size() || list[i] == '|') {
                  std::u32string t;
                  for (size_t j = 0; j < word.size(); ++j) {
                    if (word.compare(j, 4, "\\xED") == 0) {
                      t += U'\u00ED';
                      j += 3;
                    } else {
                      t += word[j] == '_' ? U' ' : char32_t(word[j]);
                    }
                  }
                  c.view.answers.push_back(t);
                  word.clear();
                } else {
                  word += list[i];
                }
              }
            }
            if (button) c.view.buttonText = U"OK";
            c.view.page = page;
            c.view.background.image.texture = 0xFFFF;
            cases.push_back(std::move(c));
          }
        }
      }
    }
  }
  std::string input;
  for (const Case& c : cases) {
    std::string r = c.request;
    // The oracle reads "í" as one letter: it only tells short answers apart.
    for (size_t at; (at = r.find("\\xED")) != std::string::npos;) r.replace(at, 4, "i");
    input += r + "\n";
  }
  // All cases go to one run of the script, one line each. The replies are read back in the same
  // order, so neither side may skip a case.
  const r6test::ProcessResult py = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/quest_layout_oracle.py", {}, input);
  ASSERT_EQ(py.exitCode, 0);
  std::istringstream out(py.out);
  int failures = 0;
  for (Case& c : cases) {
    std::string expected;
    ASSERT_TRUE(std::getline(out, expected)) << c.request;
    r6m::gDesktopPoint = c.kit ? 0 : 1;  // a desktop screen never takes the kit look
    r6app::QuestDialogButtons b;
    r6app::DrawQuestDialog(hud, 2, shaders, c.W, c.H, c.view, b);
    // Put together after the drawing, because the drawing may have changed the page.
    std::string mine = "page " + std::to_string(c.view.page) + " first " +
                       std::to_string(b.firstAnswer) + " text" + GeometryBox(b.text) + " button" +
                       GeometryBox(b.button) + " prev" + GeometryBox(b.prev) + " next" +
                       GeometryBox(b.next) + " answers";
    for (const r6m::Box& a : b.answerBoxes) mine += GeometryBox(a);
    const std::vector<double> m = Numbers(mine), e = Numbers(expected);
    // A different number of values means a different number of answer boxes, and then nothing is
    // compared one by one.
    bool same = m.size() == e.size();
    for (size_t i = 0; same && i < m.size(); ++i) same = std::abs(m[i] - e[i]) < 0.01;
    // Only the first ten differences are printed, which is enough to fail the test without
    // flooding the log.
    if (!same && ++failures <= 10) {
      ADD_FAILURE() << c.request << "\n mine   " << mine << "\n oracle " << expected;
    }
  }
  // Global again, so it is set back for the tests that follow.
  r6m::gDesktopPoint = 0;
}

}  // namespace quest_dialog_test
