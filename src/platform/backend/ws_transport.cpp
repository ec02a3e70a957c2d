/*
 * Carries JSON requests and pushes between the main thread and a backend server over one
 * WebSocket, plain or TLS. A request is handed to a single I/O thread, where it gets an id, joins
 * a queue and is written when the connection is open. The reply with the same id takes its entry
 * off the queue and is posted to the engine. Connection state, queue and credentials belong to the
 * I/O thread and need no lock; the push handler and the count of unanswered requests cross
 * threads, each under its own mutex.
 */
#include "platform/backend/ws_transport.h"

#include <sys/random.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/backend/wire_format.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine_core.h"

namespace tri {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Json = nlohmann::ordered_json;

namespace {

// How long opening a connection may take: the name, the connection, TLS and the handshake.
constexpr std::chrono::seconds kOpenTimeout{10};
// The close reason and the message code with which the server ends a session for another
// device's login.
constexpr std::string_view kOtherLoginReason = "other login";
constexpr std::string_view kOtherLoginCode = "OtherLogin";

// Sixteen hex digits that start the request ids of one transport, so ids from two transports are
// unlikely to meet. If the system gives no random bytes, the steady clock's count stands in.
std::string RandomPrefix() {
  std::uint64_t value = 0;
  if (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
    value = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  // Sixteen digits and the terminating null; "%016llx" pads with zeros, so a value of 255 becomes
  // fourteen zeros and "ff".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

// Named, not anonymous: the transport's class holds these.
namespace ws_link {

// One connection, plain or over TLS; everything runs on the transport's one I/O thread.
class Link {
 public:
  virtual ~Link() = default;
  using Done = std::function<void(beast::error_code)>;
  // The completion callbacks given to a link hold a shared_ptr to it. That keeps the object alive
  // while an operation is pending, so the implementation can capture a bare `this`.
  virtual void Open(const BackendAddress& address, Done done) = 0;
  virtual void Write(std::shared_ptr<const std::string> text, Done done) = 0;
  virtual void Read(std::function<void(beast::error_code, std::string)> done) = 0;
  virtual void Close() = 0;
  virtual std::string closeReason() const = 0;
};

// Stream is the layer below the WebSocket: a plain tcp_stream, or an ssl_stream around one.
// get_lowest_layer reaches the TCP stream in both cases, so most of the code is shared.
template <typename Stream>
class LinkOver final : public Link {
 public:
  // The first argument serves the resolver and the rest build the stream: the I/O context alone
  // for plain TCP, the context and the TLS settings for wss.
  template <typename... Args>
  explicit LinkOver(net::io_context& io, Args&&... args) : resolver_(io), ws_(std::forward<Args>(args)...) {}

  // Runs the steps in a chain: resolve, connect, TLS if the stream has it, WebSocket handshake.
  // The first step to fail passes its error to `done` and ends the chain.
  void Open(const BackendAddress& address, Done done) override {
    host_ = address.host;
    path_ = address.path;
    resolver_.async_resolve(address.host, address.port,
                            [this, done = std::move(done)](beast::error_code ec, tcp::resolver::results_type found) {
                              if (ec) return done(ec);
                              // This deadline spans the TCP connection and the TLS handshake;
                              // Handshake then switches to the WebSocket layer's own timeout.
                              beast::get_lowest_layer(ws_).expires_after(kOpenTimeout);
                              beast::get_lowest_layer(ws_).async_connect(
                                  found, [this, done](beast::error_code ec2, const tcp::endpoint&) {
                                    if (ec2) return done(ec2);
                                    // Each request goes out at once: left to Nagle's algorithm,
                                    // one sent right after another would wait for the server's
                                    // delayed acknowledgement, some 40 ms.
                                    beast::error_code ignored;
                                    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
                                    Secure(done);
                                  });
                            });
  }

  void Write(std::shared_ptr<const std::string> text, Done done) override {
    ws_.text(true);
    // The handler captures `text` because the buffer only points into the string, which has to
    // live until the write completes, even if the queue entry has been erased by then.
    ws_.async_write(net::buffer(*text),
                    [text, done = std::move(done)](beast::error_code ec, std::size_t) { done(ec); });
  }

  void Read(std::function<void(beast::error_code, std::string)> done) override {
    // Completes with one whole message. The buffer is emptied each time, or the next message would
    // be appended to this one.
    ws_.async_read(buffer_, [this, done = std::move(done)](beast::error_code ec, std::size_t) {
      std::string text = beast::buffers_to_string(buffer_.data());
      buffer_.consume(buffer_.size());
      done(ec, std::move(text));
    });
  }

  // Drops the TCP connection at once, without a WebSocket closing handshake, so it doesn't wait
  // for the server. Operations still pending complete with an error, and their callbacks find that
  // the link is no longer the current one.
  void Close() override {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

  // The text of the server's close frame, empty if none came. It goes through c_str() because
  // Beast holds the reason in a fixed-capacity string type of its own.
  std::string closeReason() const override { return std::string(ws_.reason().reason.c_str()); }

 private:
  // Chosen at compile time, so the plain variant never compiles the calls that exist only on a TLS
  // stream.
  static constexpr bool kTls = std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>;

  void Secure(const Done& done) {
    if constexpr (kTls) {
      // Names the host in the TLS greeting (SNI), so a server with several certificates can pick
      // the right one. It has to be set before the handshake.
      if (!SSL_set_tlsext_host_name(ws_.next_layer().native_handle(), host_.c_str())) {
        return done(beast::error_code(static_cast<int>(::ERR_get_error()), net::error::get_ssl_category()));
      }
      // The context's verify_peer checks the certificate chain; this callback also demands that
      // the certificate is for this host.
      ws_.next_layer().set_verify_callback(net::ssl::host_name_verification(host_));
      ws_.next_layer().async_handshake(net::ssl::stream_base::client, [this, done](beast::error_code ec) {
        if (ec) return done(ec);
        Handshake(done);
      });
    } else {
      Handshake(done);
    }
  }

  void Handshake(const Done& done) {
    // The WebSocket stream runs its own timers, and Beast requires the TCP stream's timer to be
    // off while it does.
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeout = websocket::stream_base::timeout::suggested(beast::role_type::client);
    timeout.handshake_timeout = kOpenTimeout;
    ws_.set_option(timeout);
    // Messages of up to 64 MiB (67,108,864 bytes) are accepted. A larger one fails the read, which
    // the transport handles as a lost connection.
    ws_.read_message_max(64 * 1024 * 1024);
    ws_.async_handshake(host_, path_, [done](beast::error_code ec) { done(ec); });
  }

  tcp::resolver resolver_;
  websocket::stream<Stream> ws_;
  beast::flat_buffer buffer_;
  std::string host_;
  std::string path_;
};

}  // namespace ws_link

// --- The address ------------------------------------------------------------------------------

bool IsNetworkBackend(std::string_view text) { return text.starts_with("ws://") || text.starts_with("wss://"); }

std::optional<BackendAddress> ParseBackendAddress(std::string_view text, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<BackendAddress> {
    if (error) *error = why;
    return std::nullopt;
  };
  BackendAddress address;
  if (text.starts_with("wss://")) {
    address.tls = true;
    text.remove_prefix(6);
  } else if (text.starts_with("ws://")) {
    text.remove_prefix(5);
  } else {
    return fail("a backend address starts with ws:// or wss://");
  }
  if (const auto slash = text.find('/'); slash != std::string_view::npos) {
    address.path = std::string(text.substr(slash));
    text = text.substr(0, slash);
  }
  std::string_view host;
  std::string_view port;
  // An IPv6 address has colons of its own, so brackets mark its end. In "[::1]:9100" the bracket
  // closes at index 4, the host is the 3 characters from index 1, and the port starts at index 6.
  if (text.starts_with('[')) {  // [::1]:9100
    const auto close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      return fail("a backend address names its host and port, as ws://host:port");
    }
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return fail("a backend address names its host and port, as ws://host:port");
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  // from_chars takes no sign or space and reports overflow. Comparing `end` with the end of the
  // text also rejects "80x", where parsing stops after two digits.
  unsigned number = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (host.empty() || ec != std::errc() || end != port.data() + port.size() || number == 0 || number > 65535) {
    return fail("a backend address names its host and a port from 1 to 65535, as ws://host:port");
  }
  for (char c : host) {
    // Host names and addresses only: nothing that could steer the request line.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':')) {
      return fail("the host of a backend address holds a character no host name has");
    }
  }
  address.host = std::string(host);
  address.port = std::string(port);
  return address;
}

// --- The transport ----------------------------------------------------------------------------

using ws_link::Link;
using ws_link::LinkOver;

// The methods before Outgoing are called from outside and pass work to the I/O thread by posting
// it; the rest run on that thread. Handlers capture this object as a bare pointer, so the thread
// must be joined before it is destroyed.
class WsTransport::Impl {
 public:
  Impl(BackendAddress address, Engine& engine)
      : address_(std::move(address)),
        engine_(engine),
        prefix_(RandomPrefix()),
        tls_(net::ssl::context::tls_client),
        work_(net::make_work_guard(io_)) {
    tls_.set_default_verify_paths();
    tls_.set_verify_mode(net::ssl::verify_peer);
  }

  // Called after construction, because the thread uses members declared after `thread_`. The work
  // guard keeps run() from returning while no connection or request exists yet.
  void StartThread() {
    thread_ = std::thread([self = this] { self->io_.run(); });
  }

  void Stop() {
    net::post(io_, [self = this] {
      if (self->link_) self->link_->Close();
      self->work_.reset();
    });
    // The posted close may not run if the thread is stuck in a handler; stopping ends it too.
    io_.stop();
    if (thread_.joinable()) thread_.join();
    // The I/O thread has ended by now, so its link can be released from this one.
    link_.reset();
  }

  void Exchange(const Json& request, ReplyCallback on_reply) {
    {
      // Counted on the calling thread, before the post, so a WaitIdle right after Exchange already
      // sees this request.
      std::lock_guard lock(idle_mutex_);
      ++unanswered_;
    }
    net::post(io_, [self = this, request, on_reply = std::move(on_reply)]() mutable {
      self->Queue(std::move(request), std::move(on_reply));
    });
  }

  void SetPushHandler(PushCallback on_push) {
    std::lock_guard lock(push_mutex_);
    // A new shared object replaces the old one instead of changing it: a push already posted to
    // the engine keeps the handler it was posted with.
    on_push_ = std::make_shared<PushCallback>(std::move(on_push));
  }

  bool WaitIdle(std::chrono::milliseconds most) {
    std::unique_lock lock(idle_mutex_);
    return idle_.wait_for(lock, most, [this] { return unanswered_ == 0; });
  }

 private:
  struct Outgoing {
    std::string id;
    std::shared_ptr<const std::string> text;
    ReplyCallback on_reply;
    bool own_login = false;  // the transport's own, sent again on a new connection
    bool sent = false;
    // The credentials a login or registration uses, kept when it succeeds.
    std::optional<std::pair<std::string, std::string>> credentials;
  };

  // --- On the I/O thread ------------------------------------------------------------------------

  void Queue(Json request, ReplyCallback on_reply) {
    Outgoing out;
    out.id = prefix_ + "-" + std::to_string(++counter_);
    out.on_reply = std::move(on_reply);
    const std::string request_class = request.is_object() ? request.value("@class", std::string()) : std::string();
    if (request_class == wire::kAuthenticationRequest || request_class == wire::kRegistrationRequest) {
      // Only remembered with the request here; OnMessage makes them the current credentials if the
      // reply has no error.
      out.credentials = std::pair{request.value("userName", std::string()), request.value("password", std::string())};
    } else if (request_class == wire::kChangeUserDetailsRequest && credentials_) {
      // Starts from the current login and replaces just what the request changes: with ("ann",
      // "old"), a request holding only newPassword "new" gives ("ann", "new").
      out.credentials = credentials_;
      if (request.contains("userName") && request["userName"].is_string()) out.credentials->first = request["userName"];
      if (request.contains("newPassword") && request["newPassword"].is_string()) {
        out.credentials->second = request["newPassword"];
      }
    }
    if (request.is_object()) request["requestId"] = out.id;
    // Invalid UTF-8 is replaced, since dump would otherwise throw, and an exception leaving a
    // handler would end the I/O thread and the program.
    out.text = std::make_shared<const std::string>(request.dump(-1, ' ', false, Json::error_handler_t::replace));
    if (ended_for_other_login_) {
      Answer(std::move(out), wire::ErrorReply(wire::kNoConnectionError));
      return;
    }
    outgoing_.push_back(std::move(out));
    Pump();
  }

  // Moves the queue on from any state. While opening there is nothing to do, as the open callback
  // starts the writing; when closed, a connection is opened only if something is unsent.
  void Pump() {
    if (state_ == State::Open) {
      WriteUnsent();
      return;
    }
    if (state_ == State::Opening) return;
    if (std::none_of(outgoing_.begin(), outgoing_.end(), [](const Outgoing& o) { return !o.sent; })) return;
    Open();
  }

  void Open() {
    state_ = State::Opening;
    if (address_.tls) {
      link_ = std::make_shared<LinkOver<beast::ssl_stream<beast::tcp_stream>>>(io_, io_, tls_);
    } else {
      link_ = std::make_shared<LinkOver<beast::tcp_stream>>(io_, io_);
    }
    std::shared_ptr<Link> link = link_;
    link->Open(address_, [self = this, link](beast::error_code ec) {
      // A callback of a link that has since been dropped must not touch the state of its
      // successor. The write and read callbacks check the same.
      if (link != self->link_) return;
      if (ec) {
        Log("backend connection: cannot reach " + self->address_.host + ":" + self->address_.port + ": " +
            ec.message());
        self->state_ = State::Closed;
        self->link_.reset();
        // The one attempt failed: what waited for it is answered as without a network.
        self->FailAll(false);
        return;
      }
      self->state_ = State::Open;
      // The login is queued before WriteUnsent runs, so it is the first document on the new
      // connection.
      self->writing_ = false;
      // The session is new: it is the player's again once its last login is sent again.
      if (self->credentials_) self->QueueLogin(*self->credentials_);
      self->ReadNext(link);
      self->WriteUnsent();
    });
  }

  // Carries no `credentials` and no callback: its reply is matched by id and then discarded in
  // Answer.
  void QueueLogin(const std::pair<std::string, std::string>& credentials) {
    Outgoing out;
    out.own_login = true;
    out.id = prefix_ + "-" + std::to_string(++counter_);
    Json request = wire::AuthenticationRequest(credentials.first, credentials.second);
    request["requestId"] = out.id;
    out.text = std::make_shared<const std::string>(request.dump(-1, ' ', false, Json::error_handler_t::replace));
    // First of what is unsent, so every request after it is the player's.
    auto first_unsent = std::find_if(outgoing_.begin(), outgoing_.end(), [](const Outgoing& o) { return !o.sent; });
    outgoing_.insert(first_unsent, std::move(out));
  }

  // Writes one request at a time, since a WebSocket stream allows a single outstanding write. The
  // completion calls this again until nothing is unsent.
  void WriteUnsent() {
    if (writing_ || state_ != State::Open) return;
    auto next = std::find_if(outgoing_.begin(), outgoing_.end(), [](const Outgoing& o) { return !o.sent; });
    if (next == outgoing_.end()) return;
    // Marked when the write starts, not when it completes: after a failed write the server may
    // still have received the request, so it must not be sent again.
    next->sent = true;
    writing_ = true;
    std::shared_ptr<Link> link = link_;
    link->Write(next->text, [self = this, link](beast::error_code ec) {
      if (link != self->link_) return;
      self->writing_ = false;
      if (ec) {
        self->Lost(link);
        return;
      }
      self->WriteUnsent();
    });
  }

  void ReadNext(const std::shared_ptr<Link>& link) {
    link->Read([self = this, link](beast::error_code ec, std::string text) {
      if (link != self->link_) return;
      if (ec) {
        // Has to come before Lost, which reads the flag to decide whether unsent requests are
        // failed or get a new connection.
        if (link->closeReason() == kOtherLoginReason) self->EndForOtherLogin();
        self->Lost(link);
        return;
      }
      self->OnMessage(text);
      if (link == self->link_) self->ReadNext(link);
    });
  }

  void OnMessage(const std::string& text) {
    // With exceptions turned off, a parse error yields a discarded value, which the next check
    // catches.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      Log("backend connection: a message that is not a JSON object was dropped");
      return;
    }
    const auto id = doc.find("requestId");
    if (id == doc.end() || !id->is_string()) {
      if (doc.value("@class", std::string()) == "ScriptMessage" &&
          doc.value("extCode", std::string()) == kOtherLoginCode) {
        EndForOtherLogin();
      }
      Push(std::move(doc));
      return;
    }
    const std::string request_id = id->get<std::string>();
    // The id belongs to the transport, so the reply is handed on without it.
    doc.erase("requestId");
    auto found =
        std::find_if(outgoing_.begin(), outgoing_.end(), [&](const Outgoing& o) { return o.id == request_id; });
    if (found == outgoing_.end()) return;  // answered already (as lost), or never ours
    Outgoing out = std::move(*found);
    outgoing_.erase(found);
    if (out.credentials && !doc.contains("error")) credentials_ = out.credentials;
    Answer(std::move(out), std::move(doc));
  }

  // Nothing clears the flag again, so it holds for the life of the transport. Forgetting the
  // credentials keeps a later connection from logging in and ending the other device's session in
  // turn.
  void EndForOtherLogin() {
    ended_for_other_login_ = true;
    credentials_.reset();
  }

  // A failed read and a failed write can both report the same link; the first call drops it and
  // the second returns here.
  void Lost(const std::shared_ptr<Link>& link) {
    if (link != link_) return;
    link_->Close();
    link_.reset();
    state_ = State::Closed;
    writing_ = false;
    // What was sent may or may not have been carried out: the game's no-connection path.
    FailAll(true);
    if (ended_for_other_login_) FailAll(false);
    // What was never sent gets its one new connection.
    Pump();
  }

  // Answers the sent requests (or, with `sent` false, those not sent) with the no-connection
  // error.
  void FailAll(bool sent) {
    // Entries that stay keep their order. With requests 1 and 2 sent and 3 unsent, FailAll(true)
    // answers 1 and 2 and leaves 3.
    std::deque<Outgoing> keep;
    for (Outgoing& out : outgoing_) {
      if (out.sent == sent) {
        Answer(std::move(out), wire::ErrorReply(wire::kNoConnectionError));
      } else {
        keep.push_back(std::move(out));
      }
    }
    outgoing_ = std::move(keep);
  }

  void Answer(Outgoing out, Json reply) {
    // The transport's own login was never counted by Exchange, so it must not lower the count.
    if (out.own_login) return;
    if (out.on_reply) {
      engine_.PostFromAnyThread(
          [on_reply = std::move(out.on_reply), reply = std::move(reply)]() mutable { on_reply(std::move(reply)); });
    }
    {
      // Lowered only after the reply is posted, so a true result from WaitIdle means the replies
      // are already in the engine's queue. A request without a callback is counted off as well.
      std::lock_guard lock(idle_mutex_);
      --unanswered_;
    }
    idle_.notify_all();
  }

  void Push(Json message) {
    std::shared_ptr<PushCallback> handler;
    {
      // The lock covers just the copying of the pointer; the handler itself runs later, from the
      // engine's queue, without it.
      std::lock_guard lock(push_mutex_);
      handler = on_push_;
    }
    if (!handler || !*handler) return;
    engine_.PostFromAnyThread([handler, message = std::move(message)]() mutable { (*handler)(std::move(message)); });
  }

  enum class State { Closed, Opening, Open };

  const BackendAddress address_;
  // Held by reference, so the engine has to outlive the transport.
  Engine& engine_;
  const std::string prefix_;
  net::io_context io_;
  net::ssl::context tls_;
  net::executor_work_guard<net::io_context::executor_type> work_;
  std::thread thread_;

  // The I/O thread's own.
  std::shared_ptr<Link> link_;
  State state_ = State::Closed;
  bool writing_ = false;
  std::deque<Outgoing> outgoing_;
  // Shared by the game's requests and the transport's own logins, so no two ids of one transport
  // are equal.
  std::uint64_t counter_ = 0;
  std::optional<std::pair<std::string, std::string>> credentials_;
  bool ended_for_other_login_ = false;

  std::mutex push_mutex_;
  std::shared_ptr<PushCallback> on_push_;  // guarded by push_mutex_

  std::mutex idle_mutex_;
  std::condition_variable idle_;
  std::int64_t unanswered_ = 0;  // guarded by idle_mutex_
};

WsTransport::WsTransport(BackendAddress address, Engine& engine)
    : impl_(std::make_unique<Impl>(std::move(address), engine)) {
  impl_->StartThread();
}

// Stop joins the I/O thread before the members it uses are destroyed.
WsTransport::~WsTransport() { impl_->Stop(); }

void WsTransport::Exchange(const nlohmann::ordered_json& request, ReplyCallback on_reply) {
  impl_->Exchange(request, std::move(on_reply));
}

void WsTransport::SetPushHandler(PushCallback on_push) { impl_->SetPushHandler(std::move(on_push)); }

bool WsTransport::WaitIdle(std::chrono::milliseconds most) { return impl_->WaitIdle(most); }

}  // namespace tri
