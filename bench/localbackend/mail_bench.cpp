// How fast the mailbox answers on the local backend: the list of a player holding 500 live
// mails, and the round trip of one reward claim (settled in one conditional update, answered
// with the whole new list).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/bench_dir.h"
#include "localbackend/backend_config.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/social/mail_scripts.h"
#include "localbackend/scripts/social/mail_store.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/engine_core.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

// Opens a backend that knows the mail scripts alone, and aborts when that fails, since no bench
// could run without it. The move on return is needed because the pointer is a member of `opened`
// and can't be copied.
std::unique_ptr<LocalBackend> OpenMailBackend(const std::filesystem::path& file, const Clock& clock) {
  ScriptTable scripts;
  RegisterMailScripts(scripts, BackendConfig{});
  LocalBackendOptions options;
  options.databaseFile = file;
  options.passwordRounds = 1;
  auto opened = LocalBackend::Open(options, clock, std::move(scripts));
  if (!opened.backend) std::abort();
  return std::move(opened.backend);
}

// Hands back what the callback received. This works only while the transport calls back before
// Exchange returns, as the callback fills a local.
Json MailExchange(LocalTransport& connection, const Json& request) {
  Json reply;
  connection.Exchange(request, [&](Json r) { reply = std::move(r); });
  return reply;
}

// Stores `count` reward mails for the player; the ids, or none when the store failed.
std::vector<std::string> SendRewards(LocalBackend& backend, const std::string& player, int count) {
  std::vector<std::string> ids;
  // All mails go in as one transaction, which spares a commit per mail and lets one failure fail
  // the whole batch.
  const bool ok = backend.Transaction([&](ServerApi& server) {
    for (int i = 0; i < count; ++i) {
      Mail mail;
      mail.playerId = player;
      mail.kind = "2";
      mail.templateId = "16";
      mail.info = "4";
      mail.prizes[0] = {"2", "1000"};
      std::string id = SendMail(server, std::move(mail));
      // An empty id is how SendMail reports failure. Returning false here ends the batch at once.
      if (id.empty()) return false;
      ids.push_back(std::move(id));
    }
    return true;
  });
  // After a failure `ids` may already hold some entries, so an empty list is returned and callers
  // can test its size alone.
  return ok ? ids : std::vector<std::string>{};
}

void BM_LoadFiveHundredMails(benchmark::State& state) {
  bench::BenchDir dir;
  // The clock is never advanced, so the mails don't age however long the bench runs.
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  auto backend = OpenMailBackend(dir / "backend.db", clock);
  auto connection = backend->Connect();
  const Json registered = MailExchange(*connection, wire::RegistrationRequest("", "linux-mail", "bench-password"));
  const std::string player = registered.value("userId", std::string());
  // The empty id is tested first, so no mail is sent to a player who was not registered.
  if (player.empty() || SendRewards(*backend, player, 500).size() != 500) state.SkipWithError("set-up failed");
  const Json request = wire::EventRequest(BackendEvent(events::LoadMail2));
  for (auto _ : state) {
    const Json reply = MailExchange(*connection, request);
    // The reply must hold as many mails as were stored, so a shortened list is not timed as a full
    // one.
    if (reply["scriptData"]["Mails"].size() != 500) state.SkipWithError("the list was not answered");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_LoadFiveHundredMails)->Unit(benchmark::kMillisecond);

// Each claim settles a fresh mail of a mailbox of about 50.
void BM_ClaimOneRewardRoundTrip(benchmark::State& state) {
  bench::BenchDir dir;
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  auto backend = OpenMailBackend(dir / "backend.db", clock);
  auto connection = backend->Connect();
  const Json registered = MailExchange(*connection, wire::RegistrationRequest("", "linux-claim", "bench-password"));
  const std::string player = registered.value("userId", std::string());
  // These ids are the supply of claims: each is used once, in order, and `next` points at the
  // first unused one.
  std::vector<std::string> ids = player.empty() ? std::vector<std::string>{} : SendRewards(*backend, player, 50);
  if (ids.empty()) state.SkipWithError("set-up failed");
  std::size_t next = 0;
  for (auto _ : state) {
    // After 50 claims the supply is used up. The refill happens with the timer paused, so its
    // deletes and inserts don't count towards the claims.
    if (next == ids.size()) {
      state.PauseTiming();
      // The settled ones go, so the list stays the same size.
      if (!backend->Transaction([&](ServerApi& server) { return DeleteAllSettledMail(server, player); })) {
        state.SkipWithError("delete failed");
      }
      // The new ids replace the claimed ones, so `next` has to go back to 0 along with them.
      ids = SendRewards(*backend, player, 50);
      next = 0;
      state.ResumeTiming();
    }
    // The request is built inside the loop because each claim names another mail, so the time
    // includes building it.
    const Json reply = MailExchange(
        *connection, wire::EventRequest(BackendEvent(events::ClaimMail2).SetString("IDMail", ids[next++])));
    if (reply.contains("error")) state.SkipWithError("the claim was refused");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_ClaimOneRewardRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
