#version 330 core
// The disc inside the point's square: the pixels whose centres lie within
// half the diameter of the point's centre.
in vec4 v_color0;
out vec4 o_color;

void main() {
  vec2 d = gl_PointCoord - vec2(0.5);
  if (dot(d, d) > 0.25) discard;
  o_color = v_color0;
}
