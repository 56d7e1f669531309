#pragma once
// The sound library's eight calls that the program makes, with the library's names and argument
// order, implemented on SDL's audio device (loaded when first needed) and a mixer of our own.
// Output 2 is the system's default audio device, output 1 the ALSA device. A readable PCM WAV
// file loads even when no device could be opened or SDL is not installed (it then plays
// silently); only a missing or undecodable file gives a null sample. Channel 0 plays one sample at
// a time: a new one cuts off the one still sounding. Called from one thread, like the program; the
// device mixes on a thread of its own, which sleeps while nothing sounds (no silent buffer after
// silent buffer) and is woken by the next play, in time for that play's first frame to go out in
// the very next buffer. Tests can install a log of the calls received; the program installs none.

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

struct FSOUND_SAMPLE;

constexpr int FSOUND_FREE = -1;           // Sample_Load: pick a free slot
constexpr unsigned FSOUND_2D = 0x2000;    // a plain sample without 3-D positioning
constexpr int FSOUND_ALL = -3;            // StopSound: every channel
constexpr int FSOUND_OUTPUT_ALSA = 1;     // the ALSA device
constexpr int FSOUND_OUTPUT_DEFAULT = 2;  // the system's default output

// Before Init it picks the output Init opens; after Init it reopens the device on it. An output
// that cannot be opened falls back to the default one, then to silence.
bool FSOUND_SetOutput(int output);
// Opens the device: 16-bit stereo at mixrate Hz, buffers of 256 frames (11.6 ms at 22050 Hz).
// False when it runs silent.
bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned flags);
// Reads the whole WAV file (audio/wav_file.h); index, mode, offset and length are recorded
// only.
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, unsigned mode, int offset,
                                  int length);
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample);
bool FSOUND_StopSound(int channel);
// Holds a channel, or every channel (FSOUND_ALL), where it is, or lets it go on from there.
bool FSOUND_SetPaused(int channel, bool paused);
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);
void FSOUND_Close();

// While a log is installed, every call is appended to it as text, e.g.
// "FSOUND_Init(22050,64,0)", "FSOUND_Sample_Load(-1,Sound/Miss.wav,8192,0,0) -> Sound/Miss.wav"
// (or "-> null"), "FSOUND_PlaySound(0,Sound/Miss.wav)", "FSOUND_Sample_Free(null)". A sample is
// named by the file name it was loaded from. Null removes the log; without one nothing is
// recorded.
void FSOUND_SetCallLog(std::vector<std::string>* log);

// For tests: the file name of the SDL library the layer loads in place of SDL's own (empty: SDL's
// own again); a name that loads nothing stands for a machine without SDL. An open device is
// closed first.
void FSOUND_SetSdlLibrary(const std::string& file_name);

// For measurements: `tap` sees every buffer handed to the device, on the device's thread, as
// interleaved 16-bit stereo frames. Null removes it.
void FSOUND_SetMixTap(void (*tap)(void* data, const int16_t* frames, int frame_count), void* data);

// The device the layer plays on; an empty driver while it is silent (not started, or no output
// could be opened). `asleep`: nothing sounds and the device's thread waits for the next play.
// `mixed_frames`: the frames handed to the device since the layer hooked into it (just after
// opening it; the few buffers before that are not counted).
struct OutputDevice {
  std::string driver;
  int rate_hz = 0;
  int bits = 0;
  int channels = 0;
  bool asleep = false;
  long mixed_frames = 0;
};
OutputDevice FSOUND_Device();

}  // namespace audio
