/*
 * Bookkeeping shared by the graphics calls: handle allocation, error reporting, handle checks,
 * vertex layout ids, uniform name lookup and the debug text grid. Apart from the pool and the text
 * grid, which work on their own members, the state lives in one Context reached through ctx(). The
 * functions ending in Slow are the fallbacks of inline checks in the header, entered when the
 * quick test there does not settle the matter.
 */
#include "gfx/render_state.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/backend.h"

namespace r6gfx::detail {

void HandlePool::reset(uint16_t capacity) {
  alive_.assign(capacity, 0);
  free_.clear();
  pending_.clear();
  next_ = 0;
  capacity_ = capacity;
}

// With capacity 3, the first calls give 0, 1, 2. If 1 is then released, this still returns
// kInvalidHandle until commitReleases moves 1 to the free list. Released indices are reused oldest
// first.
uint16_t HandlePool::alloc() {
  uint16_t idx;
  if (next_ < capacity_) {
    idx = next_++;
  } else if (!free_.empty()) {
    idx = free_.front();
    free_.pop_front();
  } else {
    return kInvalidHandle;
  }
  alive_[idx] = 1;
  return idx;
}

void HandlePool::release(uint16_t idx) {
  // Makes a second release of the same index harmless; otherwise it would be queued twice and
  // later given to two owners.
  if (!alive(idx)) return;
  alive_[idx] = 0;
  pending_.push_back(idx);
}

void HandlePool::commitReleases() {
  for (uint16_t idx : pending_) free_.push_back(idx);
  pending_.clear();
}

const char* resourceKindName(ResourceKind kind) {
  static const char* const kNames[] = {"vertex buffer", "index buffer", "dynamic vertex buffer",
                                       "dynamic index buffer", "shader", "program", "texture",
                                       "frame buffer", "uniform"};
  return kind < ResourceKind::Count ? kNames[size_t(kind)] : "resource";
}

Context* gContext = nullptr;

Context& ctxFirst() {
  static Context context;
  // Later ctx() calls read this pointer and skip the static's initialisation check.
  gContext = &context;
  return context;
}

namespace {

void Emit(bool error, const char* text) {
  Context& c = ctx();
  if (c.desc.log) {
    c.desc.log(error, text);
  } else {
    std::fprintf(stderr, "gfx: %s\n", text);
  }
}

std::string Format(const char* format, va_list args) {
  // Longer messages are cut to 1023 characters.
  char buffer[1024];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  return buffer;
}

}  // namespace

void misuse(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Context& c = ctx();
  c.lastError = Format(format, args);
  va_end(args);
  ++c.misuses;
  Emit(true, c.lastError.c_str());
  // Comes last, so the message is stored and logged before the program stops.
  if (c.desc.abortOnMisuse) std::abort();
}

void fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Context& c = ctx();
  c.lastError = Format(format, args);
  va_end(args);
  Emit(true, c.lastError.c_str());
}

void note(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  Emit(false, text.c_str());
}

bool checkHandleSlow(ResourceKind kind, uint16_t idx, const char* call, bool allowNone) {
  Context& c = ctx();
  // Releasing "none" is always harmless, also after shutdown (destructors do it).
  if (idx == kInvalidHandle && allowNone) return true;
  if (!c.running) {
    misuse("%s: the renderer is not running", call);
    return false;
  }
  if (idx == kInvalidHandle) {
    misuse("%s: no %s given", call, resourceKindName(kind));
    return false;
  }
  if (!c.alive(kind, idx)) {
    misuse("%s: %s %u was destroyed or never made", call, resourceKindName(kind), idx);
    return false;
  }
  return true;
}

uint16_t layoutIdSlow(const VertexLayout& layout) {
  Context& c = ctx();
  // layoutId's quick path relies on unfinished layouts never entering the list.
  if (layout.hash == 0 || layout.stride == 0) return kInvalidHandle;
  for (size_t i = 0; i < c.layouts.size(); ++i) {
    if (sameLayout(c.layouts[i], layout)) {
      c.lastLayout = uint16_t(i);
      return c.lastLayout;
    }
  }
  // Ids are positions in the list, so entries must keep their place. Past 1024 distinct layouts a
  // new one gets kInvalidHandle, while known ones are still found.
  if (c.layouts.size() >= 1024) return kInvalidHandle;
  c.layouts.push_back(layout);
  c.lastLayout = uint16_t(c.layouts.size() - 1);
  return c.lastLayout;
}

void freeMemory(const Memory* mem) {
  if (!mem) return;
  Context& c = ctx();
  if (c.liveMemoryBlocks > 0) --c.liveMemoryBlocks;
  // Matches only a block allocated as a uint8_t array with the Memory header at its very start.
  delete[] reinterpret_cast<const uint8_t*>(mem);
}

uint32_t uniformElementSize(UniformType type) {
  switch (type) {
    case UniformType::Vec4: return 16;
    case UniformType::Mat4: return 64;
    default: return 0;
  }
}

void resolveProgramSlow(ProgramRec& program) {
  Context& c = ctx();
  // Stamped even if some names stay unresolved, so a missing or mismatched uniform is looked up,
  // and reported, once per generation rather than on each use.
  program.resolvedGeneration = c.uniformGeneration;
  auto resolve = [&](ProgramUniform& u) {
    u.handle = kInvalidHandle;
    auto it = c.uniformByName.find(u.name);
    if (it == c.uniformByName.end()) return;
    const UniformRec& rec = c.uniforms[it->second];
    if (rec.type != u.type) {
      fail("program %s: uniform %s is declared with another type than it was created with",
           program.name.c_str(), u.name.c_str());
      return;
    }
    u.handle = it->second;
  };
  for (ProgramUniform& u : program.uniforms) resolve(u);
  for (ProgramUniform& u : program.samplers) resolve(u);
}

void DebugText::resize(uint32_t width, uint32_t height) {
  // A cell is 8 by 16 pixels: 1280x720 gives 160 columns and 45 rows.
  const uint16_t newCols = uint16_t(std::min<uint32_t>(width / 8, 512));
  const uint16_t newRows = uint16_t(std::min<uint32_t>(height / 16, 256));
  std::vector<uint16_t> next(size_t(newCols) * newRows, uint16_t(' '));
  for (uint16_t r = 0; r < std::min(rows, newRows); ++r) {
    for (uint16_t col = 0; col < std::min(cols, newCols); ++col) {
      // Old and new rows differ in length, so each side uses its own column count; cols must keep
      // the old value until the copy is done.
      next[size_t(r) * newCols + col] = cells[size_t(r) * cols + col];
    }
  }
  cells.swap(next);
  cols = newCols;
  rows = newRows;
  ++changes;
}

}  // namespace r6gfx::detail
