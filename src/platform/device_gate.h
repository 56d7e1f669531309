#pragma once
// Lets the sound device's thread sleep while nothing sounds. SDL runs the mixer on a thread of
// its own that hands the device one buffer per buffer period for as long as the device is
// open, silent or not; a simulator that plays a beep every half second would wake up 86 times
// a second for nothing. The gate hooks the start of every mix: once a couple of silent buffers
// have gone out (so the device plays out silence, not a cut), the thread waits there until a
// play comes. That play is started by the woken thread itself, in the buffer it is about to
// mix, so a sound after a pause starts no later than one on a running device.
// Every other mixer call that takes the mixer's lock goes through Call, which keeps the thread
// awake (a thread waiting inside the mix holds that lock). One caller thread, as the layer.

#include <SDL_mixer.h>

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

class DeviceGate {
 public:
  // Hooks into the mixer just opened / unhooks before it is closed; the thread then runs free.
  void Attach();
  void Detach();

  // Mix_PlayChannel, handed to the thread when it sleeps. The channel used, or -1.
  int Play(int channel, Mix_Chunk* chunk);

  // Runs a mixer call with the thread kept out of its sleep.
  template <class Fn>
  auto Call(Fn&& fn) {
    Hold hold(*this);
    return std::forward<Fn>(fn)();
  }

  // True while nothing sounds and the thread waits for the next play.
  bool Asleep() const;
  // Frames mixed since Attach.
  long MixedFrames() const;

 private:
  // Silent buffers handed to the device before the thread sleeps: the device's own buffering,
  // so that it runs dry on silence.
  static constexpr int kSilentBuffersBeforeSleep = 2;

  struct PendingPlay {
    int channel;
    Mix_Chunk* chunk;
  };

  class Hold {
   public:
    explicit Hold(DeviceGate& gate);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    DeviceGate& gate_;
  };

  static void Mix(void* gate, Uint8* stream, int len);
  void AtMixStart(int frames);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<PendingPlay> pending_;
  int holds_ = 0;        // calls into the mixer in progress: the thread must not sleep
  bool asleep_ = false;  // the thread waits, or is about to, and nothing sounds
  int silent_buffers_ = 0;
  long mixed_frames_ = 0;
  int frame_bytes_ = 4;
  bool attached_ = false;
};

}  // namespace platform
