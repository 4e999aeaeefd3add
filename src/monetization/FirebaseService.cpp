#include "monetization/FirebaseService.h"

#include "platform/core/World.h"
#include "platform/sdk/AppAnalyticsSdk.h"

namespace quill {
namespace {

AppAnalyticsSdk* CurrentWorldSdk() {
    return World::HasCurrent() ? &World::Current().System<AppAnalyticsSdk>() : nullptr;
}

}  // namespace

FirebaseService::FirebaseService() : FirebaseService(CurrentWorldSdk()) {}

FirebaseService::FirebaseService(AppAnalyticsSdk* sdk) {
    if (sdk == nullptr) return;
    // The result may arrive after this service was replaced: it then starts the SDK all the
    // same (the SDK is the process's) but marks nothing here.
    std::weak_ptr<bool> started = started_;
    sdk->CheckAndFixDependenciesAsync([sdk, started](DependencyStatus status) {
        if (status != DependencyStatus::Available) return;
        const bool ok = sdk->DefaultInstance();
        if (const auto flag = started.lock()) *flag = ok;
    });
}

}  // namespace quill
