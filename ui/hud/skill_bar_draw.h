#pragma once
// The skill bar as the main HUD draws it: every slot in its kit or classic
// look, then the HUD's first shape batch, the icon quads, the active-effect
// frames and the second shape batch.
#include <cstdint>
#include <vector>

#include "app/hud/skill_slot.h"

namespace r6m {

class Hud;
struct HudData;
struct HudPlayerState;
struct HudShaders;

struct SkillBarPass {
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  const std::vector<SkillSlot>& slots;
  const HudData& data;
  const HudPlayerState& state;
  double now;
};

// Draws the slots (none while the player is dead) and flushes the batches.
void DrawSkillBar(const SkillBarPass& p);

struct IconVertex {
  float x, y, z, u, v;
};

// One icon quad: two triangles over the square of half size h about (x, y).
void AppendIconQuad(std::vector<IconVertex>& quads, float x, float y, float h, const float uv[4]);

// Icons come from per-name atlases, so one draw per run of quads that share a
// texture: `textures` holds each quad's texture. Returns the draws made.
int SubmitIconQuads(uint16_t view, const HudShaders& shaders, const std::vector<IconVertex>& quads,
                    const std::vector<uint16_t>& textures);
// One textured draw of whole quads; skipped when the frame's vertex space is short.
bool SubmitIconRun(uint16_t view, const HudShaders& shaders, uint16_t texture,
                   const IconVertex* vertices, uint32_t count);

}  // namespace r6m
