// One recorded frame of what answers the pointer in the world, on the terrain
// oracle's walls map with the recording renderer: 300 characters with pick
// bodies in view, 200 ground items, five presses (a tap, a right click, a
// world press begun, held and let go) and the desktop hover; the clip events
// and auras of 100 of the characters; 32 shots with ribbon trails and 60
// bursts. CPU per frame by function, in milliseconds:
//   pick_ms        PickTargets (six pickings: the hover and the presses)
//   glm_ms         GLM's project of the points those six pickings project
//   items_ms       DrawGroundItems
//   motion_ms      PlayMotionEvents with the bursts it hands over
//   auras_ms       UpdateAuras
//   shots_ms       UpdateProjectiles' shots with DrawFlyTrail (bursts set aside)
//   bursts_ms      the same step over the bursts alone
//   together_ms    the six above, without the baseline
//   flush_ms       the effect batches into the recording, and the frame
// The shots are relaunched and the bursts cut back to 60 between frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/files/settings.h"
#include "app/world/later_steps.h"
#include "app/world/pick_at.h"
#include "app/world/pick_targets.h"
#include "bench/world/walls_rig.h"
#include "bench/smoke.h"
#include "net/world_records.h"
#include "net/world_trade_records.h"
#include "world/auras.h"
#include "world/motion_events.h"
#include "world/race_tables.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kWidth = 1280, kHeight = 720;
constexpr int kCharacters = 300, kActors = 100, kItems = 200, kShots = 32, kBursts = 60;
constexpr int kRaces = 4;

// Ten particles at a time, each living half a second.
const char* kGlow =
    "Group Particle\n{\nGroup EmitterProperty\n{\nMaxEmissionCount 10\nCycleLength 1\n"
    "CycleLoopEnable 1\nList TimeEventEmissionCountPerSecond\n{\n0 20\n}\n"
    "List TimeEventLifeTime\n{\n0 0.5\n}\nList TimeEventSizeX\n{\n0 20\n}\n"
    "List TimeEventSizeY\n{\n0 20\n}\n}\nGroup ParticleProperty\n{\n"
    "List TextureFiles\n{\n#white\n}\n}\n}\n";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Actor {
  r6m::Actor state;
  float dx = 0, floor = 0, dz = 0;
};

struct Scene {
  r6bench::WallsRig rig{300, 300};
  std::map<std::string, std::string> files;
  r6m::RaceAssets assets;
  r6app::Settings settings;
  glm::mat4 vp{1};
  r6m::Model model;
  std::vector<Actor> actors;
  const r6m::EffectData* glow = nullptr;
  r6m::SoundSamples sound = std::make_shared<r6m::SoundSamples::element_type>();
  std::mt19937 random{37};
  // The screen points the presses and the hover aim at.
  glm::vec2 tapAt, rightAt, groundAt, hoverAt;
  size_t sounds = 0;
  double now = 100;

  bool Open() {
    if (!rig.ready) return false;
    r6app::WorldFrame& w = rig.w;
    w.playerX = rig.wallX - 300;
    w.playerY = rig.wallY;
    rig.snapshot.entities[0].position = {w.playerX, w.playerY, 0};
    rig.snapshot.entities[0].empire = 1;
    // The eye east of the player and above it, looking west, away from the wall.
    const glm::mat4 view =
        glm::lookAt(glm::vec3(1200, 800, 0), glm::vec3(-600, 100, 0), glm::vec3(0, 1, 0));
    vp = glm::perspective(glm::radians(60.0f), kWidth / kHeight, 10.0f, 50000.0f) * view;
    const glm::vec3 forward = glm::normalize(glm::vec3(-1800, -700, 0));
    const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)));
    const glm::vec3 up = glm::cross(right, forward);
    for (int i = 0; i < 3; ++i) {
      assets.effectCamera.forward[i] = forward[i];
      assets.effectCamera.right[i] = right[i];
      assets.effectCamera.up[i] = up[i];
    }
    Assets();
    Characters();
    Items();
    Actors();
    for (int i = 0; i < kBursts; ++i) {
      auto b = std::make_unique<r6app::Burst>();
      b->instance.Start(glow);
      b->followVid = uint32_t(2 + i % kActors);
      w.flights.bursts.push_back(std::move(b));
    }
    rig.g.assets = &assets;
    rig.g.width = uint32_t(kWidth);
    rig.g.height = uint32_t(kHeight);
    rig.c.settings = &settings;
    rig.c.windowWidth = kWidth;
    rig.c.windowHeight = kHeight;
    rig.c.dt = 1.0f / 60;
    rig.touch.desktop = true;
    settings.options.drop_level = 1;  // labels, no markers
    settings.options.always_show_name = true;
    return glow != nullptr;
  }
  ~Scene() { assets.effectRenderer.Destroy(); }

  void Assets() {
    files["fx/glow.txt"] = kGlow;
    files["fx/arrow.msf"] =
        "InitialVelocity 50\nRange 100000\nBombRange 1\nAttachFile \"fx/glow.txt\"\n"
        "TailFlag 1\nTailColor 4294901760\nTailLength 0.5\nTailSize 2\nTailShapeRect 0\n";
    assets.load = [this](const std::string& path) {
      auto it = files.find(path);
      return it == files.end() ? std::vector<uint8_t>()
                               : std::vector<uint8_t>(it->second.begin(), it->second.end());
    };
    assets.effectLibrary.reader = assets.load;
    assets.flyLibrary.reader = assets.load;
    assets.effectRenderer.Begin(assets.load);
    assets.flyNames[5] = "fx/arrow.msf";
    assets.playSound = [this](const r6m::SoundSamples&, float) { ++sounds; };
    assets.frameStep = 1.0f / 60;
    glow = r6m::FindEffect(assets, "fx/glow.txt");
    const r6m::EffectAttachment row{"", glow};
    assets.affectEffects[3] = row;
    assets.weaponEffects[1] = row;
    assets.weaponEffects[2] = row;
    assets.empireEffects[1] = row;
    assets.empireEffects[2] = row;
    assets.auraEffects[49005] = row;
    // A two-second waiting clip: a sound, two effects (one left where it
    // began), a burst at the target and a flight toward it.
    r6m::Model::Animation clip;
    clip.name = "WAIT";
    clip.duration = 2;
    model.animations.push_back(clip);
    const r6m::FlyData* fly = assets.flyLibrary.Find("fx/arrow.msf");
    for (int race = 1; race <= kRaces; ++race) {
      assets.motionSounds[race][0].push_back({0.5f, sound});
      r6m::MotionEffectEvent a, b;
      a.time = 0.1f;
      a.effect = glow;
      a.follow = true;
      b = a;
      b.time = 1.0f;
      b.follow = false;
      b.y = 80;
      assets.motionEffects[race][0] = {a, b};
      r6m::TargetEffectEvent hit;
      hit.time = 0.6f;
      hit.effect = glow;
      hit.follow = true;
      hit.z = 100;
      assets.targetEffects[race][0] = {hit};
      assets.flyEvents[race][0] = {{0.7f, "", fly}};
    }
  }

  // 300 characters west of the player, spread over the view, with their pick
  // bodies as the entity pass leaves them; every tenth is a player.
  void Characters() {
    r6app::WorldFrame& w = rig.w;
    std::vector<r6net::Entity>& list = rig.snapshot.entities;
    list.resize(1);
    std::uniform_real_distribution<float> ahead(300, 3500), across(-0.5f, 0.5f);
    for (int i = 0; i < kCharacters; ++i) {
      r6net::Entity e;
      e.vid = uint32_t(2 + i);
      e.race = uint16_t(1 + i % kRaces);
      e.type = uint8_t(i % 10 == 0 ? 6 : i % 10 == 5 ? 1 : 0);
      e.empire = uint8_t(1 + i % 2);
      e.affectFlags = (i % 3 == 0 ? 1u << 3 : 0) | (i % 4 == 0 ? 1u << 15 : 0);
      e.name = "Figura" + std::to_string(i);
      const float dx = -ahead(random);
      const float dz = across(random) * -dx;
      e.position = {w.playerX + dx, w.playerY + dz, 0};
      list.push_back(e);
      const float floor = r6app::FloorAt(w, e.position[0], e.position[1]);
      w.entities.pickBodies[e.vid] = {dx, dz, floor, 180, 40};
    }
    w.entities.pickBodies[1] = {0, 0, r6app::FloorAt(w, w.playerX, w.playerY), 180, 40};
    auto screen = [&](const r6net::Entity& e) {
      const glm::vec3 p = glm::project(
          glm::vec3(e.position[0] - w.playerX, 100, e.position[1] - w.playerY), glm::mat4(1),
          vp, glm::vec4(0, 0, kWidth, kHeight));
      return glm::vec2(p.x, kHeight - p.y);
    };
    tapAt = screen(list[1 + 7]);
    rightAt = screen(list[1 + 21]);
    hoverAt = screen(list[1 + 42]);
    groundAt = {kWidth * 0.2f, kHeight * 0.9f};
  }

  // 200 items among them, within the items' reach; half owned.
  void Items() {
    r6app::WorldFrame& w = rig.w;
    std::uniform_real_distribution<float> ahead(200, 2800), across(-0.5f, 0.5f);
    for (int i = 0; i < kItems; ++i) {
      r6net::GroundItem item;
      item.vid = uint32_t(1000 + i);
      item.vnum = 19;
      const float dx = -ahead(random);
      item.x = w.playerX + dx;
      item.y = w.playerY + across(random) * -dx;
      item.count = 1 + i % 3;
      item.ownerKnown = i % 2 == 0;
      item.ownerName = i % 4 == 0 ? "Figura0" : "Stranger";
      item.ownerUntil = 2'000'000'000;
      rig.snapshot.groundItems.push_back(item);
    }
  }

  // The first 100 characters play the clip, each from its own moment.
  void Actors() {
    const std::vector<r6net::Entity>& list = rig.snapshot.entities;
    actors.resize(kActors);
    for (int i = 0; i < kActors; ++i) {
      const r6net::Entity& e = list[size_t(1 + i)];
      Actor& a = actors[size_t(i)];
      a.state.clip = 0;
      a.state.clipStart = now - 0.02 * i;
      a.state.loop = true;
      a.dx = e.position[0] - rig.w.playerX;
      a.dz = e.position[1] - rig.w.playerY;
      a.floor = r6app::FloorAt(rig.w, e.position[0], e.position[1]);
    }
  }

  void Refill() {
    r6app::WorldFrame& w = rig.w;
    for (uint32_t i = 0; w.flights.projectiles.size() < size_t(kShots); ++i) {
      r6net::ServerFly fly;
      fly.type = 5;
      fly.startVid = 2 + (i + uint32_t(now * 60)) % kActors;
      fly.endVid = 2 + (i + 7 + uint32_t(now * 60)) % kActors;
      r6app::LaunchServerFly(w, rig.g, rig.c, fly);
    }
    if (w.flights.bursts.size() > size_t(kBursts)) w.flights.bursts.resize(kBursts);
  }

  void Presses() {
    rig.touch.taps.push_back({tapAt.x, tapAt.y});
    rig.touch.rightClicks.push_back({rightAt.x, rightAt.y});
    std::vector<r6app::SmartTap>& presses = rig.w.picking.worldPresses;
    presses.push_back({groundAt.x, groundAt.y, false, true});
    presses.push_back({groundAt.x + 8, groundAt.y - 4, false, false});
    presses.push_back({groundAt.x + 16, groundAt.y - 8, true, false});
    rig.w.picking.windows.pointerX = hoverAt.x;
    rig.w.picking.windows.pointerY = hoverAt.y;
  }

  // The points the six pickings project: each item's, each body's ends and middle.
  std::vector<glm::vec3> Points() const {
    std::vector<glm::vec3> points;
    const r6app::WorldFrame& w = rig.w;
    for (const r6net::GroundItem& item : rig.snapshot.groundItems) {
      points.emplace_back(item.x - w.playerX, r6app::FloorAt(w, item.x, item.y) + 20,
                          item.y - w.playerY);
    }
    for (const auto& [vid, b] : w.entities.pickBodies) {
      if (vid == rig.snapshot.mainVid) continue;
      points.emplace_back(b.x, b.base, b.z);
      points.emplace_back(b.x, b.base + b.height, b.z);
      points.emplace_back(b.x, b.base + b.height / 2, b.z);
    }
    return points;
  }

  void Motion() {
    r6app::WorldFrame& w = rig.w;
    const std::vector<r6net::Entity>& list = rig.snapshot.entities;
    for (size_t i = 0; i < actors.size(); ++i) {
      Actor& a = actors[i];
      const float base[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, a.dx, a.floor, a.dz, 1};
      r6m::MotionScene scene;
      scene.origin[0] = w.playerX;
      scene.origin[1] = w.playerY;
      // Every fifth aims at the player.
      if (i % 5 == 0) {
        scene.hasTarget = true;
        scene.targetVid = rig.snapshot.mainVid;
        scene.target[0] = w.playerX;
        scene.target[1] = w.playerY;
        scene.targetFloor = r6app::FloorAt(w, w.playerX, w.playerY);
      }
      scene.bursts = w.flights.bursts.size();
      scene.projectiles = w.flights.projectiles.size();
      r6m::PlayMotionEvents(assets, list[1 + i].race, model, a.state,
                            float(now - a.state.clipStart), std::hypot(a.dx, a.dz), base, base,
                            scene);
      r6app::TakeMotionShots(w, rig.g, scene, list[1 + i].vid);
    }
  }

  void Auras() {
    r6app::WorldFrame& w = rig.w;
    const std::vector<r6net::Entity>& list = rig.snapshot.entities;
    for (size_t i = 0; i < actors.size(); ++i) {
      Actor& a = actors[i];
      const r6net::Entity& e = list[1 + i];
      const float base[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, a.dx, a.floor, a.dz, 1};
      r6m::AuraScene scene;
      scene.origin[0] = w.playerX;
      scene.origin[1] = w.playerY;
      scene.targetVid = w.targetVid;
      scene.targetGlow = glow;
      scene.ownEmpire = 1;
      scene.auraItem = e.type == 6 && i % 20 == 0 ? 49005 : 0;
      scene.stance = i % 8 == 0 ? "TWOHAND_SWORD" : "";
      r6m::UpdateAuras(assets, e, model, a.state, base, base, 180, scene);
    }
  }

  void Shots() {
    r6app::WorldFrame& w = rig.w;
    std::vector<std::unique_ptr<r6app::Burst>> bursts;
    bursts.swap(w.flights.bursts);
    r6app::UpdateProjectiles(w, rig.g, rig.c);
    for (auto& b : w.flights.bursts) bursts.push_back(std::move(b));  // where shots hit
    bursts.swap(w.flights.bursts);
  }

  void Bursts() {
    r6app::WorldFrame& w = rig.w;
    std::vector<std::unique_ptr<r6app::Projectile>> shots;
    shots.swap(w.flights.projectiles);
    r6app::UpdateProjectiles(w, rig.g, rig.c);
    shots.swap(w.flights.projectiles);
  }
};

enum Part {
  kPickPart, kGlmPart, kItemsPart, kMotionPart, kAurasPart, kShotsPart, kBurstsPart, kFlushPart,
  kParts
};
const char* const kNames[kParts] = {"pick_ms",  "glm_ms",    "items_ms",  "motion_ms",
                                    "auras_ms", "shots_ms",  "bursts_ms", "flush_ms"};

void BM_PointerFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Open()) {
    state.SkipWithError("the walls map or the effect did not load");
    return;
  }
  r6app::WorldFrame& w = scene.rig.w;
  double spent[kParts] = {};
  size_t labels = 0, hovers = 0, targeted = 0, walks = 0, effects = 0, quads = 0;
  auto frame = [&](bool count) {
    scene.now += 1.0 / 60;
    scene.rig.c.now = scene.now;
    ++scene.assets.frameCount;
    scene.Refill();
    scene.Presses();
    const std::vector<glm::vec3> points = scene.Points();
    const float* vp = glm::value_ptr(scene.vp);
    Clock::time_point t[kParts + 1];
    t[0] = Clock::now();
    r6app::PickTargets(w, scene.rig.g, scene.rig.c, vp);
    t[1] = Clock::now();
    // The baseline: the same points through GLM, once per picking.
    float sum = 0;
    const glm::vec4 viewport(0, 0, kWidth, kHeight);
    for (int k = 0; k < 6; ++k) {
      for (const glm::vec3& p : points) sum += glm::project(p, glm::mat4(1), scene.vp, viewport).x;
    }
    benchmark::DoNotOptimize(sum);
    t[2] = Clock::now();
    r6app::DrawGroundItems(w, scene.rig.g, scene.rig.c);
    t[3] = Clock::now();
    scene.Motion();
    t[4] = Clock::now();
    scene.Auras();
    t[5] = Clock::now();
    scene.Shots();
    t[6] = Clock::now();
    scene.Bursts();
    t[7] = Clock::now();
    size_t running = 0;
    for (const Actor& a : scene.actors)
      running += a.state.motionEffects.size() + a.state.keyedEffects.size();
    scene.assets.effectRenderer.Flush(scene.rig.g.views.scene, r6gfx::ProgramHandle{},
                                      r6gfx::UniformHandle{}, r6gfx::UniformHandle{});
    const int32_t flushed = scene.assets.effectRenderer.quads;
    r6gfx::frame();
    t[8] = Clock::now();
    if (!count) return;
    for (int k = 0; k < kParts; ++k) spent[k] += Ms(t[k + 1] - t[k]);
    labels += w.groundItems.labels.size();
    hovers += w.picking.hoverVid != 0 ? 1 : 0;
    targeted += w.targetVid != 0 ? 1 : 0;
    walks += w.picking.walkActive ? 1 : 0;
    effects += running;
    quads += size_t(flushed);
  };
  for (int i = 0; i < r6bench::Sized(240, 2); ++i) frame(false);  // effects reach their steady count
  size_t frames = 0;
  for (auto _ : state) {
    frame(true);
    ++frames;
  }
  const double n = double(std::max<size_t>(frames, 1));
  double together = 0;
  for (int k = 0; k < kParts; ++k) {
    state.counters[kNames[k]] = spent[k] / n;
    if (k != kGlmPart && k != kFlushPart) together += spent[k] / n;
  }
  state.counters["together_ms"] = together;
  state.counters["labels"] = double(labels) / n;
  state.counters["hovered"] = double(hovers) / n;
  state.counters["targeted"] = double(targeted) / n;
  state.counters["walking"] = double(walks) / n;
  state.counters["actor_effects"] = double(effects) / n;
  state.counters["quads"] = double(quads) / n;
  state.counters["shots"] = double(w.flights.projectiles.size());
  state.counters["bursts"] = double(w.flights.bursts.size());
}
BENCHMARK(BM_PointerFrame)->Unit(benchmark::kMillisecond)->Iterations(r6bench::Runs(600));

}  // namespace

BENCHMARK_MAIN();
