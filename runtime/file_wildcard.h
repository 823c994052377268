#pragma once
// File-name patterns of directory listings ("*.txt", "scan??.jpg", "*.*").
//
// "*" stands for any run of characters (none included), "?" for exactly one;
// letters match without case (code page 850 upper case: A-Z and the
// umlauts). As file-name patterns have always behaved: "*.*" matches every
// name, with or without an extension, and a pattern ending in "." matches
// names without an extension ("*." finds "README" but not "a.txt").
namespace wolm {

// 1 when name (NUL-terminated, code page 850) matches pattern, else 0.
int sys_wildcard_match(const char* pattern, const char* name);

} // namespace wolm
