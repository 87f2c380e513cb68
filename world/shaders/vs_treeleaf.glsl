#version 330 core
// Tree leaves: the corner offset is added in view space, so every leaf
// card faces the camera.
uniform mat4 u_modelView;
uniform mat4 u_proj;
in vec3 a_position;
in vec4 a_color0;
in vec2 a_texcoord0;
in vec2 a_texcoord1;
out vec4 v_color0;
out vec2 v_texcoord0;
out float v_fog;

void main() {
  vec4 e = u_modelView * vec4(a_position, 1.0);
  e.x += a_texcoord1.x;
  e.y += a_texcoord1.y;
  gl_Position = u_proj * e;
  v_fog = length(e.xyz);
  v_color0 = a_color0;
  v_texcoord0 = a_texcoord0;
}
