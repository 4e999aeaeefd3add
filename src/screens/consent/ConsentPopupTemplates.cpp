/*
 * Builds the consent screens as object templates and registers each under the path its loader asks
 * for. The three popups start from a common frame, get their component on the frame's root, and
 * then have their own buttons and toggles stored in that component's references. Those references
 * are what the popup's Awake later binds, so a part that is built but not stored stays without a
 * reaction. Positions count from the window's centre, with y growing upwards.
 */
#include "screens/consent/ConsentPopupTemplates.h"

#include <string>

#include "screens/consent/AttManager.h"
#include "screens/consent/ConfigPopup.h"
#include "screens/consent/ConfirmationOfTermsPopup.h"
#include "screens/consent/GDPRConfigPopup.h"
#include "screens/consent/PartnerLinkCell.h"
#include "common/ResourcesData.h"
#include "platform/ui/GridLayoutGroup.h"
#include "screens/PopupTemplates.h"

namespace quill {
namespace {

// Both colours have alpha 1, above kVisibleButtonAlpha (0.5), so buttons in them wear the shipped
// face.
constexpr Color kLink{0.25f, 0.45f, 0.8f, 1};
// Same numbers as UiBuild::Palette::Grey, but a separate constant: changing one leaves the other
// as it is.
constexpr Color kGrey{0.55f, 0.56f, 0.6f, 1};

// "GDPR/ConfigPopup" becomes PopupPath + "/GDPR/ConfigPopup". GDPRConfigPopup joins the partner
// cell's path in the same way, so the two must stay alike.
std::string InPopupFolder(const std::string& name) { return std::string(ResourcesData::PopupPath) + "/" + name; }

std::shared_ptr<SceneObject> BuildTermsPopup() {
    PopupFrame frame = BuildPopupFrame("ConfirmationOfTermsPopup", {560, 600}, false);
    frame.title->SetText("Terms of Use");
    frame.description->SetText("Please read and agree to the Terms of Use and the Privacy Policy to play.");
    frame.description->GetTransform()->SetLocalPosition({0, 150, 0});
    frame.yes.label->SetText("Start");
    auto* popup = frame.root->AddComponent<ConfirmationOfTermsPopup>();
    WirePopup(*popup, frame);
    // The two page buttons sit 80 apart (60 and -20) and are 64 high, which leaves a gap of 16.
    popup->termsOfUseBtn_ = UiBuild::AddButton(*frame.window, "TermsOfUseBtn", "Terms of Use", {360, 64}, {0, 60}, kLink).button;
    popup->privacyPolicyUseBtn_ =
        UiBuild::AddButton(*frame.window, "PrivacyPolicyBtn", "Privacy Policy", {360, 64}, {0, -20}, kLink).button;
    // Starts off, so ConfirmationOfTermsPopup::Awake disables the yes button until the player
    // agrees.
    popup->agreeAllToggle_ = UiBuild::AddToggle(*frame.window, "AgreeAllToggle", "I agree to all", {-160, -110}, false);
    return frame.root;
}

std::shared_ptr<SceneObject> BuildPartnerLinkCell() {
    auto root = SceneObject::CreateTemplate("PartnerLinkCell");
    // Same size as the grid cell in BuildSharingPopup; change the two together.
    root->AddComponent<RectTransform>()->SetSizeDelta({440, 56});
    UiBuild::ButtonParts link = UiBuild::AddButton(*root, "LinkBtn", "", {440, 52}, {}, kLink);
    auto* cell = root->AddComponent<PartnerLinkCell>();
    // PartnerLinkCell::Init later writes the partner's title into this label.
    cell->linkBtn_ = link.button;
    cell->btnText_ = link.label;
    return root;
}

std::shared_ptr<SceneObject> BuildSharingPopup() {
    PopupFrame frame = BuildPopupFrame("GDPRConfigPopup", {580, 860}, false);
    frame.title->SetText("Data Settings");
    frame.description->SetText("We share data with our partners to show you relevant ads.");
    frame.description->GetTransform()->SetLocalPosition({0, 300, 0});
    frame.description->Owner()->GetComponent<RectTransform>()->SetSizeDelta({520, 120});
    frame.yes.label->SetText("OK");
    auto* popup = frame.root->AddComponent<GDPRConfigPopup>();
    WirePopup(*popup, frame);
    // The false here is just a placeholder: GDPRConfigPopup::Awake sets the toggle to the stored
    // choice.
    popup->shareMyDataToggle_ = UiBuild::AddToggle(*frame.window, "ShareMyDataToggle", "Share my data", {-160, 200}, false);

    SceneObject* list = UiBuild::AddPanel(*frame.window, "ScrollView", {480, 300}, {0, 20}, {0.92f, 0.92f, 0.94f, 1});
    SceneObject* content = UiBuild::AddStretched(*list, "Content")->Owner();
    auto* grid = content->AddComponent<GridLayoutGroup>();
    // Cells 440 wide in a list 480 wide leave room for one column. Each row takes 56 + 8 = 64, so
    // four rows need 4 * 56 + 3 * 8 = 248 of the 300 units.
    grid->SetCellSize({440, 56});
    grid->SetSpacing({0, 8});
    // The partner cells are not part of the template; CreatePartnerCells adds them to this object
    // when the popup awakes.
    popup->scrollViewContent_ = content;

    UiBuild::ButtonParts remove = UiBuild::AddButton(*frame.window, "DeleteAllMyDataBtn", "Delete all my data",
                                                     {360, 64}, {0, -220}, kGrey);
    popup->deleteAllMyDataBtn_ = remove.button;
    popup->deleteAllMyDataBtnText_ = remove.label;
    SceneObject* disabled = UiBuild::AddPanel(*frame.window, "DisableImage", {520, 60}, {0, -310}, {0.9f, 0.6f, 0.2f, 0.9f});
    // The notice is there to be read, so it lets touches through to what lies behind.
    disabled->GetComponent<Image>()->SetRaycastTarget(false);
    UiBuild::AddLabel(*disabled, "Text", "Turn sharing on to continue", {500, 56}, {}, 24);
    // ShowSharing switches this whole object, so the label goes with its panel.
    popup->disableImageObject_ = disabled;
    return frame.root;
}

std::shared_ptr<SceneObject> BuildSettingsPopup() {
    PopupFrame frame = BuildPopupFrame("ConfigPopup", {540, 620}, true);
    frame.title->SetText("Settings");
    // The frame's description and yes button have no use in this popup; they are switched off but
    // stay in the frame.
    frame.description->Owner()->SetActive(false);
    frame.yes.button->Owner()->SetActive(false);
    auto* popup = frame.root->AddComponent<ConfigPopup>();
    WirePopup(*popup, frame);
    popup->termsOfUseBtn_ = UiBuild::AddButton(*frame.window, "TermsOfUseBtn", "Terms of Use", {380, 70}, {0, 150}, kLink).button;
    popup->privacyPolicyBtn_ =
        UiBuild::AddButton(*frame.window, "PrivacyPolicyBtn", "Privacy Policy", {380, 70}, {0, 60}, kLink).button;
    // The rows are 90 apart and 70 high. The two buttons that ConfigPopup may hide come last, so
    // hiding both leaves no hole between the upper two.
    popup->contactUsBtn_ = UiBuild::AddButton(*frame.window, "ContactUsBtn", "Contact Us", {380, 70}, {0, -30}, kLink).button;
    popup->dataSettingBtn_ =
        UiBuild::AddButton(*frame.window, "DataSettingBtn", "Data Settings", {380, 70}, {0, -120}, kLink).button;
    return frame.root;
}

std::shared_ptr<SceneObject> BuildAttManager() {
    auto root = SceneObject::CreateTemplate("AttManager");
    // The component must sit on the root, where AttManager::CreateInstance looks for it on the
    // copy.
    root->AddComponent<AttManager>();
    return root;
}

}  // namespace

// Every template is built during this call, not at first use. The popups and the cell go below the
// popup folder, while AttManager::kResource is already a full path.
void RegisterConsentPopupTemplates(AssetRegistry& registry) {
    RegisterBuiltInTemplate(registry, InPopupFolder("GDPR/ConfirmationOfTermsPopup"), BuildTermsPopup());
    RegisterBuiltInTemplate(registry, InPopupFolder("GDPR/GDPRConfigPopup"), BuildSharingPopup());
    RegisterBuiltInTemplate(registry, InPopupFolder("GDPR/ConfigPopup"), BuildSettingsPopup());
    RegisterBuiltInTemplate(registry, InPopupFolder(GDPRConfigPopup::kPartnerCellResource), BuildPartnerLinkCell());
    RegisterBuiltInTemplate(registry, AttManager::kResource, BuildAttManager());
}

}  // namespace quill
