#pragma once
// HomeScreens: the two home panels as the scene "InGame" holds them, built in code under the
// scene's canvas (both inactive; the flow's view shows the one its A/B flag asks for). Sizes are
// canvas units of the 640 x 1136 reference screen.

namespace quill {

class HomePanel;
class NewHomePanel;
class SceneObject;

struct HomeScreens {
    HomePanel* classic = nullptr;
    NewHomePanel* fresh = nullptr;
};

HomeScreens BuildHomeScreens(SceneObject& canvas);

}  // namespace quill
