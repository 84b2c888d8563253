// A string-keyed map of numbers and texts, with a one-line text form that round-trips exactly
// (texts as UTF-8; numbers that are not finite are never stored).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace rt {

using MapValue = std::variant<double, std::string>;

class StrMap {
public:
    // Adds the entry only if the key is absent; returns whether it was added.
    bool add(const std::string& key, MapValue v);
    void replace(const std::string& key, MapValue v);  // adds or overwrites
    std::optional<MapValue> find(const std::string& key) const;
    double find_number(const std::string& key, double fallback = 0) const;
    bool exists(const std::string& key) const { return entries_.count(key) != 0; }
    void remove(const std::string& key) { entries_.erase(key); }
    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    const std::map<std::string, MapValue>& entries() const { return entries_; }

    // One line, no line breaks; read() accepts exactly what write() gives (and any well-formed
    // object of numbers and texts) and leaves the map untouched on a bad text.
    std::string write() const;
    bool read(const std::string& text);

private:
    std::map<std::string, MapValue> entries_;
};

}  // namespace rt
