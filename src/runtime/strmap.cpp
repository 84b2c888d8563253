#include "strmap.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace rt {

namespace {
// A number that is not finite has no text form, and one such entry would make the whole text
// unreadable: it is never stored.
bool storable(const MapValue& v) {
    const double* d = std::get_if<double>(&v);
    return !d || std::isfinite(*d);
}
}  // namespace

bool StrMap::add(const std::string& key, MapValue v) {
    return storable(v) && entries_.emplace(key, std::move(v)).second;
}

void StrMap::replace(const std::string& key, MapValue v) {
    if (storable(v)) entries_[key] = std::move(v);
}

std::optional<MapValue> StrMap::find(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

double StrMap::find_number(const std::string& key, double fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    return fallback;
}

std::string StrMap::write() const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : entries_) {
        if (auto* d = std::get_if<double>(&v)) j[k] = *d;
        else j[k] = std::get<std::string>(v);
    }
    // ASCII only, so the text never holds a line break or a byte a text file could mangle. Bytes
    // that are not UTF-8 have no such form; they become U+FFFD rather than failing the write.
    return j.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

bool StrMap::read(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    std::map<std::string, MapValue> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_number()) {
            double d = it.value().get<double>();
            if (!std::isfinite(d)) return false;
            out[it.key()] = d;
        } else if (it.value().is_string()) {
            out[it.key()] = it.value().get<std::string>();
        } else {
            return false;
        }
    }
    entries_ = std::move(out);
    return true;
}

}  // namespace rt
