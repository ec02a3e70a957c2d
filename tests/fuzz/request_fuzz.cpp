// Requests as a client may send them, one JSON text a line, to the backend with every script the
// game registers, on a database in a temporary folder. Each input gets a connection of its own,
// registered as a player first, so the lines reach the events of a signed-in player.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "localbackend/local_backend.h"
#include "localbackend/scripts/all_scripts.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/clock.h"

namespace {

struct FuzzBackend {
  std::filesystem::path dir;
  tri::ManualClock clock;
  std::unique_ptr<tri::LocalBackend> backend;
  int players = 0;

  FuzzBackend() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tri-fuzz-XXXXXX").string();
    dir = mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
    tri::ScriptTable scripts;
    tri::RegisterAllScripts(scripts, tri::BackendConfig{});
    tri::LocalBackendOptions options;
    options.databaseFile = dir / "backend.db";
    options.passwordRounds = 1;
    backend = tri::LocalBackend::Open(options, clock, std::move(scripts)).backend;
  }
  ~FuzzBackend() {
    backend.reset();
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  }
};

FuzzBackend& Backend() {
  static FuzzBackend fuzz;
  return fuzz;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBackend& fuzz = Backend();
  if (!fuzz.backend) __builtin_trap();
  std::unique_ptr<tri::LocalTransport> session = fuzz.backend->Connect();
  const std::string user = "fuzz-" + std::to_string(++fuzz.players);
  session->Exchange(tri::wire::RegistrationRequest("", user, "fuzz-password"), nullptr);

  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (int line = 0; line < 8 && !input.empty(); ++line) {
    const std::size_t end = input.find('\n');
    const std::string_view text = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    nlohmann::ordered_json request = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (request.is_discarded()) continue;
    session->Exchange(request, [](nlohmann::ordered_json reply) {
      // Every reply must come back out as text, as the game's transport writes it.
      (void)reply.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
    });
  }
  fuzz.clock.AdvanceSeconds(61);
  return 0;
}
