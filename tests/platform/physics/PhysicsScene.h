#pragma once
// Small scenes for the physics tests and benchmarks: boxes, capsules, characters, and a
// component that counts the trigger events its object hears.

#include <map>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace quill::test {

inline int Layer(const char* name) { return LayerMask::NameToLayer(name); }

inline SceneObject* MakeBox(const std::string& name, const std::string& tag, Vector3 position, Vector3 size,
                            Vector3 euler = Vector3::Zero(), bool trigger = false) {
    SceneObject* o = SceneObject::Create(name);
    o->SetTag(tag);
    o->GetTransform()->SetPosition(position);
    o->GetTransform()->SetEulerAngles(euler);
    o->GetTransform()->SetLocalScale(size);  // a unit box scaled, as course blocks are built
    o->AddComponent<BoxCollider>()->SetTrigger(trigger);
    return o;
}

inline SceneObject* MakeCapsule(const std::string& name, Vector3 position, float radius, float height,
                                bool trigger) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform()->SetPosition(position);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetTrigger(trigger);
    return o;
}

// A character: its transform sits at the capsule's centre.
inline SceneObject* MakeCharacter(const std::string& name, Vector3 position, const char* layer = "Player") {
    SceneObject* o = SceneObject::Create(name);
    o->SetTag(name);
    o->SetLayer(Layer(layer));
    o->GetTransform()->SetPosition(position);
    auto* controller = o->AddComponent<CharacterController>();
    controller->SetRadius(0.5f);
    controller->SetHeight(2.0f);
    return o;
}

// Counts the trigger events its object hears, by the name of the other collider's object.
class TriggerCounter : public Component {
    QUILL_COMPONENT(TriggerCounter)
public:
    struct Counts {
        int enter = 0, stay = 0, exit = 0;
        bool operator==(const Counts&) const = default;
    };
    std::map<std::string, Counts> counts;
    std::vector<std::string> log;                             // "Enter:b", "Exit:b", ...

    void OnTriggerEnter(Collider& other) override { Note("Enter", other).enter++; }
    void OnTriggerStay(Collider& other) override { Note("Stay", other).stay++; }
    void OnTriggerExit(Collider& other) override { Note("Exit", other).exit++; }
    Counts Of(const std::string& name) const {
        const auto it = counts.find(name);
        return it == counts.end() ? Counts{} : it->second;
    }

private:
    Counts& Note(const char* what, Collider& other) {
        const std::string name = other.Object()->Name();
        if (log.empty() || log.back() != std::string(what) + ":" + name || std::string(what) != "Stay")
            log.push_back(std::string(what) + ":" + name);
        return counts[name];
    }
};

inline std::ostream& operator<<(std::ostream& out, const TriggerCounter::Counts& c) {
    return out << "{enter " << c.enter << ", stay " << c.stay << ", exit " << c.exit << "}";
}

}  // namespace quill::test
