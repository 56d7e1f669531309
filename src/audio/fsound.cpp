// The sound library's calls on SDL's audio device and our own mixer. Every sample keeps the PCM
// its file decoded to and, while a device is open, a copy converted for that device; reopening
// the device (another output, a second Init) converts them again, so any order of calls works.
// Handles are checked against the live samples before use: a freed or foreign pointer is ignored.

#include "audio/fsound.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "audio/mixer.h"
#include "audio/sdl_audio.h"
#include "audio/wav_file.h"

namespace audio {

struct FSOUND_SAMPLE {
  std::string name;
  SDL_AudioSpec file_format{};
  std::vector<Uint8> file_pcm;
  std::vector<Uint8> device_pcm;  // 16-bit stereo at the device's rate; empty without a device
};

namespace {

// 256 frames are 11.6 ms at 22050 Hz: a sample starts sounding within one device buffer.
constexpr int kBufferFrames = 256;
constexpr int kMaxMixChannels = 256;
constexpr int kMinRateHz = 4000;
constexpr int kMaxRateHz = 192000;

const int16_t* FramesOf(const FSOUND_SAMPLE& s) {
  return reinterpret_cast<const int16_t*>(s.device_pcm.data());
}
size_t FrameCountOf(const FSOUND_SAMPLE& s) { return s.device_pcm.size() / (2 * sizeof(int16_t)); }

class Layer {
 public:
  ~Layer() { CloseDevice(); }  // the mixer thread must stop before the samples go

  std::vector<std::string>* log = nullptr;  // installed by tests only
  Mixer mixer;
  MixTap tap = nullptr;
  void* tap_data = nullptr;
  std::vector<std::unique_ptr<FSOUND_SAMPLE>> samples;
  bool initialised = false;            // between FSOUND_Init and FSOUND_Close
  int output = FSOUND_OUTPUT_DEFAULT;  // the output chosen last
  int opened_output = 0;               // the output the device was asked for when opened
  int rate_hz = 0;
  int mix_channels = 0;

  bool DeviceOpen() const { return mixer.IsOpen(); }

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
    const SdlAudio* sdl = Sdl();
    if (!sdl) return;
    if (!(output == FSOUND_OUTPUT_ALSA && OpenOn(*sdl, "alsa")) && !OpenOn(*sdl, nullptr)) return;
    mixer.SetTap(tap, tap_data);
    for (const auto& s : samples) Convert(*s);
  }

  void CloseDevice() {
    if (!DeviceOpen()) return;
    mixer.Close();
    for (const auto& s : samples) s->device_pcm.clear();
    Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Makes the sample playable on the open device. A sample that cannot be converted stays
  // loaded and plays silently.
  void Convert(FSOUND_SAMPLE& s) const {
    const SdlAudio* sdl = Sdl();
    if (!DeviceOpen() || !sdl || s.file_pcm.empty()) return;
    // The whole-buffer converter keeps the length exact (rate ratio times frames).
    SDL_AudioCVT cvt;
    if (sdl->BuildAudioCVT(&cvt, s.file_format.format, s.file_format.channels, s.file_format.freq,
                           AUDIO_S16SYS, 2, rate_hz) < 0 ||
        s.file_pcm.size() > static_cast<size_t>(INT_MAX / cvt.len_mult)) {
      return;
    }
    s.device_pcm = s.file_pcm;
    s.device_pcm.resize(s.file_pcm.size() * static_cast<size_t>(cvt.len_mult));
    cvt.buf = s.device_pcm.data();
    cvt.len = static_cast<int>(s.file_pcm.size());
    if (sdl->ConvertAudio(&cvt) != 0) {
      s.device_pcm.clear();
      return;
    }
    s.device_pcm.resize(static_cast<size_t>(cvt.len_cvt));
  }

  // The mixer lets go of the sample's frames before they are freed.
  void DropDevicePcm(FSOUND_SAMPLE& s) {
    if (!s.device_pcm.empty()) mixer.Forget(FramesOf(s));
    s.device_pcm.clear();
  }

 private:
  bool OpenOn(const SdlAudio& sdl, const char* driver) {
    // A hint does not override the environment variable of the same name.
    if (driver) {
      sdl.SetHint(SDL_HINT_AUDIODRIVER, driver);
    } else {
      sdl.ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (!mixer.Open(sdl, rate_hz, kBufferFrames, mix_channels)) {
      sdl.QuitSubSystem(SDL_INIT_AUDIO);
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
void Log(const Layer& layer, Text&& text) {
  if (layer.log) layer.log->push_back(text());
}

}  // namespace

bool FSOUND_SetOutput(int output) {
  Layer& layer = State();
  Log(layer, [&] { return "FSOUND_SetOutput(" + std::to_string(output) + ")"; });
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
  Layer& layer = State();
  Log(layer, [&] {
    return "FSOUND_Init(" + std::to_string(mixrate) + "," + std::to_string(maxsoftwarechannels) +
           "," + std::to_string(flags) + ")";
  });
  if (mixrate < kMinRateHz || mixrate > kMaxRateHz || maxsoftwarechannels < 1) return false;
  // SDL would otherwise swallow SIGINT and SIGTERM, and the program would not end on them.
  if (const SdlAudio* sdl = Sdl()) sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  layer.CloseDevice();
  layer.rate_hz = mixrate;
  layer.mix_channels = std::min(maxsoftwarechannels, kMaxMixChannels);
  layer.initialised = true;
  layer.OpenDevice();
  return layer.DeviceOpen();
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
  // The file is read by our own reader: a machine without a sound device, or without SDL at
  // all, still loads its samples, which then play silently.
  std::optional<WavPcm> wav = name ? ReadWav(name) : std::nullopt;
  if (!wav) {
    Log(layer, call("null"));
    return nullptr;
  }
  auto sample = std::make_unique<FSOUND_SAMPLE>();
  sample->name = shown;
  sample->file_format.freq = wav->rate_hz;
  sample->file_format.channels = static_cast<Uint8>(wav->channels);
  sample->file_format.format = wav->bits == 8    ? AUDIO_U8
                               : wav->bits == 16 ? AUDIO_S16LSB
                                                 : AUDIO_S32LSB;
  sample->file_pcm = std::move(wav->data);
  layer.Convert(*sample);
  layer.samples.push_back(std::move(sample));
  Log(layer, call(shown));
  return layer.samples.back().get();
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample) {
  Layer& layer = State();
  Log(layer, [&] {
    return "FSOUND_PlaySound(" + std::to_string(channel) + "," + NameOf(layer, sample) + ")";
  });
  FSOUND_SAMPLE* live = layer.Find(sample);
  if (!live || live->device_pcm.empty()) return -1;
  if (channel != FSOUND_FREE && (channel < 0 || channel >= layer.mix_channels)) return -1;
  // Playing on a busy channel replaces what it plays: a new sound cuts off the one before.
  return layer.mixer.Play(channel, FramesOf(*live), FrameCountOf(*live));
}

bool FSOUND_StopSound(int channel) {
  Layer& layer = State();
  Log(layer, [&] { return "FSOUND_StopSound(" + std::to_string(channel) + ")"; });
  if (!layer.DeviceOpen()) return false;
  if (channel == FSOUND_ALL) {
    layer.mixer.Stop(-1);
    return true;
  }
  if (channel < 0 || channel >= layer.mix_channels) return false;
  layer.mixer.Stop(channel);
  return true;
}

bool FSOUND_SetPaused(int channel, bool paused) {
  Layer& layer = State();
  Log(layer, [&] {
    return "FSOUND_SetPaused(" + std::to_string(channel) + "," + (paused ? "1" : "0") + ")";
  });
  if (!layer.DeviceOpen()) return false;
  if (channel != FSOUND_ALL && (channel < 0 || channel >= layer.mix_channels)) return false;
  layer.mixer.SetPaused(channel == FSOUND_ALL ? -1 : channel, paused);
  return true;
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample) {
  Layer& layer = State();
  Log(layer, [&] { return "FSOUND_Sample_Free(" + NameOf(layer, sample) + ")"; });
  auto it = std::find_if(layer.samples.begin(), layer.samples.end(),
                         [sample](const auto& s) { return s.get() == sample; });
  if (it == layer.samples.end()) return;
  layer.DropDevicePcm(**it);
  layer.samples.erase(it);
}

void FSOUND_Close() {
  Layer& layer = State();
  Log(layer, [] { return std::string("FSOUND_Close()"); });
  layer.CloseDevice();
  layer.initialised = false;
}

OutputDevice FSOUND_Device() {
  OutputDevice device;
  const Layer& layer = State();
  if (!layer.DeviceOpen()) return device;
  device.rate_hz = layer.rate_hz;
  device.bits = 16;
  device.channels = 2;
  const char* driver = Sdl()->GetCurrentAudioDriver();
  device.driver = driver ? driver : "";
  device.asleep = layer.mixer.Asleep();
  device.mixed_frames = layer.mixer.MixedFrames();
  return device;
}

void FSOUND_SetCallLog(std::vector<std::string>* log) { State().log = log; }

void FSOUND_SetSdlLibrary(const std::string& file_name) {
  State().CloseDevice();
  LoadSdlFrom(file_name);
}

void FSOUND_SetMixTap(MixTap tap, void* data) {
  Layer& layer = State();
  layer.tap = tap;
  layer.tap_data = data;
  layer.mixer.SetTap(tap, data);
}

}  // namespace audio
