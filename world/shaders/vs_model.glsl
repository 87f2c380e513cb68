#version 330 core
// Rigid models: lit by one directional light.
uniform mat4 u_modelViewProj;
uniform mat4 u_model;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_texcoord0;
out vec3 v_normal;
out vec2 v_texcoord0;

void main() {
  gl_Position = u_modelViewProj * vec4(a_position, 1.0);
  v_normal = mat3(u_model) * a_normal;
  v_texcoord0 = a_texcoord0;
}
