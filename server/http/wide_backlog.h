// cpp-httplib listens with a backlog of 5, which makes a burst of new connections fail; this
// widens it on the bound socket.
#pragma once

#include <sys/socket.h>

namespace server {

constexpr int kListenBacklog = 1024;

template <class HttplibServer>
class WideBacklog : public HttplibServer {
 public:
  using HttplibServer::HttplibServer;

  // Call after binding: Linux takes a second listen() on a listening socket as a new backlog.
  bool widenBacklog() { return ::listen(this->svr_sock_, kListenBacklog) == 0; }
};

}  // namespace server
