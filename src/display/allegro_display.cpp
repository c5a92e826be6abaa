#include "display/allegro_display.h"

#include <allegro.h>
#include <sys/prctl.h>
#include <xalleg.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "display/key_codes.h"
#include "display/palette.h"
#include "display/run_flag.h"

namespace glimmor {

// Our scancodes must be Allegro's.
static_assert(key::A == KEY_A && key::Z == KEY_Z && key::Num0 == KEY_0 && key::Num9 == KEY_9);
static_assert(key::Pad0 == KEY_0_PAD && key::Pad9 == KEY_9_PAD && key::F1 == KEY_F1 && key::F12 == KEY_F12);
static_assert(key::Esc == KEY_ESC && key::Tilde == KEY_TILDE && key::Minus == KEY_MINUS &&
              key::Equals == KEY_EQUALS && key::Backspace == KEY_BACKSPACE && key::Tab == KEY_TAB);
static_assert(key::OpenBrace == KEY_OPENBRACE && key::CloseBrace == KEY_CLOSEBRACE &&
              key::Enter == KEY_ENTER && key::Colon == KEY_COLON && key::Quote == KEY_QUOTE &&
              key::Backslash == KEY_BACKSLASH && key::Backslash2 == KEY_BACKSLASH2 &&
              key::Comma == KEY_COMMA && key::Stop == KEY_STOP && key::Slash == KEY_SLASH &&
              key::Space == KEY_SPACE);
static_assert(key::Insert == KEY_INSERT && key::Del == KEY_DEL && key::Home == KEY_HOME &&
              key::End == KEY_END && key::PgUp == KEY_PGUP && key::PgDn == KEY_PGDN &&
              key::Left == KEY_LEFT && key::Right == KEY_RIGHT && key::Up == KEY_UP && key::Down == KEY_DOWN);
static_assert(key::SlashPad == KEY_SLASH_PAD && key::Asterisk == KEY_ASTERISK &&
              key::MinusPad == KEY_MINUS_PAD && key::PlusPad == KEY_PLUS_PAD && key::DelPad == KEY_DEL_PAD &&
              key::EnterPad == KEY_ENTER_PAD && key::PrtScr == KEY_PRTSCR && key::Pause == KEY_PAUSE &&
              key::Semicolon == KEY_SEMICOLON);
static_assert(key::LShift == KEY_LSHIFT && key::RShift == KEY_RSHIFT && key::LControl == KEY_LCONTROL &&
              key::RControl == KEY_RCONTROL && key::Alt == KEY_ALT && key::AltGr == KEY_ALTGR &&
              key::LWin == KEY_LWIN && key::RWin == KEY_RWIN && key::Menu == KEY_MENU &&
              key::ScrLock == KEY_SCRLOCK && key::NumLock == KEY_NUMLOCK && key::CapsLock == KEY_CAPSLOCK &&
              key::Max == KEY_MAX);

namespace {

int allegroErrorNumber = 0;

// Allegro's background thread, started by install_allegro, serves the X events and the
// sound driver every 10 ms but sleeps 1 ms at a time in between: some 770 wake-ups a
// second, 4 % of a core while the program stands idle. Started with this timer slack,
// its sleeps may end up to 20 ms apart (one frame), and the kernel lets them end together
// with other timers. The ALSA driver writes one period (1024 frames, 23 ms) a round, so
// the rounds must stay within that for the sound to keep up. While no sound stream plays
// the thread is parked altogether (see parkBackgroundThread).
constexpr unsigned long kBackgroundTimerSlackNs = 19'000'000;

// Allegro's timer thread, started by install_timer, wakes at least every 27 ms to run the
// timer callbacks. The program installs none; the X keyboard repeats keys itself, the X
// mouse needs no polling, and the sound driver's ramps and sweeps, for which install_sound
// may add one, are never used. Started with this slack, the thread wakes about twice a
// second instead of 36 times, or together with other timers. A timer callback installed
// later would run up to this late (its count of calls stays right).
constexpr unsigned long kTimerThreadSlackNs = 500'000'000;

// Runs start, which starts a library thread, with the given timer slack; a new thread
// takes the slack of the thread that starts it. The calling thread gets its own back at
// once, so the frame pacing stays exact.
template <typename Start>
auto startWithTimerSlack(unsigned long slackNs, Start start) {
    const int ownSlack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    prctl(PR_SET_TIMERSLACK, slackNs, 0, 0, 0);
    const auto result = start();
    if (ownSlack > 0) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(ownSlack), 0, 0, 0);
    return result;
}

// Allegro's own X input handler waits for a round trip to the server (XSync) on every
// round. Sending what is queued and reading what has arrived tells whether there are
// events without waiting; only then does Allegro's handler run and take them.
void handleXInput() {
    if (_xwin.display && XEventsQueued(_xwin.display, QueuedAfterFlush) > 0) _xwin_private_handle_input();
}

// Under X the background thread's rounds serve only the X events and the sound driver,
// and even at one wake-up a frame they cost as much as the main loop itself (half a per
// cent of a core). So while no sound stream plays the thread is parked: with the
// library's "interrupts" disabled it waits on a condition variable before its next round
// and does not wake at all, and the main loop takes the X events itself once a frame
// (AllegroDisplay::pollKeyboard). The sound driver's buffer then runs dry; it recovers
// from that on its own once the thread runs again for a stream. The library's exit joins
// the thread, so it must run again before allegro_exit: the display's destructor, an exit
// handler run before the library's own, and a signal handler before the library's see to
// it. Read by that signal handler, which runs on the main thread between any two steps.
volatile std::sig_atomic_t backgroundParked = 0;
// Set while the main thread holds the lock that parking and unparking take: a signal
// then leaves the thread parked rather than wait for that lock for ever.
volatile std::sig_atomic_t parkChanging = 0;

void parkBackgroundThread() {
    if (backgroundParked || !system_driver || system_driver->id != SYSTEM_XWINDOWS || !_unix_bg_man ||
        !_unix_bg_man->multi_threaded)
        return;
    parkChanging = 1;
    _unix_bg_man->disable_interrupts();
    backgroundParked = 1;
    parkChanging = 0;
}

void unparkBackgroundThread() {
    if (!backgroundParked) return;
    parkChanging = 1;
    backgroundParked = 0;
    _unix_bg_man->enable_interrupts();
    parkChanging = 0;
}

// The signals the library traps to shut itself down before the program ends. With its
// thread parked it would only re-raise the signal from inside its handler, where it stays
// blocked, and abort: a kill would end the program as a crash. So the thread runs again
// first, and a kill ends the program as it always did.
constexpr std::array kLibrarySignals{SIGABRT, SIGFPE, SIGILL, SIGSEGV, SIGTERM, SIGINT, SIGQUIT};
std::array<void (*)(int), NSIG> libraryHandlers{};

void onLibrarySignal(int number) {
    if (!parkChanging) unparkBackgroundThread();
    void (*handler)(int) = number > 0 && number < NSIG ? libraryHandlers[number] : SIG_DFL;
    if (handler == SIG_DFL || handler == SIG_IGN || handler == SIG_ERR) {
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    handler(number);
}

// The library's exit puts back the handlers it found, so these go with it.
void trapLibrarySignals() {
    for (const int number : kLibrarySignals) {
        void (*previous)(int) = std::signal(number, onLibrarySignal);
        libraryHandlers[static_cast<std::size_t>(number)] = previous == onLibrarySignal ? SIG_DFL : previous;
    }
}

void onCloseButton() {
    runFlag = 0;
}

}  // namespace

AllegroDisplay::AllegroDisplay(std::string_view title) : CellDisplay(title) {}

AllegroDisplay::~AllegroDisplay() {
    stopSound();
    unparkBackgroundThread();
    if (backBuffer_) destroy_bitmap(backBuffer_);
    if (started_) allegro_exit();
}

bool AllegroDisplay::startPlatform() {
    const bool installed = startWithTimerSlack(kBackgroundTimerSlackNs, [] {
        return install_allegro(SYSTEM_AUTODETECT, &allegroErrorNumber, atexit) == 0;
    });
    if (!installed) {
        allegro_message("Cannot initalize Allegro Device.\n");
        return false;
    }
    started_ = true;
    // Registered after the library's own exit handler, so it runs before that one; the
    // signal handlers go in front of the library's.
    static const bool unparkedAtExit = std::atexit(unparkBackgroundThread) == 0;
    (void)unparkedAtExit;
    trapLibrarySignals();
    xWindows_ = system_driver && system_driver->id == SYSTEM_XWINDOWS;
    if (xWindows_) _xwin_input_handler = handleXInput;
    set_config_file("Glimmor.cfg");
    startWithTimerSlack(kTimerThreadSlackNs, [] { return install_timer(); });
    install_keyboard();
    install_mouse();
    install_joystick(JOY_TYPE_AUTODETECT);
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0)
        allegro_message("Error initialising sound driver\n%s\n", allegro_error);
    if (!digi_driver || digi_driver->id == DIGI_NONE)
        allegro_message("Unable to find a sound driver\n%s\n", allegro_error);
    else
        soundDevice_ = true;
    set_close_button_callback(onCloseButton);
    return true;
}

void AllegroDisplay::pollKeyboard() {
    if (xWindows_) _xwin_handle_input();
    if (keyboard_needs_poll()) poll_keyboard();
    if (mouse_needs_poll()) poll_mouse();
}

bool AllegroDisplay::readKey(int& character, int& scancode) {
    if (!keypressed()) return false;
    character = ureadkey(&scancode);
    return true;
}

bool AllegroDisplay::keyHeld(int scancode) {
    return scancode > 0 && scancode < KEY_MAX && ::key[scancode] != 0;
}

int AllegroDisplay::pointerX() {
    return mouse_x;
}
int AllegroDisplay::pointerY() {
    return mouse_y;
}
int AllegroDisplay::pointerZ() {
    return mouse_z;
}
int AllegroDisplay::pointerButtons() {
    return mouse_b;
}

void AllegroDisplay::parkWhileQuiet() {
    if (windowUp_ && !stream_)
        parkBackgroundThread();
    else
        unparkBackgroundThread();
}

bool AllegroDisplay::applyGraphicsMode(bool fullScreen, int width, int height) {
    // The mode changes with the background thread running, as it always did before.
    windowUp_ = false;
    parkWhileQuiet();
    // The keyboard driver has to be installed again after a mode change.
    remove_keyboard();
    set_color_depth(8);
    const int card = fullScreen ? GFX_AUTODETECT : GFX_AUTODETECT_WINDOWED;
    bool ok = set_gfx_mode(card, width, height, 0, 0) == 0;
    if (!ok) allegro_message("Unable to set graphic mode\n%s\n", allegro_error);
    if (ok && screen) {
        clear_to_color(screen, 0);
        for (int i = 0; i < 16; ++i) {
            RGB entry{sixBit(kPalette[i].r), sixBit(kPalette[i].g), sixBit(kPalette[i].b), 0};
            PALETTE one;
            one[i] = entry;
            set_palette_range(one, i, i, 0);
        }
    }
    if (backBuffer_) destroy_bitmap(backBuffer_);
    backBuffer_ = ok && screen ? create_bitmap_ex(8, SCREEN_W, SCREEN_H) : nullptr;
    set_window_title(title().c_str());
    set_display_switch_mode(fullScreen ? SWITCH_PAUSE : SWITCH_BACKGROUND);
    install_keyboard();
    windowUp_ = ok && backBuffer_ != nullptr;
    parkWhileQuiet();
    return windowUp_;
}

bool AllegroDisplay::startSound() {
    stopSound();
    if (!soundDevice_) return false;
    // The sound driver is fed by the background thread.
    unparkBackgroundThread();
    stream_ = play_audio_stream(kSoundBlock, 16, FALSE, kSoundRate, 255, 128);
    soundBlock_.assign(kSoundBlock, 0);
    parkWhileQuiet();
    return stream_ != nullptr;
}

void AllegroDisplay::feedSound(const SoundFill& fill) {
    if (!stream_) return;
    auto* out = static_cast<std::uint16_t*>(get_audio_stream_buffer(stream_));
    if (!out) return;
    std::fill(soundBlock_.begin(), soundBlock_.end(), 0);
    fill(soundBlock_);
    // The library's samples are unsigned.
    for (std::size_t i = 0; i < soundBlock_.size(); ++i)
        out[i] = static_cast<std::uint16_t>(static_cast<std::uint16_t>(soundBlock_[i]) ^ 0x8000u);
    free_audio_stream_buffer(stream_);
}

void AllegroDisplay::stopSound() {
    if (stream_) stop_audio_stream(stream_);
    stream_ = nullptr;
    parkWhileQuiet();
}

int AllegroDisplay::screenHeight() {
    return screen ? SCREEN_H : 0;
}

void AllegroDisplay::present() {
    if (!screen || !backBuffer_) return;
    clear_to_color(backBuffer_, 0);
    const IndexedBitmap& cells = cellBitmap();
    const int top = textTop();
    for (int y = 0; y < cells.height; ++y) {
        const int sy = top + y;
        if (sy < 0 || sy >= backBuffer_->h) continue;
        const int width = cells.width < backBuffer_->w ? cells.width : backBuffer_->w;
        std::memcpy(backBuffer_->line[sy], cells.pixels.data() + static_cast<std::size_t>(y * cells.width),
                    static_cast<std::size_t>(width));
    }
    if (mouse_sprite) draw_sprite(backBuffer_, mouse_sprite, mouse_x, mouse_y);
    acquire_screen();
    blit(backBuffer_, screen, 0, 0, 0, 0, backBuffer_->w, backBuffer_->h);
    release_screen();
    // Sends the frame to the server now rather than at the next frame's look at the events.
    if (xWindows_) _xwin_handle_input();
}

}  // namespace glimmor
