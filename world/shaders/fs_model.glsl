#version 330 core
// Models: the material's base colour (its factor times its texture), alpha
// test, light map or one directional light, sphere-map shine masked by the
// texture's alpha, distance fog. The draw's alpha is the output alpha
// whatever the texture holds.
// The variants leave out reads that add exactly nothing, as a software
// rasteriser runs both sides of a choice for every pixel: fs_model_lit for a
// material with neither a light map nor shine, fs_model_plain for one that
// also has no image (its white texel times the factor is the factor).
#pragma variant fs_model_lit NO_MAPS
#pragma variant fs_model_plain NO_MAPS NO_IMAGE
#ifndef NO_IMAGE
uniform sampler2D s_texColor;
#endif
#ifndef NO_MAPS
uniform sampler2D s_sphere;
uniform sampler2D s_lightmap;
uniform vec4 u_specular;
#endif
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
  // A start at or beyond the end gives a hard step, never a division by zero.
  return u_fog.z * clamp((v_fog - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
}

vec3 diffuseLight() {
  float facing = max(dot(normalize(v_normal), normalize(u_light.xyz)), 0.0);
  return clamp(u_lightAmbient.rgb + u_lightDiffuse.rgb * facing, 0.0, 1.0);
}

void main() {
#ifdef NO_IMAGE
  vec4 c = u_baseColor;
#else
  vec4 c = texture(s_texColor, v_texcoord0) * u_baseColor;
#endif
  if (u_alpha.y > 0.0 && c.a < u_alpha.y) discard;
#ifdef NO_MAPS
  vec3 colour = c.rgb * diffuseLight();
#else
  vec3 light = u_specular.w > 0.5 ? texture(s_lightmap, v_texcoord1).rgb : diffuseLight();
  vec3 shine = texture(s_sphere, v_reflect + u_specular.yz).rgb * (c.a * u_specular.x);
  vec3 colour = c.rgb * light + shine;
#endif
  o_color = vec4(mix(colour, u_fogColor.rgb, fogFactor()), u_alpha.x);
}
