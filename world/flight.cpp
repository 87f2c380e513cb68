// Fly scripts and flights: start direction with the scatter cone, motion,
// homing toward the target, the segment hit test and the placement matrix.
#include "world/flight.h"
#include "base/math_constants.h"
#include "world/vec3_math.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace r6m {

namespace {

// Normalised when longer than `floor`, else left as it is.
void NormaliseAbove(float* v, float floor) {
  // The floor prevents a division by zero; a vector too short for it keeps its length, so the
  // result is not always a unit vector.
  const float l = Length3(v);
  if (l > floor) v[0] /= l, v[1] /= l, v[2] /= l;
}
// v turned by `angle` radians about the unit axis k (right-hand rule).
void Turn(float* v, const float* k, float angle) {
  // Rodrigues' rotation: (1,0,0) turned 90 degrees about (0,0,1) becomes (0,1,0). The cross and
  // dot products are taken before the loop because v is overwritten in place.
  const float c = std::cos(angle), s = std::sin(angle);
  float kv[3];
  Cross3(k, v, kv);
  const float d = Dot3(k, v);
  for (int i = 0; i < 3; ++i) v[i] = v[i] * c + kv[i] * s + k[i] * d * (1 - c);
}

// The text between the first and the last double quote of the line.
std::string Quoted(const std::string& line) {
  const size_t first = line.find('"');
  const size_t last = line.rfind('"');
  // A line with a single quote finds it twice and gives an empty text, as does a line without one.
  if (first == std::string::npos || last == first) return {};
  return line.substr(first + 1, last - first - 1);
}

// Each call takes the line's next number. Once a read fails the stream stays failed, so the values
// after it are 0 too.
float Read(std::istringstream& in) {
  float v = 0;
  in >> v;  // a failed read leaves 0
  return in.fail() ? 0.0f : v;
}

}  // namespace

// Takes the first word of each line as its key and skips unknown keys. A repeated key overwrites
// the earlier value, except AttachFile, which appends.
bool FlyData::Parse(const std::string& text) {
  bool sawVelocity = false;
  bool trailReading = false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string key;
    if (!(in >> key)) continue;
    if (key == "InitialVelocity") {
      initialVelocity = Read(in);
      sawVelocity = true;
    } else if (key == "Acceleration") {
      // The first number is read only to reach the other two: "0 -50 3" gives 50 forward and 3
      // vertical.
      Read(in);
      const float y = Read(in);
      const float z = Read(in);
      forwardAcceleration = -y;
      verticalAcceleration = z;
    } else if (key == "Gravity") {
      gravity = Read(in);
    } else if (key == "HomingFlag") {
      homing = Read(in) != 0;
    } else if (key == "HomingStartTime") {
      homingStart = Read(in);
    } else if (key == "HomingMaxAngle") {
      homingTurn = Read(in);
    } else if (key == "ConeAngle") {
      coneAngle = Read(in);
    } else if (key == "RollAngle") {
      rollAngle = Read(in);
    } else if (key == "Range") {
      range = Read(in);
    } else if (key == "BombRange") {
      hitRadius = Read(in);
    } else if (key == "BombEffect") {
      hitEffect = Quoted(line);
    } else if (key == "AttachFile") {
      const std::string name = Quoted(line);
      if (!name.empty()) attachedEffects.push_back(name);
      // Trail keys count only after an AttachFile line, and until TailShapeRect ends the block of
      // an enabled trail. Once a trail is on, a further AttachFile switches reading off, so the
      // first trail's values stay.
      trailReading = !trail;
    } else if (!trailReading) {
      continue;
    } else if (key == "TailFlag") {
      trail = Read(in) != 0;
    } else if (key == "TailColor") {
      if (trail) {
        uint32_t colour = 0;
        in >> colour;
        trailColour = in.fail() ? 0 : colour;
      }
    } else if (key == "TailLength") {
      if (trail) trailLength = Read(in);
    } else if (key == "TailSize") {
      if (trail) trailSize = Read(in);
    } else if (key == "TailShapeRect") {
      const bool rect = Read(in) != 0;
      if (trail) {
        trailRect = rect;
        trailReading = false;
      }
    }
  }
  return sawVelocity;
}

const FlyData* FlyLibrary::Find(const std::string& name) {
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  std::unique_ptr<FlyData> data;
  if (reader) {
    const std::vector<uint8_t> bytes = reader(name);
    if (!bytes.empty()) {
      data = std::make_unique<FlyData>();
      // A script without InitialVelocity is cached as null, just like a missing file, and is not
      // read again until Clear.
      if (!data->Parse(std::string(bytes.begin(), bytes.end()))) data.reset();
    }
  }
  return cache.emplace(name, std::move(data)).first->second.get();
}

void Flight::Start(const FlyData& fly, const float* from, const float* to) {
  data = &fly;
  float d[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
  NormaliseAbove(d, 1e-6f);
  if (fly.coneAngle != 0) {
    const float c = fly.coneAngle * kPi / 180.0f, r = fly.rollAngle * kPi / 180.0f;
    // The scattered direction is first built around +z, with the cone angle as the tilt and the
    // roll angle as the place around the axis: cone 90 and roll 0 give (0,1,0). The turn that
    // takes +z to d then carries it along.
    float v[3] = {std::sin(c) * std::sin(r), std::sin(c) * std::cos(r), std::cos(c)};
    const float z[3] = {0, 0, 1};
    float k[3];
    Cross3(z, d, k);
    const float kl = Length3(k);
    if (kl > 1e-5f) {
      // For a unit d, kl is the sine and d[2] the cosine of the angle between +z and d.
      const float phi = std::atan2(kl, d[2]);
      NormaliseAbove(k, 1e-6f);
      Turn(v, k, phi);
    } else if (d[2] < 0) {
      v[0] = -v[0];
      v[2] = -v[2];
    }
    NormaliseAbove(v, 1e-6f);
    std::copy(v, v + 3, d);
  }
  for (int i = 0; i < 3; ++i) {
    position[i] = previous[i] = from[i];
    velocity[i] = d[i] * fly.initialVelocity;
    acceleration[i] = d[i] * fly.forwardAcceleration;
  }
  // This part acts along world y whatever the start direction.
  acceleration[1] += fly.verticalAcceleration;
  distance = time = 0;
}

bool Flight::Update(float dt, const float* target) {
  if (!data) return false;
  time += dt;
  if (data->homing && time >= data->homingStart) {
    float f[3] = {velocity[0], velocity[1], velocity[2]};
    NormaliseAbove(f, 1e-6f);
    float g[3] = {target[0] - position[0], target[1] - position[1], target[2] - position[2]};
    NormaliseAbove(g, 1e-6f);
    float k[3];
    Cross3(f, g, k);
    const float kl = Length3(k);
    const float angle = std::atan2(kl, Dot3(f, g));
    if (kl > 1e-5f) {
      // homingTurn is in degrees per sixtieth of a second: 2 with a dt of 0.05 allows 6 degrees.
      // Above 180 the flight turns fully at once; otherwise the remaining angle caps the turn so
      // it cannot overshoot.
      float turn = data->homingTurn > 180
                       ? angle
                       : std::min(data->homingTurn * 60 * dt * kPi / 180.0f, angle);
      if (turn > 0) {
        // Turn needs a unit axis.
        for (float& c : k) c /= kl;
        Turn(velocity, k, turn);
        // Acceleration turns along with velocity, or it would keep pushing in the old direction.
        // Gravity is added separately below and stays on world y.
        Turn(acceleration, k, turn);
      }
    }
  }
  for (int i = 0; i < 3; ++i) {
    previous[i] = position[i];
    velocity[i] += acceleration[i] * dt;
  }
  velocity[1] += data->gravity * dt;
  // Position moves with the velocity already updated in this step, so swapping the two changes the
  // path.
  for (int i = 0; i < 3; ++i) position[i] += velocity[i] * dt;
  const float step[3] = {position[0] - previous[0], position[1] - previous[1],
                         position[2] - previous[2]};
  distance += Length3(step);
  const float toTarget[3] = {target[0] - previous[0], target[1] - previous[1],
                             target[2] - previous[2]};
  const float len2 = Dot3(step, step);
  // Finds the point of this step's segment nearest the target, so a fast flight cannot jump over
  // it. A step of 100 with the target 40 ahead and 30 aside gives t = 0.4 and a miss of 30, a hit
  // at the default radius of 50. Without movement the position itself is tested.
  const float t = len2 > 0 ? std::clamp(Dot3(toTarget, step) / len2, 0.0f, 1.0f) : 0.0f;
  const float miss[3] = {previous[0] + step[0] * t - target[0], previous[1] + step[1] * t - target[1],
                         previous[2] + step[2] * t - target[2]};
  return Length3(miss) < data->hitRadius;
}

void Flight::Placement(float* m) const {
  float f[3] = {velocity[0], velocity[1], velocity[2]};
  NormaliseAbove(f, 1e-6f);
  // The helper axis is y, or z for a nearly vertical flight, where a cross product with y would
  // almost vanish.
  const float r[3] = {0, std::fabs(f[1]) > 0.99f ? 0.0f : 1.0f, std::fabs(f[1]) > 0.99f ? 1.0f : 0.0f};
  float s[3];
  Cross3(r, f, s);
  NormaliseAbove(s, 1e-6f);
  float z[3];
  Cross3(f, s, z);
  // The model's -y points along the flight. Flying along +z gives the columns (1,0,0), (0,0,-1)
  // and (0,1,0), then the position.
  const float columns[4][3] = {{s[0], s[1], s[2]}, {-f[0], -f[1], -f[2]}, {z[0], z[1], z[2]},
                               {position[0], position[1], position[2]}};
  for (int c = 0; c < 4; ++c) {
    m[c * 4 + 0] = columns[c][0];
    m[c * 4 + 1] = columns[c][1];
    m[c * 4 + 2] = columns[c][2];
    m[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
  }
}

}  // namespace r6m
