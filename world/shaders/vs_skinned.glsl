#version 330 core
// Skinned models: bone matrices come from a float texture, four texels a
// bone, starting at the texel u_boneBase.x.
uniform mat4 u_modelViewProj;
uniform mat4 u_model;
uniform sampler2D s_bones;
uniform vec4 u_boneBase;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_texcoord0;
in vec4 a_indices;
in vec4 a_weight;
out vec3 v_normal;
out vec2 v_texcoord0;

mat4 bone(float index) {
  int texel = int(u_boneBase.x) + int(index) * 4;
  ivec2 at = ivec2(texel % 1024, texel / 1024);
  return mat4(texelFetch(s_bones, at, 0), texelFetch(s_bones, at + ivec2(1, 0), 0),
              texelFetch(s_bones, at + ivec2(2, 0), 0), texelFetch(s_bones, at + ivec2(3, 0), 0));
}

void main() {
  mat4 skin = bone(a_indices.x) * a_weight.x + bone(a_indices.y) * a_weight.y +
              bone(a_indices.z) * a_weight.z + bone(a_indices.w) * a_weight.w;
  vec4 position = skin * vec4(a_position, 1.0);
  gl_Position = u_modelViewProj * position;
  v_normal = mat3(u_model) * mat3(skin) * a_normal;
  v_texcoord0 = a_texcoord0;
}
