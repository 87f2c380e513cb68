// The embedded shader sources and the reading of their uniforms.
#include <gtest/gtest.h>

#include "gfx/shader_reflect.h"
#include "gfx/shader_registry.h"

namespace {

TEST(ShaderRegistry, HoldsTheShadersOfTheInterfaceByName) {
  for (const char* name : {"vs_ui", "fs_ui", "vs_color", "fs_color", "vs_text", "fs_text"}) {
    const r6gfx::ShaderSource* s = r6gfx::findShaderSource(name);
    ASSERT_NE(s, nullptr) << name;
    // The expected stage comes from the first letter of the name: "vs_ui" must be a Vertex source
    // and "fs_ui" a Fragment one.
    EXPECT_EQ(s->stage, name[0] == 'v' ? r6gfx::ShaderStage::Vertex : r6gfx::ShaderStage::Fragment);
    // With a start position of 0, rfind can match only at index 0, so the text must begin with the
    // version line.
    EXPECT_EQ(s->text.rfind("#version 330 core", 0), 0u) << name;
  }
  EXPECT_EQ(r6gfx::findShaderSource("vs_missing"), nullptr);
}

TEST(ShaderRegistry, TakesSourcesAtRunTimeOnlyWithAStagePrefix) {
  std::string error;
  EXPECT_TRUE(r6gfx::registerShaderSource("fs_extra", "#version 330 core\nvoid main(){}", error));
  ASSERT_NE(r6gfx::findShaderSource("fs_extra"), nullptr);
  // Neither "vs_" nor "fs_" starts this name, so it is refused, and the error has to quote it.
  EXPECT_FALSE(r6gfx::registerShaderSource("extra", "", error));
  EXPECT_NE(error.find("extra"), std::string::npos);
}

TEST(ShaderReflection, ReadsUniformDeclarations) {
  const char* source = R"(#version 330 core
// uniform vec4 u_commented;
uniform mat4 u_modelViewProj;
uniform highp vec4 u_layers[16];
uniform sampler2DArray s_terrain; /* uniform vec4 u_hidden; */
uniform vec4 u_a, u_b[2];
void main() {}
)";
  std::vector<r6gfx::UniformDecl> u;
  std::string error;
  ASSERT_TRUE(r6gfx::parseUniforms(source, u, error)) << error;
  // Four live declarations give five entries, because "u_a, u_b[2]" counts twice and the two
  // commented-out uniforms count for nothing.
  ASSERT_EQ(u.size(), 5u);
  EXPECT_EQ(u[0].name, "u_modelViewProj");
  EXPECT_TRUE(u[0].predefined);
  EXPECT_EQ(u[1].name, "u_layers");
  EXPECT_EQ(u[1].num, 16);
  EXPECT_EQ(u[1].type, r6gfx::UniformType::Vec4);
  EXPECT_EQ(u[2].type, r6gfx::UniformType::Sampler);
  EXPECT_EQ(u[3].name, "u_a");
  EXPECT_EQ(u[4].name, "u_b");
  EXPECT_EQ(u[4].num, 2);
}

TEST(ShaderReflection, RefusesUniformTypesTheLayerCannotSet) {
  std::vector<r6gfx::UniformDecl> u;
  std::string error;
  EXPECT_FALSE(r6gfx::parseUniforms("uniform float u_scale;", u, error));
  EXPECT_NE(error.find("u_scale"), std::string::npos);
  // The type vec4 passes for u_layers above, so it is its pairing with the name u_model that must
  // be refused.
  EXPECT_FALSE(r6gfx::parseUniforms("uniform vec4 u_model;", u, error));
}

}  // namespace
