/*
 * Reads and writes whole files in two ways: by a plain name inside one process-wide data folder,
 * or by a path used exactly as given. The named functions check the name and refuse to work until
 * the folder has been set, so set_data_folder has to run before them. They report failure as false
 * or nullopt, while the path functions return an empty string for success or a reason to show. The
 * rest are helpers: a UTF-8 check, clipping of quoted input, the default folder and a small
 * parallel loop.
 */
#include "files.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace rt {

namespace fs = std::filesystem;

namespace {
// Built on first use, so it exists even when called during another file's static initialisation.
// It stays empty until set_data_folder assigns it.
std::string& folder() {
    static std::string f;
    return f;
}
std::string full(const std::string& name) { return (fs::path(folder()) / name).string(); }
}  // namespace

void set_data_folder(const std::string& dir) { folder() = dir; }
const std::string& data_folder() { return folder(); }

bool valid_file_name(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    // A slash fails this test and a leading dot was refused above, so neither "a/b" nor ".." can
    // lead full() out of the folder.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

bool file_exists(const std::string& name) {
    if (!valid_file_name(name) || folder().empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(full(name), ec);
}

bool file_delete(const std::string& name) {
    if (!valid_file_name(name) || folder().empty()) return false;
    std::error_code ec;
    // False also when there was no such file to remove.
    return fs::remove(full(name), ec);
}

bool file_write_lines(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        // An embedded line break would read back as two lines. The text is built in full before
        // any writing, so a refusal here leaves the old file untouched.
        if (l.find('\n') != std::string::npos) return false;
        text += l;
        text += '\n';
    }
    return file_write_text(name, text);
}

bool file_write_text(const std::string& name, const std::string& text) {
    if (!valid_file_name(name) || folder().empty()) return false;
    std::error_code ec;
    // The error is ignored because a folder that could not be made shows up as a failed open
    // below.
    fs::create_directories(folder(), ec);
    std::string target = full(name);
    // Being in the same folder keeps both names on one file system, which rename requires.
    std::string tmp = target + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // Zero counts as failure too, since a write that makes no progress would repeat forever.
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> file_read_lines(const std::string& name, size_t max_bytes) {
    if (!file_exists(name)) return std::nullopt;
    std::error_code ec;
    auto size = fs::file_size(full(name), ec);
    if (ec || size > max_bytes) return std::nullopt;
    std::ifstream f(full(name), std::ios::binary);
    if (!f) return std::nullopt;
    std::vector<std::string> out;
    std::string line;
    // A last line without a line break is still returned, and a final line break adds no empty
    // line: "a\r\nb\n" gives "a" and "b".
    while (std::getline(f, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

namespace {
std::string size_text(size_t bytes) {
    constexpr size_t kMiB = 1u << 20;
    // 4194304 becomes "4 MiB", 1500000 stays "1500000 bytes".
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}
}  // namespace

std::string read_text_file(const std::string& path, std::string& out, size_t max_bytes) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot be opened";
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        // When fstat itself fails, st is still all zeroes from its initialiser, so this picks
        // "cannot be read".
        return S_ISDIR(st.st_mode) ? "is a folder, not a file" : "cannot be read";
    }
    // Read in pieces, so a device or pipe that never ends is stopped at the limit.
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            ::close(fd);
            out.clear();
            return "cannot be read";
        }
        // Checked before appending, so `out` never exceeds the limit; a file of exactly max_bytes
        // passes.
        if (out.size() + static_cast<size_t>(n) > max_bytes) {
            ::close(fd);
            out.clear();
            return "is larger than " + size_text(max_bytes);
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return {};
}

std::string write_whole_file(const std::string& path, const std::string& data) {
    // Writes in place with no temporary file, so the path may name a pipe or device, but an
    // existing file is emptied as soon as this succeeds.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot be created";
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) {
            ::close(fd);
            return "cannot be written (is the disk full?)";
        }
        done += static_cast<size_t>(n);
    }
    struct stat st {};
    // Pipes and many devices reject fsync, which must not count as a failed write.
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A regular file's last blocks may fail only when they reach the disk.
    bool synced = !regular || ::fsync(fd) == 0;
    bool closed = ::close(fd) == 0;
    if (!synced || !closed) return "cannot be written (is the disk full?)";
    return {};
}

bool is_utf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        unsigned cp;
        // C0 and C1 could only start overlong forms, and 80 to BF only continue a character, so
        // none of them may lead. E2 82 AC starts with cp = 2, then becomes 0x82, then 0x20AC.
        if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
        else return false;
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // No overlong forms, no surrogates, nothing beyond U+10FFFF.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

std::string clipped(const std::string& text, size_t max) {
    std::string out;
    for (size_t i = 0; i < text.size() && i < max; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    if (text.size() > max) out += "...";
    return out;
}

std::string default_data_folder() {
    // A variable set to nothing is treated as unset. With neither variable, the result is relative
    // to the working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "velto").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/velto").string();
    return "velto-data";
}

void on_worker_threads(size_t count, size_t per_thread, const std::function<void(size_t)>& each) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The shared counter hands each index to exactly one thread, and a thread stuck on a slow
        // item simply takes fewer.
        for (size_t k; (k = next.fetch_add(1)) < count;) each(k);
    };
    // hardware_concurrency may return 0 when unknown; the clamp makes that one worker.
    size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    // For 100 items at 40 per thread, 100 / 40 + 1 allows 3 workers. A count of 0 leaves one,
    // which finds nothing to do.
    workers = std::min(workers, count / std::max<size_t>(per_thread, 1) + 1);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too; with one worker no thread is
    // created.
    for (size_t t = 1; t < workers; ++t) pool.emplace_back(work);
    work();
    // The threads use `next` and `each` by reference, so they must finish before this function
    // returns.
    for (std::thread& t : pool) t.join();
#ifdef __GLIBC__
    // Each worker allocated from an arena of its own: what it freed stays resident unless handed
    // back, and nothing allocates on those threads again.
    if (workers > 1) malloc_trim(0);
#endif
}

}  // namespace rt
