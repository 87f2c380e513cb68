#version 330 core
// Skinned models: four bone matrices from the shared float texture, four
// texels (columns) a bone from texel u_boneBase.x on, rows u_boneBase.y wide.
// Weights are used as they come.
uniform mat4 u_modelViewProj;
uniform mat4 u_modelView;
uniform mat4 u_model;
uniform mat4 u_view;
uniform sampler2D s_bones;
uniform vec4 u_boneBase;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_texcoord0;
in vec4 a_indices;
in vec4 a_weight;
out vec2 v_texcoord0;
out vec2 v_texcoord1;
out vec3 v_normal;
out vec2 v_reflect;
out float v_fog;

vec4 boneTexel(float n) {
  float width = u_boneBase.y;
  float row = floor(n / width);
  return texelFetch(s_bones, ivec2(int(n - width * row), int(row)), 0);
}

mat4 bone(float index) {
  float t = u_boneBase.x + 4.0 * index;
  return mat4(boneTexel(t), boneTexel(t + 1.0), boneTexel(t + 2.0), boneTexel(t + 3.0));
}

void main() {
  mat4 skin = a_weight.x * bone(a_indices.x) + a_weight.y * bone(a_indices.y) +
              a_weight.z * bone(a_indices.z) + a_weight.w * bone(a_indices.w);
  vec4 p = skin * vec4(a_position, 1.0);
  vec4 n = skin * vec4(a_normal, 0.0);
  gl_Position = u_modelViewProj * p;
  v_normal = (u_model * n).xyz;
  vec3 e = (u_modelView * p).xyz;
  v_fog = length(e);
  v_reflect = reflect(normalize(e), normalize((u_view * vec4(v_normal, 0.0)).xyz)).xy;
  v_texcoord0 = a_texcoord0;
  v_texcoord1 = vec2(0.0);
}
