#include "pc/host/sdl/key_input.h"

#include "pc/host/host.h"
#include "pc/host/sdl/usb_keys.h"
#include "pc/machine/bios/bios_keys.h"
#include "pc/machine/bios/keyboard.h"

namespace host::sdl {
namespace {

machine::KeyMods key_mods(Uint16 mod) {
  machine::KeyMods mods;
  mods.shift = mod & KMOD_SHIFT;
  mods.ctrl = mod & KMOD_CTRL;
  mods.alt = mod & KMOD_ALT;  // AltGr too: keys are taken by their US positions
  mods.num_lock = mod & KMOD_NUM;
  mods.caps_lock = mod & KMOD_CAPS;
  return mods;
}

bool is_enter(SDL_Scancode code) {
  return code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

HostKey on_key_down(const SDL_KeyboardEvent& event) {
  const machine::KeyMods mods = key_mods(event.keysym.mod);
  if (mods.alt && is_enter(event.keysym.scancode))
    return event.repeat ? HostKey::none : HostKey::toggle_fullscreen;
  if (mods.ctrl && !mods.alt && event.keysym.scancode == SDL_SCANCODE_F4)
    return event.repeat ? HostKey::none : HostKey::next_disk;

  // SDL's scan codes are USB usages. A held key repeats at the host's typematic rate.
  const auto key = pc_key_for_usage(int(event.keysym.scancode));
  if (!key) return HostKey::none;
  if (const auto word = machine::bios_word(key->scan, mods, key->extended)) {
    if (!outside_takes_key(*word)) machine::key_push(*word);  // a recording hands it over later
  }
  return HostKey::none;
}

}  // namespace host::sdl
