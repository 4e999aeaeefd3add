/*
 * Turns the JSON of a template into a tree of objects in two passes. TreeBuilder first walks the
 * nodes depth first, creating objects and components and applying names and transforms, and queues
 * each component's JSON. ReadObjectTree then runs the registered readers over that queue, each
 * through a Fields view that checks types and notes which keys were asked for. One TreeReadContext
 * serves both passes and holds the first error, which makes the whole load fail. ReadFields uses
 * the same typed getters without a tree, and SharedJsonData lets readers share parsed data files.
 */
#include "platform/assets/ObjectTree.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetRegistry.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/Transform.h"

namespace quill {

using json = nlohmann::json;

namespace {

// The top object has depth 0, so depth 64 is still accepted and 65 fails. Entering a nested
// template costs one level, just as entering a child does.
constexpr int kMaxDepth = 64;  // children and nested templates, together

std::map<std::string, ComponentReaders::Entry>& ReaderTable() {
    static std::map<std::string, ComponentReaders::Entry> table;  // made on first use: safe at static init
    return table;
}

// Raw returns a reference, so a missing key needs a null value that outlives the call.
const json& NullJson() {
    static const json null;
    return null;
}

}  // namespace

// State of one load, shared by the builder and by every Fields made during it. It must outlive
// those Fields, which keep a reference to it.
struct TreeReadContext {
    // A component that exists but whose fields are still unread. The pointers are borrowed:
    // `fields` points into the caller's JSON or into nestedDocuments, and `entry` into the reader
    // table.
    struct Pending {
        Component* component;
        const ComponentReaders::Entry* entry;
        const json* fields;
        // The root of the file the component was written in, where its object paths start.
        SceneObject* scope;
        std::string where;
    };

    AssetRegistry& registry;
    std::vector<std::string> files;     // the template files being read, outermost first
    // A deque because push_back leaves references to earlier elements valid; Pending::fields and
    // the running Build calls point into these documents.
    std::deque<json> nestedDocuments;   // keeps nested files' JSON alive until the readers ran
    std::vector<Pending> pending;
    // Empty means no failure so far.
    std::string error;

    bool Failed() const { return !error.empty(); }
    // The first message wins: later ones are often only consequences of it, as getters go on with
    // fallbacks after a failure.
    void Fail(const std::string& message) {
        if (error.empty()) error = message;
    }
};

// ---- Fields --------------------------------------------------------------------------------

Fields::Fields(const json& object, TreeReadContext& context, SceneObject* scope, std::string where)
    : object_(object), context_(context), scope_(scope), where_(std::move(where)) {}

AssetRegistry& Fields::Registry() const { return context_.registry; }

// Puts the place before the problem, for example: props/crate at "crate/lid", BoxCollider: field
// "size": expected 3 numbers.
void Fields::Fail(const std::string& message) const { context_.Fail(where_ + ": " + message); }

const json* Fields::Find(const std::string& key) const {
    // Marks the key before looking it up, so any getter, even Has, counts as asking for it. Unread
    // relies on this, and read_ is mutable so that the const getters can do it.
    read_.insert(key);
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

// A key written with the value null is present; the typed getters then reject it instead of using
// their fallback.
bool Fields::Has(const std::string& key) const { return Find(key) != nullptr; }

const json& Fields::Raw(const std::string& key) const {
    const json* value = Find(key);
    return value != nullptr ? *value : NullJson();
}

void Fields::ForEachMember(const std::string& key,
                           const std::function<void(const std::string&, const Fields&)>& each) const {
    const json* v = Find(key);
    if (v == nullptr) return;
    if (!v->is_object()) {
        Fail("field \"" + key + "\": expected an object of named values");
        return;
    }
    // One view serves all members, with the key added to the place in messages. Its own unread
    // keys are not checked, since `each` is handed every name anyway.
    const Fields members(*v, context_, scope_, where_ + ", " + key);
    for (auto it = v->begin(); it != v->end() && !context_.Failed(); ++it) each(it.key(), members);
}

bool Fields::Bool(const std::string& key, bool fallback) const {
    const json* v = Find(key);
    if (v == nullptr) return fallback;
    if (!v->is_boolean()) {
        Fail("field \"" + key + "\": expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

int Fields::Int(const std::string& key, int fallback) const {
    const json* v = Find(key);
    if (v == nullptr) return fallback;
    // The JSON library stores 3.0 as a floating-point number, so it fails here. 3000000000 is an
    // integer but above INT32_MAX, so it drops through to the same message.
    if (v->is_number_integer()) {
        const auto value = v->get<long long>();
        if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<int>(value);
    }
    Fail("field \"" + key + "\": expected a whole number");
    return fallback;
}

float Fields::Float(const std::string& key, float fallback) const {
    const json* v = Find(key);
    if (v == nullptr) return fallback;
    if (!v->is_number()) {
        Fail("field \"" + key + "\": expected a number");
        return fallback;
    }
    return v->get<float>();
}

std::string Fields::String(const std::string& key, const std::string& fallback) const {
    const json* v = Find(key);
    if (v == nullptr) return fallback;
    if (!v->is_string()) {
        Fail("field \"" + key + "\": expected a text");
        return fallback;
    }
    return v->get<std::string>();
}

// Fills `out` only when it returns true. A missing key returns false without an error, while a
// wrong length or a non-number also fails the load, so callers can use their fallback in both
// cases.
bool Fields::Numbers(const std::string& key, size_t count, float* out) const {
    const json* v = Find(key);
    if (v == nullptr) return false;
    const bool ok = v->is_array() && v->size() == count &&
                    std::all_of(v->begin(), v->end(), [](const json& e) { return e.is_number(); });
    if (!ok) {
        Fail("field \"" + key + "\": expected " + std::to_string(count) + " numbers");
        return false;
    }
    for (size_t i = 0; i < count; ++i) out[i] = (*v)[i].get<float>();
    return true;
}

Vector2 Fields::Vec2(const std::string& key, Vector2 fallback) const {
    float n[2];
    return Numbers(key, 2, n) ? Vector2(n[0], n[1]) : fallback;
}

Vector3 Fields::Vec3(const std::string& key, Vector3 fallback) const {
    float n[3];
    return Numbers(key, 3, n) ? Vector3(n[0], n[1], n[2]) : fallback;
}

Quaternion Fields::Rotation(const std::string& key, Quaternion fallback) const {
    float n[3];
    // The file holds three Euler angles rather than the four quaternion components.
    return Numbers(key, 3, n) ? Quaternion::Euler(n[0], n[1], n[2]) : fallback;
}

Color Fields::Colour(const std::string& key, Color fallback) const {
    const json* v = Find(key);
    if (v == nullptr) return fallback;
    if (v->is_string()) {
        // An unparsable text does not return here; it drops through to the Fail below, like a list
        // of the wrong shape.
        if (const auto color = TryParseHtmlColor(v->get<std::string>())) return *color;
    } else if (v->is_array() && (v->size() == 3 || v->size() == 4) &&
               std::all_of(v->begin(), v->end(), [](const json& e) { return e.is_number(); })) {
        return Color{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                     v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
    }
    Fail("field \"" + key + "\": expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b, a])");
    return fallback;
}

// A missing key and an empty list both give an empty result without an error.
std::vector<float> Fields::Floats(const std::string& key) const {
    std::vector<float> out;
    const json* v = Find(key);
    if (v == nullptr) return out;
    if (!v->is_array() || !std::all_of(v->begin(), v->end(), [](const json& e) { return e.is_number(); })) {
        Fail("field \"" + key + "\": expected a list of numbers");
        return out;
    }
    for (const json& e : *v) out.push_back(e.get<float>());
    return out;
}

std::vector<std::string> Fields::Strings(const std::string& key) const {
    std::vector<std::string> out;
    const json* v = Find(key);
    if (v == nullptr) return out;
    if (!v->is_array() || !std::all_of(v->begin(), v->end(), [](const json& e) { return e.is_string(); })) {
        Fail("field \"" + key + "\": expected a list of texts");
        return out;
    }
    for (const json& e : *v) out.push_back(e.get<std::string>());
    return out;
}

SceneObject* Fields::Object(const std::string& key) const {
    // A missing reference is allowed and gives nullptr without an error; only a path that is
    // written must resolve.
    if (!Has(key)) return nullptr;
    const std::string path = String(key);
    // String returns "" after a type error, and "" means the scope object below, so the failure
    // has to be caught first.
    if (context_.Failed()) return nullptr;
    // Fields made by ReadFields have no scope.
    if (scope_ == nullptr) {
        Fail("field \"" + key + "\": there are no objects to refer to here");
        return nullptr;
    }
    if (path.empty()) return scope_;
    Transform* found = scope_->GetTransform()->Find(path);
    if (found == nullptr) {
        Fail("field \"" + key + "\": no object \"" + path + "\" in this template");
        return nullptr;
    }
    return found->Owner();
}

// Shared body of the asset getters: a missing key gives nullptr quietly, a path that does not load
// fails with the registry's reason. `kind` is used only in the message.
template <class T>
std::shared_ptr<T> Fields::AssetRef(const std::string& key, const char* kind) const {
    if (!Has(key)) return nullptr;
    const std::string path = String(key);
    if (context_.Failed()) return nullptr;
    auto asset = context_.registry.Load<T>(path);
    if (!asset) Fail("field \"" + key + "\": no " + kind + " \"" + path + "\" (" + context_.registry.LastError() + ")");
    return asset;
}

std::shared_ptr<Material> Fields::MaterialRef(const std::string& key) const { return AssetRef<Material>(key, "material"); }
std::shared_ptr<Sprite> Fields::SpriteRef(const std::string& key) const { return AssetRef<Sprite>(key, "sprite"); }
std::shared_ptr<AudioClip> Fields::AudioClipRef(const std::string& key) const {
    return AssetRef<AudioClip>(key, "audio clip");
}
SceneObject* Fields::TemplateRef(const std::string& key) const {
    const auto asset = AssetRef<TemplateAsset>(key, "template");
    return asset ? &asset->Root() : nullptr;
}

// Walks only the keys present in the JSON, so asking for an optional key that is absent does no
// harm. Call it after the reader has run.
std::vector<std::string> Fields::Unread() const {
    std::vector<std::string> out;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (read_.count(it.key()) == 0) out.push_back(it.key());
    return out;
}

// ---- ComponentReaders ----------------------------------------------------------------------

bool ComponentReaders::Add(const std::string& name, Entry entry) {
    // emplace leaves an existing entry alone and reports false, so the first registration of a
    // name stays.
    return ReaderTable().emplace(name, std::move(entry)).second;
}

// The pointer stays valid when more readers are added, because std::map does not move its entries;
// Pending keeps it until the second pass.
const ComponentReaders::Entry* ComponentReaders::Find(const std::string& name) {
    const auto& table = ReaderTable();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentReaders::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : ReaderTable()) names.push_back(name);
    return names;
}

// ---- Building the tree ---------------------------------------------------------------------

namespace {

// "props/crate" gives "crate"; a path without a slash is returned whole.
std::string LastSegment(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Walks up the parents to build a path for messages, such as "crate/lid" for a lid inside a crate.
std::string Describe(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

class TreeBuilder {
public:
    explicit TreeBuilder(TreeReadContext& context) : c_(context) {}

    // Reads one node into an object that already exists. `scope` is the root of the file the node
    // comes from and is handed on unchanged to children; only a nested template starts a new one.
    void Build(const json& node, SceneObject& object, SceneObject& scope, int depth) {
        if (c_.Failed()) return;
        // files.back() is the innermost open file, so a problem in a nested template names that
        // template. The text is made before ReadIdentity, so it shows the name the object had on
        // entry.
        const std::string where = c_.files.back() + " at \"" + Describe(object) + "\"";
        if (!node.is_object()) return c_.Fail(where + ": an object must be a JSON object");
        if (depth > kMaxDepth) return c_.Fail(where + ": nested deeper than " + std::to_string(kMaxDepth));

        if (const auto it = node.find("template"); it != node.end()) {
            // Must come before the node's own keys, so that they win: a template position of [0,
            // 1, 0] becomes [5, 0, 0] if the node says so, and stays if the node has no
            // "position".
            BuildNested(*it, object, where, depth);
            if (c_.Failed()) return;
        }
        Fields fields(node, c_, &scope, where);
        ReadIdentity(fields, object);
        // Already handled above from the raw node; asking here keeps it from being reported as
        // unknown.
        fields.Has("template");
        if (fields.Has("components")) ReadComponents(fields.Raw("components"), object, scope, where);
        if (fields.Has("children")) ReadChildren(fields.Raw("children"), object, scope, where, depth);
        for (const std::string& key : fields.Unread()) c_.Fail(where + ": unknown key \"" + key + "\"");
    }

private:
    // Each setter runs only if its key is present. Applying defaults for absent keys would wipe
    // out what a nested template has just set on the same object.
    void ReadIdentity(const Fields& f, SceneObject& object) {
        if (f.Has("name")) object.SetName(f.String("name"));
        if (f.Has("tag")) object.SetTag(f.String("tag"));
        if (f.Has("layer")) {
            const int layer = f.Int("layer");
            if (layer < 0 || layer > 31) f.Fail("layer " + std::to_string(layer) + " is not in 0..31");
            object.SetLayer(layer);
        }
        if (f.Has("active")) object.SetActive(f.Bool("active", true));
        Transform& t = *object.GetTransform();
        if (f.Has("position")) t.SetLocalPosition(f.Vec3("position"));
        if (f.Has("rotation")) t.SetLocalRotation(f.Rotation("rotation"));
        if (f.Has("scale")) t.SetLocalScale(f.Vec3("scale", Vector3::One()));
    }

    void ReadComponents(const json& list, SceneObject& object, SceneObject& scope, const std::string& where) {
        if (!list.is_array()) return c_.Fail(where + ": \"components\" must be a list");
        for (const json& entry : list) {
            const auto type = entry.is_object() ? entry.find("type") : entry.end();
            // The is_object test comes first, so `type` is dereferenced only when it is a real
            // member.
            if (!entry.is_object() || type == entry.end() || !type->is_string())
                return c_.Fail(where + ": every component needs a \"type\" text");
            const std::string name = type->get<std::string>();
            const ComponentReaders::Entry* reader = ComponentReaders::Find(name);
            if (reader == nullptr) return c_.Fail(where + ": no reader for component type \"" + name + "\"");
            // Only creates the component. Its reader waits until the whole tree is built, because
            // it may refer to objects that come later in the file.
            Component* component = reader->create(object);
            c_.pending.push_back({component, reader, &entry, &scope, where + ", " + name});
        }
    }

    void ReadChildren(const json& list, SceneObject& object, SceneObject& scope, const std::string& where,
                      int depth) {
        if (!list.is_array()) return c_.Fail(where + ": \"children\" must be a list");
        for (const json& node : list) {
            const auto name = node.is_object() ? node.find("name") : node.end();
            const bool named = name != node.end() && name->is_string();
            // A child without a usable name starts with an empty one, which BuildNested can fill.
            // A node or name of the wrong type is not reported here but by the Build call that
            // follows.
            SceneObject* child = object.CreateChild(named ? name->get<std::string>() : std::string());
            Build(node, *child, scope, depth + 1);
            if (c_.Failed()) return;
        }
    }

    // A nested template: the other file's tree is read into this object, with its own scope
    // for references; the entry's own keys then override and add to it.
    void BuildNested(const json& pathValue, SceneObject& object, const std::string& where, int depth) {
        if (!pathValue.is_string()) return c_.Fail(where + ": \"template\" must be a registry path");
        const std::string path = pathValue.get<std::string>();
        // Looks only at files still open, from the outermost down to this one. Two sibling
        // children may use the same template, but a template nested inside itself at any level
        // fails.
        if (std::find(c_.files.begin(), c_.files.end(), path) != c_.files.end())
            return c_.Fail(where + ": template \"" + path + "\" includes itself");
        std::string error;
        json document;
        if (!c_.registry.ReadTemplateTree(path, document, error))
            return c_.Fail(where + ": template \"" + path + "\": " + error);
        c_.nestedDocuments.push_back(std::move(document));
        // An unnamed child takes the template's name: {"template": "props/crate"} becomes "crate".
        // This precedes Build so that messages can show the name; a "name" key in either file
        // still replaces it.
        if (object.Name().empty()) object.SetName(LastSegment(path));
        c_.files.push_back(path);
        // The object is passed as its own scope, so paths in the nested file start here and not at
        // the outer file's root.
        Build(c_.nestedDocuments.back(), object, object, depth + 1);
        c_.files.pop_back();
    }

    TreeReadContext& c_;
};

}  // namespace

bool ReadFields(const json& object, AssetRegistry& registry, const std::string& where,
                const std::function<void(const Fields&)>& read, std::string& error) {
    // `where` stands in as the only file name; the context lives just for this call, so `read`
    // must not keep the Fields it gets.
    TreeReadContext context{registry, {where}, {}, {}, {}};
    if (!object.is_object()) {
        error = where + ": expected a JSON object";
        return false;
    }
    Fields fields(object, context, nullptr, where);
    read(fields);
    for (const std::string& key : fields.Unread()) context.Fail(where + ": unknown key \"" + key + "\"");
    // Also clears `error` when all went well, since the context's message is then empty.
    error = context.error;
    return !context.Failed();
}

// On success `error` is left as the caller passed it, so test the returned pointer. `tree` must
// stay alive during the call because the queue points into it.
std::shared_ptr<SceneObject> ReadObjectTree(const json& tree, AssetRegistry& registry, const std::string& path,
                                            std::string& error) {
    TreeReadContext context{registry, {path}, {}, {}, {}};
    auto root = SceneObject::CreateTemplate(LastSegment(path));
    TreeBuilder builder(context);
    builder.Build(tree, *root, *root, 0);
    // Fields last: every object and component of the tree exists by now.
    for (const auto& p : context.pending) {
        if (context.Failed()) break;
        Fields fields(*p.fields, context, p.scope, p.where);
        // Used in the first pass; marked here so that it is not reported as an unknown field.
        fields.Has("type");
        // Handled here for every component type, before its reader, so readers need not ask for
        // it.
        if (fields.Has("enabled")) p.component->SetEnabled(fields.Bool("enabled", true));
        p.entry->read(*p.component, fields);
        for (const std::string& key : fields.Unread()) context.Fail(p.where + ": unknown field \"" + key + "\"");
    }
    if (context.Failed()) {
        error = context.error;
        return nullptr;
    }
    return root;
}

// Parses a data file once and shares the result for as long as someone holds it. The cache keeps
// weak pointers, so the data goes away with its last user and the next request parses it again.
std::shared_ptr<const void> SharedJsonData(const Fields& f, const std::string& key, const char* kind,
                                           const JsonDataParse& parse) {
    // The kind is part of the key because the pointer is untyped: one file parsed as two kinds
    // must give two separate results.
    static std::map<std::tuple<const AssetRegistry*, std::string, std::string>, std::weak_ptr<const void>> cache;
    const std::string path = f.String(key);
    AssetRegistry& registry = f.Registry();
    // Creates an empty entry on first use, whose lock() gives null. The reference stays valid even
    // if the map grows while `parse` runs.
    std::weak_ptr<const void>& cached = cache[{&registry, path, kind}];
    if (auto shared = cached.lock()) return shared;
    std::string error;
    std::shared_ptr<const void> data;
    if (const std::shared_ptr<DataAsset> asset = registry.LoadData(path)) {
        const Outcome<json> doc = ParseBoundedJson<json>(asset->Text(), JsonBounds{512, 20'000'000});
        if (!doc.ok()) {
            error = doc.error;
        } else {
            data = parse(*doc.value, error);
        }
    } else {
        error = registry.LastError();
    }
    // Covers a failed load, broken JSON and a parser that returned nothing; "unreadable" is for a
    // parser that gave no reason.
    if (!data) {
        f.Fail("field \"" + key + "\": \"" + path + "\": " + (error.empty() ? "unreadable" : error));
        return nullptr;
    }
    // Only a success is stored, so a later request after a failure tries the file again.
    cached = data;
    return data;
}

}  // namespace quill
