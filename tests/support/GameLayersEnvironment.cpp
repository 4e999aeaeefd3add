// Every test program runs with the game's physics layers installed, as the game does at start.
#include <gtest/gtest.h>

#include "common/GameLayers.h"
#include "platform/assets/AssetRegistry.h"

namespace {

class GameLayersEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const quill::Outcome<> installed = quill::GameLayers::Install(quill::AssetRegistry::Main());
        ASSERT_TRUE(installed.ok()) << installed.error;
    }
};

[[maybe_unused]] ::testing::Environment* const kGameLayers =
    ::testing::AddGlobalTestEnvironment(new GameLayersEnvironment);

}  // namespace
