#version 330 core
// Particles, effect meshes, tree branches, water, clouds and snow.
uniform mat4 u_modelViewProj;
uniform mat4 u_modelView;
in vec3 a_position;
in vec4 a_color0;
in vec2 a_texcoord0;
out vec4 v_color0;
out vec2 v_texcoord0;
out float v_fog;

void main() {
  gl_Position = u_modelViewProj * vec4(a_position, 1.0);
  v_fog = length((u_modelView * vec4(a_position, 1.0)).xyz);
  v_color0 = a_color0;
  v_texcoord0 = a_texcoord0;
}
