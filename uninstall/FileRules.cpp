#include "FileRules.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace uninstall {

bool fileExists(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    std::tm local{};
    const std::time_t written = st.st_mtime;
    if (!::localtime_r(&written, &local))
        return false;
    const long year = 1900L + local.tm_year;
    return year >= 1980 && year <= 2107;
}

void deleteFile(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return;
    // A read-only file is kept, as the system keeps it: one that this user may not write, and
    // one that no one may write, which root could write all the same.
    if (!S_ISLNK(st.st_mode) && ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                                 ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0))
        return;
    ::unlink(path.c_str());
}

} // namespace uninstall
