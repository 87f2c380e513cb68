#version 330 core
// Particles and tree leaves: coloured, textured quads.
uniform mat4 u_modelViewProj;
uniform vec4 u_particle;
in vec3 a_position;
in vec4 a_color0;
in vec2 a_texcoord0;
out vec4 v_color0;
out vec2 v_texcoord0;

void main() {
  gl_Position = u_modelViewProj * vec4(a_position, 1.0);
  v_color0 = a_color0 * vec4(1.0, 1.0, 1.0, u_particle.x);
  v_texcoord0 = a_texcoord0;
}
