#include "seat/netplay.h"

#include <cstdio>
#include <cstring>

#include "engine/turns.h"
#include "lasgraph/input.h"
#include "lasgraph/state.h"
#include "lummenu/newgame.h"
#include "lummenu/playmenu.h"
#include "net/check.h"
#include "net/session.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/devices/video.h"
#include "seat/board_view.h"
#include "seat/keys.h"
#include "seat/seat.h"

namespace seat {
namespace {

constexpr int LINK_WAIT_MS = 20;       // a wait for the other side, in real time
constexpr uint16_t ALT_Q = 0x1000;
constexpr size_t STRIP_CHARACTERS = 60;  // what the message strip holds
constexpr const char* BACK_FROM = "THE LINK IS BACK, FROM ";

struct Net {
  bool on = false;
  uint8_t local = 1, remote = 2;
  bool paced = false;
  std::string ended;            // why the game between the machines ended
  bool leave = false;           // the other side's seat is to be given up
  std::string sent_name;        // the name last sent from the menu
  bool ready_sent = false, started = false, over = false;
  uint8_t turn_owner = 0;       // whose turn it was at the last input point
  engine::Board before;         // the board when that turn began
  // The other side's turn being typed: taken once from the link, typed until done.
  bool pending = false;
  uint64_t pending_board = 0;
  engine::Turn pending_turn;
  uint8_t pending_cursor = 0;
  uint64_t expected_hash = 0;
  bool give_up_sent = false, give_up_typed = false;
  bool king_fell = false;       // the last turn ended the game
  bool held = false;
  bool cut = false;             // the link is broken and waited for
  int shown_rtt = -3;           // the round trip LINKNOTICE shows (-2: the cut)
};
Net n;

std::string& name_of(uint8_t player) { return player == 1 ? PLAYER1NAME : PLAYER2NAME; }

// `why` for the player here; `told` for the other side (what it did, as it would say it).
void finish(const std::string& why, const std::string& told = "") {
  if (!n.ended.empty()) return;
  n.ended = why;
  LINKNOTICE.clear();  // the game goes on here alone: everything of the menu works again
  SETSTARTNAME(n.remote, "");
  if (n.started) LINKENDED = why;  // the board tells the player
  net::stop_session(told.empty() ? why : told);
  n.leave = true;
  std::fprintf(stderr, "lumenjoust: the game between the two machines ended: %s\n", why.c_str());
}

NetStep wait_for_link(int64_t& wait_end_us) {
  net::poll_session(LINK_WAIT_MS);
  wait_end_us = machine::now_us() + int64_t(LINK_WAIT_MS) * 1000;
  return NetStep::waiting;
}

// The turn that took `before` to `after`; false when none does. A shot or a move ended
// with a shot that changes nothing is the same board as without it: the first turn that
// gives the board is taken.
bool find_turn(const engine::Board& before, const engine::Board& after, engine::Turn& found) {
  static engine::TurnList turns;
  engine::generate_all(before, turns);
  for (int i = 0; i < turns.size; ++i) {
    engine::Board b = before;
    engine::make(b, turns.turn[i]);
    bool same = b.side == after.side;
    for (int s = 0; same && s < 64; ++s)
      same = b.owner[s] == after.owner[s] && b.kind[s] == after.kind[s] && b.rotation[s] == after.rotation[s];
    if (same) {
      found = turns.turn[i];
      return true;
    }
  }
  return false;
}

// The position of the game here, as the start of a game between two machines holds it.
net::Position position_here() {
  net::Position p;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      p.cells[x * 8 + y][0] = PIECEDATA[x][y].PLAYER;
      p.cells[x * 8 + y][1] = PIECEDATA[x][y].PIECE;
      p.cells[x * 8 + y][2] = PIECEDATA[x][y].ROTATION;
    }
  p.to_move = CURRENTPLAYER;
  return p;
}

TurnSource remote_source() {
  TurnSource source;
  source.ready = [](const engine::Board& b, engine::Turn& turn) {
    if (n.pending && n.pending_board == b.hash) {  // typed again after the play menu
      turn = n.pending_turn;
      return true;
    }
    net::poll_session(LINK_WAIT_MS);  // the other player thinks: the clock runs in real time
    net::TurnFrame f;
    if (!net::take_turn(f)) return false;
    std::string why;
    if (!net::check_turn(b, f, turn, why)) {
      finish("the other side sent " + why, "it refused " + why);
      return false;
    }
    engine::Board after = b;
    engine::make(after, turn);
    if (net::position_hash(after) != f.hash) {  // refused before anything is typed
      finish("the other side sent a turn whose state does not follow from it",
             "it refused a turn whose state does not follow from it");
      return false;
    }
    n.pending = true;
    n.pending_board = b.hash;
    n.pending_turn = turn;
    n.pending_cursor = f.cursor;
    n.expected_hash = f.hash;
    return true;
  };
  // A shot alone or a pass is typed where the other side's cursor was.
  source.aim = [] { return n.pending ? int(n.pending_cursor) : -1; };
  return source;
}

void begin_game() {
  n.started = true;
  n.turn_owner = CURRENTPLAYER;
  n.before = game_board();
  take_seat(n.remote, remote_source(), n.paced);
}

// A turn ended since the last input point: ours goes out, theirs is held to its hash.
void turn_ended() {
  const engine::Board now = game_board();
  if (n.turn_owner == n.local) {
    engine::Turn t;
    if (!find_turn(n.before, now, t)) return finish("a turn that the rules do not know was made here");
    net::TurnFrame f = net::frame_of(t);
    f.hash = state_hash();
    f.cursor = uint8_t(POINTER.X * 8 + POINTER.Y);
    net::send_turn(f);
  } else if (n.turn_owner == n.remote) {
    if (!n.pending || state_hash() != n.expected_hash) return finish("the two games went out of step");
    n.pending = false;
  }
  if (LINKSTRIP.rfind(BACK_FROM, 0) == 0) LINKSTRIP.clear();  // said long enough
  n.before = now;
  n.turn_owner = CURRENTPLAYER;
  n.king_fell = GAMEOVER;  // a shown move that takes a king sets it before the turn ends
}

}  // namespace

void start_netplay(uint8_t local, bool paced) {
  n = Net{};
  n.on = true;
  n.local = local;
  n.remote = uint8_t(3 - local);
  n.paced = paced;
}

void netplay_hold(bool held) { n.held = held; }

bool netplay_takes_key(uint16_t word) {
  return n.on && n.ended.empty() && n.ready_sent && !n.started && !is_play_menu_or_quit_key(word);
}

uint64_t state_hash() { return net::position_hash(game_board()); }

namespace {

// The link has ended and every turn that came before its end has been typed: the game
// between the machines is over, after its game over or with the reason.
bool link_done() {
  if (net::phase() != net::Phase::ended || n.pending || net::turns_waiting() > 0) return false;
  if (n.over) {
    n.ended = net::end_reason();
    n.leave = true;
    LINKNOTICE.clear();
  } else {
    finish(net::end_reason());
  }
  return true;
}

NetStep step(int64_t& wait_end_us) {
  if (n.leave) {
    leave_seat(n.remote);
    n.leave = false;
  }
  if (!n.ended.empty()) return NetStep::none;  // the game goes on at this keyboard
  net::poll_session(0);
  const net::Phase phase = net::phase();
  if (phase == net::Phase::waiting || n.held) return wait_for_link(wait_end_us);
  // The board: graphics, but not the intro's picture (no player is to move before the
  // first board) nor the editor.
  const bool board = machine::video().graphics && !EDIT && CURRENTPLAYER != 0;
  if (n.started && board && net::peer_gave_up() && !n.give_up_typed && !HALTPROGRAM && !n.king_fell) {
    machine::key_push(ALT_Q);  // the other player gives up here as there
    n.give_up_typed = true;
    n.over = true;
    SETSTARTNAME(n.remote, "");  // the next game here opens as any game does
    return NetStep::none;
  }
  if (link_done()) return NetStep::none;

  if (!n.started) {
    if (!board) {
      // The new-game menu: our name goes out as it is typed, the other's comes in.
      std::string name;
      if (net::take_peer_name(name)) {
        name_of(n.remote) = name;
        SETSTARTNAME(n.remote, name);
      }
      if (!name_of(n.local).empty() && name_of(n.local) != n.sent_name) {
        n.sent_name = name_of(n.local);
        net::send_name(n.local, n.sent_name);
      }
      return NetStep::none;
    }
    // On the board: we chose to play; the game starts when the other side has too.
    if (!n.ready_sent) {
      net::send_ready(n.local, name_of(n.local));
      n.ready_sent = true;
    }
    std::string peer;
    if (!net::peer_ready(peer)) return wait_for_link(wait_end_us);
    net::Start start;
    if (n.local == 1) {
      start.names[0] = name_of(1);
      start.names[1] = peer;
      start.position = position_here();
      net::send_start(start);
    } else {
      if (!net::take_start(start)) return wait_for_link(wait_end_us);
      const net::Position here = position_here();
      if (start.position.to_move != here.to_move ||
          std::memcmp(start.position.cells, here.cells, sizeof here.cells) != 0) {
        finish("the two games start from different positions");
        return NetStep::none;
      }
    }
    const std::string& theirs = start.names[n.remote - 1];
    if (name_of(n.remote) != theirs) {  // the board shows another name: drawn again
      name_of(n.remote) = theirs;
      DOBOARD();
      DRAWPOINTER(POINTER.X, POINTER.Y, POINTERCOLOR);
    }
    begin_game();
    return NetStep::none;
  }

  // What the Modem entry shows: the other player, where, and the round trip; or that the
  // link broke and the game waits for it (standard error says so once).
  const bool cut = phase == net::Phase::cut;
  if (cut != n.cut) {
    n.cut = cut;
    LINKSTRIP = cut ? "THE LINK IS LOST...  WAITING FOR IT..." : "";
    LINKSTRIPDUE = true;
    std::fprintf(stderr, "lumenjoust: %s\n", cut ? "the link to the other machine broke: waiting for it to come back"
                                                  : "the link to the other machine is back");
  }
  std::string from;
  if (net::peer_moved(from)) {  // until the next turn ends
    LINKSTRIP = (BACK_FROM + net::peer_address() + "...").substr(0, STRIP_CHARACTERS);
    LINKSTRIPDUE = true;
    std::fprintf(stderr, "lumenjoust: the other machine is back from another address: %s (it was %s)\n",
                 net::peer_address().c_str(), from.c_str());
  }
  const int rtt = cut ? -2 : net::round_trip_ms();  // made again only when it changes
  if (rtt != n.shown_rtt || LINKNOTICE.empty()) {
    n.shown_rtt = rtt;
    if (cut)
      LINKNOTICE = "THE LINK TO " + name_of(n.remote) + " BROKE...  WAITING FOR IT TO COME BACK...";
    else
      LINKNOTICE = "LINKED TO " + name_of(n.remote) + " AT " + net::peer_address() +
                   (rtt >= 0 ? ", ROUND TRIP " + std::to_string(rtt) + " MS..." : "...");
  }
  if (!board) return NetStep::none;  // a menu or a text screen: the turns wait
  if (CURRENTPLAYER != n.turn_owner) turn_ended();
  if (!n.ended.empty() || link_done()) return NetStep::none;
  if (n.turn_owner == n.local && net::turns_waiting() > 0) {
    finish("the other side sent a turn out of order", "it refused a turn out of order");
    return NetStep::none;
  }
  if (HALTPROGRAM && !GAMEOVER && !n.give_up_sent && !n.give_up_typed) {
    net::send_give_up(n.local);
    n.give_up_sent = true;
  }
  // The game-over screen: the link has done its work.
  if ((n.king_fell || HALTPROGRAM) && !n.over && !n.pending) {
    n.over = true;
    SETSTARTNAME(n.remote, "");  // the next game here opens as any game does
    net::end_session("the game is over");
  }
  return NetStep::none;
}

}  // namespace

NetStep netplay_input_point(int64_t& wait_end_us) {
  if (!n.on) return NetStep::none;
  const NetStep result = step(wait_end_us);
  // An ended game between the machines goes on at this keyboard once the board has told
  // the player (the notice clears LINKENDED): until then nothing else comes in.
  if (!LINKENDED.empty() && machine::video().graphics) {
    wait_end_us = machine::now_us() + 1000;
    return NetStep::waiting;
  }
  return result;
}

}  // namespace seat
