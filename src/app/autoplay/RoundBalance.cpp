/*
 * Builds the fixed balancing values of an arena round in memory. The parameter and word tables
 * pass through one helper that numbers their rows, while the NPC records and names are filled
 * directly. Records refer to one another by Id, so those numbers have to agree across functions.
 * Tables() gathers the lists into one master model, and the stage order is returned on its own.
 * The lists are fresh copies, so a caller may edit what it gets.
 */
#include "app/autoplay/RoundBalance.h"

#include <iterator>
#include <utility>

namespace quill::RoundBalance {

namespace {

// Keyword rows numbered from 1 in table order, each with its value in `field`.
template <class Entity, class Value, class Field>
std::vector<Entity> KeywordRows(const std::pair<const char*, Value>* values, size_t count, Field Entity::*field) {
    // The Id is the array position plus one: "speed_up_time" gets 6 and "small_jump_speed" 7, and
    // a row put between them would shift the later ones. RoundScene::SetParam changes the first
    // row with a matching keyword, so keywords have to stay unique.
    std::vector<Entity> rows;
    for (size_t i = 0; i < count; ++i) {
        Entity row;
        row.Id = static_cast<int32_t>(i + 1);
        row.Keyword = values[i].first;
        row.*field = values[i].second;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::vector<ParameterEntity> Parameters() {
    static const std::pair<const char*, float> kValues[] = {
        // Running and turning (units per second, radians per second).
        {"player_escape_speed", 5.0f}, {"player_chase_speed", 5.5f},
        {"player_escape_rotate_speed", 8.0f}, {"player_chase_rotate_speed", 8.0f},
        {"speed_up_rate", 1.5f}, {"speed_up_time", 5.0f},
        // Jumps: a jump moves by (forward + (0, power, 0)) x speed, the power falling by gravity per second.
        {"small_jump_speed", 5.0f}, {"small_jump_power", 1.2f}, {"small_jump_gravity", 5.0f},
        {"big_jump_speed", 6.0f}, {"big_jump_power", 1.5f}, {"big_jump_gravity", 5.0f},
        {"gimmick_jump_speed", 6.0f}, {"gimmick_jump_power", 3.0f}, {"gimmick_jump_gravity", 5.0f},
        {"big_jump_height", 2.5f}, {"small_wall_scale", 0.5f},
        {"jump_ray_start_pos", 0.6f}, {"jump_ray_angle", 60.0f}, {"jump_ray_distance", 1.5f},
        // Climbing and vaulting.
        {"player_escape_climb_speed", 3.0f}, {"player_chase_climb_speed", 3.0f},
        {"escape_landing_time", 0.3f}, {"chase_landing_time", 0.3f}, {"landing_distance", 0.8f},
        {"wall_height_for_can_jump", 1.0f},
        {"escape_vault_distance", 3.0f}, {"chase_vault_distance", 3.0f}, {"vault_time", 0.6f},
        // Sensing and catching.
        {"ray_distance", 0.75f}, {"chase_model_size", 1.0f}, {"chase_circle_size", 1.0f},
        {"character_trigger_radius", 0.5f}, {"player_chase_touch_time", 0.5f}, {"npc_touch_time", 1.0f},
        {"injection_time", 1.5f}, {"chase_get_coin_count", 10.0f},
        // The round.
        {"half_time_count_down_time", 3.0f}, {"ingame_ad_interval", 20.0f}, {"ingame_ad_max_count", 0.0f},
        {"show_ad_cancel_button_time", 5.0f}, {"show_ad_before_result", 0.0f}, {"show_ad_before_halftime", 0.0f},
        {"good_comment_display_time", 1.0f}, {"good_comment_distance", 3.0f}, {"good_comment_interval", 5.0f},
        // Cameras and wall fading.
        {"playing_cam_offset_x", 0.0f}, {"playing_cam_offset_y", 6.0f}, {"playing_cam_offset_z", -7.5f},
        {"camera_follow_damping_x", 0.3f}, {"camera_follow_damping_y", 0.6f}, {"camera_follow_damping_z", 0.3f},
        {"playing_cam_aim_offset_y", 1.0f},
        {"gimmick_jump_cam_offset_x", 0.0f}, {"gimmick_jump_cam_offset_y", 9.0f}, {"gimmick_jump_cam_offset_z", -11.0f},
        {"fade_block_value", 0.35f},
    };
    return KeywordRows(kValues, std::size(kValues), &ParameterEntity::Number);
}

std::vector<WordEntity> Words() {
    static const std::pair<const char*, const char*> kWords[] = {
        {"escape_desc", "Run!"},           {"chase_desc", "Catch them!"},
        {"player_name_color_code", "#FFD700"},
        {"good_comment_1", "Close one!"},  {"good_comment_2", "Nice dodge!"},
        {"good_comment_3", "Great!"},      {"good_comment_4", "Awesome!"},
    };
    // Numbering starts again at 1 for this table, which makes "good_comment_1" row 4.
    return KeywordRows(kWords, std::size(kWords), &WordEntity::Text);
}

std::vector<ParkourNpcEntity> Npcs() {
    ParkourNpcEntity npc;
    // ChaseId and EscapeId must match the Ids set in ChaseRecords() and EscapeRecords(), and
    // RoundScene::SetLineUp names this NPC by its Id 1.
    npc.Id = 1;
    npc.ChaseId = 1;
    npc.EscapeId = 1;
    return {npc};
}

std::vector<ParkourNpcChaseEntity> ChaseRecords() {
    ParkourNpcChaseEntity chase;
    chase.Id = 1;
    chase.MoveSpeed = 4.8f;
    chase.ClimbSpeed = 2.5f;
    chase.MinResearchTime = 1.0f;
    chase.MaxResearchTime = 3.0f;
    chase.ImitateEscapeRadius = 4.0f;
    chase.RotateSpeed = 6.0f;
    // The six jump values equal the small_jump and big_jump rows of Parameters() but are separate
    // copies, so tuning the player's jumps leaves the NPC's unchanged.
    chase.SmallJumpSpeed = 5.0f;
    chase.SmallJumpPower = 1.2f;
    chase.SmallJumpGravity = 5.0f;
    chase.BigJumpSpeed = 6.0f;
    chase.BigJumpPower = 1.5f;
    chase.BigJumpGravity = 5.0f;
    return {chase};
}

std::vector<ParkourNpcEscapeEntity> EscapeRecords() {
    ParkourNpcEscapeEntity escape;
    escape.Id = 1;
    // With "player_chase_speed" at 5.5, a chasing player gains 0.9 units per second on this NPC in
    // a straight run, closing a gap of 4.5 units in 5 seconds.
    escape.MoveSpeed = 4.6f;
    escape.ClimbSpeed = 2.5f;
    escape.MinResearchTime = 1.0f;
    escape.MaxResearchTime = 3.0f;
    escape.DetectChaseRadius = 6.0f;
    escape.RotateSpeed = 6.0f;
    return {escape};
}

std::vector<ParkourNpcNameEntity> Names() {
    static const char* const kNames[] = {"Ari", "Bo", "Cyd", "Dee", "Eli", "Fay", "Gus", "Hal",
                                         "Ivy", "Jo", "Kit", "Lou", "Max", "Ned", "Oz", "Pia"};
    std::vector<ParkourNpcNameEntity> rows;
    int32_t id = 1;
    // The loop takes its length from the array, so an added name gets the next Id; the present
    // ones run from 1 to 16.
    for (const char* name : kNames) {
        ParkourNpcNameEntity row;
        row.Id = id++;
        row.NpcName = name;
        rows.push_back(row);
    }
    return rows;
}

VelDataManagerModel Tables() {
    VelDataManagerModel tables;
    // RoundScene fills its own master model from the same functions without calling Tables(), so a
    // list added here does not reach it by itself.
    tables.ParameterList = Parameters();
    tables.WordList = Words();
    tables.ParkourNpcList = Npcs();
    tables.ParkourNpcChaseList = ChaseRecords();
    tables.ParkourNpcEscapeList = EscapeRecords();
    tables.ParkourNpcNameList = Names();
    return tables;
}

StageOrderEntity Order() {
    StageOrderEntity order;
    order.Id = 1;
    order.StageId = 1;
    order.LimitTime = 45;
    order.PlayerEscapeTouchTime = 1.0f;
    return order;
}

}  // namespace quill::RoundBalance
