#pragma once
// The application's hold on the music stream and the effect mixer while the
// audio engine (r6m::MusicPlayer, r6m::SoundEffects) is being built: the
// calls the frame loop and the teardown make, with no stream behind them.
namespace r6app {

struct AudioStandIn {
  void Pause() { paused = true; }
  void Resume() { paused = false; }
  void Stop() { stopped = true; }
  bool paused = false;
  bool stopped = false;
};

}  // namespace r6app
