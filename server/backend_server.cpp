#include "server/backend_server.h"

#include <fmt/format.h>

#include <sqlite3.h>
#include <atomic>

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "localbackend/backend_limits.h"
#include "localbackend/sql_database.h"
#include "localbackend/text_rules.h"
#include "platform/engine/debug_log.h"
#include "server/session_index.h"
#include "server/wal_checkpointer.h"
#include "server/worker_pool.h"

namespace tri {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

std::string HealthText(const ServerCounts& counts) {
  return fmt::format("ok connections={} players={} requests={} errors={} events_per_second={}", counts.connections,
                     counts.players, counts.requests, counts.errors, counts.eventsPerSecond);
}

std::string ErrorDocument(std::string_view message, const std::string& request_id) {
  BackendJson reply{{"error", BackendJson{{"error", message}}}};
  if (!request_id.empty()) reply["requestId"] = request_id;
  return reply.dump(-1, ' ', false, BackendJson::error_handler_t::replace);
}

// The request's id, taken out of the document: the handlers never see it.
bool TakeRequestId(BackendJson& request, std::string& id, std::string& error) {
  auto found = request.find("requestId");
  if (found == request.end()) return true;
  if (!found->is_string()) {
    error = "the request id is not a text";
    return false;
  }
  id = found->get<std::string>();
  request.erase(found);
  return true;
}

}  // namespace

// --- The shared state -------------------------------------------------------------------------

class BackendServer::Impl {
 public:
  Impl(const ServerConfig& config, std::vector<std::unique_ptr<LocalBackend>> backends)
      : config(config),
        limits(backends.front()->limits()),
        io(config.ioThreads),
        tls(net::ssl::context::tls_server),
        listener(io),
        health(io),
        signals(io, SIGINT, SIGTERM),
        ticker(io) {
    // SQLite has one writer at a time: the workers take turns in the process rather than
    // sleeping on the file's lock. PostgreSQL lets them write at once.
    const bool one_writer = backends.front()->database().engine() == SqlEngine::SQLite;
    auto write_lock = std::make_shared<std::mutex>();
    // A returning player's login is spared the hashing on whichever worker takes it.
    const std::shared_ptr<VerifiedLoginCache> verified_logins = backends.front()->verifiedLogins();
    for (auto& backend : backends) {
      backend->SetPushSink([this](std::vector<QueuedPush> pushes) { index.Deliver(pushes); });
      if (one_writer) backend->ShareWriteLock(write_lock);
      backend->ShareVerifiedLogins(verified_logins);
    }
    pool = std::make_unique<WorkerPool>(std::move(backends));
  }

  std::string Listen();
  void Accept();
  void AcceptHealth();
  void Tick();
  void RequestStop();
  void Shutdown();

  ServerCounts Counts() const {
    ServerCounts counts;
    counts.connections = connections.load();
    counts.players = static_cast<std::int64_t>(index.sessions());
    counts.requests = requests.load();
    counts.errors = errors.load();
    counts.eventsPerSecond = events_per_second.load();
    return counts;
  }

  const ServerConfig config;
  const BackendLimits limits;
  // The index and the counts outlive the io context: the sessions its handlers still hold when
  // it goes unbind themselves and count themselves out.
  SessionIndex index;
  std::atomic<std::int64_t> connections{0};
  std::atomic<std::int64_t> requests{0};
  std::atomic<std::int64_t> errors{0};
  std::atomic<std::int64_t> events_per_second{0};
  std::int64_t requests_at_last_tick = 0;
  std::int64_t ticks = 0;

  std::mutex stop_mutex;
  std::condition_variable stopped_cv;
  bool stop_requested = false;
  bool shut_down = false;

  net::io_context io;
  net::ssl::context tls;
  tcp::acceptor listener;
  tcp::acceptor health;
  net::signal_set signals;
  net::steady_timer ticker;
  // Declared after the io context: it goes first, so that the jobs it still runs may post
  // their answers to the (stopped) context.
  std::unique_ptr<WorkerPool> pool;
  std::unique_ptr<WalCheckpointer> checkpointer;
  std::vector<std::thread> threads;
};

// --- One connection ---------------------------------------------------------------------------

// A connection's session. Everything it does runs on its strand: reads, the answers that come
// back from the workers, pushes and writes, so it needs no lock of its own.
template <typename Stream>
class Session final : public PushTarget, public std::enable_shared_from_this<Session<Stream>> {
 public:
  template <typename... Args>
  Session(BackendServer::Impl& server, Args&&... args) : server_(server), ws_(std::forward<Args>(args)...) {
    ++server_.connections;
    tokens_ = static_cast<double>(server_.config.requestBurst);
    refilled_ = std::chrono::steady_clock::now();
  }
  ~Session() override {
    --server_.connections;
    if (!player_id_.empty()) server_.index.Unbind(player_id_, this);
  }

  void Start() {
    beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(server_.config.handshakeSeconds));
    if constexpr (kTls) {
      ws_.next_layer().async_handshake(net::ssl::stream_base::server,
                                       [self = this->shared_from_this()](beast::error_code ec) {
                                         if (!ec) self->AcceptWebSocket();
                                       });
    } else {
      AcceptWebSocket();
    }
  }

  void Push(std::shared_ptr<const std::string> message) override {
    net::post(ws_.get_executor(),
              [self = this->shared_from_this(), message = std::move(message)] { self->Write(message); });
  }

  // Another login of the player took this session's place: the game hears it, then the
  // connection ends.
  void Replaced() override {
    net::post(ws_.get_executor(), [self = this->shared_from_this()] {
      BackendJson data = BackendJson::object();
      BackendJson message{{"@class", "ScriptMessage"},
                          {"messageId", ""},
                          {"extCode", kOtherLoginCode},
                          {"title", ""},
                          {"summary", ""},
                          {"data", data}};
      self->player_id_.clear();  // no longer the player's: the new session is
      self->pending_.clear();
      self->Write(std::make_shared<const std::string>(message.dump()));
      self->CloseAfterWrites(websocket::close_code::policy_error, kOtherLoginReason);
    });
  }

 private:
  static constexpr bool kTls = std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>;

  struct Pending {
    std::string id;
    BackendJson request;
  };

  void AcceptWebSocket() {
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = std::chrono::seconds(server_.config.handshakeSeconds);
    timeout.idle_timeout = std::chrono::seconds(server_.config.idleSeconds);
    // A client that keeps its connection open without asking anything is closed: a ping from
    // this side would keep it alive for ever.
    timeout.keep_alive_pings = false;
    ws_.set_option(timeout);
    ws_.read_message_max(static_cast<std::size_t>(server_.config.maxMessageBytes));
    ws_.async_accept([self = this->shared_from_this()](beast::error_code ec) {
      if (!ec) self->Read();
    });
  }

  void Read() {
    ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
  }

  void OnRead(beast::error_code ec) {
    if (ec) {
      // Closed, cut, timed out or too large: the session ends here. What it sent before is
      // still answered by the workers, and its replies go nowhere.
      if (ec == websocket::error::message_too_big) ++server_.errors;
      closed_ = true;
      return;
    }
    const std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    if (!ws_.got_text()) {
      Refuse("the message is not text", {}, true);
      return;
    }
    std::string why;
    BackendJson request = ParseLimitedJson(text, server_.limits.jsonDepth, server_.config.maxMessageBytes, &why);
    if (request.is_discarded() || !request.is_object()) {
      // Nothing of it can be trusted, not even an id to answer with: the connection ends.
      Refuse(request.is_discarded() ? "the message is " + why : std::string("the message is not an object"), {}, true);
      return;
    }
    std::string id;
    if (!TakeRequestId(request, id, why)) {
      Refuse(why, {}, true);
      return;
    }
    if (!TakeToken()) {
      Refuse("too many requests", id, false);
    } else if (static_cast<std::int64_t>(pending_.size()) >= server_.config.maxQueuedRequests) {
      Refuse("too many requests waiting", id, false);
    } else {
      pending_.push_back({std::move(id), std::move(request)});
      Dispatch();
    }
    Read();
  }

  bool TakeToken() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - refilled_).count();
    refilled_ = now;
    tokens_ = std::min(static_cast<double>(server_.config.requestBurst),
                       tokens_ + seconds * server_.config.requestsPerSecond);
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }

  void Refuse(const std::string& why, const std::string& id, bool close) {
    ++server_.errors;
    Write(std::make_shared<const std::string>(ErrorDocument(why, id)));
    if (close) CloseAfterWrites(websocket::close_code::policy_error, "bad message");
  }

  // One request of the session at a time goes to the workers, so its requests are answered in
  // the order they came and one session never holds more than one worker.
  void Dispatch() {
    if (busy_ || pending_.empty() || closing_) return;
    busy_ = true;
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    server_.pool->Submit(
        [self = this->shared_from_this(), next = std::move(next), player = player_id_](LocalBackend& backend) mutable {
          std::string answered_as = player;
          BackendJson reply = backend.AnswerAs(answered_as, next.request, next.id);
          // A login: the teams and the role of the player, for the pushes to come.
          std::vector<std::string> teams;
          std::string role;
          if (answered_as != player && !answered_as.empty()) {
            backend.Transaction([&](ServerApi& api) {
              teams = api.PlayerTeamIds(answered_as);
              role = api.PlayerRole(answered_as);
              return true;
            });
          }
          net::post(self->ws_.get_executor(),
                    [self, id = std::move(next.id), reply = std::move(reply), answered_as = std::move(answered_as),
                     teams = std::move(teams), role = std::move(role), player = std::move(player)]() mutable {
                      self->OnAnswered(id, reply, player, answered_as, teams, role);
                    });
        });
  }

  void OnAnswered(const std::string& id, BackendJson& reply, const std::string& asked_as,
                  const std::string& answered_as, const std::vector<std::string>& teams, const std::string& role) {
    ++server_.requests;
    if (reply.is_object() && reply.contains("error")) ++server_.errors;
    busy_ = false;
    // A session ended by another login is no longer the player's, whatever it had asked.
    if (player_id_ == asked_as && answered_as != asked_as && !closing_) {
      if (!player_id_.empty()) server_.index.Unbind(player_id_, this);
      player_id_ = answered_as;
      if (!player_id_.empty()) {
        const std::shared_ptr<PushTarget> previous =
            server_.index.Bind(player_id_, this->shared_from_this(), teams, role);
        if (previous) previous->Replaced();
      }
    }
    if (!id.empty() && reply.is_object()) reply["requestId"] = id;
    Write(std::make_shared<const std::string>(reply.dump(-1, ' ', false, BackendJson::error_handler_t::replace)));
    Dispatch();
  }

  void Write(std::shared_ptr<const std::string> text) {
    if (closed_ || closing_) return;
    if (static_cast<std::int64_t>(writes_.size()) >= server_.config.maxQueuedWrites) {
      // A client that reads nothing would make the server keep every message for it: it is cut.
      ++server_.errors;
      closed_ = true;
      beast::error_code ignored;
      beast::get_lowest_layer(ws_).socket().close(ignored);
      return;
    }
    writes_.push_back(std::move(text));
    if (writes_.size() == 1) WriteNext();
  }

  void WriteNext() {
    ws_.text(true);
    ws_.async_write(net::buffer(*writes_.front()),
                    [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                      self->writes_.pop_front();
                      if (ec) {
                        self->closed_ = true;
                        self->writes_.clear();
                        return;
                      }
                      if (!self->writes_.empty()) {
                        self->WriteNext();
                      } else if (self->close_code_) {
                        self->Close();
                      }
                    });
  }

  void CloseAfterWrites(websocket::close_code code, std::string_view reason) {
    if (closing_ || closed_) return;
    close_code_ = code;
    close_reason_ = std::string(reason);
    closing_ = true;
    if (writes_.empty()) Close();
  }

  void Close() {
    closed_ = true;
    ws_.async_close(websocket::close_reason(*close_code_, close_reason_),
                    [self = this->shared_from_this()](beast::error_code) {});
  }

  BackendServer::Impl& server_;
  websocket::stream<Stream> ws_;
  beast::flat_buffer buffer_;
  std::string player_id_;
  std::deque<Pending> pending_;
  bool busy_ = false;
  std::deque<std::shared_ptr<const std::string>> writes_;
  bool closing_ = false;  // no more writes; the close goes after those queued
  bool closed_ = false;
  std::optional<websocket::close_code> close_code_;
  std::string close_reason_;
  double tokens_ = 0;
  std::chrono::steady_clock::time_point refilled_;
};

// --- The health line --------------------------------------------------------------------------

class HealthSession : public std::enable_shared_from_this<HealthSession> {
 public:
  HealthSession(BackendServer::Impl& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {}

  void Start() {
    stream_.expires_after(std::chrono::seconds(5));
    http::async_read(stream_, buffer_, request_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (!ec) self->Answer();
    });
  }

 private:
  void Answer() {
    const bool known = request_.target() == "/health" || request_.target() == "/";
    response_.version(request_.version());
    response_.result(known ? http::status::ok : http::status::not_found);
    response_.set(http::field::content_type, "text/plain; charset=utf-8");
    response_.keep_alive(false);
    response_.body() = known ? HealthText(server_.Counts()) + "\n" : "not found\n";
    response_.prepare_payload();
    http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code, std::size_t) {
      beast::error_code ignored;
      self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    });
  }

  BackendServer::Impl& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  http::response<http::string_body> response_;
};

// --- The server -------------------------------------------------------------------------------

std::string BackendServer::Impl::Listen() {
  beast::error_code ec;
  const net::ip::address address = net::ip::make_address(config.address, ec);
  if (ec) return fmt::format("server: the address \"{}\" is not an IP address", config.address);
  if (!config.tls() && !address.is_loopback()) {
    return fmt::format("server: {} is not a loopback address; listening there needs a certificate (TLS)",
                       config.address);
  }
  if (config.tls()) {
    tls.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 | net::ssl::context::no_sslv3 |
                    net::ssl::context::no_tlsv1 | net::ssl::context::no_tlsv1_1);
    tls.use_certificate_chain_file(config.certificateFile, ec);
    if (ec) return fmt::format("server: cannot read the certificate {}: {}", config.certificateFile, ec.message());
    tls.use_private_key_file(config.privateKeyFile, net::ssl::context::pem, ec);
    if (ec) return fmt::format("server: cannot read the private key {}: {}", config.privateKeyFile, ec.message());
  }
  for (auto [acceptor, port] : {std::pair{&listener, config.port}, std::pair{&health, config.healthPort}}) {
    const tcp::endpoint endpoint(address, port);
    acceptor->open(endpoint.protocol(), ec);
    if (!ec) acceptor->set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (!ec) acceptor->listen(net::socket_base::max_listen_connections, ec);
    if (ec) return fmt::format("server: cannot listen on {}:{}: {}", config.address, port, ec.message());
  }
  return {};
}

void BackendServer::Impl::Accept() {
  listener.async_accept(net::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted) return;
    if (!ec) {
      // A reply or push goes out at once: left to Nagle's algorithm, a small message written
      // right after another waits for the client's delayed acknowledgement, some 40 ms.
      beast::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      if (connections.load() >= config.maxSessions) {
        ++errors;
        socket.close(ignored);  // full: the game's client reports no connection
      } else if (config.tls()) {
        std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(*this, std::move(socket), tls)->Start();
      } else {
        std::make_shared<Session<beast::tcp_stream>>(*this, std::move(socket))->Start();
      }
    }
    Accept();
  });
}

void BackendServer::Impl::AcceptHealth() {
  health.async_accept(net::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted) return;
    if (!ec) std::make_shared<HealthSession>(*this, std::move(socket))->Start();
    AcceptHealth();
  });
}

void BackendServer::Impl::Tick() {
  ticker.expires_after(std::chrono::seconds(1));
  ticker.async_wait([this](beast::error_code ec) {
    if (ec) return;
    const std::int64_t now = requests.load();
    events_per_second = now - requests_at_last_tick;
    requests_at_last_tick = now;
    // The counts go to the log once a minute too, for a server nobody asks.
    if (++ticks % 60 == 0) Log("server: " + HealthText(Counts()));
    Tick();
  });
}

void BackendServer::Impl::RequestStop() {
  {
    std::lock_guard lock(stop_mutex);
    stop_requested = true;
  }
  stopped_cv.notify_all();
}

void BackendServer::Impl::Shutdown() {
  if (shut_down) return;
  shut_down = true;
  io.stop();
  for (std::thread& thread : threads) thread.join();
  threads.clear();
  // The requests already taken are answered and committed; their replies stay unsent.
  pool.reset();
  checkpointer.reset();
  const ServerCounts counts = Counts();
  Log(fmt::format("server: stopped after {} requests ({} errors)", counts.requests, counts.errors));
}

BackendServer::StartResult BackendServer::Start(const ServerConfig& config,
                                                std::vector<std::unique_ptr<LocalBackend>> backends) {
  if (backends.empty()) return {nullptr, "server: no backend to answer with"};
  // The write-ahead log is SQLite's alone; PostgreSQL keeps its own.
  std::unique_ptr<WalCheckpointer> checkpointer;
  if (backends.front()->database().engine() == SqlEngine::SQLite) {
    const char* file = sqlite3_db_filename(backends.front()->database().handle(), "main");
    std::string error;
    checkpointer = WalCheckpointer::Start(file != nullptr ? file : "", std::chrono::seconds(1), &error);
    if (!checkpointer) return {nullptr, "server: cannot open the database for its checkpoints: " + error};
    for (auto& backend : backends) {
      if (!backend->database().ExecuteScript("PRAGMA wal_autocheckpoint=0")) {
        return {nullptr, "server: " + backend->database().failure()};
      }
    }
  }
  auto impl = std::make_unique<Impl>(config, std::move(backends));
  impl->checkpointer = std::move(checkpointer);
  if (std::string error = impl->Listen(); !error.empty()) return {nullptr, std::move(error)};
  impl->Accept();
  impl->AcceptHealth();
  impl->Tick();
  Impl* raw = impl.get();
  impl->signals.async_wait([raw](beast::error_code ec, int) {
    if (!ec) raw->RequestStop();
  });
  for (int i = 0; i < config.ioThreads; ++i) impl->threads.emplace_back([raw] { raw->io.run(); });
  return {std::unique_ptr<BackendServer>(new BackendServer(std::move(impl))), {}};
}

BackendServer::BackendServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

BackendServer::~BackendServer() { Stop(); }

std::uint16_t BackendServer::port() const { return impl_->listener.local_endpoint().port(); }
std::uint16_t BackendServer::healthPort() const { return impl_->health.local_endpoint().port(); }
ServerCounts BackendServer::counts() const { return impl_->Counts(); }

std::string BackendServer::HealthLine() const { return HealthText(impl_->Counts()); }

void BackendServer::WaitForStop() {
  std::unique_lock lock(impl_->stop_mutex);
  impl_->stopped_cv.wait(lock, [this] { return impl_->stop_requested; });
}

void BackendServer::Stop() {
  impl_->RequestStop();
  impl_->Shutdown();
}

}  // namespace tri
