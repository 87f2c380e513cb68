// The effect script reader: tokens, the group/list/key tree, and the
// particle and mesh system records built from it.
#include "world/effect_data.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace r6m {

namespace {

using Tokens = std::vector<std::string>;

struct Group;

// Groups sit in a vector of a type completed below: a pair holding the
// still incomplete Node is not allowed, and clang refuses it.
struct Node {
  // The tokens after the key's name. A key repeated within one group keeps the values of its last
  // line, and a key without values is held as an empty list.
  std::map<std::string, Tokens> keys;
  // Rows by list name; two lists of the same name in one group run together.
  std::map<std::string, std::vector<Tokens>> lists;
  // File order with duplicates kept, so a script can hold several groups of the same name side by
  // side.
  std::vector<Group> groups;
};

struct Group {
  std::string name;
  Node node;
};

// Nesting deeper than this fails the script instead of the stack.
constexpr int kMaxDepth = 32;

// Cuts the text into one token list per line, with an empty list for a blank line. Quotes hold
// spaces together: Name "a b" 3 becomes Name, a b and 3.
std::vector<Tokens> Tokenize(const std::string& text) {
  std::vector<Tokens> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Tokens tokens;
    size_t i = start;
    while (i < end) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      // Carriage returns count as space, so files with Windows line ends give the same tokens.
      if (std::isspace(c)) {
        ++i;
      } else if (c == '"') {
        size_t close = text.find('"', i + 1);
        // A quote never runs past its line: without a closing one the token takes the rest of the
        // line.
        if (close == std::string::npos || close > end) close = end;
        tokens.push_back(text.substr(i + 1, close - i - 1));
        i = close < end ? close + 1 : end;
      } else {
        size_t j = i;
        while (j < end && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        tokens.push_back(text.substr(i, j - i));
        i = j;
      }
    }
    lines.push_back(std::move(tokens));
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

// False when the nesting went deeper than kMaxDepth.
bool ParseNode(const std::vector<Tokens>& lines, size_t& index, Node& node, int depth) {
  // The index is shared with the recursive calls, so after a child returns the parent goes on
  // behind the child's closing brace. Running out of lines counts as a closed node.
  while (index < lines.size()) {
    const Tokens& line = lines[index++];
    if (line.empty() || line[0] == "{") continue;
    if (line[0] == "}") return true;
    if ((line[0] == "Group" || line[0] == "List") && line.size() >= 2) {
      // The opening brace may stand on the next line; it is taken here because the list loop below
      // would otherwise store it as a row.
      if (line.size() == 2 && index < lines.size() && !lines[index].empty() &&
          lines[index][0] == "{") {
        ++index;
      }
      if (line[0] == "Group") {
        // The root is depth 0, so 32 nested groups pass and the 33rd fails the whole script.
        if (depth + 1 > kMaxDepth) return false;
        node.groups.push_back(Group{line[1], Node()});
        // The reference to the new group stays valid during the call, since the child only adds to
        // its own groups and not to this vector.
        if (!ParseNode(lines, index, node.groups.back().node, depth + 1)) return false;
      } else {
        std::vector<Tokens>& rows = node.lists[line[1]];
        while (index < lines.size()) {
          const Tokens& row = lines[index++];
          // Only a brace alone on its line closes a list; rows are otherwise stored unchecked and
          // the readers drop those that are too short.
          if (row.size() == 1 && row[0] == "}") break;
          if (!row.empty()) rows.push_back(row);
        }
      }
      continue;
    }
    node.keys[line[0]] = Tokens(line.begin() + 1, line.end());
  }
  return true;
}

// Text that is no number gives 0, and trailing text is ignored: 3abc reads as 3.
float Number(const std::string& token) { return std::strtof(token.c_str(), nullptr); }

// Null both for a missing key and for one without values, so callers may read the first token
// unchecked.
const Tokens* KeyOf(const Node& node, const char* key) {
  auto it = node.keys.find(key);
  if (it == node.keys.end() || it->second.empty()) return nullptr;
  return &it->second;
}

// The fallback stands in for a missing value only; an unreadable one gives 0.
float FloatKey(const Node& node, const char* key, float fallback) {
  const Tokens* v = KeyOf(node, key);
  return v ? Number((*v)[0]) : fallback;
}

// Truncates toward zero, 2.9 to 2 and -2.9 to -2. The limits come first because converting a float
// outside the integer's range is undefined; 2147483520 is the largest float below 2^31.
int32_t ToInt(float f) {
  if (!(f == f)) return 0;
  if (f >= 2147483520.0f) return INT32_MAX;
  if (f <= -2147483648.0f) return INT32_MIN;
  return int32_t(f);
}

// The value passes through a float, so integers above 16777216 may be rounded.
int32_t IntKey(const Node& node, const char* key, int32_t fallback) {
  const Tokens* v = KeyOf(node, key);
  return v ? ToInt(Number((*v)[0])) : fallback;
}

// Any number but 0 is true; a word such as true reads as 0 and gives false.
bool FlagKey(const Node& node, const char* key, bool fallback) {
  const Tokens* v = KeyOf(node, key);
  return v ? Number((*v)[0]) != 0 : fallback;
}

// Each of `n` values read separately; a missing token keeps its default.
void VectorKey(const Node& node, const char* key, float* out, size_t n) {
  auto it = node.keys.find(key);
  if (it == node.keys.end()) return;
  for (size_t i = 0; i < n && i < it->second.size(); ++i) out[i] = Number(it->second[i]);
}

// Rows are time and value; shorter ones are dropped. A missing list gives an empty curve, which
// makes Curve::At return its caller's fallback.
Curve ListCurve(const Node& node, const char* name) {
  Curve curve;
  auto it = node.lists.find(name);
  if (it == node.lists.end()) return curve;
  for (const Tokens& row : it->second) {
    if (row.size() >= 2) curve.keys.push_back({Number(row[0]), Number(row[1])});
  }
  return curve;
}

std::vector<PathKey> ListPath(const Node& node) {
  std::vector<PathKey> path;
  auto it = node.lists.find("TimeEventPosition");
  if (it == node.lists.end()) return path;
  for (const Tokens& row : it->second) {
    // The second column is skipped: a row 0 A 1 2 3 becomes time 0 at the point (1, 2, 3).
    if (row.size() >= 5) path.push_back({Number(row[0]), Number(row[2]), Number(row[3]), Number(row[4])});
  }
  return path;
}

// The first group of that name wins. The pointer leads into the node's own vector and lasts as
// long as the tree is unchanged.
const Node* ChildGroup(const Node& node, const char* name) {
  for (const auto& [groupName, child] : node.groups) {
    if (groupName == name) return &child;
  }
  return nullptr;
}

// Only a missing child group fails the system; missing keys take the defaults given here. Start
// time and path come from the group itself, emission from the emitter child, and look and motion
// from the particle child.
bool ReadParticleSystem(const Node& group, ParticleSystemData& out) {
  const Node* e = ChildGroup(group, "EmitterProperty");
  const Node* p = ChildGroup(group, "ParticleProperty");
  if (!e || !p) return false;
  out.startTime = FloatKey(group, "StartTime", 0);
  out.path = ListPath(group);
  out.maxCount = IntKey(*e, "MaxEmissionCount", 0);
  out.cycleLength = FloatKey(*e, "CycleLength", 1);
  out.cycleLoop = FlagKey(*e, "CycleLoopEnable", false);
  // 0 repeats without end, because the countdown in EffectInstance::Update stops only on reaching
  // exactly 0 after a decrement.
  out.loopCount = IntKey(*e, "LoopCount", 0);
  out.emitterShape = IntKey(*e, "EmitterShape", 0);
  out.advancedType = IntKey(*e, "EmitterAdvancedType", 0);
  out.emittingRadius = FloatKey(*e, "EmittingRadius", 0);
  VectorKey(*e, "EmittingSize", out.emittingSize, 3);
  out.emitFromEdge = FlagKey(*e, "EmitterEmitFromEdgeFlag", false);
  VectorKey(*e, "EmittingDirection", out.directionSpread, 3);
  out.sizeCurve = ListCurve(*e, "TimeEventEmittingSize");
  out.angularVelocityCurve = ListCurve(*e, "TimeEventEmittingAngularVelocity");
  out.directionXCurve = ListCurve(*e, "TimeEventEmittingDirectionX");
  out.directionYCurve = ListCurve(*e, "TimeEventEmittingDirectionY");
  out.directionZCurve = ListCurve(*e, "TimeEventEmittingDirectionZ");
  out.velocityCurve = ListCurve(*e, "TimeEventEmittingVelocity");
  out.rateCurve = ListCurve(*e, "TimeEventEmissionCountPerSecond");
  out.lifeCurve = ListCurve(*e, "TimeEventLifeTime");
  out.widthCurve = ListCurve(*e, "TimeEventSizeX");
  out.heightCurve = ListCurve(*e, "TimeEventSizeY");

  auto textures = p->lists.find("TextureFiles");
  // Only the first token of the first row is used as the texture; further rows are ignored.
  if (textures != p->lists.end() && !textures->second.empty() && !textures->second[0].empty()) {
    out.material.texture = textures->second[0][0];
  }
  out.material.blending = true;
  out.material.sourceBlend = IntKey(*p, "SrcBlendType", 5);
  out.material.destinationBlend = IntKey(*p, "DestBlendType", 2);
  out.material.colorOperation = IntKey(*p, "ColorOperationType", 4);
  out.material.billboardType = IntKey(*p, "BillboardType", 1);
  out.rotationType = IntKey(*p, "RotationType", 0);
  out.rotationSpeed = FloatKey(*p, "RotationSpeed", 0);
  out.rotationStartMin = FloatKey(*p, "RotationRandomStartingBegin", 0);
  out.rotationStartMax = FloatKey(*p, "RotationRandomStartingEnd", 0);
  out.attached = FlagKey(*p, "AttachEnable", false);
  out.stretched = FlagKey(*p, "StretchEnable", false);
  out.gravityCurve = ListCurve(*p, "TimeEventGravity");
  out.airResistanceCurve = ListCurve(*p, "TimeEventAirResistance");
  out.scaleXCurve = ListCurve(*p, "TimeEventScaleX");
  out.scaleYCurve = ListCurve(*p, "TimeEventScaleY");
  out.redCurve = ListCurve(*p, "TimeEventColorRed");
  out.greenCurve = ListCurve(*p, "TimeEventColorGreen");
  out.blueCurve = ListCurve(*p, "TimeEventColorBlue");
  out.alphaCurve = ListCurve(*p, "TimeEventAlpha");
  out.rotationCurve = ListCurve(*p, "TimeEventRotation");
  return true;
}

// The element groups must be read before the mesh file, since ReadEffectMesh expects the elements
// to be in place already.
bool ReadMeshSystem(const Node& group, const AssetLoader& read, MeshSystemData& out) {
  const Tokens* file = KeyOf(group, "MeshFileName");
  if (!file || !read) return false;
  out.startTime = FloatKey(group, "StartTime", 0);
  out.path = ListPath(group);
  out.loop = FlagKey(group, "MeshAnimationLoopEnable", false);
  out.loopCount = IntKey(group, "MeshAnimationLoopCount", 0);
  out.frameDelay = FloatKey(group, "MeshAnimationFrameDelay", 0.033f);
  for (const auto& [name, child] : group.groups) {
    // A prefix test on 11 characters, so numbered names such as MeshElement01 match too; the
    // elements keep their file order.
    if (name.compare(0, 11, "MeshElement") != 0) continue;
    MeshElementData element;
    element.blending = FlagKey(child, "BlendingEnable", true);
    element.sourceBlend = IntKey(child, "BlendingSrcType", 5);
    element.destinationBlend = IntKey(child, "BlendingDestType", 6);
    element.colorOperation = IntKey(child, "ColorOperationType", 4);
    element.billboardType = IntKey(child, "BillboardType", 0);
    VectorKey(child, "ColorFactor", element.colorFactor, 4);
    element.alphaCurve = ListCurve(child, "TimeEventAlpha");
    out.elements.push_back(std::move(element));
  }
  // The name is taken as written; the reader keeps it inside the data folders.
  return ReadEffectMesh(read((*file)[0]), out);
}

}  // namespace

// Linear between neighbouring keys and held flat outside them. With keys (0, 10) and (1, 20), time
// 0.25 gives 12.5 and time 3 gives 20.
float Curve::At(float t, float fallback) const {
  if (keys.empty()) return fallback;
  if (t <= keys[0].time) return keys[0].value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& k = keys[i];
    // The strict comparison makes the later of two inner keys with equal times win at that moment,
    // so a curve can jump.
    if (t < k.time) {
      const Key& p = keys[i - 1];
      const float span = k.time - p.time;
      const float f = span > 0 ? (t - p.time) / span : 0.0f;
      return p.value + (k.value - p.value) * f;
    }
  }
  return keys.back().value;
}

void PathAt(const std::vector<PathKey>& path, float t, float out[3]) {
  if (path.empty()) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  size_t k = path.size() - 1;
  bool found = false;
  for (size_t i = 1; i < path.size(); ++i) {
    // Finds the first key after the time, as Curve::At does; with none found the path rests at its
    // last point.
    if (path[i].time > t) {
      k = i;
      found = true;
      break;
    }
  }
  if (path.size() == 1 || !found) {
    const PathKey& last = path.size() == 1 ? path[0] : path.back();
    out[0] = last.x, out[1] = last.y, out[2] = last.z;
    return;
  }
  const PathKey& p = path[k - 1];
  const PathKey& n = path[k];
  if (t <= p.time) {
    out[0] = p.x, out[1] = p.y, out[2] = p.z;
    return;
  }
  // Here the time lies strictly between the two keys, so the divisor is above zero.
  const float f = (t - p.time) / (n.time - p.time);
  out[0] = p.x + (n.x - p.x) * f;
  out[1] = p.y + (n.y - p.y) * f;
  out[2] = p.z + (n.z - p.z) * f;
}

// Nesting that is too deep rejects the whole script, while a system that cannot be read is dropped
// alone and the others stay. Root groups with other names are ignored.
bool EffectData::Parse(const std::string& text, const AssetLoader& read) {
  const std::vector<Tokens> lines = Tokenize(text);
  Node root;
  size_t index = 0;
  if (!ParseNode(lines, index, root, 0)) return false;
  for (const auto& [name, group] : root.groups) {
    if (name == "Particle") {
      ParticleSystemData system;
      if (ReadParticleSystem(group, system)) particleSystems.push_back(std::move(system));
    } else if (name == "Mesh") {
      MeshSystemData mesh;
      if (ReadMeshSystem(group, read, mesh)) meshSystems.push_back(std::move(mesh));
    }
  }
  return !particleSystems.empty() || !meshSystems.empty();
}

}  // namespace r6m
