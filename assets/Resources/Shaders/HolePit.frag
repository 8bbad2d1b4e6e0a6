// The hole's wall: earth-coloured at the rim, fading to black with depth, so the pit
// reads as deep at every size.
// @default _Color 1 1 1 1
// @default _Fade 0.6
uniform vec4 _Color;
uniform float _Fade;  // depth, in hole diameters, over which the light falls to about a third

in vec4 v_Color;
in float v_Depth;
out vec4 fragColor;

void main() {
    float lit = exp(-v_Depth / max(_Fade, 1e-3));
    fragColor = vec4(v_Color.rgb * _Color.rgb * lit, 1.0);
}
