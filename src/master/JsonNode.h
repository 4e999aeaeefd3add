#pragma once
// JsonNode: a read-only handle on one value of a parsed JSON document whose objects keep
// their member order (nlohmann's ordered_json). Copies share the document.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"

namespace quill {

class JsonNode {
public:
    using Json = nlohmann::ordered_json;
    // Text that is not JSON, or nests or counts past the document bounds.
    struct ParseError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A master document is an object of tables, each an array of row objects of plain values:
    // four levels; anything nested deeper is no master document.
    static constexpr JsonBounds kDocumentBounds{16, 50'000'000};

    JsonNode() = default;  // the node of nothing

    // Parses a whole document under kDocumentBounds, checked while reading (a deeply nested
    // text is refused before its tree is built); throws ParseError with the reason.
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
