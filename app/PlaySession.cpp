/*
 * Runs the game without a window from boot to summary and reports it as timed lines on stdout.
 * Run() sets up the engine, replay, content and listeners in that order, then steps fixed frames;
 * after each step it looks for new divers, samples the recording, taps a button that is due and
 * lets the scripted player act. The listeners bound in Bind() change the same counters, tap time
 * and recording that this loop reads.
 */
#include "app/PlaySession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/BootScene.h"
#include "app/DataFolderNotice.h"
#include "app/RecordFile.h"
#include "characters/CharacterController.h"
#include "characters/RecordObject.h"
#include "content/GameContent.h"
#include "content/PlayerInputSource.h"
#include "content/ScreenProbe.h"
#include "content/ScriptedPlayer.h"
#include "engine/core/Scene.h"
#include "variables/VeskAssets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/DateTime.h"
#include "engine/services/Services.h"
#include "game/DivingPlatform.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskGameState.h"
#include "variables/VeskGameplayState.h"
#include "variables/VeskInt.h"
#include "variables/VeskLayerMask.h"
#include "variables/VeskLevelState.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneObject.h"
#include "variables/VeskSceneReference.h"
#include "variables/VeskString.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A player reads a screen for a second before tapping.
constexpr long long kTapDelayFrames = 60;
// The comma fold calls one lambda for each type in the pack, so a single call covers a whole list
// of variable types. It reaches the objects found at the time of the call, which is why Run()
// makes it after the game data is loaded.
template <class... Variables>
void TurnOnDebugMode() {
  (
      [] {
        for (Variables* variable : engine::Object::FindAllObjectsOfType<Variables>()) variable->DebugMode = true;
      }(),
      ...);
}

// Null when there is no instance or when it is of another class; the dynamic_cast covers both.
vesk::GameData* Data() { return dynamic_cast<vesk::GameData*>(vesk::BaseGameData::Instance()); }

std::string LevelSceneName(const vesk::GameData& data) {
  return data.levelCurrentScene.Exists() ? data.levelCurrentScene->value().SceneName() : "";
}

// "Player Platform (You)": which contestant.
std::string PlatformName(const vesk::DivingPlatform& platform) {
  return platform.GetGameObject().Name() + " (" + platform.username + ")";
}

std::string MenuName(vesk::MenuState state) {
  for (const auto& member : vesk::VeskEnumMembers<vesk::MenuState>::kMembers) {
    if (member.value == static_cast<int>(state)) return std::string(member.name);
  }
  return std::to_string(static_cast<int>(state));
}

}  // namespace

PlaySession::PlaySession(Options options) : _options(std::move(options)) {}

// Defined here, where Engine and ScriptedPlayer are complete types: the header only declares them,
// and unique_ptr needs the full type to delete its object.
PlaySession::~PlaySession() = default;

void PlaySession::Print(const std::string& line) {
  // The stamp is the frame index times the fixed step, not a clock reading: frame 90 prints as
  // 1.50 s.
  std::printf("[%6.2f s] %s\n", static_cast<double>(_frame) * kFrameSeconds, line.c_str());
  std::fflush(stdout);
}

PlaySession::Outcome PlaySession::Run() {
  // The engine comes first because the replay asset read below is created in the current engine
  // context.
  _engine = std::make_unique<engine::Engine>();
  // The replay is checked before anything boots: a bad file plays nothing.
  vesk::RecordObject* replay = nullptr;
  if (_options.replayFile) {
    std::string error;
    replay = RecordFile::Read(*_options.replayFile, error);
    if (replay == nullptr) {
      std::fprintf(stderr, "vesk-dive: the recorded input sequence %s\n", error.c_str());
      return Outcome::BadReplay;
    }
    content::PlayerInputSource::Replay(replay);
    _replayedLevel = replay->levelName;
  }
  if (_options.dataDir) DataFolderNotice::Open(*_options.dataDir);
  content::GameContent::Register();
  vesk::GameData* data = content::GameContent::LoadGameData();
  if (data == nullptr) {
    std::fprintf(stderr, "vesk-dive: no game data in %s\n", vesk::VeskAssets::Folder().string().c_str());
    return Outcome::BootFailed;
  }
  if (_options.debugVariables) {
    TurnOnDebugMode<vesk::VeskBool, vesk::VeskInt, vesk::VeskFloat, vesk::VeskString, vesk::VeskVector2,
                    vesk::VeskVector3, vesk::VeskLayerMask, vesk::VeskSceneObject, vesk::VeskGameState,
                    vesk::VeskGameplayState, vesk::VeskLevelState, vesk::VeskMenuState, vesk::VeskSceneReference>();
  }
  // Needs the loaded game data, and comes before Boot() so that events raised while the scene
  // boots reach the listeners too.
  Bind();
  if (replay == nullptr) _player = std::make_unique<content::ScriptedPlayer>(*_engine);
  if (_options.recordFile) _recording.emplace();
  const BootScene& boot = BootScene::Registered();
  engine::Scene& scene = _engine->Boot(boot.name, boot.path, boot.build);
  Print("booted scene '" + scene.Name() + "'");
  if (replay != nullptr) {
    Print("replay: " + std::to_string(replay->data.size()) + " recorded frames of '" + replay->levelName + "'");
  }

  for (_frame = 0; _frame < _options.frames && !_engine->HasQuit(); ++_frame) {
    // Checked at the top, so the frame in which the last level ends still gets its watching,
    // recording and tapping.
    if (_options.levels > 0 && _levelsEnded >= _options.levels) break;
    _engine->StepFrame(kFrameSeconds);
    WatchDivers();
    Record();
    TapButtons();
    // The scripted player acts last, so whatever it does is first seen by the next frame's step
    // and sample.
    if (_player) _player->Play();
  }
  std::printf("vesk-dive: summary: %lld frames, %.2f s of game time, %lld of %lld levels ended (%d won, %d lost), "
              "%d points, %d respawns, level number now %d\n",
              static_cast<long long>(_engine->GetTime().FrameCount()), _engine->GetTime().TimeSinceStart(),
              _levelsEnded, _options.levels, _wins, _fails, _scores, _respawns,
              data->levelNumber.Exists() ? data->levelNumber->value() : 0);
  _engine->App().Quit();
  // The level end listener drops the recording whether or not it could be written, so one that is
  // still here means that no level ended.
  if (_recording) {
    std::fprintf(stderr, "vesk-dive: no level ended; nothing recorded to '%s'\n",
                 _options.recordFile->string().c_str());
    return Outcome::RecordFailed;
  }
  return _recordFailed ? Outcome::RecordFailed : Outcome::Played;
}

void PlaySession::Bind() {
  vesk::GameData* data = Data();
  // An event the game data leaves unset is skipped: its lines and counts are then missing, but the
  // run goes on.
  auto on = [](engine::Handle<vesk::VeskEvent>& event, std::function<void()> action) {
    if (event.Exists()) event->BindListener(vesk::VeskEvent::Callback(std::move(action)));
  };
  on(data->onGameStart, [this] { Print("game start"); });
  on(data->onLevelLoaded, [this, data] {
    const std::string level = LevelSceneName(*data);
    Print("level loaded: " + level);
    // Replayed elsewhere the touches still play, but miss what they aimed at.
    if (_replayedLevel && !_replayedLevel->empty() && *_replayedLevel != level) {
      Print("replay: recorded in '" + *_replayedLevel + "', not in this level");
    }
    // A level load before the first level end drops the frames gathered so far, so the file holds
    // frames of one load only.
    if (_recording) _recording->Restart(level);
  });
  on(data->onLevelStart, [this, data] {
    Print("level start: level " + std::to_string(data->levelNumber.Exists() ? data->levelNumber->value() : 0));
    WatchPlatforms();
  });
  on(data->onLevelComplete, [this] {
    ++_wins;
    Print("level complete");
  });
  on(data->onLevelFail, [this] {
    ++_fails;
    Print("level fail");
  });
  on(data->onLevelEnd, [this, data] {
    ++_levelsEnded;
    // By now the level's end has applied the multiplier: the level count is
    // what the level paid into the balance, the collected diamonds times it.
    const auto value = [](const engine::Handle<vesk::VeskInt>& variable) {
      return variable.Exists() ? variable->value() : 0;
    };
    const int paid = value(data->diamondsLevelCount);
    // An unset, zero or negative multiplier counts as 1, which keeps the division below valid. A
    // level count of 30 with multiplier 3 prints 10 collected and a payout of 30 (x3).
    const int multiplier = std::max(value(data->diamondsMultiplicator), 1);
    Print("diamonds: " + std::to_string(paid / multiplier) + " collected in " + LevelSceneName(*data));
    Print("payout: " + std::to_string(paid) + " (x" + std::to_string(multiplier) + "), balance " +
          std::to_string(value(data->diamondsOverallCount)));
    // Dropped even when the write fails, so later levels are neither sampled nor written over this
    // one.
    if (_recording) {
      _recordFailed = !WriteRecord();
      _recording.reset();
    }
  });
  if (data->menuState.Exists()) {
    data->menuState->BindListener(vesk::VeskMenuState::CallbackT([this](vesk::MenuState state) {
      if (state == vesk::MenuState::EndComplete || state == vesk::MenuState::EndFail) {
        Print("end screen: " + MenuName(state));
      }
      // Each call starts the wait again: a state entered at frame 100 may be tapped from frame 160
      // on.
      _tapAt = _frame + kTapDelayFrames;
    }));
  }
}

void PlaySession::WatchPlatforms() {
  for (vesk::DivingPlatform* platform : engine::FindObjectsOfType<vesk::DivingPlatform>()) {
    // This runs at each level start and can meet the same platform again. The set of ids keeps it
    // from getting a second score listener, which would count each score twice.
    if (!_watchedPlatforms.insert(platform->Id().Packed()).second) continue;
    const engine::Handle<vesk::DivingPlatform> weak(platform);
    platform->onScoreChange.Add(
        [this, weak] {
          if (const vesk::DivingPlatform* scorer = weak.Get()) {
            ++_scores;
            Print("score: " + scorer->GetGameObject().Name() + " (" + scorer->username + ") " +
                  std::to_string(scorer->score));
          }
        },
        platform);
  }
}

// The result is the shared _platforms buffer, which the next call refills. Loop over it at once
// and do not keep the reference or call this again inside the loop.
const std::vector<vesk::DivingPlatform*>& PlaySession::PlatformsInPlay() {
  engine::Object::FindAllObjectsOfType(_platforms);
  std::erase_if(_platforms,
                [](const vesk::DivingPlatform* platform) { return !platform->GetGameObject().ActiveInHierarchy(); });
  return _platforms;
}

void PlaySession::WatchDivers() {
  for (vesk::DivingPlatform* platform : PlatformsInPlay()) {
    vesk::CharacterController* diver = platform->character.Get();
    // A platform between divers keeps its last id, so its next diver still counts as a respawn.
    if (diver == nullptr) continue;
    // A platform not seen before gets a 0 entry here, and 0 stands for no diver yet. With diver
    // ids 7, 7 and 9 over three frames, the first only binds the death listener, the second is
    // skipped, and the third counts one respawn and binds again.
    std::uint64_t& last = _divers[platform->Id().Packed()];
    const std::uint64_t id = diver->Id().Packed();
    if (last == id) continue;
    if (last != 0) {
      ++_respawns;
      Print("respawn: " + PlatformName(*platform));
    }
    last = id;
    const engine::Handle<vesk::DivingPlatform> weak(platform);
    diver->onDeath.Add([this, weak] {
      if (const vesk::DivingPlatform* owner = weak.Get()) Print("death: " + PlatformName(*owner));
    });
  }
}

void PlaySession::Record() {
  const vesk::GameData* data = Data();
  if (!_recording || data == nullptr || !data->IsPlaying() || !data->levelDuration.Exists()) return;
  const vesk::CharacterController* diver = nullptr;
  for (vesk::DivingPlatform* platform : PlatformsInPlay()) {
    // Index 0 is taken as the player's platform. Between its divers the pointer is null, and
    // Sample() then adds nothing.
    if (platform->playerIndex == 0) diver = platform->character.Get();
  }
  _recording->Sample(diver, data->levelDuration->value());
}

bool PlaySession::WriteRecord() {
  // RecordFile writes from a RecordObject, so the recording is copied into a temporary one. It is
  // destroyed before the result is looked at, so neither outcome leaves it behind.
  auto* record = engine::Object::Create<vesk::RecordObject>("Recorded inputs");
  record->levelName = _recording->LevelName();
  record->dateTime = engine::DateTime::FromSystemTime(std::chrono::system_clock::now(), 0).ToRoundTripText(0);
  record->data = _recording->Frames();
  std::string error;
  const bool written = RecordFile::Write(*_options.recordFile, *record, error);
  engine::Object::DestroyImmediate(record);
  if (!written) {
    std::fprintf(stderr, "vesk-dive: the recorded input sequence %s\n", error.c_str());
    return false;
  }
  Print("recorded " + std::to_string(_recording->Frames().size()) + " frames of '" + _recording->LevelName() +
        "' to " + _options.recordFile->string());
  return true;
}

void PlaySession::TapButtons() {
  if (_tapAt < 0 || _frame < _tapAt) return;
  const vesk::GameData* data = Data();
  if (!data->menuState.Exists()) return;
  const vesk::MenuState state = data->menuState->value();
  const char* button = state == vesk::MenuState::Main          ? "Play"
                       : state == vesk::MenuState::EndComplete ? "Continue"
                       : state == vesk::MenuState::EndFail     ? "Retry"
                                                               : nullptr;
  // A state without a button leaves _tapAt set, so the state is looked at again on each frame
  // until a menu state change sets a new time.
  if (button == nullptr) return;
  // The tap itself may change the menu state, which schedules the next tap:
  // clear this one first.
  _tapAt = -1;
  if (content::ScreenProbe::Tap(button)) {
    Print(std::string("tap: ") + button);
  } else {
    // A button that could not be tapped is tried again on the next frame, without another full
    // wait.
    _tapAt = _frame + 1;
  }
}

}  // namespace app
