#version 330 core
// Character silhouettes on the white shadow target: 0.55 where a model
// covers, with the models' alpha test.
uniform sampler2D s_texColor;
uniform vec4 u_alpha;
in vec2 v_texcoord0;
out vec4 o_color;

void main() {
  vec4 c = texture(s_texColor, v_texcoord0);
  if (u_alpha.y > 0.0 && c.a < u_alpha.y) discard;
  o_color = vec4(0.55, 0.55, 0.55, 1.0);
}
