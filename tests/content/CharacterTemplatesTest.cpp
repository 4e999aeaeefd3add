/*
 * Loads the character and skin templates from the built-in resources and checks that they fit the
 * animation contract below. For the three character templates, each contract state must exist in
 * the animator with the right looping, and both body models must have a pose for it. For the
 * skins, the master table supplies the names and each body skin must have the same set of poses. A
 * state added to the contract is therefore demanded of the animator and of each figure at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "master/MasterPack.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Renderer.h"
#include "round/CharacterPresenter.h"
#include "round/InGameUtility.h"

namespace quill {
namespace {

// The animation contract of the character state machine: every state it plays, and whether
// the state loops (the running, climbing and finishing states) or plays once.
const std::map<std::string, bool> kContract = {
    {"Run", true},        {"Idle", true},     {"Roll", false},  {"SmallJump", false}, {"BigJump", false},
    {"BigJump2", false},  {"BigJump3", false}, {"Climb", true},  {"ClimbLanding", false}, {"Vault", false},
    {"Catch", false},     {"Caught", false},  {"Death", false}, {"Win", true},        {"Lose", true},
};

class CharacterTemplates : public ::testing::Test {
protected:
    AssetRegistry registry{AssetRegistry::DefaultRoot()};
};

// Poses are keyed by the hash of the state's name, so a renamed state counts as missing. A failed
// ASSERT here leaves only this helper; the calling test goes on with its next check.
void ExpectPosedFigure(const SkinnedMeshRenderer* figure, const std::string& where) {
    ASSERT_NE(figure, nullptr) << where;
    ASSERT_TRUE(figure->poses) << where;
    for (const auto& [state, loops] : kContract) {
        EXPECT_TRUE(figure->poses->count(StringToHash(state))) << where << ": no pose for " << state;
    }
}

TEST_F(CharacterTemplates, CarryTheAnimationContractAndAPosedFigureForEachSide) {
    // Maps the template's name to the tag its root object must carry.
    const std::map<std::string, std::string> templates = {
        {"Player", "Player"}, {"NpcChase", "NpcChase"}, {"NpcEscape", "NpcEscape"}};
    for (const auto& [name, tag] : templates) {
        SceneObject* root = registry.LoadTemplate("BuildIn/Prefabs/Characters/" + name);
        ASSERT_NE(root, nullptr) << registry.LastError();
        EXPECT_EQ(root->Tag(), tag);
        EXPECT_NE(root->GetComponent<CharacterController>(), nullptr) << name;
        EXPECT_NE(root->GetComponent<CharacterPresenter>(), nullptr) << name;
        const Animator* animator = root->GetComponentInChildren<Animator>();
        ASSERT_NE(animator, nullptr) << name;
        ASSERT_TRUE(animator->HasController());
        for (const auto& [state, loops] : kContract) {
            const int hash = StringToHash(state);
            // HasState only tells that the state is there. Its length, looping and speed parameter
            // are in the layer's list, which the loop below searches by the same hash.
            ASSERT_TRUE(animator->HasState(0, hash)) << name << " has no state " << state;
            const auto& layer = animator->Controller()->GetLayer(0);
            for (const auto& s : layer.states) {
                if (s.shortNameHash != hash) continue;
                EXPECT_GT(s.def.length, 0.0f) << state;
                EXPECT_EQ(s.def.loop, loops) << state;
                EXPECT_EQ(s.def.speedParameter, "Speed") << state << " follows the speed-up";
            }
        }
        // Each template carries both the chase and the escape model under CharacterModel,
        // whichever side its name suggests. Renaming one of these objects breaks the lookup by
        // path.
        Transform* model = root->GetTransform()->Find("CharacterModel");
        ASSERT_NE(model, nullptr) << name;
        Transform* chase = model->Find("ChaseModel");
        Transform* escape = model->Find("EscapeModel");
        ASSERT_NE(chase, nullptr);
        ASSERT_NE(escape, nullptr);
        ExpectPosedFigure(chase->Owner()->GetComponent<SkinnedMeshRenderer>(), name + " chase model");
        ExpectPosedFigure(escape->Owner()->GetComponent<SkinnedMeshRenderer>(), name + " escape model");
        // The catch looks for the first descendant named "Syringe", depth first.
        bool syringe = false;
        // Looks through the descendants of the chase model only, and one match is enough.
        for (SceneObject* child : InGameUtility::GetAllChild(*chase->Owner())) syringe = syringe || child->Name() == "Syringe";
        EXPECT_TRUE(syringe) << name << " chaser has a syringe";
    }
}

TEST_F(CharacterTemplates, EverySkinTheMasterListsDressesThePlayerInAPosedFigure) {
    std::string error;
    const auto tables = ReadMasterFolder(std::filesystem::path(QR_SOURCE_DIR) / "content/master", {}, error);
    ASSERT_TRUE(tables.has_value()) << error;
    const auto skin = std::find_if(tables->begin(), tables->end(), [](const MasterTableFile& t) { return t.name == "skin"; });
    ASSERT_NE(skin, tables->end());
    int worn = 0;
    // The first two entries of a table are not data rows, so reading starts at index 2: a table of
    // 12 entries has 10 skins.
    for (size_t i = 2; i < skin->table.size(); ++i) {
        const auto& row = skin->table[i];
        if (row["skin_type"] == 2) continue;  // item skins are an accessory slot, not a body
        const std::string name = row["name"].get<std::string>();
        SceneObject* root = registry.LoadTemplate("BuildIn/Prefabs/Skin/" + name);
        ASSERT_NE(root, nullptr) << registry.LastError();
        // Searches the children too, because the skin's figure need not sit on the template's
        // root.
        ExpectPosedFigure(root->GetComponentInChildren<SkinnedMeshRenderer>(), "skin " + name);
        ++worn;
    }
    // Without this floor the test would pass on a table that had lost its rows, since the loop
    // would check nothing. Item skins do not count towards it.
    EXPECT_GE(worn, 10);
}

}  // namespace
}  // namespace quill
