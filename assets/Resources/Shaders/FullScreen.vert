// The vertex stage of full-screen passes (shaders with only a .frag file): one triangle
// over the whole target, v_UV from (0, 0) at its bottom-left to (1, 1) at its top-right,
// at the far plane (so a pass drawn behind the scene only covers what nothing else drew).
out vec2 v_UV;

void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
