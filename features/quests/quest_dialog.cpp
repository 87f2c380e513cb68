// The quest dialog's frame step, its pictures and its presses.
#include "features/quests/quest_dialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "base/log.h"
#include "gfx/gfx.h"
#include "gfx/image/create_texture.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/item_table.h"

namespace r6app {
namespace {

// The server code page's bytes by character: the inverse of DecodeServerText;
// characters it lacks become "?".
std::string EncodeServerText(const std::u32string& text) {
  // Built by decoding all 256 byte values in one string and reading the position of each character
  // as its byte, so it depends on the decoder giving one character per byte. Where two bytes
  // decode alike, emplace keeps the lower one.
  std::map<char32_t, char> bytes;
  std::string all(256, '\0');
  for (size_t b = 0; b < 256; ++b) all[b] = char(b);
  const std::u32string decoded = r6m::DecodeServerText(all);
  for (size_t b = 0; b < decoded.size() && b < 256; ++b) {
    // Without this skip an unmapped byte below '?' would take that character's place in the map.
    if (decoded[b] == U'?' && b != '?') continue;  // an unmapped byte
    bytes.emplace(decoded[b], char(b));
  }
  std::string out;
  out.reserve(text.size());
  for (char32_t ch : text) {
    const auto it = bytes.find(ch);
    out += it == bytes.end() ? '?' : it->second;
  }
  return out;
}

// A game string by key; the key itself without tables or without the string.
std::u32string GameText(const r6m::WindowContext& c, const std::string& key) {
  if (!c.tables) return r6m::AsciiToUtf32(key);
  return r6m::GameString(c, key, 0);
}

// A page button's label: the game string, else the Spanish word; its first
// letter upper case.
std::u32string PageLabel(const r6m::WindowContext& c, const std::string& key,
                         const char32_t* fallback) {
  std::u32string t = GameText(c, key);
  // GameText hands back the key when the string is missing, so getting the key counts as having no
  // label.
  if (t.empty() || t == r6m::AsciiToUtf32(key)) t = r6m::AppText(fallback);
  // Only a to z are raised; an accented first letter stays as it is.
  if (!t.empty() && t[0] >= U'a' && t[0] <= U'z') t[0] = t[0] - U'a' + U'A';
  return t;
}

std::u32string LineText(const QuestLine& line) {
  std::u32string t;
  for (const QuestSegment& s : line) t += s.text;
  return t;
}

// The title of a quest's text request: the last line with text.
std::u32string InputTitle(const QuestScript& q) {
  for (auto it = q.lines.rbegin(); it != q.lines.rend(); ++it) {
    if (std::u32string t = LineText(*it); !t.empty()) return t;
  }
  return r6m::AppText(U"Escribe:");
}

// Takes known items of type ITEM_SARNU, but within 28000 to 28999 only those whose last three
// digits are at most 299: 28130 passes, 28430 does not. The digit rule does not touch numbers
// outside that range.
bool OfferedStone(uint32_t vnum, const r6m::ItemInfo* info) {
  if (!info || info->type != "ITEM_SARNU") return false;
  return !(vnum >= 28000 && vnum <= 28999 && vnum % 1000 > 299);
}

// Turns the stones of special storage 8 into dialog answers, with a cancel answer last.
// itemCells[i] is the cell behind answer i; cancel has no cell, and PressQuest recognises it by
// its index lying past the end of itemCells.
void BuildItemChoice(QuestDialogState& d, const r6m::WindowContext& c,
                     const QuestDialogInputs& in) {
  d.itemCells.clear();
  std::vector<std::u32string> answers;
  if (c.snapshot) {
    const auto window = c.snapshot->specialStorages.find(8);
    if (window != c.snapshot->specialStorages.end()) {
      for (const auto& [cell, item] : window->second) {
        // Checked before adding, so cells and names stop together at the limit and cancel still
        // follows.
        if (d.itemCells.size() >= kMaxQuestItemCells) break;
        if (!OfferedStone(item.vnum, in.findItem ? in.findItem(item.vnum) : nullptr)) continue;
        d.itemCells.push_back(cell);
        std::u32string name = in.itemName ? in.itemName(item.vnum) : std::u32string();
        if (item.count >= 2) name += U" x" + r6m::DecimalText(item.count);
        answers.push_back(std::move(name));
      }
    }
  }
  answers.push_back(GameText(c, "CANCEL"));
  // Makes PressQuest send the next answer as an item cell instead of a script answer. Stop 4 is
  // what lets FillView show the answers.
  d.itemChoicePending = true;
  d.player.answers = std::move(answers);
  d.player.stop = 4;
}

// Asks for a text and sends it to the server once. The callback keeps plain pointers to the input,
// the network client and the player, so all three must outlive the open request.
void OpenQuestInput(QuestDialogState& d, const r6m::WindowContext& c,
                    const QuestDialogInputs& in) {
  if (!in.textInput || !in.openInput) return;
  r6m::TextInput* input = in.textInput;
  r6m::NetworkClient* network = c.network;
  QuestScript* player = &d.player;
  input->questInput = true;
  in.openInput(InputTitle(d.player), [input, network, player](const std::string& text) {
    // questInput marks the request as still unanswered. PressQuest clears it when the dialog's
    // button gives up the request, so a late callback sends nothing.
    if (!input->questInput) return;
    input->questInput = false;
    if (network) network->QuestInput(text);
    player->open = false;
  });
}

// Rebuilds the view from the script state on every update; of the answer page only a change of
// answers resets it, so a page the player turned to survives.
void FillView(QuestDialogState& d, const r6m::WindowContext& c, const QuestDialogInputs& in) {
  QuestScript& q = d.player;
  QuestDialogView& v = d.view;
  v.open = q.open && q.skin != 0;
  v.lines = q.lines;
  v.itemIcons.clear();
  size_t shift = 0;
  for (const QuestScript::ItemMark& mark : q.itemMarks) {
    const r6m::ItemInfo* info = in.findItem ? in.findItem(mark.vnum) : nullptr;
    if (!info || info->icon.empty()) continue;
    QuestDialogView::ItemIcon icon;
    icon.size = std::clamp(info->size, 1, 3);
    // Sizes 1, 2 and 3 add 0, 2 and 3 rows, so the icons span 2, 4 and 5.
    const size_t extra = icon.size == 1 ? 0 : size_t(icon.size == 2 ? 2 : 3);
    icon.line = mark.line + shift;
    icon.rows = extra + 2;
    icon.icon = info->icon;
    icon.vnum = mark.vnum;
    // Held to the end of the text, since a mark on the last line would otherwise insert past it.
    const size_t at = std::min(v.lines.size(), icon.line + 2);
    v.lines.insert(v.lines.begin() + ptrdiff_t(at), extra, QuestLine{});
    shift += extra;
    v.itemIcons.push_back(std::move(icon));
  }
  std::vector<std::u32string> answers;
  if (q.stop == 4) answers = q.answers;
  // Must come before the move below, while the view still holds the previous answers.
  if (answers != v.answers) v.page = 0;
  v.answers = std::move(answers);
  v.prevText = PageLabel(c, "UI_PREVPAGE", U"Atrás");
  v.nextText = PageLabel(c, "UI_NEXTPAGE", U"Seguir");
  q.countdownText = GameText(c, "UI_LEFT_TIME");
  v.buttonText = q.stop == 1   ? GameText(c, "UI_NEXT")
                 : q.stop == 3 ? GameText(c, "UI_CANCEL")
                 : q.stop == 2 ? GameText(c, "UI_OK")
                               : std::u32string();
  v.background = q.background.empty() ? QuestDialogView::Picture{}
                                       : QuestPicture(d, c, q.background, 0, 0);
  v.pictures.clear();
  for (const QuestScript::Picture& p : q.pictures) {
    QuestDialogView::Picture shown = QuestPicture(d, c, p.src, p.x, p.y);
    // A missing picture has width 0 and is left out.
    if (shown.width > 0) v.pictures.push_back(shown);
  }
}

}  // namespace

std::string ExpandQuestTags(const std::string& text, const r6m::ServerText* texts,
                            const r6m::ServerText::Names& names) {
  if (!texts || (texts->strings.empty() && texts->quests.empty())) return text;
  // In the server's own code page both ways: a letter outside 1252 (ł, ş)
  // that the script or a quest text brings stays itself.
  return EncodeServerText(texts->Quest(r6m::DecodeServerText(text), names, true));
}

// Returns the named picture at the given place, loading its file on first use and answering from
// the cache afterwards. FillView calls this on every update, so the cache is what keeps it from
// reading files each frame.
QuestDialogView::Picture QuestPicture(QuestDialogState& d, const r6m::WindowContext& c,
                                      const std::string& name, float x, float y) {
  auto it = d.pictures.find(name);
  if (it == d.pictures.end() && d.pictures.size() >= kMaxQuestPictures) {
    // A server that names ever new pictures reads no more files once the
    // cache is full: those show as missing.
    QuestDialogView::Picture none;
    none.x = x;
    none.y = y;
    return none;
  }
  if (it == d.pictures.end()) {
    QuestPictureInfo info;
    uint16_t w = 0, h = 0;
    const std::vector<uint8_t> bytes = ReadAsset(c.platform, "questboard/" + name + ".png");
    const uint16_t texture = bytes.empty() ? uint16_t(0xFFFF) : r6m::CreateTexture(bytes, &w, &h);
    if (texture == 0xFFFF) {
      std::string shown = name;  // the server's bytes: no control characters in the log
      for (char& ch : shown) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
      }
      r6m::LogHidden(false, "quest picture %s missing", shown.c_str());
    } else {
      info = {texture, float(w), float(h)};
    }
    // A failed load is stored too, with the default info, so a missing file is neither read nor
    // logged again until ForgetQuestPictures.
    it = d.pictures.emplace(name, info).first;
  }
  QuestDialogView::Picture p;
  p.image.texture = it->second.texture;
  // The script sets these positions; huge ones are held within 100000 either way.
  p.x = std::clamp(x, -1e5f, 1e5f);
  p.y = std::clamp(y, -1e5f, 1e5f);
  p.width = it->second.width;
  p.height = it->second.height;
  return p;
}

// Both flags are needed: FillView would reopen the view from an open player, and the view alone
// would stay up until the next update. Nothing is sent to the server.
void CloseQuestDialog(QuestDialogState& d) {
  d.player.open = false;
  d.view.open = false;
}

// Destroys the textures the cache owns. The view holds copies of the same handles, so its pictures
// are dropped with them; the next FillView loads again what the script still shows.
void ForgetQuestPictures(QuestDialogState& d) {
  for (const auto& [name, info] : d.pictures) {
    if (info.texture != 0xFFFF) r6gfx::destroy(r6gfx::TextureHandle{info.texture});
  }
  d.pictures.clear();
  d.view.background = {};
  d.view.pictures.clear();
}

// Each added letter replaces the one of the same quest and goes to the front, so the last added
// ends up first. Closing comes after, so a quest both added and closed here is gone. A list of 1,
// 2 with 2, 3 added and 1 closed becomes 3, 2.
void MergeQuestLetters(std::vector<QuestLetter>& list, const std::vector<QuestLetter>& added,
                       const std::vector<int32_t>& closed) {
  for (const QuestLetter& letter : added) {
    std::erase_if(list, [&](const QuestLetter& l) { return l.quest == letter.quest; });
    list.insert(list.begin(), letter);
  }
  for (int32_t quest : closed) {
    std::erase_if(list, [&](const QuestLetter& l) { return l.quest == uint32_t(quest); });
  }
}

// One frame's step: take in the server's scripts, advance the player, answer its requests, merge
// the letters, then refill the view. The view comes last so an item choice built in this step
// already shows in it.
void UpdateQuests(QuestDialogState& d, const r6m::WindowContext& c, const QuestDialogInputs& in,
                  float dt) {
  std::vector<QuestLetter> added;
  std::vector<int32_t> closed;
  if (c.snapshot) {
    const r6m::NetworkClient::Snapshot& s = *c.snapshot;
    const int32_t vid = int32_t(s.mainVid);
    // Another character's letters must not carry over. Clearing comes before the merge at the end,
    // so letters arriving in this same snapshot are kept.
    if (vid != d.lettersVid) {
      d.letters.clear();
      d.lettersVid = vid;
    }
    if (in.autoSkillPending && in.openAutoSkill) in.openAutoSkill();
    // Sent once per character, and only when it is in the game with a known id; countryVid
    // remembers for whom.
    if (s.inGame && vid != 0 && vid != d.countryVid) {
      d.countryVid = vid;
      r6m::SendCommand(c, "/r6country " + std::to_string(in.country));
    }
    for (const r6net::ScriptMessage& m : s.scriptMessages) {
      const std::string text = ExpandQuestTags(m.text, in.serverTexts, in.names);
      // Skin 0 scripts run in a throwaway player from which only the letters are taken, so they
      // never disturb a dialog that is open.
      if (m.skin == 0) {
        QuestScript scratch;
        scratch.Start(0, text, in.itemName, in.mobName);
        added.insert(added.end(), scratch.letters.begin(), scratch.letters.end());
        closed.insert(closed.end(), scratch.closedLetters.begin(), scratch.closedLetters.end());
      } else {
        d.player.Start(m.skin, text, in.itemName, in.mobName);
      }
    }
  }
  d.player.Update(dt);
  // The flag is cleared before acting, so one request opens one input rather than one per frame.
  if (d.player.wantsInput) {
    d.player.wantsInput = false;
    OpenQuestInput(d, c, in);
  }
  if (d.player.wantsItem) {
    d.player.wantsItem = false;
    BuildItemChoice(d, c, in);
  }
  added.insert(added.end(), d.player.letters.begin(), d.player.letters.end());
  closed.insert(closed.end(), d.player.closedLetters.begin(), d.player.closedLetters.end());
  // Already copied above; left here they would be merged again next frame and undo later changes
  // to the list.
  d.player.letters.clear();
  d.player.closedLetters.clear();
  MergeQuestLetters(d.letters, added, closed);
  FillView(d, c, in);
  if (!d.view.open) d.tooltipShown = false;
}

// The pointers lead into d.buttons, so they hold only until its lists change. PressQuest tells
// boxes apart by these addresses.
std::vector<const r6m::Box*> QuestDialogPressList(const QuestDialogState& d) {
  std::vector<const r6m::Box*> boxes;
  if (!d.view.open) return boxes;
  const QuestDialogButtons& b = d.buttons;
  boxes.push_back(&b.button);
  for (const r6m::Box& box : b.icons) boxes.push_back(&box);
  for (const r6m::Box& box : b.answerBoxes) boxes.push_back(&box);
  boxes.push_back(&b.prev);
  boxes.push_back(&b.next);
  boxes.push_back(&b.text);
  return boxes;
}

// Finds the pressed part by address, so box must be the element of d.buttons itself; a copy with
// equal values matches nothing. Any press first hides the item card, and an icon's press shows it
// again.
void PressQuest(QuestDialogState& d, const r6m::WindowContext& c, const QuestDialogInputs& in,
                const r6m::Box& box) {
  QuestDialogButtons& b = d.buttons;
  QuestScript& q = d.player;
  d.tooltipShown = false;
  // The boxes date from the last drawing while the icons may have been refilled since, so both
  // sizes bound the index.
  for (size_t i = 0; i < b.icons.size() && i < d.view.itemIcons.size(); ++i) {
    if (&box != &b.icons[i]) continue;
    r6m::UiSound(c, "click");
    const uint32_t vnum = d.view.itemIcons[i].vnum;
    // The matching bonus item brings its full data to the card; any other item is known by its
    // number alone.
    if (in.bonusItem && in.bonusItem->vnum == vnum) {
      d.tooltipItem = *in.bonusItem;
    } else {
      d.tooltipItem = {};
      d.tooltipItem.vnum = vnum;
    }
    d.tooltipItem.count = std::max<uint32_t>(d.tooltipItem.count, 1);
    d.tooltipAnchor = box;
    d.tooltipLines.clear();
    d.tooltipWidth = 190;
    if (in.tooltip) in.tooltip(d.tooltipItem, d.tooltipLines, d.tooltipWidth);
    d.tooltipShown = true;
    return;
  }
  // Returns before the click sound, so skipping the text is silent.
  if (&box == &b.text) return q.Skip();
  r6m::UiSound(c, "click");
  if (&box == &b.button) {
    r6m::TextInput* input = in.textInput;
    // A pending text request goes first. With the input open the button accepts it, and the
    // callback from OpenQuestInput sends the text; with the input already closed it answers with
    // an empty text and closes the dialog.
    if (input && input->questInput) {
      if (input->view.open) {
        if (in.acceptInput) in.acceptInput();
        return;
      }
      input->questInput = false;
      if (c.network) c.network->QuestInput("");
      q.open = false;
      return;
    }
    // Cell 0 means no item, the same reply the cancel answer gives.
    if (d.itemChoicePending) {
      d.itemChoicePending = false;
      if (c.network) c.network->SelectQuestItem(0);
    } else if ((q.stop == 1 || q.stop == 3) && c.network) {
      c.network->AnswerScript(254);
    }
    q.open = false;
    return;
  }
  if (&box == &b.prev) {
    --d.view.page;
    return;
  }
  if (&box == &b.next) {
    ++d.view.page;
    return;
  }
  for (size_t k = 0; k < b.answerBoxes.size(); ++k) {
    if (&box != &b.answerBoxes[k]) continue;
    // Boxes exist only for the page drawn, so the page's first answer is added: box 2 of a page
    // starting at 8 is answer 10.
    const size_t answer = b.firstAnswer + k;
    if (d.itemChoicePending) {
      d.itemChoicePending = false;
      // Cancel sits one past the last cell and so falls to 0.
      const int32_t cell = answer < d.itemCells.size() ? d.itemCells[answer] : 0;
      if (c.network) c.network->SelectQuestItem(uint32_t(cell));
    } else if (c.network) {
      c.network->AnswerScript(int(std::min<size_t>(answer, 0x7FFFFFFF)));
    }
    q.open = false;
    return;
  }
  // The quest letter notices take their presses on their own press row
  // (PressQuestLetterNotice), so no notice box reaches this one.
}

}  // namespace r6app
