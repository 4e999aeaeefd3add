/*
 * Parses JSON into a tree while counting values and nesting. The JSON library's parser reports
 * each piece of text to BoundedBuilder, which checks the bounds first and only then passes the
 * piece on to the library's own tree builder. A callback that returns false ends the parse, and
 * the reason left in error_ becomes the failure ParseBoundedJson returns.
 */
#include "platform/core/BoundedJson.h"

#include <string>

namespace quill {
namespace {

// Builds the tree as the library's own reader does, and stops at the first container nested
// past the depth bound or the first value past the count bound, before adding it.
template <class Json>
class BoundedBuilder {
public:
    using Integer = typename Json::number_integer_t;
    using Unsigned = typename Json::number_unsigned_t;
    using Float = typename Json::number_float_t;
    using String = typename Json::string_t;
    using Binary = typename Json::binary_t;

    // Both `root` and `bounds` are held by reference, so they must outlive the builder.
    BoundedBuilder(Json& root, const JsonBounds& bounds) : dom_(root, false), bounds_(bounds) {}

    bool null() { return Count() && dom_.null(); }
    bool boolean(bool value) { return Count() && dom_.boolean(value); }
    bool number_integer(Integer value) { return Count() && dom_.number_integer(value); }
    bool number_unsigned(Unsigned value) { return Count() && dom_.number_unsigned(value); }
    bool number_float(Float value, const String& text) { return Count() && dom_.number_float(value, text); }
    bool string(String& value) { return Count() && dom_.string(value); }
    bool binary(Binary& value) { return Count() && dom_.binary(value); }
    bool start_object(std::size_t size) { return Enter() && dom_.start_object(size); }
    // Keys skip Count; the value that follows each key is counted by its own callback.
    bool key(String& value) { return dom_.key(value); }
    bool end_object() {
        // Undoes the step made by Enter, so siblings do not add up: [[],[]] reaches depth 2, not
        // 3.
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        error_ = std::string("not valid JSON: ") + e.what();
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    bool Count() {
        if (++values_ <= bounds_.maxValues) return true;
        error_ = "refused: more than " + std::to_string(bounds_.maxValues) + " values";
        return false;
    }
    // A container counts as a value as well as a level, so [1,2] uses three values. With maxDepth
    // 2, the third bracket of [[[ raises depth_ to 3 and is refused before the tree builder sees
    // it.
    bool Enter() {
        if (!Count()) return false;
        if (++depth_ <= bounds_.maxDepth) return true;
        error_ = "refused: nested deeper than " + std::to_string(bounds_.maxDepth) + " levels";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    const JsonBounds& bounds_;
    size_t values_ = 0;
    size_t depth_ = 0;
    std::string error_;
};

}  // namespace

template <class Json>
Outcome<Json> ParseBoundedJson(std::string_view text, const JsonBounds& bounds) {
    Json root;
    BoundedBuilder<Json> builder(root, bounds);
    if (!Json::sax_parse(text, &builder) || !builder.Error().empty()) {
        return Outcome<Json>::Failure(builder.Error().empty() ? "not valid JSON" : builder.Error());
    }
    return Outcome<Json>::Success(std::move(root));
}

// The template's body is visible only in this source file, so these two instantiations are what
// callers link against.
template Outcome<nlohmann::json> ParseBoundedJson(std::string_view, const JsonBounds&);
template Outcome<nlohmann::ordered_json> ParseBoundedJson(std::string_view, const JsonBounds&);

}  // namespace quill
