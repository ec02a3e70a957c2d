// Seeds a data folder's embedded backend with players for the console cases: a case names it
// with `# seed: N` and the game then opens the folder with N players already in it. Player i
// (0 first) is "Runner <i>", of Spain, aged 16 + i % 25, with 300 - i points of event 1 + i % 5
// in season 1, 1 + i % 40 trainings and i % 3 trials, last seen i minutes before the game's
// script clock starts.
//
//   tri_seed_players --data-dir DIR --resources DIR --players N
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "localbackend/backend_config.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/rankings/activity_store.h"
#include "localbackend/scripts/rankings/points_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "platform/engine/clock.h"
#include "platform/text/numbers.h"

namespace {

// The script clock's start: 2026-01-01 00:00:00 UTC.
constexpr std::int64_t kScriptStartMs = 1'767'225'600'000;
constexpr std::int64_t kMinuteMs = 60'000;

int Fail(std::string_view why) {
  std::fprintf(stderr, "tri_seed_players: %.*s\n", static_cast<int>(why.size()), why.data());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path data_dir, resources;
  int players = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--data-dir") {
      data_dir = argv[i + 1];
    } else if (option == "--resources") {
      resources = argv[i + 1];
    } else if (option == "--players") {
      players = tri::TryParseInt(argv[i + 1]).value_or(-1);
    } else {
      return Fail("unknown option " + std::string(option));
    }
  }
  if (data_dir.empty() || resources.empty() || players < 0) {
    return Fail("usage: --data-dir DIR --resources DIR --players N");
  }
  tri::BackendConfigLoad loaded = tri::LoadBackendConfig(resources / "backend" / "config.json");
  if (!loaded.ok()) return Fail(loaded.error);
  tri::ScriptTable scripts;
  tri::RegisterAllScripts(scripts, loaded.config);
  std::filesystem::create_directories(data_dir);
  tri::LocalBackendOptions options;
  options.databaseFile = data_dir / "backend.db";
  options.passwordRounds = 1;
  tri::ManualClock clock{tri::FromUnixMillis(kScriptStartMs - kMinuteMs)};
  tri::LocalBackend::OpenResult opened = tri::LocalBackend::Open(options, clock, std::move(scripts));
  if (!opened.backend) return Fail(opened.error);
  const bool seeded = opened.backend->Transaction([players](tri::ServerApi& server) {
    for (int i = 0; i < players; ++i) {
      const std::string n = tri::ToText(static_cast<std::int64_t>(i));
      const tri::ApiResult<tri::PlayerAccount> account = server.CreateAccount("Runner " + n, "seed-" + n, "pw");
      if (!account) return false;
      const std::string& id = account->playerId;
      const std::string flag = "ES";
      const tri::BackendJson values{{"playerFlag", flag}, {"playerNivel", "10"}, {"Age", 16 + i % 25}};
      const std::int64_t trainings = 1 + i % 40;
      if (!tri::WritePlayerDocument(server, id, values).ok() ||
          !tri::AddEventPoints(server, id, 1 + i % 5, 1, 300 - i, {1 + i % 5, 8}).ok() ||
          !tri::CountTrainings(server, id, 1, trainings, trainings, flag).ok() ||
          !tri::StampActivity(server.db(), id, kScriptStartMs - (i + 1) * kMinuteMs, "seed-device-" + n).ok()) {
        return false;
      }
      for (int t = 0; t < i % 3; ++t) {
        if (!tri::CountTrial(server, id, 1, flag).ok()) return false;
      }
    }
    return true;
  });
  if (!seeded) return Fail("the players could not be stored");
  return 0;
}
