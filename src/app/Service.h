#pragma once
// Static accessors of the services the game manager owns; each returns the instance held by the
// game manager at the moment of the call (a new one after every caching of the master data).
// Reaching a service before the game manager holds it is a programming error: the program stops
// with a message naming the accessor. The game manager also holds a FirebaseService, which has no
// accessor.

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
};

}  // namespace quill
