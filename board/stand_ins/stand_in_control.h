#pragma once

// The control exports of the project's stand-in driver libraries, beside
// the drivers' own exports: a test (or a person, through a debugger) sets
// what the stand-in answers and reads back every call it received. Reach
// them with dlsym on the library the binder loaded.

#include <cstddef>
#include <cstdint>

#include "board/binders/vaskel_exports.h"

extern "C" {

// The board interface stand-in. Defaults: status 1, version 1073, every
// resource registered (1), output scale {0, 0, 720, 576}, vdc_source_b_get
// 2, every other export 0. With the environment variable
// CAPTRIX_VELMLINK_PICTURES naming a folder, the picture the board holds
// after each transfer of a bank's fields (an image shown, a clear) is
// written there as picture_NNNNN.png, numbered from 0 in order: the output
// frame, clear outside the bank's window, the opacity in the alpha.
void velmlink_standin_reset(void);
void velmlink_standin_set_status(std::int32_t status);
void velmlink_standin_set_version(std::int32_t version);
void velmlink_standin_set_register_answer(std::intptr_t resource, std::int32_t answer);
void velmlink_standin_set_scale(std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height);
// What export `name` answers when no rule above applies.
void velmlink_standin_set_answer(const char* name, std::int32_t answer);
// The next call of `name` answers `result` and does nothing else.
void velmlink_standin_fail_next(const char* name, std::int32_t result);
// The calls received, oldest first: name, arguments and, for the exports
// that take video data, a copy of each buffer sent (0 or 1).
std::size_t velmlink_standin_call_count(void);
const char* velmlink_standin_call_name(std::size_t call);
std::intptr_t velmlink_standin_call_argument(std::size_t call, int index);
const std::uint8_t* velmlink_standin_call_bytes(std::size_t call, int buffer, std::size_t* length);

// The playback stand-in. Defaults: 25.0 frames a second, screen
// {0, 0, 720, 576} answered with 0, its own clock running. A frame counter
// of a started screen advances on that clock or, after
// vaskel_standin_use_manual_clock(1), only by vaskel_standin_step. With the
// environment variable CAPTRIX_VASKEL_FRAMES naming a folder, each frame
// shown is written there as frame_NNNNN.png.
void vaskel_standin_reset(void);
void vaskel_standin_set_frame_rate(double rate);
void vaskel_standin_set_screen(VaskelRect rect, std::int32_t result);
void vaskel_standin_use_manual_clock(int manual);
// Advances every playing screen by `frames` frames.
void vaskel_standin_step(std::int32_t frames);
// The next call of `name` answers `result` (a handle call: 0 unless
// `result` is a handle) and sets the last error to `error`.
void vaskel_standin_fail_next(const char* name, std::int32_t result, std::int32_t error);
std::size_t vaskel_standin_call_count(void);
const char* vaskel_standin_call_name(std::size_t call);
// A call's numeric arguments in order (pointers are not listed), as
// doubles.
double vaskel_standin_call_argument(std::size_t call, int index);

// The KT550 driver stand-in. Defaults: every mode 720 x 576, one board
// (SelectMode of another index fails), layers active, every call
// succeeding. Each call of a driver object's method is recorded with the
// object's serial number (objects are numbered from 1 in order of
// creation), its numeric arguments and the record it was given: the
// placement or transition record of SetProperty, the commit record of
// Commit followed by the committed pixels.
void kt550_standin_reset(void);
void kt550_standin_set_mode(std::int32_t width, std::int32_t height);
void kt550_standin_set_board_count(std::int32_t count);
// What GetStatus answers in its first out value.
void kt550_standin_set_active(std::int32_t active);
// The next call of method `name` (or of "create_instance") answers
// `result` and does nothing else.
void kt550_standin_fail_next(const char* name, std::int32_t result);
// The next `count` locks succeed with nothing available (length 0).
void kt550_standin_set_short_locks(std::int32_t count);
std::size_t kt550_standin_call_count(void);
const char* kt550_standin_call_name(std::size_t call);
std::int32_t kt550_standin_call_object(std::size_t call);
std::int64_t kt550_standin_call_argument(std::size_t call, int index);
const std::uint8_t* kt550_standin_call_bytes(std::size_t call, std::size_t* length);
// Driver objects made and not yet released.
std::int32_t kt550_standin_live_objects(void);
}
