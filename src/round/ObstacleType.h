#pragma once
// What the forward ray sees ahead, and the four classes of a stick direction.

namespace quill {

// Classification of the forward ray by the tag of the collider it hit.
enum class ObstacleType { None = 0, Vault = 1, Wall = 2, Field = 3 };

// A stick direction by quadrant; Touch when the stick gives no direction.
enum class InputDirectionType { Right = 0, Left = 1, Up = 2, Down = 3, Touch = 4 };

const char* ToString(ObstacleType type);

}  // namespace quill
