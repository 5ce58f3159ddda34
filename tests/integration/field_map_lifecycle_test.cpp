// Loading a module that builds the field map and unloading it again leaves nothing allocated.
// The test program replaces the global operator new and delete to count live blocks; the module's
// allocations reach the same operators, so the count before loading must return after unloading.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> live_blocks{0};
}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  ++live_blocks;
  return block;
}

void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  --live_blocks;
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

TEST(FieldMapLifecycle, UnloadingReleasesEveryListAndEntry) {
  using EntryCount = std::size_t (*)();
  const long before_load = live_blocks;
  void* module = dlopen(CALHA_FIELD_MAP_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto entry_count = reinterpret_cast<EntryCount>(dlsym(module, "calha_field_map_entry_count"));
  ASSERT_NE(entry_count, nullptr) << dlerror();
  const std::size_t entries = entry_count();
  const long while_loaded = live_blocks;
  const int closed = dlclose(module);
  const long after_unload = live_blocks;

  EXPECT_EQ(entries, 87u);
  EXPECT_GT(while_loaded, before_load) << "the lists were not built inside the module";
  ASSERT_EQ(closed, 0) << dlerror();
  void* still_loaded = dlopen(CALHA_FIELD_MAP_MODULE, RTLD_NOW | RTLD_NOLOAD);
  if (still_loaded != nullptr) dlclose(still_loaded);
  ASSERT_EQ(still_loaded, nullptr) << "the module stayed mapped after dlclose";
  EXPECT_EQ(after_unload, before_load);
}

}  // namespace
