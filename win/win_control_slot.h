#pragma once
// Where a field's control stands among the control windows of its level.
namespace wolm {

// The kind letter (descriptor column 11) of the field whose descriptor has
// number index in the caller's descriptor table; a blank when the field has
// no descriptor. descriptors is the caller's table, passed through.
using field_kind_reader = char (*)(const void* descriptors, int index);

// The 1-based position of field n's control among the level's control
// windows. Fields 1..n are taken through index_table (index_table[i] is the
// descriptor number of field i; entries 1..n must exist). Every field shown
// as a control (kinds B P C O R L I E T) counts 1; a combo box (L) or list
// box (I) before n counts 2, because it owns two windows. A field n that is
// no control gets the count of the controls before it. 0 for n below 1.
int __fld_control_slot(int n, const void* descriptors, const int* index_table, field_kind_reader kind_of);

} // namespace wolm
