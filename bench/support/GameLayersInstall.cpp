// Every benchmark program runs with the game's physics layers installed, as the game does at start.
#include <cstdio>
#include <cstdlib>

#include "common/GameLayers.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/os/ExitStatus.h"

namespace {

bool InstallGameLayers() {
    const quill::Outcome<> installed = quill::GameLayers::Install(quill::AssetRegistry::Main());
    if (!installed.ok()) {
        std::fprintf(stderr, "bench: %s\n", installed.error.c_str());
        std::exit(quill::ExitStatus::Failed);
    }
    return true;
}

[[maybe_unused]] const bool kGameLayers = InstallGameLayers();

}  // namespace
