#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/transport.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/random.h"

namespace tri::test {

// A transport whose far end is the test: it keeps every request with its reply callback, so
// the test answers when it likes (or twice, or never), and it can answer inside Exchange
// itself, as an in-process backend may.
class LoopbackTransport final : public Transport {
 public:
  using Json = nlohmann::ordered_json;

  struct Sent {
    Json request;
    ReplyCallback reply;
  };

  void Exchange(const Json& request, ReplyCallback on_reply) override {
    sent.push_back({request, on_reply});
    if (answer_at_once) {
      if (auto reply = answer_at_once(request)) on_reply(*reply);
    }
  }

  void SetPushHandler(PushCallback on_push) override { push_ = std::move(on_push); }

  void Answer(std::size_t index, Json reply) { sent.at(index).reply(std::move(reply)); }
  void Push(Json message) { push_(std::move(message)); }
  const Json& Request(std::size_t index) const { return sent.at(index).request; }

  std::function<std::optional<Json>(const Json& request)> answer_at_once;
  std::vector<Sent> sent;

 private:
  PushCallback push_;
};

// An engine on a manual clock. Frames move the clock by their own duration, so the engine
// clock and the frame loop agree as they do in the game.
class EngineHarness {
 public:
  EngineHarness() : random(7), engine(clock, random) {}

  void RunFrame(double seconds = 1.0 / 60) {
    clock.AdvanceSeconds(seconds);
    engine.RunFrame(seconds);
  }

  ManualClock clock;
  RandomSource random;
  Engine engine;
};

}  // namespace tri::test
