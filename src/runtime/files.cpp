#include "files.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace rt {

namespace fs = std::filesystem;

namespace {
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
    return fs::remove(full(name), ec);
}

bool file_write_lines(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        if (l.find('\n') != std::string::npos) return false;
        text += l;
        text += '\n';
    }
    return file_write_text(name, text);
}

bool file_write_text(const std::string& name, const std::string& text) {
    if (!valid_file_name(name) || folder().empty()) return false;
    std::error_code ec;
    fs::create_directories(folder(), ec);
    std::string target = full(name);
    std::string tmp = target + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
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
    while (std::getline(f, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::string default_data_folder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "velto").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/velto").string();
    return "velto-data";
}

}  // namespace rt
