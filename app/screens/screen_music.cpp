/*
 * Passes a screen's track and the music option on to the intro music, and does nothing unless
 * player, memory and settings are all present.
 */
#include "app/screens/screen_music.h"

#include "app/audio/intro_music.h"
#include "app/files/settings.h"
#include "app/hud/window_context.h"

namespace r6m {

void PlayScreenMusic(const r6m::WindowContext& c, const std::string& name) {
  if (!c.music || !c.musicMemory || !c.settings) return;
  PlayIntroMusic(*c.music, *c.musicMemory, c.platform, name, c.settings->options.music);
}

}  // namespace r6m
