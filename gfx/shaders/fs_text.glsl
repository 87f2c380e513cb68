#version 330 core
// Atlas channels: red is the glyph's coverage, green its dark outline.
// Where only the outline covers, the colour goes to black.
uniform sampler2D s_glyphs;
in vec4 v_color0;
in vec2 v_texcoord0;
out vec4 o_color;

void main() {
  vec2 texel = texture(s_glyphs, v_texcoord0).rg;
  float coverage = max(texel.r, texel.g);
  o_color = vec4(v_color0.rgb * texel.r / max(coverage, 0.001), coverage * v_color0.a);
}
