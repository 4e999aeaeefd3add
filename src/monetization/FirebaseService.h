#pragma once
// The app-analytics service the game manager holds (it has no Service accessor). Its SDK start-up
// and events join this class with the analytics work.

namespace quill {

class FirebaseService {
public:
    virtual ~FirebaseService() = default;
};

}  // namespace quill
