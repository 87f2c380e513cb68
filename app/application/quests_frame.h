#pragma once
// The quests folder's steps the frame and the graphics call by name, on the
// application alone, so that their units include no quest window.

namespace r6app {

class Application;

// After the server's command lines: the frame's quest scripts and the dialog.
void UpdateQuestsOf(Application& a, float dt);
// Graphics stop: the quest dialog's pictures go with the textures.
void ForgetQuestPicturesOf(Application& a);

}  // namespace r6app
