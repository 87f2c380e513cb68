#version 330 core
uniform sampler2D s_terrain;
uniform sampler2D s_tiles;
uniform sampler2D s_attributes;
uniform sampler2D s_shadow;
uniform sampler2D s_charshadow;
uniform vec4 u_layers[16];
uniform vec4 u_light;
uniform vec4 u_lightDiffuse;
uniform vec4 u_lightAmbient;
uniform vec4 u_shadowInfo;
in vec3 v_normal;
in vec2 v_texcoord0;
in vec4 v_shadow;
out vec4 o_color;

void main() {
  vec4 ground = texture(s_tiles, v_texcoord0 * u_layers[0].x) * texture(s_terrain, v_texcoord0);
  float lambert = max(dot(normalize(v_normal), -normalize(u_light.xyz)), 0.0);
  o_color = vec4(ground.rgb * (u_lightAmbient.rgb + u_lightDiffuse.rgb * lambert), 1.0);
}
