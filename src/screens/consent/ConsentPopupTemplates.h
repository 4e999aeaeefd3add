#pragma once
// The built-in resources of the consent screens, made in code: the terms popup, the
// data-sharing popup with its partner cell, the settings popup (all below the popup folder's
// "GDPR/"), and the tracking-consent manager ("Prefabs/AttManager").

namespace quill {

class AssetRegistry;

void RegisterConsentPopupTemplates(AssetRegistry& registry);

}  // namespace quill
