#version 330 core
// Terrain from its sector's ground picture: one read gives the blended
// layers and, in alpha, the baked shadow; the character shadows and the
// blocked-cell tint as the per-pixel terrain shader has them, the light
// from vs_terrain_ground.
// A software rasteriser runs what a branch holds even where it is not
// taken, so the variants leave out what they do not draw: the cells the
// character shadow can fall on are drawn again with
// fs_terrain_ground_shadowed, without the tint's texel fetch; where no
// character shadow can fall and no cell is tinted fs_terrain_ground_plain
// draws, without either. Outside the casters' box the shadow counts for
// nothing, so the shadowed variant's pixels there come out as the plain one
// draws them.
#pragma variant fs_terrain_ground_shadowed NO_TINT
#pragma variant fs_terrain_ground_plain NO_TINT NO_SHADOW
uniform sampler2D s_ground;
#ifndef NO_TINT
uniform sampler2D s_attributes;
#endif
#ifndef NO_SHADOW
uniform sampler2D s_charshadow;
#endif
#ifndef NO_TINT
uniform vec4 u_terrain;
#endif
#ifndef NO_SHADOW
uniform vec4 u_shadowInfo;
uniform vec4 u_shadowBox;
#endif
uniform vec4 u_fog;
uniform vec4 u_fogColor;
in vec2 v_tile;
in vec2 v_shadow;
in vec4 v_lightFog;
out vec4 o_color;

void main() {
  vec4 ground = texture(s_ground, 0.00390625 * v_tile);
  float s = ground.a;
#ifndef NO_SHADOW
  // Beyond the shadow target's fading edge, and away from where anything
  // casts, the shadow counts for nothing: its four reads are skipped there.
  bool casters = all(greaterThanEqual(v_shadow, u_shadowBox.xy)) &&
                 all(lessThanEqual(v_shadow, u_shadowBox.zw));
  float edge = 0.0;
  if (u_shadowInfo.x > 0.0 && casters)
    edge = 1.0 - smoothstep(0.8, 0.98, max(abs(v_shadow.x), abs(v_shadow.y)));
  if (edge > 0.0) {
    vec2 uv = v_shadow.xy * 0.5 + 0.5;
    if (u_shadowInfo.y > 0.5) uv.y = 1.0 - uv.y;
    float d = u_shadowInfo.z;
    float avg = (texture(s_charshadow, uv + vec2(-d, -d)).r + texture(s_charshadow, uv + vec2(d, -d)).r +
                 texture(s_charshadow, uv + vec2(-d, d)).r + texture(s_charshadow, uv + vec2(d, d)).r) *
                0.25;
    s *= mix(1.0, avg, u_shadowInfo.x * edge);
  }
#endif
  float f = u_fog.z * clamp((v_lightFog.a - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
  vec3 colour = ground.rgb * mix(v_lightFog.rgb * s, vec3(1.0), f);
#ifndef NO_TINT
  if (u_terrain.y > 0.5) {
    ivec2 cell = ivec2(clamp(floor(v_tile), vec2(0.0), vec2(255.0)));
    float a = floor(255.0 * texelFetch(s_attributes, cell, 0).r + 0.5);
    if (mod(a, 2.0) == 1.0) colour = mix(colour, vec3(1.0, 0.1, 0.1), 0.55);
  }
#endif
  o_color = vec4(mix(colour, u_fogColor.rgb, f), 1.0);
}
