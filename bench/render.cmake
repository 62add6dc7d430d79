tiltopia_bench(render_bench render/RenderBench.cpp)
