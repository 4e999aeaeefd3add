#include "master/JsonNode.h"

#include <stdexcept>

#include "platform/core/BoundedJson.h"

namespace quill {

JsonNode JsonNode::Parse(const std::string& text) {
    Outcome<Json> parsed = ParseBoundedJson<Json>(text, kDocumentBounds);
    if (!parsed.ok()) throw ParseError(parsed.error);
    auto root = std::make_shared<const Json>(std::move(*parsed.value));
    const Json* value = root.get();
    return JsonNode(std::move(root), value);
}

std::string JsonNode::TypeName() const { return value_ ? value_->type_name() : "nothing"; }

JsonNode JsonNode::operator[](const std::string& member) const {
    if (!value_ || !value_->is_object()) throw std::runtime_error("Object is not IDictionary : " + TypeName());
    const auto it = value_->find(member);
    return it == value_->end() ? JsonNode() : JsonNode(root_, &*it);
}

JsonNode JsonNode::operator[](size_t index) const {
    if (!value_ || !value_->is_array()) throw std::runtime_error("Object is not IList : " + TypeName());
    return index < value_->size() ? JsonNode(root_, &(*value_)[index]) : JsonNode();
}

size_t JsonNode::Count() const {
    if (!value_ || !(value_->is_array() || value_->is_object())) return 0;
    return value_->size();
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
    std::vector<std::pair<std::string, JsonNode>> members;
    if (!value_ || !value_->is_object()) return members;
    members.reserve(value_->size());
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        members.emplace_back(it.key(), JsonNode(root_, &it.value()));
    }
    return members;
}

}  // namespace quill
