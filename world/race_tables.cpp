// The per-race motion tables read after a race model loads, and the effect
// lookup that loads each effect's sound list once.
#include "world/race_tables.h"

#include <cstdlib>
#include <sstream>

namespace r6m {

namespace {

// Every piece between tabs, exactly as it stands.
std::vector<std::string> Tabs(const std::string& line) {
  // Adjacent tabs give an empty piece, so "a", two tabs and "b" yield "a", "" and "b", and the
  // columns keep their places. Even an empty line yields one piece.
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

// strtof stops at the first character that cannot belong to the number, and gives 0 when the text
// does not start with one.
float Number(const std::string& field) { return std::strtof(field.c_str(), nullptr); }
std::string Bone(const std::string& field) { return field == "-" ? std::string() : field; }

}  // namespace

SoundSamples DecodeSound(RaceAssets& assets, const std::string& path) {
  auto it = assets.soundCache.find(path);
  if (it != assets.soundCache.end()) return it->second;
  const std::vector<uint8_t> bytes = assets.load(path);
  SoundSamples sound = assets.decodeSound ? assets.decodeSound(bytes) : nullptr;
  // A null result is kept too, so a file that does not decode is not read again. The decoder has
  // to be set before the first call, or the null stays for that path.
  assets.soundCache.emplace(path, sound);
  return sound;
}

const EffectData* FindEffect(RaceAssets& assets, const std::string& name) {
  const EffectData* effect = assets.effectLibrary.Find(name);
  if (!effect) return nullptr;
  // No structured binding: clang 14 cannot capture one in the lambda below.
  const auto inserted = assets.effectSounds.try_emplace(effect);
  // The empty list is entered before the file is read, so an effect without a sound file is not
  // looked up again either. The key is the effect's address, which is why ForgetEffects empties
  // this map along with the library.
  if (!inserted.second) return effect;
  const auto list = inserted.first;
  ForEachLineOf(assets, name + ".snd", [&](const std::string& line) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) return;
    if (SoundSamples sound = DecodeSound(assets, line.substr(tab + 1))) {
      list->second.push_back(std::move(sound));
    }
  });
  return effect;
}

void LoadRaceSounds(RaceAssets& assets, int race, const Model& model) {
  const std::string folder = "races/" + std::to_string(race) + "/";
  // A race loaded again (after graphics stop) reads its tables afresh; rows
  // the lists kept from the last load would play and strike twice.
  assets.attackTimings.erase(race);
  assets.warpTimes.erase(race);
  assets.hideWindows.erase(race);
  assets.hitShapes.erase(race);
  assets.motionSounds.erase(race);
  // Rows are cut at white space, clip name first. A name the model lacks drops the row, so the
  // tables hold clip indexes that are valid for this very model.
  auto words = [&](const char* file, auto&& row) {
    ForEachLineOf(assets, folder + file, [&](const std::string& line) {
      std::istringstream in(line);
      std::string clipName;
      if (!(in >> clipName)) return;
      const int clip = model.FindAnimation(clipName);
      if (clip < 0) return;
      row(clip, in);
    });
  };
  words("attacks.txt", [&](int clip, std::istringstream& in) {
    AttackTiming t;
    if (!(in >> t.a >> t.b >> t.c)) return;
    float f = 0, g = 0;
    // The numbers from d on may be left out from the right: the first that fails ends the chain
    // and the rest stay 0. A row with 3 and 1.5 after its first three numbers sets d to 3 and e to
    // 1.5. f is read just to reach g.
    if (!(in >> t.d)) t.d = 0;
    else if (!(in >> t.e)) t.e = 0;
    else if (!(in >> f)) f = 0;
    else if (!(in >> g)) g = 0;
    else if (!(in >> t.h)) t.h = 0;
    t.g = -g;
    // A second row for the same clip replaces the first, while the hit and sound rows below add
    // up.
    assets.attackTimings[race][clip] = t;
  });
  words("warps.txt", [&](int clip, std::istringstream& in) {
    float time = 0;
    if (in >> time) assets.warpTimes[race][clip] = time;
  });
  words("hides.txt", [&](int clip, std::istringstream& in) {
    float from = 0, to = 0;
    if (in >> from >> to) assets.hideWindows[race][clip] = {from, to};
  });
  words("hits.txt", [&](int clip, std::istringstream& in) {
    std::string kind;
    SplashSphere h;
    if (!(in >> kind >> h.i1 >> h.i2)) return;
    // A row with fewer than six numbers here is dropped whole, before hitShapes is touched.
    for (float& s : h.s) {
      if (!(in >> s)) return;
    }
    if (kind == "W") {
      // The push copies the WeaponSweep part of h; the flag belongs to the spheres alone.
      assets.hitShapes[race][clip].sweeps.push_back(h);
    } else if (kind == "S") {
      int flag = 1;
      if (in >> flag) h.flag = flag != 0;
      assets.hitShapes[race][clip].spheres.push_back(h);
    }
  });
  ForEachLineOf(assets, folder + "sounds.txt", [&](const std::string& line) {
    const size_t first = line.find('\t');
    const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) return;
    const int clip = model.FindAnimation(line.substr(0, first));
    if (clip < 0) return;
    SoundSamples sound = DecodeSound(assets, line.substr(second + 1));
    if (!sound) return;
    // The text passed on runs from the first tab to the end of the line; Number stops at the
    // second tab, so the path behind it is ignored.
    assets.motionSounds[race][clip].push_back({Number(line.substr(first + 1)), std::move(sound)});
  });
}

void LoadRaceFlies(RaceAssets& assets, int race, const Model& model) {
  const std::string folder = "races/" + std::to_string(race) + "/";
  auto& events = assets.flyEvents[race];
  // LoadGameAssets has the events of a loaded race read again, and rows left from the last time
  // would then stand in the list twice.
  events.clear();
  ForEachLineOf(assets, folder + "flies.txt", [&](const std::string& line) {
    const std::vector<std::string> f = Tabs(line);
    if (f.size() < 7) return;
    const int clip = model.FindAnimation(f[0]);
    if (clip < 0) return;
    if (const FlyData* fly = assets.flyLibrary.Find(f[6])) {
      events[clip].push_back({Number(f[1]), Bone(f[2]), fly});
    }
  });
}

// The target, fishing and motion rows are appended without a clear, so ForgetEffects must run
// between two loads of the same race. ReleaseWorldGpu sees to that by dropping models and effects
// together.
void LoadRaceEffects(RaceAssets& assets, int race, const Model& model) {
  const std::string folder = "races/" + std::to_string(race) + "/";
  // Rows cut at tabs with at least `least` fields and a clip the model has.
  auto rows = [&](const char* file, size_t least, bool clipped, auto&& row) {
    ForEachLineOf(assets, folder + file, [&](const std::string& line) {
      const std::vector<std::string> f = Tabs(line);
      if (f.size() < least) return;
      const int clip = clipped ? model.FindAnimation(f[0]) : -1;
      if (clipped && clip < 0) return;
      row(clip, f);
    });
  };
  std::vector<EffectAttachment>& attached = assets.attachedEffects[race];
  attached.clear();
  rows("attached.txt", 5, false, [&](int, const std::vector<std::string>& f) {
    if (const EffectData* e = FindEffect(assets, f[4])) attached.push_back({Bone(f[0]), e});
  });
  LoadRaceFlies(assets, race, model);
  rows("totarget.txt", 7, true, [&](int clip, const std::vector<std::string>& f) {
    if (const EffectData* e = FindEffect(assets, f[6])) {
      assets.targetEffects[race][clip].push_back(
          {Number(f[1]), f[2] == "1", Number(f[3]), Number(f[4]), Number(f[5]), e});
    }
  });
  rows("fishing.txt", 3, true, [&](int clip, const std::vector<std::string>& f) {
    if (const EffectData* e = FindEffect(assets, f[2])) {
      assets.fishingEffects[race][clip].push_back({Number(f[1]), e});
    }
  });
  rows("effects.txt", 8, true, [&](int clip, const std::vector<std::string>& f) {
    if (const EffectData* e = FindEffect(assets, f[7])) {
      assets.motionEffects[race][clip].push_back(
          {Number(f[1]), Bone(f[2]), f[3] == "1", Number(f[4]), Number(f[5]), Number(f[6]), e});
    }
  });
  const std::vector<uint8_t> smoke = assets.load(folder + "smoke.txt");
  std::istringstream in(std::string(smoke.begin(), smoke.end()));
  int key = 0;
  std::string bone, file;
  // Reading ends at the first key that is not a number. The effect is taken straight from the
  // library, so this lookup loads no sound list for it, unlike FindEffect.
  while (in >> key >> bone >> file) {
    if (const EffectData* e = assets.effectLibrary.Find(file))
      assets.smokeEffects[race][key] = {bone, e};
  }
}

}  // namespace r6m
