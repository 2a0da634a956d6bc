/*
 * Holds one X-macro table of the board interface library's exports, each with its argument count,
 * together with parameter-list macros indexed by count; the binder builds its slots and stubs from
 * the table, and the C prototypes at the end are declared from it. Every export takes only
 * std::intptr_t arguments and returns std::int32_t, so the count alone fixes its type. Users of
 * the table paste the count onto a macro name such as CAPTRIX_VELMLINK_PARAMS_, so a count outside
 * 0 to 6 names no macro and fails to compile.
 */
#pragma once

// The exports of the board interface library, shared by its binder and by
// the stand-in library the project builds: one list, so that the two cannot
// drift apart. Every export takes 0 to 6 pointer-sized arguments (a pointer
// passes through one unchanged) and returns a 32-bit integer.

#include <cstdint>

// X(name, argument count), in binding order. The circuit board's issue
// number has no known export names; ours are vdc_output_set_issue and
// vdc_output_get_issue.
#define CAPTRIX_VELMLINK_EXPORTS(X)  \
  X(vlmdll_status, 0)                \
  X(call_vxd, 2)                     \
  X(open_vxd, 0)                     \
  X(close_vxd, 0)                    \
  X(vdc_get_m, 1)                    \
  X(vdc_put_m, 2)                    \
  X(vdc_get_status_ext, 1)           \
  X(vdc_write_i2c, 3)                \
  X(vdc_read_i2c, 3)                 \
  X(vdc_init_video_xilinx, 2)        \
  X(vdc_init_interface_xilinx, 2)    \
  X(vdc_init_velmora, 0)             \
  X(vdc_get_counters, 2)             \
  X(vdc_get_diags, 2)                \
  X(vdc_start_tiks, 0)               \
  X(vdc_put_lb_word, 2)              \
  X(vdc_get_lb_word, 2)              \
  X(vdc_stop_tiks, 0)                \
  X(vdc_set_user_bits, 1)            \
  X(vdc_clr_user_bits, 1)            \
  X(vdc_get_user_bits, 0)            \
  X(vdc_register, 1)                 \
  X(vdc_is_registered, 1)            \
  X(vdc_unregister, 1)               \
  X(vdc_unregister_all, 0)           \
  X(vdc_input_get_caps, 4)           \
  X(vdc_input_set_standart, 1)       \
  X(vdc_input_set_type, 1)           \
  X(vdc_input_set_vtrc, 1)           \
  X(vdc_input_set_vpref, 1)          \
  X(vdc_input_set_vcross, 1)         \
  X(vdc_input_set_vhue, 1)           \
  X(vdc_input_set_vsat, 1)           \
  X(vdc_input_set_vbright, 1)        \
  X(vdc_input_set_vcontr, 1)         \
  X(vdc_input_set_vcory, 1)          \
  X(vdc_input_set_vaper, 1)          \
  X(vdc_input_set_vband, 1)          \
  X(vdc_input_set_vnoise, 1)         \
  X(vdc_input_set_gain_lock, 1)      \
  X(vdc_input_get_defs, 3)           \
  X(vdc_input_set_scale, 4)          \
  X(vdc_input_get_standart, 0)       \
  X(vdc_input_get_type, 0)           \
  X(vdc_input_get_vtrc, 0)           \
  X(vdc_input_get_vpref, 0)          \
  X(vdc_input_get_vcross, 0)         \
  X(vdc_input_get_vhue, 0)           \
  X(vdc_input_get_vsat, 0)           \
  X(vdc_input_get_vbright, 0)        \
  X(vdc_input_get_vcontr, 0)         \
  X(vdc_input_get_vcory, 0)          \
  X(vdc_input_get_vaper, 0)          \
  X(vdc_input_get_vband, 0)          \
  X(vdc_input_get_vnoise, 0)         \
  X(vdc_input_get_gain_lock, 0)      \
  X(vdc_input_get_scale, 4)          \
  X(vdc_input_get_y_delay, 0)        \
  X(vdc_input_set_y_delay, 1)        \
  X(vdc_input_get_type_list, 0)      \
  X(vdc_input_set_vxpos_vypos, 2)    \
  X(vdc_input_get_type_string, 0)    \
  X(vdc_input_get_source, 5)         \
  X(vdc_input_set_enabled_window, 2) \
  X(vdc_input_get_enabled_window, 0) \
  X(vdc_output_set_standart, 1)      \
  X(vdc_output_get_standart, 0)      \
  X(vdc_output_set_slave, 1)         \
  X(vdc_output_get_slave, 0)         \
  X(vdc_output_set_rtce, 1)          \
  X(vdc_output_get_rtce, 0)          \
  X(vdc_output_set_vtrc, 1)          \
  X(vdc_output_get_vtrc, 0)          \
  X(vdc_output_set_delay, 1)         \
  X(vdc_output_get_delay, 0)         \
  X(vdc_output_set_is_component, 1)  \
  X(vdc_output_get_is_component, 0)  \
  X(vdc_output_set_freq, 1)          \
  X(vdc_output_get_freq, 0)          \
  X(vdc_output_set_phase, 1)         \
  X(vdc_output_get_phase, 0)         \
  X(vdc_output_set_issue, 1)         \
  X(vdc_output_get_issue, 0)         \
  X(vdc_output_get_scale, 4)         \
  X(vxd_get_id, 0)                   \
  X(vdc_get_version, 0)              \
  X(vdc_get_status, 0)               \
  X(vdc_source_a_set, 1)             \
  X(vdc_source_b_set, 1)             \
  X(vdc_writebank_a_set, 1)          \
  X(vdc_writebank_b_set, 1)          \
  X(vdc_readbank_a_set, 1)           \
  X(vdc_readbank_b_set, 1)           \
  X(vdc_mixer_a_set, 1)              \
  X(vdc_mixer_b_set, 1)              \
  X(vdc_mixer_alpha_set, 1)          \
  X(vdc_mixer_blender_set, 1)        \
  X(vdc_mixer_border_set, 1)         \
  X(vdc_mixer_border_alpha_set, 1)   \
  X(vdc_key_clipper_set, 1)          \
  X(vdc_key_mode_set, 1)             \
  X(vdc_key_filter_set, 1)           \
  X(vdc_source_a_get, 0)             \
  X(vdc_source_b_get, 0)             \
  X(vdc_writebank_a_get, 0)          \
  X(vdc_writebank_b_get, 0)          \
  X(vdc_readbank_a_get, 0)           \
  X(vdc_readbank_b_get, 0)           \
  X(vdc_mixer_a_get, 0)              \
  X(vdc_mixer_b_get, 0)              \
  X(vdc_mixer_alpha_get, 0)          \
  X(vdc_mixer_blender_get, 0)        \
  X(vdc_mixer_border_get, 0)         \
  X(vdc_mixer_border_alpha_get, 0)   \
  X(vdc_key_clipper_get, 0)          \
  X(vdc_key_mode_get, 0)             \
  X(vdc_key_filter_get, 0)           \
  X(vdc_key_off_set, 1)              \
  X(vdc_key_blender_set, 1)          \
  X(vdc_key_color_set, 3)            \
  X(vdc_key_off_get, 0)              \
  X(vdc_key_blender_get, 0)          \
  X(vdc_put_video_data, 4)           \
  X(vdc_put_video_alpha_data, 4)     \
  X(vdc_put_alpha, 3)                \
  X(vdc_get_video_data, 4)           \
  X(vdc_get_alpha, 3)                \
  X(vdc_get_alpha_2, 3)              \
  X(vdc_write_key_table, 1)          \
  X(vdc_write_new_key_table, 2)      \
  X(vdc_AllocVideoFifo, 1)           \
  X(vdc_ReleaseVideoFifo, 0)         \
  X(vdc_AllocTitleBuffer, 1)         \
  X(vdc_ReleaseTitleBuffer, 0)       \
  X(vdc_SetFormat, 3)                \
  X(vdc_GetState, 0)                 \
  X(vdc_CheckFreeSize, 2)            \
  X(vdc_AddData, 4)                  \
  X(vdc_Run, 0)                      \
  X(vdc_Pause, 0)                    \
  X(vdc_Stop, 0)                     \
  X(vdc_ResetCounter, 2)             \
  X(vdc_GetFrameNumber, 0)           \
  X(vdc_GetLastFrameNumber, 0)       \
  X(vdc_GetTime, 0)                  \
  X(vdc_Flush, 0)                    \
  X(vdc_FlushTail, 0)                \
  X(vdc_clear_timeouts, 1)           \
  X(vdc_get_timeouts, 1)             \
  X(vdc_SeizeGPI, 1)                 \
  X(vdc_FreeGPI, 1)                  \
  X(vdc_WaitGPIEvent, 2)             \
  X(vdc_RunAfterWaitGPI, 2)          \
  X(vdc_CancelWaitGPIEvent, 2)       \
  X(vdc_GetGPIInfo, 5)               \
  X(vdc_SetGPIInfo, 3)               \
  X(vdc_SetGPIValue, 2)              \
  X(vdc_GetGPIValue, 1)              \
  X(vdc_GetGPIEventCnt, 1)

// The parameter lists by argument count: unnamed for the prototypes, named
// a0..a5 for definitions, and those names again to pass them on.
#define CAPTRIX_VELMLINK_PARAMS_0 void
// std::intptr_t is a signed integer wide enough to hold a pointer, so every export of count 1,
// such as vdc_get_m or vdc_set_user_bits, has this one parameter type.
#define CAPTRIX_VELMLINK_PARAMS_1 std::intptr_t
// Two arguments, as for call_vxd, vdc_put_m and vdc_get_counters; the count in the table is all
// that chooses this list.
#define CAPTRIX_VELMLINK_PARAMS_2 std::intptr_t, std::intptr_t
// Three, as for vdc_write_i2c, vdc_read_i2c and vdc_key_color_set.
#define CAPTRIX_VELMLINK_PARAMS_3 std::intptr_t, std::intptr_t, std::intptr_t
// Four, as for vdc_input_get_caps, vdc_put_video_data and vdc_AddData.
#define CAPTRIX_VELMLINK_PARAMS_4 std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t
// Five, used in the table only by vdc_input_get_source and vdc_GetGPIInfo.
#define CAPTRIX_VELMLINK_PARAMS_5 \
  std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t
// Six, the largest count that the stubs and BindExportOrStub are instantiated for.
#define CAPTRIX_VELMLINK_PARAMS_6 \
  std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t

// NAMED_n pairs with ARGS_n of the same n: a body declared with NAMED_2 passes its arguments on as
// ARGS_2, which expands to a0, a1.
#define CAPTRIX_VELMLINK_NAMED_0 void
#define CAPTRIX_VELMLINK_NAMED_1 std::intptr_t a0
#define CAPTRIX_VELMLINK_NAMED_2 std::intptr_t a0, std::intptr_t a1
#define CAPTRIX_VELMLINK_NAMED_3 std::intptr_t a0, std::intptr_t a1, std::intptr_t a2
#define CAPTRIX_VELMLINK_NAMED_4 \
  std::intptr_t a0, std::intptr_t a1, std::intptr_t a2, std::intptr_t a3
#define CAPTRIX_VELMLINK_NAMED_5 \
  std::intptr_t a0, std::intptr_t a1, std::intptr_t a2, std::intptr_t a3, std::intptr_t a4
#define CAPTRIX_VELMLINK_NAMED_6                                                            \
  std::intptr_t a0, std::intptr_t a1, std::intptr_t a2, std::intptr_t a3, std::intptr_t a4, \
      std::intptr_t a5

#define CAPTRIX_VELMLINK_ARGS_0
// ARGS_0 above expands to nothing, so forwarding a call of no arguments gives name() with empty
// parentheses.
#define CAPTRIX_VELMLINK_ARGS_1 a0
#define CAPTRIX_VELMLINK_ARGS_2 a0, a1
#define CAPTRIX_VELMLINK_ARGS_3 a0, a1, a2
#define CAPTRIX_VELMLINK_ARGS_4 a0, a1, a2, a3
#define CAPTRIX_VELMLINK_ARGS_5 a0, a1, a2, a3, a4
// The six names, in the order NAMED_6 declares them.
#define CAPTRIX_VELMLINK_ARGS_6 a0, a1, a2, a3, a4, a5

// For the entry X(vdc_write_i2c, 3) this expands to std::int32_t vdc_write_i2c(std::intptr_t,
// std::intptr_t, std::intptr_t); and a count of 0 gives name(void).
#define CAPTRIX_VELMLINK_PROTOTYPE(name, count) std::int32_t name(CAPTRIX_VELMLINK_PARAMS_##count);

extern "C" {
// C linkage leaves the names unmangled, so they match the plain strings the binder hands to
// FindDriverExport; these are declarations only.
CAPTRIX_VELMLINK_EXPORTS(CAPTRIX_VELMLINK_PROTOTYPE)
}
