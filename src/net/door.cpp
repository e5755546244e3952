/*
 * Takes connections from a listener and leads each caller through hello, proof and greeting before
 * handing it on. The owner polls the sockets listed by poll_entries, lets admit take in new
 * callers, and calls serve to move the present ones forward through take. A handshake that fails
 * at the proof is charged to the caller's address group in `holds`, which admit consults to turn
 * that group away for a while. The `now` values must all come from one millisecond clock, since
 * they are subtracted from each other.
 */
#include "net/door.h"

#include <algorithm>

namespace net {
namespace {

constexpr int MAX_ACCEPTS = 64;  // callers taken in one wake-up

// The pointer goes into `holds` itself, so don't keep it across an insertion or removal there.
Door::Hold* hold_of(Door& d, const std::string& group) {
  for (Door::Hold& h : d.holds)
    if (h.group == group) return &h;
  return nullptr;
}

// A handshake from `group` ended without the proof: its next calls wait.
void fail(Door& d, const std::string& group, int64_t now) {
  Door::Hold* h = hold_of(d, group);
  if (!h) {
    if (d.holds.size() >= MAX_HOLDS) {
      // A full table first sheds the groups without a recent failure, then, if still full, the one
      // whose wait ends soonest, so the push below stays within MAX_HOLDS.
      std::erase_if(d.holds, [now](const Door::Hold& o) { return now - o.last > HOLD_FORGET_MS; });
      if (d.holds.size() >= MAX_HOLDS)
        d.holds.erase(std::min_element(d.holds.begin(), d.holds.end(),
                                       [](const Door::Hold& a, const Door::Hold& b) { return a.until < b.until; }));
    }
    d.holds.push_back(Door::Hold{group});
    h = &d.holds.back();
  }
  // An entry outlasts its wait, so a new failure builds on the old count unless the group has been
  // quiet for longer than HOLD_FORGET_MS.
  if (now - h->last > HOLD_FORGET_MS) h->failures = 0;
  ++h->failures;
  // The wait doubles with each failure: the third shifts by 2, four times HOLD_FIRST_MS. The shift
  // stops at 8 and HOLD_MOST_MS caps the result.
  h->until = now + std::min(HOLD_FIRST_MS << std::min(h->failures - 1, 8), HOLD_MOST_MS);
  h->last = now;
}

// Callers still at hello don't count, so several may connect from one group but only one can get
// past that stage at a time.
bool busy(const Door& d, const Caller& c) {
  for (const Caller& o : d.callers)
    if (&o != &c && o.group == c.group && o.stage != Caller::Stage::hello) return true;
  return false;
}

// The caller's last word, written at once if the system takes it, and the connection closed.
void say_and_close(Link& link, const std::vector<uint8_t>& body) {
  send_bytes(link, wire(body));
  std::string why;
  flush(link, why);
  close_link(link);
}

enum class Taken { waiting, drop, arrived };

// Everything the caller sent that can be taken now.
Taken take(Door& d, Caller& c, uint32_t code, const std::function<Frame(const Keys&)>& greeting) {
  const uint8_t* data;
  size_t size;
  std::string why;
  int r;
  // One read may bring several frames, so the loop goes on through the stages until the reader has
  // no whole frame left (0) or reports an error.
  while ((r = c.sealed.link.reader.next(data, size, why)) == 1) {
    switch (c.stage) {
      case Caller::Stage::hello: {
        if (busy(d, c)) return Taken::drop;  // one handshake at a time from an address
        std::vector<uint8_t> reply;
        uint16_t protocol = 0;
        const Heard heard = host_take_hello(c.answer, code, data, size, reply, protocol);
        if (heard == Heard::other_protocol) say_and_close(c.sealed.link, refused(Refusal::protocol));
        if (heard != Heard::ok) return Taken::drop;
        send_bytes(c.sealed.link, wire(reply));
        c.stage = Caller::Stage::proof;
        break;
      }
      case Caller::Stage::proof: {
        std::vector<uint8_t> proof;
        Keys keys;
        if (!host_take_proof(c.answer, data, size, proof, keys)) {
          // The stage is still proof here, so serve counts this drop as a failure against the
          // group.
          say_and_close(c.sealed.link, refused(Refusal::wrong_code));
          return Taken::drop;
        }
        send_bytes(c.sealed.link, wire(proof));
        // The order matters: the proof goes out unsealed, and the greeting can be sealed only once
        // the keys are in place.
        begin_sealing(c.sealed, keys, true);
        send_bytes(c.sealed.link, seal(c.sealed.out, encode(greeting(keys))));
        c.stage = Caller::Stage::greeting;
        break;
      }
      case Caller::Stage::greeting:
        if (!open_greeting(c.sealed.in, data, size, c.greeting)) return Taken::drop;
        return Taken::arrived;  // what came after it is the session's to read
    }
  }
  return r == 0 ? Taken::waiting : Taken::drop;
}

}  // namespace

bool held(const Door& d, const std::string& group, int64_t now) {
  for (const Door::Hold& h : d.holds)
    if (h.group == group) return now < h.until;
  return false;
}

void admit(Door& d, Listener& l, int64_t now) {
  for (int n = 0; n < MAX_ACCEPTS; ++n) {
    Link link;
    if (!accept_one(l, link)) return;
    const std::string group = address_group(link.peer);
    // Held groups are turned away before they can take a slot or push out another caller.
    if (held(d, group, now)) {
      close_link(link);
      continue;
    }
    if (d.callers.size() >= MAX_CALLERS) {
      // The oldest caller that has sent nothing makes room; with none, the new one goes.
      auto silent = d.callers.end();
      // Looks for the smallest `since` among callers at hello with an empty buffer; one from whom
      // even part of a frame has been read keeps its place.
      for (auto i = d.callers.begin(); i != d.callers.end(); ++i)
        if (i->stage == Caller::Stage::hello && i->sealed.link.reader.buffered() == 0 &&
            (silent == d.callers.end() || i->since < silent->since))
          silent = i;
      if (silent == d.callers.end()) {
        close_link(link);
        continue;
      }
      close_link(silent->sealed.link);
      d.callers.erase(silent);
    }
    Caller c;
    c.sealed.link = std::move(link);
    c.since = now;
    c.group = group;
    d.callers.push_back(std::move(c));
  }
}

void serve(Door& d, uint32_t code, const std::vector<pollfd>& fds, int64_t now,
           const std::function<Frame(const Keys&)>& greeting, const std::function<void(Caller&)>& arrived) {
  // Arrivals are handed over only after the loop, so the callback can't disturb `d.callers` while
  // it is being walked.
  std::vector<Caller> arrivals;
  for (size_t i = 0; i < d.callers.size();) {
    Caller& c = d.callers[i];
    Taken taken = Taken::waiting;
    Link& link = c.sealed.link;
    // The limit runs from acceptance and covers the whole handshake, so sending slowly doesn't
    // extend it. Running out at the proof stage also counts as a failure.
    if (now - c.since > CALLER_MS) {
      taken = Taken::drop;
    } else if (has_news(fds, link.fd) || queued(link) > 0) {
      std::string why;
      const Pumped p = pump(link, now, why);
      // Frames are taken before the pump's result is judged, so a greeting that came just ahead of
      // a disconnect still makes the caller an arrival.
      taken = take(d, c, code, greeting);
      if (taken == Taken::waiting && p != Pumped::ok) taken = Taken::drop;
      if (taken == Taken::waiting && flush(link, why) != Pumped::ok) taken = Taken::drop;
    }
    if (taken == Taken::waiting) {
      ++i;
      continue;
    }
    if (taken == Taken::arrived) {
      // The link moves along with the caller and stays open; `c` is then fit only for erasing.
      arrivals.push_back(std::move(c));
    } else {
      // A share was answered and no proof came: that was the address's guess.
      if (c.stage == Caller::Stage::proof) fail(d, c.group, now);
      close_link(link);
    }
    // The next caller slides into slot `i`, which is why `i` advances only for those left waiting.
    d.callers.erase(d.callers.begin() + long(i));
  }
  for (Caller& c : arrivals) arrived(c);
}

void poll_entries(const Door& d, std::vector<pollfd>& fds) {
  for (const Caller& c : d.callers) fds.push_back(poll_entry(c.sealed.link));
}

void close_door(Door& d) {
  for (Caller& c : d.callers) close_link(c.sealed.link);
  d.callers.clear();
}

}  // namespace net
