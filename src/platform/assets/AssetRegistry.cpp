/*
 * Turns asset paths into shared objects, through two caches that both last until Forget. A load
 * gathers candidates: the asset registered under the path, then what the path's files give.
 * FilesFor remembers which files a path leads to, and LoadFile remembers what each file became,
 * failures included. ReadFile chooses a reader by extension, and ReadJsonAsset by the document's
 * "kind". Those readers get the registry back and may load further paths through it, so loading is
 * recursive and loading_ holds the files in progress. Errors travel up as strings and reach
 * lastError_ when a path yields nothing.
 */
#include "platform/assets/AssetRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/assets/ObjectTree.h"
#include "platform/core/BoundedJson.h"

namespace quill {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Tried in this order for a path without extension.
constexpr const char* kExtensions[] = {".json", ".png", ".wav", ".ogg", ".bytes", ".txt"};

// "BuildIn/Materials/TransParent" gives "TransParent"; a path without a slash comes back whole.
std::string LastSegment(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The size is asked first so that an oversized file is refused before memory is set aside for it.
// An empty file succeeds with no bytes; one that turns out shorter than its reported size fails
// the read.
bool ReadBytes(const fs::path& file, std::vector<uint8_t>& out, std::string& error) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string() + ": " + ec.message();
        return false;
    }
    if (size > AssetRegistry::kMaxFileBytes) {
        error = file.string() + " is larger than " + std::to_string(AssetRegistry::kMaxFileBytes) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.resize(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read " + file.string();
        return false;
    }
    return true;
}

// Assets nest an object's children inside it: a course a few hundred levels deep is far past
// any that is built, and the bound keeps a broken or hostile file from exhausting memory.
constexpr JsonBounds kAssetBounds{512, 20'000'000};

bool ParseJson(const std::vector<uint8_t>& bytes, json& out, std::string& error) {
    Outcome<json> parsed = ParseBoundedJson<json>(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kAssetBounds);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    // The value is taken out only after ok(), since a failed parse has an error to pass on
    // instead.
    out = std::move(*parsed.value);
    return true;
}

// Width and height from a PNG file's header chunk.
bool ReadPngSize(const std::vector<uint8_t>& b, int& width, int& height, std::string& error) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size test comes first because the fixed offsets below reach up to byte 23: signature in
    // 0-7, the chunk's name in 12-15, width in 16-19 and height in 20-23.
    if (b.size() < 24 || !std::equal(signature, signature + 8, b.begin()) ||
        !std::equal(b.begin() + 12, b.begin() + 16, "IHDR")) {
        error = "not a PNG image";
        return false;
    }
    const auto be32 = [&](size_t at) {
        // Big-endian whatever the machine: the bytes 00 00 01 00 give 256. Each byte is widened
        // before its shift so that the top one does not overflow a signed int.
        return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    // The upper bound of 65536 a side also guarantees that the casts to int below keep the value.
    if (w == 0 || h == 0 || w > (1u << 16) || h > (1u << 16)) {
        error = "PNG image of an unusable size";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Fills a new material from the document. The current name and shader are passed as defaults, so a
// file that leaves them out keeps the path's last segment as name and the shader a new Material
// starts with. When ReadFields reports failure the half-filled material is dropped and nullptr
// returned.
std::shared_ptr<Material> ReadMaterial(const json& doc, AssetRegistry& registry, const std::string& path,
                                       std::string& error) {
    auto material = std::make_shared<Material>(LastSegment(path));
    const bool ok = ReadFields(doc, registry, path, [&](const Fields& f) {
        f.Has("kind");
        material->SetName(f.String("name", material->Name()));
        material->SetShader(f.String("shader", material->Shader()));
        if (f.Has("color")) material->SetColor(f.Colour("color"));
        if (f.Has("renderQueue")) material->SetRenderQueue(f.Int("renderQueue"));
        f.ForEachMember("floats", [&](const std::string& name, const Fields& m) { material->SetFloat(name, m.Float(name)); });
        f.ForEachMember("colors", [&](const std::string& name, const Fields& m) {
            material->SetColorProperty(name, m.Colour(name));
        });
        f.ForEachMember("textures", [&](const std::string& name, const Fields& m) {
            material->SetTexture(name, m.String(name));
        });
        for (const std::string& keyword : f.Strings("keywords")) material->EnableKeyword(keyword);
        f.ForEachMember("tags", [&](const std::string& name, const Fields& m) { material->SetOverrideTag(name, m.String(name)); });
    }, error);
    return ok ? material : nullptr;
}

std::shared_ptr<Sprite> ReadSprite(const json& doc, AssetRegistry& registry, const std::string& path,
                                   std::string& error) {
    auto sprite = std::make_shared<Sprite>();
    const bool ok = ReadFields(doc, registry, path, [&](const Fields& f) {
        f.Has("kind");
        sprite->texture = f.String("texture");
        // The image is loaded through the registry to learn its size. A sprite file may share its
        // image's name: while "a.json" loads with texture "a", the nested load meets a.json in
        // loading_, passes over it and goes on to a.png.
        const auto image = sprite->texture.empty() ? nullptr : registry.Load<Sprite>(sprite->texture);
        // A sprite made from a PNG has its own path as texture, whereas one read from JSON names
        // another image. Comparing the two therefore refuses a texture path that leads to a second
        // sprite description.
        if (!image || image->texture != sprite->texture) {
            f.Fail("\"texture\" must name a PNG image (" + (sprite->texture.empty() ? "missing" : registry.LastError()) + ")");
            return;
        }
        sprite->textureWidth = image->textureWidth;
        sprite->textureHeight = image->textureHeight;
        const float w = static_cast<float>(sprite->textureWidth), h = static_cast<float>(sprite->textureHeight);
        const std::vector<float> rect = f.Has("rect") ? f.Floats("rect") : std::vector<float>{0, 0, w, h};
        // The count is tested first, as the indexing after it needs four values. On a 64x32 image
        // [48, 0, 16, 32] passes because 48 + 16 is exactly 64, while [50, 0, 16, 32] reaches 66
        // and fails.
        if (rect.size() != 4 || rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > w ||
            rect[1] + rect[3] > h) {
            f.Fail("\"rect\" must be [x, y, width, height] inside the " + std::to_string(sprite->textureWidth) + "x" +
                   std::to_string(sprite->textureHeight) + " image");
            return;
        }
        sprite->rect = {rect[0], rect[1], rect[2], rect[3]};
        sprite->pivot = f.Vec2("pivot", sprite->pivot);
        sprite->pixelsPerUnit = f.Float("pixelsPerUnit", sprite->pixelsPerUnit);
        if (sprite->pixelsPerUnit <= 0) f.Fail("\"pixelsPerUnit\" must be above 0");
        if (f.Has("border")) {
            const std::vector<float> border = f.Floats("border");
            // Opposite sides are added: left and right must fit the rect's width, bottom and top
            // its height. For a rect 16 wide, a left of 8 and a right of 8 pass, and 8 with 9
            // fail. The count test also keeps min_element from being read on an empty list.
            if (border.size() != 4 || *std::min_element(border.begin(), border.end()) < 0 ||
                border[0] + border[2] > rect[2] || border[1] + border[3] > rect[3]) {
                f.Fail("\"border\" must be [left, bottom, right, top] within the rect");
                return;
            }
            sprite->borderLeft = border[0];
            sprite->borderBottom = border[1];
            sprite->borderRight = border[2];
            sprite->borderTop = border[3];
        }
    }, error);
    return ok ? sprite : nullptr;
}

}  // namespace

// ---- Registry --------------------------------------------------------------------------------

AssetRegistry& AssetRegistry::Main() {
    // Built at the first call, which is when the environment is read; a later change of
    // QR_ASSETS_DIR does not move this registry, but SetRoot does.
    static AssetRegistry registry(DefaultRoot());
    return registry;
}

fs::path AssetRegistry::DefaultRoot() {
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("QR_ASSETS_DIR"); dir != nullptr && *dir != '\0') return dir;
#ifdef QR_SOURCE_DIR
    return fs::path(QR_SOURCE_DIR) / "assets";
#else
    // Relative, so it is looked up from the working directory of the process.
    return "assets";
#endif
}

// Checks the text alone and never touches the disk; FindFiles checks where the file really lies.
bool AssetRegistry::ValidPath(std::string_view path) {
    if (path.empty() || path.size() > 512 || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The loop also runs with start equal to the size, which is how a trailing slash is caught:
    // for "a/" the second round starts at 2, finds an empty part and refuses the path.
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

AssetRegistry::AssetRegistry(fs::path root) : root_(std::move(root)) {}

// The caches hold results found under the old root, so they have to go together with it.
void AssetRegistry::SetRoot(fs::path root) {
    root_ = std::move(root);
    Forget();
}

// Code-built assets stay, as ForgetRegistered drops those. Assets a caller still holds live on,
// but the next load of their path reads the file again and gives a different object.
void AssetRegistry::Forget() {
    files_.clear();
    resolved_.clear();
    lastError_.clear();
}

// An invalid path or a null asset is ignored without an error. Registering a path again replaces
// the earlier asset, and the asset itself is changed, since it takes on the path.
void AssetRegistry::Register(const std::string& path, std::shared_ptr<Asset> asset) {
    if (!ValidPath(path) || !asset) return;
    asset->SetPath(path);
    registered_[path] = std::move(asset);
}

void AssetRegistry::ForgetRegistered() { registered_.clear(); }

// The plain pointer outlives the local shared_ptr because files_ or registered_ still owns the
// asset. Forget, SetRoot, ForgetRegistered or a new Register for the path can end that, so do not
// keep the pointer across them.
SceneObject* AssetRegistry::LoadTemplate(const std::string& path) {
    const auto asset = Load<TemplateAsset>(path);
    return asset ? &asset->Root() : nullptr;
}

// This loads the candidates rather than just looking for files: a file that is there but cannot be
// read as an asset does not count, and a miss sets lastError_.
bool AssetRegistry::Exists(const std::string& path) { return !Candidates(path).empty(); }

// Reads the file from disk at each call and keeps no copy; only the look-up of the path is cached.
// Registered assets are not consulted. The look-up's complaint is held in a separate string, so it
// reaches the caller only when no .png turns up.
bool AssetRegistry::ReadImageFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) const {
    std::string problem;
    for (const fs::path& file : FilesFor(path, problem)) {
        if (file.extension() == ".png") return ReadBytes(file, bytes, error);
    }
    error = problem.empty() ? "no image file at \"" + path + "\"" : problem;
    return false;
}

// The folder is read as the assets are: once, until Forget. A look-up otherwise costs a stat and
// a path resolution for every extension, and the game looks up its sounds and popups each time.
std::vector<fs::path> AssetRegistry::FilesFor(const std::string& path, std::string& error) const {
    // Misses are remembered too: a file added after its path was looked up stays unseen until
    // Forget.
    if (const auto it = resolved_.find(path); it != resolved_.end()) {
        if (!it->second.error.empty()) error = it->second.error;
        return it->second.files;
    }
    // Collected apart from the caller's string, which may already hold a message, so that the
    // cache stores only what this path itself caused.
    std::string found;
    std::vector<fs::path> files = FindFiles(path, found);
    std::error_code ec;
    if (fs::is_directory(root_, ec)) resolved_[path] = {files, found};  // a missing folder may come
    if (!found.empty()) error = found;
    return files;
}

std::vector<fs::path> AssetRegistry::FindFiles(const std::string& path, std::string& error) const {
    std::vector<fs::path> files;
    if (!ValidPath(path)) {
        error = "\"" + path + "\" is not a valid asset path";
        return files;
    }
    std::error_code ec;
    const fs::path root = fs::canonical(root_, ec);
    if (ec) {
        error = "no asset folder at " + root_.string();
        return files;
    }
    const auto consider = [&](const fs::path& file) {
        if (!fs::is_regular_file(file, ec)) return;
        const fs::path real = fs::canonical(file, ec);
        if (ec) return;
        // Both sides are canonical, so links are already resolved. With the root /g/assets, a link
        // to /g/other/a.json becomes "../other/a.json", and its first part gives it away.
        const fs::path inside = real.lexically_relative(root);
        if (inside.empty() || *inside.begin() == "..") {
            error = "\"" + path + "\" leads out of the asset folder";
            return;
        }
        // Two names can be links to one file, which should be a candidate once.
        if (std::find(files.begin(), files.end(), real) == files.end()) files.push_back(real);
    };
    // The extension is appended, not substituted: "v1.2" tries "v1.2.json", where a replacement
    // would have looked for "v1.json".
    for (const char* extension : kExtensions) consider(root / (path + extension));
    // The name as given comes last; this finds files whose extension is not in the list, and paths
    // written with their extension.
    consider(root / path);
    return files;
}

std::vector<std::shared_ptr<Asset>> AssetRegistry::Candidates(const std::string& path) {
    std::vector<std::shared_ptr<Asset>> found;
    if (const auto it = registered_.find(path); it != registered_.end()) found.push_back(it->second);
    std::string error;
    for (const fs::path& file : FilesFor(path, error)) {
        const Entry entry = LoadFile(file, path);
        if (entry.asset)
            found.push_back(entry.asset);
        else if (error.empty())
            error = entry.error;
    }
    // The first message wins, and it is published only when nothing loaded; a broken file beside a
    // good one goes unreported here, though CheckAll lists it.
    if (found.empty()) lastError_ = error.empty() ? "no asset at \"" + path + "\"" : error;
    return found;
}

// The cache key is the canonical file, not the asset path, so "a" and "a.png" share one object,
// which keeps the path that loaded it first.
AssetRegistry::Entry AssetRegistry::LoadFile(const fs::path& file, const std::string& path) {
    const std::string& key = file.native();
    if (const auto it = files_.find(key); it != files_.end()) return it->second;
    // Reached when reading a file leads back to it through nested loads; without this the
    // recursion would not end. The answer is not stored, since the outer load of the same file is
    // still running and stores its own result.
    if (loading_.count(key) != 0) return Entry{nullptr, "\"" + path + "\" refers to itself"};
    loading_.insert(key);
    Entry entry = ReadFile(file, path);
    loading_.erase(key);
    if (entry.asset) entry.asset->SetPath(path);
    // Failures are stored as well, so a broken file is read once and gives the same error until
    // Forget.
    files_[key] = entry;
    return entry;
}

// The extension is that of the canonical file and is compared with case. What matches none of the
// named kinds becomes data.
AssetRegistry::Entry AssetRegistry::ReadFile(const fs::path& file, const std::string& path) {
    Entry entry;
    std::vector<uint8_t> bytes;
    if (!ReadBytes(file, bytes, entry.error)) return entry;
    const std::string extension = file.extension().string();
    if (extension == ".json") return ReadJsonAsset(bytes, path);
    if (extension == ".png") {
        auto sprite = std::make_shared<Sprite>();
        if (!ReadPngSize(bytes, sprite->textureWidth, sprite->textureHeight, entry.error)) {
            entry.error = "\"" + path + "\": " + entry.error;
            return entry;
        }
        // The path doubles as texture name: ReadSprite compares against it, and ReadImageFile can
        // find the pixels by it.
        sprite->texture = path;
        sprite->rect = {0, 0, float(sprite->textureWidth), float(sprite->textureHeight)};
        entry.asset = std::move(sprite);
        return entry;
    }
    if (extension == ".wav" || extension == ".ogg") {
        // FromWav only reads the bytes, while FromOgg takes them over, because an Ogg clip keeps
        // its file.
        auto clip = extension == ".wav" ? AudioClip::FromWav(bytes, entry.error)
                                        : AudioClip::FromOgg(std::move(bytes), entry.error);
        if (!clip) {
            entry.error = "\"" + path + "\": " + entry.error;
            return entry;
        }
        entry.asset = std::make_shared<AudioClip>(std::move(*clip));
        return entry;
    }
    entry.asset = std::make_shared<DataAsset>(std::move(bytes));
    return entry;
}

AssetRegistry::Entry AssetRegistry::ReadJsonAsset(const std::vector<uint8_t>& bytes, const std::string& path) {
    Entry entry;
    json doc;
    if (!ParseJson(bytes, doc, entry.error)) {
        entry.error = "\"" + path + "\": " + entry.error;
        return entry;
    }
    const auto kind = doc.is_object() ? doc.find("kind") : doc.end();
    if (!doc.is_object() || kind == doc.end()) {
        // The raw bytes are kept, not the parsed document. The parse still matters: a .json file
        // that is malformed fails even when it is only data.
        entry.asset = std::make_shared<DataAsset>(bytes);  // JSON data of the game's own shape
        return entry;
    }
    // A kind that is not a string becomes an empty name and ends in the unknown-kind error, where
    // a direct get would throw.
    const std::string name = kind->is_string() ? kind->get<std::string>() : std::string();
    if (name == "material") {
        entry.asset = ReadMaterial(doc, *this, path, entry.error);
    } else if (name == "sprite") {
        entry.asset = ReadSprite(doc, *this, path, entry.error);
    } else if (name == "template") {
        json tree;
        if (ReadTemplateDocument(doc, tree, entry.error)) {
            if (auto root = ReadObjectTree(tree, *this, path, entry.error))
                entry.asset = std::make_shared<TemplateAsset>(std::move(root));
        }
        if (!entry.asset) entry.error = "\"" + path + "\": " + entry.error;
    } else {
        entry.error = "\"" + path + "\": unknown kind \"" + name + "\" (template, material or sprite)";
    }
    return entry;
}

// Accepts only the two known keys, so a misspelt one is reported instead of silently ignored. The
// value of "kind" is left to the callers, which have both tested it. The root is copied, so the
// tree may outlive the document.
bool AssetRegistry::ReadTemplateDocument(const json& doc, json& tree, std::string& error) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "kind" && it.key() != "root") {
            error = "unknown key \"" + it.key() + "\" in a template file";
            return false;
        }
    }
    const auto root = doc.find("root");
    if (root == doc.end() || !root->is_object()) {
        error = "a template file needs a \"root\" object";
        return false;
    }
    tree = *root;
    return true;
}

// Uses the first .json file of the path and ignores registered assets. It bypasses LoadFile, so
// neither files_ nor loading_ is involved.
bool AssetRegistry::ReadTemplateTree(const std::string& path, json& out, std::string& error) {
    for (const fs::path& file : FilesFor(path, error)) {
        if (file.extension() != ".json") continue;
        std::vector<uint8_t> bytes;
        json doc;
        if (!ReadBytes(file, bytes, error) || !ParseJson(bytes, doc, error)) return false;
        // The default is a json value so that a kind of another type simply compares unequal; a
        // string default would make value() throw on a number.
        if (!doc.is_object() || doc.value("kind", json()) != "template") {
            error = "not a template file";
            return false;
        }
        return ReadTemplateDocument(doc, out, error);
    }
    if (error.empty()) error = "no template file at \"" + path + "\"";
    return false;
}

// Goes file by file through LoadFile rather than by path, so a broken file is listed even when
// another file serves the same path. What loads here stays cached, and earlier failures come from
// the cache: call Forget first to check edited files afresh.
std::vector<std::string> AssetRegistry::CheckAll() {
    std::vector<std::string> problems;
    std::error_code ec;
    const fs::path root = fs::canonical(root_, ec);
    if (ec) return {"no asset folder at " + root_.string()};
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        fs::path relative = it->path().lexically_relative(root);
        const std::string extension = relative.extension().string();
        // Rebuilds the path a caller would use: "Sounds/click.wav" becomes "Sounds/click", while a
        // file with an extension outside the list keeps its full name.
        if (std::find(std::begin(kExtensions), std::end(kExtensions), extension) != std::end(kExtensions))
            relative.replace_extension();
        const Entry entry = LoadFile(fs::canonical(it->path()), relative.generic_string());
        if (!entry.asset) problems.push_back(entry.error);
    }
    // An error in the walk ends the loop through ec, so the problems found up to then are returned
    // along with it.
    if (ec) problems.push_back("cannot list " + root.string() + ": " + ec.message());
    return problems;
}

}  // namespace quill
