/*
 * Sets up a game between two machines and waits for the other one. install_network turns the
 * options into a net::Config, starts the session and leaves in the variables below what await_peer
 * needs; await_peer then holds a text screen until the session is no longer waiting. rules_hash
 * opens its files by bare name, so the game directory must be the current one before
 * install_network runs.
 */
#include "harness/network.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "net/link.h"
#include "net/session.h"
#include "pc/crt/crt.h"
#include "pc/machine/seam/halt.h"
#include "seat/netplay.h"

namespace harness {
namespace {

constexpr uint16_t DEFAULT_PORT = 27720;
constexpr const char* PROGRAM_VERSION = "0.1";

// What both machines must have alike: the program's version and the data files of the
// game directory that the game reads.
uint64_t rules_hash() {
  // This is 64-bit FNV-1a: each byte is XORed in, then multiplied. The result depends on order, so
  // both machines must mix the version and the files in the same sequence.
  uint64_t h = 0xCBF29CE484222325ull;
  auto mix = [&h](unsigned char b) { h = (h ^ b) * 0x100000001B3ull; };
  for (const char* c = PROGRAM_VERSION; *c; ++c) mix(static_cast<unsigned char>(*c));
  for (const char* name : {"LUMHELP.DAT", "LUMVGA.DAT", "LUMEGA.DAT", "LUMCGA.DAT"}) {
    std::ifstream in(name, std::ios::binary);
    // The marker byte keeps a missing file apart from an empty one, which would otherwise both add
    // nothing to the hash.
    mix(in ? 1 : 0);
    for (std::istreambuf_iterator<char> i(in), end; i != end; ++i) mix(static_cast<unsigned char>(*i));
  }
  return h;
}

bool network_game = false;
bool hosting = false;
std::string joining;

void line(int row, const std::string& text) {
  crt::GOTOXY(1, row);
  // Cut to 79 characters, so that a long address list stays on its own row of an 80-column screen.
  crt::WRITE(text.substr(0, 79));
}

}  // namespace

int install_network(const Options& o) {
  if (!o.host && o.join.empty()) return 0;
  net::Config c;
  c.program = PROGRAM_VERSION;
  c.rules = rules_hash();
  if (o.host) {
    c.role = net::Role::host;
    c.address = o.host_address;
    c.port = o.port ? o.port : DEFAULT_PORT;
    // The test is >= 0 because 0 is a valid code, shown as 000000; -1 means none was given. The
    // remainder keeps a random code within six digits.
    c.code = o.code >= 0 ? uint32_t(o.code) : uint32_t(std::random_device{}() % 1000000);
  } else {
    c.role = net::Role::join;
    if (!net::split_address(o.join, DEFAULT_PORT, c.address, c.port)) {
      std::fprintf(stderr, "lumenjoust: --join: '%s' is not HOST or HOST:PORT\n", o.join.c_str());
      return 2;
    }
    // parse_options refuses --join without --code, so the -1 for "not given" does not get here.
    c.code = uint32_t(o.code);
    joining = o.join;
  }
  std::string why;
  if (!net::start_session(c, why)) {
    std::fprintf(stderr, "lumenjoust: %s\n", why.c_str());
    return 2;
  }
  // Set only once the session has started; until then await_peer returns at once, as it does in a
  // game on one machine.
  network_game = true;
  hosting = o.host;
  seat::start_netplay(o.host ? 1 : 2, !o.headless);
  return 0;
}

void await_peer() {
  if (!network_game) return;
  crt::TEXTBACKGROUND(0);
  crt::TEXTCOLOR(7);
  crt::CLRSCR();
  char code[8];
  // The zeros in front are kept, since --code accepts exactly six digits: 42 is shown as 000042.
  // Six digits and the end mark fit the eight bytes.
  std::snprintf(code, sizeof code, "%06u", unsigned(net::join_code()));
  if (hosting) {
    crt::TEXTCOLOR(15);
    line(3, "Lumenjoust is waiting for the other player...");
    crt::TEXTCOLOR(7);
    // Another machine needs an address of this one that it can reach: loopback cannot be.
    std::string addresses = net::listening_address();
    if (addresses.empty()) {
      line(5, "Listening on every address of this machine (--host ADDRESS:PORT for one).");
      for (const std::string& a : net::own_addresses()) addresses += (addresses.empty() ? "" : "  ") + a;
      if (addresses.empty()) addresses = "none that another machine can reach";
      line(6, "Addresses:  " + addresses);
    } else {
      line(5, "Listening on this address only.");
      line(6, "Address:    " + addresses);
    }
    line(7, "Port:       " + std::to_string(net::listening_port()));
    line(8, std::string("Join code:  ") + code);
    line(11, "The other player starts:");
    const std::string& one = net::listening_address();
    // An address with colons of its own (IPv6) goes in brackets, so that the port after the last
    // colon can be told from it.
    const std::string where = one.empty() ? "ADDRESS" : one.find(':') != std::string::npos ? "[" + one + "]" : one;
    line(12, "   lumenjoust --join " + where + ":" + std::to_string(net::listening_port()) + " --code " + code);
  } else {
    crt::TEXTCOLOR(15);
    line(3, "Lumenjoust is calling " + joining + "...");
    crt::TEXTCOLOR(7);
  }
  line(25, "Press ESC to stop waiting...");
  // Every look at the keyboard that finds nothing waits on the link (the input point).
  seat::netplay_hold(true);
  while (net::phase() == net::Phase::waiting) {
    // READKEY is reached only when a key is there, so the loop does not block in it. Keys other
    // than Esc are read and dropped.
    if (crt::KEYPRESSED() && crt::READKEY() == 27) {
      net::end_session("the other player stopped waiting");
      // The screen is cleared first so that CALLED_OFF stands at its very start, where
      // keep_last_screen looks for it to let the window close without a further key.
      crt::CLRSCR();
      crt::WRITELN(CALLED_OFF);
      machine::halt(0);
    }
  }
  seat::netplay_hold(false);
  if (net::phase() == net::Phase::ended) {
    crt::CLRSCR();
    crt::WRITELN("NOTICE:  The game between two machines could not start...");
    crt::WRITELN("CAUSES:  " + net::end_reason());
    machine::halt(0);
  }
  crt::CLRSCR();
}

void end_network() { net::close_session(); }

}  // namespace harness
