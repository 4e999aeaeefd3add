/*
 * Holds fixed lists of lookup names and hands them out as read-only spans, so the arrays stay
 * private to the anonymous namespace. The lint in MasterLint.cpp walks the parameter, word, A/B
 * flag and SDK lists to report names a table lacks, and takes the item type names as the accepted
 * values of a gimmick row. IsColourWord works apart from the lists and judges a key by its ending
 * alone. Nothing here changes at run time, so there is no call order to respect.
 */
#include "master/lint/MasterKeys.h"

namespace quill::MasterKeys {
namespace {

// The lint compares these with the table's keywords exactly, so case and spelling count: a row
// "can_review_android" would not satisfy "can_review_Android". Three of them also feed other lint
// rules: "field_item_count" sets how many item spawn points a course needs, and "default_skin_id"
// and "default_item_id" must name existing skins.
constexpr std::string_view kParameterKeys[] = {
    "half_time_count_down_time", "ingame_ad_interval", "ingame_ad_max_count", "show_ad_before_halftime",
    "show_ad_before_result", "show_ad_cancel_button_time", "good_comment_display_time", "speed_up_rate",
    "speed_up_time", "chase_circle_size", "chase_model_size", "player_escape_speed", "player_chase_speed",
    "player_escape_rotate_speed", "player_chase_rotate_speed", "small_jump_speed", "small_jump_power",
    "small_jump_gravity", "big_jump_speed", "big_jump_power", "big_jump_gravity", "big_jump_height",
    "small_wall_scale", "jump_ray_start_pos", "jump_ray_angle", "jump_ray_distance", "gimmick_jump_speed",
    "gimmick_jump_power", "gimmick_jump_gravity", "player_escape_climb_speed", "player_chase_climb_speed",
    "escape_landing_time", "chase_landing_time", "landing_distance", "wall_height_for_can_jump",
    "escape_vault_distance", "chase_vault_distance", "vault_time", "ray_distance",
    "character_trigger_radius", "player_chase_touch_time", "npc_touch_time", "injection_time",
    "chase_get_coin_count", "field_item_count", "item_respawn_interval", "direct_coin_respawn_interval",
    "direct_gimmick_respawn_interval", "gimmick_invisible_time", "magnet_interval", "magnet_radius",
    "playing_cam_offset_x", "playing_cam_offset_y", "playing_cam_offset_z", "camera_follow_damping_x",
    "camera_follow_damping_y", "camera_follow_damping_z", "playing_cam_aim_offset_y",
    "gimmick_jump_cam_offset_x", "gimmick_jump_cam_offset_y", "gimmick_jump_cam_offset_z",
    "fade_block_value", "good_comment_distance", "good_comment_interval", "interval_tenjin_clear_event",
    "show_gameover_ads_interval", "is_give_first_skin", "show_item_popup_by_item_param",
    "show_normal_skin_popup_by_gift_param", "roulette_plus_coin", "clear_get_normal_coin_plus",
    "clear_get_bonus_coin_plus", "clear_get_bonus_coin_mult", "clear_bonus_rate",
    "gameover_get_normal_coin_plus", "gameover_get_bonus_coin_plus", "gameover_get_bonus_coin_mult",
    "gameover_bonus_rate", "delay_show_no_thanks_btn", "chase_reward_appeal_count_time",
    "chase_reward_appeal_wait_time", "random_season_progress_interval_count", "skill_need_param_count",
    "show_shop_noti_icon_coin", "chase_unlock_season", "valid_first_levelup_reward", "get_skin_coin",
    "get_coin_by_skin_scene_reward_ads", "random_order_coin", "random_order_normal_skin_parameter",
    "random_order_item_parameter", "random_skill_param", "show_interval_ads_over_preparation_stage",
    "random_release_mix_stage_order", "is_random_release_skin_gacha", "chase_appeal_interval",
    "can_review_Android", "clear_count_for_review", "stage_clear_count_for_update_review",
    "default_key_count", "default_skin_id", "default_item_id", "is_show_eu_contact_us_btn",
    "is_show_eu_data_setting_btn", "max_banner_ad_enabled", "fullscreen_ad_show_game_start_time",
    "fullscreen_ad_interval", "fullscreen_ad_rate", "escape_win_ad_interval", "escape_lose_ad_interval",
    "chase_win_ad_interval", "chase_lose_ad_interval", "reward_video_ad_result_timeout",
};

// A new colour word has to end in "_color_code" or "_text_color", otherwise IsColourWord passes it
// over and the lint never tries to parse its text.
constexpr std::string_view kWordKeys[] = {
    "escape_desc", "chase_desc", "player_name_color_code", "good_comment_1", "good_comment_2",
    "good_comment_3", "good_comment_4", "stage_progress_now_stage_text_color",
    "normal_skin_thumb_outline_color_code", "special_skin_thumb_outline_color_code",
    "item_thumb_outline_color_code", "normal_skin_text_color_code", "special_skin_text_color_code",
    "item_text_color_code", "normal_skin_tab_color_code", "special_skin_tab_color_code",
    "item_tab_color_code", "cs_mail_adress", "cs_mail_subject", "cs_mail_body",
    "delete_all_my_data_mail_adress", "delete_all_my_data_mail_subject", "delete_all_my_data_mail_body",
};

// The lint also looks for "test_half_time" by its literal name, to decide whether courses need
// half-time points.
constexpr std::string_view kABTestKeywords[] = {
    "test_player_can_stop", "test_doctor_dont_parkour", "test_is_chase_circle_active", "test_is_direct_item_spawn",
    "test_can_chase_get_coin", "test_lock_chase", "test_new_result_ui", "test_half_time", "test_hide_coin",
    "test_interstitial_on_start", "test_new_home_ui", "test_enhance", "test_select_skill", "test_interstitial_timer",
    "test_home_stage_text",
};

constexpr std::string_view kSdkIdKeywords[] = {
    "max_sdk_key", "max_banner_id", "max_interstitial_id", "max_video_ad_id", "max_rectangle_banner_id",
};

// The lint builds a template path from these names, such as "Items/Jump_Direct", and its message
// for an unknown gimmick spells out the same five, so a change here needs that message changed
// too.
constexpr std::string_view kGimmickItemTypeNames[] = {"SpeedUp", "Jump", "Warp", "Invisible", "Magnet"};

}  // namespace

// The spans point at constant arrays with static storage, so callers may keep them for the whole
// run.
std::span<const std::string_view> ParameterKeys() { return kParameterKeys; }
std::span<const std::string_view> WordKeys() { return kWordKeys; }
std::span<const std::string_view> ABTestKeywords() { return kABTestKeywords; }
std::span<const std::string_view> SdkIdKeywords() { return kSdkIdKeywords; }
std::span<const std::string_view> GimmickItemTypeNames() { return kGimmickItemTypeNames; }

bool IsColourWord(std::string_view key) {
    const auto endsWith = [key](std::string_view end) {
        // The size test comes first because a key shorter than the ending would make the
        // subtraction wrap round and substr throw. "chase_desc" has 10 characters against 11 and
        // stops there.
        return key.size() >= end.size() && key.substr(key.size() - end.size()) == end;
    };
    // Two endings are needed: "item_tab_color_code" matches the first, while
    // "stage_progress_now_stage_text_color" matches only the second.
    return endsWith("_color_code") || endsWith("_text_color");
}

}  // namespace quill::MasterKeys
