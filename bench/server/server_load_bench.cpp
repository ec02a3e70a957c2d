// The backend server under load: 1,000 simulated clients on loopback, each sending the game's
// common events (a state reload, a save, a ranking page, a chat message to its club of ten, the
// claim of a mail's reward) one after another, as many as the server answers; the events per
// second and the 50th and 99th percentile of the latency, beside the embedded backend answering
// the same requests in one thread, each on SQLite and on PostgreSQL (a server of the program's
// own in a temporary folder, as the tests start one). The cost of one chat message in a room of
// 10,000 members beside one of 10, and of a join to each; registrations and logins per second.
// Each figure comes with the machine's load average, without which a latency says little.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_dir.h"
#include "localbackend/backend_config.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/sql_database.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/clock.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "protocol/events/social.h"
#include "server/backend_server.h"
#include "server/session_index.h"
#ifdef TRI_BENCH_POSTGRES
#include "support/postgres_server.h"
#endif

namespace tri {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 1'000;
constexpr int kClubSize = 10;
constexpr int kRounds = 5;  // of the five common events, per client
// The clubs' team type: a plain team of the backend, which any player joins, so that the load is
// the chat's and not the club rules' (a club of the game admits players from a level on).
constexpr const char* kClubType = "BenchClub";
constexpr const char* kPassword = "bench-password-1";

std::string ClubId(int club) {
  char id[25];
  std::snprintf(id, sizeof id, "%024x", club + 1);
  return id;
}

// Where one run keeps its data: a new SQLite file, or a new schema of the program's PostgreSQL.
struct BenchDatabase {
  std::filesystem::path file;
  std::string connection;  // empty for SQLite
};

enum class Engine { SQLite = 0, PostgreSQL = 1 };

// A database of its own for one run; empty, with `why`, when PostgreSQL cannot be had.
std::optional<BenchDatabase> MakeDatabase(const bench::BenchDir& dir, Engine engine, std::string& why) {
  BenchDatabase database{dir / "backend.db", {}};
  if (engine == Engine::SQLite) return database;
#ifdef TRI_BENCH_POSTGRES
  test::PostgresServer& postgres = test::PostgresServer::Shared();
  if (!postgres.running()) {
    why = "no PostgreSQL server could start: " + postgres.error();
    return std::nullopt;
  }
  static int runs = 0;
  const std::string schema = "bench_" + std::to_string(++runs);
  auto admin = SqlDatabase::OpenPostgres(postgres.Connection());
  if (!admin.db || !admin.db->ExecuteScript("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema)) {
    why = "cannot make the schema " + schema + ": " + (admin.db ? admin.db->failure() : admin.error);
    return std::nullopt;
  }
  database.connection = postgres.Connection(schema);
  return database;
#else
  why = "built without the tests' PostgreSQL harness";
  return std::nullopt;
#endif
}

std::unique_ptr<LocalBackend> OpenBackend(const BenchDatabase& database, const tri::Clock& clock) {
  BackendConfig config;
  ScriptTable scripts;
  RegisterAllScripts(scripts, config);
  LocalBackendOptions options;
  options.databaseFile = database.file;
  options.database = database.connection;
  options.limits.chatMessagesPerMinute = 1'000;
  auto opened = LocalBackend::Open(options, clock, std::move(scripts));
  if (!opened.backend) std::abort();
  if (!opened.backend->EnableStoredReplies()) std::abort();
  return std::move(opened.backend);
}

void MakeClubs(LocalBackend& backend, int clubs) {
  const bool made = backend.Transaction([clubs](ServerApi& server) {
    for (int club = 0; club < clubs; ++club) {
      if (!server.EnsureTeam(ClubId(club), kClubType, "Club " + std::to_string(club)).ok()) return false;
    }
    return true;
  });
  if (!made) std::abort();
}

BackendEvent ReloadEvent() {
  BackendEvent reload(events::LoadExits);
  reload.SetString("Ver", "1.05").SetString("UserDev", "bench-device");
  return reload;
}

BackendEvent SaveEvent() {
  BackendEvent save(events::SaveExits);
  save.SetString("All", "{}")
      .SetString("Dll", R"({"Coins":"120","Level":"3"})")
      .SetString("Ill", "{}")
      .SetString("Sll", "{}");
  return save;
}

std::string UserName(int client) { return "bench-" + std::to_string(client); }

// What a player sent before the timed part: its account, its club, a level on the ranking, and
// the first load and save of a new player, which make its records.
std::vector<Json> SetUpRequests(int client) {
  BackendEvent level(events::Level);
  level.SetInt("Lv", 1 + client % 90).SetString("Flag", "es");
  return {wire::RegistrationRequest("Player " + std::to_string(client), UserName(client), kPassword),
          wire::JoinTeamRequest(kClubType, ClubId(client / kClubSize)), wire::EventRequest(level),
          wire::EventRequest(ReloadEvent()), wire::EventRequest(SaveEvent())};
}

// The players of the load with their clubs and records, each with a reward mail to claim in
// every round, made in the backend's database before the timed part: `mails[client][round]`.
struct SeededPlayers {
  std::vector<std::string> ids;
  std::vector<std::vector<std::string>> mails;
};

SeededPlayers SeedPlayers(const BenchDatabase& database, const tri::Clock& clock) {
  std::unique_ptr<LocalBackend> backend = OpenBackend(database, clock);
  MakeClubs(*backend, kClients / kClubSize);
  SeededPlayers seeded{std::vector<std::string>(kClients), std::vector<std::vector<std::string>>(kClients)};
  for (int i = 0; i < kClients; ++i) {
    for (const Json& request : SetUpRequests(i)) {
      if (backend->AnswerAs(seeded.ids[i], request).contains("error")) std::abort();
    }
  }
  const bool mailed = backend->Transaction([&](ServerApi& server) {
    for (int i = 0; i < kClients; ++i) {
      for (int round = 0; round < kRounds; ++round) {
        Mail mail;
        mail.playerId = seeded.ids[i];
        mail.templateId = "16";
        mail.kind = "2";
        mail.prizes[0] = {"1", "100"};
        seeded.mails[i].push_back(SendMail(server, std::move(mail)));
        if (seeded.mails[i].back().empty()) return false;
      }
    }
    return true;
  });
  if (!mailed) std::abort();
  return seeded;
}

// The timed part: rounds of the game's common events.
std::vector<Json> CommonRequests(int client, const SeededPlayers& seeded) {
  const BackendEvent reload = ReloadEvent();
  const BackendEvent save = SaveEvent();
  std::vector<Json> requests;
  for (int round = 0; round < kRounds; ++round) {
    requests.push_back(wire::EventRequest(reload));
    requests.push_back(wire::EventRequest(save));
    requests.push_back(wire::LeaderboardDataRequest("Level", 50));
    requests.push_back(wire::SendTeamChatMessageRequest(ClubId(client / kClubSize), "round " + std::to_string(round)));
    BackendEvent claim(events::ClaimMail2);
    claim.SetString("IDMail", seeded.mails[client][round]);
    requests.push_back(wire::EventRequest(claim));
  }
  return requests;
}

struct Figures {
  double eventsPerSecond = 0;
  double p50Ms = 0;
  double p99Ms = 0;
  std::int64_t errors = 0;
};

Figures Summarise(std::vector<double> latencies_ms, double seconds, std::int64_t errors) {
  Figures figures;
  std::sort(latencies_ms.begin(), latencies_ms.end());
  if (latencies_ms.empty()) return figures;
  figures.eventsPerSecond = static_cast<double>(latencies_ms.size()) / seconds;
  figures.p50Ms = latencies_ms[latencies_ms.size() / 2];
  figures.p99Ms = latencies_ms[std::min(latencies_ms.size() - 1, latencies_ms.size() * 99 / 100)];
  figures.errors = errors;
  return figures;
}

void Report(benchmark::State& state, const Figures& figures) {
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) state.counters["load_average"] = load[0];
  state.counters["events_per_second"] = figures.eventsPerSecond;
  state.counters["p50_ms"] = figures.p50Ms;
  state.counters["p99_ms"] = figures.p99Ms;
  state.counters["errors"] = static_cast<double>(figures.errors);
}

// --- The simulated clients --------------------------------------------------------------------

// One client: sends its requests one after another, each once the reply of the one before came
// (pushes in between are read and passed over), and notes each latency.
class LoadClient : public std::enable_shared_from_this<LoadClient> {
 public:
  LoadClient(net::io_context& io, int number)
      : ws_(net::make_strand(io)), timer_(ws_.get_executor()), number_(number) {}

  void Start(std::uint16_t port, std::function<void()> connected) {
    beast::get_lowest_layer(ws_).async_connect(
        tcp::endpoint(net::ip::make_address("127.0.0.1"), port),
        [self = shared_from_this(), connected = std::move(connected)](beast::error_code ec) {
          if (ec) std::abort();
          // As the game's transport does: each request goes out at once.
          beast::error_code ignored;
          beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ignored);
          self->ws_.async_handshake("127.0.0.1", "/", [self, connected](beast::error_code ec2) {
            if (ec2) std::abort();
            connected();
          });
        });
  }

  // Sends the requests, each `interval` after the one before (a player's pace), or at once
  // after the reply of the one before when `interval` is zero (as fast as the server goes).
  void Run(std::vector<Json> requests, std::function<void()> done,
           std::chrono::milliseconds interval = std::chrono::milliseconds(0)) {
    interval_ = interval;
    // The players do not move in step: each starts somewhere in the first interval.
    next_at_ = Clock::now() + (interval.count() > 0 ? interval * number_ / kClients : interval);
    texts_.clear();
    for (Json& request : requests) {
      request["requestId"] = "c" + std::to_string(number_) + "-" + std::to_string(++sent_);
      texts_.push_back(request.dump());
    }
    next_ = 0;
    done_ = std::move(done);
    net::post(ws_.get_executor(), [self = shared_from_this()] { self->SendNext(); });
  }

  std::vector<double> latencies;
  std::int64_t errors = 0;

 private:
  void SendNext() {
    if (next_ == texts_.size()) {
      done_();
      return;
    }
    if (interval_.count() > 0) {
      timer_.expires_at(next_at_);
      next_at_ += interval_;
      timer_.async_wait([self = shared_from_this()](beast::error_code) { self->Write(); });
      return;
    }
    Write();
  }

  void Write() {
    started_ = Clock::now();
    ws_.async_write(net::buffer(texts_[next_]), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) std::abort();
      self->ReadReply();
    });
  }

  void ReadReply() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) std::abort();
      const std::string text = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.consume(self->buffer_.size());
      if (text.find("\"requestId\"") == std::string::npos) return self->ReadReply();  // a push
      self->latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - self->started_).count());
      if (text.starts_with("{\"error\"")) ++self->errors;
      ++self->next_;
      self->SendNext();
    });
  }

  websocket::stream<beast::tcp_stream> ws_;
  net::steady_timer timer_;
  beast::flat_buffer buffer_;
  int number_;
  std::chrono::milliseconds interval_{0};
  Clock::time_point next_at_;
  int sent_ = 0;
  std::vector<std::string> texts_;
  std::size_t next_ = 0;
  Clock::time_point started_;
  std::function<void()> done_;
};

// Runs `make(i)` on every client at once and waits until all are done; the seconds it took.
double RunAll(std::vector<std::shared_ptr<LoadClient>>& clients, const std::function<std::vector<Json>(int)>& make,
              std::chrono::milliseconds interval = std::chrono::milliseconds(0)) {
  std::atomic<int> left{static_cast<int>(clients.size())};
  std::mutex mutex;
  std::condition_variable all_done;
  const auto start = Clock::now();
  for (std::size_t i = 0; i < clients.size(); ++i) {
    clients[i]->Run(
        make(static_cast<int>(i)),
        [&] {
          if (--left == 0) {
            std::lock_guard lock(mutex);
            all_done.notify_all();
          }
        },
        interval);
  }
  std::unique_lock lock(mutex);
  all_done.wait(lock, [&] { return left.load() == 0; });
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// range(0) workers; range(1) the milliseconds between one client's requests, 0 for as fast as
// the server answers (the events per second are then the server's most, and the latency is
// mostly the wait behind the other 999 clients); range(2) the engine.
void BM_Server1000Clients(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  const std::chrono::milliseconds pace(state.range(1));
  const Engine engine = static_cast<Engine>(state.range(2));
  for (auto _ : state) {
    bench::BenchDir dir;
    std::string why;
    const std::optional<BenchDatabase> database = MakeDatabase(dir, engine, why);
    if (!database) {
      state.SkipWithError(why.c_str());
      break;
    }
    RealClock clock;
    const SeededPlayers seeded = SeedPlayers(*database, clock);
    std::vector<std::unique_ptr<LocalBackend>> backends;
    for (int i = 0; i < workers; ++i) backends.push_back(OpenBackend(*database, clock));
    ServerConfig config;
    config.port = 0;
    config.healthPort = 0;
    config.workers = workers;
    config.requestsPerSecond = 1'000'000;
    config.requestBurst = 1'000'000;
    auto started = BackendServer::Start(config, std::move(backends));
    if (!started.server) std::abort();

    net::io_context io;
    auto guard = net::make_work_guard(io);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) threads.emplace_back([&io] { io.run(); });
    std::vector<std::shared_ptr<LoadClient>> clients;
    std::atomic<int> connected{0};
    for (int i = 0; i < kClients; ++i) {
      clients.push_back(std::make_shared<LoadClient>(io, i));
      clients.back()->Start(started.server->port(), [&connected] { ++connected; });
    }
    while (connected.load() < kClients) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    RunAll(clients,
           [](int client) { return std::vector<Json>{wire::AuthenticationRequest(UserName(client), kPassword)}; });
    for (auto& client : clients) {
      client->latencies.clear();
      client->errors = 0;
    }
    const double seconds = RunAll(
        clients, [&seeded](int client) { return CommonRequests(client, seeded); }, pace);
    state.SetIterationTime(seconds);

    std::vector<double> latencies;
    std::int64_t errors = 0;
    for (auto& client : clients) {
      latencies.insert(latencies.end(), client->latencies.begin(), client->latencies.end());
      errors += client->errors;
    }
    Report(state, Summarise(std::move(latencies), seconds, errors));
    guard.reset();
    io.stop();
    for (std::thread& thread : threads) thread.join();
    clients.clear();
    started.server->Stop();
  }
}
BENCHMARK(BM_Server1000Clients)
    ->ArgNames({"workers", "pace_ms", "postgres"})
    ->Args({4, 0, 0})
    ->Args({4, 1'000, 0})
    ->Args({1, 1'000, 0})
    ->Args({4, 0, 1})
    ->Args({4, 1'000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The embedded backend answering the same requests of the same 1,000 players, one after
// another in one thread (as the game's backend thread does): no network, no pool.
void BM_Embedded1000Players(benchmark::State& state) {
  for (auto _ : state) {
    bench::BenchDir dir;
    std::string why;
    const std::optional<BenchDatabase> database = MakeDatabase(dir, static_cast<Engine>(state.range(0)), why);
    if (!database) {
      state.SkipWithError(why.c_str());
      break;
    }
    RealClock clock;
    const SeededPlayers seeded = SeedPlayers(*database, clock);
    std::unique_ptr<LocalBackend> backend = OpenBackend(*database, clock);
    std::vector<std::string> players = seeded.ids;
    std::vector<std::vector<Json>> requests;
    for (int i = 0; i < kClients; ++i) requests.push_back(CommonRequests(i, seeded));
    std::vector<double> latencies;
    std::int64_t errors = 0;
    const auto start = Clock::now();
    int sent = 0;
    for (std::size_t step = 0; step < requests.front().size(); ++step) {
      for (int i = 0; i < kClients; ++i) {
        const auto asked = Clock::now();
        const Json reply = backend->AnswerAs(players[i], requests[i][step], "e-" + std::to_string(++sent));
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
        errors += reply.contains("error");
      }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    Report(state, Summarise(std::move(latencies), seconds, errors));
  }
}
BENCHMARK(BM_Embedded1000Players)
    ->ArgName("postgres")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- A message to a large room, a join to one ---------------------------------------------------

// Accounts `prefix`1.. made straight in the database (no password work), members of `room` when
// one is given: a room of thousands is ready in a moment.
void AddPlayers(LocalBackend& backend, const std::string& prefix, int first, int count, const std::string& room) {
  const bool filled = backend.Transaction([&](ServerApi& server) {
    SqlDatabase& db = server.db();
    for (int i = first; i < first + count; ++i) {
      const std::string id = prefix + std::to_string(i);
      db.Execute(
          "INSERT INTO players (player_id, user_name, user_name_key, display_name, password_salt, password_hash,"
          " password_rounds, created_ms) VALUES ($1, $1, $1, $2, '', '', 1, 0)",
          id, "Player " + id);
      if (!room.empty()) {
        db.Execute("INSERT INTO team_members (team_id, player_id, joined_ms) VALUES ($1, $2, 0)", room, id);
      }
    }
    return !db.failed();
  });
  if (!filled) std::abort();
}

// One chat message to a room of range(0) members, range(1) of them connected to the server's
// index of sessions: the backend's side (stored, queued once) and the hand-over to the
// connected members' sessions. The cost follows those connected, not the room's size.
void BM_ChatMessageToARoom(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const int connected = static_cast<int>(state.range(1));
  bench::BenchDir dir;
  ManualClock clock;
  std::unique_ptr<LocalBackend> backend = OpenBackend(BenchDatabase{dir / "backend.db", {}}, clock);
  const std::string room = ClubId(0);
  MakeClubs(*backend, 1);
  std::string sender;
  backend->AnswerAs(sender, wire::RegistrationRequest("Sender", "bench-sender", kPassword));
  backend->AnswerAs(sender, wire::JoinTeamRequest(kClubType, room));
  AddPlayers(*backend, "member-", 1, members - 1, room);

  struct CountingSession final : PushTarget {
    void Push(std::shared_ptr<const std::string>) override { ++received; }
    void Replaced() override {}
    std::int64_t received = 0;
  };
  SessionIndex index;
  std::vector<std::shared_ptr<CountingSession>> sessions;
  for (int i = 0; i < connected; ++i) {
    sessions.push_back(std::make_shared<CountingSession>());
    index.Bind(i == 0 ? sender : "member-" + std::to_string(i), sessions.back(), {room}, "");
  }
  backend->SetPushSink([&index](std::vector<QueuedPush> pushes) { index.Deliver(pushes); });
  int sent = 0;
  for (auto _ : state) {
    // A minute apart on the backend's clock, so the sender's per-minute limit never bites.
    clock.Advance(std::chrono::minutes(1));
    const Json reply =
        backend->AnswerAs(sender, wire::SendTeamChatMessageRequest(room, "message " + std::to_string(++sent)));
    if (reply.contains("error")) std::abort();
  }
  std::int64_t received = 0;
  for (const auto& session : sessions) received += session->received;
  state.counters["members"] = members;
  state.counters["connected"] = connected;
  state.counters["pushes_per_message"] = static_cast<double>(received) / static_cast<double>(sent);
}
BENCHMARK(BM_ChatMessageToARoom)
    ->Args({10, 10})
    ->Args({10'000, 10})
    ->Args({10'000, 10'000})
    ->Unit(benchmark::kMicrosecond);

// A new member's join to a room of range(0) members, then the list of the member's rooms: one
// lookup of the room and one of the membership each, whatever the room's size, and a reply of
// the same size.
void BM_JoinARoom(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  constexpr int kJoiners = 2'000;
  bench::BenchDir dir;
  ManualClock clock;
  std::unique_ptr<LocalBackend> backend = OpenBackend(BenchDatabase{dir / "backend.db", {}}, clock);
  const std::string room = ClubId(0);
  MakeClubs(*backend, 1);
  AddPlayers(*backend, "member-", 1, members, room);
  AddPlayers(*backend, "joiner-", 1, kJoiners, {});
  int joined = 0;
  std::size_t reply_bytes = 0;
  for (auto _ : state) {
    // Past the last new player the joins are again ones of a member, which answer the same.
    std::string player = "joiner-" + std::to_string(1 + joined++ % kJoiners);
    const Json reply = backend->AnswerAs(player, wire::JoinTeamRequest(kClubType, room));
    const Json mine = backend->AnswerAs(player, wire::GetMyTeamsRequest(kClubType));
    if (reply.contains("error") || mine.contains("error")) std::abort();
    reply_bytes = reply.dump().size() + mine.dump().size();
  }
  state.counters["members"] = members;
  state.counters["reply_bytes"] = static_cast<double>(reply_bytes);
}
BENCHMARK(BM_JoinARoom)->Arg(10)->Arg(10'000)->Iterations(2'000)->Unit(benchmark::kMicrosecond);

// --- Registrations and logins ---------------------------------------------------------------

// Registrations (range(0) 0) or logins (1) by range(1) workers at once, each a backend of its
// own on the one SQLite file, taking turns to write as the server's workers do, with the
// password rounds of a server. Over all workers: accounts per second and the mean latency. The
// password hashing runs outside the turns, so more workers (cores) let in more players.
// Registrations (kind 0), first logins of accounts no login verified yet (1) and returning
// logins of accounts whose password a login verified before (2), as the game's every start sends
// them: the workers share one cache of verified logins, as the server's do.
void BM_RegistrationsAndLogins(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const bool logins = kind != 0;
  const int workers = static_cast<int>(state.range(1));
  constexpr int kPerWorker = 400;
  bench::BenchDir dir;
  ManualClock clock;
  auto write_lock = std::make_shared<std::mutex>();
  std::vector<std::unique_ptr<LocalBackend>> backends;
  for (int w = 0; w < workers; ++w) {
    backends.push_back(OpenBackend(BenchDatabase{dir / "backend.db", {}}, clock));
    backends.back()->ShareWriteLock(write_lock);
    backends.back()->ShareVerifiedLogins(backends.front()->verifiedLogins());
  }
  auto user = [](int run, int w, int i) {
    return "user-" + std::to_string(run) + "-" + std::to_string(w) + "-" + std::to_string(i);
  };
  if (logins) {
    for (int w = 0; w < workers; ++w) {
      for (int i = 0; i < kPerWorker; ++i) {
        std::string player;
        if (backends[0]->AnswerAs(player, wire::RegistrationRequest("", user(0, w, i), kPassword)).contains("error")) {
          std::abort();
        }
        if (kind == 2 &&
            backends[0]->AnswerAs(player, wire::AuthenticationRequest(user(0, w, i), kPassword)).contains("error")) {
          std::abort();
        }
      }
    }
  }
  int run = 0;
  for (auto _ : state) {
    ++run;
    std::vector<std::vector<double>> latencies(workers);
    std::atomic<std::int64_t> errors{0};
    const std::uint64_t derivations_before = PasswordDerivations();
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
      threads.emplace_back([&, w] {
        for (int i = 0; i < kPerWorker; ++i) {
          std::string player;
          const Json request = logins ? wire::AuthenticationRequest(user(0, w, i), kPassword)
                                      : wire::RegistrationRequest("", user(run, w, i), kPassword);
          const auto asked = Clock::now();
          const Json reply = backends[w]->AnswerAs(player, request);
          latencies[w].push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
          if (reply.contains("error")) ++errors;
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    double total_ms = 0;
    for (const auto& list : latencies) {
      for (double ms : list) total_ms += ms;
    }
    const double count = static_cast<double>(workers) * kPerWorker;
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) state.counters["load_average"] = load[0];
    state.counters["per_second"] = count / seconds;
    state.counters["per_second_per_worker"] = count / seconds / workers;
    state.counters["mean_ms"] = total_ms / count;
    state.counters["errors"] = static_cast<double>(errors.load());
    // The full password hashes per request: 1 for a registration or a first login, 0 for a
    // returning one.
    state.counters["hashes_each"] = static_cast<double>(PasswordDerivations() - derivations_before) / count;
  }
}
BENCHMARK(BM_RegistrationsAndLogins)
    ->ArgNames({"kind", "workers"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({0, 3})
    ->Args({1, 3})
    ->Args({2, 3})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tri
