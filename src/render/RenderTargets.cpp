/*
 * Keeps one framebuffer with a colour texture and depth buffer for each render texture, keyed by
 * the texture's name. DrawCameras first drops targets whose texture has expired, then finds or
 * makes a target for each active camera that has one and draws the scene into it. The texture
 * cache is kept in step: a name is registered when its target is made and forgotten just before
 * the target is freed.
 */
#include "render/RenderTargets.h"

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/camera/RenderTexture.h"
#include "render/SceneRenderer.h"
#include "render/TextureCache.h"

namespace quill::render {

RenderTargets::~RenderTargets() {
    for (auto& [name, target] : targets_) Free(target);
}

void RenderTargets::Free(Target& target) {
    glDeleteRenderbuffers(1, &target.depth);
    glDeleteTextures(1, &target.colour);
    glDeleteFramebuffers(1, &target.framebuffer);
    // Zeroes the names, and since GL ignores name 0 on deletion, a second Free does no harm.
    target = {};
}

void RenderTargets::FreeGone(TextureCache& textures) {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!it->second.texture.expired()) {
            ++it;
            continue;
        }
        // The cache lets go of the name first, so it does not hand out a colour texture that has
        // been deleted.
        textures.ForgetNamed(it->first);
        Free(it->second);
        // erase returns the next entry, so the loop steps forward itself only for targets it
        // keeps.
        it = targets_.erase(it);
    }
}

RenderTargets::Target* RenderTargets::Prepare(const std::shared_ptr<RenderTexture>& texture, TextureCache& textures) {
    auto found = targets_.find(texture->Name());
    // Found by name alone, so a known name costs no GL calls here.
    if (found != targets_.end()) return &found->second;
    Target target;
    // Held weakly: the target does not keep its texture alive, which is how FreeGone can notice
    // that it is gone.
    target.texture = texture;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenTextures(1, &target.colour);
    glBindTexture(GL_TEXTURE_2D, target.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter reads mipmaps, and with only level 0 filled the texture would
    // be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, texture->DepthBits() <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                          texture->Width(), texture->Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {                             // the GPU refused it: the image shows its colour
        // Nothing has been stored or named yet, so freeing the GL objects undoes everything, and
        // the next DrawCameras tries again.
        Free(target);
        return nullptr;
    }
    UiTexture shown;
    shown.id = reinterpret_cast<void*>(static_cast<intptr_t>(target.colour));
    shown.width = texture->Width();
    shown.height = texture->Height();
    textures.SetNamed(texture->Name(), shown);
    // Target has no destructor, so the local copy can die without deleting GL objects; map entries
    // do not move, so the pointer outlasts later insertions.
    return &targets_.emplace(texture->Name(), target).first->second;
}

void RenderTargets::DrawCameras(SceneRenderer& scene, TextureCache& textures) {
    FreeGone(textures);
    const CameraRegistry* registry = CameraRegistry::Find();
    if (registry == nullptr) return;
    const std::vector<Camera*> cameras = registry->Cameras();
    for (const Camera* camera : cameras) {
        if (!camera->IsActiveAndEnabled() || !camera->targetTexture) continue;
        const Target* target = Prepare(camera->targetTexture, textures);
        if (target == nullptr) continue;
        // Bound before the draw because the scene renderer draws into whatever framebuffer is
        // current, restoring it after its shadow pass.
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        scene.Draw(camera->targetTexture->Width(), camera->targetTexture->Height(), camera);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace quill::render
