// Model::Load: glTF (binary or JSON) through tinygltf into GPU buffers.
// The glTF reader gets no file system: its file callbacks refuse everything
// and its image decoding is replaced by nothing, so buffers come only from
// inside the file and images only through the caller's loader.
#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "gfx/image/create_texture.h"
#include "world/gltf_accessor.h"
#include "world/model.h"
#include "world/model_layouts.h"

namespace r6m {

namespace {

// Load also answers with this for JSON nested too deeply, an index that names nothing and a node
// hierarchy that runs in a circle.
constexpr char kNotGltf[] = "not a valid glTF file";
constexpr char kNotEmbedded[] = "glTF buffers are not embedded";
constexpr char kNoMeshes[] = "model has no triangle meshes";
// Deeper JSON than this is refused before the reader sees it: the reader
// walks nesting by recursion.
constexpr int kMaxJsonDepth = 64;
// Smaller groups stay separate draws, each moved by one matrix; from this count on, one skinned
// draw replaces them.
constexpr size_t kRigidMergeCount = 8;

// Carries state between Load and the file callbacks. The model is the one being filled, so its
// image list shows how far the reader has come.
struct Refusals {
  tinygltf::Model* model = nullptr;
  bool bufferAsked = false;
};

// The reader asks for external buffers before it reads images; a request
// while no image was read yet is a buffer.
bool RefuseExists(const std::string&, void* user) {
  auto* r = static_cast<Refusals*>(user);
  if (r->model->images.empty()) r->bufferAsked = true;
  return false;
}
std::string KeepPath(const std::string& path, void*) { return path; }
bool RefuseRead(std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
  if (err) *err = "external files are not read";
  return false;
}
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err = "files are not written";
  return false;
}
// Images are decoded by the model's own texture path, never here.
bool KeepImageUndecoded(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                        const unsigned char*, int, void*) {
  // True lets parsing go on; false would count as a failed image. The URI stays in the image, and
  // Load hands it to the caller's loader later.
  return true;
}

// Nesting depth of JSON text, strings skipped; past the limit answers early.
bool JsonDepthWithin(const uint8_t* text, size_t size, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t c = text[i];
    if (inString) {
      if (c == '\\') {
        // Steps over the escaped character, so that the quote in \" does not end the string and
        // brackets after it are not miscounted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 64, the 64th open bracket passes and the 65th is refused. Both kinds of
      // bracket count towards the same depth.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Builds the value byte by byte, so neither alignment nor the machine's byte order matters: 10 27
// 00 00 gives 0x2710, which is 10000.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// JsonOf and Load both decide by this test, so the text whose depth is checked is the text that
// gets parsed.
bool IsGlb(const std::vector<uint8_t>& b) {
  return b.size() >= 4 && std::memcmp(b.data(), "glTF", 4) == 0;
}

// The JSON text of the file: the whole file, or a GLB's first chunk.
bool JsonOf(const std::vector<uint8_t>& b, const uint8_t*& text, size_t& size) {
  if (!IsGlb(b)) {
    text = b.data();
    size = b.size();
    return true;
  }
  // A GLB starts with a 12-byte header and the first chunk's 8-byte header, so the JSON text
  // begins at byte 20.
  if (b.size() < 20) return false;
  const uint32_t length = Le32(b.data() + 12);
  // Comparing with the remaining size avoids a sum that could wrap; the check above keeps the
  // subtraction from going below zero.
  if (length > b.size() - 20) return false;
  // The reader lets a binary chunk claim every byte after the JSON chunk although its data
  // starts 8 bytes later, and would read past the file: the chunk must fit whole.
  const uint64_t total = Le32(b.data() + 8), binary = 20ull + length;
  // With a total of 100 and 40 bytes of JSON, the binary chunk's header is at 60 and its data at
  // 68, so it may claim at most 32 bytes. The earlier conditions make sure that its length field
  // lies inside the file before it is read. A file that ends after the JSON chunk passes.
  if (total <= b.size() && binary + 8 <= total &&
      binary + 8 + Le32(b.data() + binary) > total) {
    return false;
  }
  text = b.data() + 20;
  size = length;
  return true;
}

// "%" and two hexadecimal digits become that byte; any other "%" stays.
std::string DecodeUri(const std::string& uri) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < uri.size(); ++i) {
    // Both digits must exist, so a "%4" at the end stays as it is. The text is decoded once only:
    // "a%20b" becomes "a b", and "%2541" becomes "%41", not "A".
    if (uri[i] == '%' && i + 2 < uri.size()) {
      const int hi = hex(uri[i + 1]), lo = hex(uri[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += char(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += uri[i];
  }
  return out;
}

// "[%f,%f,%f" from the first "[" after the key, in the C locale.
float LoopDistance(const std::string& extras) {
  // Searches the raw extras text instead of parsing it. [3,0,4] gives 5; a missing key or a list
  // that does not read as three numbers gives 0, meaning no loop distance.
  const size_t key = extras.find("\"loopTranslation\"");
  if (key == std::string::npos) return 0;
  const size_t open = extras.find('[', key);
  if (open == std::string::npos) return 0;
  const char* p = extras.data() + open + 1;
  const char* end = extras.data() + extras.size();
  float v[3];
  for (int i = 0; i < 3; ++i) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    // from_chars does not accept a leading plus sign, so it is passed over by hand.
    if (p < end && *p == '+') ++p;
    const auto r = std::from_chars(p, end, v[i]);
    if (r.ec != std::errc()) return 0;
    p = r.ptr;
    if (i < 2) {
      if (p >= end || *p != ',') return 0;
      ++p;
    }
  }
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// Every index the loader follows must name something in the file.
bool IndicesValid(const tinygltf::Model& m) {
  // "in" is for required references, "opt" for those where a negative index means absent. With
  // three items both accept 0 to 2, and "opt" also accepts -1.
  auto in = [](int i, size_t n) { return i >= 0 && size_t(i) < n; };
  auto opt = [&](int i, size_t n) { return i < 0 || size_t(i) < n; };
  for (const auto& v : m.bufferViews) {
    if (!in(v.buffer, m.buffers.size())) return false;
  }
  for (const auto& a : m.accessors) {
    if (!opt(a.bufferView, m.bufferViews.size())) return false;
  }
  for (const auto& n : m.nodes) {
    if (!opt(n.mesh, m.meshes.size())) return false;
    for (int c : n.children) {
      if (!in(c, m.nodes.size())) return false;
    }
  }
  for (const auto& s : m.skins) {
    if (!opt(s.inverseBindMatrices, m.accessors.size())) return false;
    for (int j : s.joints) {
      if (!in(j, m.nodes.size())) return false;
    }
  }
  for (const auto& a : m.animations) {
    for (const auto& s : a.samplers) {
      if (!in(s.input, m.accessors.size()) || !in(s.output, m.accessors.size())) return false;
    }
    for (const auto& c : a.channels) {
      // A channel without a sampler or target passes here; Load leaves it out when it builds the
      // animation.
      if (!opt(c.sampler, a.samplers.size()) || !opt(c.target_node, m.nodes.size())) return false;
    }
  }
  for (const auto& mesh : m.meshes) {
    for (const auto& p : mesh.primitives) {
      if (!opt(p.indices, m.accessors.size()) || !opt(p.material, m.materials.size())) return false;
      for (const auto& [name, accessor] : p.attributes) {
        if (!in(accessor, m.accessors.size())) return false;
      }
    }
  }
  for (const auto& mat : m.materials) {
    if (!opt(mat.pbrMetallicRoughness.baseColorTexture.index, m.textures.size()) ||
        !opt(mat.occlusionTexture.index, m.textures.size())) {
      return false;
    }
  }
  for (const auto& t : m.textures) {
    if (!opt(t.source, m.images.size())) return false;
  }
  return true;
}

// A primitive still in CPU memory. Every piece uses the wide 16-float vertex, so the choice
// between static upload, skinned upload and merging can wait until its joints have been examined.
struct Piece {
  r6gfx::TextureHandle texture;
  bool imageless = false;
  std::array<float, 4> baseColour = {1, 1, 1, 1};
  std::string name;
  uint8_t skinned = 0;
  int32_t rigidJoint = -1;
  uint8_t doubleSided = 0, alphaTested = 0;
  r6gfx::TextureHandle lightmap;
  bool hasTexcoord1 = false;
  std::vector<float> vertices;  // 16 a vertex: position, normal, uv0, joints, weights
  // Kept apart because the skinned layout has no room for a second set; only the static upload
  // uses it.
  std::vector<float> texcoord1;  // 2 a vertex
  std::vector<uint32_t> indices;
};

// The piece on the GPU; false (nothing kept) when the renderer refused a buffer.
bool Upload(const Piece& p, bool skinnedLayout, std::vector<Model::Primitive>& primitives) {
  // The caller picks the vertex layout separately from p.skinned, and the two must agree: Draw
  // chooses the shader by the primitive's skinned flag.
  Model::Primitive out;
  const uint32_t n = uint32_t(p.vertices.size() / 16);
  if (skinnedLayout) {
    out.vertexBuffer = r6gfx::createVertexBuffer(
        r6gfx::copy(p.vertices.data(), uint32_t(p.vertices.size() * sizeof(float))),
        SkinnedLayout());
  } else {
    // Narrows 16 floats a vertex to 10: the first eight are position, normal and the first texture
    // coordinates, then come the second ones, or zeros. Joints and weights are dropped, so 300
    // vertices shrink from 4800 floats to 3000.
    std::vector<float> stat(size_t(n) * 10);
    for (uint32_t i = 0; i < n; ++i) {
      const float* v = &p.vertices[size_t(i) * 16];
      float* s = &stat[size_t(i) * 10];
      std::copy(v, v + 8, s);
      s[8] = p.hasTexcoord1 ? p.texcoord1[size_t(i) * 2] : 0;
      s[9] = p.hasTexcoord1 ? p.texcoord1[size_t(i) * 2 + 1] : 0;
    }
    out.vertexBuffer = r6gfx::createVertexBuffer(
        r6gfx::copy(stat.data(), uint32_t(stat.size() * sizeof(float))), StaticLayout());
  }
  out.indexBuffer = r6gfx::createIndexBuffer(
      r6gfx::copy(p.indices.data(), uint32_t(p.indices.size() * 4)), r6gfx::kBufferIndex32);
  out.texture = p.texture;
  out.imageless = p.imageless;
  std::copy(p.baseColour.begin(), p.baseColour.end(), out.baseColour);
  out.name = p.name;
  out.skinned = p.skinned;
  out.rigidJoint = p.rigidJoint;
  out.vertexCount = n;
  out.doubleSided = p.doubleSided;
  out.alphaTested = p.alphaTested;
  out.lightmap = p.lightmap;
  // One of the two buffers may have been made, so both are given back. The texture is left alone,
  // because the model's texture list owns it and other primitives may share it.
  if (!r6gfx::isValid(out.vertexBuffer) || !r6gfx::isValid(out.indexBuffer)) {
    r6gfx::destroy(out.vertexBuffer);
    r6gfx::destroy(out.indexBuffer);
    return false;
  }
  primitives.push_back(std::move(out));
  return true;
}

}  // namespace

// Runs in an order that later stages depend on: checks on the raw bytes, parsing, index checks,
// nodes, skin, animations, then primitives. The primitives need the joint matrices for the rest
// bounds, and need to know whether there are animations to decide on merging. A false return from
// a late stage does not clear what was gathered so far; the next Load starts with Destroy.
bool Model::Load(const std::vector<uint8_t>& bytes, const AssetLoader& loader,
                 std::string& error) {
  Destroy();
  const uint8_t* json = nullptr;
  size_t jsonSize = 0;
  // The order matters: the reader takes 32-bit lengths, and JsonOf must have set the text and its
  // size before the depth check walks them.
  if (bytes.size() > 0xFFFFFFFFu || !JsonOf(bytes, json, jsonSize) ||
      !JsonDepthWithin(json, jsonSize, kMaxJsonDepth)) {
    error = kNotGltf;
    return false;
  }

  tinygltf::Model gltf;
  tinygltf::TinyGLTF reader;
  Refusals refusals;
  refusals.model = &gltf;
  reader.SetFsCallbacks({RefuseExists, KeepPath, RefuseRead, RefuseWrite, &refusals});
  reader.SetImageLoader(KeepImageUndecoded, nullptr);
  // LoopDistance works on the extras' original text, which the reader keeps only with this option
  // on.
  reader.SetStoreOriginalJSONForExtrasAndExtensions(true);
  std::string err, warn;
  const bool parsed =
      IsGlb(bytes)
          ? reader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(),
                                        unsigned(bytes.size()), "", tinygltf::REQUIRE_VERSION)
          : reader.LoadASCIIFromString(&gltf, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                       unsigned(bytes.size()), "", tinygltf::REQUIRE_VERSION);
  if (!parsed) {
    // A refused buffer surfaces only as a failed parse, so the flag set by the callback tells the
    // two messages apart.
    error = refusals.bufferAsked ? kNotEmbedded : kNotGltf;
    return false;
  }
  // From here on, indices out of the file are used without a range check; a new kind of reference
  // needs its own test in IndicesValid.
  if (!IndicesValid(gltf)) {
    error = kNotGltf;
    return false;
  }

  // Nodes, with parents from the children lists.
  const size_t nodeCount = gltf.nodes.size();
  restNodes.assign(nodeCount, Node());
  nodeNames.assign(nodeCount, std::string());
  nodeHasMesh.assign(nodeCount, false);
  for (size_t i = 0; i < nodeCount; ++i) {
    const tinygltf::Node& n = gltf.nodes[i];
    nodeNames[i] = n.name;
    nodeHasMesh[i] = n.mesh >= 0;
    Node& node = restNodes[i];
    // A property the file leaves out arrives as an empty vector, and the node keeps its default:
    // no translation, no turn, scale 1.
    if (n.translation.size() == 3) {
      for (int k = 0; k < 3; ++k) node.translation[k] = float(n.translation[size_t(k)]);
    }
    if (n.rotation.size() == 4) {
      for (int k = 0; k < 4; ++k) node.rotation[k] = float(n.rotation[size_t(k)]);
    }
    if (n.scale.size() == 3) {
      for (int k = 0; k < 3; ++k) node.scale[k] = float(n.scale[size_t(k)]);
    }
  }
  for (size_t i = 0; i < nodeCount; ++i) {
    // If two nodes list the same child, the one with the higher index becomes its parent.
    for (int c : gltf.nodes[i].children) restNodes[size_t(c)].parent = int32_t(i);
  }
  // A chain of parents longer than the node count runs in a circle.
  for (size_t i = 0; i < nodeCount; ++i) {
    // Two nodes that are each other's parent reach step 3 and are refused, while a proper chain of
    // n nodes has at most n - 1 parents. This has to run before the ordering below, whose climb
    // would never end in a circle.
    size_t steps = 0;
    for (int32_t p = restNodes[i].parent; p >= 0; p = restNodes[size_t(p)].parent) {
      if (++steps > nodeCount) {
        error = kNotGltf;
        return false;
      }
    }
  }
  std::vector<uint8_t> visited(nodeCount, 0);
  std::vector<int32_t> chain;
  for (size_t i = 0; i < nodeCount; ++i) {
    chain.clear();
    // Climbs to the root or to a node already placed, then appends the chain backwards. If node 0
    // hangs under 2 and 2 under 5, the chain 0, 2, 5 is stored as 5, 2, 0, and later climbs from 2
    // or 5 add nothing.
    for (int32_t n = int32_t(i); n >= 0 && !visited[size_t(n)]; n = restNodes[size_t(n)].parent) {
      chain.push_back(n);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      visited[size_t(*it)] = 1;
      nodeOrder.push_back(*it);
    }
  }

  // The first skin only.
  // A skin without joints (not valid glTF) moves nothing: no skin.
  const bool hasSkin = !gltf.skins.empty() && !gltf.skins[0].joints.empty();
  if (hasSkin) {
    const tinygltf::Skin& skin = gltf.skins[0];
    joints.assign(skin.joints.begin(), skin.joints.end());
    inverseBinds.assign(joints.size() * 16, 0.0f);
    for (size_t j = 0; j < joints.size(); ++j) {
      float* m = &inverseBinds[j * 16];
      if (skin.inverseBindMatrices < 0) {
        // glTF defines missing inverse bind matrices as identity; these four are the diagonal.
        m[0] = m[5] = m[10] = m[15] = 1;
      } else {
        AccessorReader(gltf, skin.inverseBindMatrices).ReadFloat(j, m, 16);
      }
    }
  }

  // Animations.
  for (size_t a = 0; a < gltf.animations.size(); ++a) {
    const tinygltf::Animation& src = gltf.animations[a];
    Animation anim;
    // An unnamed animation can still be found by its index: the third one is called "animation 2".
    anim.name = src.name.empty() ? "animation " + std::to_string(a) : src.name;
    anim.loopDistance = LoopDistance(src.extras_json_string);
    for (const tinygltf::AnimationChannel& c : src.channels) {
      if (c.sampler < 0 || c.target_node < 0) continue;
      Channel ch;
      ch.node = uint32_t(c.target_node);
      uint32_t components = 3;
      if (c.target_path == "translation") {
        ch.kind = 0;
      } else if (c.target_path == "rotation") {
        ch.kind = 1;
        components = 4;
      } else if (c.target_path == "scale") {
        ch.kind = 2;
      } else {
        // Other targets, such as morph weights, have no place in a node's pose.
        continue;
      }
      const tinygltf::AnimationSampler& s = src.samplers[size_t(c.sampler)];
      const AccessorReader input(gltf, s.input), output(gltf, s.output);
      // Counts are bounded by the file unless an accessor has no data.
      if (input.count() > bytes.size() || output.count() > bytes.size()) continue;
      ch.times.assign(input.count(), 0.0f);
      for (size_t k = 0; k < input.count(); ++k) input.ReadFloat(k, &ch.times[k], 1);
      ch.values.assign(output.count() * components, 0.0f);
      for (size_t k = 0; k < output.count(); ++k) output.ReadFloat(k, &ch.values[k * components], components);
      // Only complete keys: a short output never lets sampling read past it.
      const size_t keys = std::min(ch.times.size(), ch.values.size() / components);
      // Five key times with 12 floats of rotation make three complete keys (12 / 4), so the last
      // two times are cut off. This keeps times and values in step for every channel.
      ch.times.resize(keys);
      ch.values.resize(keys * components);
      // The animation lasts as long as its longest channel: channels ending at 1.2 and 2.0 seconds
      // give 2.0.
      if (!ch.times.empty()) anim.duration = std::max(anim.duration, ch.times.back());
      anim.channels.push_back(std::move(ch));
    }
    animations.push_back(std::move(anim));
  }

  // Primitives.
  for (int k = 0; k < 3; ++k) {
    // The boxes start inside out, so that the first vertex sets both the minimum and the maximum.
    bounds[k] = restBounds[k] = std::numeric_limits<float>::max();
    bounds[3 + k] = restBounds[3 + k] = std::numeric_limits<float>::lowest();
  }
  // The skin's joint matrices in the rest pose place the rest bounds.
  std::vector<float> restJoints;
  if (hasSkin) {
    // Finish works on the pose nodes, so the rest pose has to be put there first. It also needs
    // the joints and inverse binds filled in above.
    poseNodes = restNodes;
    restJoints.assign(joints.size() * 16, 0.0f);
    Finish(restJoints.data());
  }
  std::map<int, r6gfx::TextureHandle> imageCache;  // failures kept as none
  r6gfx::TextureHandle white;
  // Cached by image and not by texture index, so textures that share an image load it once, and a
  // failed image is not asked for again. The name is set before the cache is consulted, so every
  // primitive gets it even when the picture is missing. An image without a URI yields no texture.
  auto imageTexture = [&](int textureIndex, std::string* name) -> r6gfx::TextureHandle {
    if (textureIndex < 0) return {};
    const int image = gltf.textures[size_t(textureIndex)].source;
    if (image < 0) return {};
    const std::string& uri = gltf.images[size_t(image)].uri;
    if (uri.empty()) return {};
    const std::string decoded = DecodeUri(uri);
    if (name) *name = decoded;
    auto it = imageCache.find(image);
    if (it != imageCache.end()) return it->second;
    r6gfx::TextureHandle t;
    const std::vector<uint8_t> picture = loader ? loader(decoded) : std::vector<uint8_t>();
    if (!picture.empty()) t.idx = CreateTexture(picture, nullptr, nullptr, decoded);
    // This list holds each texture once, however many primitives share it, so the list and not the
    // primitives is what to free.
    if (r6gfx::isValid(t)) textures.push_back(t);
    imageCache[image] = t;
    return t;
  };

  // Held back until all meshes are read, because pieces that can be merged may come from different
  // meshes.
  std::vector<Piece> rigidPieces;
  for (const tinygltf::Mesh& mesh : gltf.meshes) {
    for (const tinygltf::Primitive& prim : mesh.primitives) {
      auto attribute = [&](const char* name) {
        auto it = prim.attributes.find(name);
        return it == prim.attributes.end() ? -1 : it->second;
      };
      const int position = attribute("POSITION");
      // Only indexed triangle lists are drawn; strips, fans, lines and primitives without indices
      // are passed over.
      if (prim.mode != TINYGLTF_MODE_TRIANGLES || position < 0 || prim.indices < 0) continue;
      const AccessorReader positions(gltf, position), indexReader(gltf, prim.indices);
      const size_t vertexCount = positions.count();
      // Without vertices or indices there is nothing to draw; a count beyond
      // the file's size can only come from an accessor without data.
      if (vertexCount == 0 || vertexCount > bytes.size() || vertexCount > 0xFFFFFFFFu ||
          indexReader.count() == 0 || indexReader.count() > bytes.size()) {
        continue;
      }
      const int normal = attribute("NORMAL"), uv0 = attribute("TEXCOORD_0"),
                uv1 = attribute("TEXCOORD_1"), jointsAttr = attribute("JOINTS_0"),
                weights = attribute("WEIGHTS_0");
      Piece piece;
      // Joints or weights alone are not enough, nor are both in a file without a usable skin; such
      // a primitive is treated as static.
      piece.skinned = hasSkin && jointsAttr >= 0 && weights >= 0;
      piece.hasTexcoord1 = uv1 >= 0;
      piece.vertices.assign(vertexCount * 16, 0.0f);
      // Joint numbers are clamped to this: in a skin of 60 joints, number 70 becomes 59. Without
      // the clamp, the lookup in restJoints below would run past its end.
      const uint32_t lastJoint = joints.empty() ? 0 : uint32_t(joints.size() - 1);
      // A reader needs some accessor, so an absent attribute borrows the position's. That reader
      // is never used, because each read below repeats the same condition.
      const AccessorReader normals(gltf, normal >= 0 ? normal : position);
      const AccessorReader texcoords(gltf, uv0 >= 0 ? uv0 : position);
      const AccessorReader jointReader(gltf, piece.skinned ? jointsAttr : position);
      const AccessorReader weightReader(gltf, piece.skinned ? weights : position);
      for (size_t v = 0; v < vertexCount; ++v) {
        float* out = &piece.vertices[v * 16];
        positions.ReadFloat(v, out, 3);
        out[4] = 1;  // normal (0, 1, 0) unless given
        if (normal >= 0) normals.ReadFloat(v, out + 3, 3);
        if (uv0 >= 0) texcoords.ReadFloat(v, out + 6, 2);
        if (piece.skinned) {
          uint32_t j[4] = {0, 0, 0, 0};
          jointReader.ReadUint(v, j, 4);
          for (int k = 0; k < 4; ++k) out[8 + k] = float(std::min(j[k], lastJoint));
          weightReader.ReadFloat(v, out + 12, 4);
        }
        float placed[3] = {out[0], out[1], out[2]};
        if (piece.skinned) {
          // Adds up the position under each of the four joints times its weight. With weights 0.5
          // and 0.5, and two joints that only shift x by 0 and 4, a vertex at x = 1 lands at 0.5 *
          // 1 + 0.5 * 5 = 3.
          placed[0] = placed[1] = placed[2] = 0;
          for (int i = 0; i < 4; ++i) {
            const float* m = &restJoints[size_t(out[8 + i]) * 16];
            const float w = out[12 + i];
            for (int k = 0; k < 3; ++k) {
              placed[k] += w * (m[k] * out[0] + m[4 + k] * out[1] + m[8 + k] * out[2] + m[12 + k]);
            }
          }
        }
        for (int k = 0; k < 3; ++k) {
          bounds[k] = std::min(bounds[k], out[k]);
          bounds[3 + k] = std::max(bounds[3 + k], out[k]);
          // A joint matrix or weight that is not finite would spoil the rest box for the whole
          // model, so such a coordinate is left out of it.
          if (!std::isfinite(placed[k])) continue;
          restBounds[k] = std::min(restBounds[k], placed[k]);
          restBounds[3 + k] = std::max(restBounds[3 + k], placed[k]);
        }
      }
      if (piece.hasTexcoord1) {
        piece.texcoord1.assign(vertexCount * 2, 0.0f);
        const AccessorReader reader1(gltf, uv1);
        for (size_t v = 0; v < vertexCount; ++v) reader1.ReadFloat(v, &piece.texcoord1[v * 2], 2);
      }
      piece.indices.assign(indexReader.count(), 0u);
      const int indexType = gltf.accessors[size_t(prim.indices)].componentType;
      const bool integers = indexType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                            indexType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                            indexType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
      bool inside = true;
      if (integers) {
        for (size_t i = 0; i < piece.indices.size(); ++i) {
          uint32_t value[4] = {0, 0, 0, 0};
          indexReader.ReadUint(i, value, 4);
          piece.indices[i] = value[0];
          // One index outside drops the whole primitive: with 300 vertices, 299 is the last one
          // accepted.
          inside = inside && value[0] < vertexCount;
        }
      }
      // The GPU would read outside the vertex buffer.
      if (!inside) continue;

      if (prim.material >= 0) {
        const tinygltf::Material& mat = gltf.materials[size_t(prim.material)];
        piece.doubleSided = mat.doubleSided;
        piece.alphaTested = mat.alphaMode == "MASK";
        const std::vector<double>& factor = mat.pbrMetallicRoughness.baseColorFactor;
        // A missing factor leaves the white default, which does not change the texture's colour.
        for (size_t k = 0; k < 4 && k < factor.size(); ++k) {
          piece.baseColour[k] = std::clamp(float(factor[k]), 0.0f, 1.0f);
        }
        piece.texture =
            imageTexture(mat.pbrMetallicRoughness.baseColorTexture.index, &piece.name);
        // The lightmap comes from the material's occlusion slot and is looked up with the second
        // texture coordinates, which only the static layout carries. No name is passed, so the
        // piece keeps that of its base-colour image.
        if (piece.hasTexcoord1 && !piece.skinned) {
          piece.lightmap = imageTexture(mat.occlusionTexture.index, nullptr);
        }
      }
      if (!r6gfx::isValid(piece.texture)) {
        // Created on first need and then shared by all primitives without a picture, so a fully
        // textured model makes none.
        if (!r6gfx::isValid(white)) {
          const uint8_t texel[4] = {0xFF, 0xFF, 0xFF, 0xFF};
          white = r6gfx::createTexture2D(1, 1, false, 1, r6gfx::TextureFormat::RGBA8,
                                         r6gfx::kTextureNone, r6gfx::copy(texel, 4));
          if (r6gfx::isValid(white)) textures.push_back(white);
        }
        piece.texture = white;
        piece.imageless = true;
      }

      // A skinned piece is rigid when all its vertices name the same first joint with a weight of
      // at least 0.999. One matrix can then move it whole, with no skinning per vertex.
      bool rigid = piece.skinned;
      const float first = piece.vertices[8];
      for (size_t v = 0; rigid && v < vertexCount; ++v) {
        rigid = piece.vertices[v * 16 + 8] == first && piece.vertices[v * 16 + 12] >= 0.999f;
      }
      if (rigid) {
        piece.rigidJoint = int32_t(first);
        // Merging is worth waiting for only in an animated model, and it needs the skinned layout,
        // which would lose the second texture coordinates. Other rigid pieces are uploaded at
        // once.
        if (!animations.empty() && !piece.hasTexcoord1) {
          for (size_t v = 0; v < vertexCount; ++v) {
            float* out = &piece.vertices[v * 16 + 8];
            // Rounds the weight up to exactly 1 and clears the other three, so 0.9995 becomes 1. A
            // merged skinned draw then moves the piece just as its single joint matrix would.
            const float j[8] = {first, 0, 0, 0, 1, 0, 0, 0};
            std::copy(j, j + 8, out);
          }
          rigidPieces.push_back(std::move(piece));
          continue;
        }
        // Skinned goes to 0 but rigidJoint stays, which tells Draw to fold that joint's matrix
        // into the transform.
        piece.skinned = 0;
        Upload(piece, false, primitives);
      } else if (piece.skinned) {
        Upload(piece, true, primitives);
      } else {
        Upload(piece, false, primitives);
      }
    }
  }

  // Rigid pieces sharing a material key become one skinned draw from 8 on.
  using Key = std::tuple<std::string, uint16_t, std::array<float, 4>, uint8_t, uint8_t>;
  std::map<Key, std::vector<Piece*>> groups;
  // The groups point into rigidPieces, so that vector must not grow or be reordered from here on.
  for (Piece& p : rigidPieces) {
    // The key holds the material settings a draw takes from its primitive, so a group can share
    // those of its first piece. The lightmap is not needed in it: a piece with one has second
    // texture coordinates and never gets here.
    groups[Key(p.name, p.texture.idx, p.baseColour, p.doubleSided, p.alphaTested)].push_back(&p);
  }
  for (auto& [key, group] : groups) {
    if (group.size() < kRigidMergeCount) {
      for (Piece* p : group) {
        p->skinned = 0;
        p->hasTexcoord1 = false;
        Upload(*p, false, primitives);
      }
      continue;
    }
    // Takes over the first piece's arrays; the loop below starts at 1, so the emptied piece is not
    // read again.
    Piece merged = std::move(*group[0]);
    merged.skinned = 1;
    // The joints now differ by vertex and sit in the vertex data. A joint left here would make
    // Draw apply it to the whole merged piece as well.
    merged.rigidJoint = -1;
    for (size_t g = 1; g < group.size(); ++g) {
      // Must be taken before the vertices are appended. If 100 vertices are already merged, index
      // 5 of the next piece becomes 105.
      const uint32_t base = uint32_t(merged.vertices.size() / 16);
      merged.vertices.insert(merged.vertices.end(), group[g]->vertices.begin(),
                             group[g]->vertices.end());
      for (uint32_t i : group[g]->indices) merged.indices.push_back(i + base);
    }
    Upload(merged, true, primitives);
  }

  // Also reached when the file has triangles but every one was passed over or its buffers were
  // refused.
  if (primitives.empty()) {
    error = kNoMeshes;
    return false;
  }
  // Back to the rest pose, with a zeroed matrix for every node; this drops the matrices that
  // Finish made for the rest bounds.
  poseNodes = restNodes;
  nodeMatrices.assign(nodeCount * 16, 0.0f);
  return true;
}

}  // namespace r6m
