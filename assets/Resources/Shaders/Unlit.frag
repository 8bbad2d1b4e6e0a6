// @default _Color 1 1 1 1
uniform vec4 _Color;
uniform sampler2D _MainTex;

in vec4 v_Color;
in vec2 v_UV;
out vec4 fragColor;

void main() { fragColor = v_Color * _Color * texture(_MainTex, v_UV); }
