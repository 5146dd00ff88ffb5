// Writing a file whole: the new bytes go to a temporary file beside it, which is renamed over
// the old one only once all of it is on the disk. Standard C++ and POSIX only.
#pragma once

#include <string>
#include <string_view>

// Replaces the file at path with bytes. On failure the old file is left as it was and the
// system's reason (strerror) is returned; on success the result is empty. A file that exists
// must be writable, as if written in place, and keeps its permissions (and its owner, where
// the process may give it); a new one gets the usual 0666 less the umask. Devices and pipes
// (/dev/stdout, /dev/full) are written in place, since renaming over them would replace the
// device, and a symbolic link's target is replaced, not the link.
std::string replaceFile(const std::string &path, std::string_view bytes);
