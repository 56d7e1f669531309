// The sound library's calls on SDL2_mixer. Every sample keeps the PCM its file decoded to and,
// while a device is open, a copy converted for that device wrapped in a mixer chunk; reopening
// the device (another output, a second Init) converts them again, so any order of calls works.
// Handles are checked against the live samples before use: a freed or foreign pointer is ignored.
// Every mixer call that takes the mixer's lock goes through the device gate, which keeps the
// device's thread from sleeping inside the mix meanwhile.

#include "platform/fsound.h"

#include "platform/device_gate.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace platform {

struct FSOUND_SAMPLE {
  std::string name;
  SDL_AudioSpec file_format{};
  std::vector<Uint8> file_pcm;
  std::vector<Uint8> device_pcm;
  Mix_Chunk* chunk = nullptr;  // over device_pcm; null while no device is open
};

namespace {

// 256 frames are 11.6 ms at 22050 Hz: a sample starts sounding within one device buffer.
constexpr int kBufferFrames = 256;
constexpr int kDeviceChannels = 2;
constexpr int kMaxMixChannels = 256;
constexpr int kMinRateHz = 4000;
constexpr int kMaxRateHz = 192000;

class Layer {
 public:
  ~Layer() { CloseDevice(); }  // the mixer thread must stop before the samples go

  std::vector<std::string>* log = nullptr;  // installed by tests only
  DeviceGate gate;
  std::vector<std::unique_ptr<FSOUND_SAMPLE>> samples;
  bool initialised = false;  // between FSOUND_Init and FSOUND_Close
  bool device_open = false;
  int output = FSOUND_OUTPUT_DEFAULT;  // the output chosen last
  int opened_output = 0;               // the output the device was asked for when opened
  int rate_hz = 0;
  int mix_channels = 0;

  FSOUND_SAMPLE* Find(FSOUND_SAMPLE* sample) const {
    for (const auto& s : samples) {
      if (s.get() == sample) return s.get();
    }
    return nullptr;
  }

  // Opens the chosen output; when it cannot be opened, the default one; when neither can, the
  // layer stays silent. An SDL_AUDIODRIVER in the environment outranks the choice.
  void OpenDevice() {
    opened_output = output;
    device_open = (output == FSOUND_OUTPUT_ALSA && OpenOn("alsa")) || OpenOn(nullptr);
    if (!device_open) return;
    Mix_AllocateChannels(mix_channels);
    for (const auto& s : samples) Convert(*s);
    gate.Attach();
  }

  void CloseDevice() {
    if (!device_open) return;
    for (const auto& s : samples) DropChunk(*s);
    gate.Detach();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_open = false;
  }

  // Makes the sample playable on the open device. A sample that cannot be converted stays
  // loaded and plays silently.
  void Convert(FSOUND_SAMPLE& s) const {
    if (!device_open || s.file_pcm.empty()) return;
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return;
    // The whole-buffer converter keeps the length exact (rate ratio times frames).
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, s.file_format.format, s.file_format.channels, s.file_format.freq,
                          format, static_cast<Uint8>(channels), rate) < 0 ||
        s.file_pcm.size() > static_cast<size_t>(INT_MAX / cvt.len_mult)) {
      return;
    }
    s.device_pcm = s.file_pcm;
    s.device_pcm.resize(s.file_pcm.size() * static_cast<size_t>(cvt.len_mult));
    cvt.buf = s.device_pcm.data();
    cvt.len = static_cast<int>(s.file_pcm.size());
    if (SDL_ConvertAudio(&cvt) != 0) {
      s.device_pcm.clear();
      return;
    }
    s.device_pcm.resize(static_cast<size_t>(cvt.len_cvt));
    if (!s.device_pcm.empty()) {
      s.chunk = Mix_QuickLoad_RAW(s.device_pcm.data(), static_cast<Uint32>(s.device_pcm.size()));
    }
  }

  // Freeing the chunk first also halts every channel still playing it.
  void DropChunk(FSOUND_SAMPLE& s) {
    if (s.chunk) gate.Call([&] { Mix_FreeChunk(s.chunk); });
    s.chunk = nullptr;
    s.device_pcm.clear();
  }

 private:
  bool OpenOn(const char* driver) const {
    // A hint does not override the environment variable of the same name.
    if (driver) {
      SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    } else {
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(rate_hz, AUDIO_S16SYS, kDeviceChannels, kBufferFrames, nullptr, 0) !=
        0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  }
};

Layer& State() {
  static Layer layer;
  return layer;
}

std::string NameOf(const Layer& layer, FSOUND_SAMPLE* sample) {
  if (!sample) return "null";
  const FSOUND_SAMPLE* live = layer.Find(sample);
  return live ? live->name : "invalid";
}

// The text of a call is only made when a log is installed.
template <class Text>
void Log(Text&& text) {
  if (std::vector<std::string>* log = State().log) log->push_back(text());
}

}  // namespace

bool FSOUND_SetOutput(int output) {
  Log([&] { return "FSOUND_SetOutput(" + std::to_string(output) + ")"; });
  Layer& layer = State();
  if (output != FSOUND_OUTPUT_ALSA && output != FSOUND_OUTPUT_DEFAULT) return false;
  layer.output = output;
  // Called after Init, the choice takes effect at once. With SDL_AUDIODRIVER set, the driver is
  // the same for both outputs and the open device is kept.
  if (layer.initialised && output != layer.opened_output && !std::getenv("SDL_AUDIODRIVER")) {
    layer.CloseDevice();
    layer.OpenDevice();
  }
  return true;
}

bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned flags) {
  Log([&] {
    return "FSOUND_Init(" + std::to_string(mixrate) + "," + std::to_string(maxsoftwarechannels) +
           "," + std::to_string(flags) + ")";
  });
  Layer& layer = State();
  if (mixrate < kMinRateHz || mixrate > kMaxRateHz || maxsoftwarechannels < 1) return false;
  // SDL would otherwise swallow SIGINT and SIGTERM, and the program would not end on them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  layer.CloseDevice();
  layer.rate_hz = mixrate;
  layer.mix_channels = std::min(maxsoftwarechannels, kMaxMixChannels);
  layer.initialised = true;
  layer.OpenDevice();
  return layer.device_open;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, unsigned mode, int offset,
                                  int length) {
  const std::string shown = name ? name : "null";
  const auto call = [&](const std::string& result) {
    return [&, result] {
      return "FSOUND_Sample_Load(" + std::to_string(index) + "," + shown + "," +
             std::to_string(mode) + "," + std::to_string(offset) + "," + std::to_string(length) +
             ") -> " + result;
    };
  };
  Layer& layer = State();
  SDL_AudioSpec wav_format{};
  Uint8* pcm = nullptr;
  Uint32 pcm_bytes = 0;
  // SDL_LoadWAV needs no open device, so a machine without sound still loads its samples.
  if (!name || !SDL_LoadWAV(name, &wav_format, &pcm, &pcm_bytes)) {
    Log(call("null"));
    return nullptr;
  }
  auto sample = std::make_unique<FSOUND_SAMPLE>();
  sample->name = shown;
  sample->file_format = wav_format;
  sample->file_pcm.assign(pcm, pcm + pcm_bytes);
  SDL_FreeWAV(pcm);
  layer.Convert(*sample);
  layer.samples.push_back(std::move(sample));
  Log(call(shown));
  return layer.samples.back().get();
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample) {
  Layer& layer = State();
  Log([&] {
    return "FSOUND_PlaySound(" + std::to_string(channel) + "," + NameOf(layer, sample) + ")";
  });
  FSOUND_SAMPLE* live = layer.Find(sample);
  if (!live || !live->chunk) return -1;
  if (channel != FSOUND_FREE && (channel < 0 || channel >= layer.mix_channels)) return -1;
  // Playing on a busy channel replaces what it plays: a new sound cuts off the one before.
  return layer.gate.Play(channel, live->chunk);
}

bool FSOUND_StopSound(int channel) {
  Log([&] { return "FSOUND_StopSound(" + std::to_string(channel) + ")"; });
  Layer& layer = State();
  if (!layer.device_open) return false;
  if (channel == FSOUND_ALL) {
    layer.gate.Call([] { Mix_HaltChannel(-1); });
    return true;
  }
  if (channel < 0 || channel >= layer.mix_channels) return false;
  layer.gate.Call([&] { Mix_HaltChannel(channel); });
  return true;
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample) {
  Layer& layer = State();
  Log([&] { return "FSOUND_Sample_Free(" + NameOf(layer, sample) + ")"; });
  auto it = std::find_if(layer.samples.begin(), layer.samples.end(),
                         [sample](const auto& s) { return s.get() == sample; });
  if (it == layer.samples.end()) return;
  layer.DropChunk(**it);
  layer.samples.erase(it);
}

void FSOUND_Close() {
  Log([] { return std::string("FSOUND_Close()"); });
  Layer& layer = State();
  layer.CloseDevice();
  layer.initialised = false;
}

OutputDevice FSOUND_Device() {
  OutputDevice device;
  if (!State().device_open) return device;
  Uint16 format = 0;
  Mix_QuerySpec(&device.rate_hz, &format, &device.channels);
  device.bits = SDL_AUDIO_BITSIZE(format);
  const char* driver = SDL_GetCurrentAudioDriver();
  device.driver = driver ? driver : "";
  device.asleep = State().gate.Asleep();
  device.mixed_frames = State().gate.MixedFrames();
  return device;
}

void FSOUND_SetCallLog(std::vector<std::string>* log) { State().log = log; }

}  // namespace platform
