#pragma once
// Service: the static accessors of the services the game manager owns. Each returns the instance
// the game manager holds at the moment of the call (a new one after every caching of the master
// data). Reaching a service before the game manager holds it is a programming error: the program
// stops with a message naming the accessor. The game manager also holds a FirebaseService, which
// has no accessor.
//
// The registry sits low in the house so that every layer can reach a service by name, while the
// game manager that builds them sits at the top: the manager is a ServiceHolder and tells the
// registry once how to find the current one (SetHolderLookup). A caller includes the header of
// the service it uses; this header only names them.
//
//   ServiceSet   the services, as the game manager holds them
//   GameModes    the launch modes set on the game manager's scene object (all off in normal play)
//   Service      the accessors, and Modes() for the launch modes

#include <memory>

namespace quill {

class ParameterService;
class WordService;
class VersionService;
class PlayerService;
class AdService;
class AnalyticsService;
class ReviewService;
class PushService;
class SkinService;
class GimmickService;
class StageService;
class GDPRService;
class ABTestService;
class FirebaseService;

// ---- What the game manager holds ---------------------------------------------------------------
struct ServiceSet {
    std::shared_ptr<quill::PlayerService> PlayerService;
    std::shared_ptr<quill::AdService> AdService;
    std::shared_ptr<quill::ParameterService> ParameterService;
    std::shared_ptr<quill::WordService> WordService;
    std::shared_ptr<quill::VersionService> VersionService;
    std::shared_ptr<quill::AnalyticsService> AnalyticsService;
    std::shared_ptr<quill::ReviewService> ReviewService;
    std::shared_ptr<quill::PushService> PushService;
    std::shared_ptr<quill::SkinService> SkinService;
    std::shared_ptr<quill::GimmickService> GimmickService;
    std::shared_ptr<quill::StageService> StageService;
    std::shared_ptr<quill::GDPRService> GDPRService;
    std::shared_ptr<quill::ABTestService> ABTestService;
    std::shared_ptr<quill::FirebaseService> FirebaseService;
};

// The promotional recording scenes' switches (all off in normal play).
struct GameModes {
    bool IsCreativeMode = false;               // boot opens the "Creative" scene instead
    bool IsDestroyAllDoctorWhenCatch = false;  // recording scenes: hide the other chasers on a catch
    bool IsControlDoctor = false;              // recording scenes: chaser 1 steered by the gamepad
};

struct ServiceHolder : ServiceSet, GameModes {};

// ---- The accessors -------------------------------------------------------------------------------
class Service {
public:
    static ParameterService& Param();      // balancing parameters
    static WordService& Word();            // texts
    static VersionService& Version();      // app and master versions
    static PlayerService& Player();        // the player's progress and settings
    static AdService& Ad();                // ads
    static AnalyticsService& Analytics();  // analytics events, remote configuration
    static ReviewService& Review();        // when a store review is due
    static PushService& Push();            // local reminders
    static SkinService& Skin();            // skins, ownership, draws
    static GimmickService& Gimmick();      // course gimmicks and their unlock schedule
    static StageService& Stage();          // stage order, courses, seasons, hand-over state
    static GDPRService& GDPR();            // data-protection rules
    static ABTestService& ABTest();        // experiment flags

    // The services as the current game manager holds them; nullptr when there is no manager.
    // For code that runs with and without the game (a panel shown before the services exist).
    static const ServiceSet* Current();
    // The launch modes of the current game manager; all off when there is none.
    static const GameModes& Modes();

    // How to find the current holder (the game manager's lookup; it may answer nullptr).
    using HolderLookup = const ServiceHolder* (*)();
    static void SetHolderLookup(HolderLookup lookup);
};

}  // namespace quill
