#version 330 core
// Colour grading of the scene composite: u_grade.x is the strength, u_grade.y
// the saturation.
uniform sampler2D s_texColor;
uniform vec4 u_grade;
uniform vec4 u_gradeTexel;
in vec2 v_texcoord0;
out vec4 o_color;

void main() {
  vec4 scene = texture(s_texColor, v_texcoord0);
  float luma = dot(scene.rgb, vec3(0.299, 0.587, 0.114));
  vec3 graded = mix(vec3(luma), scene.rgb, u_grade.y);
  o_color = vec4(mix(scene.rgb, graded, u_grade.x), scene.a);
}
