#pragma once
// FirebaseService: prepares the app-analytics SDK when the game manager builds its services.
// Made, it asks the SDK to check and fix its dependencies; when the check (delivered later on
// the main thread) reports them all available, it takes the SDK's default app instance, which
// starts the SDK. Otherwise nothing happens. It has no Service accessor.

#include <memory>

namespace quill {

class AppAnalyticsSdk;

class FirebaseService {
public:
    // The SDK of the current world, when there is one.
    FirebaseService();
    explicit FirebaseService(AppAnalyticsSdk* sdk);
    virtual ~FirebaseService() = default;

    bool IsStarted() const { return *started_; }

private:
    std::shared_ptr<bool> started_ = std::make_shared<bool>(false);  // outlives a late check result
};

}  // namespace quill
