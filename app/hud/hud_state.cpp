/*
 * Prepares the HUD's shared record and resets it between stays in the world: MakeQuestionBox
 * supplies the holder with its own deleter, Typing picks its parts out of the record, and
 * EndHudStay closes the chat, menu and dialogs before ReadKeyMove takes the movement keys afresh.
 */
#include "app/hud/hud_state.h"

#include "app/hud/question_box.h"
#include "app/hud/typing_line.h"

namespace r6m {

QuestionBoxHolder MakeQuestionBox() {
  return QuestionBoxHolder(new QuestionBox(), [](QuestionBox* q) { delete q; });
}

// The desktop setting is passed by value, so a Typing built earlier does not follow a later change
// of it.
Typing::Typing(HudState& h)
    : Typing(h.typing, h.chatSending, h.typedLines, h.textInput, h.touchControls.desktop) {}

Typing::Typing(TypingLine& typing, ChatSending& chatSending,
               const std::vector<std::u32string>& typedLines, TextInput& textInput, bool desktop)
    : typing(typing),
      chatSending(chatSending),
      typedLines(typedLines),
      textInput(textInput),
      desktop(desktop) {}

void ReadKeyMove(HudState& h) {
  ReadMoveKeys(h.desktopKeys);
  h.touchControls.keyMove = {h.desktopKeys.moveX, h.desktopKeys.moveY};
  // Clicks on the ground of the last stay belong to no picking of the next.
  h.touchControls.rightClicks.clear();
}

void EndHudStay(HudState& h, r6m::Platform* platform) {
  CloseChat(h.typing, h.chatSending, platform, h.touchControls.desktop);
  CloseGameMenu(h.gameMenu);
  DropQuestion(h.question);
  DropInput(h);
  ReadKeyMove(h);
}

}  // namespace r6m
