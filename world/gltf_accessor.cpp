/*
 * Resolves a glTF accessor once, in the constructor, to a first byte, a count and a stride, then
 * converts single elements to floats or unsigned integers. Every check of the file's offsets
 * happens there; a failed one leaves the data pointer null, which Element passes on to both read
 * methods. The pointer leads into the model's own buffer, so the model must outlive the reader and
 * its buffers must not be resized.
 */
#include "world/gltf_accessor.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

namespace r6m {

uint32_t ComponentsOf(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT2: return 4;
    case TINYGLTF_TYPE_MAT3: return 9;
    case TINYGLTF_TYPE_MAT4: return 16;
    default: return 0;
  }
}

// A size of 0 makes the constructor leave the accessor without data, so the read methods never
// step through a type unknown here.
uint32_t ComponentBytes(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

AccessorReader::AccessorReader(const tinygltf::Model& model, int index) {
  const tinygltf::Accessor& a = model.accessors[size_t(index)];
  // Set before the checks, so count() gives the declared number even without data, and a loop over
  // it reads zeros.
  count_ = a.count;
  componentType_ = a.componentType;
  components_ = ComponentsOf(a.type);
  normalized_ = a.normalized;
  sparse_ = a.sparse.isSparse;
  const uint32_t bytes = ComponentBytes(a.componentType);
  if (sparse_ || bytes == 0 || components_ == 0 || a.bufferView < 0 ||
      size_t(a.bufferView) >= model.bufferViews.size()) {
    return;
  }
  const tinygltf::BufferView& view = model.bufferViews[size_t(a.bufferView)];
  if (view.buffer < 0 || size_t(view.buffer) >= model.buffers.size()) return;
  const std::vector<unsigned char>& buffer = model.buffers[size_t(view.buffer)].data;
  const size_t elementBytes = size_t(bytes) * components_;
  // A byteStride of 0 means tightly packed: 12 bytes for a VEC3 of floats.
  const size_t stride = view.byteStride ? view.byteStride : elementBytes;
  // The view inside its buffer, and every element inside the view; anything
  // else is an accessor without data.
  if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) return;
  if (count_ > 0) {
    if (a.byteOffset > view.byteLength) return;
    const size_t room = view.byteLength - a.byteOffset;
    // The last element needs only its own bytes, not a full stride. Three elements of 12 bytes at
    // stride 16 need 44: with 43 left, (43 - 12) / 16 is 1, less than the 2 steps needed, so the
    // accessor is refused.
    if (elementBytes > room || (count_ - 1) > (room - elementBytes) / stride) return;
  }
  stride_ = stride;
  data_ = buffer.data() + view.byteOffset + a.byteOffset;
}

const uint8_t* AccessorReader::Element(size_t index) const {
  if (!data_ || index >= count_) return nullptr;
  return data_ + stride_ * index;
}

void AccessorReader::ReadFloat(size_t index, float* out, uint32_t size) const {
  // When the element has fewer components than size, the rest of out stays untouched, whereas an
  // element without data zeroes all of it.
  if (sparse_ || components_ > size) return;
  const uint8_t* e = Element(index);
  if (!e) {
    std::fill(out, out + size, 0.0f);
    return;
  }
  const uint32_t bytes = ComponentBytes(componentType_);
  for (uint32_t i = 0; i < components_; ++i, e += bytes) {
    float v = 0;
    switch (componentType_) {
      case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const int8_t x = int8_t(e[0]);
        // -128 / 127 falls just below -1, hence the clamp.
        v = normalized_ ? std::max(x / 127.0f, -1.0f) : float(x);
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        v = normalized_ ? e[0] / 255.0f : float(e[0]);
        break;
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t x;
        // Copied because the bytes may not be aligned for a 16-bit read.
        std::memcpy(&x, e, 2);
        v = normalized_ ? std::max(x / 32767.0f, -1.0f) : float(x);
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t x;
        std::memcpy(&x, e, 2);
        v = normalized_ ? x / 65535.0f : float(x);
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t x;
        std::memcpy(&x, e, 4);
        // The normalized flag is not applied here, and values above 2^24 may be rounded.
        v = float(x);
        break;
      }
      default:
        // Only floats get here, as the constructor gives other types no data.
        std::memcpy(&v, e, 4);
        break;
    }
    out[i] = v;
  }
}

void AccessorReader::ReadUint(size_t index, uint32_t* out, uint32_t size) const {
  // Matrices have too many components at any size, except MAT2 with its four.
  if (sparse_ || components_ > size || components_ > 4) return;
  const uint8_t* e = Element(index);
  if (!e) {
    std::fill(out, out + size, 0u);
    return;
  }
  const uint32_t bytes = ComponentBytes(componentType_);
  for (uint32_t i = 0; i < components_; ++i, e += bytes) {
    uint32_t v = 0;
    switch (componentType_) {
      // Sign-extended first, so -1 becomes 0xFFFFFFFF and not 255.
      case TINYGLTF_COMPONENT_TYPE_BYTE: v = uint32_t(int32_t(int8_t(e[0]))); break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = e[0]; break;
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t x;
        std::memcpy(&x, e, 2);
        v = uint32_t(int32_t(x));
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t x;
        std::memcpy(&x, e, 2);
        v = x;
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&v, e, 4); break;
      default: v = 0; break;  // floats are no integers
    }
    out[i] = v;
  }
}

}  // namespace r6m
