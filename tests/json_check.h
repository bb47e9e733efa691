#pragma once

// The checks of the program's JSON lines use a reader of their own, nlohmann's strict one,
// rather than the writer's own rules for UTF-8 and escapes.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bitlens::json_check {

// Whether `text` is one JSON document; `keys` gets the keys of its top-level object in order.
inline bool IsJson(std::string_view text, std::vector<std::string>* keys = nullptr) {
  if (!nlohmann::ordered_json::accept(text)) return false;
  if (keys != nullptr) {
    keys->clear();
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
    for (const auto& item : document.items()) keys->push_back(item.key());
  }
  return true;
}

}  // namespace bitlens::json_check
