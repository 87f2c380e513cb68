#pragma once
// Reading glTF accessors element by element, the way the model loader needs
// it: normalised integers to 0..1 (or -1..1), floats read as integers give 0,
// and an accessor without data — none given, sparse, or reaching past its
// buffer — never reads a byte outside the file.
#include <cstddef>
#include <cstdint>

namespace tinygltf {
class Model;
}

namespace r6m {

class AccessorReader {
 public:
  // `accessor` must be a valid index into the model's accessors.
  AccessorReader(const tinygltf::Model& model, int accessor);

  size_t count() const { return count_; }
  uint32_t components() const { return components_; }
  bool sparse() const { return sparse_; }

  // Up to `size` components of element `index` as floats. Elements without
  // data give zeros; a sparse accessor, or one whose elements have more
  // components than `size`, leaves `out` as it was.
  void ReadFloat(size_t index, float* out, uint32_t size) const;
  // Likewise as unsigned integers; float components read as 0.
  void ReadUint(size_t index, uint32_t* out, uint32_t size) const;

 private:
  const uint8_t* Element(size_t index) const;  // null: no data

  const uint8_t* data_ = nullptr;  // first element; null without data
  size_t count_ = 0;
  size_t stride_ = 0;
  int componentType_ = 0;
  uint32_t components_ = 0;
  bool normalized_ = false;
  bool sparse_ = false;
};

// Components of a glTF accessor type (SCALAR 1 ... MAT4 16), 0 for others.
uint32_t ComponentsOf(int type);
// Bytes of a glTF component type, 0 for unknown types.
uint32_t ComponentBytes(int componentType);

}  // namespace r6m
