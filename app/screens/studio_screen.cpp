// Studio mode: one dressed figure before the selection picture, held at a
// moment of its clip, or one window staged with fixed sample content.
#include "app/screens/studio_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/hud/game_menu.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "app/screens/screen_images.h"
#include "app/screens/screens.h"
#include "app/screens/select_screen.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "ui/kit/hud.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "world/auras.h"
#include "world/dressed_model_draw.h"
#include "world/motion_events.h"

namespace r6m {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

void DrawStudio(Screens& s, const r6m::WindowContext& c, const StageDraw& stage,
                r6m::NetworkClient::Snapshot& snapshot) {
  if (!s.studio.assetsLoaded) {
    r6m::Request(c, r6m::kRequestLoadGameAssets);
    r6m::Request(c, r6m::kRequestCreateNameTags);
    s.studio.assetsLoaded = true;
  }
  r6m::Hud& hud = *c.hud;
  const float w = c.width, h = c.height;
  if (s.selectImage.texture == r6m::kNoPicture) {
    s.selectImage = LoadScreenImage(c.platform, "ui/select.txt", "ui/", 0);
  }
  r6gfx::setViewClear(stage.backdropView, r6gfx::kClearColor, 0x000000FF, 1.0f, 0);
  r6gfx::touch(stage.backdropView);
  if (s.selectImage.texture != r6m::kNoPicture) {
    hud.Cover(stage.backdropView, *c.shaders, s.selectImage, w, h, 0.5f);
  }
  r6gfx::setViewClear(stage.models.views.scene, r6gfx::kClearDepth, 0, 1.0f, 0);

  // The windows' view holds the staged window: the whole screen in pixels, y down.
  float ortho[16];
  r6gfx::mtxOrtho(ortho, 0, w, h, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewRect(c.view, 0, 0, uint16_t(w), uint16_t(h));
  r6gfx::setViewTransform(c.view, nullptr, ortho);
  r6gfx::setViewMode(c.view, r6gfx::ViewMode::Sequential);

  const std::string window = Env("R6M_STUDIO_WINDOW");
  if (window == r6m::kMenuShopSearch) {
    // The shop search lives in a folder above this one: the application draws it.
    const int32_t combo = StudioCombo(std::getenv("R6M_STUDIO_COMBO"));
    r6m::Request(c, r6m::kRequestDrawStudioShopSearch, std::to_string(combo));
    return;
  }
  if (window == r6m::kMenuSwitchbot) {
    // The switchbot lives in a folder above this one: the application draws it.
    r6m::Request(c, r6m::kRequestDrawStudioSwitchbot);
    return;
  }
  if (window == r6m::kMenuWiki) {
    // The wiki lives in a folder above this one: the application draws it.
    r6m::Request(c, r6m::kRequestDrawStudioWiki);
    return;
  }

  if (!r6m::RaceModel(stage.raceAssets, s.studio.race))
    return;  // the picture alone, and no window over it
  DrawStudioFigure(s, c, stage);

  if (window == kWindowAutoSkill) {
    // The studio's player, of the scene's race and without a skill group;
    // the window lives in a folder above this one: the application draws it.
    snapshot.mainVid = 1;
    snapshot.skillGroup = 0;
    auto at = std::find_if(snapshot.entities.begin(), snapshot.entities.end(),
                           [](const r6net::Entity& e) { return e.vid >= 1; });
    if (at == snapshot.entities.end() || at->vid != 1) at = snapshot.entities.insert(at, r6net::Entity{});
    at->vid = 1;
    at->type = 6;
    at->race = uint16_t(s.studio.race);
    r6m::Request(c, r6m::kRequestDrawStudioAutoSkill);
  } else if (window == "minimap") {
    // The minimap lives in a folder above this one: the application draws it.
    r6m::Request(c, r6m::kRequestDrawStudioMinimap);
  }
}

void DrawStudioFigure(Screens& s, const r6m::WindowContext& c, const StageDraw& stage) {
  const StudioScene& scene = s.studio;
  r6m::Model* race = r6m::RaceModel(stage.raceAssets, scene.race);
  if (!race) return;
  const float eye[3] = {0, scene.targetHeight + 0.12f * scene.distance, scene.distance};
  const float at[3] = {0, scene.targetHeight, 0}, up[3] = {0, 1, 0};
  float view[16], proj[16];
  r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
  const float aspect = c.width / std::max(c.height, 1.0f);
  r6gfx::mtxProj(proj, scene.fieldOfView, aspect, 10, 5000, r6gfx::getCaps()->homogeneousDepth,
                 r6gfx::Handedness::Right);
  r6gfx::setViewTransform(stage.models.views.scene, view, proj);
  // The stage's light and effect camera, as on the selection stage.
  const r6m::Programs lit;
  r6m::Programs& programs = stage.models.scene;
  std::copy(std::begin(lit.lightDirection), std::end(lit.lightDirection), programs.lightDirection);
  std::copy(std::begin(lit.diffuseColour), std::end(lit.diffuseColour), programs.diffuseColour);
  std::copy(std::begin(lit.ambientColour), std::end(lit.ambientColour), programs.ambientColour);
  programs.alpha = 1;
  stage.raceAssets.effectCamera = {};

  r6net::Entity figure;
  figure.type = 6;
  figure.race = uint16_t(scene.race);
  figure.parts = {scene.armor, scene.weapon, 0, scene.hair, 0};
  const r6m::Outfit look = stage.raceAssets.wardrobe.Dress(scene.race, figure);
  int clip = race->FindAnimation(scene.clip);
  if (clip < 0) clip = r6m::PickAnimation(*race, false, look.stance, false);

  if (s.studio.startTime < 0) s.studio.startTime = c.now + 3.0;
  r6m::Actor& actor = s.studioActor;
  actor.clip = clip;
  actor.model = race;
  actor.clipStart = scene.startTime;
  actor.loop = false;
  const float time =
      float(std::clamp(c.now - scene.startTime, 0.0, double(std::max(scene.holdAt, 0.0f))));
  float matrix[16];
  r6gfx::mtxRotateY(matrix, scene.yaw * kDegrees);
  r6m::DrawDressedModel(stage.raceAssets, stage.models, *race, look, matrix, actor, time);
  // The clip's sounds and effects run from its start; before it the figure stands.
  if (c.now >= scene.startTime) {
    r6m::PlayMotionEvents(stage.raceAssets, scene.race, *race, actor, time, 0, matrix);
  }
  if (scene.race > 99) {
    // Monster races wear their auras as in the world, under their own kind.
    r6net::Entity worn = figure;
    worn.vid = 99;
    worn.type = scene.race >= 8000 && scene.race <= 8499 ? 2 : 0;
    r6m::UpdateAuras(stage.raceAssets, worn, *race, actor, matrix, matrix, 0);
  }
  stage.raceAssets.effectRenderer.Flush(stage.models.views.scene, stage.particleProgram,
                                        programs.texColor, stage.particle);
}

}  // namespace r6m
