#include "platform/core/BoundedJson.h"

#include <stdexcept>
#include <string>

namespace quill {
namespace {

// Thrown from the parser's callback to stop reading at the first value past a bound.
struct OutOfBounds : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

template <class Json>
Outcome<Json> ParseBoundedJson(std::string_view text, const JsonBounds& bounds) {
    using Event = typename Json::parse_event_t;
    size_t values = 0;
    const auto check = [&](int depth, Event event, Json&) {
        // `depth` counts the containers around the one that starts: the root starts at 0.
        if ((event == Event::object_start || event == Event::array_start) &&
            static_cast<size_t>(depth) >= bounds.maxDepth) {
            throw OutOfBounds("nested deeper than " + std::to_string(bounds.maxDepth) + " levels");
        }
        if ((event == Event::value || event == Event::object_start || event == Event::array_start) &&
            ++values > bounds.maxValues) {
            throw OutOfBounds("more than " + std::to_string(bounds.maxValues) + " values");
        }
        return true;
    };
    try {
        return Outcome<Json>::Success(Json::parse(text, check));
    } catch (const OutOfBounds& e) {
        return Outcome<Json>::Failure(std::string("refused: ") + e.what());
    } catch (const typename Json::exception& e) {
        return Outcome<Json>::Failure(std::string("not valid JSON: ") + e.what());
    }
}

template Outcome<nlohmann::json> ParseBoundedJson(std::string_view, const JsonBounds&);
template Outcome<nlohmann::ordered_json> ParseBoundedJson(std::string_view, const JsonBounds&);

}  // namespace quill
