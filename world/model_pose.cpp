// Sampling, cross-fading and the node and skin matrices of a model.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "world/model.h"

namespace r6m {

namespace {

// Turns a clip and a time into matrices. Sample fills a node list that starts from the rest pose,
// one form of Pose mixes a second sampled clip into it, and Finish multiplies the nodes down the
// hierarchy and then makes one skin matrix per joint. The node matrices stay in nodeMatrices after
// Finish, where SkinFrom of another model reads them, so a source has to be posed before a model
// borrows its movement.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// out = a × b, column-major (b applies first).
void Multiply(float* out, const float* a, const float* b) {
  // The product is built in a local array, so out may be the same memory as a or b.
  float r[16];
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      r[c * 4 + row] = a[row] * b[c * 4] + a[4 + row] * b[c * 4 + 1] + a[8 + row] * b[c * 4 + 2] +
                       a[12 + row] * b[c * 4 + 3];
    }
  }
  std::memcpy(out, r, sizeof r);
}

// T × R × S of a node.
void Local(const Model::Node& n, float* m) {
  const float x = n.rotation[0], y = n.rotation[1], z = n.rotation[2], w = n.rotation[3];
  const float r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                         {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                         {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
  for (int c = 0; c < 3; ++c) {
    // Each column of the rotation is scaled by its own factor, so the scale acts along the node's
    // own axes before the rotation.
    for (int row = 0; row < 3; ++row) m[c * 4 + row] = r[row][c] * n.scale[c];
    m[c * 4 + 3] = 0;
  }
  m[12] = n.translation[0];
  m[13] = n.translation[1];
  m[14] = n.translation[2];
  m[15] = 1;
}

void Normalise(float* q) {
  const float sq = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
  // A zero quaternion is left as it is rather than divided by zero; Local turns it into no
  // rotation.
  if (sq > 0) {
    const float len = std::sqrt(sq);
    for (int k = 0; k < 4; ++k) q[k] /= len;
  }
}

}  // namespace

void Model::Sample(int clip, float time, bool loop, std::vector<Node>& nodes) const {
  // Channels overwrite only what they animate, so everything else must come from the rest pose. An
  // invalid clip number therefore gives the plain rest pose.
  if (&nodes != &restNodes) nodes = restNodes;
  if (clip < 0 || size_t(clip) >= animations.size()) return;
  const Animation& anim = animations[size_t(clip)];
  const float d = anim.duration;
  float t = time;
  // A looping clip of 2 seconds at time 5.5 is read at 1.5; one that does not loop holds its last
  // moment.
  if (d > 0) t = loop ? std::fmod(time, d) : std::clamp(time, 0.0f, d);
  for (const Channel& ch : anim.channels) {
    const size_t keys = ch.times.size();
    const size_t components = ch.kind == 1 ? 4 : 3;
    // A channel without keys, with an unknown node or with too few values is skipped, and its node
    // keeps the rest value.
    if (keys == 0 || ch.node >= nodes.size() || ch.values.size() < keys * components) continue;
    const size_t n = size_t(std::upper_bound(ch.times.begin(), ch.times.end(), t) - ch.times.begin());
    const size_t upper = std::min(n, keys - 1);
    // With keys at 0, 1 and 2 and t = 1.5, n is 2, so keys 1 and 2 are mixed with f = 0.5. Before
    // the first key or after the last, both indices meet, the span is 0 and that key is held.
    const size_t lower = n > 0 ? n - 1 : 0;
    const float span = ch.times[upper] - ch.times[lower];
    const float f = span > 0 ? (t - ch.times[lower]) / span : 0;
    float value[4];
    for (size_t k = 0; k < components; ++k) {
      const float a = ch.values[lower * components + k], b = ch.values[upper * components + k];
      value[k] = a + (b - a) * f;
    }
    Node& node = nodes[ch.node];
    if (ch.kind == 0) {
      std::copy(value, value + 3, node.translation);
    } else if (ch.kind == 1) {
      // Mixing component by component shortens a quaternion, and Local expects unit length.
      Normalise(value);
      std::copy(value, value + 4, node.rotation);
    } else if (ch.kind == 2) {
      std::copy(value, value + 3, node.scale);
    }
  }
}

void Model::Finish(float* out) {
  const size_t count = poseNodes.size();
  nodeMatrices.resize(count * 16);
  float local[16];
  // nodeOrder has to list a parent before its children, because the parent's finished matrix is
  // read here.
  for (int32_t n : nodeOrder) {
    if (n < 0 || size_t(n) >= count) continue;
    float* m = &nodeMatrices[size_t(n) * 16];
    Local(poseNodes[size_t(n)], local);
    const int32_t parent = poseNodes[size_t(n)].parent;
    if (parent >= 0 && size_t(parent) < count) {
      Multiply(m, &nodeMatrices[size_t(parent) * 16], local);
    } else {
      std::memcpy(m, local, sizeof local);
    }
  }
  for (size_t i = 0; i < joints.size(); ++i) {
    const int32_t node = joints[i];
    if (node < 0 || size_t(node) >= count) {
      std::memcpy(out + i * 16, kIdentity, sizeof kIdentity);
      continue;
    }
    // The inverse bind matrix applies first and takes a vertex into the joint's space; the node
    // matrix then carries it to the posed place.
    Multiply(out + i * 16, &nodeMatrices[size_t(node) * 16], &inverseBinds[i * 16]);
  }
}

void Model::Pose(int clip, float time, float* out, bool loop) {
  Sample(clip, time, loop, poseNodes);
  Finish(out);
}

void Model::Pose(int clip, float time, float* out, bool loop, const Blend& blend) {
  Sample(clip, time, loop, poseNodes);
  // The weight is the share of the current clip: from 1 upwards the second clip is not sampled at
  // all. At 0.25, a translation going from 10 to 20 gives 12.5.
  if (blend.clip >= 0 && blend.weight < 1) {
    Sample(blend.clip, blend.time, blend.loop, blendNodes);
    const float c = std::max(blend.weight, 0.0f);
    for (size_t i = 0; i < poseNodes.size() && i < blendNodes.size(); ++i) {
      Node& cur = poseNodes[i];
      const Node& prev = blendNodes[i];
      for (int k = 0; k < 3; ++k) {
        cur.translation[k] = prev.translation[k] + (cur.translation[k] - prev.translation[k]) * c;
        cur.scale[k] = prev.scale[k] + (cur.scale[k] - prev.scale[k]) * c;
      }
      float dot = 0;
      for (int k = 0; k < 4; ++k) dot += prev.rotation[k] * cur.rotation[k];
      // q and -q are the same rotation, so the sign is flipped where needed to blend along the
      // shorter way round.
      const float sign = dot < 0 ? -1.0f : 1.0f;
      for (int k = 0; k < 4; ++k) {
        cur.rotation[k] = prev.rotation[k] * (1 - c) + sign * cur.rotation[k] * c;
      }
      Normalise(cur.rotation);
    }
  }
  Finish(out);
}

void Model::SkinFrom(const Model& source, float* out) {
  // The joint mapping is worked out once per source and reused while the number of joints stays
  // the same.
  std::vector<JointAnchor>& anchors = skinMaps[&source];
  if (anchors.size() != joints.size()) {
    anchors.assign(joints.size(), JointAnchor());
    for (size_t i = 0; i < joints.size(); ++i) {
      JointAnchor& a = anchors[i];
      const int32_t node = joints[i];
      if (source.nodeNames.empty() || node < 0 || size_t(node) >= nodeNames.size()) continue;
      a.sourceNode = source.FindBone(nodeNames[size_t(node)]);
      a.ownJoint = int32_t(i);
      if (a.sourceNode >= 0) continue;
      // A joint the source lacks moves with its nearest ancestor it has.
      for (int32_t up = restNodes[size_t(node)].parent; up >= 0; up = restNodes[size_t(up)].parent) {
        // The ancestor must be a joint of this model too, since its inverse bind matrix goes with
        // the source's node matrix below.
        const auto k = std::find(joints.begin(), joints.end(), up);
        if (k == joints.end()) continue;
        const int found = source.FindBone(nodeNames[size_t(up)]);
        if (found < 0) continue;
        a.sourceNode = found;
        a.ownJoint = int32_t(k - joints.begin());
        break;
      }
    }
  }
  for (size_t i = 0; i < joints.size(); ++i) {
    const JointAnchor& a = anchors[i];
    // A source that has not been posed has no node matrices, and its joints then get the identity.
    if (a.sourceNode < 0 || (size_t(a.sourceNode) + 1) * 16 > source.nodeMatrices.size() ||
        a.ownJoint < 0) {
      std::memcpy(out + i * 16, kIdentity, sizeof kIdentity);
      continue;
    }
    Multiply(out + i * 16, &source.nodeMatrices[size_t(a.sourceNode) * 16],
             &inverseBinds[size_t(a.ownJoint) * 16]);
  }
}

}  // namespace r6m
