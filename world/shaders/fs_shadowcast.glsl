#version 330 core
// Depth-only pass of the shadow maps: colour does not matter.
out vec4 o_color;

void main() {
  o_color = vec4(1.0);
}
