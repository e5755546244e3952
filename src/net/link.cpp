#include "net/link.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {
namespace {

bool make_nonblocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 && fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

// Turns go out at once, not gathered with later bytes.
void no_delay(int fd) {
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

std::string address_text(const sockaddr* sa) {
  char host[INET6_ADDRSTRLEN] = "";
  if (sa->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, host, sizeof host);
  } else if (sa->sa_family == AF_INET6) {
    const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&a))
      inet_ntop(AF_INET, &a.s6_addr[12], host, sizeof host);
    else
      inet_ntop(AF_INET6, &a, host, sizeof host);
  }
  return host;
}

int listen_family(int family, uint16_t port) {
  const int fd = socket(family, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const int one = 1, zero = 0;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_storage ss{};
  socklen_t size;
  if (family == AF_INET6) {
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &zero, sizeof zero);  // IPv4 too, mapped
    auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
    a->sin6_family = AF_INET6;
    a->sin6_addr = in6addr_any;
    a->sin6_port = htons(port);
    size = sizeof *a;
  } else {
    auto* a = reinterpret_cast<sockaddr_in*>(&ss);
    a->sin_family = AF_INET;
    a->sin_addr.s_addr = htonl(INADDR_ANY);
    a->sin_port = htons(port);
    size = sizeof *a;
  }
  if (bind(fd, reinterpret_cast<sockaddr*>(&ss), size) != 0 || listen(fd, 1) != 0 || !make_nonblocking(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool listen_on(Listener& l, uint16_t port, std::string& why) {
  l.fd = listen_family(AF_INET6, port);
  if (l.fd < 0) l.fd = listen_family(AF_INET, port);
  if (l.fd < 0) {
    why = "cannot listen on port " + std::to_string(port) + ": " + std::strerror(errno);
    return false;
  }
  sockaddr_storage ss{};
  socklen_t size = sizeof ss;
  getsockname(l.fd, reinterpret_cast<sockaddr*>(&ss), &size);
  l.port = ss.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port)
                                     : ntohs(reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
  return true;
}

bool accept_one(Listener& l, Link& link) {
  if (l.fd < 0) return false;
  sockaddr_storage ss{};
  socklen_t size = sizeof ss;
  const int fd = accept(l.fd, reinterpret_cast<sockaddr*>(&ss), &size);
  if (fd < 0) return false;
  if (!make_nonblocking(fd)) {
    ::close(fd);
    return false;
  }
  no_delay(fd);
  close_link(link);
  link.fd = fd;
  link.connecting = false;
  link.peer = address_text(reinterpret_cast<sockaddr*>(&ss));
  return true;
}

void close_listener(Listener& l) {
  if (l.fd >= 0) ::close(l.fd);
  l.fd = -1;
}

void wait_idle(const Listener& l, int wait_ms) {
  pollfd p{l.fd, POLLIN, 0};
  poll(&p, l.fd >= 0 ? 1 : 0, wait_ms);
}

bool connect_to(Link& link, const std::string& host, uint16_t port, std::string& why) {
  close_link(link);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  const int err = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (err != 0) {
    why = "cannot find " + host + ": " + gai_strerror(err);
    return false;
  }
  // The first address that a connection can be started to.
  for (addrinfo* a = found; a; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd < 0) continue;
    if (!make_nonblocking(fd)) {
      ::close(fd);
      continue;
    }
    no_delay(fd);
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
      link.fd = fd;
      link.connecting = true;
      link.peer = address_text(a->ai_addr);
      freeaddrinfo(found);
      return true;
    }
    ::close(fd);
  }
  why = "cannot connect to " + host + ": " + std::strerror(errno);
  freeaddrinfo(found);
  return false;
}

Pumped pump(Link& link, int wait_ms, std::string& why) {
  if (link.fd < 0) {
    why = "no link";
    return Pumped::closed;
  }
  pollfd p{link.fd, short(POLLIN | (link.connecting || !link.out.empty() ? POLLOUT : 0)), 0};
  if (poll(&p, 1, wait_ms) < 0) return errno == EINTR ? Pumped::ok : Pumped::failed;
  if (link.connecting) {
    if (!(p.revents & (POLLOUT | POLLERR | POLLHUP))) return Pumped::ok;
    int err = 0;
    socklen_t size = sizeof err;
    getsockopt(link.fd, SOL_SOCKET, SO_ERROR, &err, &size);
    if (err != 0) {
      why = std::string("cannot connect: ") + std::strerror(err);
      return Pumped::failed;
    }
    link.connecting = false;
  }
  while (!link.out.empty()) {
    const ssize_t n = ::send(link.fd, link.out.data(), link.out.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
      why = std::string("the link broke: ") + std::strerror(errno);
      return Pumped::failed;
    }
    link.out.erase(link.out.begin(), link.out.begin() + n);
  }
  uint8_t buffer[4096];
  for (;;) {
    const ssize_t n = recv(link.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      link.reader.feed(buffer, size_t(n));
      continue;
    }
    if (n == 0) {
      why = "the other side closed the link";
      return Pumped::closed;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
    why = std::string("the link broke: ") + std::strerror(errno);
    return Pumped::failed;
  }
  return Pumped::ok;
}

void send(Link& link, const Frame& f) {
  const std::vector<uint8_t> bytes = encode(f);
  link.out.insert(link.out.end(), bytes.begin(), bytes.end());
}

int next_frame(Link& link, Frame& f, std::string& why) { return link.reader.next(f, why); }

void close_link(Link& link) {
  if (link.fd >= 0) ::close(link.fd);
  link.fd = -1;
  link.connecting = false;
  link.out.clear();
  link.reader = Reader{};
}

bool is_open(const Link& link) { return link.fd >= 0; }

std::vector<std::string> own_addresses() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP)) continue;
    if (i->ifa_addr->sa_family != AF_INET && i->ifa_addr->sa_family != AF_INET6) continue;
    if (i->ifa_addr->sa_family == AF_INET6 &&
        IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<sockaddr_in6*>(i->ifa_addr)->sin6_addr))
      continue;  // not reachable without naming the interface
    const std::string text = address_text(i->ifa_addr);
    if (!text.empty()) out.push_back(text);
  }
  freeifaddrs(list);
  return out;
}

bool split_address(const std::string& text, uint16_t default_port, std::string& host, uint16_t& port) {
  std::string port_text;
  if (!text.empty() && text[0] == '[') {
    const size_t close = text.find(']');
    if (close == std::string::npos) return false;
    host = text.substr(1, close - 1);
    if (close + 1 < text.size()) {
      if (text[close + 1] != ':') return false;
      port_text = text.substr(close + 2);
      if (port_text.empty()) return false;
    }
  } else if (std::count(text.begin(), text.end(), ':') == 1) {
    const size_t colon = text.find(':');
    host = text.substr(0, colon);
    port_text = text.substr(colon + 1);
    if (port_text.empty()) return false;
  } else {
    host = text;  // a name, an IPv4 address, or an IPv6 address without a port
  }
  if (host.empty()) return false;
  port = default_port;
  if (!port_text.empty()) {
    if (port_text.size() > 5 || port_text.find_first_not_of("0123456789") != std::string::npos) return false;
    const long n = std::stol(port_text);
    if (n < 1 || n > 65535) return false;
    port = uint16_t(n);
  }
  return true;
}

}  // namespace net
