#version 330 core
uniform sampler2D s_texColor;
uniform sampler2D s_sphere;
uniform sampler2D s_lightmap;
uniform vec4 u_specular;
uniform vec4 u_light;
uniform vec4 u_lightDiffuse;
uniform vec4 u_lightAmbient;
uniform vec4 u_alpha;
uniform vec4 u_fog;
uniform vec4 u_fogColor;
in vec3 v_normal;
in vec2 v_texcoord0;
out vec4 o_color;

void main() {
  vec4 albedo = texture(s_texColor, v_texcoord0);
  float lambert = max(dot(normalize(v_normal), -normalize(u_light.xyz)), 0.0);
  vec3 lit = albedo.rgb * (u_lightAmbient.rgb + u_lightDiffuse.rgb * lambert);
  o_color = vec4(lit, albedo.a * u_alpha.x);
}
