#version 330 core
// fs_model_lit for a material without an image: its white texel times the
// factor is the factor, so the colour needs no texture read at all.
uniform vec4 u_light;
uniform vec4 u_lightDiffuse;
uniform vec4 u_lightAmbient;
uniform vec4 u_baseColor;
uniform vec4 u_alpha;
uniform vec4 u_fog;
uniform vec4 u_fogColor;
in vec2 v_texcoord0;
in vec2 v_texcoord1;
in vec3 v_normal;
in vec2 v_reflect;
in float v_fog;
out vec4 o_color;

float fogFactor() {
  return u_fog.z * clamp((v_fog - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
}

vec3 diffuseLight() {
  float facing = max(dot(normalize(v_normal), normalize(u_light.xyz)), 0.0);
  return clamp(u_lightAmbient.rgb + u_lightDiffuse.rgb * facing, 0.0, 1.0);
}

void main() {
  if (u_alpha.y > 0.0 && u_baseColor.a < u_alpha.y) discard;
  vec3 colour = u_baseColor.rgb * diffuseLight();
  o_color = vec4(mix(colour, u_fogColor.rgb, fogFactor()), u_alpha.x);
}
