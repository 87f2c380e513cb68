#version 330 core
// Terrain sectors. The position goes 0.2 % farther from the eye than it lies
// so that objects resting on the ground win the depth test; the fog uses the
// true distance.
// vs_terrain_compose lays a sector flat onto its ground picture instead: the
// sector's corner with the smallest x and z at texel (0, 0), the whole
// sector across it.
#pragma variant vs_terrain_compose COMPOSE
#ifndef COMPOSE
uniform mat4 u_modelView;
uniform mat4 u_proj;
uniform mat4 u_model;
uniform mat4 u_shadowMtx;
#endif
uniform vec4 u_sector;
in vec3 a_position;
in vec3 a_normal;
out vec3 v_normal;
out vec3 v_world;
out vec2 v_tile;
out vec4 v_shadow;
out float v_fog;

void main() {
#ifdef COMPOSE
  vec2 t = (vec2(a_position.x, a_position.z) - u_sector.xy) / 25600.0;
  gl_Position = vec4(2.0 * t - 1.0, 0.0, 1.0);
  v_normal = a_normal;
  v_world = a_position;
  v_tile = t * 256.0;
  v_shadow = vec4(0.0);
  v_fog = 0.0;
#else
  vec3 e = (u_modelView * vec4(a_position, 1.0)).xyz;
  gl_Position = u_proj * vec4(1.002 * e, 1.0);
  v_fog = length(e);
  v_normal = a_normal;
  v_world = a_position;
  v_tile = (vec2(a_position.x, a_position.z) - u_sector.xy) * 0.01;
  v_shadow = u_shadowMtx * (u_model * vec4(a_position, 1.0));
#endif
}
