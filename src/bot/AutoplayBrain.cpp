/*
 * Decides a stick direction from one snapshot at a time. Decide gets a wish from Chase or Escape,
 * lets a break-away override it when the character has made no headway, then applies the noise and
 * normalises. The last heading, the prey, the positions seen and the character's own path persist
 * between calls, so snapshots must come in time order. Escape weighs items against chasers and
 * passes its result through Confine; Chase clamps its aim to the field instead.
 */
#include "bot/AutoplayBrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quill {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Positive angles turn from x towards y: (1, 0) by 90 degrees becomes (0, 1).
Vector2 Rotated(Vector2 v, float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 Toward(Vector2 from, Vector2 to) { return (to - from).Normalized(); }

// Horizontal distance plus what the height difference costs (a wall has to be climbed).
float RouteCost(const BotPoint& a, const BotPoint& b) {
    // A point 4 away and 3 higher costs 4 + 2.1 = 6.1, and the same if it is 3 lower.
    return Vector2::Distance(a.at, b.at) + 0.7f * std::fabs(a.height - b.height);
}

}  // namespace

// The wish is computed before lastTime_ moves on, because Chase divides by the time since the
// previous decision. It is computed during a break-away too, which keeps the prey memory current.
Vector2 AutoplayBrain::Decide(const BotView& view, float noiseDegrees) {
    Vector2 dir = view.isChaser ? Chase(view) : Escape(view);
    if (NoticeStuck(view)) {
        // The sign flips before use, so the first break turns by -110 degrees and the next by
        // +110, trying the other side if the first did not help.
        breakAwaySign_ = -breakAwaySign_;
        breakAwayUntil_ = view.time + tuning_.breakAwaySeconds;
        const Vector2 from = heading_.SqrMagnitude() > 0 ? heading_ : dir;
        breakAwayDir_ = Rotated(from.SqrMagnitude() > 0 ? from : Vector2{1, 0}, 110.0f * breakAwaySign_);
        path_.clear();
    }
    if (BreakingAway(view.time)) dir = breakAwayDir_;
    // No wish means carrying on along the last heading; the answer is zero only if there has been
    // no heading yet.
    if (dir.SqrMagnitude() < 1e-8f) dir = heading_;
    dir = Rotated(dir, noiseDegrees).Normalized();
    heading_ = dir;
    lastTime_ = view.time;
    return dir;
}

Vector2 AutoplayBrain::Escape(const BotView& view) {
    const Vector2 self = view.self.at;
    Vector2 flee;
    float threat = 0;
    for (const BotCharacter& chaser : view.chasers) {
        if (chaser.out) continue;
        const float d = Vector2::Distance(self, chaser.where.at);
        if (d >= tuning_.dangerRadius) continue;
        // Squaring makes the push grow sharply as a chaser closes in: with a radius of 9, a chaser
        // at 6 weighs 0.11 and one at 3 weighs 0.44.
        float weight = (tuning_.dangerRadius - d) / tuning_.dangerRadius;
        weight *= weight;
        // The floor of 0.01 avoids dividing by zero when both stand on the same spot.
        flee += (self - chaser.where.at) / std::max(d, 0.01f) * weight;
        threat += weight;
    }

    // The item worth running for: near, unguarded, not behind a chaser, not up a tall wall.
    const BotPoint* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const BotPoint& item : view.items) {
        const float d = Vector2::Distance(self, item.at);
        float cost = RouteCost(view.self, item);
        for (const BotCharacter& chaser : view.chasers) {
            if (chaser.out) continue;
            const float guard = Vector2::Distance(item.at, chaser.where.at);
            // Guarding raises the price without ruling the item out: a chaser 2 away from it adds
            // (5 - 2) * 4 = 12, so a guarded item can still win when the others cost more.
            if (guard < tuning_.guardRadius) cost += (tuning_.guardRadius - guard) * 4;
            const float toChaser = Vector2::Distance(self, chaser.where.at);
            // Only a chaser closer than the item can be in the way. The penalty starts within
            // about 45 degrees of the line to the item and reaches 6 when the chaser is straight
            // ahead.
            if (toChaser < d && d > 0.01f && toChaser > 0.01f) {
                const float cosine = Vector2::Dot(Toward(self, item.at), Toward(self, chaser.where.at));
                if (cosine > 0.7f) cost += 20 * (cosine - 0.7f);
            }
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = &item;
        }
    }
    // Nothing to fetch: keep away from the nearest chaser, or wait about the middle.
    Vector2 goal;
    if (best != nullptr) {
        goal = Toward(self, best->at);
    } else {
        const BotCharacter* nearest = nullptr;
        for (const BotCharacter& chaser : view.chasers) {
            if (chaser.out) continue;
            if (nearest == nullptr || Vector2::Distance(self, chaser.where.at) < Vector2::Distance(self, nearest->where.at))
                nearest = &chaser;
        }
        const Vector2 centre = (view.fieldMin + view.fieldMax) * 0.5f;
        // These goals are shorter than the unit vector towards an item, so fleeing and the edge
        // push outweigh them sooner.
        goal = nearest != nullptr ? Toward(nearest->where.at, self) * 0.5f : Toward(self, centre) * 0.3f;
    }
    // Danger shrinks the goal while the flight grows: one chaser at distance 3 gives a threat of
    // 0.44, so the goal is scaled by about 0.53 against a flight of length 1.33.
    return Confine(view, goal * (1.0f / (1.0f + 2.0f * threat)) + flee * 3.0f);
}

Vector2 AutoplayBrain::Chase(const BotView& view) {
    const BotCharacter* current = nullptr;
    const BotCharacter* nearest = nullptr;
    float nearestCost = std::numeric_limits<float>::max();
    for (const BotCharacter& escaper : view.escapers) {
        if (escaper.out || !escaper.visible) continue;
        const float cost = RouteCost(view.self, escaper.where);
        // The old prey is kept as a candidate only while it is visible and in play; otherwise the
        // nearest escaper takes over.
        if (prey_ && escaper.id == *prey_) current = &escaper;
        if (cost < nearestCost) {
            nearestCost = cost;
            nearest = &escaper;
        }
    }
    if (nearest == nullptr) {
        // Nobody in sight: where the prey was last seen, else the middle of the course.
        Vector2 target = (view.fieldMin + view.fieldMax) * 0.5f;
        for (const auto& [id, at] : lastSeen_) {
            if (prey_ && id == *prey_) target = at;
        }
        // Returning here leaves lastSeen_ as it was, so the last known position survives while
        // nobody is visible. Within 1 of the target the wish is zero, and Decide keeps the old
        // heading.
        return Vector2::Distance(view.self.at, target) > 1 ? Toward(view.self.at, target) : Vector2();
    }
    // With prey at cost 10, another escaper must cost less than 7 to take its place, which
    // prevents dithering between two at similar distances.
    if (current == nullptr || nearestCost < RouteCost(view.self, current->where) * tuning_.preySwitchRatio) current = nearest;
    prey_ = current->id;

    Vector2 aim = current->where.at;
    const double dt = view.time - lastTime_;
    for (const auto& [id, at] : lastSeen_) {
        if (id != current->id || lastTime_ < 0 || dt <= 1e-6) continue;
        const Vector2 velocity = (current->where.at - at) / static_cast<float>(dt);
        const float d = Vector2::Distance(view.self.at, current->where.at);
        // The lead shortens at close range: prey 2 away is led by 0.4 seconds, and from 3 onwards
        // the limit of 0.6 applies.
        aim += velocity * std::min(tuning_.leadSeconds, d / 5.0f);
    }
    // Refilled only after the velocity has been worked out, since that needs the previous
    // positions. Every visible escaper is stored, so a switch of prey has a position to start
    // from.
    lastSeen_.clear();
    for (const BotCharacter& escaper : view.escapers) {
        if (!escaper.out && escaper.visible) lastSeen_.emplace_back(escaper.id, escaper.where.at);
    }
    // Prey at the fence is reached by running at the fence: aim inside the ground, not beyond.
    aim.x = std::clamp(aim.x, view.fieldMin.x + 0.5f, std::max(view.fieldMin.x + 0.5f, view.fieldMax.x - 0.5f));
    // The inner max keeps the upper bound from falling below the lower one on a field narrower
    // than 1, which std::clamp does not allow.
    aim.y = std::clamp(aim.y, view.fieldMin.y + 0.5f, std::max(view.fieldMin.y + 0.5f, view.fieldMax.y - 0.5f));
    return Toward(view.self.at, aim);
}

// Near the edge of the ground the part of `dir` that points off the course is turned along
// the edge (the way `dir` already leans, else the way with more room), and a gentle push
// inwards is added.
Vector2 AutoplayBrain::Confine(const BotView& view, Vector2 dir) const {
    const float m = tuning_.edgeMargin;
    const Vector2 p = view.self.at;
    const Vector2 centre = (view.fieldMin + view.fieldMax) * 0.5f;
    // The outward part is moved, not dropped: at the right edge (0.8, 0.1) becomes (0, 0.9).
    // `room` decides the side only when there is almost no lean along the edge.
    const auto turnAlong = [](float& out, float& along, bool outward, float room) {
        if (!outward) return;
        const float amount = std::fabs(out);
        out = 0;
        const float side = std::fabs(along) > 1e-4f ? (along > 0 ? 1.0f : -1.0f) : (room > 0 ? 1.0f : -1.0f);
        along += side * amount;
    };
    turnAlong(dir.x, dir.y, (view.fieldMax.x - p.x < m && dir.x > 0) || (p.x - view.fieldMin.x < m && dir.x < 0),
              centre.y - p.y);
    // Works on the vector already changed by the first turn, so in a corner the order of the two
    // calls matters.
    turnAlong(dir.y, dir.x, (view.fieldMax.y - p.y < m && dir.y > 0) || (p.y - view.fieldMin.y < m && dir.y < 0),
              centre.x - p.x);
    return dir + EdgePush(view);
}

// Each side's push grows linearly from nothing at the margin: 1 away from the lower x edge with a
// margin of 3 gives 2/3 * 0.4, about 0.27 inwards.
Vector2 AutoplayBrain::EdgePush(const BotView& view) const {
    const float m = tuning_.edgeMargin;
    const Vector2 p = view.self.at;
    Vector2 push;
    if (p.x - view.fieldMin.x < m) push.x += (m - (p.x - view.fieldMin.x)) / m;
    if (view.fieldMax.x - p.x < m) push.x -= (m - (view.fieldMax.x - p.x)) / m;
    if (p.y - view.fieldMin.y < m) push.y += (m - (p.y - view.fieldMin.y)) / m;
    if (view.fieldMax.y - p.y < m) push.y -= (m - (view.fieldMax.y - p.y)) / m;
    return push * 0.4f;
}

// Also records the path, so it has to run on every decision. Time spent unable to run, or breaking
// away, clears the record and a full stuckSeconds must pass again before it can report.
bool AutoplayBrain::NoticeStuck(const BotView& view) {
    if (!view.selfCanMove || BreakingAway(view.time)) {
        path_.clear();
        return false;
    }
    path_.emplace_back(view.time, view.self.at);
    while (path_.size() > 1 && view.time - path_[1].first >= tuning_.stuckSeconds) path_.erase(path_.begin());
    // After the trimming, the front is the latest sample at least stuckSeconds old, if there is
    // one; a younger front means the history is still too short to judge.
    if (view.time - path_.front().first < tuning_.stuckSeconds) return false;
    // Measures the straight line between the two ends, so running in a small circle counts as
    // stuck as well.
    return Vector2::Distance(path_.front().second, view.self.at) < tuning_.stuckDistance;
}

}  // namespace quill
