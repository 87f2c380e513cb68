#version 330 core
// Rigid models: world-space normal, eye distance for the fog and sphere-map
// coordinates from the eye-space reflection.
uniform mat4 u_modelViewProj;
uniform mat4 u_modelView;
uniform mat4 u_model;
uniform mat4 u_view;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_texcoord0;
in vec2 a_texcoord1;
out vec2 v_texcoord0;
out vec2 v_texcoord1;
out vec3 v_normal;
out vec2 v_reflect;
out float v_fog;

void main() {
  gl_Position = u_modelViewProj * vec4(a_position, 1.0);
  v_normal = (u_model * vec4(a_normal, 0.0)).xyz;
  vec3 e = (u_modelView * vec4(a_position, 1.0)).xyz;
  v_fog = length(e);
  v_reflect = reflect(normalize(e), normalize((u_view * vec4(v_normal, 0.0)).xyz)).xy;
  v_texcoord0 = a_texcoord0;
  v_texcoord1 = a_texcoord1;
}
