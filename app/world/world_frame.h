#pragma once
// The world frame: what it keeps from frame to frame (the one record the
// application holds for this folder, one member per concern) and its steps
// as free functions. Each concern's record and steps live in their own file.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/world/auto_hunt_state.h"
#include "app/world/blows.h"
#include "app/world/body_radius.h"
#include "app/world/bubbles.h"
#include "app/world/character_effects.h"
#include "app/world/combat_actors.h"
#include "app/world/combo_steps.h"
#include "app/world/desktop_windows.h"
#include "app/world/entity_pass.h"
#include "app/world/errands.h"
#include "app/world/fishing.h"
#include "app/world/ground_items.h"
#include "app/world/map_environment.h"
#include "app/world/map_objects.h"
#include "app/world/map_reload.h"
#include "app/world/name_tags_pass.h"
#include "app/world/others_blows.h"
#include "app/world/path_finder.h"
#include "app/world/picking.h"
#include "app/world/player_combat.h"
#include "app/world/player_movement.h"
#include "app/world/projectiles.h"
#include "app/world/quest_marks.h"
#include "app/world/remount.h"
#include "app/world/scene_scale.h"
#include "app/world/skill_use.h"
#include "app/world/sky_water.h"
#include "app/world/snow.h"
#include "app/world/world_camera.h"
#include "app/world/world_services.h"
#include "net/client/network_client.h"
#include "world/terrain.h"

namespace r6m {
class Platform;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct WorldFrame {
  r6m::Terrain terrain;
  MapEnvironment mapEnvironment;
  WorldCamera camera;
  SkyState sky;
  WaterState water;
  MapObjects objects;
  ShadowState shadows;
  SceneScalePick sceneScale;
  SnowState snow;
  MapEffects mapEffects;
  EntityDrawing entities;
  CharacterEffects characterEffects;
  QuestMarks questMarks;  // quest targets' marks and the finder arrow
  NameTagState nameTags;  // mount races, the mark atlas's generation, shop signs
  r6app::CombatActors combatActors;
  MapReload reload;
  // The player's place, kept by the player movement; the drawing and all
  // distance tests use it instead of the entity's server position.
  float playerX = 0, playerY = 0;
  float playerRotation = 0;  // degrees
  bool moving = false;
  bool blockedAhead = false;
  // The terrain's collision cells shown (debug taps).
  bool showCollisions = false;
  // The language number of every named character seen.
  std::map<std::u32string, int> nameLanguages;
  float floor = 0;  // this frame's floor height at the player
  // The player's actions as the buttons leave them for the combat step.
  SkillSwing swing;
  SkillUse skills;
  uint32_t targetVid = 0;  // the selected target; each change is sent
  Bubbles bubbles;
  Remount remount;
  Combos combos;
  uint32_t pickupVid = 0;      // the ground item walked to, then picked up
  bool attackTarget = false;   // the player goes on attacking the target
  double lastReport = 0;       // when the last movement report went out
  double correctionUntil = 0;  // server positions are absorbed until then (a dismount)
  PlayerMovement movement;
  BodyTable bodyTable;
  // The desktop's window drags and world press.
  DesktopWindows desktop;
  PlayerCombat combat;
  Picking picking;
  GroundItems groundItems;
  Flights flights;  // shots, bursts and ground markers
  BlowState blows;
  OthersBlows othersBlows;  // others' swings traced for their victims
  Fishers fishers;          // the fishing states of the fishers in view
  Errands errands;
  AutoHuntRuntime hunt;  // the automatic hunt's runtime; its settings come in the context
  WayState way;  // the chase's way round obstacles
  // The experience-blocking switch the server last sent; the HUD shows it.
  bool antiExp = false;
};

// One world frame, in phases: the application runs the steps that belong
// to folders above this one (the new character's start, the command router
// and quests, music, chat and notices, the build ghost, the HUD) between
// them, in this order. `snapshot` is the frame's copy of the network state.
//
// The scene scale decided at the last frame's end, combat actors, the entity
// filter (the application runs the desktop's step before it).
void WorldFrameStart(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                     r6m::NetworkClient::Snapshot& snapshot, double now, float dt);
// Debug text, name languages; false ends the frame here (no entities, or
// no own character among them).
bool WorldFramePrepare(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                       r6m::NetworkClient::Snapshot& snapshot);
// The player's combat step.
void WorldFrameCombat(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                      r6m::NetworkClient::Snapshot& snapshot, double now, float dt);
// Debug taps, map reload, floor, camera, fog, sky, light, shadows, ground and
// map, the entity pass, ground items.
void DrawWorldScene(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                    r6m::NetworkClient::Snapshot& snapshot, double now, float dt);
// Map effects, projectiles, quest targets, particles, snow, picking, name tags.
void DrawWorldOverlays(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                       r6m::NetworkClient::Snapshot& snapshot, double now, float dt);
// Debug lines, the clean-up of per-entity state, the scene scale's decision.
void EndWorldFrame(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                   r6m::NetworkClient::Snapshot& snapshot);

// The player's target: kept in the frame and told to the server.
void SetPlayerTarget(WorldFrame& w, const r6m::WindowContext& c, uint32_t vid);
// The loading screen gives way to the world once the terrain holds the main character.
bool MapAroundCharacterLoaded(const WorldFrame& w, const r6m::NetworkClient::Snapshot& s);
// A stay in the world begins or ends: no target, pending attack, walk into
// reach or press on the ground is carried over.
void ChangeWorldStay(WorldFrame& w);

}  // namespace r6app
