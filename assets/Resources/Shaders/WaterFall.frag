// WaterFall: falling water. Streaks of white water run down the sheet, faster lower down,
// over a bright blue that deepens as the fall drops into the pit.
// @default _Color 1 1 1 1
uniform vec4 u_AmbientSky;  // ambient light from above

uniform vec4 _Color;
uniform vec4 u_Time;  // x: seconds since start

in vec3 v_WorldPos;
in vec4 v_Color;
in vec2 v_Sheet;
out vec4 fragColor;

void main() {
    float t = u_Time.x;
    float down = clamp(-v_Sheet.y, 0.0, 1.0);  // the sheet is 20 units deep
    float metres = down * 20.0;
    float x = v_Sheet.x;
    float lanes = 0.5 + 0.5 * sin(x * 53.0 + sin(x * 17.0) * 3.0);
    float flow = fract(metres * (0.8 + 0.5 * lanes) - t * (2.2 + metres * 0.3) + lanes * 0.37);
    float streak = smoothstep(0.55, 0.95, flow) * (0.4 + 0.6 * lanes);
    vec3 base = v_Color.rgb * _Color.rgb;
    // Lit mostly by the sky it reflects: a falling sheet catches little direct sun.
    vec3 light = vec3(0.8) + u_AmbientSky.rgb * 0.3;
    vec3 color = mix(base * 1.15, vec3(0.96, 0.99, 1.0), streak * 0.85) * light;
    color *= mix(1.0, 0.6, smoothstep(1.5, 6.0, metres));
    fragColor = vec4(color, 1.0);
}
