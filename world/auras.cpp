// The persistent effects a character wears; a stand-in until they exist.
#include "world/auras.h"

namespace r6m {

void UpdateAuras(RaceAssets&, const r6net::Entity&, const Model&, Actor&, const float*,
                 const float*, float) {}

}  // namespace r6m
