// How a character looks: the NPC escapers' sweater.
#include "RoundFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderMaterial.h"
#include "round/CharacterView.h"

namespace quill {
namespace {

// Each test builds a character from bare scene objects and calls Init itself, so no round has to
// be started.
class CharacterViewTest : public RoundFixture {
protected:
    // A character whose escape model carries the "TTBSweater" mesh with two slots.
    SkinnedMeshRenderer* Dressed(SceneObject& character) {
        SceneObject* escape = character.CreateChild("CharacterModel")->CreateChild("EscapeModel");
        // The chained CreateChild calls above return only the innermost child, so the shared
        // parent is looked up again to give it its second model.
        character.GetTransform()->Find("CharacterModel")->Owner()->CreateChild("ChaseModel");
        auto* sweater = escape->CreateChild(CharacterView::NpcSweaterMeshName)->AddComponent<SkinnedMeshRenderer>();
        // Two different materials make a swap in the wrong slot visible.
        sweater->SetSharedMaterials({body, std::make_shared<RenderMaterial>("Plain")});
        return sweater;
    }
    std::shared_ptr<RenderMaterial> body = std::make_shared<RenderMaterial>("Body");
};

TEST_F(CharacterViewTest, NpcEscaperWearsTheSweaterInTheSecondSlotOfItsSweaterMesh) {
    SceneObject* npc = SceneObject::Create("Npc");
    SkinnedMeshRenderer* sweater = Dressed(*npc);
    npc->AddComponent<CharacterView>()->Init(CharacterMoveType::Escape, false, "Ann");
    // Asserted first, because indexing slot 1 of a shorter list would be undefined.
    ASSERT_EQ(sweater->SharedMaterials().size(), 2u);
    EXPECT_EQ(sweater->SharedMaterials()[0], body);  // the first slot keeps its material
    // This compares pointers, so repeated loads have to hand out the same material object.
    EXPECT_EQ(sweater->SharedMaterials()[1], CharacterView::LoadNpcSweaterMaterial());
    EXPECT_EQ(sweater->SharedMaterials()[1]->name, "NpcSweater");
}

TEST_F(CharacterViewTest, ModelsWithoutTheSweaterMeshKeepTheirLook) {
    SceneObject* npc = SceneObject::Create("Npc");
    SceneObject* escape = npc->CreateChild("CharacterModel")->CreateChild("EscapeModel");
    auto* look = escape->AddComponent<SkinnedMeshRenderer>();
    look->SetSharedMaterials({body});
    npc->AddComponent<CharacterView>()->Init(CharacterMoveType::Escape, false, "Bo");
    // Comparing the whole list catches an appended slot as well as a replaced material.
    EXPECT_EQ(look->SharedMaterials(), (std::vector<std::shared_ptr<RenderMaterial>>{body}));
}

}  // namespace
}  // namespace quill
