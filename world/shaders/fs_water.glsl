#version 330 core
// The sectors' water: fs_particle with the water's own values (texture
// colour, no alpha test, the whole fog). A software rasteriser runs every
// branch of fs_particle's colour switch and its discard for each pixel.
uniform sampler2D s_texColor;
uniform vec4 u_fog;
uniform vec4 u_fogColor;
in vec4 v_color0;
in vec2 v_texcoord0;
in float v_fog;
out vec4 o_color;

void main() {
  vec4 t = texture(s_texColor, v_texcoord0);
  float f = u_fog.z * clamp((v_fog - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
  o_color = vec4(mix(t.rgb, u_fogColor.rgb, f), t.a * v_color0.a);
}
