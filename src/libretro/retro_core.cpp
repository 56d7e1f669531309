#include "libretro/retro_core.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "settings/settings_store.h"

namespace libretro {

namespace {

constexpr const char* kCoreFolder = "morvik/";
constexpr int kMaxPicturePx = 4096;
constexpr const char* kScoreFileName = "Morvik50.conf";
// Marks a state of this core, and its layout's version.
constexpr uint32_t kStateMagic = 0x4b56524d;  // "MRVK"
constexpr uint32_t kStateVersion = 1;
// Room for the random source's state in its text form (624 words and an index).
constexpr uint32_t kRandomRoom = 8192;

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

uint32_t SeedFromClock() {
  return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

sys::DataFolders CoreDataFolders(const std::string& system_folder, const std::string& core_folder,
                                 const std::string& to_data) {
  const sys::DataFolders program = sys::DataFolders::FromEnvironment(core_folder, to_data);
  std::vector<sys::DataFolder> folders;
  const std::string own = system_folder.empty() ? "" : system_folder + "/" + kCoreFolder;
  if (IsFolder(own)) folders.push_back({own, false});
  folders.insert(folders.end(), program.Folders().begin(), program.Folders().end());
  return sys::DataFolders(std::move(folders), program.UserFolder());
}

std::string HighScoreFile(const std::string& save_folder) {
  return save_folder + "/" + kCoreFolder + kScoreFileName;
}

RetroCore::RetroCore(const FrontEndCalls& calls, sys::DataFolders data)
    : front_end_(calls), data_(std::move(data)), random_(SeedFromClock()) {}

RetroCore::~RetroCore() = default;

bool RetroCore::Load() {
  if (!front_end_.SetPixelFormat()) {
    front_end_.Log("The front end does not take XRGB8888 pictures.", RETRO_LOG_ERROR);
    return false;
  }
  can_dupe_ = front_end_.CanDupe();

  HighScores stored;
  if (const std::string saves = front_end_.SaveFolder(); !saves.empty()) {
    std::error_code error;
    std::filesystem::create_directories(saves + "/" + kCoreFolder, error);
    scores_ = std::make_unique<morvik::SettingsStore>(HighScoreFile(saves));
    stored = {scores_->ReadInteger("HiScore1", 0), scores_->ReadInteger("HiScore2", 0)};
  } else {
    front_end_.Log("The front end has no save folder: high scores last until it closes.",
                   RETRO_LOG_WARN);
  }

  const Report report = [this](const std::string& error) {
    front_end_.Message(error, RETRO_LOG_ERROR);
  };
  unit_ = std::make_unique<UnitSession>(timers_, clock_, random_, report, data_);
  if (!unit_->Start(stored)) {
    unit_.reset();
    return false;
  }
  // The unit is shown without sound rather than not at all; the message says why.
  if (!sound_.Load(data_)) report("Sound folder unproperly installed. Please reinstall the game.");
  // A large skin is offered fewer factors, so that no picture is wider or higher than
  // kMaxPicturePx (a damaged one may be as large as the skin load allows).
  max_scale_ = std::clamp(kMaxPicturePx / std::max(unit_->Width(), unit_->Height()), 1, kMaxScale);
  scale_ = std::min(front_end_.Scale(), max_scale_);
  pixels_.assign(static_cast<size_t>(unit_->Width() * max_scale_) *
                     static_cast<size_t>(unit_->Height() * max_scale_),
                 0);
  return true;
}

retro_game_geometry RetroCore::Geometry() const {
  const unsigned width = static_cast<unsigned>(unit_->Width());
  const unsigned height = static_cast<unsigned>(unit_->Height());
  return {width * static_cast<unsigned>(scale_), height * static_cast<unsigned>(scale_),
          width * static_cast<unsigned>(max_scale_), height * static_cast<unsigned>(max_scale_),
          static_cast<float>(width) / static_cast<float>(height)};
}

retro_system_av_info RetroCore::AvInfo() const {
  retro_system_av_info info{};
  info.geometry = Geometry();
  info.timing.fps = kFramesPerSecond;
  info.timing.sample_rate = kSampleRateHz;
  return info;
}

void RetroCore::Run() {
  if (front_end_.OptionsChanged()) {
    const int scale = std::min(front_end_.Scale(), max_scale_);
    if (scale != scale_) {
      scale_ = scale;
      painted_ = false;
      front_end_.SetGeometry(Geometry());
    }
  }
  ReadPad();
  const int64_t first_sample = frames_.EndSample(frames_.Frames());
  const FrameClock::Step step = frames_.Next();
  timers_.Advance(step.ms);
  KeepHighScores();
  Present();
  MixFrame(first_sample, step.sample_frames);
  const FrontEndCalls& calls = front_end_.Calls();
  if (calls.audio_batch) calls.audio_batch(audio_.data(), static_cast<size_t>(step.sample_frames));
}

void RetroCore::MixFrame(int64_t first_sample, int64_t sample_frames) {
  audio_.resize(static_cast<size_t>(sample_frames) * 2);
  // Each sound starts at the sound frame of its millisecond: what plays before it is mixed up to
  // there first. A press, read at the frame's start, sounds from the frame's first sound frame.
  int64_t mixed = 0;
  for (const TimedSound& sound : unit_->TakeSounds()) {
    const int64_t at = std::clamp<int64_t>(sound.at_ms * kSampleRateHz / 1000 - first_sample, mixed,
                                           sample_frames);
    sound_.Mix(audio_.data() + mixed * 2, static_cast<int>(at - mixed));
    mixed = at;
    sound_.Play(sound.sample);
  }
  sound_.Mix(audio_.data() + mixed * 2, static_cast<int>(sample_frames - mixed));
}

void RetroCore::ReadPad() {
  const FrontEndCalls& calls = front_end_.Calls();
  if (calls.input_poll) calls.input_poll();
  if (!calls.input_state) return;
  const auto edges = pad_.Update(
      [&](unsigned id) { return calls.input_state(0, RETRO_DEVICE_JOYPAD, 0, id) != 0; });
  for (const PadEdges::Edge& edge : edges) {
    if (edge.pressed) {
      unit_->Press(edge.button);
    } else {
      unit_->Release(edge.button);
    }
  }
}

void RetroCore::KeepHighScores() {
  const std::optional<HighScores> scores = unit_->TakeNewHighScores();
  if (!scores || !scores_) return;
  scores_->WriteIntegers({{"HiScore1", scores->game_a}, {"HiScore2", scores->game_b}});
  if (!scores_->LastWriteSucceeded()) {
    front_end_.Log(
        "The high scores could not be written to " + HighScoreFile(front_end_.SaveFolder()),
        RETRO_LOG_WARN);
  }
}

void RetroCore::Present() {
  const int width = unit_->Width() * scale_;
  const int height = unit_->Height() * scale_;
  const bool changed = unit_->Paint(pixels_.data(), width, scale_) || !painted_;
  painted_ = true;
  const FrontEndCalls& calls = front_end_.Calls();
  if (!calls.video) return;
  // An unchanged picture is not handed over again where the front end keeps the last one.
  calls.video(changed || !can_dupe_ ? pixels_.data() : nullptr, static_cast<unsigned>(width),
              static_cast<unsigned>(height), static_cast<size_t>(width) * sizeof(uint32_t));
}

std::vector<uint8_t> RetroCore::State() const {
  StateWriter out;
  out.U32(kStateMagic);
  out.U32(kStateVersion);
  out.U64(frames_.Frames());
  out.I64(timers_.NowMs());
  out.FixedText(random_.State(), kRandomRoom);
  for (bool down : pad_.Down()) out.Bool(down);
  unit_->Save(out);
  sound_.Save(out);
  return out.Bytes();
}

size_t RetroCore::StateSize() const { return unit_ ? State().size() : 0; }

bool RetroCore::Save(void* data, size_t size) const {
  if (!unit_) return false;
  const std::vector<uint8_t> state = State();
  if (size < state.size()) return false;
  std::copy(state.begin(), state.end(), static_cast<uint8_t*>(data));
  return true;
}

bool RetroCore::Restore(const void* data, size_t size) {
  if (!unit_) return false;
  const std::vector<uint8_t> before = State();
  if (Apply(data, size)) return true;
  // A state of another version or a damaged one is refused, and what a part of it read half-way
  // put into the unit is undone: the unit plays on as it was.
  Apply(before.data(), before.size());
  return false;
}

bool RetroCore::Apply(const void* data, size_t size) {
  StateReader in(data, size);
  if (in.U32() != kStateMagic || in.U32() != kStateVersion) return false;
  const uint64_t frames = in.U64();
  const int64_t now_ms = in.I64();
  timing::Random random;
  const bool random_ok = random.Restore(in.FixedText(kRandomRoom));
  std::array<bool, kButtonCount> down{};
  for (bool& d : down) d = in.Bool();
  if (!in.Ok() || !random_ok || now_ms != FrameClock::EndMs(frames)) return false;
  timers_.RestoreNow(now_ms);
  if (!unit_->Restore(in) || !sound_.Restore(in)) return false;
  frames_.SetFrames(frames);
  random_ = random;
  pad_.SetDown(down);
  painted_ = false;
  return true;
}

}  // namespace libretro
