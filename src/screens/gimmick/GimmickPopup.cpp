/*
 * Shows the next and after-next gimmick panels side by side and swaps them after an unlock. Panels
 * are instantiated from templates and filled from the current gimmick schedule; their callbacks
 * come back here and start a refresh routine. The routine slides the old panels out to the left,
 * builds new ones off stage on the right and slides them in, with the touch guard on throughout.
 * The panel Refs point at the newest panels, so an old one must be sent away or remembered before
 * new ones are created.
 */
#include "screens/gimmick/GimmickPopup.h"

#include "common/Service.h"
#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/BuiltInResources.h"
#include "screens/gimmick/AfterNextGimmickPanel.h"
#include "screens/gimmick/NextGimmickPanel.h"
#include "services/GimmickService.h"
#include "services/PlayerService.h"
#include "services/StageService.h"

namespace quill {
namespace {

// Returns null when the template or the root is missing. On a refresh the copy starts kOffstage to
// the right of its template position, so it is not seen until Slide brings it to 0.
template <class Panel>
Panel* CreatePanel(const char* resource, Transform* root, bool isRefresh) {
    const SceneObject* original = LoadBuiltInTemplate(resource);
    if (original == nullptr || root == nullptr) return nullptr;
    SceneObject* copy = World::Current().Instantiate(*original, root);
    if (isRefresh) {
        Transform& t = *copy->GetTransform();
        Vector3 p = t.LocalPosition();
        p.x += GimmickPopup::kOffstage;
        t.SetLocalPosition(p);
    }
    return copy->GetComponent<Panel>();
}

// Slides `panel` to local x over the slide time; destroys it on arrival when asked.
void Slide(Component* panel, float x, bool destroyOnArrival) {
    if (panel == nullptr) return;
    SceneObject* object = panel->Owner();
    Tween slide = Tweens::LocalMoveX(*object->GetTransform(), x, GimmickPopup::kSlideSeconds).SetEase(Ease::Linear);
    // The object is held by Ref because the popup, and the panel with it, may be destroyed before
    // the slide arrives.
    if (destroyOnArrival) slide.OnComplete([ref = Ref<SceneObject>(object)] {
        if (SceneObject* o = ref.Get()) World::Current().Destroy(o);
    });
}

}  // namespace

void GimmickPopup::Init() {
    BasePopup::Init();
    CreateAllGimmickPanel(Service::Gimmick().IsAutoComplete, false);
}

void GimmickPopup::Show(Callback showCB) {
    BasePopup::Show(std::move(showCB));
    Button* next = nextBtn_.Get();
    if (next == nullptr) return;
    next->Owner()->SetActive(true);
    CanvasGroup* group = next->Owner()->GetComponent<CanvasGroup>();
    if (group == nullptr) return;
    // The button is active but transparent at first. With a delay of 2 it begins to appear after 2
    // seconds and is fully visible at 2.5. Without a CanvasGroup it is visible at once.
    group->SetAlpha(0);
    Tweens::Fade(*group, 1.0f, 0.5f).SetDelay(Service::Param().GetParam("delay_show_no_thanks_btn"));
}

void GimmickPopup::CreateAllGimmickPanel(bool isComplete, bool isRefresh) {
    // The schedule is read anew on each call, so a refresh after an unlock picks up the gimmicks
    // that have moved up.
    const GimmickService::Schedule player = Service::Gimmick().GetSchedule();
    const int32_t nowSeason = Service::Stage().NowSeasonId;
    const GimmickProgress progress =
        NextGimmickProgress(Service::Player().CurrentStageNum(), nowSeason, player.NextGimmickSeasonId,
                            Service::Stage().GetSeasonStageCount(nowSeason));
    NextGimmickPanel* panel = CreatePanel<NextGimmickPanel>(kNextGimmickPanelResource, nextPanelRoot_.Get(), isRefresh);
    // Overwrites the Ref without destroying the previous panel; on a refresh the caller has
    // already slid that one out.
    nextPanel_ = panel;
    if (panel != nullptr) {
        const Ref<GimmickPopup> self(this);
        panel->Init(Service::Gimmick().GetGimmickEntity(player.NextGimmickId), player.NextGimmickSeasonId,
                    progress.progressRate, progress.perRate, isComplete, [self] {
                        if (GimmickPopup* popup = self.Get()) popup->RefreshNextPanel();
                    });
    }
    CreateAfterNextGimmickPanel(isRefresh, isComplete);
}

void GimmickPopup::CreateAfterNextGimmickPanel(bool isRefresh, bool isComplete) {
    const GimmickService::Schedule player = Service::Gimmick().GetSchedule();
    AfterNextGimmickPanel* panel =
        CreatePanel<AfterNextGimmickPanel>(kAfterNextGimmickPanelResource, afterNextPanelRoot_.Get(), isRefresh);
    afterNextPanel_ = panel;
    if (panel == nullptr) return;
    const Ref<GimmickPopup> self(this);
    panel->Init(Service::Gimmick().GetGimmickEntity(player.AfterNextGimmickId), player.AfterNextGimmickSeasonId,
                [self] {
                    if (GimmickPopup* popup = self.Get()) popup->RefreshAfterNextPanel();
                },
                isComplete);
}

void GimmickPopup::RefreshNextPanel() { StartRoutine(*this, RefreshNextPanelAnimation()); }

void GimmickPopup::RefreshAfterNextPanel() { StartRoutine(*this, RefreshAfterNextPanelAnimation()); }

Routine GimmickPopup::RefreshNextPanelAnimation() {
    constexpr float t = kSlideSeconds;
    SetTouchGuard(true);
    // The wait lets the completed state be seen before the panel leaves: 0.6 seconds after an
    // unlock by video, one slide time plus 1.3 seconds after an automatic completion.
    co_await WaitForSeconds(Service::Gimmick().IsAutoComplete ? t + 0.7 + 0.6 : 0.6);
    Slide(nextPanel_.Get(), -kOffstage, true);
    co_await WaitForSeconds(t);
    // CreateAllGimmickPanel is about to replace afterNextPanel_, so the old panel is kept here;
    // otherwise it could no longer be slid out and would stay beneath the new one.
    const Ref<AfterNextGimmickPanel> oldAfterNext = afterNextPanel_;
    CreateAllGimmickPanel(false, true);
    co_await NextFrame();
    // The new next panel comes in while the old after-next panel leaves, as if the gimmick moved
    // up one place. The new after-next panel follows once that place is empty.
    Slide(nextPanel_.Get(), 0, false);
    Slide(oldAfterNext.Get(), -kOffstage, true);
    co_await WaitForSeconds(t);
    Slide(afterNextPanel_.Get(), 0, false);
    co_await WaitForSeconds(t);
    SetTouchGuard(false);
}

Routine GimmickPopup::RefreshAfterNextPanelAnimation() {
    constexpr float t = kSlideSeconds;
    SetTouchGuard(true);
    co_await WaitForSeconds(0.5);
    // Only the after-next panel is replaced; the next panel keeps its place and its progress. The
    // old one has left and been destroyed, or is about to be, when its successor is created.
    Slide(afterNextPanel_.Get(), -kOffstage, true);
    co_await WaitForSeconds(t);
    // isComplete is false here, so the new panel shows the gimmick now scheduled after the next
    // one, or coming soon if there is none.
    CreateAfterNextGimmickPanel(true, false);
    co_await NextFrame();
    Slide(afterNextPanel_.Get(), 0, false);
    co_await WaitForSeconds(t);
    SetTouchGuard(false);
}

NextGimmickPanel* GimmickPopup::NextPanel() const { return nextPanel_.Get(); }

AfterNextGimmickPanel* GimmickPopup::AfterNextPanel() const { return afterNextPanel_.Get(); }

bool GimmickPopup::IsTouchGuarded() const {
    const SceneObject* guard = touchGuardObj_.Get();
    return guard != nullptr && guard->ActiveSelf();
}

void GimmickPopup::SetTouchGuard(bool on) {
    if (SceneObject* guard = touchGuardObj_.Get()) guard->SetActive(on);
}

void GimmickPopup::RemapReferences(const RefMap& map) {
    // The base class remaps the references it declares; the calls below cover those of this popup,
    // including the panels created at run time.
    ResultPopup::RemapReferences(map);
    map.Remap(touchGuardObj_);
    map.Remap(nextPanelRoot_);
    map.Remap(afterNextPanelRoot_);
    map.Remap(nextPanel_);
    map.Remap(afterNextPanel_);
}

}  // namespace quill
