#version 330 core
// u_particle: x colour operation (2 vertex colour, 3 texture, 7 add, other
// modulate), y alpha-test threshold, z share of the fog.
uniform sampler2D s_texColor;
uniform vec4 u_particle;
uniform vec4 u_fog;
uniform vec4 u_fogColor;
in vec4 v_color0;
in vec2 v_texcoord0;
in float v_fog;
out vec4 o_color;

float fogFactor() {
  return u_fog.z * clamp((v_fog - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
}

void main() {
  vec4 t = texture(s_texColor, v_texcoord0);
  vec3 rgb;
  if (u_particle.x == 2.0) {
    rgb = v_color0.rgb;
  } else if (u_particle.x == 3.0) {
    rgb = t.rgb;
  } else if (u_particle.x == 7.0) {
    rgb = min(t.rgb + v_color0.rgb, vec3(1.0));
  } else {
    rgb = t.rgb * v_color0.rgb;
  }
  float a = t.a * v_color0.a;
  if (a < u_particle.y) discard;
  o_color = vec4(mix(rgb, u_fogColor.rgb, u_particle.z * fogFactor()), a);
}
