#version 330 core
// Terrain drawn from its sector's ground picture. As vs_terrain, but the
// light is worked out here and interpolated: it varies smoothly across a
// cell, and a software rasteriser pays for every value it computes per
// pixel. The fog's distance is clamped per pixel, as it may cross the fog's
// ends within a cell.
uniform mat4 u_modelView;
uniform mat4 u_proj;
uniform mat4 u_model;
uniform mat4 u_shadowMtx;
uniform vec4 u_sector;
uniform vec4 u_light;
uniform vec4 u_lightDiffuse;
uniform vec4 u_lightAmbient;
invariant gl_Position;  // the shadowed cells are drawn again at the same depth
in vec3 a_position;
in vec3 a_normal;
out vec2 v_tile;
out vec2 v_shadow;
out vec4 v_lightFog;  // the diffuse light, then the eye's distance

void main() {
  vec3 e = (u_modelView * vec4(a_position, 1.0)).xyz;
  gl_Position = u_proj * vec4(1.002 * e, 1.0);
  v_tile = (vec2(a_position.x, a_position.z) - u_sector.xy) * 0.01;
  // The shadow's projection is orthographic: w stays 1.
  v_shadow = (u_shadowMtx * (u_model * vec4(a_position, 1.0))).xy;
  float facing = max(dot(normalize(a_normal), normalize(u_light.xyz)), 0.0);
  v_lightFog.rgb = clamp(u_lightAmbient.rgb + u_lightDiffuse.rgb * facing, 0.0, 1.0);
  v_lightFog.a = length(e);
}
