#version 330 core
// The ground's cells the character shadow can fall on, from their sector's
// picture: fs_terrain_ground without the blocked-cell tint, whose texel
// fetch a software rasteriser would run for every pixel even with the tint
// off. Outside the casters' box the shadow counts for nothing, so these
// pixels come out as fs_terrain_ground_plain draws them.
uniform sampler2D s_ground;
uniform sampler2D s_charshadow;
uniform vec4 u_shadowInfo;
uniform vec4 u_shadowBox;
uniform vec4 u_fog;
uniform vec4 u_fogColor;
in vec2 v_tile;
in vec2 v_shadow;
in vec4 v_lightFog;
out vec4 o_color;

void main() {
  vec4 ground = texture(s_ground, 0.00390625 * v_tile);
  float s = ground.a;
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
  float f = u_fog.z * clamp((v_lightFog.a - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
  vec3 colour = ground.rgb * mix(v_lightFog.rgb * s, vec3(1.0), f);
  o_color = vec4(mix(colour, u_fogColor.rgb, f), 1.0);
}
