// WaterFall: falling water. Streaks of white water run down the sheet, faster lower down,
// and the fall darkens as it drops into the pit.
// @default _Color 1 1 1 1
#include "Include/Lighting.glsl"

uniform vec4 _Color;
uniform vec4 u_Time;  // x: seconds since start

in vec3 v_WorldPos;
in vec4 v_Color;
in vec2 v_Sheet;
out vec4 fragColor;

void main() {
    float t = u_Time.x;
    float down = clamp(-v_Sheet.y, 0.0, 1.0);
    float x = v_Sheet.x;
    float lanes = 0.5 + 0.5 * sin(x * 47.0 + sin(x * 11.0) * 3.0);
    float flow = fract(down * (5.0 + 3.0 * lanes) - t * (1.6 + down * 1.5) + lanes * 0.37);
    float streak = smoothstep(0.65, 1.0, flow) * (0.35 + 0.65 * lanes);
    vec3 base = v_Color.rgb * _Color.rgb;
    vec3 light = u_AmbientSky.rgb + u_LightColor.rgb * 0.55;
    vec3 color = mix(base, vec3(0.94, 0.98, 1.0), streak * 0.75) * light;
    color *= mix(1.0, 0.3, smoothstep(0.15, 1.0, down));
    fragColor = vec4(color, 1.0);
}
