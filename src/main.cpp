// velto: parses the command line and starts the runtime with the game's classes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/runtime.hpp"

namespace {

// --list-classes: every registered class, one a line, sorted by name, as "name parent kinds"
// ("-" for no parent or no kinds; kinds separated by commas). The room generators read it.
const char* kListClassesHelp = "  --list-classes       print every class: name, parent, extra kinds (docs/cli.md)\n";

// Finalizes the class table; false (with the message) when it is inconsistent.
bool classes_ready() {
    std::string err = rt::finalize_classes();
    if (!err.empty()) {
        std::fprintf(stderr, "velto: %s\n", err.c_str());
        return false;
    }
    return true;
}

int list_classes() {
    if (!classes_ready()) return 1;
    std::vector<std::string> lines;
    for (size_t i = 1; i <= rt::class_count(); ++i) {
        const rt::ClassDef* d = rt::class_def(rt::ClassId(static_cast<uint32_t>(i)));
        std::string kinds;
        for (const std::string& k : d->kind_names) kinds += (kinds.empty() ? "" : ",") + k;
        lines.push_back(d->name + " " + (d->parent_name.empty() ? "-" : d->parent_name) + " " +
                        (kinds.empty() ? "-" : kinds));
    }
    std::sort(lines.begin(), lines.end());
    for (const std::string& l : lines) std::printf("%s\n", l.c_str());
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// --list-pending: the classes (and art) the code names that do not exist yet, one a line.
int list_pending() {
    if (!classes_ready()) return 1;
    std::fputs(rt::pending_report().c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--list-classes") != args.end()) {
        if (args.size() != 1) {
            std::fprintf(stderr, "velto: --list-classes takes no other options\n");
            return 2;
        }
        return list_classes();
    }
    if (args.size() == 1 && args[0] == "--list-pending") return list_pending();
    rt::Options options;
    bool help = false;
    std::string err = rt::parse_options(args, options, help);
    if (help) {
        std::fputs(rt::usage_text().c_str(), stdout);
        std::fputs(kListClassesHelp, stdout);
        return 0;
    }
    if (!err.empty()) {
        std::fprintf(stderr, "velto: %s\n%s", err.c_str(), rt::usage_text().c_str());
        return 2;
    }
    return rt::run(options);
}
