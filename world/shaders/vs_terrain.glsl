#version 330 core
// Terrain sectors: height and normal in the vertex, texture layers blended in
// the fragment shader.
uniform mat4 u_modelViewProj;
uniform vec4 u_sector;
uniform vec4 u_terrain;
uniform mat4 u_shadowMtx;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_texcoord0;
out vec3 v_normal;
out vec2 v_texcoord0;
out vec4 v_shadow;

void main() {
  vec3 position = a_position + vec3(u_sector.x, 0.0, u_sector.y);
  gl_Position = u_modelViewProj * vec4(position, 1.0);
  v_normal = a_normal;
  v_texcoord0 = a_texcoord0;
  v_shadow = u_shadowMtx * vec4(position, 1.0);
}
