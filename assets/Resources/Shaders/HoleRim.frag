// A soft shade on the ground around the hole's opening (drawn on a disc wider than the
// hole): clear inside the opening, darkest at its edge, fading out toward the disc's rim.
// @default _Color 0 0 0 1
// @default _Inner 0.75
uniform vec4 _Color;
uniform float _Inner;  // the opening's radius as a share of the disc's

in vec4 v_Color;
in vec2 v_UV;
out vec4 fragColor;

void main() {
    float d = length(v_UV - vec2(0.5)) * 2.0;
    float t = clamp((d - _Inner) / max(1.0 - _Inner, 1e-3), 0.0, 1.0);
    float a = d < _Inner ? 0.0 : 1.0 - smoothstep(0.0, 1.0, t);
    fragColor = vec4(_Color.rgb, _Color.a * a);
}
