#version 330 core
// Round dots as points: the corner's z is the dot's diameter in pixels.
uniform mat4 u_modelViewProj;
in vec3 a_position;
in vec4 a_color0;
out vec4 v_color0;

void main() {
  gl_Position = u_modelViewProj * vec4(a_position.xy, 0.0, 1.0);
  gl_PointSize = a_position.z;
  v_color0 = a_color0;
}
