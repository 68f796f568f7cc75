// Native side of the file replacement: open(2) with O_EXCL, fsync(2) and
// rename(2).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "terminal/file_replace.h"
#include "util/format.h"
#include "util/text_codec.h"

using Zenro::Utility::NewUuidString;
using Zenro::Utility::Utf8ToWide;
using Zenro::Utility::WideToUtf8;

namespace Zenro {
namespace Terminal {

namespace fs = std::filesystem;

std::wstring PathText(const fs::path& path)
{
    return Utf8ToWide(path.string());
}

namespace {

std::wstring SystemText(int code)
{
    return Utf8ToWide(std::strerror(code));
}

// The file a save replaces: path itself, or the file its links lead to.
bool ResolveTarget(const fs::path& path, fs::path& target, std::wstring& error)
{
    std::error_code ec;
    // symlink_status looks at the path itself without following it. A path where nothing exists
    // yet is no link, so a first save goes ahead under that name.
    if (!fs::is_symlink(fs::symlink_status(path, ec))) {
        target = path;
        return true;
    }
    // canonical follows the whole chain and fails if its end does not exist, which is how a link
    // to nothing is refused. Renaming over the unresolved path would replace the link itself.
    target = fs::canonical(path, ec);
    if (ec) {
        error = PathText(path) + L" 是指向 " + PathText(fs::read_symlink(path, ec)) + L" 的链接，那里无法到达（" +
                Utf8ToWide(ec.message()) + L"），不经由它写入";
        return false;
    }
    return true;
}

// write may take only part of the text, say 4 of 10 bytes, so the loop goes on from done with the
// other 6. A call interrupted by a signal is repeated; empty text succeeds without a write.
bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool ReplaceFileAtomically(const fs::path& path, const std::string& text, std::wstring& error)
{
    fs::path target;
    if (!ResolveTarget(path, target, error))
        return false;
    // The new file takes the old one's permissions; a first one, the umask's.
    struct stat old = {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    // The mask drops the file type bits, so 0100644 becomes 0644.
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        temporary = target;
        // The temporary stands in the target's folder because rename cannot cross file systems.
        temporary += "." + WideToUtf8(NewUuidString()) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        // Only a taken name is worth another try with a new uuid; other errors end the loop at
        // once.
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = L"无法写入 " + PathText(temporary) + L"：" + SystemText(errno);
        return false;
    }
    // open reduces the mode by the umask, 0664 to 0644 under 022, so the old permissions are set
    // again.
    if (replacing)
        ::fchmod(fd, mode);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    // close comes first in the condition so that the descriptor is released even after a failed
    // write.
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        error = L"写入 " + PathText(temporary) + L" 失败：" + SystemText(written ? errno : writeError);
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // Kept before unlink, which may change errno.
        const int renameError = errno;
        ::unlink(temporary.c_str());
        error = L"无法替换 " + PathText(target) + L"：" + SystemText(renameError);
        return false;
    }
    // The rename is on the disk only once the folder is.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target is already replaced here, so a folder that cannot be opened does not turn the
    // result into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace Terminal
}  // namespace Zenro
