#pragma once
// The conventions every routine follows towards the mask engine, as calls.
namespace qz4 {

// Calls routine n through the dispatcher and tells whether the calling
// routine may go on: false once nav_request is 1 or field_skip is 1, which
// ends the whole chain of routines so that the mask engine can act.
bool app_call(int n);

// Go to a field: current_mask := mask, current_field := field, nav_request
// := 1. The caller then leaves. 1.
int app_goto_field(int mask, int field);

// Stay in the field after refusing its input (an exit routine that showed
// its message). Only while the dialogue is leaving the field (nav_request
// -1): current_field, then the tab position being left, becomes the field
// number at that position and nav_request 1. A position outside the
// current mask (a routine may have set current_field to anything) names no
// field: no request is made. With any other nav_request nothing changes.
// 1 when the request was made, else 0.
int app_refuse_input();

// Leave a sub-mask or end the main dialogue: nav_request := 1,
// current_mask := 0. 1.
int app_leave_mask();

} // namespace qz4
