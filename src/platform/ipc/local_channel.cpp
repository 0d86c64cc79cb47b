// Unix-domain stream sockets: a non-blocking listener polled each frame, peers checked by uid.
#include "platform/ipc/local_channel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/log.h"

namespace platform {

namespace {

constexpr auto kReadLimit = std::chrono::seconds{5};

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.release();
    }
    return *this;
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

std::optional<sockaddr_un> addressOf(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (text.empty() || text.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

Descriptor connectTo(const std::filesystem::path& path) {
  const auto address = addressOf(path);
  if (!address) return Descriptor{};
  Descriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  if (socket.get() < 0) return Descriptor{};
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) !=
      0) {
    return Descriptor{};
  }
  return socket;
}

bool sameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// A folder for the socket that only this user can enter, or nullopt when it is not that.
std::optional<std::filesystem::path> privateFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
  std::filesystem::path folder = "/tmp/satsferry-" + std::to_string(::getuid());
  ::mkdir(folder.c_str(), 0700);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 0077) != 0) {
    return std::nullopt;
  }
  return folder;
}

}  // namespace

struct LocalChannel::Connections {
  struct Open {
    Descriptor socket;
    std::string received;
    std::chrono::steady_clock::time_point since;
  };
  std::vector<Open> open;
};

std::filesystem::path gameSocketPath() {
  if (const char* given = std::getenv("SATSFERRY_SOCKET"); given && *given) return given;
  const auto folder = privateFolder();
  return folder ? *folder / "satsferry.sock" : std::filesystem::path{};
}

std::unique_ptr<LocalChannel> LocalChannel::listen(const std::filesystem::path& path) {
  const auto address = addressOf(path);
  if (!address) {
    Log::warning("no usable place for the game's local socket");
    return nullptr;
  }
  if (connectTo(path).get() >= 0) {
    Log::warning("another game already listens at {}", path.string());
    return nullptr;
  }
  Descriptor listener{::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
  if (listener.get() < 0) return nullptr;
  // Nobody answered on it, so a socket file left there belongs to a game that has stopped.
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) ::unlink(path.c_str());
  const mode_t previous = ::umask(0077);
  const bool bound =
      ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0;
  ::umask(previous);
  if (!bound || ::listen(listener.get(), 8) != 0) {
    Log::warning("cannot listen at {}: {}", path.string(), std::strerror(errno));
    return nullptr;
  }
  return std::unique_ptr<LocalChannel>(new LocalChannel(listener.release(), path));
}

LocalChannel::LocalChannel(int listener, std::filesystem::path path)
    : listener_(listener), path_(std::move(path)), connections_(std::make_unique<Connections>()) {}

LocalChannel::~LocalChannel() {
  ::close(listener_);
  ::unlink(path_.c_str());
}

void LocalChannel::onMessage(std::string kind, Handler handler) {
  handlers_[std::move(kind)] = std::move(handler);
}

void LocalChannel::poll() {
  for (;;) {
    Descriptor peer{::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)};
    if (peer.get() < 0) break;
    if (!sameUser(peer.get())) {
      Log::warning("refused a local message from another user");
      continue;
    }
    connections_->open.push_back({std::move(peer), {}, std::chrono::steady_clock::now()});
  }
  std::vector<std::string> messages;
  auto& open = connections_->open;
  for (auto it = open.begin(); it != open.end();) {
    char buffer[4096];
    bool finished = false;
    bool dropped = false;
    for (;;) {
      const ssize_t got = ::read(it->socket.get(), buffer, sizeof(buffer));
      if (got > 0) {
        it->received.append(buffer, static_cast<std::size_t>(got));
        if (it->received.size() > kMaxMessageBytes) dropped = true;
        if (!dropped) continue;
      } else if (got == 0) {
        finished = true;
      } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
        dropped = true;
      }
      break;
    }
    if (!finished && !dropped && std::chrono::steady_clock::now() - it->since > kReadLimit) {
      dropped = true;
    }
    if (finished) messages.push_back(std::move(it->received));
    if (dropped) Log::warning("dropped an incomplete or oversized local message");
    it = finished || dropped ? open.erase(it) : it + 1;
  }
  for (const auto& message : messages) {
    if (message.empty()) continue;  // a probe: another start checking whether a game runs
    const auto lineEnd = message.find('\n');
    const std::string kind = message.substr(0, lineEnd);
    const auto found = handlers_.find(kind);
    if (lineEnd == std::string::npos || found == handlers_.end()) {
      Log::warning("ignored a local message of unknown kind \"{}\"", kind.substr(0, 40));
      continue;
    }
    found->second(message.substr(lineEnd + 1));
  }
}

bool sendLocalMessage(const std::filesystem::path& path, std::string_view kind,
                      std::string_view payload) {
  const Descriptor socket = connectTo(path);
  if (socket.get() < 0 || !sameUser(socket.get())) return false;
  std::string message{kind};
  message += '\n';
  message += payload;
  std::size_t sent = 0;
  while (sent < message.size()) {
    const ssize_t wrote =
        ::send(socket.get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return false;
    sent += static_cast<std::size_t>(wrote);
  }
  return ::shutdown(socket.get(), SHUT_WR) == 0;
}

}  // namespace platform
