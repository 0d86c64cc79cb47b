// The shaders: lit, unlit and water meshes, the sea, the sky, particles and the UI.
#include "platform/render/shader_sources.h"

namespace platform::shaders {

namespace {

// Uniforms and helpers every scene shader shares: camera, sun, sky light, fog, time.
constexpr const char* kScene = R"glsl(#version 300 es
precision highp float;
precision highp int;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_fogColor;
uniform vec3 u_fogLinear;  // the fog colour in linear light
// Fog as a*d + b (linear), 1 - 2^(c*d) (exponential) and w: 1 with fog of either kind, else 0.
uniform vec4 u_fog;
uniform float u_time;
uniform vec4 u_ripplePhase;   // the water's four larger ripples, in turns
uniform vec2 u_ripplePhase2;  // and its two smaller ones

// The 2.2 gamma curves. A software rasteriser spends a log and an exp on each pow(): fragments
// take these forms without it, within half a display step (the sky's and the water's light colours
// for the cubic). Whole powers below are multiplied out for the same reason.
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 lightToLinear(vec3 c) {
  c = max(c, vec3(0.0));
  return c * c * (0.608475 + c * (0.646421 - 0.258236 * c));
}
vec3 toDisplay(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 s = sqrt(c);
  return 0.999771 * s + 0.072410 * sqrt(s) - 0.072181 * c;
}
float pow5(float x) { float x2 = x * x; return x2 * x2 * x; }
float pow10(float x) { float x5 = pow5(x); return x5 * x5; }
float pow48(float x) { float x3 = x * x * x; float x6 = x3 * x3; float x12 = x6 * x6; float x24 = x12 * x12; return x24 * x24; }
float pow90(float x) { float x9 = pow5(x) * x * x * x * x; float x45 = pow5(x9); return x45 * x45; }
float pow900(float x) { return pow10(pow90(x)); }
// A quarter of sin(2 pi (x - 0.5)) within 6 % of its height, from a parabola each half period,
// for a few operations where a software rasteriser spends several dozen.
float wave(float x) {
  float u = fract(x) * 2.0 - 1.0;
  return u * (1.0 - abs(u));
}
// Both kinds in one expression: the other's terms are zero. A software rasteriser runs every
// branch for every pixel anyway, and pays for the masking on top.
float fogAmount(float d, vec3 fog) { return clamp(d * fog.x + fog.y, 0.0, 1.0) + 1.0 - exp2(d * fog.z); }
// How strongly the water's ripples show at a distance: they fade out so they do not shimmer.
float rippleReach(float d) { return 1.0 - smoothstep(20.0, 180.0, d); }
// The sky's colour (display space) in a direction: horizon to top, and a sun.
vec3 skyColor(vec3 dir, vec3 horizon, vec3 top, vec3 toSun, vec3 sun) {
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 c = mix(horizon, top, sqrt(up));
  float s = max(dot(dir, toSun), 0.0);
  return c + sun * (pow900(s) * 1.2 + pow10(s) * 0.1);
}
)glsl";

constexpr const char* kMeshVertex = R"glsl(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_emissive;
layout(location = 4) in vec4 a_cull;
layout(location = 5) in mat4 a_model;
layout(location = 9) in vec4 a_tint;
layout(location = 10) in vec4 a_glow;
uniform float u_layerCull[32];
uniform highp uint u_cullMask;
out vec3 v_world;
out vec3 v_toEye;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_emissive;
out float v_crest;

void main() {
  passFrame();
  v_crest = 0.0;
  // A merged object carries its bounds centre and layer: cull it as the camera would alone.
  if (a_cull.w >= 0.0) {
    int layer = int(a_cull.w + 0.5);
    if (((u_cullMask >> uint(layer)) & 1u) == 0u || distance(a_cull.xyz, u_cameraPos) > u_layerCull[layer]) {
      v_world = vec3(0.0);
      v_toEye = vec3(0.0, 1.0, 0.0);
      v_normal = vec3(0.0, 1.0, 0.0);
      v_color = vec4(0.0);
      v_emissive = vec3(0.0);
      gl_Position = vec4(0.0, 0.0, 2.0, 1.0);  // past the far plane: the triangle is clipped away
      return;
    }
  }
  vec4 world = a_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_toEye = u_cameraPos - world.xyz;
  v_normal = normalize(transpose(inverse(mat3(a_model))) * a_normal);
  v_color = a_color * a_tint;
  // Colours reach the fragments in linear light. Water's second colour is its deep one.
#ifdef WATER
  v_emissive = toLinear(v_color.rgb * vec3(0.25, 0.4, 0.55));
#else
  v_emissive = toLinear(a_emissive.rgb + a_glow.rgb);
#endif
  v_color.rgb = toLinear(v_color.rgb);
  gl_Position = u_viewProj * world;
}
)glsl";

constexpr const char* kLitFragment = R"glsl(
in vec3 v_toEye;
in vec3 v_normal;
in vec4 v_color;
in vec3 v_emissive;
out vec4 o_color;

void main() {
  vec3 albedo = v_color.rgb;
#ifdef UNLIT
  vec3 color = albedo;
#else
  vec3 n = normalize(v_normal);
  float ndl = dot(n, f_toSun);
  float diffuse = max((ndl + 0.2) / 1.2, 0.0);  // wrapped, for a soft terminator
  vec3 ambient = mix(f_ambientGround, f_ambientSky, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(v_toEye);
  float spec = pow48(max(dot(n, normalize(toEye + f_toSun)), 0.0)) * 0.08 * step(0.0, ndl);
  vec3 color = albedo * (ambient + f_sunColor * diffuse) + f_sunColor * spec;
#endif
  color += v_emissive;
  color = mix(color, f_fogLinear, fogAmount(length(v_toEye), f_fog.xyz));
  o_color = vec4(toDisplay(color), v_color.a);
}
)glsl";

constexpr const char* kWaterFragment = R"glsl(
in vec3 v_world;
in vec3 v_toEye;
in vec3 v_normal;
in float v_crest;
#ifdef SEA
// The sea's colours are the surface's; its rings are close enough for fog, the ripples' reach and
// the sky it mirrors (in linear light, sun left out) worked out at their corners.
flat in vec3 f_shallow;
flat in vec3 f_deep;
in vec2 v_fogNear;
in vec3 v_skyMirrored;
#else
in vec4 v_color;
in vec3 v_emissive;
#endif
out vec4 o_color;

void main() {
#ifdef SEA
  float fog = v_fogNear.x;
  float near = v_fogNear.y;
  vec3 deep = f_deep;
  vec3 shallow = f_shallow;
  float alpha = 1.0;
#else
  float fog = fogAmount(length(v_toEye), f_fog.xyz);
  float near = rippleReach(length(v_toEye));
  vec3 deep = v_emissive;
  vec3 shallow = v_color.rgb;
  float alpha = v_color.a;
#endif
  vec3 toEye = normalize(v_toEye);
#ifdef FLAT
  // In an orthographic view (the map looks straight down): a calm surface halfway between crest
  // and trough.
  vec3 n = vec3(0.0, 1.0, 0.0);
  float crest = 0.5;
  fog = fogAmount(length(v_toEye), f_fog.xyz);
#else
  float crest = v_crest;
  // Small ripples on top of the waves, their periods in world units across; the CPU works out
  // where in its cycle each one is.
  vec2 p = v_world.xz;
  vec2 ripple =
      vec2(wave(p.x * 0.143239 + f_ripplePhase.x) + wave(p.y * 0.206901 + p.x * 0.063662 + f_ripplePhase.y),
           wave(p.y * 0.127324 + f_ripplePhase.z) + wave((p.x + p.y) * 0.270563 + f_ripplePhase.w));
  ripple += 0.5 * vec2(wave(p.y * 0.493380 + f_ripplePhase2.x), wave(p.x * 0.429718 + f_ripplePhase2.y));
  vec3 n = normalize(v_normal + vec3(ripple.x, 0.0, ripple.y) * (0.072 * near));
#endif
  float facing = clamp(dot(n, toEye), 0.0, 1.0);
  // Seen straight down the water looks deep; at a glance, and on the crests, lighter. Both
  // colours come in linear light.
  vec3 body = mix(deep, shallow, clamp((1.0 - facing) * 0.9 + crest * 0.35, 0.0, 1.0));
  vec3 color = body * (f_ambientSky * 1.3 + f_sunColor * (max(dot(n, f_toSun), 0.0) * 0.45));
#ifndef FLAT
  float fresnel = (0.02 + 0.98 * pow5(1.0 - facing)) * 0.75;
  vec3 r = reflect(-toEye, n);
  r.y = abs(r.y);
  float glint = max(dot(r, f_toSun), 0.0);
  float glint90 = pow90(glint);
  float glint900 = pow10(glint90);
#ifdef SEA
  color = mix(color, v_skyMirrored, fresnel) +
          f_sunColor * (fresnel * (glint900 * 1.2 + pow10(glint) * 0.15));
#else
  color = mix(color, lightToLinear(skyColor(r, f_skyHorizon, f_skyTop, f_toSun, f_sunColor)),
              fresnel);
#endif
  color += f_sunColor * (glint900 * 3.0 + glint90 * 0.18);
#endif
  color = mix(color, f_fogLinear, fog);
  o_color = vec4(toDisplay(color), alpha);
}
)glsl";

constexpr const char* kSeaVertex = R"glsl(
layout(location = 0) in vec3 a_position;  // around the camera, at the mean level
uniform vec3 u_seaOrigin;  // camera x, water level, camera z
uniform vec4 u_wave;       // height, length, speed, grid scale
uniform vec2 u_wind;
uniform vec3 u_shallow;  // linear
uniform vec3 u_deep;     // linear
out vec3 v_world;
out vec3 v_toEye;
out vec3 v_normal;
out float v_crest;
out vec2 v_fogNear;
out vec3 v_skyMirrored;
flat out vec3 f_shallow;
flat out vec3 f_deep;

void main() {
  passFrame();
  f_shallow = u_shallow;
  f_deep = u_deep;
  vec2 local = a_position.xz * u_wave.w;
  vec3 world = vec3(u_seaOrigin.x + local.x, u_seaOrigin.y, u_seaOrigin.z + local.y);
  // Waves flatten out far away, where the grid is too coarse to carry them.
  float fade = 1.0 - smoothstep(70.0, 380.0, length(local));
  float h = 0.0;
  vec2 slope = vec2(0.0);
  const float lengths[4] = float[4](1.0, 0.61, 0.37, 0.23);
  const float heights[4] = float[4](1.0, 0.55, 0.3, 0.18);
  const float turns[4] = float[4](0.0, 0.45, -0.6, 1.1);
  for (int i = 0; i < 4; ++i) {
    float k = 6.2831853 / max(u_wave.y * lengths[i], 0.1);
    float speed = sqrt(9.81 / k) * u_wave.z;  // deep-water waves: longer ones run faster
    float c = cos(turns[i]);
    float s = sin(turns[i]);
    vec2 dir = vec2(c * u_wind.x - s * u_wind.y, s * u_wind.x + c * u_wind.y);
    float a = u_wave.x * heights[i];
    float phase = k * (dot(dir, world.xz) - speed * u_time) + float(i) * 1.7;
    h += a * sin(phase);
    slope += a * k * dir * cos(phase);
  }
  world.y += h * fade;
  v_world = world;
  v_normal = normalize(vec3(-slope.x * fade, 1.0, -slope.y * fade));
  v_crest = clamp(h / max(u_wave.x * 2.0, 0.001) + 0.5, 0.0, 1.0) * fade;
  v_toEye = u_cameraPos - world;
  float d = length(v_toEye);
  v_fogNear = vec2(fogAmount(d, u_fog.xyz), rippleReach(d));
  vec3 mirrored = reflect(-v_toEye / max(d, 1e-4), v_normal);
  float up = abs(mirrored.y);
  v_skyMirrored = lightToLinear(mix(u_skyHorizon, u_skyTop, sqrt(up)));
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)glsl";

constexpr const char* kSkyVertex = R"glsl(
uniform mat4 u_inverseViewProj;
out vec3 v_ray;
void main() {
  passFrame();
  // One triangle covering the screen, at the far plane so only empty pixels are painted.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // From the near plane to the far one: both points move linearly across the screen, so the
  // ray between them can be interpolated rather than worked out for each pixel.
  vec4 a = u_inverseViewProj * vec4(p, -1.0, 1.0);
  vec4 b = u_inverseViewProj * vec4(p, 1.0, 1.0);
  v_ray = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)glsl";

constexpr const char* kSkyFragment = R"glsl(
in vec3 v_ray;
out vec4 o_color;
void main() {
  vec3 dir = normalize(v_ray);
  vec3 c = skyColor(dir, f_skyHorizon, f_skyTop, f_toSun, f_sunColor);
  // Fog thickens towards the horizon, so the sea's far edge melts into the sky.
  c = mix(c, f_fogColor, f_fog.w * (1.0 - smoothstep(0.0, 0.12, dir.y)));
  o_color = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)glsl";

constexpr const char* kParticleVertex = R"glsl(
layout(location = 0) in vec2 a_corner;  // -0.5 to 0.5
uniform int u_kind;       // 0 rain, 1 snow, 2 sparks, 3 confetti
uniform vec3 u_origin;    // the camera for weather, the emitter for bursts
uniform vec3 u_area;
uniform float u_speed;
uniform float u_size;
uniform float u_lifetime;
uniform float u_age;      // seconds since the system started
uniform vec4 u_color;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;

float hash(float n) { return fract(sin(n) * 43758.5453); }
vec3 hash3(float n) { return vec3(hash(n), hash(n + 17.13), hash(n + 41.71)); }
// A world coordinate wrapped into the box around the camera, so drops stay put as it moves.
float wrapped(float world, float centre, float size) { return centre + mod(world - centre + 0.5 * size, size) - 0.5 * size; }

void main() {
  float id = float(gl_InstanceID);
  vec3 h = hash3(id * 1.618 + 3.0);
  vec3 pos;
  vec3 right = u_cameraRight;
  vec3 up = u_cameraUp;
  float alpha = u_color.a;
  vec3 color = u_color.rgb;
  vec2 size = vec2(u_size);
  if (u_kind <= 1) {
    float fall = u_speed * u_age;
    vec3 world = h * u_area;
    world.y -= fall;
    if (u_kind == 1) world.xz += vec2(sin(u_age * 0.9 + h.x * 6.28), cos(u_age * 0.7 + h.z * 6.28)) * 0.6;
    pos = vec3(wrapped(world.x, u_origin.x, u_area.x), wrapped(world.y, u_origin.y, u_area.y),
               wrapped(world.z, u_origin.z, u_area.z));
    vec3 off = (pos - u_origin) / (0.5 * u_area);
    alpha *= 1.0 - smoothstep(0.7, 1.0, max(max(abs(off.x), abs(off.y)), abs(off.z)));
    if (u_kind == 0) {
      up = vec3(0.0, 1.0, 0.0);  // streaks fall straight down
      right = normalize(vec3(u_cameraRight.x, 0.0, u_cameraRight.z) + 1e-4);
      size = vec2(u_size, u_speed * 0.05);
    }
  } else {
    float life = u_lifetime * (0.55 + 0.45 * h.x);
    float t = min(u_age, life);
    float k = t / life;
    vec3 dir = normalize(hash3(id * 7.31) * 2.0 - 1.0 + vec3(0.0, 0.7, 0.0));
    float drag = u_kind == 3 ? 0.6 : 0.3;
    pos = u_origin + dir * u_speed * (0.5 + 0.5 * h.y) * t * (1.0 - drag * k) + vec3(0.0, -3.5, 0.0) * t * t;
    alpha *= u_age < life ? 1.0 - k * k : 0.0;
    if (u_kind == 3) {
      vec3 hue = clamp(abs(mod(h.z * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
      color = mix(vec3(1.0), hue, 0.85);
      size.x *= abs(sin(u_age * 9.0 + h.x * 6.28));  // tumbling paper
    } else {
      size *= 1.0 - 0.5 * k;
    }
  }
  v_uv = a_corner + 0.5;
  v_color = vec4(color, alpha);
  v_fog = fogAmount(distance(pos, u_cameraPos), u_fog.xyz);
  vec3 world = pos + right * a_corner.x * size.x + up * a_corner.y * size.y;
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)glsl";

constexpr const char* kParticleFragment = R"glsl(
uniform int u_kind;
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
out vec4 o_color;
void main() {
  vec2 p = v_uv - 0.5;
  float a;
  if (u_kind == 0) {
    a = 1.0 - smoothstep(0.2, 0.5, abs(p.x));
  } else if (u_kind == 3) {
    a = 1.0;
  } else {
    a = 1.0 - smoothstep(0.25, 0.5, length(p));
  }
  vec3 c = mix(v_color.rgb, u_fogColor, v_fog);
  o_color = vec4(c, v_color.a * a * (1.0 - v_fog));
}
)glsl";

constexpr const char* kUiVertex = R"glsl(#version 300 es
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)glsl";

constexpr const char* kUiFragment = R"glsl(#version 300 es
precision mediump float;
uniform sampler2D u_atlas;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = texture(u_atlas, v_uv) * v_color; }
)glsl";

// What fragments need of the frame's uniforms, handed on by the vertices as flat inputs: a
// software rasteriser reads a uniform at dozens of operations for each few pixels, a flat input at
// a few. f_NAME takes u_NAME.
struct FrameValue {
  const char* type;
  const char* name;
};
constexpr FrameValue kFrameValues[] = {
    {"vec3", "toSun"},         {"vec3", "sunColor"},     {"vec3", "ambientSky"},
    {"vec3", "ambientGround"}, {"vec3", "skyTop"},       {"vec3", "skyHorizon"},
    {"vec3", "fogColor"},      {"vec3", "fogLinear"},    {"vec4", "fog"},
    {"vec4", "ripplePhase"},   {"vec2", "ripplePhase2"},
};

std::string frameValues(const char* qualifier) {
  std::string out;
  for (const FrameValue& v : kFrameValues)
    out += std::string(qualifier) + " " + v.type + " f_" + v.name + ";\n";
  return out;
}

// The vertex side: the outputs and passFrame(), which fills them.
std::string frameOutputs() {
  std::string out = frameValues("flat out") + "void passFrame() {\n";
  for (const FrameValue& v : kFrameValues)
    out += std::string("  f_") + v.name + " = u_" + v.name + ";\n";
  return out + "}\n";
}

std::string vertexHead(const char* define) {
  return std::string(kScene) + "#define " + define + "\n" + frameOutputs();
}

std::string fragmentHead(const char* define) {
  return std::string(kScene) + "#define " + define + "\n" + frameValues("flat in");
}

}  // namespace

Sources mesh(Shading shading) {
  switch (shading) {
    case Shading::Unlit:
      return {vertexHead("UNLIT") + kMeshVertex, fragmentHead("UNLIT") + kLitFragment};
    case Shading::Water:
      return {vertexHead("WATER") + kMeshVertex, fragmentHead("WATER") + kWaterFragment};
    case Shading::Lit:
      break;
  }
  return {vertexHead("LIT") + kMeshVertex, fragmentHead("LIT") + kLitFragment};
}

Sources sea() {
  return {vertexHead("SEA") + kSeaVertex, fragmentHead("SEA") + kWaterFragment};
}

Sources flatSea() {
  return {vertexHead("SEA") + kSeaVertex, fragmentHead("SEA") + "#define FLAT\n" + kWaterFragment};
}

Sources sky() {
  return {vertexHead("SKY") + kSkyVertex, fragmentHead("SKY") + kSkyFragment};
}

Sources particles() {
  return {std::string(kScene) + kParticleVertex, std::string(kScene) + kParticleFragment};
}

Sources ui() {
  return {kUiVertex, kUiFragment};
}

}  // namespace platform::shaders
