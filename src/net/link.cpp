/*
 * Carries bytes over non-blocking TCP sockets for a loop that waits with poll: a Listener takes
 * callers, and a Link holds one connection with its unsent bytes and its Reader. A link comes from
 * accept_one or connect_to; after that send_bytes only queues, and pump finishes the connecting,
 * writes the queue and feeds what arrives to the link's reader. The loop gathers poll_entry
 * values, calls wait_for and asks has_news which descriptors to serve. A failed or closed result
 * from pump leaves the descriptor open until close_link.
 */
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
    // An IPv4 caller on a dual socket shows up as a mapped IPv6 address; written as plain IPv4, it
    // reads the same whichever kind of listener took it.
    if (IN6_IS_ADDR_V4MAPPED(&a))
      inet_ntop(AF_INET, &a.s6_addr[12], host, sizeof host);
    else
      inet_ntop(AF_INET6, &a, host, sizeof host);
  }
  return host;
}

// A listening socket on `ss` (every address when it is the IPv6 any address: IPv4 too,
// mapped).
int listen_at(const sockaddr_storage& ss, socklen_t size, bool dual) {
  const int fd = socket(ss.ss_family, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  // Set explicitly either way, since the system's default for IPV6_V6ONLY can differ.
  const int one = 1, v6only = dual ? 0 : 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (ss.ss_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &v6only, sizeof v6only);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&ss), size) != 0 || listen(fd, LISTEN_BACKLOG) != 0 ||
      !make_nonblocking(fd)) {
    // close may set errno itself, and listen_on makes its message from the reason the failed call
    // gave.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

int listen_any(int family, uint16_t port) {
  sockaddr_storage ss{};
  if (family == AF_INET6) {
    auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
    a->sin6_family = AF_INET6;
    a->sin6_addr = in6addr_any;
    a->sin6_port = htons(port);
    return listen_at(ss, sizeof *a, true);
  }
  auto* a = reinterpret_cast<sockaddr_in*>(&ss);
  a->sin_family = AF_INET;
  a->sin_addr.s_addr = htonl(INADDR_ANY);
  a->sin_port = htons(port);
  return listen_at(ss, sizeof *a, false);
}

// The numeric address `text` with `port`; false when it is none.
bool numeric(const std::string& text, uint16_t port, sockaddr_storage& ss, socklen_t& size) {
  ss = sockaddr_storage{};
  auto* a4 = reinterpret_cast<sockaddr_in*>(&ss);
  auto* a6 = reinterpret_cast<sockaddr_in6*>(&ss);
  if (inet_pton(AF_INET, text.c_str(), &a4->sin_addr) == 1) {
    a4->sin_family = AF_INET;
    a4->sin_port = htons(port);
    size = sizeof *a4;
    return true;
  }
  if (inet_pton(AF_INET6, text.c_str(), &a6->sin6_addr) == 1) {
    a6->sin6_family = AF_INET6;
    a6->sin6_port = htons(port);
    size = sizeof *a6;
    return true;
  }
  return false;
}

bool is_loopback(const sockaddr* sa) {
  if (sa->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in*>(sa)->sin_addr.s_addr) >> 24) == 127;
  if (sa->sa_family == AF_INET6) {
    const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr;
    return IN6_IS_ADDR_LOOPBACK(&a) || (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127);
  }
  return false;
}

bool is_link_local(const sockaddr* sa) {
  if (sa->sa_family == AF_INET) {
    const uint32_t a = ntohl(reinterpret_cast<const sockaddr_in*>(sa)->sin_addr.s_addr);
    return (a >> 16) == 0xA9FE;  // 169.254/16
  }
  return sa->sa_family == AF_INET6 && IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr);
}

// `read` bytes counted at `now_ms`: how many came in the second up to it (in tenths).
size_t read_in_last_second(Link& link, int64_t now_ms, size_t read) {
  const int64_t tenth = now_ms / 100;
  const size_t at = size_t(tenth % 10);
  // The slots, one for each tenth of a second, are used as a ring: at 12345 ms the tenth is 123
  // and the slot 3, which may still hold the count of tenth 113 and is then cleared first.
  if (link.tenth[at] != tenth) {
    link.tenth[at] = tenth;
    link.tenth_bytes[at] = 0;
  }
  link.tenth_bytes[at] += read;
  size_t sum = 0;
  // Slots not written lately keep old counts, so each is checked for age: at tenth 123 those of
  // 114 to 123 count.
  for (size_t i = 0; i < link.tenth.size(); ++i)
    if (tenth - link.tenth[i] < 10) sum += link.tenth_bytes[i];
  return sum;
}

}  // namespace

bool listen_on(Listener& l, const std::string& address, uint16_t port, std::string& why) {
  if (address.empty()) {
    l.fd = listen_any(AF_INET6, port);
    if (l.fd < 0) l.fd = listen_any(AF_INET, port);
  } else {
    sockaddr_storage ss;
    socklen_t size;
    if (!numeric(address, port, ss, size)) {
      why = "cannot listen on " + address + ": not an IPv4 or IPv6 address";
      return false;
    }
    l.fd = listen_at(ss, size, false);
  }
  if (l.fd < 0) {
    why = "cannot listen on " + (address.empty() ? "" : address + " ") + "port " + std::to_string(port) + ": " +
          std::strerror(errno);
    return false;
  }
  sockaddr_storage ss{};
  socklen_t size = sizeof ss;
  // With port 0 the system picks a free one; asking the socket gives the port really in use.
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
  // Before the fields are set, because close_link resets the whole Link.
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

// Starts the connection without waiting for it; the outcome comes from pump. The name lookup,
// though, does block. Only an address whose connect fails at once is passed over for the next:
// when one is in progress the rest are let go.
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
      // Set even if connect finished at once; the socket is then writable, and the next pump
      // clears it.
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

// Writes as much as the system takes, so ok does not mean the queue is empty. What a short send
// leaves stays from out_start on for the next call.
Pumped flush(Link& link, std::string& why) {
  if (link.fd < 0 || link.connecting) return Pumped::ok;
  while (link.out_start < link.out.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise SIGPIPE
    // would by default end the process.
    const ssize_t n = ::send(link.fd, link.out.data() + link.out_start, link.out.size() - link.out_start, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
      why = std::string("the link broke: ") + std::strerror(errno);
      return Pumped::failed;
    }
    link.out_start += size_t(n);
  }
  if (link.out_start == link.out.size()) {
    link.out.clear();
    link.out_start = 0;
  }
  return Pumped::ok;
}

Pumped pump(Link& link, int64_t now_ms, std::string& why) {
  if (link.fd < 0) {
    why = "no link";
    return Pumped::closed;
  }
  if (link.overfull) {
    why = "the other side does not read what is sent";
    return Pumped::failed;
  }
  if (link.connecting) {
    pollfd p{link.fd, POLLOUT, 0};
    if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLOUT | POLLERR | POLLHUP))) return Pumped::ok;
    // A socket becomes writable when connecting fails as well as when it succeeds; SO_ERROR tells
    // which.
    int err = 0;
    socklen_t size = sizeof err;
    getsockopt(link.fd, SOL_SOCKET, SO_ERROR, &err, &size);
    if (err != 0) {
      why = std::string("cannot connect: ") + std::strerror(err);
      return Pumped::failed;
    }
    link.connecting = false;
  }
  if (flush(link, why) != Pumped::ok) return Pumped::failed;
  uint8_t buffer[16384];
  size_t read = 0;
  // The budget keeps one busy link from holding up the rest. It is checked before a read, so a
  // pass can exceed it by almost one buffer; what remains waits for the next pump.
  while (read < READ_BUDGET) {
    const ssize_t n = recv(link.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      link.reader.feed(buffer, size_t(n));
      read += size_t(n);
      continue;
    }
    if (n == 0) {
      why = "the other side closed the link";
      // Bytes read earlier in this loop are already in the reader, so whole frames that came
      // before the close can still be taken.
      return Pumped::closed;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
    why = std::string("the link broke: ") + std::strerror(errno);
    return Pumped::failed;
  }
  if (read_in_last_second(link, now_ms, read) > FLOOD_BYTES) {
    why = "the other side sends more than a game does";
    return Pumped::failed;
  }
  return Pumped::ok;
}

// Takes the bytes whole or not at all, so no frame is cut short in the queue. Past OUT_LIMIT the
// link is marked and takes nothing more.
void send_bytes(Link& link, const std::vector<uint8_t>& bytes) {
  if (link.fd < 0 || link.overfull) return;
  if (queued(link) + bytes.size() > OUT_LIMIT) {
    link.overfull = true;  // cut at the next pump
    return;
  }
  // Erasing only when at least half is written keeps the move small: with 600 of 1000 bytes sent,
  // 400 move and 600 are freed.
  if (link.out_start > 0 && link.out_start * 2 >= link.out.size()) {  // let the written half go
    link.out.erase(link.out.begin(), link.out.begin() + long(link.out_start));
    link.out_start = 0;
  }
  link.out.insert(link.out.end(), bytes.begin(), bytes.end());
}

size_t queued(const Link& link) { return link.out.size() - link.out_start; }

// Blocks while the queue empties. Each round counts as 10 ms even if poll returns sooner, so
// most_ms limits the rounds: 200 gives at most 20.
void drain(Link& link, int most_ms) {
  std::string why;
  for (int waited = 0; is_open(link) && queued(link) > 0 && waited < most_ms; waited += 10) {
    if (flush(link, why) != Pumped::ok) return;
    if (queued(link) == 0) return;
    pollfd p{link.fd, POLLOUT, 0};
    poll(&p, 1, 10);
  }
}

// Unsent bytes and untaken frames go with the descriptor, so drain comes first if the queue should
// still be sent. Closing twice is harmless.
void close_link(Link& link) {
  if (link.fd >= 0) ::close(link.fd);
  link = Link{};
}

bool is_open(const Link& link) { return link.fd >= 0; }

// POLLOUT is asked for only while something waits on it: an idle socket is nearly always writable
// and would end the wait at once. poll skips an entry whose fd is negative.
pollfd poll_entry(const Link& link) {
  return pollfd{link.fd, short(POLLIN | (link.connecting || queued(link) > 0 ? POLLOUT : 0)), 0};
}

pollfd poll_entry(const Listener& l) { return pollfd{l.fd, POLLIN, 0}; }

void wait_for(std::vector<pollfd>& fds, int wait_ms) {
  if (poll(fds.data(), nfds_t(fds.size()), wait_ms) < 0)
    for (pollfd& p : fds) p.revents = 0;  // interrupted: nothing is known to have come
}

bool has_news(const std::vector<pollfd>& fds, int fd) {
  for (const pollfd& p : fds)
    if (p.fd == fd) return p.revents != 0;
  // A descriptor that was not in the list, such as one opened since the wait, is served rather
  // than overlooked.
  return true;
}

std::vector<std::string> own_addresses() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP)) continue;
    if (i->ifa_addr->sa_family != AF_INET && i->ifa_addr->sa_family != AF_INET6) continue;
    // Loopback reaches only this machine; link-local needs the interface named.
    if (is_loopback(i->ifa_addr) || is_link_local(i->ifa_addr)) continue;
    const std::string text = address_text(i->ifa_addr);
    if (!text.empty()) out.push_back(text);
  }
  freeifaddrs(list);
  return out;
}

}  // namespace net
