#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/ObjectTree.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace quill {
namespace {

// A well-mixed 32-bit hash (lowbias32): fixed directions without touching the engine random.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float Unit(uint32_t bits) { return static_cast<float>(bits & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu); }

// A direction around +y: `spread` 0 keeps it straight up, 1 covers the whole sphere.
Vector3 DirectionOf(unsigned serial, float spread) {
    const float u = Unit(Mix(serial * 2u + 1u));
    const float v = Unit(Mix(serial * 2u + 2u));
    const float cosTheta = 1.0f - u * 2.0f * Mathf::Clamp01(spread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = v * 2.0f * Mathf::PI;
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

}  // namespace

void ParticleSystem::SetStartColor(Color color) {
    startColor_ = color;
    EnsureMaterial();
    if (RenderMaterial* material = SharedMaterial()) material->color = color;
}

void ParticleSystem::EnsureMaterial() {
    // Every effect copy owns its material, so colouring one never colours another.
    if (SharedMaterials().empty() || SharedMaterial() == nullptr)
        SetSharedMaterial(std::make_shared<RenderMaterial>("Particles", startColor_, MaterialBlend::Fade));
}

void ParticleSystem::Awake() {
    if (!SharedMaterials().empty() && SharedMaterial() != nullptr) SetSharedMaterial(SharedMaterial()->Clone());
    EnsureMaterial();
    SharedMaterial()->color = startColor_;
    // A copy starts from nothing; it plays when it is enabled, if it plays on awake.
    particles_.clear();
    playing_ = false;
    paused_ = false;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) {
        Stop();
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
    Renderer::OnDisable();
}

void ParticleSystem::Play() {
    if (playing_ && paused_) {
        paused_ = false;
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0;
    cycle_ = 0;
    emitCarry_ = 0;
    particles_.clear();
    Emit(burst);
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) particles_.push_back({time_, DirectionOf(serial_++, spread)});
}

void ParticleSystem::Advance(float seconds) {
    const float cycleLength = std::max(duration, 1e-3f);
    const float before = time_;
    time_ += seconds;
    // Stream emission inside the emitting window of each cycle.
    if (rateOverTime > 0) {
        const float emitEnd = loop ? time_ : std::min(time_, cycleLength);
        const float emitting = std::max(0.0f, emitEnd - std::min(before, emitEnd));
        emitCarry_ += emitting * rateOverTime;
        const int whole = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(whole);
        Emit(whole);
    }
    if (loop) {
        while (time_ >= cycleLength * static_cast<float>(cycle_ + 1)) {
            ++cycle_;
            Emit(burst);
        }
    }
    std::erase_if(particles_, [this](const Particle& p) { return time_ - p.born >= startLifetime; });
}

void ParticleSystem::Update() {
    if (!playing_ || paused_) return;
    Advance(World::Current().Clock().deltaTime);
    if (loop || time_ < duration || !particles_.empty()) return;
    playing_ = false;
    switch (stopAction) {
    case StopAction::None:
        return;
    case StopAction::Disable:
        Owner()->SetActive(false);
        return;
    case StopAction::Destroy:
        World::Current().Destroy(Owner());
        return;
    }
}

Vector3 ParticleSystem::OffsetOf(const Particle& p) const {
    const float age = time_ - p.born;
    return p.direction * (startSpeed * age) + Vector3{0, -0.5f * gravity * age * age, 0};
}

void ParticleSystem::AppendParts(std::vector<DrawPart>& out) const {
    for (const Particle& p : particles_) {
        const float life = startLifetime > 0 ? Mathf::Clamp01((time_ - p.born) / startLifetime) : 1.0f;
        const float size = startSize * (1.0f - life);
        if (size <= 0) continue;
        DrawPart part;
        part.shape = PrimitiveShape::Sphere;
        part.local = Matrix4::TRS(OffsetOf(p), Quaternion::Identity(), Vector3::One() * size);
        out.push_back(part);
    }
}

Bounds ParticleSystem::LocalBounds() const {
    const float reach = std::abs(startSpeed) * startLifetime + 0.5f * std::abs(gravity) * startLifetime * startLifetime;
    return {{}, Vector3::One() * (reach + startSize * 0.5f)};
}

QUILL_COMPONENT_READER(ParticleSystem, [](ParticleSystem& p, const Fields& f) {
    p.duration = std::max(0.0f, f.Float("duration", p.duration));
    p.loop = f.Bool("loop", p.loop);
    p.playOnAwake = f.Bool("playOnAwake", p.playOnAwake);
    p.startLifetime = std::max(0.0f, f.Float("startLifetime", p.startLifetime));
    p.startSpeed = f.Float("startSpeed", p.startSpeed);
    p.startSize = std::max(0.0f, f.Float("startSize", p.startSize));
    p.burst = std::clamp(f.Int("burst", p.burst), 0, 1000);
    p.rateOverTime = std::clamp(f.Float("rateOverTime", p.rateOverTime), 0.0f, 1000.0f);
    p.gravity = f.Float("gravity", p.gravity);
    p.spread = Mathf::Clamp01(f.Float("spread", p.spread));
    p.stopAction = f.Choice("stopAction", p.stopAction,
                            {{"None", ParticleSystem::StopAction::None},
                             {"Disable", ParticleSystem::StopAction::Disable},
                             {"Destroy", ParticleSystem::StopAction::Destroy}});
    p.SetStartColor(f.Colour("startColor", p.StartColor()));
});

}  // namespace quill
