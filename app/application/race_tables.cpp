// The per-race motion tables read after a race model loads, and the effect
// lookup that loads each effect's sound list once.
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "app/application/application.h"
#include "app/files/asset_reader.h"

namespace r6app {

namespace {

// Cuts at each newline and drops it. Blank lines in between are kept, while a newline at the very
// end adds none: "a\n\nb\n" gives "a", "" and "b". A carriage return would stay in the line's last
// field.
std::vector<std::string> Lines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Every piece between tabs, exactly as it stands.
std::vector<std::string> Tabs(const std::string& line) {
  // Empty pieces count, so a column keeps its index: two tabs in a row give an empty field between
  // them, and an empty line gives one empty field.
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t at = line.find('\t', start);
    fields.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return fields;
}

// Reads the leading number and stops at the first character that doesn't belong to it; text
// without a number gives 0.
float Number(const std::string& field) { return std::strtof(field.c_str(), nullptr); }
// A lone "-" in a table stands for no bone and becomes an empty name.
std::string Bone(const std::string& field) { return field == "-" ? std::string() : field; }

}  // namespace

// Whatever the decoding gives is cached under its path, even a sound that tests false, so a path
// that fails is read only once.
r6m::SoundEffects::Sound Application::DecodeSound(const std::string& path) {
  auto it = soundCache.find(path);
  if (it != soundCache.end()) return it->second;
  r6m::SoundEffects::Sound sound = r6m::SoundEffects::Decode(ReadAsset(&platform, path));
  soundCache.emplace(path, sound);
  return sound;
}

const r6m::EffectData* Application::FindEffect(const std::string& name) {
  const r6m::EffectData* effect = effectLibrary.Find(name);
  if (!effect) return nullptr;
  // The entry is made before the list is read, so an effect whose list is missing or empty isn't
  // read again either. The key is the effect's address in the library.
  auto [list, fresh] = effectSounds.try_emplace(effect);
  if (!fresh) return effect;
  for (const std::string& line : Lines(ReadAsset(&platform, name + ".snd"))) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    if (r6m::SoundEffects::Sound sound = DecodeSound(line.substr(tab + 1))) {
      list->second.push_back(std::move(sound));
    }
  }
  return effect;
}

void Application::LoadRaceSounds(int race, const r6m::Model& model) {
  const std::string folder = "races/" + std::to_string(race) + "/";
  // Rows here are split at whitespace, so a clip name can't contain a space. `row` gets the stream
  // just after the name; rows naming a clip the model lacks are skipped.
  auto words = [&](const char* file, auto&& row) {
    for (const std::string& line : Lines(ReadAsset(&platform, folder + file))) {
      std::istringstream in(line);
      std::string clipName;
      if (!(in >> clipName)) continue;
      const int clip = model.FindAnimation(clipName);
      if (clip < 0) continue;
      row(clip, in);
    }
  };
  words("attacks.txt", [&](int clip, std::istringstream& in) {
    AttackTiming t;
    if (!(in >> t.a >> t.b >> t.c)) return;
    // Three numbers are required and the rest are optional: the first one that fails is set to 0
    // and ends the chain. `f` is read only to step past its column, and `g` is stored negated. A
    // row with 1 to 8 gives a=1 to e=5, g=-7 and h=8.
    float f = 0, g = 0;
    if (!(in >> t.d)) t.d = 0;
    else if (!(in >> t.e)) t.e = 0;
    else if (!(in >> f)) f = 0;
    else if (!(in >> g)) g = 0;
    else if (!(in >> t.h)) t.h = 0;
    t.g = -g;
    attackTimings[race][clip] = t;
  });
  words("warps.txt", [&](int clip, std::istringstream& in) {
    float time = 0;
    if (in >> time) warpTimes[race][clip] = time;
  });
  words("hides.txt", [&](int clip, std::istringstream& in) {
    float from = 0, to = 0;
    if (in >> from >> to) hideWindows[race][clip] = {from, to};
  });
  words("hits.txt", [&](int clip, std::istringstream& in) {
    std::string kind;
    SplashSphere h;
    if (!(in >> kind >> h.i1 >> h.i2)) return;
    // A row with too few numbers is dropped whole; nothing is stored until all of `s` is read.
    for (float& s : h.s) {
      if (!(in >> s)) return;
    }
    if (kind == "W") {
      hitShapes[race][clip].sweeps.push_back(h);
    } else if (kind == "S") {
      // The last number is optional: without it `h.flag` keeps its default, with it 0 means false
      // and anything else true.
      int flag = 1;
      if (in >> flag) h.flag = flag != 0;
      hitShapes[race][clip].spheres.push_back(h);
    }
  });
  for (const std::string& line : Lines(ReadAsset(&platform, folder + "sounds.txt"))) {
    // Only the first two tabs cut the line, so clip names may hold spaces and the path is all that
    // follows the second. For "walk", 0.4 and "step.wav", Number gets the text from 0.4 on and
    // stops at the tab.
    const size_t first = line.find('\t');
    const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) continue;
    const int clip = model.FindAnimation(line.substr(0, first));
    if (clip < 0) continue;
    r6m::SoundEffects::Sound sound = DecodeSound(line.substr(second + 1));
    if (!sound) continue;
    motionSounds[race][clip].push_back({Number(line.substr(first + 1)), std::move(sound)});
  }
}

void Application::LoadRaceFlies(int race, const r6m::Model& model) {
  const std::string folder = "races/" + std::to_string(race) + "/";
  auto& events = flyEvents[race];
  // Cleared first, so loading the race again replaces its events instead of doubling them.
  events.clear();
  for (const std::string& line : Lines(ReadAsset(&platform, folder + "flies.txt"))) {
    const std::vector<std::string> f = Tabs(line);
    if (f.size() < 7) continue;
    const int clip = model.FindAnimation(f[0]);
    if (clip < 0) continue;
    // The event keeps the library's pointer, so the fly data must stay in place while the events
    // are used. Fields 3 to 5 are not read.
    if (const r6m::FlyData* fly = flyLibrary.Find(f[6])) {
      events[clip].push_back({Number(f[1]), Bone(f[2]), fly});
    }
  }
}

void Application::LoadRaceEffects(int race, const r6m::Model& model) {
  const std::string folder = "races/" + std::to_string(race) + "/";
  // Rows cut at tabs with at least `least` fields and a clip the model has.
  auto rows = [&](const char* file, size_t least, bool clipped, auto&& row) {
    for (const std::string& line : Lines(ReadAsset(&platform, folder + file))) {
      const std::vector<std::string> f = Tabs(line);
      // The callbacks index `f` without checking, so `least` must exceed the highest index they
      // read: 8 for effects.txt, which reads `f[7]`.
      if (f.size() < least) continue;
      // Unclipped rows get -1 as their clip, and their first field is plain data: a bone in
      // attached.txt.
      const int clip = clipped ? model.FindAnimation(f[0]) : -1;
      if (clipped && clip < 0) continue;
      row(clip, f);
    }
  };
  std::vector<EffectAttachment>& attached = attachedEffects[race];
  attached.clear();
  rows("attached.txt", 5, false, [&](int, const std::vector<std::string>& f) {
    if (const r6m::EffectData* e = FindEffect(f[4])) attached.push_back({Bone(f[0]), e});
  });
  LoadRaceFlies(race, model);
  rows("totarget.txt", 7, true, [&](int clip, const std::vector<std::string>& f) {
    if (const r6m::EffectData* e = FindEffect(f[6])) {
      targetEffects[race][clip].push_back({Number(f[1]), f[2] == "1", Number(f[3]), Number(f[4]), Number(f[5]), e});
    }
  });
  rows("fishing.txt", 3, true, [&](int clip, const std::vector<std::string>& f) {
    if (const r6m::EffectData* e = FindEffect(f[2])) fishingEffects[race][clip].push_back({Number(f[1]), e});
  });
  rows("effects.txt", 8, true, [&](int clip, const std::vector<std::string>& f) {
    if (const r6m::EffectData* e = FindEffect(f[7])) {
      motionEffects[race][clip].push_back(
          {Number(f[1]), Bone(f[2]), f[3] == "1", Number(f[4]), Number(f[5]), Number(f[6]), e});
    }
  });
  const std::vector<uint8_t> smoke = ReadAsset(&platform, folder + "smoke.txt");
  std::istringstream in(std::string(smoke.begin(), smoke.end()));
  // Read as a run of words, not line by line, so the first key that isn't a whole number ends the
  // table.
  int key = 0;
  std::string bone, file;
  while (in >> key >> bone >> file) {
    // Looked up in the library directly, so no sound list is loaded for a smoke effect. A repeated
    // key keeps its last row whose effect is found.
    if (const r6m::EffectData* e = effectLibrary.Find(file)) smokeEffects[race][key] = {bone, e};
  }
}

}  // namespace r6app
