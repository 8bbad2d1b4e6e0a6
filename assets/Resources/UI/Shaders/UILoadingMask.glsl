// Loading mask: an iris that closes over the screen. The image's colour covers its
// rectangle outside a round opening in the middle, with a thin lighter rim along the
// opening's edge. _Radius at or below 0 leaves the whole rectangle open (nothing drawn);
// 1 covers it all; in between the opening shrinks from beyond the corners to the centre.
//
// highp fragments: distances across a full phone screen squared exceed the range of
// mediump (half floats on phone GPUs and on Mesa), which would leave the mask invisible.
#ifdef VERTEX
#include "Include/UIVertex.glsl"
#endif

#ifdef FRAGMENT
precision highp float;
in vec2 v_local;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec2 u_rectPixels;
uniform float _Radius;
out vec4 fragColor;
void main() {
    const float rim = 4.0;  // pixels
    vec2 p = (v_local - 0.5) * u_rectPixels;
    // The opening starts just beyond the corners (rim and edge included), so at 0 not
    // even a corner pixel is touched.
    float reach = 0.5 * length(u_rectPixels) + rim + 2.0;
    float opening = (1.0 - clamp(_Radius, 0.0, 1.0)) * reach;
    float d = length(p) - opening;  // pixels beyond the opening's edge
    float cover = _Radius >= 1.0 ? 1.0 : smoothstep(-1.0, 1.0, d);
    float lit = _Radius >= 1.0 ? 0.0 : 1.0 - smoothstep(0.0, rim, abs(d - rim));
    vec4 c = texture(u_texture, v_uv) * v_color;
    vec3 rgb = mix(c.rgb, min(c.rgb * 2.2 + 0.12, vec3(1.0)), lit * 0.6);
    fragColor = vec4(rgb, c.a * cover);
}
#endif
