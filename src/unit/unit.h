#pragma once
// The unit as a machine of its own: the modes, the game, the misses, the watch readings, the
// buttons' held flags, the state of the 85 segments and the high scores' values, with no window
// and no toolkit. A front end gives it a timer queue, a local clock and a random source, works it
// by Press and Release of its six buttons, and shows what it reports: the segments lit (and
// which changed since it last asked), the samples to play, and the high scores to keep.
// Single-threaded: every operation, and every tick of its timers, runs to completion on the
// thread that drives the queue.
//
// Segments are numbered as the skin numbers its pictures, Image1 to Image85 (see Segment below);
// the four digit positions are lit or not like every segment, and besides hold a glyph, 0-9 or
// blank. The unit's state and procedures keep the unit's own names (Gam_Mode, Vid_Show_Hero,
// Timer_GameTimer, ...) and are public, as plain variables of the unit.

#include <array>
#include <bitset>
#include <functional>

#include "timing/clock.h"
#include "timing/random.h"
#include "timing/timer_queue.h"

namespace morvik {

// The unit's six buttons; Set does nothing.
enum class Button { kGameA, kGameB, kTime, kLeft, kRight, kSet };

// The six samples, by the event each marks.
enum class Sample { kStart, kMoveUp, kMoveDown, kPoint, kMiss, kGameover };

// The segments by their skin number (ImageN); ranges by their first member.
namespace segment {
inline constexpr int kCount = 85;
inline constexpr int kBackground = 1;
inline constexpr int kScreenTop = 2;
inline constexpr int kGameADown = 3;
inline constexpr int kGameATop = 4;
inline constexpr int kGameBDown = 5;
inline constexpr int kGameBTop = 6;
inline constexpr int kTimeDown = 7;
inline constexpr int kTimeTop = 8;
inline constexpr int kSetTop = 9;
inline constexpr int kLeftDown = 10;
inline constexpr int kLeftTop = 11;
inline constexpr int kRightDown = 12;
inline constexpr int kRightTop = 13;
inline constexpr int kPanelGameA = 14;
inline constexpr int kPanelGameB = 15;
inline constexpr int kPanelMiss01 = 16;  // to 25: miss marks 1-10
inline constexpr int kDigitPos1 = 26;    // to 29: digit positions 1-4
inline constexpr int kTimeColon = 30;
inline constexpr int kTimeAm = 31;
inline constexpr int kTimePm = 32;
inline constexpr int kTime1 = 33;
inline constexpr int kTime2 = 34;
inline constexpr int kBell = 35;
inline constexpr int kAlarm = 36;
inline constexpr int kChrono = 37;
inline constexpr int kDate = 38;
inline constexpr int kNumber0 = 39;  // to 48: the glyph sources 0-9, never lit
inline constexpr int kHero01 = 49;   // to 57: hero places 1-9
inline constexpr int kHero11 = 58;
inline constexpr int kMiss1 = 59;  // to 63: the five miss pictures
inline constexpr int kGateUp = 64;
inline constexpr int kGateDown = 65;
inline constexpr int kItem1_01 = 66;  // to 75: the upper row, cells 1-10
inline constexpr int kItem2_01 = 76;  // to 85: the lower row, cells 1-10

// The digit position (1-4) a segment is, or 0.
constexpr int DigitPosition(int n) { return n >= kDigitPos1 && n < kDigitPos1 + 4 ? n - 25 : 0; }
}  // namespace segment

// A digit position that shows no glyph.
inline constexpr int kBlank = -1;

class Unit {
 public:
  // The queue, the clock and the random source must outlive the unit. The unit's timers are made
  // on the queue here, in their fixed order.
  Unit(timing::TimerQueue& timers, const timing::LocalClock& clock, timing::Random& random);
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  // --- in
  // The one way in for every input: a key, a click on the button's picture, a pad.
  void Press(Button button);
  void Release(Button button);
  // Switches the unit on: mode 0, every segment lit.
  void SwitchOn();

  // --- out
  bool Lit(int segment) const { return lit_[static_cast<size_t>(segment)]; }
  // The glyph of a digit position (1-4): 0-9, or kBlank.
  int Glyph(int position) const { return glyph_[static_cast<size_t>(position)]; }
  // The segments whose look changed (lit, or a glyph written) since the last call; bit n is
  // segment n.
  std::bitset<segment::kCount + 1> TakeChanged();
  // Told at once, when set: a segment lit or cleared; a digit position (1-4) given a glyph
  // (0-9 or kBlank), told at every write, also of the glyph it holds; a sample to play; a high
  // score beaten (1 Game A, 2 Game B), which the front end keeps.
  std::function<void(int segment)> on_segment_changed;
  std::function<void(int position, int glyph)> on_glyph_written;
  std::function<void(Sample sample)> on_sound;
  std::function<void(int game, int score)> on_high_score;

  // --- the timers, in the order they were made (timers due together tick in this order)
  timing::Timer Timer_Clock;
  timing::Timer Timer_Alarm;
  timing::Timer Timer_Date;
  timing::Timer Timer_Game_Start;
  timing::Timer Timer_Game;
  timing::Timer Timer_Miss;
  timing::Timer Timer_Game_Over;
  timing::Timer Timer_Point;

  // --- segment tables, by segment number (index as the unit counts; 0 where there is none)
  static constexpr std::array<int, 5> Vid_Digit_Pos = {0, 26, 27, 28, 29};
  static constexpr std::array<int, 11> Vid_Panel_Miss = {0, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  static constexpr std::array<int, 12> Vid_Hero = {0, 49, 50, 51, 52, 53, 54, 55, 56, 57, 0, 58};
  static constexpr std::array<int, 6> Vid_Miss = {0, 59, 60, 61, 62, 63};
  static constexpr std::array<int, 3> Vid_Gate = {0, 64, 65};
  static constexpr std::array<std::array<int, 11>, 3> Vid_Item = {{
      {},
      {0, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75},
      {0, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85},
  }};

  // --- display operations
  void Vid_Show_All(bool on);
  void Vid_Show_All_Gate(bool on);
  void Vid_Show_All_Hero(bool on);
  void Vid_Show_All_Item(bool on);
  void Vid_Show_All_Miss(bool on);
  void Vid_Show_Panel_Miss(int count);
  void Vid_Show_Panel_Score(int value, bool on);
  void Vid_Show_Gate(int gate);
  void Vid_Show_Hero(int position, bool on);
  // A digit position (1-4) takes the glyph of `digit` (0-9), or is blanked.
  void ShowDigit(int position, int digit);
  void BlankDigit(int position);
  // Lights or clears one segment.
  void Show(int segment, bool on);

  // --- modes and unit buttons
  int Gam_Mode = 0;
  bool inp_Held_A = false;
  bool inp_Held_B = false;
  bool inp_Held_Move = false;  // shared by Time, Left and Right
  void Gam_Set_Mode();
  void Gam_Stop_All_Timers();
  void inp_game_a_down();
  void inp_game_a_up();
  void inp_game_b_down();
  void inp_game_b_up();
  void inp_time_down();
  void inp_time_up();
  void Timer_Game_StartTimer();

  // --- game play
  std::array<std::array<int, 11>, 3> Gam_Item{};  // row 1-2, cell 1-10: 1 item, 0 empty
  int Gam_Hero_Pos = 0;
  int Gam_Gate = 2;
  int Gam_Phase = 1;
  int Gam_Gate_Count = 4;
  int Gam_Wait_Count = 0;
  int Gam_Item_Limit = 1;
  int Gam_Score = 0;
  int Gam_Miss_Type = 0;
  bool Gam_Play = false;
  void inp_left_down();
  void inp_left_up();
  void inp_right_down();
  void inp_right_up();
  void Timer_GameTimer();
  void Timer_PointTimer();
  void Gam_Check_Miss();
  void Gam_Set_Level();

  // --- misses, game over, high scores
  int Gam_Misses = 0;
  int Gam_Miss_Step = 0;
  int Gam_HiScore1 = 0;
  int Gam_HiScore2 = 0;
  void Timer_MissTimer();
  void Timer_Game_OverTimer();

  // --- watch
  void Timer_ClockTimer();
  void Timer_AlarmTimer();
  void Timer_DateTimer();

  // --- sound
  void Snd_Play(Sample sample);

 private:
  void EnterWatchMode();        // the entry steps of modes 1-5
  void ShowItems();             // each item segment shown exactly when its cell holds an item
  void MoveHero(int position);  // hides the hero where he is and shows him at `position`
  // Moves the hero, and starts a miss when the place he moved into is hit.
  void MoveHeroInto(int position);
  void StartMissSequence();  // after a collision
  void UpdateHighScore();    // at the end of a game
  // A button's down and up with its held flag: the pressed picture follows the button; the
  // down is the button's only while the flag was clear. True when the press counts.
  bool HoldDown(bool& held, int pressed_segment);
  void HoldUp(bool& held, int pressed_segment);
  // Every digit write: the glyph kept and told, also when it is the one the position holds.
  void WriteGlyph(int position, int glyph);

  const timing::LocalClock& clock_;
  timing::Random& random_;
  std::array<bool, segment::kCount + 1> lit_{};
  std::array<int, 5> glyph_{kBlank, kBlank, kBlank, kBlank, kBlank};
  std::bitset<segment::kCount + 1> changed_;
};

}  // namespace morvik
