#version 330 core
// Terrain: four tile-map reads pick the layers of the surrounding tile
// centres, blended bilinearly; baked and character shadows; fog that first
// fades the lighting, then the colour; blocked cells tinted on request.
// Composing (u_terrain.z = 1) it gives a sector's ground picture: the
// blended layers, and the baked shadow in alpha.
uniform sampler2DArray s_terrain;
uniform sampler2D s_tiles;
uniform sampler2D s_attributes;
uniform sampler2D s_shadow;
uniform sampler2D s_charshadow;
uniform vec4 u_terrain;
uniform vec4 u_layers[16];
uniform vec4 u_light;
uniform vec4 u_lightDiffuse;
uniform vec4 u_lightAmbient;
uniform vec4 u_shadowInfo;
uniform vec4 u_fog;
uniform vec4 u_fogColor;
in vec3 v_normal;
in vec3 v_world;
in vec2 v_tile;
in vec4 v_shadow;
in float v_fog;
out vec4 o_color;

float fogFactor() {
  return u_fog.z * clamp((v_fog - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
}

vec3 diffuseLight() {
  float facing = max(dot(normalize(v_normal), normalize(u_light.xyz)), 0.0);
  return clamp(u_lightAmbient.rgb + u_lightDiffuse.rgb * facing, 0.0, 1.0);
}

// The layer of the tile-map texel at `at` (one border texel on every side);
// 0 and values above the layer count paint layer 0.
int layerAt(vec2 at) {
  ivec2 texel = ivec2(clamp(at, vec2(0.0), vec2(257.0)));
  float v = floor(255.0 * texelFetch(s_tiles, texel, 0).r + 0.5);
  return (v >= 1.0 && v <= u_terrain.x) ? int(v) - 1 : 0;
}

vec4 layerColour(int n) {
  return texture(s_terrain, vec3(v_world.x * u_layers[n].x, v_world.z * u_layers[n].y, float(n)));
}

void main() {
  vec2 q = v_tile - 0.5;
  vec2 b = floor(q);
  vec2 g = q - b;
  int l11 = layerAt(b + vec2(1.0, 1.0));
  int l21 = layerAt(b + vec2(2.0, 1.0));
  int l12 = layerAt(b + vec2(1.0, 2.0));
  int l22 = layerAt(b + vec2(2.0, 2.0));
  vec4 base;
  // Most of the ground lies inside one layer: one read instead of four.
  if (l11 == l21 && l11 == l12 && l11 == l22) {
    base = layerColour(l11);
  } else {
    vec4 c11 = layerColour(l11);
    vec4 c21 = layerColour(l21);
    vec4 c12 = layerColour(l12);
    vec4 c22 = layerColour(l22);
    base = mix(mix(c11, c21, g.x), mix(c12, c22, g.x), g.y);
  }

  float s = u_shadowInfo.w > 0.5 ? 1.0 : texture(s_shadow, 0.00390625 * v_tile).r;
  if (u_terrain.z > 0.5) {
    o_color = vec4(base.rgb, s);
    return;
  }
  // Beyond the shadow target's fading edge the shadow counts for nothing:
  // its four reads are skipped there.
  float edge = 1.0 - smoothstep(0.8, 0.98, max(abs(v_shadow.x), abs(v_shadow.y)));
  if (u_shadowInfo.x > 0.0 && edge > 0.0) {
    vec2 uv = v_shadow.xy * 0.5 + 0.5;
    if (u_shadowInfo.y > 0.5) uv.y = 1.0 - uv.y;
    float d = u_shadowInfo.z;
    float avg = (texture(s_charshadow, uv + vec2(-d, -d)).r + texture(s_charshadow, uv + vec2(d, -d)).r +
                 texture(s_charshadow, uv + vec2(-d, d)).r + texture(s_charshadow, uv + vec2(d, d)).r) *
                0.25;
    s *= mix(1.0, avg, u_shadowInfo.x * edge);
  }
  float f = fogFactor();
  vec3 colour = base.rgb * mix(diffuseLight() * s, vec3(1.0), f);
  if (u_terrain.y > 0.5) {
    ivec2 cell = ivec2(clamp(floor(v_tile), vec2(0.0), vec2(255.0)));
    float a = floor(255.0 * texelFetch(s_attributes, cell, 0).r + 0.5);
    if (mod(a, 2.0) == 1.0) colour = mix(colour, vec3(1.0, 0.1, 0.1), 0.55);
  }
  o_color = vec4(mix(colour, u_fogColor.rgb, f), 1.0);
}
