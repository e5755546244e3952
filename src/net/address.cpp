/*
 * Splits a typed address into host and port, recognises numeric addresses, and reduces a peer's
 * address to the key its group shares, looking up no names.
 */
#include "net/address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace net {

// A false return may leave `host` or `port` already changed, so use them only after true.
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
    // Exactly one colon means HOST:PORT. Bare IPv6 text has at least two and falls through to be
    // taken whole as the host.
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
    // Five digits at most keep stol within range: "70000" gets past this line and fails the 65535
    // check, while signs and spaces stop here.
    if (port_text.size() > 5 || port_text.find_first_not_of("0123456789") != std::string::npos) return false;
    const long n = std::stol(port_text);
    if (n < 1 || n > 65535) return false;
    port = uint16_t(n);
  }
  return true;
}

bool is_numeric_address(const std::string& text) {
  in_addr a4;
  in6_addr a6;
  return inet_pton(AF_INET, text.c_str(), &a4) == 1 || inet_pton(AF_INET6, text.c_str(), &a6) == 1;
}

std::string address_group(const std::string& address) {
  in6_addr a6;
  if (inet_pton(AF_INET6, address.c_str(), &a6) != 1) return address;
  char text[INET6_ADDRSTRLEN] = "";
  std::memset(a6.s6_addr + 8, 0, 8);  // the /64 a machine is given whole
  inet_ntop(AF_INET6, &a6, text, sizeof text);
  return std::string(text) + "/64";
}

}  // namespace net
