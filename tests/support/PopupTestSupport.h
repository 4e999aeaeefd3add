#pragma once
// A game with the popup manager of the boot scene and the built-in popup resources, for
// tests of the popup framework and of the screens made of popups.

#include <memory>
#include <string>
#include <vector>

#include "common/AppUrl.h"
#include "screens/consent/ConsentPopupTemplates.h"
#include "services/GDPRService.h"
#include "screens/BuiltInResources.h"
#include "screens/CommonPopup.h"
#include "screens/PopupTemplates.h"
#include "screens/VelPopupManager.h"
#include "support/GameTestSupport.h"

namespace quill::test {

class PopupTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterCommonPopupTemplates(BuiltInRegistry());
        RegisterConsentPopupTemplates(BuiltInRegistry());
        popups = MakePopupManager();
    }

    // The manager as the boot scene places it; it hides its loading indicator when it starts.
    VelPopupManager* MakePopupManager() {
        SceneObject* original = LoadBuiltInTemplate(kPopupManagerResource);
        EXPECT_NE(original, nullptr);
        return world->Instantiate(*original)->GetComponent<VelPopupManager>();
    }

    // A game manager whose consent service reads `timeZone` (settings done, no master data).
    void SetUpConsent(const std::string& timeZone) {
        VelGameManager::Collaborators with = manager->GetCollaborators();
        with.MakeGDPRService = [timeZone] {
            return std::make_shared<GDPRService>([timeZone] { return timeZone; });
        };
        manager->SetCollaborators(with);
        Run(manager->InitSetting());
    }

    // Boots with the consent service reading `timeZone`: settings, then the master load of the
    // lists the test has put into data.model.
    void BootConsent(const std::string& timeZone) {
        SetUpConsent(timeZone);
        Run(manager->LoadMasterDataAsync([this] { log.push_back("failed"); }));
        ASSERT_TRUE(manager->IsInitialized);
    }

    // Records every address handed to the URL handler instead of opening it.
    void RecordUrls() {
        AppUrl::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return OpenResult::Success(Done{});
        });
    }
    void TearDown() override {
        AppUrl::SetHandler(nullptr);
        GameTest::TearDown();
    }

    void Frames(int n) { world->RunFrames(n, kFrame); }
    // Enough frames for a popup's "Show" or "Hide" to end and its callback to run.
    void AnimationEnds() { Frames(12); }

    CommonPopup* OpenCommon() { return popups->Create<CommonPopup>(Popup::Common); }

    VelPopupManager* popups = nullptr;
    std::vector<std::string> opened;             // addresses handed to the URL handler
};

}  // namespace quill::test
