// Plays a scripted game on the unit's core alone, in virtual time, and prints what the unit
// shows: one line for every press, release and timer tick that changed a segment or played a
// sample, with the time from the first scripted press, its cause, the 85 segments ('#' lit, '.'
// clear, a digit position as its glyph or ' ') and the samples. The unit is switched on and put
// in time mode first; the run ends at the first clock tick back in time mode after the game, or
// two minutes after the script's last press.
//
// Usage: unit_runner [--seed N] [SCRIPT]
// SCRIPT holds one press a line, "at_ms button held_ms" (button A, B, T for Time, L, R or S for
// Set; '#' starts a comment); without one, a short Game A is played. The watch reads 15:09 on
// 2026-03-14 when the script starts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "timing/clock.h"
#include "timing/random.h"
#include "timing/timer_queue.h"
#include "unit/segment_text.h"
#include "unit/unit.h"

namespace {

using morvik::Button;
using morvik::Sample;

struct Press {
  int64_t at_ms;
  char button;
  int64_t held_ms;
};

// Game A held for a moment, then a walk right into the first item and on through the gate.
const char* const kShortGame =
    "0 A 100\n"
    "3700 T 50\n"
    "7100 R 20\n7300 R 20\n7500 R 20\n7700 R 20\n7900 R 20\n8100 R 20\n"
    "9000 L 20\n9400 R 20\n";

class DayClock : public timing::LocalClock {
 public:
  explicit DayClock(const timing::TimerQueue& queue) : queue_(queue) {}
  timing::LocalDateTime Now() const override {
    const int64_t ms = (15 * 60 + 9) * int64_t{60000} + queue_.NowMs() % (24 * int64_t{3600000});
    return {2026,
            3,
            14,
            static_cast<int>(ms / 3600000 % 24),
            static_cast<int>(ms / 60000 % 60),
            static_cast<int>(ms / 1000 % 60),
            static_cast<int>(ms % 1000)};
  }

 private:
  const timing::TimerQueue& queue_;
};

bool ReadScript(std::istream& in, std::vector<Press>& script) {
  std::string line;
  while (std::getline(in, line)) {
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream fields(line);
    Press p{};
    if (!(fields >> p.at_ms)) continue;  // an empty line
    if (!(fields >> p.button >> p.held_ms) ||
        std::string("ABTLRS").find(p.button) == std::string::npos) {
      std::cerr << "unit_runner: not a press: " << line << "\n";
      return false;
    }
    script.push_back(p);
  }
  return true;
}

Button ButtonOf(char letter) {
  switch (letter) {
    case 'A':
      return Button::kGameA;
    case 'B':
      return Button::kGameB;
    case 'T':
      return Button::kTime;
    case 'L':
      return Button::kLeft;
    case 'R':
      return Button::kRight;
    default:
      return Button::kSet;
  }
}

class Runner {
 public:
  explicit Runner(uint32_t seed) : random_(seed) {
    unit_.on_sound = [this](Sample s) {
      sounds_ += std::string(" ") + kSampleNames[static_cast<int>(s)];
    };
    for (timing::Timer* t :
         {&unit_.Timer_Clock, &unit_.Timer_Alarm, &unit_.Timer_Date, &unit_.Timer_Game_Start,
          &unit_.Timer_Game, &unit_.Timer_Miss, &unit_.Timer_Game_Over, &unit_.Timer_Point}) {
      std::function<void()> handler = t->on_timer;
      const std::string name = t->Name().substr(6);  // without "Timer_"
      t->on_timer = [this, handler, name] {
        handler();
        Print(name);
      };
    }
  }

  void Play(const std::vector<Press>& script) {
    unit_.SwitchOn();
    unit_.Press(Button::kTime);
    unit_.Release(Button::kTime);
    sounds_.clear();
    t0_ = timers_.NowMs();
    for (const Press& p : script) {
      if (finished_) break;
      timers_.Advance(t0_ + p.at_ms - timers_.NowMs());
      unit_.Press(ButtonOf(p.button));
      Print(std::string(1, p.button) + "+");
      timers_.Advance(p.held_ms);
      unit_.Release(ButtonOf(p.button));
      Print(std::string(1, p.button) + "-");
    }
    // On to the end of the game, a minute's tick at a time so a finished run stops soon.
    for (int i = 0; i < 120 && !finished_; ++i) timers_.Advance(1000);
  }

 private:
  static constexpr const char* kSampleNames[] = {"Start", "Moveup", "Movedown",
                                                 "Point", "Miss",   "Gameover"};

  void Print(const std::string& cause) {
    if (finished_) return;
    const std::string segments = morvik::SegmentText(unit_);
    if (segments == last_ && sounds_.empty()) return;
    last_ = segments;
    std::string head(32, '\0');
    head.resize(static_cast<size_t>(std::snprintf(head.data(), head.size(), "%6lld %-11s",
                                                  static_cast<long long>(timers_.NowMs() - t0_),
                                                  cause.c_str())));
    std::cout << head << " " << segments << " s:" << sounds_ << "\n";
    sounds_.clear();
    if (cause == "Clock" && unit_.Gam_Mode == 1) finished_ = played_game_;
    if (unit_.Gam_Mode >= 6) played_game_ = true;
  }

  timing::TimerQueue timers_;
  DayClock clock_{timers_};
  timing::Random random_;
  morvik::Unit unit_{timers_, clock_, random_};
  std::string sounds_;
  std::string last_;
  int64_t t0_ = 0;
  bool played_game_ = false;
  bool finished_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  uint32_t seed = 1;
  std::string script_path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--help" || arg.starts_with("-")) {
      std::cerr << "Usage: unit_runner [--seed N] [SCRIPT]\n";
      return arg == "--help" ? 0 : 2;
    } else {
      script_path = arg;
    }
  }
  std::vector<Press> script;
  if (script_path.empty()) {
    std::istringstream in(kShortGame);
    ReadScript(in, script);
  } else {
    std::ifstream in(script_path);
    if (!in) {
      std::cerr << "unit_runner: cannot read " << script_path << "\n";
      return 1;
    }
    if (!ReadScript(in, script)) return 1;
  }
  Runner(seed).Play(script);
  return 0;
}
