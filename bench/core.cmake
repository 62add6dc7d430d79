# Shared by every benchmark that reports allocations per frame.
add_library(bench_common STATIC common/AllocationCounter.cpp)
# GCC 12 pairs the replaced operator delete with the library's operator new and warns falsely.
target_compile_options(bench_common PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-mismatched-new-delete>)
target_link_libraries(bench_common PRIVATE tiltopia_warnings)

tiltopia_bench(core_bench core/FrameBench.cpp)
target_link_libraries(core_bench PRIVATE bench_common)
