// The main window as the unit's presenter: each segment the unit lights or clears is its Image
// control shown or hidden, each glyph written is a copy of that glyph source's picture on the
// digit position, each sample is played through the sound, each beaten high score is stored at
// once. Keys, clicks and pads all work the unit's buttons through UnitButton.

#include "shell/tform1.h"

namespace morvik {

void TForm1::AttachUnitPresenter() {
  unit.on_segment_changed = [this](int n) { Vid_Present_Segment(n); };
  unit.on_glyph_written = [this](int position, int glyph) { Vid_Present_Glyph(position, glyph); };
  unit.on_sound = [this](Sample sample) { Snd_Present(sample); };
  unit.on_high_score = [this](int game, int score) { Gam_Keep_HiScore(game, score); };
}

void TForm1::UnitButton(Button button, bool down) {
  if (down)
    unit.Press(button);
  else
    unit.Release(button);
}

void TForm1::Vid_Present_Segment(int n) { Segment(n).SetVisible(unit.Lit(n)); }

void TForm1::Vid_Present_Glyph(int position, int glyph) {
  forms::Image& digit = Segment(Unit::Vid_Digit_Pos[static_cast<size_t>(position)]);
  // The position takes a copy of the glyph source's picture as it is now: a glyph written
  // earlier keeps the picture it was given when the skin is loaded again.
  if (glyph == kBlank)
    digit.ClearPicture();
  else
    digit.SetPicture(Segment(segment::kNumber0 + glyph).GetPicture());
}

void TForm1::Snd_Present(Sample sample) {
  switch (sample) {
    case Sample::kStart:
      snd.Snd_Play(snd.Snd_Start);
      break;
    case Sample::kMoveUp:
      snd.Snd_Play(snd.Snd_Move[1]);
      break;
    case Sample::kMoveDown:
      snd.Snd_Play(snd.Snd_Move[2]);
      break;
    case Sample::kPoint:
      snd.Snd_Play(snd.Snd_Point);
      break;
    case Sample::kMiss:
      snd.Snd_Play(snd.Snd_Miss);
      break;
    case Sample::kGameover:
      snd.Snd_Play(snd.Snd_Gameover);
      break;
  }
}

void TForm1::Gam_Keep_HiScore(int game, int score) {
  if (Settings) Settings->WriteInteger(game == 1 ? "HiScore1" : "HiScore2", score);
}

}  // namespace morvik
