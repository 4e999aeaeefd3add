/*
 * Implements the rotation, matrix and damping maths behind the types of the header. Quaternions go
 * through a 3x3 rotation matrix, m[row][col], where axes or angles are easier to read: ToMatrix
 * feeds the Euler readers and TRS, FromMatrix ends LookRotation. ToMatrix holds only for unit
 * quaternions, so its callers normalise first. Degenerate input mostly falls back to identity
 * instead of dividing by nearly zero.
 */
#include "platform/core/Math.h"

namespace quill {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // A floor above zero keeps omega finite when smoothTime is 0 or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or passed the target from either side; snapping there stops the
    // spring from oscillating.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    // Normalized() returns zero for an axis shorter than about 1e-5, which has no direction to
    // turn around.
    if (n.SqrMagnitude() == 0.0f) return Identity();
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts on a vector first, hence Z, X, Y in that order.
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::Yaw(float yDeg) {
    static const Quaternion kNoPitch = AngleAxis(0, Vector3::Right());
    static const Quaternion kNoRoll = AngleAxis(0, Vector3::Forward());
    // Multiplying by a no-turn quaternion can still turn -0 into +0, as for yDeg = -90, so both
    // products stay to match Euler bit for bit.
    return AngleAxis(yDeg, Vector3::Up()) * kNoPitch * kNoRoll;
}

Quaternion Quaternion::Normalized() const {
    const float squared = x * x + y * y + z * z + w * w;
    // Already unit to the last bit: the square root and the divisions by 1 would give it back.
    if (squared == 1.0f) return *this;
    const float m = std::sqrt(squared);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q(x, y, z);
    // Valid for a unit quaternion only; nothing is normalised here, so another length would
    // distort the result.
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

namespace {
// Rotation matrix of a unit quaternion, m[row][col].
void ToMatrix(const Quaternion& q, float m[3][3]) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    m[0][0] = 1 - 2 * (yy + zz); m[0][1] = 2 * (xy - wz);     m[0][2] = 2 * (xz + wy);
    m[1][0] = 2 * (xy + wz);     m[1][1] = 1 - 2 * (xx + zz); m[1][2] = 2 * (yz - wx);
    m[2][0] = 2 * (xz - wy);     m[2][1] = 2 * (yz + wx);     m[2][2] = 1 - 2 * (xx + yy);
}

// Divides by four times a component known to be large, choosing the branch by the trace and the
// biggest diagonal entry. A half turn around y has the diagonal (-1, 1, -1): the trace is -1,
// m[1][1] wins, s = 4 and y = 1, whereas the w branch would divide by zero.
Quaternion FromMatrix(const float m[3][3]) {
    Quaternion q;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q.w = 0.25f * s;
        q.x = (m[2][1] - m[1][2]) / s;
        q.y = (m[0][2] - m[2][0]) / s;
        q.z = (m[1][0] - m[0][1]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
        q.w = (m[2][1] - m[1][2]) / s;
        q.x = 0.25f * s;
        q.y = (m[0][1] + m[1][0]) / s;
        q.z = (m[0][2] + m[2][0]) / s;
    } else if (m[1][1] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
        q.w = (m[0][2] - m[2][0]) / s;
        q.x = (m[0][1] + m[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (m[1][2] + m[2][1]) / s;
    } else {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
        q.w = (m[1][0] - m[0][1]) / s;
        q.x = (m[0][2] + m[2][0]) / s;
        q.y = (m[1][2] + m[2][1]) / s;
        q.z = 0.25f * s;
    }
    return q.Normalized();
}

// Maps into [0, 360): -90 becomes 270. Values within 1e-4 of a full turn become 0, so rounding
// noise just below zero doesn't read as 360.
float WrapDegrees(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

// R = Ry * Rx * Rz: m12 = -sin(x), m02/m22 give y, m10/m11 give z.
float PitchSine(const float m[3][3]) { return Mathf::Clamp(-m[1][2], -1.0f, 1.0f); }
// Locked from roughly 89.74 degrees of pitch, where cos(x) nearly vanishes and the usual atan2
// arguments with it. The negated comparison also counts NaN as locked.
bool GimbalLocked(float pitchSine) { return !(std::fabs(pitchSine) < 0.99999f); }

// Gimbal lock puts the whole turn into y.
float YawRadians(const float m[3][3], float pitchSine) {
    // With z taken as 0, the first column is (cos y, 0, -sin y), which still gives y at the lock.
    return GimbalLocked(pitchSine) ? std::atan2(-m[2][0], m[0][0]) : std::atan2(m[0][2], m[2][2]);
}
}  // namespace

// asin limits pitch to -90..90 before wrapping, so the angles may differ from those given to Euler
// while meaning the same rotation: (100, 0, 0) reads back as (80, 180, 180).
Vector3 Quaternion::EulerAngles() const {
    float m[3][3];
    ToMatrix(Normalized(), m);
    const float sx = PitchSine(m);
    const float ex = std::asin(sx);
    const float ey = YawRadians(m, sx);
    const float ez = GimbalLocked(sx) ? 0.0f : std::atan2(m[1][0], m[1][1]);
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

// Shares YawRadians with EulerAngles so that both agree, and saves the asin and the roll.
float Quaternion::EulerY() const {
    float m[3][3];
    ToMatrix(Normalized(), m);
    return WrapDegrees(YawRadians(m, PitchSine(m)) * Mathf::Rad2Deg);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-10f) {
        // Looking straight along up: pick any right axis.
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::Right() : Vector3::Forward(), f);
        // Crossing again leaves the part of the chosen axis perpendicular to f; looking straight
        // up, right becomes +x.
        r = Vector3::Cross(f, r);
    }
    r = r.Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // The columns are where the x, y and z axes end up.
    const float m[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
    return FromMatrix(m);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized(), b = to.Normalized();
    const float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return Identity();
    // Opposite directions make both the cross product and 1 + d vanish, so a half turn around some
    // perpendicular axis is used; the second cross covers a lying along x.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // (sin, 1 + cos) of the angle is proportional to (sin, cos) of its half, so normalising
    // suffices. From +x to +y gives (0, 0, 1, 1), a 90 degree turn around z. A zero input ends as
    // identity.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a tiny sin(theta).
    if (d > 0.9995f) return Lerp(a, b, t);
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q alike, and the cap keeps rounding from pushing acos out
    // of its domain.
    const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // Angles under about 0.16 degrees read as 0, which makes RotateTowards land exactly on its
    // target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3; Slerp clamps a negative t to 0.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Matrix4 Matrix4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    float rm[3][3];
    ToMatrix(r.Normalized(), rm);
    Matrix4 out;
    for (int row = 0; row < 3; ++row) {
        // Scaling the columns means scale acts first, then rotation, then translation. The bottom
        // row keeps its identity default.
        out.m[row][0] = rm[row][0] * s.x;
        out.m[row][1] = rm[row][1] * s.y;
        out.m[row][2] = rm[row][2] * s.z;
    }
    out.m[0][3] = t.x;
    out.m[1][3] = t.y;
    out.m[2][3] = t.z;
    return out;
}

// The product applies o first, then this matrix.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[r][k] * o.m[k][c];
            out.m[r][c] = sum;
        }
    return out;
}

// Takes the point's fourth coordinate as 1 and ignores the bottom row, so there is no perspective
// divide.
Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out translation, but scale still changes the length.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::Inverse() const {
    // Gauss-Jordan on a 4x8 block.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[r][c];
            // The right half starts as identity and turns into the inverse as the left half is
            // reduced to identity.
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        // Taking the largest entry left in the column limits rounding error and gets past a zero
        // on the diagonal.
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-12f) return Matrix4();
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        const float inv = 1.0f / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        // Clears the column above and below the pivot, so no back substitution is needed.
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const float f = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[r][c] = a[r][c + 4];
    return out;
}

}  // namespace quill
