/*
 * Simulates and draws a particle effect whose particles store only birth time, direction and
 * serial number. Update moves the clock through Advance, which emits new particles and removes
 * expired ones; AppendParts then works out position, size, turn and tint from age and serial.
 * Hashing the serial replaces a random generator, so the same serial gives the same look on every
 * call. Play, Pause and Stop steer the clock and the particle list, and a system that does not
 * loop takes its stop action once its last particle is gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/ObjectTree.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace quill {
namespace {

// A well-mixed 32-bit hash (lowbias32): fixed directions without touching the engine random.
uint32_t Mix(uint32_t x) {
    // Each step can be undone (a shift-xor or a product with an odd number), so different inputs
    // never give the same result.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Uses 24 bits because a float holds such integers exactly; the result runs from 0 to 1, both
// included.
float Unit(uint32_t bits) { return static_cast<float>(bits & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu); }

// A direction around +y: `spread` 0 keeps it straight up, 1 covers the whole sphere.
Vector3 DirectionOf(unsigned serial, float spread) {
    // Two separate draws per particle: serial 3 hashes 7 and 8, serial 4 hashes 9 and 10.
    const float u = Unit(Mix(serial * 2u + 1u));
    const float v = Unit(Mix(serial * 2u + 2u));
    // Picking the height evenly spreads directions evenly over the sphere's surface. Spread 0.5
    // gives heights from 1 down to 0, the upper half.
    const float cosTheta = 1.0f - u * 2.0f * Mathf::Clamp01(spread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = v * 2.0f * Mathf::PI;
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

}  // namespace

Vector3 ParticleSystem::RingPoint(unsigned serial) {
    // Depends on the serial alone, so Emit and OffsetOf find the same place on the ring without
    // storing it.
    const float phi = Unit(Mix(serial * 2u + 7u)) * 2.0f * Mathf::PI;
    return {std::cos(phi), 0, std::sin(phi)};
}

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

void ParticleSystem::SetGlow(bool glow) {
    glow_ = glow;
    EnsureMaterial();
    RenderMaterial& material = *SharedMaterial();
    material.SetMode(MaterialBlend::Fade);
    if (glow) material.dstBlend = BlendFactor::One;  // light adds up: sparks, portals, glints
}

void ParticleSystem::Awake() {
    // A material set before Awake may be shared with others, so it is cloned; EnsureMaterial then
    // creates one only where none was set.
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
        // Play merely resumes a paused system; stopping first forces a start from time zero.
        Stop();
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
    Renderer::OnDisable();
}

void ParticleSystem::Play() {
    // Resumes when paused; otherwise, even while running, Play starts over. serial_ is not reset,
    // so a replay scatters its particles differently.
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
    // The burst of the first cycle; Advance emits those of later cycles.
    Emit(burst);
}

void ParticleSystem::Pause() {
    // Update then leaves time_ alone, so the particles keep their places and are still drawn.
    if (playing_) paused_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        const unsigned serial = serial_++;
        Vector3 direction = DirectionOf(serial, spread);
        if (ringRadius > 0) {  // outwards from its place on the ring, rising by the spread
            const Vector3 out = RingPoint(serial);
            // With spread 0 the rise is 1 * 0 = 0 and particles leave level with the ring.
            direction = (out + Vector3{0, direction.y * spread, 0}).Normalized();
        }
        particles_.push_back({time_, direction, serial});
    }
}

void ParticleSystem::Advance(float seconds) {
    // The lower limit lets the cycle loop below end when duration is 0.
    const float cycleLength = std::max(duration, 1e-3f);
    const float before = time_;
    time_ += seconds;
    // Stream emission inside the emitting window of each cycle.
    if (rateOverTime > 0) {
        const float emitEnd = loop ? time_ : std::min(time_, cycleLength);
        // The part of this step that lies inside the window. With duration 1 and a step from 0.9
        // to 1.1 it is 0.1; the next step gives 0.
        const float emitting = std::max(0.0f, emitEnd - std::min(before, emitEnd));
        // Fractions carry over between frames: at rate 20 and steps of 0.02 the carry goes 0.4,
        // 0.8, 1.2, then one particle is emitted and 0.2 stays.
        emitCarry_ += emitting * rateOverTime;
        const int whole = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(whole);
        Emit(whole);
    }
    if (loop) {
        // A long frame can pass several cycles, each with its burst: with a cycle length of 0.5,
        // reaching 1.2 from the first cycle emits two.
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
    // Past its duration a system still runs until its last particle has expired.
    if (loop || time_ < duration || !particles_.empty()) return;
    // Cleared before the stop action, so the action is taken once per run.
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
    // Computed from age rather than summed per frame, so the path does not depend on frame rate.
    // Straight up at speed 4 with gravity 2, the height after 1 second is 4 - 1 = 3. Changing
    // speed or gravity also moves particles already in flight.
    Vector3 at = p.direction * (startSpeed * age) + Vector3{0, -0.5f * gravity * age * age, 0};
    if (ringRadius > 0) at = at + RingPoint(p.serial) * ringRadius;
    // Applied last, so the place on the ring and the distance travelled turn together about the
    // vertical axis.
    if (orbit != 0) at = Quaternion::Euler(0, orbit * age, 0) * at;
    return at;
}

void ParticleSystem::AppendParts(std::vector<DrawPart>& out) const {
    for (const Particle& p : particles_) {
        const float life = startLifetime > 0 ? Mathf::Clamp01((time_ - p.born) / startLifetime) : 1.0f;
        // Goes from startSize to startSize * endSize: 2 with endSize 0.5 is 1.5 at half life.
        const float size = startSize * (1.0f + (endSize - 1.0f) * life);
        if (size <= 0) continue;
        DrawPart part;
        // The hashed starting angle keeps particles from turning in step.
        const float turn = spin * (time_ - p.born) + Unit(Mix(p.serial * 3u + 5u)) * 360.0f;
        Vector3 scale = Vector3::One() * size;
        Quaternion rotation = Quaternion::Identity();
        switch (shape) {
        case Shape::Puff:
            part.shape = PrimitiveShape::Sphere;
            break;
        case Shape::Cube:  // a confetti flake tumbling as it falls
            part.shape = PrimitiveShape::Box;
            scale = {size, size * 0.25f, size * 0.7f};
            rotation = Quaternion::Euler(turn, turn * 0.6f, 0);
            break;
        case Shape::Diamond:  // a glint: a box stood on its corner, turning about the vertical
            part.shape = PrimitiveShape::Box;
            scale = {size * 0.7f, size * 0.7f, size * 0.15f};
            rotation = Quaternion::Euler(0, turn, 45);
            break;
        }
        part.local = Matrix4::TRS(OffsetOf(p), rotation, scale);
        if (!palette.empty()) {
            const Color c = palette[p.serial % palette.size()];
            const Color base = startColor_;
            // Divides by the start colour, which the material already carries, so tint times base
            // gives the palette colour: 0.4 over 0.8 is 0.5. A zero channel cannot be divided by
            // and passes the palette value through.
            part.tint = {base.r > 0 ? c.r / base.r : c.r, base.g > 0 ? c.g / base.g : c.g, base.b > 0 ? c.b / base.b : c.b, 1};
        }
        // Replaces the alpha set above; endAlpha 0.2 gives 0.6 at half life.
        part.tint.a = 1.0f + (endAlpha - 1.0f) * life;
        out.push_back(part);
    }
}

Bounds ParticleSystem::LocalBounds() const {
    // The longest flight plus the longest fall, added as lengths whatever their directions: speed
    // 2, lifetime 3 and gravity 1 give 6 + 4.5 = 10.5.
    const float reach = std::abs(startSpeed) * startLifetime + 0.5f * std::abs(gravity) * startLifetime * startLifetime;
    return {{}, Vector3::One() * (reach + ringRadius + startSize * std::max(endSize, 1.0f) * 0.5f)};
}

// Passes each field's present value as its fallback and limits numbers to the ranges the
// simulation expects, such as no negative lifetime or size.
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
    // Goes through the setter so the material takes the colour too.
    p.SetStartColor(f.Colour("startColor", p.StartColor()));
    p.shape = f.Choice("shape", p.shape, {{"Puff", ParticleSystem::Shape::Puff}, {"Cube", ParticleSystem::Shape::Cube},
                                          {"Diamond", ParticleSystem::Shape::Diamond}});
    if (f.Has("palette")) {
        // A palette given as an empty list stays empty, and the particles then show the start
        // colour.
        p.palette.clear();
        for (const std::string& code : f.Strings("palette")) {
            const std::optional<Color> colour = TryParseHtmlColor(code);
            // Ends the read, so the fields below keep their earlier values.
            if (!colour) return f.Fail("field \"palette\": \"" + code + "\" is not a colour");
            p.palette.push_back(*colour);
        }
    }
    p.endSize = std::max(0.0f, f.Float("endSize", p.endSize));
    p.endAlpha = Mathf::Clamp01(f.Float("endAlpha", p.endAlpha));
    p.ringRadius = std::max(0.0f, f.Float("ringRadius", p.ringRadius));
    p.orbit = f.Float("orbit", p.orbit);
    p.spin = f.Float("spin", p.spin);
    p.SetGlow(f.Bool("glow", p.Glow()));
});

}  // namespace quill
