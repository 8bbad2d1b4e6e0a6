// Water: rippling lake water. Three small wave trains moving across the lake bend the
// normal; the sun lights it (with the shadows of what stands by), glints off the waves and
// the sky shows at grazing angles. A foam line rolls along the shore, and a ring of white
// water marks the rim of the hole where the lake pours into it.
// @default _Color 1 1 1 1
#include "Include/Lighting.glsl"

uniform vec4 _Color;
uniform vec4 u_Time;       // x: seconds since start
uniform vec4 u_CameraPos;  // xyz: the camera's world position

in vec3 v_WorldPos;
in vec4 v_Color;
in vec2 v_Disc;
flat in vec4 v_Hole;
out vec4 fragColor;

void main() {
    vec2 toHole = v_WorldPos.xz - v_Hole.xy;
    float holeDist = length(toHole) - v_Hole.z;
    if (v_Hole.z > 0.0 && holeDist < 0.0) discard;

    float t = u_Time.x;
    vec2 p = v_WorldPos.xz;
    float w1 = cos(dot(p, vec2(0.9, 0.4)) * 1.3 + t * 1.7);
    float w2 = cos(dot(p, vec2(-0.3, 1.0)) * 1.9 - t * 1.3);
    float w3 = cos(dot(p, vec2(0.6, -0.8)) * 3.7 + t * 2.3);
    vec3 n = normalize(vec3(0.11 * w1 + 0.05 * w3, 1.0, 0.09 * w2 - 0.04 * w3));

    float nDotL = max(dot(n, -u_LightDir.xyz), 0.0);
    float sunLit = SunVisibility(v_WorldPos, nDotL);
    vec3 base = v_Color.rgb * _Color.rgb;
    vec3 ambient = mix(u_AmbientGround.rgb, u_AmbientSky.rgb, 0.85);
    vec3 color = base * (ambient + u_LightColor.rgb * nDotL * sunLit);

    vec3 toEye = normalize(u_CameraPos.xyz - v_WorldPos);
    float facing = max(dot(n, toEye), 0.0);
    color = mix(color, u_AmbientSky.rgb * 1.15, pow(1.0 - facing, 3.0) * 0.45);
    vec3 halfway = normalize(toEye - u_LightDir.xyz);
    float glint = pow(max(dot(n, halfway), 0.0), 90.0) * sunLit;
    color += u_LightColor.rgb * glint * 0.7;

    // Foam: along the shore, wavering, and round the hole's rim.
    float shore = length(v_Disc) * 2.0;
    float angle = atan(v_Disc.y, v_Disc.x);
    float wobble = 0.012 * sin(angle * 14.0 + t * 2.1) + 0.008 * sin(angle * 31.0 - t * 3.3);
    float foam = smoothstep(0.91, 0.975, shore + wobble);
    if (v_Hole.z > 0.0) {
        float churn = 0.12 * sin(atan(toHole.y, toHole.x) * 9.0 + t * 6.0);
        foam = max(foam, 1.0 - smoothstep(0.0, 0.45 + churn, holeDist));
    }
    color = mix(color, vec3(0.93, 0.97, 1.0) * (ambient + u_LightColor.rgb * 0.8), foam * 0.85);
    fragColor = vec4(color, 1.0);
}
