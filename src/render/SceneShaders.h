#pragma once
// SceneShaders: the GLSL of the scene pass, kept apart from the code that feeds it.
//
//   kSceneVertex / kSceneFragment   every solid: instanced, lit by the sun with its shadow map,
//                                   the sky / ground ambient, a rim on figures, surface patterns
//                                   and bevelled box edges, distance fog
//   kDepthVertex / kDepthFragment   the shadow map: depth only, from the sun
//   kSkyVertex / kSkyFragment       the sky: one triangle over the screen behind everything, a
//                                   vertical gradient and a glow where the sun stands
//
// Instance attributes (one per drawn part): the model matrix, the colour, the pattern colour
// with the surface style in its alpha, and (capsule stretch, rim weight, alpha cutoff, box flag).

namespace quill::render {

inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aStretch;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iPattern;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uEye;
uniform vec2 uFogRange;          // start, end (end <= start: no fog)
uniform vec3 uLightDirection;    // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform float uShadowStrength;   // 0: shadows off
out vec3 vWorld;
out vec3 vNormal;                // unit length at the vertices
out vec4 vEdge;                  // world distance to the four edges of the box face (1e3: no bevel)
out float vFoot;                 // height above the box's foot on its sides (1e3: no contact shade)
out vec3 vShadow;                // the shadow map's coordinate and biased depth
out vec3 vAmbient;               // the light no shadow dims, fog taken out
out vec3 vSun;                   // the sun's share a shadow takes away
out vec3 vFogAdd;                // the fog's share of the colour
out float vFog;
flat out vec4 vColor;
flat out vec4 vPattern;
flat out vec4 vParams;

const float kAmbientWeight = 0.62;
const float kSunWeight = 0.72;

void main() {
    vec3 p = aPosition + vec3(0.0, aStretch * iParams.x, 0.0);
    vec4 world = iModel * vec4(p, 1.0);
    vec3 s2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),
                   dot(iModel[2].xyz, iModel[2].xyz));
    vec3 n = normalize(mat3(iModel) * (aNormal / max(s2, vec3(1e-8))));
    vec3 size = sqrt(s2);
    // A box's faces are flat, so the distance to each edge is linear across them: a face keeps
    // the two axes it spans. Faces turned down get no bevel, faces turned up no contact shade.
    vec3 low = (0.5 + aPosition) * size, high = (0.5 - aPosition) * size;
    vec3 across = abs(aNormal);
    vEdge = across.x > 0.99 ? vec4(low.zy, high.zy) : across.z > 0.99 ? vec4(low.xy, high.xy) : vec4(low.xz, high.xz);
    if (n.y <= -0.5) vEdge = vec4(1e3);
    vFoot = n.y >= 0.6 ? 1e3 : low.y + step(0.99, across.y) * 1e3;
    vNormal = n;
    vWorld = world.xyz;
    vColor = iColor;
    vPattern = iPattern;
    vParams = iParams;
    float facing = max(dot(n, -uLightDirection), 0.0);
    vec3 light = (uLightViewProjection * world).xyz * 0.5 + 0.5;   // orthographic: w is 1
    vShadow = vec3(light.xy, min(light.z - 0.0015 - 0.003 * (1.0 - facing), 1.0));
    vFog = uFogRange.y > uFogRange.x ? clamp((length(uEye - world.xyz) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
    // Weighted so that a sunlit top of a full ambient and sun comes to about 1.25 of its colour:
    // bright colours still read as their colour in the sun, and shadows visibly darken them.
    float clear = 1.0 - vFog;
    // A shadow of strength k dims k of the sun: the rest goes with the ambient.
    float sun = facing * kSunWeight * clear;
    vAmbient = mix(uGround, uSky, n.y * 0.5 + 0.5) * (kAmbientWeight * clear) + uLightColor * (sun * (1.0 - uShadowStrength));
    vSun = uLightColor * (sun * uShadowStrength);
    vFogAdd = uFogColor * vFog;
    gl_Position = uViewProjection * world;
}
)";

// The fragment shader is built in variants, one per combination of what a part needs, because the
// software rasteriser runs every branch of a shader for every pixel: STYLE (the surface pattern,
// 0 none .. 5 bevel only), RIM (figures), SHADOWS, ALPHA_TEST (cutout materials; a shader
// that may discard cannot have its hidden pixels skipped before shading) and PREMULTIPLY (colour
// times alpha). Light and fog come from the vertices, which is exact on flat faces; figures (RIM)
// are lit per pixel, their surfaces being round. Work moved to the vertices pays: the rasteriser
// steps an interpolated value across a block for far less than the arithmetic it replaces.
inline constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vEdge;
in float vFoot;
in vec3 vShadow;
in vec3 vAmbient;
in vec3 vSun;
in vec3 vFogAdd;
in float vFog;
flat in vec4 vColor;
flat in vec4 vPattern;
flat in vec4 vParams;
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uRimColor;
uniform float uShadowStrength;  // 0: shadows off
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

const float kBevel = 0.09;      // world units of an edge's rounded band
const float kAmbientWeight = 0.62;
const float kSunWeight = 0.72;

// 0..1 across the band along each edge of the box face this fragment lies on.
float EdgeBand() {
    vec2 toEdge = min(vEdge.xy, vEdge.zw);
    return 1.0 - smoothstep(0.0, kBevel, min(toEdge.x, toEdge.y));
}

// The surface pattern's share of the pattern colour (0: the base colour).
float Pattern(vec3 n) {
    bool top = n.y > 0.6;
#if STYLE == 1                   // ground: two-unit tiles in alternate shades, thin joints
    vec2 cell = floor(vWorld.xz * 0.5);
    vec2 f = fract(vWorld.xz * 0.5);
    float joint = 1.0 - smoothstep(0.0, 0.03, min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y)));
    return 0.35 * mod(cell.x + cell.y, 2.0) + 0.65 * joint;
#elif STYLE == 2                 // climbing wall: courses of blocks on its sides, a plain top
    if (top) return 0.0;
    float row = vWorld.y / 0.55;
    float shift = mod(floor(row), 2.0) * 0.5;
    float along = (abs(n.x) > abs(n.z) ? vWorld.z : vWorld.x) / 1.1 + shift;
    float fy = fract(row), fx = fract(along);
    float joint = 1.0 - smoothstep(0.0, 0.05, min(min(fy, 1.0 - fy), min(fx, 1.0 - fx) * 2.0));
    return joint * 0.9;
#elif STYLE == 3                 // vault block: diagonal warning stripes round its sides
    if (top) return 0.0;
    float s = fract((vWorld.x + vWorld.z + vWorld.y) * 1.4);
    return smoothstep(0.45, 0.5, s) * (1.0 - smoothstep(0.95, 1.0, s));
#elif STYLE == 4                 // side barrier: posts along its length, a pale top rail
    if (top) return 0.7;
    float along = fract((vWorld.x + vWorld.z) / 1.6);
    return smoothstep(0.82, 0.86, along);
#else
    return 0.0;
#endif
}

// How lit this fragment is from the sun's view, 0 in full shadow: one filtered tap, the shadow
// sampler comparing the four nearest texels and blending them, a soft edge about a texel wide.
// Outside the map its edge (the far depth, never drawn) leaves everything lit. The map has one
// level, so the tap names it rather than have the sampler work it out per pixel.
float Lit() {
#if !SHADOWS
    return 1.0;
#else
    return textureLod(uShadowMap, vShadow, 0.0);
#endif
}

// The sun's share that reaches this fragment, the shadow's strength taken.
float Shadow() {
    return mix(1.0, Lit(), uShadowStrength);
}

void main() {
    float a = vColor.a;
#ifdef ALPHA_TEST
    if (a < vParams.z) discard;
#endif
    vec3 n = vNormal;            // a box face's normal, the same at its four corners
    vec3 base = vColor.rgb;
#if STYLE > 0
    base = mix(base, vPattern.rgb, Pattern(n));
    if (vParams.w > 0.5) {       // a box: its edges catch the light like a rounded bevel
        base = mix(base, min(base * 1.25 + 0.06, vec3(1.0)), EdgeBand() * 0.8);
        base *= mix(0.82, 1.0, smoothstep(0.0, 0.45, vFoot));   // and its foot sits in a little contact shade
    }
#endif
#if RIM                          // figures: lit per pixel, and a rim of light keeps their outline readable
    n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0) * Shadow();
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient * kAmbientWeight + uLightColor * (diffuse * kSunWeight));
    float rim = 1.0 - max(dot(n, normalize(uCameraPosition - vWorld)), 0.0);
    lit += uRimColor * (rim * rim * rim);
    lit = mix(lit, uFogColor, vFog);
#else
    vec3 lit = base * (vAmbient + vSun * Lit()) + vFogAdd;
#endif
#if PREMULTIPLY
    lit *= a;
#endif
    fragColor = vec4(lit, a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in float aStretch;
layout(location = 3) in mat4 iModel;
layout(location = 9) in vec4 iParams;
uniform mat4 uLightViewProjection;
void main() {
    vec3 p = aPosition + vec3(0.0, aStretch * iParams.x, 0.0);
    gl_Position = uLightViewProjection * (iModel * vec4(p, 1.0));
}
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);   // at the far plane: only where nothing was drawn
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 sky = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.55)) : mix(uHorizon, uBottom, pow(-dir.y, 0.6));
    float sun = max(dot(dir, -uLightDirection), 0.0);
    sky += uLightColor * (pow(sun, 400.0) * 0.9 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(sky, 1.0);
}
)";

}  // namespace quill::render
