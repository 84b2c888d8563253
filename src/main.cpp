// velto: parses the command line and starts the runtime with the game's classes.
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/runtime.hpp"

namespace {

// --list-pending: the classes (and art) the code names that do not exist yet, one a line.
int list_pending() {
    std::string err = rt::finalize_classes();
    if (!err.empty()) {
        std::fprintf(stderr, "velto: %s\n", err.c_str());
        return 1;
    }
    std::fputs(rt::pending_report().c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list-pending") return list_pending();
    rt::Options options;
    bool help = false;
    std::string err = rt::parse_options(args, options, help);
    if (help) {
        std::fputs(rt::usage_text().c_str(), stdout);
        return 0;
    }
    if (!err.empty()) {
        std::fprintf(stderr, "velto: %s\n%s", err.c_str(), rt::usage_text().c_str());
        return 2;
    }
    return rt::run(options);
}
