#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine_fixture.h"
#include "platform/engine/widgets.h"

// Every allocation of this test program passes through here, so a test can count the ones
// made while it watches.
namespace {
bool g_counting = false;
std::size_t g_allocations = 0;
}  // namespace

// Kept out of line: inlined into the widgets' code, g++ takes the malloc/free pair for a
// mismatch with the new/delete it replaces.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace tri {
namespace {

Routine Pulse(int& steps) {
  while (true) {
    ++steps;
    co_await WaitSeconds{0.05};
    co_await WaitFrame{};
    co_await WaitEndOfFrame{};
  }
}

TEST(IdleFrame, AllocatesNothing) {
  test::EngineRig rig;
  Scene& scene = rig.scene();
  int steps = 0;
  int hook_calls = 0;
  for (int i = 0; i < 20; ++i) {
    GameObject& row = scene.Add("Row").AddChild("Cell");
    row.AddComponent<Text>("x");
    rig.engine.StartRoutine(row, Pulse(steps));
    rig.engine.AddUpdate(row, [&hook_calls](double) { ++hook_calls; });
  }
  rig.engine.AddUpdate([&hook_calls](double) { ++hook_calls; });
  rig.Frames(5);  // let every buffer reach its working size

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 50; ++i) rig.engine.RunFrame(0.02);
  g_counting = false;

  EXPECT_EQ(g_allocations, 0u);
  EXPECT_GT(steps, 20 * 5);
  EXPECT_EQ(hook_calls, 21 * 55);
}

}  // namespace
}  // namespace tri
