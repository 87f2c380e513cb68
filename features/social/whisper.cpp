/*
 * Files private messages by partner and prepares the open conversation for drawing. Received
 * whispers come in through UpdateWhispers and accepted outgoing ones through SendWhisper; both end
 * in AddLine, which keeps texts, item links and translation records in parallel vectors, so one
 * index means the same line in each. UpdateWhispers then refreshes translations and copies the
 * open conversation into the view. Presses return to PressWhisper as box addresses, so it must be
 * given the boxes stored in the window, as WhisperPressList lists them. The typing line is shared
 * with plain chat, and its target decides whom the text is for.
 */
#include "features/social/whisper.h"

#include <algorithm>

#include "app/files/settings.h"
#include "app/hud/typing_line.h"
#include "base/log.h"
#include "base/platform.h"
#include "features/social/chat_links.h"
#include "features/social/command_names.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {
namespace {

constexpr uint32_t kSystemColour = 0xFFE6BA;
// Indexed by the whisper's mode; only modes 1 to 3 reach it, so slot 0 just keeps the index equal
// to the mode.
constexpr const char* kErrors[4] = {"", "CANNOT_WHISPER_NOT_LOGON", "CANNOT_WHISPER_DEST_REFUSE",
                                    "CANNOT_WHISPER_SELF_REFUSE"};

std::u32string Format(const r6m::WindowContext& c, const char* key, const std::u32string& name) {
  if (!c.tables) return r6m::DecodeUtf8(key) + U" " + name;
  return r6m::GameFormat(c.tables->gameStrings, key, {name});
}

bool TypingTo(const r6m::Typing& h, const std::string& partner) {
  return h.typing.open && !partner.empty() && r6m::HasWhisperPartner(h.typing) &&
         h.typing.target == partner;
}

// Appends one line to the three vectors of `partner`, dropping its oldest
// lines past the limit from all three at once.
void AddLine(WhisperWindow& w, const std::string& partner, ChatViewLine line,
             std::vector<std::string> links, WhisperLine record) {
  auto& lines = w.whisperLines[partner];
  auto& linkLists = w.whisperLinks[partner];
  auto& states = w.whisperStates[partner];
  lines.push_back(std::move(line));
  linkLists.push_back(std::move(links));
  states.push_back(std::move(record));
  if (lines.size() > kWhisperLinesKept) {
    // With 1001 lines and a limit of 1000 this drops one from the front. The bounds on the other
    // two keep the erase range valid should a list be shorter.
    const size_t drop = lines.size() - kWhisperLinesKept;
    lines.erase(lines.begin(), lines.begin() + std::ptrdiff_t(drop));
    linkLists.erase(linkLists.begin(),
                    linkLists.begin() + std::ptrdiff_t(std::min(drop, linkLists.size())));
    states.erase(states.begin(), states.begin() + std::ptrdiff_t(std::min(drop, states.size())));
  }
}

std::u32string Formatted(const WhisperInputs& in, const std::string& message) {
  std::u32string m = r6m::DecodeCp1252(message);
  if (in.serverTexts && (!in.serverTexts->strings.empty() || !in.serverTexts->quests.empty())) {
    m = in.serverTexts->QuestTags(in.serverTexts->LcText(m, in.names), in.names);
  }
  return StripTextCodes(MarkItemLinks(m));
}

std::string OwnName(const r6m::WindowContext& c) {
  if (!c.snapshot) return {};
  for (const r6net::Entity& e : c.snapshot->entities) {
    // A vid of 0 never matches, so a mainVid of 0 gives an empty name and not that of some entity.
    if (e.vid == c.snapshot->mainVid && e.vid != 0) return e.name;
  }
  return {};
}

void CloseLineTo(const r6m::Typing& h, const r6m::WindowContext& c, const std::string& partner) {
  if (!partner.empty() && r6m::HasWhisperPartner(h.typing) && h.typing.target == partner) {
    r6m::CloseChat(h.typing, h.chatSending, c.platform, h.desktop);
  }
}

}  // namespace

void OpenWhisper(WhisperWindow& w, const r6m::Typing& h, const r6m::WindowContext& c,
                 const std::string& name) {
  if (name.empty()) return;
  w.whisperPartner = name;
  w.unreadPartners.erase(name);
  w.whisperLetters.erase(std::remove(w.whisperLetters.begin(), w.whisperLetters.end(), name),
                         w.whisperLetters.end());
  r6m::TypingLine& line = h.typing;
  const bool whispering = r6m::HasWhisperPartner(line);
  r6m::LogHidden(false, "whisper: open %s (chat open %d, typing to '%s', typed %zu)", name.c_str(),
                 line.open ? 1 : 0, whispering ? line.target.c_str() : "", line.text.size());
  if (whispering && line.target == name) return;
  // An unsent chat line waits for the next plain chat.
  if (line.target.empty() && line.open && line.text.size() > r6m::ModeMark(line.mode).size()) {
    line.kept = line.text;
  }
  r6m::OpenWhisper(line, h.chatSending, c.platform, h.desktop, name);
}

bool SendWhisper(WhisperWindow& w, const r6m::Typing& h, const r6m::WindowContext& c, double now) {
  r6m::TypingLine& line = h.typing;
  if (line.text.empty() || !r6m::HasWhisperPartner(line)) return false;
  const std::string partner = line.target;
  const std::string wire = r6m::WithItemLinks(h.chatSending, line.text);
  if (!r6m::SendWhisper(h.chatSending, c, partner, line.text, now)) return false;
  AddLine(w, partner, {r6m::DecodeCp1252(OwnName(c) + " : ") + line.text, r6m::kWhite},
          TakeItemLinks(r6m::DecodeCp1252(wire)), WhisperLine{});
  // Reached only after an accepted send. The target stays, so the next text goes to the same
  // partner.
  line.text.clear();
  line.cursor = 0;
  line.shadow.clear();
  return true;
}

void UpdateWhispers(WhisperWindow& w, const r6m::Typing& h, const r6m::WindowContext& c,
                    const WhisperInputs& in, double now) {
  // Kept for PressWhisper, which needs both to swap a translation and gets no WhisperInputs.
  w.translations.base = in.translateBase;
  w.translations.language = in.language;
  const bool service = in.translationService || !in.translateBase.empty();
  const bool automatic = c.settings && c.settings->auto_translate;
  if (in.whispers) {
    for (const r6net::WorldRecords::Whisper& whisper : *in.whispers) {
      const std::string& p = whisper.from;
      const int32_t mode = whisper.type;
      // Only these two modes carry a player's own words: they get the name prefix, count for the
      // background badge and may be translated.
      const bool player = mode == 0 || mode == 5;
      ChatViewLine shown;
      if (player) {
        shown = {r6m::DecodeCp1252(p + " : ") + Formatted(in, whisper.text), r6m::kWhite};
      } else if (mode == 4 || mode == 255) {
        shown = {Formatted(in, whisper.text), kSystemColour};
      } else if (mode >= 1 && mode <= 3) {
        shown = {Format(c, kErrors[mode], r6m::DecodeCp1252(p)), kSystemColour};
      } else {
        shown = {r6m::DecodeUtf8("Whisper Unknown Error(mode=" + std::to_string(mode) + ")"),
                 kSystemColour};
      }
      if (player && c.platform && c.platform->InBackground()) {
        c.platform->SetBadge(++w.backgroundWhispers);
      }
      std::vector<std::string> links = TakeItemLinks(r6m::DecodeCp1252(whisper.text));
      WhisperLine record;
      // State 1 marks a line that can be translated. Lines with item links stay out; a press on
      // one of those opens the item.
      if (player && links.empty()) {
        record.prefix = r6m::DecodeCp1252(p + " : ");
        record.message = Formatted(in, whisper.text);
        record.state = 1;
      }
      // Worked out before the record is moved into AddLine, after which its contents must not be
      // relied on.
      const bool translate = record.state == 1 && automatic;
      AddLine(w, p, std::move(shown), std::move(links), std::move(record));
      if (translate) {
        // The new line is still last after trimming, so its index is the size less one: 999 in a
        // full conversation.
        RequestTranslation(w, in.translateBase, in.language, p, w.whisperStates[p].size() - 1,
                           false);
      }
      // An error notice counts as unread too. Only a partner without a letter gets one at the
      // front and a notice in the chat, so ten whispers from one sender give a single notice while
      // the letter stays.
      if (p != w.whisperPartner) {
        w.unreadPartners.insert(p);
        if (std::find(w.whisperLetters.begin(), w.whisperLetters.end(), p) ==
            w.whisperLetters.end()) {
          w.whisperLetters.insert(w.whisperLetters.begin(), p);
          r6m::PushChat(c,
                        {now, r6m::ChatText{0, Format(c, "RECEIVE_MESSAGE", r6m::DecodeCp1252(p)),
                                            kSystemColour, 0}},
                        -1, {});
        }
      }
    }
  }
  // Runs before the copy below, so changes it makes to the conversation show in the same frame.
  UpdateTranslations(w, c, now);
  WhisperView& v = w.view;
  v.open = !w.whisperPartner.empty();
  // The other view fields keep their old values here, so readers must test open first, as
  // DrawWhisper does.
  if (!v.open) return;
  v.partner = r6m::DecodeCp1252(w.whisperPartner);
  v.lines = w.whisperLines[w.whisperPartner];
  const auto& states = w.whisperStates[w.whisperPartner];
  const auto& links = w.whisperLinks[w.whisperPartner];
  // Sized to the lines and cleared first, so a shorter state or link list leaves the remaining
  // lines unmarked.
  v.lineTranslatable.assign(v.lines.size(), false);
  v.lineHasLinks.assign(v.lines.size(), false);
  for (size_t i = 0; i < v.lines.size() && i < states.size(); ++i) {
    v.lineTranslatable[i] = states[i].state != 0 && service;
  }
  for (size_t i = 0; i < v.lines.size() && i < links.size(); ++i) {
    v.lineHasLinks[i] = !links[i].empty();
  }
  v.translateState =
      !service ? -1 : (automatic ? 1 : 0);
  v.typing = TypingTo(h, w.whisperPartner);
  if (v.typing) {
    ApplyCursorRule(h.typing);
    v.input = h.typing.text;
    v.cursor = size_t(h.typing.cursor);
  } else {
    v.input.clear();
    v.cursor = 0;
  }
  v.cursorShown = true;
  v.keyboardLimit = v.typing ? in.keyboardTop : 0;
}

void PressWhisper(WhisperWindow& w, ChatItemPopup& popup, const r6m::Typing& h,
                  const r6m::WindowContext& c, const r6m::Box& box) {
  WhisperButtons& b = w.buttons;
  const std::string partner = w.whisperPartner;
  if (&box == &b.resizeGrip) return;
  if (&box == &b.enlarge) {
    r6m::UiSound(c, "click");
    // A size of 0, 0 means the default, so it becomes 560 by 400, and 560 goes back to 0, 0. The
    // bound is the kit look's default width of 340 plus one.
    const bool large = w.view.windowSize[0] > 341;
    w.view.windowSize = large ? std::array<float, 2>{0, 0}
                              : std::array<float, 2>{kWhisperLargeWidth, kWhisperLargeHeight};
    return;
  }
  if (&box == &b.window || &box == &b.titleBar) {
    if (TypingTo(h, partner)) HideChatKeyboard(h, c);
    return;
  }
  r6m::UiSound(c, "click");
  for (const WhisperLineBox& row : b.lineBoxes) {
    if (&box != &row.box) continue;
    const auto& links = w.whisperLinks[partner];
    const size_t l = size_t(std::max(row.line, 0));
    r6net::InventoryItem item;
    // Only the first link of a line can open the popup. A line with none, or whose first link does
    // not parse, swaps its translation instead.
    if (l >= links.size() || links[l].empty() || !ParseItemLink(links[l][0], item)) {
      SwapTranslation(w, w.translations.base, w.translations.language, partner, l);
      return;
    }
    popup.shown = true;
    popup.item = item;
    popup.cell = -1;
    popup.anchor = row.box;
    return HideChatKeyboard(h, c);
  }
  if (&box == &b.translate) {
    if (c.settings) {
      c.settings->auto_translate = !c.settings->auto_translate;
      if (c.settingsPath && !c.settingsPath->empty()) SaveSettings(*c.settingsPath, *c.settings);
    }
  } else if (&box == &b.addFriend) {
    if (c.network && !partner.empty()) c.network->AddFriend(partner);
  } else if (&box == &b.block) {
    // The name becomes part of a command text, so one that SafeCommandName turns down goes no
    // further than the log.
    if (!SafeCommandName(partner)) {
      r6m::LogHidden(false, "whisper: block refused for a name with a blank or control byte");
    } else if (c.network) {
      c.network->Chat("/ignore " + partner, 0);
    } else {
      r6m::SendCommand(c, "/ignore " + partner);
    }
  } else if (&box == &b.input) {
    if (TypingTo(h, partner)) {
      PlaceTypedCursor(h.typing, c, b.inputFirst, b.caretX);
      r6m::SoftKeyboard(h.typing, c.platform, h.desktop, true);
    } else if (!partner.empty()) {
      h.typing.target = partner;
      r6m::OpenChat(h.typing, h.chatSending, c.platform, h.desktop);
    }
  } else if (&box == &b.send) {
    SendWhisper(w, h, c, c.now);
  } else if (&box == &b.minimize) {
    if (partner.empty()) return;
    // Removing before inserting moves the partner to the front without a second letter. The
    // conversation itself is kept, unlike on close.
    w.whisperLetters.erase(std::remove(w.whisperLetters.begin(), w.whisperLetters.end(), partner),
                           w.whisperLetters.end());
    w.whisperLetters.insert(w.whisperLetters.begin(), partner);
    CloseLineTo(h, c, partner);
    w.whisperPartner.clear();
    w.view.open = false;
  } else if (&box == &b.close) {
    w.whisperLines.erase(partner);
    w.whisperLinks.erase(partner);
    w.whisperStates.erase(partner);
    w.unreadPartners.erase(partner);
    CloseLineTo(h, c, partner);
    w.whisperPartner.clear();
    w.view.open = false;
  } else {
    for (size_t i = 0; i < w.letterBoxes.size() && i < w.whisperLetters.size(); ++i) {
      if (&box != &w.letterBoxes[i]) continue;
      // A copy is needed: OpenWhisper erases this name from whisperLetters, and a reference into
      // that vector would change under it.
      const std::string name = w.whisperLetters[i];
      return OpenWhisper(w, h, c, name);
    }
  }
}

std::vector<const r6m::Box*> WhisperPressList(const WhisperWindow& w) {
  const WhisperButtons& b = w.buttons;
  // The window's box comes after the buttons and lines inside it, so a search that takes the first
  // hit finds the smaller box. The pointers refer into w, and the next drawing rebuilds the line
  // and letter boxes, so the list must not outlive it.
  std::vector<const r6m::Box*> boxes = {&b.resizeGrip, &b.enlarge, &b.minimize,  &b.close,
                                        &b.addFriend,  &b.block,   &b.translate, &b.send,
                                        &b.input,      &b.titleBar};
  for (const WhisperLineBox& row : b.lineBoxes) boxes.push_back(&row.box);
  boxes.push_back(&b.window);
  for (const r6m::Box& letter : w.letterBoxes) boxes.push_back(&letter);
  return boxes;
}

}  // namespace r6app
