// Addresses as the player writes them and as the host's door counts them: text only, no
// socket (the manual page's maker reads the options too).
#pragma once
#include <cstdint>
#include <string>

namespace net {

// "HOST:PORT", "[V6]:PORT" or "HOST" into its parts; false when the port is not 1..65535.
bool split_address(const std::string& text, uint16_t default_port, std::string& host, uint16_t& port);
// A numeric IPv4 or IPv6 address, as the host may listen on one.
bool is_numeric_address(const std::string& text);
// What a caller's address counts as for the door: an IPv4 address, or an IPv6 /64.
std::string address_group(const std::string& address);

}  // namespace net
