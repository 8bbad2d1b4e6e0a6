// Spreads the half-resolution cloud layer (rgb premultiplied, a = coverage) over the
// target; drawn with alpha blending, so the scene below shows through by 1 - coverage.
uniform sampler2D _CloudTex;
in vec2 v_UV;
out vec4 fragColor;

void main() {
    vec4 c = texture(_CloudTex, v_UV);
    fragColor = c.a > 1e-3 ? vec4(c.rgb / c.a, c.a) : vec4(0.0);
}
