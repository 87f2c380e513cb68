// Studio mode: one dressed figure before the selection picture, held at a
// moment of its clip, or one window staged with fixed sample content.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/application/application.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "ui/tables/game_text.h"
#include "world/character_draw.h"

namespace r6app {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

void Application::DrawStudio(double now) {
  if (!screens.studio.assetsLoaded) {
    LoadGameAssets();
    CreateNameTags();
    screens.studio.assetsLoaded = true;
  }
  const float w = float(gfx.hudWidth), h = float(gfx.hudHeight);
  if (screens.selectImage.texture == 0xFFFF) screens.selectImage = LoadScreenImage("ui/select.txt", "ui/", 0);
  r6gfx::setViewClear(kViewSceneBackdrop, r6gfx::kClearColor, 0x000000FF, 1.0f, 0);
  r6gfx::touch(kViewSceneBackdrop);
  if (screens.selectImage.texture != 0xFFFF) hud.Cover(kViewSceneBackdrop, gfx.hud, screens.selectImage, w, h, 0.5f);
  r6gfx::setViewClear(kViewScene, r6gfx::kClearDepth, 0, 1.0f, 0);

  // View 2 holds the staged window: the whole screen in pixels, y down.
  float ortho[16];
  r6gfx::mtxOrtho(ortho, 0, w, h, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewRect(kViewHud, 0, 0, uint16_t(gfx.hudWidth), uint16_t(gfx.hudHeight));
  r6gfx::setViewTransform(kViewHud, nullptr, ortho);
  r6gfx::setViewMode(kViewHud, r6gfx::ViewMode::Sequential);

  const std::string window = Env("R6M_STUDIO_WINDOW");
  if (window == "shopsearch") {
    static constexpr const char32_t* kNames[7] = {
        U"Espada larga+9",     U"Espada de luna llena+7", U"Hoja de bambú+8", U"Espada de luna llena+9",
        U"Espada de batalla+6", U"Espada del dragón+9",   U"Espada de jade+5"};
    static constexpr const char32_t* kSellers[7] = {U"Derav",   U"ElGuerrero", U"Ninja77", U"Sombra",
                                                    U"Tienda1", U"Dragon",     U"Lia"};
    r6m::ShopSearchView& v = screens.shopSearchView;
    v = r6m::ShopSearchView{};
    v.open = true;
    v.categories = SearchCategories();
    v.category = 1;
    v.subCategories = SearchSubCategories(1);
    v.classes = {U"Todas las clases", U"Guerrero", U"Ninja", U"Chamán", U"Vael"};
    v.name = U"espada";
    v.ranges[1] = U"75";
    v.combo = StudioCombo(std::getenv("R6M_STUDIO_COMBO"));
    for (int row = 0; row < 7; ++row) {
      r6m::ShopSearchView::Row r;
      r.count = 1;
      r.name = kNames[row];
      r.price = r6m::MoneyText(tables.gameStrings, 150000 + 975000 * int64_t(row));
      r.seller = kSellers[row];
      r.amount = U"1";
      r.flag = row <= 4;
      v.rows.push_back(std::move(r));
    }
    v.page = 0;
    v.pageCount = 3;
    v.selectedRow = 2;
    v.status = U"27 objetos";
    hud.DrawShopSearch(kViewHud, gfx.hud, w, h, v, screens.shopSearchButtons);
    return;
  }
  if (window == "switchbot") {
    screens.switchbotView.open = true;
    screens.switchbotView.status = U"Coloca un objeto";
    hud.DrawSwitchbot(kViewHud, gfx.hud, screens.switchbotView, screens.switchbotButtons, w, h);
    return;
  }
  if (window == "wiki") {
    screens.wikiView.open = true;
    UpdateWiki();
    hud.DrawWiki(kViewHud, gfx.hud, w, h, screens.wikiView, screens.wikiButtons);
    return;
  }

  if (!r6m::RaceModel(raceAssets, screens.studio.race)) return;  // the picture alone, and no window over it
  DrawStudioFigure(now);

  if (window == "autoskill") {
    if (!screens.autoSkillView.open) {
      snapshot.mainVid = 1;
      auto at = std::find_if(snapshot.entities.begin(), snapshot.entities.end(),
                             [](const r6net::Entity& e) { return e.vid >= 1; });
      if (at == snapshot.entities.end() || at->vid != 1) at = snapshot.entities.insert(at, r6net::Entity{});
      at->vid = 1;
      at->type = 6;
      at->race = uint16_t(screens.studio.race);
      OpenAutoSkill();
    }
    hud.DrawAutoSkill(kViewHud, gfx.hud, screens.autoSkillView, screens.autoSkillButtons, w, h);
  } else if (window == "minimap") {
    screens.minimapView.open = true;
    screens.minimapView.shown = true;
    screens.minimapView.index = -1;
    screens.minimapView.rect = {0, 0, 1, 1};
    screens.minimapView.ratio = 4.0f / 3;
    screens.minimapView.title = U"Wexana2 CH1";
    hud.DrawMinimap(kViewHud, gfx.hud, w, h, screens.minimapView, screens.minimapButtons);
  }
}

void Application::DrawStudioFigure(double now) {
  r6m::Model* race = r6m::RaceModel(raceAssets, screens.studio.race);
  if (!race) return;
  const float eye[3] = {0, screens.studio.targetHeight + 0.12f * screens.studio.distance, screens.studio.distance};
  const float at[3] = {0, screens.studio.targetHeight, 0}, up[3] = {0, 1, 0};
  float view[16], proj[16];
  r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
  const float aspect = float(gfx.hudWidth) / float(std::max<uint32_t>(gfx.hudHeight, 1));
  r6gfx::mtxProj(proj, screens.studio.fieldOfView, aspect, 10, 5000, r6gfx::getCaps()->homogeneousDepth,
                 r6gfx::Handedness::Right);
  r6gfx::setViewTransform(kViewScene, view, proj);
  // The stage's light and effect camera, as on the selection stage.
  const r6m::Programs stage;
  std::copy(std::begin(stage.lightDirection), std::end(stage.lightDirection), gfx.models.scene.lightDirection);
  std::copy(std::begin(stage.diffuseColour), std::end(stage.diffuseColour), gfx.models.scene.diffuseColour);
  std::copy(std::begin(stage.ambientColour), std::end(stage.ambientColour), gfx.models.scene.ambientColour);
  gfx.models.scene.alpha = 1;
  raceAssets.effectCamera = {};

  r6net::Entity figure;
  figure.type = 6;
  figure.race = uint16_t(screens.studio.race);
  figure.parts = {screens.studio.armor, screens.studio.weapon, 0, screens.studio.hair, 0};
  const r6m::Look look = raceAssets.wardrobe.Dress(screens.studio.race, figure);
  int clip = race->FindAnimation(screens.studio.clip);
  if (clip < 0) clip = r6m::PickAnimation(*race, false, look.stance, false);

  if (screens.studio.startTime < 0) screens.studio.startTime = now + 3.0;
  Actor& actor = studioActor;
  actor.clip = clip;
  actor.model = race;
  actor.clipStart = screens.studio.startTime;
  actor.loop = false;
  const float time = float(std::clamp(now - screens.studio.startTime, 0.0, double(std::max(screens.studio.holdAt, 0.0f))));
  float matrix[16];
  r6gfx::mtxRotateY(matrix, screens.studio.yaw * kDegrees);
  r6m::DrawCharacter(raceAssets, gfx.models, *race, look, matrix, actor, time);
  raceAssets.effectRenderer.Flush(kViewScene, gfx.particleProgram, gfx.models.scene.texColor, gfx.particle);
}

// The windows' own content arrives with them; until then the sample has none.
std::vector<std::u32string> Application::SearchCategories() { return {}; }

std::vector<std::u32string> Application::SearchSubCategories(int32_t) { return {}; }

void Application::UpdateWiki() {}

void Application::OpenAutoSkill() { screens.autoSkillView.open = true; }

}  // namespace r6app
