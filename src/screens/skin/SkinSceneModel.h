#pragma once
// SkinSceneModel: the skin screen's state — the selected skin (an observable value; a new
// subscriber gets the current one) and the 3D model of the selected normal or special skin that
// stands in the middle of the screen.
//
//   SetSkin          select (notifies only on a different skin)
//   CreateSkinModel  the model named after the skin under "Prefabs/Skin" at kModelPosition,
//                    replacing the one shown (nothing when the resource is missing)

#include "master/entities/SkinEntity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reactive/ReactiveProperty.h"

namespace quill {

class SceneObject;

class SkinSceneModel {
public:
    static constexpr Vector3 kModelPosition{0, -0.725f, -4.76f};

    const ReactiveProperty<const SkinEntity*>& SkinReactiveProperty() const { return skinReactiveProperty_; }
    const SkinEntity* Skin() const { return skinReactiveProperty_.Value(); }
    void SetSkin(const SkinEntity* skin) { skinReactiveProperty_.SetValue(skin); }

    void CreateSkinModel(const SkinEntity& skin);
    SceneObject* SkinModelObject() const { return skinModelObject_.Get(); }

private:
    ReactiveProperty<const SkinEntity*> skinReactiveProperty_{nullptr};
    Ref<SceneObject> skinModelObject_;
};

}  // namespace quill
