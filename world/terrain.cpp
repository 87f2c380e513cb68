#include "world/terrain.h"

namespace r6m {

void Terrain::SetSnow(const Reader&, bool on) {
  snowWanted = on;
  // Without a loaded map only the wish is kept; loading a map applies it.
  if (mapName.empty()) return;
  snowApplied = on;
}

void Terrain::Destroy() {}

}  // namespace r6m
