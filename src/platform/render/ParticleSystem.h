#pragma once
// ParticleSystem: a small burst-and-stream particle effect the renderer draws as soft spheres
// (puffs, sparkles, smoke). Particles fly out from the object's origin in fixed pseudo-random
// directions (the same every run: the effect never draws from the engine's random generator),
// slow under gravity and shrink as they age. They live in the object's space, so a moving
// effect carries its particles along.
//
//   settings   duration / loop / playOnAwake / startLifetime / startSpeed / startSize / burst /
//              rateOverTime / gravity / spread / stopAction, and the start colour
//   look       shape (puffs, cubes, flat diamonds), palette (each particle one of its colours),
//              endSize / endAlpha over a particle's life, ringRadius (born on a ring about the
//              origin), orbit and spin (degrees per second about the vertical), glow (additive)
//   control    Play (from the start, or resumes after Pause) / Pause / Stop / Clear
//   queries    IsPlaying / IsPaused / IsAlive / Time / ParticleCount
//
// Disabling the effect (or its object) stops it; an effect that plays on awake starts again
// from the beginning each time it is enabled. Time runs in game time (a time scale of 0 holds the effect). A one-shot effect (no loop) ends
// when its duration is over and its last particle has died; then the stop action runs: nothing,
// deactivate the object, or destroy it.

#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

namespace quill {

class ParticleSystem final : public Renderer {
    QUILL_COMPONENT(ParticleSystem)
public:
    enum class StopAction { None, Disable, Destroy };

    // ---- Settings --------------------------------------------------------------------------
    float duration = 1.0f;                          // seconds of emission per cycle
    bool loop = false;                              // emit again at the end of every cycle
    bool playOnAwake = true;                        // starts by itself whenever it is enabled
    float startLifetime = 0.6f;                     // seconds a particle lives
    float startSpeed = 2.0f;                        // units per second at birth
    float startSize = 0.25f;                        // diameter at birth; shrinks to 0 at death
    int burst = 8;                                  // particles emitted at the start of a cycle
    float rateOverTime = 0;                         // further particles per second of the cycle
    float gravity = 0;                              // downward acceleration, units per s²
    float spread = 1.0f;                            // 0: straight up, 1: in every direction
    StopAction stopAction = StopAction::None;

    // ---- Look ------------------------------------------------------------------------------
    enum class Shape { Puff, Cube, Diamond };
    Shape shape = Shape::Puff;
    std::vector<Color> palette;                     // empty: every particle in the start colour
    float endSize = 0;                              // size at death, as a share of startSize
    float endAlpha = 1;                             // alpha at death, as a share of the colour's
    float ringRadius = 0;                           // > 0: born on a horizontal ring, flying outwards
    float orbit = 0;                                // degrees per second round the vertical axis
    float spin = 0;                                 // degrees per second each particle turns
    void SetGlow(bool glow);                        // additive light instead of fading paint
    bool Glow() const { return glow_; }

    Color StartColor() const { return startColor_; }
    // The colour of particles; also the colour of the effect's own material.
    void SetStartColor(Color color);

    // ---- Control ---------------------------------------------------------------------------
    void Play();                                    // resumes a paused effect, else restarts it
    void Pause();                                   // freezes the particles where they are
    void Stop();                                    // no more particles; the live ones go too
    void Clear() { particles_.clear(); }

    // ---- Queries ---------------------------------------------------------------------------
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float Time() const { return time_; }            // seconds since the current play began
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // ---- Life cycle and drawing ------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void AppendParts(std::vector<DrawPart>& out) const override;
    Bounds LocalBounds() const override;

private:
    struct Particle {
        float born;                                 // seconds into the play
        Vector3 direction;                          // unit
        unsigned serial;                            // picks its colour, ring place and turn
    };
    void Emit(int count);
    void Advance(float seconds);
    Vector3 OffsetOf(const Particle& p) const;
    static Vector3 RingPoint(unsigned serial);      // a fixed point of the unit ring
    void EnsureMaterial();

    Color startColor_{1, 1, 1, 1};
    bool glow_ = false;
    float time_ = 0;
    float emitCarry_ = 0;                           // fractional particles owed by the rate
    int cycle_ = 0;
    unsigned serial_ = 0;                           // particles emitted so far (picks directions)
    bool playing_ = false;
    bool paused_ = false;
    std::vector<Particle> particles_;
};

}  // namespace quill
