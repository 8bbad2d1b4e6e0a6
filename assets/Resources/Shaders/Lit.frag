// Albedo = vertex colour x _Color x _MainTex; opacity x _Alpha (with an alpha-blended
// material, an animal fades through it).
// @default _Color 1 1 1 1
// @default _Alpha 1
#include "Include/Lighting.glsl"

uniform vec4 _Color;
uniform float _Alpha;
uniform sampler2D _MainTex;

in vec3 v_WorldPos;
in vec4 v_Color;
in vec2 v_UV;
out vec4 fragColor;

void main() {
    vec4 albedo = v_Color * _Color * texture(_MainTex, v_UV);
    fragColor = vec4(LitColor(albedo.rgb, v_WorldPos), albedo.a * _Alpha);
}
