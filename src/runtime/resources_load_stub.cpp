// Stand-in for the art and sound loaders until they are built.
#include "runner.hpp"

namespace rt {
std::string load_resources(const std::string&) { return {}; }
}  // namespace rt
