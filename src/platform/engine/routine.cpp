#include "platform/engine/routine.h"

#include <exception>
#include <string>

#include "platform/engine/debug_log.h"

namespace tri {

// The coroutine is left at its final suspension point after this, so the engine sees it as
// finished and ends it like any routine that returned.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log(std::string("Routine: ended by an exception: ") + e.what());
  } catch (...) {
    Log("Routine: ended by an exception of unknown type");
  }
}

}  // namespace tri
