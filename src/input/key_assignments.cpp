// Main window creation's key steps: the key names of the hints, the five assignments read from
// the store (and written straight back, so a first run leaves them stored), their key codes, and
// the hints of the six button pictures.

#include <string>
#include <utility>
#include <vector>

#include "keys/key_table.h"
#include "shell/tform1.h"

namespace morvik {

namespace {

constexpr int kDefaultKeyIndex[] = {0, 2, 3, 4, 39, 40};  // keys 1, 2, 3, left and right arrow

std::string KeyValueName(int n) { return "Key" + std::to_string(n); }

}  // namespace

void TForm1::LoadKeyAssignments() {
  for (int index = 1; index <= 10; ++index) {
    Inp_Key_Names[index] = std::string{'\'', static_cast<char>('0' + index - 1), '\''};
  }
  for (int index = 11; index <= 36; ++index) {
    Inp_Key_Names[index] = std::string{'\'', static_cast<char>('A' + index - 11), '\''};
  }
  Inp_Key_Names[37] = "'up arrow' key";
  Inp_Key_Names[38] = "'down arrow' key";
  Inp_Key_Names[39] = "'left arrow' key";
  Inp_Key_Names[40] = "'right arrow' key";
  Inp_Key_Names[41] = "'alt' key";
  Inp_Key_Names[42] = "'ctrl' key";
  Inp_Key_Names[43] = "'shift' key";
  Inp_Key_Names[44] = "'spacebar'";

  for (int n = 1; n <= 5; ++n) {
    Inp_Keys[n].Index = Settings->ReadInteger(KeyValueName(n), kDefaultKeyIndex[n]);
  }
  // The five values go back to the store in one write: each write waits for the disk twice (its
  // lock and its file), which start-up would otherwise pay five times. A program ended during it
  // leaves all five stored or none, and the next start reads either the same.
  std::vector<std::pair<std::string, int>> stored;
  for (int n = 1; n <= 5; ++n) {
    stored.emplace_back(KeyValueName(n), Inp_Keys[n].Index);
    AssignWord(n, Inp_Keys);
  }
  Settings->WriteIntegers(stored);
  Inp_Set_Hints();
}

void TForm1::Inp_Set_Hints() {
  // A button whose stored index names no table key has no key at all: its hint speaks of the
  // click alone rather than of a key that does not exist.
  auto how = [this](int n) {
    const int index = Inp_Keys[n].Index;
    if (index < 1 || index > kKeyCount) return std::string("click");
    return "click or press " + Inp_Key_Names[index];
  };
  btn_game_a_top.hint = how(1) + " " + "to start game A (hold to view highscore)";
  btn_game_b_top.hint = how(2) + " " + "to start game B (hold to view highscore)";
  btn_time_top.hint = how(3) + " " + "to switch mode";
  btn_set_top.hint = "button disabled";
  btn_left_top.hint = how(4);
  btn_right_top.hint = how(5);
}

}  // namespace morvik
