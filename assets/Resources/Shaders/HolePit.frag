// The hole's wall: lit at the rim and fading to black with depth, so the pit reads as
// deep. v_UV.y runs from 0 at the wall's foot to 1 at the rim.
// @default _Color 1 1 1 1
// @default _Fade 3
uniform vec4 _Color;
uniform float _Fade;  // how fast the light goes with depth (a power of the height)

in vec4 v_Color;
in vec2 v_UV;
out vec4 fragColor;

void main() {
    float lit = pow(clamp(v_UV.y, 0.0, 1.0), _Fade);
    fragColor = vec4(v_Color.rgb * _Color.rgb * lit, 1.0);
}
