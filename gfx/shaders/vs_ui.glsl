#version 330 core
// Textured 2D quads: the HUD kit, the sky box and the scene composite.
uniform mat4 u_modelViewProj;
in vec3 a_position;
in vec2 a_texcoord0;
out vec2 v_texcoord0;

void main() {
  gl_Position = u_modelViewProj * vec4(a_position, 1.0);
  v_texcoord0 = a_texcoord0;
}
