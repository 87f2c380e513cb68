// Dressed characters: the race model posed with a short cross-fade between
// clips, body and hair skinned onto it, weapons and sash on its bones, the
// equipment's glows running on the actor's nine effect slots; and the same
// character inside a HUD window with its own camera.
#include "world/dressed_model_draw.h"

#include <algorithm>
#include <cmath>

#include "gfx/math.h"
#include "net/world_records.h"

namespace r6m {

namespace {

// Seconds.
constexpr double kCrossFade = 0.12;
// The hand-grip transform of a one-handed sword held at "Bip01 R Hand".
constexpr float kGrip[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 3.2f, 3.5f, -4.4f, 1};
constexpr float kHalfTurnX[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};

// The model's current matrix for a node, or null when the node was not found (-1) or has no
// matrix. It points into the model's own array, so it is not to be kept past the frame.
const float* NodeMatrix(const Model& model, int node) {
  if (node < 0 || size_t(node + 1) * 16 > model.nodeMatrices.size()) return nullptr;
  return model.nodeMatrices.data() + size_t(node) * 16;
}

}  // namespace

void UpdateSlot(RaceAssets& assets, EffectInstance& slot, const EffectData* effect,
                const float* node, const float* matrix) {
  // Only a changed effect starts the slot again; the same one runs on. A null effect empties the
  // slot, so callers pass null to take a glow off.
  if (slot.effect != effect) slot.Start(effect);
  if (!node || !effect) return;
  float placed[16], world[16], moved[16];
  std::copy(matrix, matrix + 16, moved);
  // `matrix` is relative to the view origin. Adding the origin back runs the effect in world
  // coordinates, so a moving origin alone does not shift it; Render is given the origin
  // separately.
  moved[12] += assets.viewOrigin[0];
  moved[14] += assets.viewOrigin[1];
  r6gfx::mtxMul(placed, kEffectBasis, node);
  r6gfx::mtxMul(world, placed, moved);
  slot.Update(assets.frameStep, world);
  if (!assets.suppressEffects) {
    const float origin[3] = {assets.viewOrigin[0], 0, assets.viewOrigin[1]};
    slot.Render(assets.effectRenderer, world, assets.effectCamera, origin);
  }
}

void DrawDressedModel(RaceAssets& assets, ModelDraw& draw, Model& R, const Outfit& L,
                      const float* M, Actor& A, float t) {
  if (A.effectGeneration != assets.effectGeneration) {
    // The effects the slots played are gone with the caches they came from.
    for (EffectInstance& slot : A.slots) slot.Start(nullptr);
    A.motionEffects.clear();
    A.followingEffects.clear();
    A.keyedEffects.clear();
    A.fadingAuras.clear();
    A.namedEffects.clear();
    A.effectGeneration = assets.effectGeneration;
  }
  SkinBinding binding;
  // Without room in the shared bone texture the character is left out for this frame, its effect
  // slots included.
  if (!ReserveTexels(draw, R, binding)) return;

  // Turns clip time back into clock time: at speed 2, a `t` of 0.6 is 0.3 seconds after the start.
  // The lower bound avoids dividing by zero.
  const double now = A.clipStart + t / std::max(A.speed, 0.01f);
  if (A.clip != A.previousClip || A.clipStart != A.previousStart) {
    // No fade on the first draw (-2) or after a model change, since clip numbers belong to one
    // model. A restart of the same clip does fade, because its start time differs. The blend time
    // is where the old clip stood at the switch.
    if (A.previousClip >= -1 && &R == A.previousModel) {
      A.blend.clip = A.previousClip;
      A.blend.time = float((now - A.previousStart) * A.previousSpeed);
      A.blend.loop = A.previousLoop;
      A.blendStart = now;
    }
    A.previousClip = A.clip;
    A.previousStart = A.clipStart;
    A.previousModel = &R;
  }
  // Written after the switch above, which still needs the old clip's loop flag and speed.
  A.previousLoop = A.loop;
  A.previousSpeed = A.speed;
  if (A.blend.clip < 0) {
    A.blend.weight = 1;
    A.blend.clip = -1;
  } else {
    // Rises from 0 at the switch to 1 after 0.12 seconds, so it is 0.5 at 0.06; at 1 the old clip
    // is dropped.
    A.blend.weight = float(std::min((now - A.blendStart) / kCrossFade, 1.0));
    if (A.blend.weight >= 1) A.blend.clip = -1;
  }
  // Has to come before the parts are skinned from R and the bone nodes are read below, so that all
  // of them follow this frame's pose.
  R.Pose(A.clip, t, binding.matrices, A.loop, A.blend);

  const bool shadows = draw.characterShadows == 1;
  if (!L.body) R.Draw(draw.sceneView, M, draw.scene, &binding, nullptr, false);
  if (shadows) DrawShadowCaster(draw, R, M, &binding);

  Shine armour;
  armour.intensity = L.armourShine;
  armour.sphereMap.idx = assets.sphereMap;
  armour.material = L.armourShineMaterial;
  armour.offsetU = armour.offsetV = assets.shineOffset;
  for (Model* part : {L.body, L.hair}) {
    if (!part || part->joints.empty()) continue;
    SkinBinding own;
    // A part that finds no room is skipped alone; the other is still tried.
    if (!ReserveTexels(draw, *part, own)) continue;
    part->SkinFrom(R, own.matrices);
    part->Draw(draw.sceneView, M, draw.scene, &own, part == L.body ? &armour : nullptr, false);
    if (shadows) DrawShadowCaster(draw, *part, M, &own);
  }

  // From glow number to file name to effect; an unknown number or empty name gives null, which
  // empties the slot.
  auto refine = [&](uint32_t number) -> const EffectData* {
    auto it = assets.refineEffects.find(int(number));
    return it == assets.refineEffects.end() || it->second.empty()
               ? nullptr
               : assets.effectLibrary.Find(it->second);
  };
  auto file = [&](const std::string& name) -> const EffectData* {
    return name.empty() ? nullptr : assets.effectLibrary.Find(name);
  };
  const float* root = NodeMatrix(R, R.FindNode("Bip01"));
  // Called every frame, also with null effects, so that a glow taken off stops.
  UpdateSlot(assets, A.slots[2], refine(L.armourRefineGlow), root, M);
  UpdateSlot(assets, A.slots[7], refine(L.armourExtraGlow1), root, M);
  UpdateSlot(assets, A.slots[8], refine(L.armourExtraGlow2), root, M);
  UpdateSlot(assets, A.slots[5], file(L.bodyShiningEffect1), root, M);
  UpdateSlot(assets, A.slots[6], file(L.bodyShiningEffect2), root, M);

  if (L.sash) {
    if (const float* spine = NodeMatrix(R, R.FindNode("Bip01 Spine2"))) {
      float fit[16], onSpine[16], placed[16];
      r6gfx::mtxScale(fit, L.sashScale[0], L.sashScale[1], L.sashScale[2]);
      // Written straight into the scale matrix, so the offset itself is not scaled; it is in the
      // bone's units.
      fit[12] = L.sashOffset[0], fit[13] = L.sashOffset[1], fit[14] = L.sashOffset[2];
      r6gfx::mtxMul(onSpine, fit, spine);
      r6gfx::mtxMul(placed, onSpine, M);
      DrawPosed(draw, *L.sash, placed, L.sash->animations.empty() ? -1 : 0, t, true, nullptr,
                false);
    }
  }

  Shine weaponShine;
  weaponShine.intensity = L.weaponShine;
  weaponShine.sphereMap.idx = assets.sphereMap01;
  weaponShine.offsetU = weaponShine.offsetV = assets.shineOffset;
  for (int i = 0; i < 2; ++i) {
    const std::string& bone = i == 0 ? L.weaponBone : L.leftWeaponBone;
    // Null when there is no weapon or no such bone. Both slots are still updated with it, so a
    // changed effect is noted before the `continue`, but nothing runs or is drawn.
    const float* node = !bone.empty() && L.weapon ? NodeMatrix(R, R.FindNode(bone)) : nullptr;
    UpdateSlot(assets, A.slots[size_t(i)], refine(i == 0 ? L.rightRefineGlow : L.leftRefineGlow),
               node, M);
    UpdateSlot(assets, A.slots[size_t(3 + i)],
               file(i == 0 ? L.rightShiningEffect : L.leftShiningEffect), node, M);
    if (!node) continue;
    float W[16], turned[16], placed[16];
    std::copy(node, node + 16, W);
    if (i == 0 && L.handGrip) {
      // Replaces the weapon bone's matrix for the model only; the glows above keep the plain node.
      if (const float* hand = NodeMatrix(R, R.FindNode("Bip01 R Hand"))) r6gfx::mtxMul(W, kGrip, hand);
    }
    if (L.flipWeapon) {
      // Applied before the bone's matrix, so the weapon turns about its own x axis within the
      // hand.
      r6gfx::mtxMul(turned, kHalfTurnX, W);
      std::copy(turned, turned + 16, W);
    }
    r6gfx::mtxMul(placed, W, M);
    DrawPosed(draw, *L.weapon, placed, -1, 0, true, &weaponShine, false);
  }
}

void DrawWindowModel(RaceAssets& assets, ModelDraw& draw, int race, const float* box,
                     uint32_t hudWidth, uint32_t hudHeight, Actor& actor, double now,
                     const r6net::Entity* entity, float angle) {
  if (box[2] < 4 || box[3] < 4) return;
  Model* R = RaceModel(assets, race);
  if (!R) return;
  const r6gfx::ViewId view = draw.views.hudModel;
  const int screenW = int(hudWidth), screenH = int(hudHeight);
  const int x = std::clamp(int(box[0]), 0, std::max(screenW - 1, 0));
  const int y = std::clamp(int(box[1]), 0, std::max(screenH - 1, 0));
  // What the clamp cuts off on the left or top comes off the size: a box at -10 with width 100
  // gives x 0 and width 90. A box wholly off screen ends at 1 pixel, which keeps the unsigned
  // casts and the aspect ratio valid.
  int w = std::min(int(box[2]) - (x - int(box[0])), screenW - x);
  int h = std::min(int(box[3]) - (y - int(box[1])), screenH - y);
  if (w <= 0) w = 1;
  if (h <= 0) h = 1;
  r6gfx::setViewRect(view, uint16_t(x), uint16_t(y), uint16_t(w), uint16_t(h));
  // Only depth is cleared, so the colours already behind the figure stay.
  r6gfx::setViewClear(view, r6gfx::kClearDepth, 0, 1.0f, 0);
  r6gfx::touch(view);

  // Framed where the rest pose draws the figure: a skin's armature may scale
  // or turn the mesh's own positions.
  const float* rest = R->restBounds;
  // Bounds whose minimum exceeds their maximum are unset; the mesh's own bounds serve then.
  const bool placed = rest[0] <= rest[3] && rest[1] <= rest[4] && rest[2] <= rest[5];
  const float* b = placed ? rest : R->bounds;
  const float c = (b[1] + b[4]) / 2;
  // The largest side, at least 50, sets the camera distance and depth range. A figure from 0 to
  // 200 high has c 100 and s 200: the eye is at height 170 and distance 320, the range 10 to 2000.
  const float s = std::max({b[3] - b[0], b[4] - b[1], b[5] - b[2], 50.0f});
  const float eye[3] = {0, c + 0.35f * s, 1.6f * s}, at[3] = {0, c, 0}, up[3] = {0, 1, 0};
  float viewMatrix[16], proj[16];
  r6gfx::mtxLookAt(viewMatrix, eye, at, up, r6gfx::Handedness::Right);
  r6gfx::mtxProj(proj, 45, float(w) / float(h), 0.05f * s, 10 * s, r6gfx::getCaps()->homogeneousDepth,
                 r6gfx::Handedness::Right);
  r6gfx::setViewTransform(view, viewMatrix, proj);

  r6net::Entity bare;
  bare.race = uint16_t(race);
  const Outfit look = assets.wardrobe.Dress(race, entity ? *entity : bare);
  int clip;
  if (entity) {
    clip = PickAnimation(*R, false, look.stance, false);
  } else {
    clip = R->FindAnimation("WAIT");
    if (clip < 0) clip = PickAnimation(*R, false, "", false);
  }
  // The model is compared too, since the same clip number means another clip on another model. The
  // new start time makes the clip begin at 0.
  if (clip != actor.clip || R != actor.model) {
    actor.clip = clip;
    actor.model = R;
    actor.clipStart = now;
  }
  actor.loop = true;
  // NaN asks for a steady turn of 20 degrees a second, a full circle in 18 seconds. The remainder
  // is taken in double, before a large clock value would lose precision as a float.
  const float degrees = std::isnan(angle) ? float(std::fmod(now * 20, 360.0)) : angle;
  float matrix[16];
  r6gfx::mtxRotateY(matrix, degrees * 3.14159265358979f / 180);
  draw.sceneView = view;
  DrawDressedModel(assets, draw, *R, look, matrix, actor, float(now - actor.clipStart));
  // Set back to the scene's view, or later models would be drawn into the window.
  draw.sceneView = draw.views.scene;
}

}  // namespace r6m
