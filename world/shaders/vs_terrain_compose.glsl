#version 330 core
// A terrain sector laid flat onto its ground picture: the sector's corner
// with the smallest x and z at texel (0, 0), the whole sector across it.
uniform vec4 u_sector;
in vec3 a_position;
in vec3 a_normal;
out vec3 v_normal;
out vec3 v_world;
out vec2 v_tile;
out vec4 v_shadow;
out float v_fog;

void main() {
  vec2 t = (vec2(a_position.x, a_position.z) - u_sector.xy) / 25600.0;
  gl_Position = vec4(2.0 * t - 1.0, 0.0, 1.0);
  v_normal = a_normal;
  v_world = a_position;
  v_tile = t * 256.0;
  v_shadow = vec4(0.0);
  v_fog = 0.0;
}
