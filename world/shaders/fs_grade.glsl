#version 330 core
// Colour grading of the scene composite: unsharp masking, exposure, lift of
// the darks, contrast about mid-grey, saturation. u_grade: exposure,
// contrast, saturation, sharpening; u_gradeTexel: texel step, lift, strength.
uniform sampler2D s_texColor;
uniform vec4 u_grade;
uniform vec4 u_gradeTexel;
in vec2 v_texcoord0;
out vec4 o_color;

void main() {
  vec3 c = texture(s_texColor, v_texcoord0).rgb;
  vec2 dx = vec2(u_gradeTexel.x, 0.0);
  vec2 dy = vec2(0.0, u_gradeTexel.y);
  vec3 blur = (texture(s_texColor, v_texcoord0 + dx).rgb + texture(s_texColor, v_texcoord0 - dx).rgb +
               texture(s_texColor, v_texcoord0 + dy).rgb + texture(s_texColor, v_texcoord0 - dy).rgb) *
              0.25;
  vec3 s = (c + (c - blur) * u_grade.w) * u_grade.x;
  vec3 dark = 1.0 - s;
  s = s + u_gradeTexel.z * dark * dark * dark;
  s = (s - 0.5) * u_grade.y + 0.5;
  float y = dot(s, vec3(0.299, 0.587, 0.114));
  s = clamp(mix(vec3(y), s, u_grade.z), 0.0, 1.0);
  o_color = vec4(mix(c, s, u_gradeTexel.w), 1.0);
}
