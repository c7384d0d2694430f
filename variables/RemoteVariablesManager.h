#pragma once
// The component that brings the remote (A/B) values in, once per process:
// it downloads the remote-values file for this application's identifier and
// version, keeps it as "config.json" in the persistent-data folder, loads
// that copy (or, without one, the built-in resource "config") into
// `allRemoteVariables` and raises `OnRemoteVariablesUpdate`, which makes
// every enabled variable reload and pick its value.
//
// The game data's `hasLoadedRemoteVariables` and `isLoadingRemoteVariables`
// tell the boot loader and the level loader where the sequence is: during it
// false / true, after it true / false. The sequence always runs to its end
// (the ending writes come one frame after the update signal), whatever the
// network or the files do, so nobody waits on the flags for ever; it is a
// routine of this component, so the component must live until it ends.
//
// The server is `serverAddress` (empty by default: no download, and one
// information line says so); nothing is ever fetched from an address the
// scene did not set. A download replaces the stored copy only when it is a
// well-formed remote-values file (RemoteValuesFile::Validate); anything else
// is reported and changes nothing.
//
// The process-wide state (the signal, the two maps, HasLoaded) lives in the
// current engine context, so each test's fresh context starts empty.
//
// Thread: main thread only.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Routine.h"
#include "framework/VeskBehavior.h"
#include "variables/RemoteValuesFile.h"
#include "variables/VeskSignal.h"

namespace vesk {

class RemoteVariablesManager : public VeskBehavior {
 public:
  using Map = RemoteValuesFile::Map;

  // The stored copy in the persistent-data folder, and the built-in fallback.
  static constexpr std::string_view kFileName = "config.json";
  static constexpr std::string_view kResourceName = "config";

  // The remote-values server: scheme and host, optionally a path prefix
  // ("https://values.example.invalid"). The file is fetched from this +
  // "/data/" + identifier + "_" + version + ".json". Empty: no download.
  std::string serverAddress;
  // The download gives up after this long (seconds of real time).
  double requestTimeoutSeconds = 1.0;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Kept for the designers' tools; nothing at run time reads it.
  int callbackOrder() const { return 0; }

  // Raised after `allRemoteVariables` was replaced by a successful load.
  // Variables subscribe their Load with themselves as owner.
  static VeskSignal<>& OnRemoteVariablesUpdate();
  // Variable name to the value in use, as invariant text; entries are added
  // or overwritten by the variables' remote choice, never removed.
  static Map& myRemoteVariables();
  // Sets myRemoteVariables[name] to `text`, remembering the order in which
  // names were first published (the variables' remote choice calls it).
  static void Publish(const std::string& name, std::string text);
  // myRemoteVariables in order of first publication; entries written to the
  // map directly follow, in name order.
  static std::vector<std::pair<std::string, std::string>> PublishedInOrder();
  // Variable name to the JSON text of its candidate list ({"values":[...]}).
  static Map& allRemoteVariables();
  // Set once the load sequence has ended; stays set for the context's life.
  static bool& HasLoaded();

  // The address the download uses: serverAddress (without a trailing "/")
  // + "/data/" + identifier + "_" + version + ".json"; empty when
  // serverAddress is empty.
  std::string RemoteValuesAddress() const;

  // The sequence: flags on, download, file load, flags off, HasLoaded.
  engine::Routine Load();
  // Fetches the file and, when it is well formed, stores it as "config.json";
  // ends one frame after the reply (or at once, a frame later, without an
  // address).
  engine::Routine FetchRemoteVariables();
  // Loads "config.json" or the resource into allRemoteVariables and raises
  // the update; every failure is logged, never thrown. Ends a frame later.
  engine::Routine LoadRemoteVariables();

 protected:
  // Starts Load unless a sequence already ended in this process.
  void Wake() override;

 private:
  // One attempt of the file load, its failures logged.
  void LoadRemoteValuesOnce();
  // Stores a downloaded body when it is a remote-values file.
  void StoreDownload(const std::string& body);

  struct State {
    VeskSignal<> onRemoteVariablesUpdate;
    Map myRemoteVariables;
    std::vector<std::string> publishOrder;
    Map allRemoteVariables;
    bool hasLoaded = false;
  };
  static State& Current();
};

}  // namespace vesk
