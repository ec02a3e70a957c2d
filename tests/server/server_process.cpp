/*
 * Runs the server and the game as child processes and talks to the server over real sockets. Spawn
 * starts both programs: ServerProcess reads the server's ports from a pipe on its standard output,
 * while RunGame sends the game's output to a file and waits for its end. RawClient drives
 * asynchronous reads on its own io_context, one at a time, so that each wait can have a limit. Its
 * replies and pushes arrive on the same connection, and Send tells them apart by request id,
 * keeping the others in the pushes that Next hands out first.
 */
#include "tests/server/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <fstream>
#include <regex>
#include <sstream>

namespace tri::test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

// A file that cannot be opened reads as an empty text, not as an error.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts `argv` with standard output to `out_fd` and standard error to `err_file`.
pid_t Spawn(const std::vector<std::string>& args, int out_fd, const std::filesystem::path& err_file) {
  // The pointers lead into the strings of `args`, which must stay unchanged until execv. The list
  // is built before the fork because a child of a process with several threads should not allocate
  // memory.
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out_fd, STDOUT_FILENO);
    // Appending keeps the log of earlier runs when a server is started again on the same data
    // folder.
    const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only when execv failed. _exit leaves the parent's exit handlers and copied stream
    // buffers alone, and the caller sees status 127.
    _exit(127);
  }
  return pid;
}

}  // namespace

void WriteServerConfig(const std::filesystem::path& file, const Json& overrides) {
  Json config = Json::parse(ReadAll(std::filesystem::path(TRI_RESOURCES_DIR) / "backend" / "config.json"));
  // The configuration's paths are read from its own folder, which is the shipped one no more.
  for (const char* key : {"trialCatalogue", "eventCatalogue", "clubEventCatalogue", "specialEventCatalogue"}) {
    if (!config.contains(key) || !config[key].is_string()) continue;
    config[key] = (std::filesystem::path(TRI_RESOURCES_DIR) / "backend" / config[key].get<std::string>()).string();
  }
  // The shared database a server may be given in place of its own file.
  if (overrides.contains("database")) config["database"] = overrides["database"];
  // Laid over name by name: {"server": {"idleSeconds": 1}} changes that one setting and leaves the
  // rest of "server" as shipped.
  for (const char* key : {"server", "limits"}) {
    if (!overrides.contains(key)) continue;
    if (!config.contains(key)) config[key] = Json::object();
    for (const auto& [name, value] : overrides[key].items()) config[key][name] = value;
  }
  std::ofstream(file) << config.dump(2);
}

// Port 0 lets the system choose. The acceptor closes on return, so the port is not reserved and
// another process may take it before the caller does.
std::uint16_t FreePort() {
  net::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0));
  return acceptor.local_endpoint().port();
}

// --- ServerProcess ----------------------------------------------------------------------------

ServerProcess::ServerProcess(std::filesystem::path data_dir, std::filesystem::path config_file)
    : data_dir_(std::move(data_dir)), config_file_(std::move(config_file)) {}

ServerProcess::~ServerProcess() {
  if (running()) Kill();
}

std::string ServerProcess::Start(std::uint16_t port, const std::vector<std::string>& arguments) {
  std::filesystem::create_directories(data_dir_);
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return "no pipe";
  std::vector<std::string> args{TRI_SERVER_EXECUTABLE,
                                "--data-dir",
                                data_dir_.string(),
                                "--resources",
                                TRI_RESOURCES_DIR,
                                "--config",
                                config_file_.string(),
                                "--port",
                                std::to_string(port),
                                "--health-port",
                                "0"};
  args.insert(args.end(), arguments.begin(), arguments.end());
  pid_ = Spawn(args, pipe_fds[1], data_dir_ / "server.err");
  // The child holds its own copy of the write end. With this one still open, a server that exits
  // early would never show as end of file below, and the loop would run to its deadline.
  close(pipe_fds[1]);
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The line may come in several pieces, so they are gathered until the newline. Each poll waits
  // at most 200 ms so that the deadline is looked at again.
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{pipe_fds[0], POLLIN, 0};
    if (poll(&ready, 1, 200) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_fds[0]);
  std::smatch match;
  if (!std::regex_search(line, match, std::regex(R"(wss?://127\.0\.0\.1:(\d+) health http://127\.0\.0\.1:(\d+))"))) {
    // The process may still run without having printed its line, so it is ended before its log
    // goes into the error.
    Kill();
    return "the server did not start: " + line + Log();
  }
  port_ = static_cast<std::uint16_t>(std::stoi(match[1]));
  health_port_ = static_cast<std::uint16_t>(std::stoi(match[2]));
  return {};
}

void ServerProcess::Kill() {
  // The check matters: with pid_ at -1, kill would signal every process the user may signal.
  if (!running()) return;
  kill(pid_, SIGKILL);
  int status = 0;
  // Waiting reaps the child, so once this returns the process is gone and a new server can be
  // started on its folder.
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

int ServerProcess::Stop() {
  if (!running()) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // A server ended by a signal has no exit status and gives -1, the same as one that was not
  // running.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ServerProcess::Health() const {
  try {
    net::io_context io;
    beast::tcp_stream stream(io);
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), health_port_));
    beast::http::request<beast::http::empty_body> request(beast::http::verb::get, "/health", 11);
    request.set(beast::http::field::host, "127.0.0.1");
    beast::http::write(stream, request);
    beast::flat_buffer buffer;
    beast::http::response<beast::http::string_body> response;
    beast::http::read(stream, buffer, response);
    return response.body();
  } catch (const std::exception&) {
    return {};
  }
}

std::string ServerProcess::Log() const { return ReadAll(data_dir_ / "server.err"); }

// --- RawClient --------------------------------------------------------------------------------

struct RawClient::Impl {
  net::io_context io;
  // Built on `io`, so it must be declared after it and is destroyed before it.
  websocket::stream<beast::tcp_stream> ws{io};
  beast::flat_buffer buffer;
  bool open = false;
};

RawClient::RawClient() : impl_(std::make_unique<Impl>()) {
  // Shared by all clients of the process and atomic, so that clients made in several threads still
  // get different numbers for their request ids.
  static std::atomic<int> clients{0};
  client_number_ = ++clients;
}
RawClient::~RawClient() = default;

bool RawClient::Connect(std::uint16_t port) {
  try {
    beast::get_lowest_layer(impl_->ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    impl_->ws.handshake("127.0.0.1", "/");
    // Raises Beast's default limit on an incoming message, so that a large reply does not fail the
    // read.
    impl_->ws.read_message_max(128 * 1024 * 1024);
    impl_->open = true;
  } catch (const std::exception&) {
    impl_->open = false;
  }
  return impl_->open;
}

void RawClient::SendText(const std::string& text) {
  beast::error_code ec;
  impl_->ws.text(true);
  // A failed write is not reported here; a lost connection shows at the next read.
  impl_->ws.write(net::buffer(text), ec);
}

std::optional<Json> RawClient::Next(std::chrono::milliseconds wait) {
  if (!pushes.empty()) {
    Json next = std::move(pushes.front());
    pushes.pop_front();
    return next;
  }
  if (!impl_->open) return std::nullopt;
  std::optional<Json> message;
  bool done = false;
  // The handler refers to this call's local variables, so it must have run before the method
  // returns.
  impl_->ws.async_read(impl_->buffer, [&](beast::error_code ec, std::size_t) {
    done = true;
    if (ec) {
      impl_->open = false;
      return;
    }
    // With exceptions off, a text that is not JSON becomes a discarded value, so the caller still
    // gets a message and not the empty answer of a timeout.
    message = Json::parse(beast::buffers_to_string(impl_->buffer.data()), nullptr, false);
    // Without this the next message would be appended to this one in the buffer.
    impl_->buffer.consume(impl_->buffer.size());
  });
  // An io_context that ran out of work stays stopped, and run_for would return at once without the
  // restart.
  impl_->io.restart();
  impl_->io.run_for(wait);
  if (!done) {
    // Gave up: the connection cannot be read from safely again.
    beast::get_lowest_layer(impl_->ws).cancel();
    // The cancelled read still has to call its handler, with an error; running the context to its
    // end does that while `message` and `done` exist.
    impl_->io.restart();
    impl_->io.run();
    impl_->open = false;
  }
  return message;
}

Json RawClient::Send(Json request, std::string id, std::chrono::milliseconds wait) {
  // Ids name a request among all of its player's, in every session: each client has its own.
  if (id.empty()) id = "raw-" + std::to_string(client_number_) + "-" + std::to_string(++counter_);
  request["requestId"] = id;
  SendText(request.dump());
  std::deque<Json> seen;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  Json reply;
  while (std::chrono::steady_clock::now() < deadline && impl_->open) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Only messages off the wire: the kept pushes are not replies.
    std::deque<Json> kept = std::move(pushes);
    // A moved-from deque has no promised content. It must be empty here, or Next would hand out an
    // old push instead of reading the connection.
    pushes.clear();
    std::optional<Json> message = Next(left);
    pushes = std::move(kept);
    // Either the time is up or the connection has ended. After a timeout the client is closed as
    // well, since Next gave up its read, and a new one is needed to go on.
    if (!message) break;
    if (message->is_object() && message->value("requestId", std::string()) == id) {
      reply = std::move(*message);
      // The id is taken off so that replies can be compared by their content alone.
      reply.erase("requestId");
      break;
    }
    pushes.push_back(std::move(*message));
  }
  return reply;
}

std::optional<std::string> RawClient::WaitClosed(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (impl_->open && std::chrono::steady_clock::now() < deadline) {
    std::deque<Json> kept = std::move(pushes);
    pushes.clear();
    auto message =
        Next(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    pushes = std::move(kept);
    // Messages that come before the close are kept in their order, behind the pushes already
    // waiting.
    if (message) pushes.push_back(std::move(*message));
  }
  if (impl_->open) return std::nullopt;
  return std::string(impl_->ws.reason().reason.c_str());
}

void RawClient::Cut() {
  beast::error_code ignored;
  // Closes the TCP socket underneath the WebSocket stream, so no close frame is sent.
  beast::get_lowest_layer(impl_->ws).socket().close(ignored);
  impl_->open = false;
}

// --- Sockets of this process ---------------------------------------------------------------

std::vector<int> ConnectedSockets(std::uint16_t port, SocketEnd end) {
  std::vector<int> found;
  std::error_code ec;
  // Each entry is named after an open descriptor of this process. If the folder cannot be read,
  // `ec` takes the error and the result is empty.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t local_size = sizeof local;
    socklen_t peer_size = sizeof peer;
    // A listener, or anything that is not an IPv4 socket, has no peer or no such address.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_size) != 0 || local.sin_family != AF_INET ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_size) != 0) {
      continue;
    }
    // When server and client share this process, one connection has two sockets here: for a server
    // on port 9100, Local finds the accepted one and Peer the client's.
    if (ntohs((end == SocketEnd::Local ? local : peer).sin_port) == port) found.push_back(fd);
  }
  return found;
}

bool SendsAtOnce(int fd) {
  int no_delay = 0;
  socklen_t size = sizeof no_delay;
  return getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &no_delay, &size) == 0 && no_delay != 0;
}

// --- Game runs --------------------------------------------------------------------------------

GameRun RunGame(const std::filesystem::path& script, const std::filesystem::path& data_dir,
                const std::string& backend_url) {
  std::filesystem::create_directories(data_dir);
  const std::filesystem::path out_file = data_dir / "game.out";
  // The output starts empty on each run, while Spawn appends to game.err.
  const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t pid = Spawn({TRI_GAME_EXECUTABLE, "--script", script.string(), "--data-dir", data_dir.string(),
                           "--resources", TRI_RESOURCES_DIR, "--seed", "1", "--backend", backend_url},
                          out, data_dir / "game.err");
  close(out);
  int status = 0;
  // Waits for the game without a time limit; both files are read only after it has ended, so they
  // are complete.
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out_file), ReadAll(data_dir / "game.err")};
}

}  // namespace tri::test
