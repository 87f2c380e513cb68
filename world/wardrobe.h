#pragma once
// What characters wear and what items look like on the ground: the
// equipment tables, the per-race part lists, the equipment model cache, and
// Dress, which turns an entity's race and equipment into an Outfit.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/kit/asset_loader.h"
#include "world/model.h"

namespace r6net {
struct Entity;
}

namespace r6m {

// The job words of the sash-fit keys, in job order.
inline constexpr const char* kJobs[4] = {"JOB_WARRIOR", "JOB_ASSASSIN", "JOB_VAEL", "JOB_SHAMAN"};

// One character's dress; the models are borrowed from the wardrobe's cache.
struct Outfit {
  Model* body = nullptr;  // null: the race model itself
  Model* hair = nullptr;
  Model* weapon = nullptr;
  std::string stance;
  std::string weaponBone;
  bool flipWeapon = false;
  bool handGrip = false;
  std::string leftWeaponBone;
  float armourShine = 0;
  float weaponShine = 0;
  std::string armourShineMaterial;
  uint32_t rightRefineGlow = 0;
  uint32_t leftRefineGlow = 0;
  uint32_t armourRefineGlow = 0;
  uint32_t armourExtraGlow1 = 0, armourExtraGlow2 = 0;
  std::string rightShiningEffect;
  std::string leftShiningEffect;
  std::string bodyShiningEffect1, bodyShiningEffect2;
  Model* sash = nullptr;
  float sashScale[3] = {1, 1, 1};
  float sashOffset[3] = {0, 0, 0};
};

class Wardrobe {
 public:

  struct Armor {
    uint32_t shape = 0;
    float shine = 0;
    uint32_t refine = 0;
  };
  struct Weapon {
    std::string kind;
    std::string modelFile;
    float shine = 0;
    uint32_t refine = 0;
  };
  struct SashFit {
    float scale[3] = {1, 1, 1};
    float offset[3] = {0, 0, 0};
  };
  struct Part {
    std::string modelFile;
    std::map<std::string, std::string> substitutions;  // written name -> name to load
    std::string shineMaterial;
  };
  struct RaceParts {
    std::map<uint32_t, Part> shapes;
    std::map<uint32_t, Part> hairs;
    std::string weaponBone;
    std::string leftWeaponBone;
    float runSpeed = 0;
  };

  ~Wardrobe();

  // ReadTables, then one log line with the counts.
  void Load(const AssetLoader& read);
  // Clear, keep the reader and read the equipment tables, without logging.
  void ReadTables(const AssetLoader& read);
  // Destroys the cached models; needs the renderer running while any exist.
  void Clear();
  const RaceParts& PartsOf(int race);
  Model* LoadModel(const std::string& folder, const Part& part);
  Model* DropModel(uint32_t item);
  std::string DropFile(uint32_t item) const;
  Outfit Dress(int race, const r6net::Entity& entity);

  AssetLoader reader;
  std::map<uint32_t, Armor> armours;
  std::map<uint32_t, Weapon> weapons;
  std::map<uint32_t, std::string> drops;
  std::map<uint32_t, std::string> sashes;
  std::map<std::string, std::string> shinings;
  std::map<std::string, SashFit> sashFits;
  std::map<int, RaceParts> raceParts;
  std::map<std::string, std::unique_ptr<Model>> models;  // null: failed to load

 private:
  std::string Shining(uint32_t value, const std::string& kind) const;
};

}  // namespace r6m
