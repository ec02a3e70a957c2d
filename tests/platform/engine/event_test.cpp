/*
 * Exercises changes made to an event's handler list while Invoke is walking it, which is where
 * iterators or captured state could go stale. Handlers run in the order they were added; additions
 * wait for the next Invoke, while removals count at once.
 */
#include "platform/engine/event.h"

#include <gtest/gtest.h>

#include <string>

namespace tri {
namespace {

TEST(Event, HandlersAddedDuringInvokeWaitForTheNextInvoke) {
  Event<int> event;
  std::string calls;
  event.Add([&](int v) {
    calls += "a" + std::to_string(v);
    event.Add([&](int w) { calls += "b" + std::to_string(w); });
  });
  event.Invoke(1);
  EXPECT_EQ(calls, "a1");
  // The second call runs the first handler, which adds another one, and then the handler added by
  // the first call. That makes "a2b2" and three handlers in the end.
  event.Invoke(2);
  EXPECT_EQ(calls, "a1a2b2");
  EXPECT_EQ(event.Count(), 3u);
}

TEST(Event, HandlersRemovedDuringInvokeAreSkipped) {
  Event<> event;
  std::string calls;
  // Declared ahead of its handler so the first lambda can capture it by reference; the real id is
  // filled in before Invoke reads it.
  Event<>::HandlerId second = 0;
  event.Add([&] {
    calls += "1";
    event.Remove(second);
  });
  second = event.Add([&] { calls += "2"; });
  event.Add([&] { calls += "3"; });
  event.Invoke();
  EXPECT_EQ(calls, "13");
  EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, AHandlerMayRemoveItselfOrClearTheEvent) {
  Event<> event;
  int self_calls = 0;
  int later_calls = 0;
  Event<>::HandlerId self = 0;
  self = event.Add([&] {
    ++self_calls;
    event.Remove(self);
  });
  event.Add([&] {
    ++later_calls;
    event.Clear();
  });
  event.Add([&] { ++later_calls; });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(self_calls, 1);
  EXPECT_EQ(later_calls, 1);
  EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, RemovingAnUnknownIdChangesNothing) {
  Event<> event;
  int calls = 0;
  event.Add([&] { ++calls; });
  event.Remove(999);
  event.Invoke();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tri
