#pragma once
// Internal: what a backend does for the front end. Resources are made and
// updated at once; destruction comes after the frame that last used them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/render_state.h"

namespace r6gfx::detail {

class Backend {
 public:
  virtual ~Backend() = default;

  virtual bool init(const Init& desc, Caps& caps, std::string& error) = 0;
  virtual void shutdown() = 0;
  virtual void reset(uint32_t width, uint32_t height, uint32_t flags) = 0;

  virtual bool createShader(uint16_t idx, const ShaderRec& rec, std::string& error) = 0;
  virtual bool createProgram(uint16_t idx, const ProgramRec& rec, std::string& error) = 0;
  // data is null or holds every layer and mip as textureSize() says.
  virtual bool createTexture(uint16_t idx, const TextureRec& rec, const uint8_t* data,
                             std::string& error) = 0;
  // data: rows of `pitch` bytes (block rows for compressed formats).
  virtual void updateTexture(uint16_t idx, const TextureRec& rec, uint16_t layer, uint8_t mip,
                             uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                             const uint8_t* data, uint32_t pitch) = 0;
  // Rebuilds mips 1 and down from mip 0.
  virtual void generateMips(uint16_t idx, const TextureRec& rec) = 0;
  virtual bool createFrameBuffer(uint16_t idx, const FrameBufferRec& rec, std::string& error) = 0;
  // kind is one of the four buffer kinds; data is null for dynamic buffers.
  virtual void createBuffer(ResourceKind kind, uint16_t idx, const BufferRec& rec,
                            const uint8_t* data) = 0;
  virtual void updateBuffer(ResourceKind kind, uint16_t idx, uint32_t offset, const uint8_t* data,
                            uint32_t size) = 0;
  virtual void destroy(ResourceKind kind, uint16_t idx) = 0;

  // Executes the frame: `order` holds the draw indices in processing order.
  // Returns the number of draw calls made.
  virtual uint32_t submit(const Context& c, const std::vector<uint32_t>& order) = 0;
  // Called just before submit: a backend that keeps the frame's transient
  // bytes past it may swap the buffers for others of the same size, which the
  // next frame then writes into. Nothing is read from them after submit.
  virtual void keepTransient(std::vector<uint8_t>& vertices, std::vector<uint8_t>& indices) {
    (void)vertices, (void)indices;
  }
  virtual uint32_t apiCalls() const = 0;
  virtual void gpuTime(int64_t& elapsed, int64_t& frequency) = 0;

  virtual bool readBackBuffer(std::vector<uint8_t>& rgba, std::string& error) = 0;
  virtual bool readTexture(uint16_t idx, const TextureRec& rec, uint8_t mip,
                           std::vector<uint8_t>& data, std::string& error) = 0;
};

std::unique_ptr<Backend> makeRecordingBackend();
std::unique_ptr<Backend> makeGlBackend();

}  // namespace r6gfx::detail
