// Clouds in a box over the town, ray-marched per pixel and laid over the scene.
//
// The view ray of each pixel is clipped to the box _BoundsMin.._BoundsMax and marched in at
// most kSteps (24) equal steps (the start jittered per pixel by _Noise2Dhg, so too few steps show
// as fine grain, not bands). Density at a point: the 2D coverage of _Noise2D over x-z
// (drifting with the wind), shaped by height, carved by the 3D noise's Perlin-Worley base,
// and its Worley detail where the base is not empty. Light: Beer absorption toward the sun
// over one sample (lightAbsorptionThroughCloud), the Henyey-Greenstein phase (phaseG),
// sun colour on the tops (highConCol) and sky light below. The march stops early once the
// clouds in front are opaque.
//
// Clear sky: inside circle circlePos/circleRadius (clear within x, full cover from y on),
// and wherever _CloudMask2D (over the box's x-z) is below cloudMask_value, with a soft edge
// limiltCloudMask wide: the more turns played, the more sky. Both vary slowly, so they are
// read where the ray enters and leaves the box only.
//
// Cost per pixel whose ray crosses the box: 2 mask fetches and up to 25 coverage fetches
// (a ray that meets no cloud stops there); then at most 24 steps, each 1 2D fetch, plus
// 1 3D fetch where there is coverage, 1 more for the detail and 1 2D + 1 3D for the light
// where there is cloud; 1 jitter and 1 source fetch. Rays that miss the box: 1 fetch.
//
// _CloudLayerOnly 0: writes the scene (_MainTex) with the clouds over it. 1: writes only
// the clouds (rgb premultiplied, a = coverage) for the half-resolution path.
uniform sampler2D _MainTex;
uniform mat4 _InverseProjectionMatrix;
uniform mat4 _InverseViewMatrix;
uniform vec4 _BoundsMin;
uniform vec4 _BoundsMax;
uniform vec4 circlePos;
uniform vec4 circleRadius;
uniform sampler3D _Noise3D;
uniform sampler2D _Noise2D;
uniform sampler2D _CloudMask2D;
uniform sampler2D _Noise2Dhg;
uniform vec4 _CloudOffsetAndScale;
uniform vec4 _CloudDense;
uniform float lightAbsorptionThroughCloud;
uniform float phaseG;
uniform vec4 highConCol;
uniform float cloudMask_value;
uniform float limiltCloudMask;
uniform float effect;
uniform float _CloudLayerOnly;
// 1: instead of colour, write the pixel's march steps (r) and texture fetches (g), in
// 1/255 units, for measuring the cost.
uniform float _CloudCost;

uniform vec4 u_LightDir;
uniform vec4 u_LightColor;
uniform vec4 u_AmbientSky;
uniform vec4 u_Time;

in vec2 v_UV;
out vec4 fragColor;

const int kSteps = 24;

int fetches = 0;  // texture reads of this pixel (the cost output)
vec4 Fetch(sampler2D t, vec2 uv) {
    ++fetches;
    return texture(t, uv);
}
vec4 Fetch(sampler3D t, vec3 uvw) {
    ++fetches;
    return texture(t, uvw);
}
const float kPi = 3.14159265;

vec2 Wind() { return _CloudOffsetAndScale.xy * u_Time.x; }

// Ray parameters where the ray enters and leaves the box (enter > leave: a miss).
vec2 BoxHits(vec3 origin, vec3 invDir) {
    vec3 t0 = (_BoundsMin.xyz - origin) * invDir;
    vec3 t1 = (_BoundsMax.xyz - origin) * invDir;
    vec3 lo = min(t0, t1);
    vec3 hi = max(t0, t1);
    return vec2(max(max(lo.x, lo.y), max(lo.z, 0.0)), min(min(hi.x, hi.y), hi.z));
}

// 1 where clouds may be, 0 where the sky is kept clear (circle and turn mask).
float CloudAllowed(vec3 p) {
    vec2 boxSize = max(_BoundsMax.xz - _BoundsMin.xz, vec2(1e-3));
    float m = Fetch(_CloudMask2D, (p.xz - _BoundsMin.xz) / boxSize).r;
    float edge = max(limiltCloudMask, 1e-3);
    float byMask = smoothstep(cloudMask_value, cloudMask_value + edge, m);
    float byCircle = smoothstep(circleRadius.x, max(circleRadius.y, circleRadius.x + 1e-3),
                                length(p.xz - circlePos.xz));
    return byMask * byCircle;
}

float Remap(float v, float lo, float hi) { return clamp((v - lo) / max(hi - lo, 1e-4), 0.0, 1.0); }

// Cloud density at p; `allowed` is the clear-sky factor there. Detail erosion only when
// `detail` (the light samples go without it).
float Density(vec3 p, float allowed, bool detail) {
    vec3 boxSize = max(_BoundsMax.xyz - _BoundsMin.xyz, vec3(1e-3));
    float h = (p.y - _BoundsMin.y) / boxSize.y;
    vec2 wind = Wind();
    vec4 weather = Fetch(_Noise2D, (p.xz + wind) * _CloudOffsetAndScale.w);
    // Rounded bottoms, tops at a height that varies from cloud to cloud.
    float top = mix(0.55, 1.0, weather.g);
    float shape = smoothstep(0.0, 0.12, h) * (1.0 - smoothstep(top * 0.6, top, h));
    float coverage = smoothstep(_CloudDense.y - 0.12, _CloudDense.y + 0.12, weather.r) * allowed * shape;
    if (coverage <= 0.0) return 0.0;
    vec3 q = vec3(p.x + wind.x, p.y, p.z + wind.y) * _CloudOffsetAndScale.z;
    vec4 n = Fetch(_Noise3D, q.xzy);
    // Billows: the noise above a threshold that drops as coverage rises, with a short ramp
    // so the puffs have soft but definite edges.
    float edge = 1.0 - coverage * 0.85;
    float base = smoothstep(edge, edge + 0.2, n.r);
    if (base <= 0.0 || !detail) return base * _CloudDense.x;
    vec4 d = Fetch(_Noise3D, q.xzy * 3.1 + vec3(0.37, 0.11, 0.73));
    float erode = mix(d.g, d.b, clamp(h * 2.0, 0.0, 1.0));
    return Remap(base, erode * 0.4, 1.0) * _CloudDense.x;
}

// False only when no cloud can lie along the ray inside the box: _Noise2D's b channel is
// the largest coverage within 12 texels, so samples at most 10 texels apart cover the ray.
bool MayMeetCloud(vec3 origin, vec3 dir, vec2 hits) {
    vec2 a = (origin.xz + dir.xz * hits.x + Wind()) * _CloudOffsetAndScale.w;
    vec2 b = (origin.xz + dir.xz * hits.y + Wind()) * _CloudOffsetAndScale.w;
    float texels = length(b - a) * float(textureSize(_Noise2D, 0).x);
    int n = int(clamp(ceil(texels / 10.0), 1.0, 24.0));
    for (int i = 0; i <= n; ++i)
        if (Fetch(_Noise2D, mix(a, b, float(i) / float(n))).b > _CloudDense.y - 0.12) return true;
    return false;
}

float HenyeyGreenstein(float cosTheta, float g) {
    float g2 = g * g;
    return (1.0 - g2) / (4.0 * kPi * pow(max(1.0 + g2 - 2.0 * g * cosTheta, 1e-4), 1.5));
}

// The pixel's output: `composite` over the scene, or `layer` for the half-resolution path,
// or the cost.
void Write(vec4 composite, vec4 layer, int steps) {
    if (_CloudCost > 0.5)
        fragColor = vec4(float(steps) / 255.0, float(fetches) / 255.0, 1.0, 1.0);
    else
        fragColor = _CloudLayerOnly > 0.5 ? layer : composite;
}

void main() {
    vec4 scene = _CloudLayerOnly > 0.5 ? vec4(0.0) : Fetch(_MainTex, v_UV);
    vec4 view = _InverseProjectionMatrix * vec4(v_UV * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize((_InverseViewMatrix * vec4(view.xyz / view.w, 0.0)).xyz);
    vec3 origin = _InverseViewMatrix[3].xyz;
    vec3 invDir = 1.0 / mix(dir, vec3(1e-6), lessThan(abs(dir), vec3(1e-6)));
    vec2 hits = BoxHits(origin, invDir);
    // No box, or a ray that misses it: the scene as it is.
    if (effect <= 0.0 || hits.x >= hits.y) {
        Write(vec4(scene.rgb, 1.0), vec4(0.0), 0);
        return;
    }
    float allowedIn = CloudAllowed(origin + dir * hits.x);
    float allowedOut = CloudAllowed(origin + dir * hits.y);
    if (max(allowedIn, allowedOut) <= 0.0 || !MayMeetCloud(origin, dir, hits)) {
        Write(vec4(scene.rgb, 1.0), vec4(0.0), 0);
        return;
    }

    vec3 toSun = -normalize(u_LightDir.xyz);
    float cosTheta = dot(dir, toSun);
    float phase = mix(1.0, 4.0 * kPi * HenyeyGreenstein(cosTheta, phaseG), 0.7);
    vec3 sun = u_LightColor.rgb * highConCol.rgb;
    vec3 sky = u_AmbientSky.rgb;

    float span = hits.y - hits.x;
    float stepLen = span / float(kSteps);
    float jitter = Fetch(_Noise2Dhg, gl_FragCoord.xy / vec2(textureSize(_Noise2Dhg, 0))).r;
    float boxHeight = max(_BoundsMax.y - _BoundsMin.y, 1e-3);
    float lightStep = boxHeight * 0.2;

    float transmittance = 1.0;
    vec3 light = vec3(0.0);
    int steps = 0;
    for (int i = 0; i < kSteps; ++i) {
        ++steps;
        float f = (float(i) + jitter) / float(kSteps);
        vec3 p = origin + dir * (hits.x + span * f);
        float allowed = mix(allowedIn, allowedOut, f);
        if (allowed <= 0.0) continue;
        float density = Density(p, allowed, true);
        if (density <= 0.0) continue;
        // Toward the sun: how much cloud the light crossed to get here.
        float shade = Density(p + toSun * lightStep, allowed, false);
        float sunReach = exp(-shade * lightStep * lightAbsorptionThroughCloud);
        float h = clamp((p.y - _BoundsMin.y) / boxHeight, 0.0, 1.0);
        // Some sunlight always gets through (scattered in from around), sky light from
        // above brightens the tops.
        vec3 lit = sun * mix(0.45, 1.05, sunReach) * phase + sky * mix(0.9, 1.3, h);
        float stepT = exp(-density * stepLen);
        light += transmittance * (1.0 - stepT) * lit;
        transmittance *= stepT;
        if (transmittance < 0.03) {
            transmittance = 0.0;
            break;
        }
    }
    float coverage = (1.0 - transmittance) * effect;
    vec3 over = scene.rgb * transmittance + light;
    Write(vec4(mix(scene.rgb, over, effect), 1.0), vec4(light * effect, coverage), steps);
}
