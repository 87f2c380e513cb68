// libFuzzer entry of the picture readers, block decoders and textures.
#include "tests/gfx/image/fuzz/picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  r6fuzz::RunPictureInput(data, size);
  return 0;
}
