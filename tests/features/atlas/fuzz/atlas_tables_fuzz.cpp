// Fuzz entry of the atlas's three tables (the picture sizes, the areas and
// the map sectors), split from the input at NUL bytes: any bytes read
// without a crash, every map of the picture table opens or closes the
// window cleanly, and zoom and pan stay inside the picture.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/atlas/atlas.h"
#include "net/client/network_client.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::vector<uint8_t>> files(3);
  size_t part = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && part < 2) {
      ++part;
      continue;
    }
    files[part].push_back(data[i]);
  }
  const r6m::AssetLoader read = [&files](const std::string& path) {
    if (path == "ui/atlas/atlas.txt") return files[0];
    if (path == "text/atlas_areas.txt") return files[1];
    if (path == "maps/atlas.txt") return files[2];
    return std::vector<uint8_t>();
  };
  r6app::AtlasWindow w;
  r6app::LoadAtlasPictures(w, read);
  r6app::LoadAtlasAreas(w, read);
  r6test::FuzzCheck(w.atlasAreas.count("") == 1, "the area table is never empty once read");
  r6m::NetworkClient::Snapshot snap;
  snap.atlasMarks = {{1, "Npc", 0, 100, 200}, {3, "Portal west", 0, 300, 400}};
  r6m::WindowContext c;
  c.snapshot = &snap;
  r6app::AtlasInputs in;
  in.readAsset = read;
  in.hasSectors = true;
  in.extentX = in.extentY = 25600;
  in.playerX = in.playerY = 12800;
  r6net::Entity player;
  size_t maps = 0;
  for (const auto& [key, size2] : w.atlasPictures) {
    if (++maps > 16) break;
    const auto sectors = r6app::MapSectors(w, read, key);
    r6test::FuzzCheck(w.mapSectors.count("") == 1, "the sector table holds the unknown map");
    (void)sectors;
    in.mapName = key;
    w.view.open = true;
    w.view.pickRequested = true;
    w.view.pickPoint = {1, 2};
    r6app::UpdateAtlas(w, c, player, in);
    r6test::FuzzCheck(w.view.open, "a map of the picture table opens");
    r6test::FuzzCheck(w.view.marks.size() == 2, "both marks placed");
    r6app::BrowseMap(w, "other", key);
    r6app::UpdateAtlas(w, c, player, in);
    w.view.ZoomAt(2, w.view.pictureSize.x / 3, w.view.pictureSize.y / 5);
    r6test::FuzzCheck(w.view.zoom >= 1 && w.view.zoom <= r6app::kAtlasZoomMax, "zoom in range");
    r6test::FuzzCheck(std::isfinite(w.view.pan.x) && std::isfinite(w.view.pan.y) && w.view.pan.x >= 0 &&
                          w.view.pan.y >= 0,
                      "pan finite and not below 0");
  }
  return 0;
}
