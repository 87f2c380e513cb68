// The effect script reader: the tree rules (braces, repeated keys and lists,
// a top-level "}", quotes), the records' defaults and values, curves and
// paths, and mesh files written here in both formats, cut and damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "world/effect_data.h"

namespace {

using Bytes = std::vector<uint8_t>;

r6m::AssetLoader Files(std::map<std::string, Bytes> files, int* calls = nullptr) {
  return [files = std::move(files), calls](const std::string& path) {
    if (calls) ++*calls;
    auto it = files.find(path);
    return it == files.end() ? Bytes() : it->second;
  };
}

// Several tests append to or prepend this script and rely on it giving exactly one particle
// system. Some rows are short or oddly typed, and the field checks below depend on how each of
// them is read, so a change here has to be matched there.
const char* kParticle = R"(Group Particle
{
  StartTime 0.5
  List TimeEventPosition
  {
    0.5 0 1 2 3
    0.7 0 1 2
  }
  Group EmitterProperty
  {
    MaxEmissionCount 20.9
    CycleLength 2
    CycleLoopEnable 1
    EmittingSize 4 5
    EmittingDirection 1 2 3
    List TimeEventLifeTime
    {
      0 1.5
      1
    }
  }
  Group ParticleProperty
  {
    List TextureFiles
    {
      "spark tex.dds" other
    }
    BillboardType 3
    AttachEnable true
    StretchEnable 2
  }
}
)";

TEST(EffectScript, ParticleSystemFieldsAndDefaults) {
  r6m::EffectData data;
  ASSERT_TRUE(data.Parse(kParticle, {}));
  ASSERT_EQ(data.particleSystems.size(), 1u);
  const r6m::ParticleSystemData& p = data.particleSystems[0];
  EXPECT_FLOAT_EQ(p.startTime, 0.5f);
  ASSERT_EQ(p.path.size(), 1u);  // the four-token row is skipped
  EXPECT_FLOAT_EQ(p.path[0].time, 0.5f);
  EXPECT_FLOAT_EQ(p.path[0].x, 1);
  EXPECT_FLOAT_EQ(p.path[0].y, 2);
  EXPECT_FLOAT_EQ(p.path[0].z, 3);
  EXPECT_EQ(p.maxCount, 20);  // truncated toward zero
  EXPECT_FLOAT_EQ(p.cycleLength, 2);
  EXPECT_TRUE(p.cycleLoop);
  EXPECT_FLOAT_EQ(p.emittingSize[0], 4);
  EXPECT_FLOAT_EQ(p.emittingSize[1], 5);
  // EmittingSize lists two numbers, so the third component keeps its default of 0.
  EXPECT_FLOAT_EQ(p.emittingSize[2], 0);
  EXPECT_FLOAT_EQ(p.directionSpread[2], 3);
  ASSERT_EQ(p.lifeCurve.keys.size(), 1u);  // the one-token row is skipped
  EXPECT_EQ(p.material.texture, "spark tex.dds");
  // The script sets no blending, blend factors or colour operation, so these four checks pin the
  // defaults of a particle material.
  EXPECT_TRUE(p.material.blending);
  EXPECT_EQ(p.material.sourceBlend, 5);
  EXPECT_EQ(p.material.destinationBlend, 2);
  EXPECT_EQ(p.material.colorOperation, 4);
  EXPECT_EQ(p.material.billboardType, 3);
  EXPECT_FALSE(p.attached);  // "true" reads as 0
  // StretchEnable 2 turns the flag on, so a nonzero number counts as true, not just 1.
  EXPECT_TRUE(p.stretched);
  EXPECT_EQ(p.emitterShape, 0);
  EXPECT_TRUE(p.rateCurve.empty());
}

TEST(EffectScript, TreeRules) {
  // The brace on the group line and on its own line give the same tree.
  const std::string sameLine =
      "Group Particle {\nGroup EmitterProperty {\nCycleLength 3\n}\nGroup ParticleProperty {\n}\n}\n";
  const std::string ownLine =
      "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 3\n}\nGroup ParticleProperty\n{\n}\n}\n";
  for (const std::string& text : {sameLine, ownLine}) {
    r6m::EffectData data;
    ASSERT_TRUE(data.Parse(text, {})) << text;
    ASSERT_EQ(data.particleSystems.size(), 1u);
    EXPECT_FLOAT_EQ(data.particleSystems[0].cycleLength, 3);
  }

  // Repeated keys: the second wins; repeated lists join; quotes may run into
  // the next token; a quote inside a token stays.
  r6m::EffectData repeated;
  // The empty line inside the second list adds no key: the joined curve has two keys, (0, 1) and
  // (1, 2).
  ASSERT_TRUE(repeated.Parse(
      "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 3\nCycleLength 4\n"
      "List TimeEventLifeTime\n{\n0 1\n}\nList TimeEventLifeTime\n{\n\n1 2\n}\n}\n"
      "Group ParticleProperty\n{\nList TextureFiles\n{\n\"a b\"c d\"e\n}\n}\n}\n",
      {}));
  const auto& p = repeated.particleSystems.at(0);
  EXPECT_FLOAT_EQ(p.cycleLength, 4);
  ASSERT_EQ(p.lifeCurve.keys.size(), 2u);
  EXPECT_FLOAT_EQ(p.lifeCurve.keys[1].value, 2);
  EXPECT_EQ(p.material.texture, "a b");

  // A top-level "}" ends the script; later systems are not read.
  r6m::EffectData cut;
  // kParticle closes its own braces, so the added "}" stands at the top level. Parse still
  // succeeds because the first system was complete by then.
  EXPECT_TRUE(cut.Parse(std::string(kParticle) + "}\n" + kParticle, {}));
  EXPECT_EQ(cut.particleSystems.size(), 1u);

  // A Particle group without ParticleProperty is no system.
  r6m::EffectData lacking;
  // Parse returns false when the script yields no system.
  EXPECT_FALSE(lacking.Parse("Group Particle\n{\nGroup EmitterProperty\n{\n}\n}\n", {}));
  EXPECT_TRUE(lacking.particleSystems.empty());

  // "//" starts an ordinary key; an unclosed list takes the rest.
  r6m::EffectData open;
  // The last "Group Particle" line is swallowed as a row of list X, so it opens no group.
  EXPECT_FALSE(open.Parse("// Group Particle\nList X\n{\nGroup Particle\n", {}));
}

TEST(EffectScript, DeepNestingFailsInsteadOfRecursingWithoutBound) {
  std::string text;
  // A group line without a brace still opens a group, so each line nests one level deeper than the
  // one before. A reader that recursed for every level would run out of stack here.
  for (int i = 0; i < 100000; ++i) text += "Group G\n";
  r6m::EffectData data;
  EXPECT_FALSE(data.Parse(text, {}));
  std::string shallow;
  for (int i = 0; i < 20; ++i) shallow += "Group G\n";
  r6m::EffectData fine;
  EXPECT_FALSE(fine.Parse(shallow + kParticle, {}));  // nested, so not top-level
  r6m::EffectData ok;
  // The same 20 open groups are accepted after a complete system, so the failure above comes from
  // the nesting of the Particle group and not from the depth or the missing braces.
  EXPECT_TRUE(ok.Parse(std::string(kParticle) + shallow, {}));
}

TEST(EffectScript, CurveAndPath) {
  r6m::Curve empty;
  // The second argument is the fallback for a curve without keys.
  EXPECT_FLOAT_EQ(empty.At(3, 7), 7);
  // Two keys at one time make a step: at exactly that time the first key holds, and just after it
  // the second does.
  r6m::Curve step{{{0, 0}, {0, 5}}};
  EXPECT_FLOAT_EQ(step.At(0, 9), 0);
  EXPECT_FLOAT_EQ(step.At(0.1f, 9), 5);
  // Time 2 falls between the keys at 1 and 3, giving 10 + (30 - 10) * (2 - 1) / (3 - 1) = 20,
  // although a key at time 2 follows them. From 3 on, the last key in file order gives its value,
  // 0. Sorting the keys would change both results.
  r6m::Curve ramp{{{1, 10}, {3, 30}, {2, 0}}};  // file order is kept
  const struct {
    float t, want;
  } cases[] = {{0, 10}, {1, 10}, {2, 20}, {2.5f, 25}, {3, 0}, {9, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ramp.At(c.t, -1), c.want) << c.t;

  float out[3];
  // The array starts uninitialised, so an empty path has to write zeros and not return early.
  r6m::PathAt({}, 1, out);
  EXPECT_EQ(out[0], 0);
  const std::vector<r6m::PathKey> path = {{1, 0, 0, 0}, {3, 2, 4, 6}};
  r6m::PathAt(path, 0, out);
  EXPECT_FLOAT_EQ(out[1], 0);
  // Time 2 is halfway between the keys at 1 and 3, so the result is (1, 2, 3). Times outside the
  // path hold the nearest end.
  r6m::PathAt(path, 2, out);
  EXPECT_FLOAT_EQ(out[0], 1);
  EXPECT_FLOAT_EQ(out[2], 3);
  r6m::PathAt(path, 5, out);
  EXPECT_FLOAT_EQ(out[1], 4);
  r6m::PathAt({{1, 7, 8, 9}}, 0, out);
  EXPECT_FLOAT_EQ(out[2], 9);
}

// A mesh file as the two formats store it.
struct MeshWriter {
  // Picks the magic and the place of the three array counts: once after the element head in the
  // plain format, inside each frame in the packed one.
  bool packed = false;
  // Header writes these as they stand, without checking them against the elements written later,
  // so a test can declare counts that the data doesn't honour.
  int32_t elements = 0, frames = 1;
  Bytes out;

  // Has to run first, since assign replaces whatever out holds, and after both counts are set.
  void Header() {
    // Both magics have ten characters, so 11 bytes take in the terminating zero, which the reader
    // checks as well.
    out.assign(packed ? "MDEData002" : "EffectData", (packed ? "MDEData002" : "EffectData") + 11);
    Int(elements);
    Int(frames);
  }
  // Low byte first, whatever the host's byte order. A negative count keeps its bit pattern, so -1
  // becomes four 0xFF bytes.
  void Int(uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  }
  void Float(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Int(v);
  }
  // One element of `frames` frames, each the same quad-less triangle.
  void Element(const std::string& texture, uint32_t badIndex = 0) {
    // The head of an element is 160 bytes: 32 left at zero, then a texture name field of 128. A
    // longer name is cut and fills the field with no zero at its end.
    const size_t at = out.size();
    out.resize(at + 160, 0);
    std::memcpy(out.data() + at + 32, texture.data(), std::min<size_t>(texture.size(), 128));
    if (!packed) {
      // The 2 counts the coordinate pairs; the positions and the triangle corners number 3 each.
      Int(3), Int(3), Int(2);
    }
    for (int f = 0; f < frames; ++f) {
      // A nonzero filler, so a reader that fails to step over this byte gets a wrong frame value.
      if (packed) out.push_back(0xAB);
      Float(0.5f + f);
      if (packed) {
        Int(3), Int(3), Int(2);
      }
      for (int p = 0; p < 3; ++p) Float(float(p)), Float(float(p + 10 * f)), Float(-float(p));
      // The corners take positions 2, 0 and 1, so a reader that ignored the indexes would put the
      // wrong position first. A nonzero badIndex replaces the middle one.
      Int(2), Int(badIndex ? badIndex : 0), Int(1);
      Float(0.25f), Float(0.75f), Float(1), Float(0.5f);
      Int(0), Int(1), Int(1);
    }
  }
};

// The plain file has 19 header bytes and two elements of 160 + 12 + 2 * 80 = 332, 683 in all. The
// packed one has 19 + 2 * (160 + 2 * 93) = 711.
Bytes TwoElementMesh(bool packed) {
  MeshWriter w;
  w.packed = packed;
  w.elements = 2;
  w.frames = 2;
  w.Header();
  w.Element("fire.dds");
  w.Element(std::string(140, 'x'));
  return w.out;
}

// Describes element 0 alone, while the mesh file holds two, so one element combines script and
// file and the other has just the file.
const char* kMeshScript =
    "Group Mesh\n{\nMeshFileName \"fx/a.mde\"\nMeshAnimationLoopEnable 1\n"
    "Group MeshElement0\n{\nColorFactor 0.5 0.5\nBlendingEnable 0\n"
    "List TimeEventAlpha\n{\n0 1\n1 0\n}\n}\n}\n";

TEST(EffectScript, MeshFileBothFormats) {
  for (bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "MDEData002" : "EffectData");
    r6m::EffectData data;
    ASSERT_TRUE(data.Parse(kMeshScript, Files({{"fx/a.mde", TwoElementMesh(packed)}})));
    ASSERT_EQ(data.meshSystems.size(), 1u);
    const r6m::MeshSystemData& m = data.meshSystems[0];
    EXPECT_TRUE(m.loop);
    EXPECT_FLOAT_EQ(m.frameDelay, 0.033f);
    EXPECT_EQ(m.frameCount, 2);
    ASSERT_EQ(m.elements.size(), 2u);
    const r6m::MeshElementData& a = m.elements[0];
    EXPECT_EQ(a.texture, "fire.dds");
    EXPECT_FALSE(a.blending);
    // The script names no destination blend for either element, yet this one ends with 6 and the
    // second with 2.
    EXPECT_EQ(a.destinationBlend, 6);
    EXPECT_FLOAT_EQ(a.colorFactor[0], 0.5f);
    EXPECT_FLOAT_EQ(a.colorFactor[1], 0.5f);
    EXPECT_FLOAT_EQ(a.colorFactor[2], 1);
    EXPECT_FLOAT_EQ(a.colorFactor[3], 1);
    ASSERT_EQ(a.frames.size(), 2u);
    EXPECT_FLOAT_EQ(a.frames[1].value, 1.5f);
    ASSERT_EQ(a.frames[1].vertices.size(), 3u);
    // Position 2 of frame 1 is (2, 2 + 10, -2). Coordinate 0 is stored as (0.25, 0.75), and the
    // reader negates v.
    const auto& v0 = a.frames[1].vertices[0];  // position 2, coordinate 0
    EXPECT_FLOAT_EQ(v0.x, 2);
    EXPECT_FLOAT_EQ(v0.y, 12);
    EXPECT_FLOAT_EQ(v0.z, -2);
    EXPECT_FLOAT_EQ(v0.u, 0.25f);
    EXPECT_FLOAT_EQ(v0.v, -0.75f);
    const r6m::MeshElementData& b = m.elements[1];  // made from the file alone
    // The name fills its field without a zero, so the reader has to stop at 128 characters by
    // itself.
    EXPECT_EQ(b.texture, std::string(128, 'x'));
    EXPECT_TRUE(b.blending);
    EXPECT_EQ(b.sourceBlend, 5);
    EXPECT_EQ(b.destinationBlend, 2);
    EXPECT_EQ(b.billboardType, 0);
  }
}

TEST(EffectScript, DamagedMeshFilesDropOnlyTheirSystem) {
  const Bytes good = TwoElementMesh(false);
  std::vector<std::pair<std::string, Bytes>> bad;
  // Each proper prefix of the file, from empty to one byte short, so the data runs out once in
  // every field.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    bad.emplace_back("cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + long(cut)));
  }
  const Bytes packed = TwoElementMesh(true);
  for (size_t cut = 0; cut < packed.size(); cut += 7) {
    bad.emplace_back("packed cut at " + std::to_string(cut), Bytes(packed.begin(), packed.begin() + long(cut)));
  }
  MeshWriter index;
  index.elements = 1;
  index.Header();
  index.Element("a", 3);  // position index 3 of 3
  bad.emplace_back("index out of range", index.out);
  // Counts that are huge, negative or without frames. In the last pair the product is 2^60, which
  // wraps to 0 in 32 bits and would slip past a size check done in that width.
  for (auto [elements, frames] : {std::pair{int32_t(0x7FFFFFFF), 1}, {1, 0x7FFFFFFF}, {-1, 1}, {1, 0},
                                  {0x40000000, 0x40000000}}) {
    MeshWriter huge;
    huge.elements = elements;
    huge.frames = frames;
    huge.Header();
    // Enough zero bytes for an element head and its array counts, so the reader doesn't fail
    // merely because the file ends at the header.
    huge.out.resize(huge.out.size() + 400, 0);
    bad.emplace_back("counts " + std::to_string(elements) + " " + std::to_string(frames), huge.out);
  }
  MeshWriter huge;
  huge.elements = 1;
  huge.Header();
  huge.out.resize(huge.out.size() + 160, 0);
  // At 12 bytes each, 0x7FFFFFFF positions need about 24 GiB, while four bytes follow. The size
  // has to be compared with the rest of the file before anything is allocated.
  huge.Int(0x7FFFFFFF), huge.Int(0x7FFFFFFF), huge.Int(1);
  huge.Float(1);
  bad.emplace_back("array counts 2^31", huge.out);
  Bytes wrongMagic = good;
  wrongMagic[10] = 'x';
  bad.emplace_back("magic without its zero byte", wrongMagic);

  // The particle system comes after the mesh, so finding it shows that reading goes on past a mesh
  // that was dropped.
  const std::string script = std::string(kMeshScript) + kParticle;
  for (const auto& [what, bytes] : bad) {
    r6m::EffectData data;
    EXPECT_TRUE(data.Parse(script, Files({{"fx/a.mde", bytes}}))) << what;
    EXPECT_TRUE(data.meshSystems.empty()) << what;
    EXPECT_EQ(data.particleSystems.size(), 1u) << what;
  }

  // Zero elements is a valid file; elements past the file's count have no frames.
  MeshWriter none;
  none.Header();
  r6m::EffectData data;
  ASSERT_TRUE(data.Parse(kMeshScript, Files({{"fx/a.mde", none.out}})));
  ASSERT_EQ(data.meshSystems.at(0).elements.size(), 1u);
  EXPECT_TRUE(data.meshSystems[0].elements[0].frames.empty());

  // No reader, or no file name: no mesh system, and no read.
  r6m::EffectData unread;
  EXPECT_FALSE(unread.Parse(kMeshScript, {}));
  int calls = 0;
  r6m::EffectData nameless;
  // The key is present but has no value, and the counter shows that the loader isn't asked for an
  // empty path.
  EXPECT_FALSE(nameless.Parse("Group Mesh\n{\nMeshFileName\n}\n", Files({}, &calls)));
  EXPECT_EQ(calls, 0);
}

}  // namespace
