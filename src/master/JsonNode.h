#pragma once
// JsonNode: a read-only handle on one value of a parsed master document. Objects keep their
// member order; a member written twice in one object counts once, at its first place, with its
// last value. Copies share the document.
//
//   JsonNode::Parse   the whole document, under kDocumentBounds
//   operator[]        a member or an element (the node of nothing when absent)
//   Value()           a view on the value itself: its kind, its scalar, its elements
//
// The document is read with simdjson. A text simdjson refuses, or one it reads differently from
// the game's general JSON reader (a member written twice, a number past 64 bits, more values
// than the bounds allow), is read by that general reader instead (platform/core/BoundedJson,
// nlohmann's ordered_json), which gives the verdict, the refusal text and the values. So both
// paths read every text the same way, and the fast one is taken by every sound master document.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "platform/core/BoundedJson.h"

namespace quill {

// One value of a parsed document, valid while a JsonNode of the document lives. Cheap to copy.
class JsonValue {
public:
    using Json = nlohmann::ordered_json;
    enum class Kind { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    JsonValue() = default;
    explicit JsonValue(simdjson::dom::element element) : element_(element) {}
    explicit JsonValue(const Json* json) : json_(json) {}

    Kind GetKind() const;
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }
    // "null", "boolean", "number", "string", "array" or "object".
    const char* TypeName() const;
    // The scalar; each only for a value of its kind.
    bool Boolean() const;
    int64_t Integer() const;
    uint64_t Unsigned() const;
    double Float() const;
    std::string_view String() const;
    // Element count of an array, member count of an object, else 0.
    size_t Count() const;
    // The elements of an array, or the member values of an object, in order, into `out`
    // (cleared first; reuse it across calls to read rows without allocating).
    void Elements(std::vector<JsonValue>& out) const;
    // The members of an object in order (nothing for anything else).
    std::vector<std::pair<std::string, JsonValue>> Members() const;
    // The member's value or the element at `index`; false when there is none.
    bool Member(std::string_view name, JsonValue& out) const;
    bool Element(size_t index, JsonValue& out) const;

private:
    simdjson::dom::element element_;  // the value, when the document was read by simdjson
    const Json* json_ = nullptr;      // the value, when it was read by the general reader
};

class JsonNode {
public:
    using Json = JsonValue::Json;
    // Text that is not JSON, or nests or counts past the document bounds.
    struct ParseError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A master document is an object of tables, each an array of row objects of plain values:
    // four levels; anything nested deeper is no master document.
    static constexpr JsonBounds kDocumentBounds{16, 50'000'000};

    JsonNode() = default;  // the node of nothing

    // Parses a whole document under kDocumentBounds (a deeply nested text is refused before any
    // tree is built, in fixed memory); throws ParseError with the reason.
    static JsonNode Parse(const std::string& text);

    // The member's value, or the node of nothing when there is no such member. Throws
    // std::runtime_error "Object is not IDictionary : <type>" on a node that is no object.
    JsonNode operator[](const std::string& member) const;
    // The element at `index`, or the node of nothing past the end. Throws std::runtime_error
    // "Object is not IList : <type>" on a node that is no array.
    JsonNode operator[](size_t index) const;
    // Element count of an array, member count of an object, else 0.
    size_t Count() const { return IsNothing() ? 0 : value_.Count(); }
    // The members of an object in document order (empty for anything else).
    std::vector<std::pair<std::string, JsonNode>> Members() const;

    bool IsNothing() const { return document_ == nullptr; }
    // The value itself; only valid when !IsNothing(), and while this node lives.
    const JsonValue& Value() const { return value_; }

    struct Document;

private:
    JsonNode(std::shared_ptr<const Document> document, JsonValue value)
        : document_(std::move(document)), value_(value) {}
    std::string TypeName() const { return IsNothing() ? "nothing" : value_.TypeName(); }

    std::shared_ptr<const Document> document_;
    JsonValue value_;
};

}  // namespace quill
