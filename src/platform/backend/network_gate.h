#pragma once

#include "platform/backend/transport.h"
#include "platform/engine/application.h"

namespace tri {

// The device's network between the game's client and a backend that is not really remote.
// While the application reports no network, a request never reaches the backend: it is answered
// at once with {"error": {"error": "no connection"}}, which the client delivers in a later frame
// like any failed reply, and a message the backend pushes in that time is lost, as it would be
// for a device without a connection. Both work again as soon as the network is back. The inner
// transport and the application must outlive the gate.
class NetworkGate final : public Transport {
 public:
  NetworkGate(Transport& inner, const Application& app) : inner_(inner), app_(app) {}

  void Exchange(const nlohmann::ordered_json& request, ReplyCallback on_reply) override;
  void SetPushHandler(PushCallback on_push) override;

 private:
  Transport& inner_;
  const Application& app_;
};

}  // namespace tri
