#pragma once
// Static accessors of the services owned by the game manager. Reaching a service before the
// game manager holds it is a programming error: the program stops with a message naming it.

namespace quill {

class ParameterService;
class WordService;
class PlayerService;
class AdService;
class AnalyticsService;
class SkinService;
class GimmickService;
class StageService;
class ABTestService;

class Service {
public:
    static ParameterService& Param();
    static WordService& Word();
    static PlayerService& Player();
    static AdService& Ad();
    static AnalyticsService& Analytics();
    static SkinService& Skin();
    static GimmickService& Gimmick();
    static StageService& Stage();
    static ABTestService& ABTest();
};

}  // namespace quill
