/*
 * Reads a JSON document and hands out handles on its values. JsonNode::Parse tries simdjson first,
 * with a nesting check before it and a walk over the values after it; when one of these steps
 * refuses, the text is parsed again by the general reader. Either way the result sits in one
 * Document, shared by the nodes made from it, and a JsonValue points into it through json_ or,
 * when that is null, element_. The accessors branch on json_, so callers need not know which
 * reader ran.
 */
#include "master/JsonNode.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace quill {

namespace dom = simdjson::dom;

// Owns the memory the values point into: the parser's buffers or the json tree. Neither may be
// parsed into again or changed once a node has been handed out.
struct JsonNode::Document {
    dom::parser parser;  // holds the document when simdjson read it
    Json json;           // the document when the general reader read it
};

namespace {

constexpr size_t kMaxDepth = JsonNode::kDocumentBounds.maxDepth;

// Past the closing quote of the string that starts at `p` (just after its opening quote), or
// nullptr when it does not end. A quote after an odd run of backslashes is escaped.
const char* PastString(const char* p, const char* end) {
    for (;;) {
        // At the end of the text the length is 0 and memchr finds nothing, so an unfinished string
        // gives nullptr.
        const char* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
        if (!quote) return nullptr;
        // The count stops at `p`. One backslash before the quote escapes it and the search goes on
        // behind it; two are an escaped backslash, so the quote closes the string.
        size_t slashes = 0;
        while (quote - slashes > p && quote[-1 - static_cast<ptrdiff_t>(slashes)] == '\\') ++slashes;
        p = quote + 1;
        if (slashes % 2 == 0) return p;
    }
}

// True when the text opens containers deeper than `limit` (strings skipped). Run before
// simdjson, whose buffers grow with the text, so a small deeply nested text goes to the general
// reader, which refuses it in fixed memory.
bool NestsDeeperThan(std::string_view text, size_t limit) {
    size_t depth = 0;
    const char* end = text.data() + text.size();
    // An unfinished string sets `p` to null and ends the loop with false, which leaves the verdict
    // on the broken text to the readers.
    for (const char* p = text.data(); p && p < end;) {
        const char c = *p++;
        if (c == '"') {
            p = PastString(p, end);
        } else if (c == '[' || c == '{') {
            // With a limit of 16, the 17th container open at once returns true.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            // A closing bracket with nothing open leaves the depth at 0; a plain decrement would
            // wrap the unsigned count to a huge value.
            depth -= depth > 0;
        }
    }
    return false;
}

// These two skip simdjson's type check, so the caller must already know that the element is an
// array or an object.
dom::array Array(dom::element element) { return element.get_array().value_unsafe(); }
dom::object Object(dom::element element) { return element.get_object().value_unsafe(); }

// Takes a copy, because sorting brings equal names together but would spoil the document order
// that UniqueKeys keeps for its next comparison.
bool AllDifferent(std::vector<std::string_view> keys) {
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}

// Walks a document simdjson read, counting its values and checking that no object names a
// member twice: the two things simdjson keeps that the general reader would not.
class SoundnessWalk {
public:
    bool Sound(dom::element root) { return Walk(root, 0); }

private:
    bool Walk(dom::element element, size_t depth) {
        // Containers count as values too, member names do not: {"a":[1,2]} counts 4, for the
        // object, the array and the two numbers.
        if (++values_ > JsonNode::kDocumentBounds.maxValues) return false;
        if (element.type() == dom::element_type::ARRAY) {
            for (dom::element child : Array(element)) {
                if (!Walk(child, depth + 1)) return false;
            }
        } else if (element.type() == dom::element_type::OBJECT) {
            const dom::object object = Object(element);
            if (!UniqueKeys(object, depth)) return false;
            for (const dom::key_value_pair member : object) {
                if (!Walk(member.value, depth + 1)) return false;
            }
        }
        return true;
    }

    // Rows of one table name the same members: an object whose names are those of the last
    // object found sound at its depth needs no further check.
    bool UniqueKeys(dom::object object, size_t depth) {
        // The root has depth 0 and NestsDeeperThan has already limited the nesting, so the depth
        // stays within these arrays.
        std::vector<std::string_view>& keys = keys_[depth];
        keys.clear();
        for (const dom::key_value_pair member : object) keys.push_back(member.key);
        std::vector<std::string_view>& sound = sound_[depth];
        // The comparison includes the order. After a row with "id","name" the next such row passes
        // without a sort, while "name","id" is sorted and checked again.
        if (keys == sound) return true;
        if (!AllDifferent(keys)) return false;
        sound = keys;
        return true;
    }

    size_t values_ = 0;
    // One list per depth, reused from object to object so that its capacity is kept. The names are
    // views into the parser's buffers, which outlive the walk.
    std::vector<std::string_view> keys_[kMaxDepth + 1];
    std::vector<std::string_view> sound_[kMaxDepth + 1];
};

// The root, when simdjson reads the text and reads it as the general reader would.
std::optional<dom::element> ReadFast(const std::string& text, dom::parser& parser) {
    if (text.empty() || NestsDeeperThan(text, kMaxDepth)) return std::nullopt;
    // Sets the depth limit of the parser itself, so it must come before the parse.
    if (parser.allocate(text.size(), kMaxDepth) != simdjson::SUCCESS) return std::nullopt;
    dom::element root;
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return std::nullopt;
    if (!SoundnessWalk().Sound(root)) return std::nullopt;
    // The element points into the buffers of `parser`, so the caller has to keep that parser alive
    // and unused.
    return root;
}

}  // namespace

JsonValue::Kind JsonValue::GetKind() const {
    if (json_) {
        using Type = Json::value_t;
        switch (json_->type()) {
            case Type::boolean: return Kind::Boolean;
            case Type::number_integer: return Kind::Integer;
            case Type::number_unsigned: return Kind::Unsigned;
            case Type::number_float: return Kind::Float;
            case Type::string: return Kind::String;
            case Type::array: return Kind::Array;
            case Type::object: return Kind::Object;
            // Takes null and also the library's binary and discarded types.
            default: return Kind::Null;
        }
    }
    switch (element_.type()) {
        case dom::element_type::BOOL: return Kind::Boolean;
        // simdjson gives INT64 to every whole number that fits it, so 5 is Integer and only
        // numbers above 9223372036854775807 are Unsigned.
        case dom::element_type::INT64: return Kind::Integer;
        case dom::element_type::UINT64: return Kind::Unsigned;
        case dom::element_type::DOUBLE: return Kind::Float;
        case dom::element_type::STRING: return Kind::String;
        case dom::element_type::ARRAY: return Kind::Array;
        case dom::element_type::OBJECT: return Kind::Object;
        default: return Kind::Null;
    }
}

const char* JsonValue::TypeName() const {
    switch (GetKind()) {
        case Kind::Boolean: return "boolean";
        case Kind::Integer:
        case Kind::Unsigned:
        case Kind::Float: return "number";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
        default: return "null";
    }
}

// In this and the next accessors the simdjson side does not check the type, so look at GetKind()
// first.
bool JsonValue::Boolean() const { return json_ ? json_->get<bool>() : element_.get_bool().value_unsafe(); }
int64_t JsonValue::Integer() const { return json_ ? json_->get<int64_t>() : element_.get_int64().value_unsafe(); }
uint64_t JsonValue::Unsigned() const {
    return json_ ? json_->get<uint64_t>() : element_.get_uint64().value_unsafe();
}
double JsonValue::Float() const { return json_ ? json_->get<double>() : element_.get_double().value_unsafe(); }
std::string_view JsonValue::String() const {
    // The view points into the document and copies nothing; it must not be kept longer than a node
    // of that document.
    return json_ ? std::string_view(json_->get_ref<const std::string&>()) : element_.get_string().value_unsafe();
}

size_t JsonValue::Count() const {
    switch (GetKind()) {
        case Kind::Array: return json_ ? json_->size() : Array(element_).size();
        case Kind::Object: return json_ ? json_->size() : Object(element_).size();
        default: return 0;
    }
}

void JsonValue::Elements(std::vector<JsonValue>& out) const {
    out.clear();
    const Kind kind = GetKind();
    if (json_ && (kind == Kind::Array || kind == Kind::Object)) {
        // Stores the address of each value inside the tree. Iterating an object this way yields
        // its member values without the names.
        for (auto it = json_->begin(); it != json_->end(); ++it) out.emplace_back(&*it);
    } else if (kind == Kind::Array) {
        for (dom::element element : Array(element_)) out.emplace_back(element);
    } else if (kind == Kind::Object) {
        for (const dom::key_value_pair member : Object(element_)) out.emplace_back(member.value);
    }
}

// The names are copied into strings of their own, while the values remain views into the document.
std::vector<std::pair<std::string, JsonValue>> JsonValue::Members() const {
    std::vector<std::pair<std::string, JsonValue>> members;
    if (!IsObject()) return members;
    members.reserve(Count());
    if (json_) {
        for (auto it = json_->begin(); it != json_->end(); ++it) members.emplace_back(it.key(), JsonValue(&it.value()));
    } else {
        for (const dom::key_value_pair member : Object(element_)) {
            members.emplace_back(std::string(member.key), JsonValue(member.value));
        }
    }
    return members;
}

// Call it only on an object, since Object() does not check. The search runs through the members in
// order, and the walk in ReadFast has ruled out a second match.
bool JsonValue::Member(std::string_view name, JsonValue& out) const {
    if (json_) {
        const auto it = json_->find(std::string(name));
        if (it == json_->end()) return false;
        out = JsonValue(&*it);
        return true;
    }
    dom::element element;
    if (Object(element_).at_key(name).get(element) != simdjson::SUCCESS) return false;
    out = JsonValue(element);
    return true;
}

bool JsonValue::Element(size_t index, JsonValue& out) const {
    if (json_) {
        // The const operator[] of the general reader does not check its index, so the bound is
        // tested first; simdjson's at() reports it as an error.
        if (index >= json_->size()) return false;
        out = JsonValue(&(*json_)[index]);
        return true;
    }
    dom::element element;
    // at() steps through the array from its start, so reading a long table index by index grows
    // with the square of its length. Elements reads it in one pass.
    if (Array(element_).at(index).get(element) != simdjson::SUCCESS) return false;
    out = JsonValue(element);
    return true;
}

JsonNode JsonNode::Parse(const std::string& text) {
    auto document = std::make_shared<Document>();
    // Moving the shared pointer leaves the Document where it is, so the root element stays valid.
    if (const auto root = ReadFast(text, document->parser)) return JsonNode(std::move(document), JsonValue(*root));
    document = std::make_shared<Document>();  // the general reader decides, with its own texts
    Outcome<Json> parsed = ParseBoundedJson<Json>(text, kDocumentBounds);
    if (!parsed.ok()) throw ParseError(parsed.error);
    // The tree is moved into the Document before its address is taken; a pointer to the local
    // result would dangle after the return.
    document->json = std::move(*parsed.value);
    // Made before the return statement, which moves `document` away and leaves it null.
    const JsonValue root(&document->json);
    return JsonNode(std::move(document), root);
}

JsonNode JsonNode::operator[](const std::string& member) const {
    if (IsNothing() || !value_.IsObject()) throw std::runtime_error("Object is not IDictionary : " + TypeName());
    JsonValue found;
    // The child shares the document and may outlive its parent node. An absent member gives the
    // node of nothing, so a further lookup on that node throws with the type "nothing".
    return value_.Member(member, found) ? JsonNode(document_, found) : JsonNode();
}

JsonNode JsonNode::operator[](size_t index) const {
    if (IsNothing() || !value_.IsArray()) throw std::runtime_error("Object is not IList : " + TypeName());
    JsonValue found;
    return value_.Element(index, found) ? JsonNode(document_, found) : JsonNode();
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
    std::vector<std::pair<std::string, JsonNode>> members;
    if (IsNothing()) return members;
    // The temporary list lives until the loop ends, so its names can be moved out of it.
    for (auto& [name, value] : value_.Members()) members.emplace_back(std::move(name), JsonNode(document_, value));
    return members;
}

}  // namespace quill
