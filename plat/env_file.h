#pragma once
// The environment file: how a program of this runtime hands its environment
// to a program of this runtime it starts.
//
// The file holds environment strings in clear text, so it is kept where
// only this user can reach it: in a private folder (owner-only, 0700) named
// after the user's id, below $XDG_RUNTIME_DIR when that is set, else below
// $TMPDIR, else below /tmp. Each file is created exclusively and readable by
// its owner only (0600); the program that loads a file accepts it only from
// that folder, only as a regular file (not a link) owned by this user, and
// deletes it after loading.
//
// Layout of the file: one environment string ("NAME=value") per line, each
// line ended by LF, in the order of the process environment. A reader also
// accepts CR LF line ends.
//
// Paths here are native (UTF-8) paths.
#include <string>
#include <vector>

namespace plat {

// The private folder: created when missing (0700); an existing one must be
// a real directory (not a link) owned by this user, and loses any rights of
// group and others. 0 with its path in dir, or -errno (-EPERM when the name
// is taken by a link, a file or another user's folder).
int env_private_dir(std::string& dir);

// The environment strings of this process, in their order.
std::vector<std::string> env_strings();

// How writing an environment file ended.
struct env_write_outcome {
    enum stage_t { done, no_folder, not_created, not_written } stage = done;
    int error = 0;     // errno of the failure (0 when done)
    std::string path;  // the file's path (done, not_written), or the pattern
                       // of the name that could not be created (not_created)
};

// Creates a new file "TMP<unique>.tmp" in the private folder and writes the
// strings into it, one per line. A string holding a line end cannot be
// kept in the file's layout and is left out (a started program inherits the
// process environment in any case). A file that could not be written
// completely is deleted again, so no partial file remains.
env_write_outcome write_env_file(const std::vector<std::string>& strings);

// How loading an environment file ended.
struct env_load_outcome {
    enum stage_t { done, not_opened, not_read } stage = done;
    int error = 0;  // errno of the failure (0 when done)
};

// Reads the environment file at path into lines (line ends removed) and
// deletes it. The file must lie directly in the private folder and be a
// regular file (a link is refused, not followed) owned by this user; a
// refused file gives not_opened with EACCES and is neither read nor deleted.
// A file that cannot be opened gives not_opened with the system's error; a
// file that was opened is deleted also when reading it fails (not_read).
env_load_outcome load_env_file(const std::string& path, std::vector<std::string>& lines);

// Deletes an environment file this program wrote that no child will load
// (the start failed, or the child ended and left it). 0 or -errno.
int discard_env_file(const std::string& path);

// Makes "NAME=value" an environment string of this process (replacing an
// earlier value). 0, or -EINVAL when the text has no "=" or an empty name,
// or -errno.
int put_env_string(const std::string& name_value);

} // namespace plat
