#pragma once
// JsonNode: a read-only handle on one value of a parsed JSON document whose objects keep
// their member order (nlohmann's ordered_json). Copies share the document.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace quill {

class JsonNode {
public:
    using Json = nlohmann::ordered_json;

    JsonNode() = default;  // the node of nothing

    // Parses a whole document; throws nlohmann::json::parse_error on text that is not JSON.
    static JsonNode Parse(const std::string& text);

    // The member's value, or the node of nothing when there is no such member. Throws
    // std::runtime_error "Object is not IDictionary : <type>" on a node that is no object.
    JsonNode operator[](const std::string& member) const;
    // The element at `index`, or the node of nothing past the end. Throws std::runtime_error
    // "Object is not IList : <type>" on a node that is no array.
    JsonNode operator[](size_t index) const;
    // Element count of an array, member count of an object, else 0.
    size_t Count() const;
    // The members of an object in document order (empty for anything else).
    std::vector<std::pair<std::string, JsonNode>> Members() const;

    bool IsNothing() const { return value_ == nullptr; }
    // The value itself; only valid when !IsNothing().
    const Json& Value() const { return *value_; }
    // The value cast to T (nlohmann's conversion rules; throws on a mismatch).
    template <class T>
    T Get() const { return value_->get<T>(); }

private:
    JsonNode(std::shared_ptr<const Json> root, const Json* value)
        : root_(std::move(root)), value_(value) {}
    std::string TypeName() const;

    std::shared_ptr<const Json> root_;
    const Json* value_ = nullptr;
};

}  // namespace quill
