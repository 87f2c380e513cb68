#version 330 core
// Terrain sectors. The position goes 0.2 % farther from the eye than it lies
// so that objects resting on the ground win the depth test; the fog uses the
// true distance.
uniform mat4 u_modelView;
uniform mat4 u_proj;
uniform mat4 u_model;
uniform mat4 u_shadowMtx;
uniform vec4 u_sector;
in vec3 a_position;
in vec3 a_normal;
out vec3 v_normal;
out vec3 v_world;
out vec2 v_tile;
out vec4 v_shadow;
out float v_fog;

void main() {
  vec3 e = (u_modelView * vec4(a_position, 1.0)).xyz;
  gl_Position = u_proj * vec4(1.002 * e, 1.0);
  v_fog = length(e);
  v_normal = a_normal;
  v_world = a_position;
  v_tile = (vec2(a_position.x, a_position.z) - u_sector.xy) * 0.01;
  v_shadow = u_shadowMtx * (u_model * vec4(a_position, 1.0));
}
