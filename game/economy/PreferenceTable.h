#pragma once
// Every tuning and session setting, once. Preferences expands this table into its fields, its
// setters, its load and save, and the list handed to the remote configuration.
//
// Columns: key (also the field name), kind, default, zero kept (writing 0 through the setter
// keeps the old value), saves (the setter writes all preferences to the store at once), group.
// Remote settings come first, in the order in which remote values are applied.
#define STRATA_PREFERENCE_TABLE(X)                                                                \
    /* key                              kind    default                    zero   saves  group */ \
    X(rating_display_1, Int, 70, true, false, Remote)                                             \
    X(rating_display_2, Int, 80, true, false, Remote)                                             \
    X(rating_display_3, Int, 90, true, true, Remote)                                              \
    X(rating_time_delay, Int, 1200, true, false, Remote)                                          \
    X(rating_frequency, Int, 8, true, false, Remote)                                              \
    X(inter_pause_after_RV, Int, 120, true, true, Remote)                                         \
    X(interstitial_frequency, Int, 90, true, true, Remote)                                        \
    X(interstitial_first_delay, Int, 120, true, true, Remote)                                     \
    X(interstital_levelup, Int, 1, false, false, Remote)                                          \
    X(interstitial_first_level, Int, 2, true, false, Remote)                                      \
    X(bonus_permanent_double, Int, 1, false, false, Remote)                                       \
    X(bonus_timed_loop, Int, 15, false, false, Remote)                                            \
    X(bonus_timed_frequency, Int, 45, true, true, Remote)                                         \
    X(bonus_timed_delay, Int, 120, true, true, Remote)                                            \
    X(bonus_golden, Int, 1, false, false, Remote)                                                 \
    X(bonus_super, Int, 1, false, false, Remote)                                                  \
    X(bonus_speed, Int, 1, false, false, Remote)                                                  \
    X(vip_bonus, Int, 0, false, false, Remote)                                                    \
    X(bonus_vip_average_upg_factor, Float, 3.0f, false, false, Remote)                            \
    X(vip_time_frequency, Int, 60, false, false, Remote)                                          \
    X(is_offline_earning_active, Int, 1, false, false, Remote)                                    \
    X(offline_max_limit_hours, Float, 1.0f, false, false, Remote)                                 \
    X(offline_per_min_factor, Float, 5.0f, false, false, Remote)                                  \
    X(is_sound_add, Int, 1, false, false, Remote)                                                 \
    X(upgrade_time_seconds_profit, Int, 30, true, false, Remote)                                  \
    X(upgrade_time_seconds_speed, Int, 30, true, false, Remote)                                   \
    X(upgrade_time_seconds_hiring, Int, 120, true, false, Remote)                                 \
    X(level_up_bonus_multiplier, Int, 25, false, false, Remote)                                   \
    /* local settings, never sent to or taken from the remote service */                          \
    X(isOneTimeDataSet, Int, 0, false, true, Local)                                               \
    X(session_count, Int, 0, false, false, Local)                                                 \
    X(launch_date, String, "", false, false, Local)                                               \
    X(rewarded_count, Int, 0, true, false, Local)                                                 \
    X(gdpr_accepted, Int, 0, false, true, Local)                                                  \
    X(free_gems_timer, Int, 60, false, false, Local)                                              \
    /* loaded and saved with the others; nothing reads them */                                    \
    X(game_life_time, Float, 0.0f, false, false, Other)                                           \
    X(rating_life_time, Float, 0.0f, false, false, Other)                                         \
    X(like_game, Int, 0, false, false, Other)                                                     \
    X(rate_game, Int, 0, false, false, Other)                                                     \
    X(rate_date, String, "", false, false, Other)                                                 \
    X(booster_permanent_state, Int, 0, false, false, Other)                                       \
    X(Is_Persistent_Version_1_6, Int, 0, false, false, Other)                                     \
    X(gem_Reward, Int, 5, false, false, Other)                                                    \
    X(dailyRewardOrder, String, "3,5,2,1,4,0,6", false, false, Other)                             \
    X(is_free_gems_timer_card_active, Int, 0, false, false, Other)                                \
    X(levelup_x_multiplier, Int, 10, false, false, Other)                                         \
    X(shop_boosters_gems_amount, String, "20,50,150,500,500,1000", false, false, Other)           \
    X(shop_boosters_time_string, String, "2,5,15,60,30,30", false, false, Other)                  \
    X(shop_boosters_factor_value, String, "2,2,3,3,4,5", false, false, Other)                     \
    X(shop_instant_cash_gems, String, "", false, false, Other)                                    \
    X(shop_instant_cash_time, String, "", false, false, Other)                                    \
    X(is_gem_use_guide, Int, 1, false, false, Other)                                              \
    X(is_hint_text, Int, 1, false, false, Other)
