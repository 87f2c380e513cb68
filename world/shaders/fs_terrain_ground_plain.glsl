#version 330 core
// Terrain from its sector's ground picture where no character shadow can
// fall and no blocked cell is tinted: fs_terrain_ground without either. A
// software rasteriser runs what a branch holds even where it is not taken,
// so both are left out of the program, not skipped in it; the cells the
// casters can shade are drawn again with fs_terrain_ground.
uniform sampler2D s_ground;
uniform vec4 u_fog;
uniform vec4 u_fogColor;
in vec2 v_tile;
in vec2 v_shadow;
in vec4 v_lightFog;
out vec4 o_color;

void main() {
  vec4 ground = texture(s_ground, 0.00390625 * v_tile);
  float s = ground.a;
  float f = u_fog.z * clamp((v_lightFog.a - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
  vec3 colour = ground.rgb * mix(v_lightFog.rgb * s, vec3(1.0), f);
  o_color = vec4(mix(colour, u_fogColor.rgb, f), 1.0);
}
